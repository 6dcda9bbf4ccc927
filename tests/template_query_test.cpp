// A page's query as a command line: the arguments made, what the page does not take, the
// file's name and the header's encoding, each worked out from the rules by hand.
#include "template_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A query of (key, value) pairs; a value of nullptr is a bare key.
std::vector<QueryArgument> queryOf(
    std::initializer_list<std::pair<const char*, const char*>> pairs) {
  std::vector<QueryArgument> query;
  for (const auto& [key, value] : pairs) {
    // A bare key and an empty value both carry empty text, so the flag in the middle is what tells
    // them apart: "summer-time" with nullptr becomes "--summer-time", while "declination" with ""
    // becomes "--declination=". The second test of value keeps a null pointer out of the text.
    query.push_back({key, value != nullptr, value != nullptr ? value : ""});
  }
  return query;
}

// Lays the words out as main receives them: a count, then pointers to writable characters with a
// null after the last, which the count leaves out. The first word stands for the program's name.
CommandLine commandOf(const std::vector<std::string>& arguments) {
  std::vector<std::string> words = arguments;
  std::vector<char*> pointers;
  // Taken by reference, so each pointer leads into words itself and not into a loop copy that is
  // gone after its turn. Growing words after this loop could leave the pointers dangling.
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return readCommandLine(static_cast<int>(words.size()), pointers.data());
}

TEST(QueryArguments, EachPairAnOptionInItsOrder) {
  std::vector<std::string> arguments;
  std::string problem;
  ASSERT_TRUE(queryArguments(queryOf({{"dial", "vertical"},
                                      {"latitude", "51.5N"},
                                      {"summer-time", nullptr},
                                      {"declination", ""},
                                      {"paper", "297x420"}}),
                             arguments, problem));
  EXPECT_EQ(arguments,
            (std::vector<std::string>{"dialplate", "--dial=vertical", "--latitude=51.5N",
                                      "--summer-time", "--declination=", "--paper=297x420"}));
  // The vector still holds the six words of the call above, so this also shows that a call
  // replaces the old contents instead of adding to them.
  ASSERT_TRUE(queryArguments({}, arguments, problem));
  EXPECT_EQ(arguments, std::vector<std::string>{"dialplate"});
}

TEST(QueryArguments, KeysThatAreNoOptionsName) {
  const struct {
    const char* key;
    const char* problem;
  } rows[] = {
      {"", "'' is not an option's name"},
      {"Dial", "'Dial' is not an option's name"},
      {"dial plate", "'dial plate' is not an option's name"},
      {"-dial", "'-dial' is not an option's name"},  // would be "---dial"
      {"1dial", "'1dial' is not an option's name"},
      {"dial=x", "'dial=x' is not an option's name"},  // would set a value of its own
      {"lat\n", "'lat\\n' is not an option's name"},
  };
  // Every row has the same plain value "1", so only the key differs between refusals. In the last
  // row the line break must come back as a backslash and an n, which keeps the message on one
  // line.
  for (const auto& row : rows) {
    std::vector<std::string> arguments;
    std::string problem;
    EXPECT_FALSE(queryArguments(queryOf({{row.key, "1"}}), arguments, problem)) << row.key;
    EXPECT_EQ(problem, row.problem);
  }
}

TEST(DrawingProblem, WhatThePageDoesNotTake) {
  const std::vector<std::string> site = {"dialplate",      "--dial=horizontal", "--latitude=40",
                                         "--longitude=75", "--meridian=75",     "--year=2026"};
  // Adds one word to a site that draws without complaint, as the first check below confirms, so a
  // problem reported can only come from that word.
  const auto with = [&](const char* extra) {
    std::vector<std::string> arguments = site;
    arguments.push_back(extra);
    return drawingProblem(commandOf(arguments));
  };
  EXPECT_EQ(drawingProblem(commandOf(site)), "");
  EXPECT_EQ(with("--format=pdf"), "");
  const std::string output = "--output: the page writes no file; its buttons download the template";
  EXPECT_EQ(with("--output=dial.svg"), output);
  EXPECT_EQ(with("--out=-"), output);  // standard output is the server's too
  const std::string help =
      "--help and --version draw nothing: the page shows the usage beside its form";
  EXPECT_EQ(with("--help"), help);
  EXPECT_EQ(with("--version"), help);
  EXPECT_EQ(drawingProblem(commandOf({"dialplate", "--serve"})),
            "--serve and --port belong to the command that starts this page");
  EXPECT_EQ(with("--serve"), "--serve takes --port alone: the page sets the rest");
  // The site already gives --latitude=40, yet the later 91 is still checked and refused.
  EXPECT_EQ(with("--latitude=91"), "--latitude: '91' is beyond -90..90");
}

TEST(TemplateFileName, NamedByWhatItHolds) {
  const struct {
    std::vector<QueryArgument> query;
    PlateFormat format;
    const char* name;
  } rows[] = {
      {queryOf({{"dial", "horizontal"}, {"latitude", "40"}, {"longitude", "75"}}), PlateFormat::svg,
       "dialplate-horizontal-40-75.svg"},
      {queryOf({{"longitude", "0.12W"},
                {"dial", "vertical"},
                {"declination", "-10"},
                {"latitude", "51.5N"},
                {"tile", "a4"},
                {"format", "pdf"}}),
       PlateFormat::pdf, "dialplate-vertical-51.5N-0.12W-declination-10-tiled-a4.pdf"},
      {queryOf(
           {{"dial", "vertical"}, {"latitude", "40"}, {"longitude", "75"}, {"declination", "30"}}),
       PlateFormat::svg, "dialplate-vertical-40-75-declination30.svg"},
      // Whatever is typed, the name keeps to letters, digits, ".", "+" and "-".
      {queryOf({{"dial", "horizontal"}, {"latitude", "../../etc"}, {"longitude", "a\"b c"}}),
       PlateFormat::dxf, "dialplate-horizontal-.._.._etc-a_b_c.dxf"},
      // The last value of a key counts, as the reader takes the last.
      {queryOf({{"dial", "vertical"}, {"dial", "horizontal"}, {"latitude", "+40"}}),
       PlateFormat::json, "dialplate-horizontal-+40.json"},
      {queryOf({{"summer-time", nullptr}}), PlateFormat::csv, "dialplate.csv"},
  };
  // The names keep one order, dial, latitude, longitude, declination, tile, however the query is
  // ordered, and an absent part leaves no gap. The declination's own sign follows its word
  // directly, giving "declination-10" but "declination30". Each character outside the permitted
  // set turns into one "_", so "../../etc" becomes ".._.._etc" and no slash is left to name a
  // folder. The extension follows the format passed in.
  for (const auto& row : rows) EXPECT_EQ(templateFileName(row.query, row.format), row.name);
}

TEST(PercentEncoded, AsDecodeUriComponentReadsIt) {
  const struct {
    const char* text;
    const char* encoded;
  } rows[] = {
      {"", ""},
      {"plain-text_1.5~", "plain-text_1.5~"},
      {"118\xc2\xb0 from", "118%C2%B0%20from"},  // the degree sign's two bytes
      {"a\nb", "a%0Ab"},
      {"100%", "100%25"},
      {"'--x'?", "%27--x%27%3F"},
  };
  // Encoding goes byte by byte with capital hex digits, so a two-byte character yields two
  // escapes. The percent sign must be escaped as well, or a decoder would take it for the start of
  // an escape.
  for (const auto& row : rows) EXPECT_EQ(percentEncoded(row.text), row.encoded);
}

TEST(TemplateType, EachFormatsType) {
  // EXPECT_STREQ compares the characters; EXPECT_EQ on C strings would compare only their
  // addresses.
  EXPECT_STREQ(templateType(PlateFormat::svg), "image/svg+xml");
  EXPECT_STREQ(templateType(PlateFormat::pdf), "application/pdf");
  EXPECT_STREQ(templateType(PlateFormat::dxf), "image/vnd.dxf");
  EXPECT_STREQ(templateType(PlateFormat::csv), "text/csv; charset=utf-8");
  EXPECT_STREQ(templateType(PlateFormat::json), "application/json");
}

}  // namespace
