// The exit statuses every program here ends with.
#pragma once

constexpr int kExitDone = 0;
// The output (standard output, or the file asked for) could not be written.
constexpr int kExitWriteFailed = 1;
// The command line was refused.
constexpr int kExitUsage = 2;
// A calculator's run ended with a failure report.
constexpr int kExitFailureReport = 217;
