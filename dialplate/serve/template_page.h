// dialplate --serve: the form of the options as a page, and its templates, on the loopback.
//
// Contract.  serveTemplatePage(port, make) serves the page on 127.0.0.1
// and ::1 (http_server.h), prints
//   dialplate: serving http://127.0.0.1:PORT/ (Ctrl-C to stop)
// on standard output, and returns kExitDone when INT or TERM comes; or
// kExitWriteFailed, after "dialplate: PROBLEM" on standard error, when it
// cannot start.  It answers GET and HEAD only, and only a Host that names
// the loopback and the port (127.0.0.1:PORT, [::1]:PORT, localhost:PORT),
// so that a page of another site cannot reach it by a name that resolves
// to this machine:
//   /            the page (page_files.h); its form is built from /usage
//   /usage       the usage text (usageText, command_line.h)
//   /draw?Q      the template of the options in the query Q, as the command
//                line reads them (template_query.h), made by make on one
//                drawing thread; 400 and the reader's message for a bad
//                value, 503 when it is not drawn within kDrawingSeconds;
//                the warnings the command line would show, one a line and
//                percent-encoded, in the header X-Dialplate-Warnings
//                (or the whole seconds of DIALPLATE_DRAWING_SECONDS,
//                1..kMostDrawingSeconds, where that is set)
//                inline, with the name of its file (templateFileName)
//   /download?Q  the same, as an attachment of that name
// Every reply carries a Content-Security-Policy that lets the page load
// from itself alone, X-Content-Type-Options: nosniff, and no header that
// would let another origin read it.  Nothing is written on this side.
#pragma once

#include <string>

#include "command_line.h"

// A template made, or why not (status kExitUsage: a refusal's message;
// kExitWriteFailed: a writer's), as main makes it for the command line.
struct MadeTemplate {
  int status;               // kExitDone, kExitUsage or kExitWriteFailed
  std::string text;         // the output, or the message
  std::string gnomonSheet;  // a single-page format's gnomon sheet, for --gnomon-sheet's file
};

using TemplateMaker = MadeTemplate (*)(const CommandLine& command);

constexpr int kDrawingSeconds = 5;
constexpr int kMostDrawingSeconds = 3600;
constexpr const char* kDrawingSecondsVariable = "DIALPLATE_DRAWING_SECONDS";

int serveTemplatePage(int port, TemplateMaker make);
