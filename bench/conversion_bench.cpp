// Per-call cost of the two hot pieces: the real-to-text conversion and the number reader.
#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "console.h"
#include "number_syntax.h"
#include "number_text.h"

namespace {

// Times the two formatters, the number parser and the console's number reader, one call per
// iteration. The first three cycle through short tables of mixed inputs, so a result averages over
// them. The last puts an in-memory file in place of the process's standard input and replays it in
// passes.
const long double kValues[] = {40.125L, -86.8912345678L, 0.0L,  122.625L,
                               -0.004L, 1e-5L,           92.0L, 9.999L};

void fixedForm(benchmark::State& state, Precision precision) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatFixed(kValues[i++ % 8], 6, 2, precision));
  }
}

void exponentForm(benchmark::State& state, Precision precision) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatExponent(kValues[i++ % 8], precision));
  }
}

void parseText(benchmark::State& state) {
  const std::string texts[] = {"40", "122.625", "-0.004", "1e-5", "+7.5E+2", "40.5"};
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& text = texts[i++ % 6];
    long double value = 0.0L;
    benchmark::DoNotOptimize(parseNumber(text.data(), static_cast<int>(text.size()), value));
    benchmark::DoNotOptimize(value);
  }
}

// readNumber over an in-memory standard input of many short lines, refilled
// 256 bytes at a time as on a real run.
void readNumbers(benchmark::State& state) {
  std::string input;
  while (input.size() < (1u << 20)) input += "40.5\n-122.25 west\n\t120\n";
  const int fd = memfd_create("bench-input", 0);
  // A failed memfd_create gives -1, on which write fails too, so this one test covers both calls.
  if (write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    state.SkipWithError("memfd");
    return;
  }
  dup2(fd, STDIN_FILENO);
  // A pass has to stop before the input runs out, because readNumber finding no text ends the
  // whole process. Here 45591 repeats hold 136773 numbers and perPass is 131070.
  const int perPass = static_cast<int>(input.size() / 24) * 3 - 3;
  int left = 0;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      // The write left the shared file offset at the end, so even the first pass rewinds. The
      // console is then reset, or bytes buffered in the previous pass would be read first.
      lseek(STDIN_FILENO, 0, SEEK_SET);
      startConsoleRun();
      left = perPass;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(readNumber());
    left -= 1;
  }
}

}  // namespace

BENCHMARK_CAPTURE(fixedForm, single, Precision::singleWidth);
BENCHMARK_CAPTURE(fixedForm, double, Precision::doubleWidth);
BENCHMARK_CAPTURE(fixedForm, extended, Precision::extendedWidth);
BENCHMARK_CAPTURE(exponentForm, single, Precision::singleWidth);
BENCHMARK_CAPTURE(exponentForm, double, Precision::doubleWidth);
BENCHMARK_CAPTURE(exponentForm, extended, Precision::extendedWidth);
BENCHMARK(parseText);
BENCHMARK(readNumbers);

BENCHMARK_MAIN();
