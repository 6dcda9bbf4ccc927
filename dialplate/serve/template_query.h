// A page's query as the command line of the template it asks for, and a file name for it.
//
// Contract.  queryArguments turns each argument of the query, in its order,
// into one of the command line: "key=value" into "--key=value", a bare
// "key" into "--key", after "dialplate" as the program's name, so that
// readCommandLine (command_line.h) reads the page's options as it reads a
// shell's:
//   dial=vertical&latitude=51.5N&summer-time
//     -> dialplate --dial=vertical --latitude=51.5N --summer-time
// It fails, with problem, for a key that is not an option's name (letters,
// digits and "-", a letter first): "'dial plate' is not an option's name".
// drawingProblem is "" for a command that draws and writes no file, else
// why the page does not take it (--help, --version, --serve, --output).
// templateFileName names the file by the options that say what it holds,
// as typed, each byte that is not a letter, a digit, ".", "+" or "-" made
// "_", and the extension of its format:
//   dial=vertical&latitude=51.5N&longitude=0.12W&declination=-10&tile=a4&format=pdf
//     -> "dialplate-vertical-51.5N-0.12W-declination-10-tiled-a4.pdf"
//   dial=vertical&latitude=40&longitude=75&declination=30
//     -> "dialplate-vertical-40-75-declination30.svg"
#pragma once

#include <string>
#include <vector>

#include "command_line.h"
#include "http_server.h"

bool queryArguments(const std::vector<QueryArgument>& query, std::vector<std::string>& arguments,
                    std::string& problem);

std::string drawingProblem(const CommandLine& command);

std::string templateFileName(const std::vector<QueryArgument>& query, PlateFormat format);

// The text as a header's value may carry it, each byte but a letter, a
// digit and "-_.~" as %XX, as decodeURIComponent reads it back:
//   "58.79° west" -> "58.79%C2%B0%20west"
std::string percentEncoded(const std::string& text);

// The Content-Type of a template of that format.
const char* templateType(PlateFormat format);
