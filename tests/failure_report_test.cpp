// Failure reports: messages, system error numbers and the report's exact form.
#include "failure_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

std::string messageOf(int errorNumber) { return describeRunError(errorNumber).text; }

TEST(RunErrors, EveryMessage) {
  // Numbers without a message of their own are padded to three digits, 9 giving 009, but not cut:
  // 1234 stays whole. 152 is among them although runErrorForSystemError returns it for 21.
  const struct {
    int errorNumber;
    const char* message;
  } rows[] = {
      {2, "File not found"},
      {3, "Invalid filename"},
      {4, "Too many open files"},
      {5, "Access denied"},
      {6, "Invalid file handle"},
      {15, "Invalid drive specified"},
      {100, "Read past end of file"},
      {101, "Disk Full"},
      {102, "File not assigned"},
      {103, "File not open"},
      {104, "File not open for input"},
      {105, "File not open for output"},
      {106, "Invalid input"},
      {200, "Division by zero"},
      {205, "Floating point overflow"},
      {207, "Invalid floating point operation"},
      {216, "Access violation"},
      {kInvalidArgument, "Invalid argument"},
      {109, "Unknown Run-Time error : 109"},
      {9, "Unknown Run-Time error : 009"},
      {0, "Unknown Run-Time error : 000"},
      {152, "Unknown Run-Time error : 152"},
      {1234, "Unknown Run-Time error : 1234"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(messageOf(row.errorNumber), row.message) << row.errorNumber;
}

TEST(RunErrors, SystemErrorNumbers) {
  // The rows from 19 to 31 give the system number plus 131, as 19 + 131 = 150, while 18 and 33
  // pass unchanged. 32 is a case apart and becomes 5, "Access denied".
  const struct {
    int system;
    int run;
  } rows[] = {{2, 2}, {5, 5}, {9, 9}, {18, 18}, {19, 150}, {21, 152}, {31, 162}, {32, 5}, {33, 33}};
  for (const auto& row : rows) EXPECT_EQ(runErrorForSystemError(row.system), row.run) << row.system;
}

TEST(Report, ExactForm) {
  Failure failure{};
  failure.errorNumber = kDivisionByZero;
  failure.address = 0x4018A6;
  failure.chain[0] = 0x401B03;
  failure.chain[1] = 0x409EF4;
  // The count must agree with the entries set above, as it decides how many chain lines are
  // printed. The failing address is not one of them: it stands in the heading and again ahead of
  // the chain.
  failure.chainLength = 2;
  ReportText report;
  composeReport(failure, report);
  EXPECT_EQ(std::string(report.bytes, static_cast<std::size_t>(report.length)),
            "An unhandled exception occurred at 0x004018A6 :\r\n"
            "Division by zero\r\n"
            "  0x004018A6\r\n"
            "  0x00401B03\r\n"
            "  0x00409EF4\r\n"
            "\r\n");
}

TEST(Report, NoChainAndWideAddresses) {
  // Value-initialised, so chainLength is 0 and the failing address gives the only indented line.
  // Its six digits are padded to eight.
  Failure failure{};
  failure.errorNumber = kInvalidArgument;
  failure.address = 0xABCDEF;
  ReportText report;
  composeReport(failure, report);
  EXPECT_EQ(std::string(report.bytes, static_cast<std::size_t>(report.length)),
            "An unhandled exception occurred at 0x00ABCDEF :\r\nInvalid argument\r\n  "
            "0x00ABCDEF\r\n\r\n");
  // An address above 32 bits (a dynamic build) is written in full, not cut.
  failure.address = 0x7FFF12345678;
  composeReport(failure, report);
  // Eight digits are a minimum width; the " :" in the searched text shows that the number ends
  // after its twelve digits.
  EXPECT_NE(
      std::string(report.bytes, static_cast<std::size_t>(report.length)).find("0x7FFF12345678 :"),
      std::string::npos);
}

TEST(Report, LongestChainFits) {
  Failure failure{};
  failure.errorNumber = kFloatingOverflow;
  failure.address = 0x401000;
  failure.chainLength = kMaxChainLines;
  for (int i = 0; i < kMaxChainLines; ++i) failure.chain[i] = 0x402000 + static_cast<unsigned>(i);
  ReportText report;
  composeReport(failure, report);
  const std::string text(report.bytes, static_cast<std::size_t>(report.length));
  // The last chain line has 12 characters; its CR LF and the closing CR LF make 16. Its address is
  // 0x402000 plus the last index, 0x100, so a report cut short fails here.
  EXPECT_EQ(text.substr(text.size() - 16), "  0x00402100\r\n\r\n");
}

using ReportDeathTest = testing::Test;

// failInvalidArgument ends the process, so it runs in a child, and the dup2 leaves the test's own
// output alone. The digits vary with the build, hence the pattern; its final $ rules out a chain
// line after the failing address.
TEST(ReportDeathTest, InvalidArgumentHasNoChain) {
  // The report goes to standard output; it is sent to standard error here so
  // the death test can read it.
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        failInvalidArgument();
      },
      testing::ExitedWithCode(217),
      "An unhandled exception occurred at 0x[0-9A-F]{8,16} :\r\nInvalid argument\r\n  "
      "0x[0-9A-F]{8,16}\r\n\r\n$");
}

}  // namespace
