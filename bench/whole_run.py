#!/usr/bin/env python3
"""Whole-run cost of each calculator against two floors that make the same system calls.

whole_run.py [BUILD_DIR] [RUNS] [EARLIER_BUILD_DIR]: runs each calculator on its worked example
(input from its file, output to /dev/null) RUNS times, paired with two floors
built here from the calculator's own system-call trace:
  - the glibc floor, linked against static glibc like the calculators, which
    after the same start-up makes the same calls with the same sizes (the
    signal set-up, every read and every write) and exits;
  - the bare floor, the same calls from a few lines of C with no C library
    (-nostdlib), so that its ratio shows what static glibc's start-up costs;
  - the trigonometry floor, the glibc floor that first makes the same calls
    to the platform's sincosl, sinl, cosl, atan2l and sqrtl, with the same
    80-bit arguments, as the calculator (logged by a copy of it linked with
    wrappers), so that its ratio shows what is left to the calculators' own
    code once the platform's functions, whose bits the tables print, are paid.
It prints the median CPU times (user + system, from wait4) and the median of
the ratios of each paired run, the
calculator's own peak resident set (its VmHWM read just before it exits, by a
ptrace helper built here: a launcher's memory before exec does not count),
and its system calls by name, which must be the mandated reads and writes
(one write a line, one a character of the picture) plus start-up.
With EARLIER_BUILD_DIR, each calculator of that build is staged and timed in
the same pairs too, and the median ratio of this build's runs to its runs is
printed: a change's effect, free of the machine's drift between invocations.
Targets: CPU at most 1.05 times the glibc floor, peak resident at most 1 MiB,
no system call beyond those; it exits 1 when one is missed.

Every program timed is first staged: copied into the scratch folder in one
write, eight times, the calculator and its floors alike, and the runs go
through the copies in turn.  How an executable's pages came
into the page cache changes what mapping them costs: on this machine the same
bytes ran about 10 % slower as the linker left them (written in many small
pieces) than as a copy made in one write, which would bias any comparison of
a program from the build folder with one built here.
"""
import glob
import os
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "tests", "fixtures")
CASES = [("levelface", "worked_example", False), ("plumbface", "worked_example", False),
         ("levelsketch", "zero_correction", True)]
RATIO_TARGET = 1.05
# Copies of each program the runs go through in turn: one file's page-cache
# layout, which differs from copy to copy, then cannot bias a whole sample.
COPIES = 8
RESIDENT_TARGET_KIB = 1024
# What static glibc's start-up and exit call, whatever the program does.
START_UP = {"execve", "brk", "arch_prctl", "set_tid_address", "set_robust_list", "rseq",
            "prlimit64", "readlink", "readlinkat", "getrandom", "mprotect", "exit_group"}
REPLAYED = ("read", "write", "rt_sigaction", "rt_sigprocmask")
CALL = re.compile(r"^(\w+)\((.*)\)\s+=\s+(-?\d+)")

PEAK_HELPER = r"""
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>
/* peak PROGRAM: runs PROGRAM under ptrace and prints its VmHWM just before it exits. */
int main(int argc, char** argv) {
  pid_t pid = fork();
  if (pid == 0) {
    ptrace(PTRACE_TRACEME, 0, 0, 0);
    raise(SIGSTOP);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status;
  waitpid(pid, &status, 0);
  ptrace(PTRACE_SETOPTIONS, pid, 0, PTRACE_O_TRACEEXIT);
  ptrace(PTRACE_CONT, pid, 0, 0);
  for (;;) {
    if (waitpid(pid, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      char path[64], line[256];
      snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
      FILE* f = fopen(path, "r");
      while (f && fgets(line, sizeof line, f))
        if (strncmp(line, "VmHWM:", 6) == 0) fputs(line, stderr);
      if (f) fclose(f);
    }
    int sig = WIFSTOPPED(status) ? WSTOPSIG(status) : 0;
    ptrace(PTRACE_CONT, pid, 0, sig == SIGTRAP ? 0 : sig);
  }
  return 0;
}
"""


def trace(program, input_path):
    """The program's system calls after its start-up, as (name, first arguments, result)."""
    with tempfile.NamedTemporaryFile() as log, open(input_path, "rb") as stdin:
        subprocess.run(["strace", "-o", log.name, "-xx", program], stdin=stdin,
                       stdout=subprocess.DEVNULL, check=True)
        calls = []
        for line in open(log.name):
            match = CALL.match(line)
            if match:
                calls.append((match.group(1), match.group(2), int(match.group(3))))
        return calls


SIGNALS = {"SIGFPE": 8, "SIGSEGV": 11, "SIGBUS": 7, "SIGPIPE": 13, "SIGXFSZ": 25}


def replayed_calls(calls):
    """The program's reads, writes and signal set-up as (kind, fields) to repeat."""
    statements = []
    for name, args, result in calls:
        if name == "read":
            statements.append(("read", {"size": int(args.split(",")[-1])}))
        elif name == "write":
            statements.append(("write", {"size": result}))
        elif name == "rt_sigaction":
            signal = args.split(",")[0].strip()
            kind = "ignore" if "SIG_IGN" in args else "catch"
            statements.append((kind, {"name": signal, "number": SIGNALS[signal]}))
        elif name == "rt_sigprocmask":
            statements.append(("unblock", {}))
    return statements


# How each floor makes each call: with glibc, and as raw system calls.
STATEMENT_FORMS = {
    False: {"read": "  if (read(0, buffer, {size}) < 0) return 1;",
            "write": "  if (write(1, buffer, {size}) != {size}) return 1;",
            "ignore": "  signal({name}, SIG_IGN);",
            "catch": "  sigaction({name}, &act, 0);",
            "unblock": "  sigprocmask(SIG_UNBLOCK, &set, 0);"},
    True: {"read": "  call(0, 0, (long)buffer, {size}, 0);",
           "write": "  call(1, 1, (long)buffer, {size}, 0);",
           "ignore": "  call(13, {number}, (long)&ignore, 0, 8);",
           "catch": "  call(13, {number}, (long)&act, 0, 8);",
           "unblock": "  call(14, 1, (long)&set, 0, 8);"},
}

BARE_HEAD = """
static long call(long n, long a, long b, long c, long d) {
  long r;
  register long r10 __asm__("r10") = d;
  __asm__ volatile("syscall" : "=a"(r) : "a"(n), "D"(a), "S"(b), "d"(c), "r"(r10)
                   : "rcx", "r11", "memory");
  return r;
}
struct kernel_action { void (*handler)(int); unsigned long flags; void (*restorer)(void);
                       unsigned long mask; };
static void handler(int s) { (void)s; }
static char buffer[256];
void _start(void) {
  struct kernel_action act = {handler, 0x04000004UL, (void (*)(void))handler, 0x488UL};
  struct kernel_action ignore = {(void (*)(int))1, 0x04000000UL, (void (*)(void))handler, 0};
  unsigned long set = 0x488UL;
  (void)act; (void)ignore; (void)set;"""
BARE_TAIL = "  call(231, 0, 0, 0, 0);\n}"
GLIBC_HEAD = """#include <signal.h>
#include <unistd.h>
static void handler(int s, siginfo_t* i, void* c) { (void)s; (void)i; (void)c; }
static char buffer[256];
int main(void) {
  struct sigaction act = {0};
  act.sa_sigaction = handler;
  act.sa_flags = SA_SIGINFO;
  sigemptyset(&act.sa_mask);
  sigaddset(&act.sa_mask, SIGFPE); sigaddset(&act.sa_mask, SIGSEGV); sigaddset(&act.sa_mask, SIGBUS);
  sigset_t set = act.sa_mask;
  (void)set;"""
GLIBC_TAIL = "  return 0;\n}"

# The platform functions the calculators call, each logged with its 80-bit
# arguments by a wrapper, in a copy of the calculator linked for it.
PLATFORM_CALLS = {"sincosl": 1, "sinl": 1, "cosl": 1, "atan2l": 2, "sqrtl": 1}
LOGGER = r"""
#include <math.h>
#include <string.h>
#include <unistd.h>
static void logCall(const char* name, const long double* args, int count) {
  static const char hex[] = "0123456789abcdef";
  char line[96];
  int k = 0;
  while (*name) line[k++] = *name++;
  for (int i = 0; i < count; ++i) {
    unsigned char bytes[10];
    memcpy(bytes, &args[i], 10);
    line[k++] = ' ';
    for (int j = 0; j < 10; ++j) { line[k++] = hex[bytes[j] >> 4]; line[k++] = hex[bytes[j] & 15]; }
  }
  line[k++] = '\n';
  write(2, line, k);
}
void __real_sincosl(long double, long double*, long double*);
void __wrap_sincosl(long double x, long double* s, long double* c) {
  logCall("sincosl", &x, 1); __real_sincosl(x, s, c); }
long double __real_sinl(long double);
long double __wrap_sinl(long double x) { logCall("sinl", &x, 1); return __real_sinl(x); }
long double __real_cosl(long double);
long double __wrap_cosl(long double x) { logCall("cosl", &x, 1); return __real_cosl(x); }
long double __real_sqrtl(long double);
long double __wrap_sqrtl(long double x) { logCall("sqrtl", &x, 1); return __real_sqrtl(x); }
long double __real_atan2l(long double, long double);
long double __wrap_atan2l(long double y, long double x) {
  long double args[2] = {y, x}; logCall("atan2l", args, 2); return __real_atan2l(y, x); }
"""
TRIG_HEAD = """#define _GNU_SOURCE
#include <math.h>
#include <string.h>
static volatile long double sink;
static const struct { int kind; unsigned char a[10], b[10]; } platform[] = {
"""
TRIG_CALLS = """};
static void platformCalls(void) {
  for (unsigned i = 0; i < sizeof platform / sizeof platform[0]; ++i) {
    long double x, y, s, c;
    memcpy(&x, platform[i].a, 10);
    memcpy(&y, platform[i].b, 10);
    switch (platform[i].kind) {
      case 0: sincosl(x, &s, &c); sink = s; sink = c; break;
      case 1: sink = sinl(x); break;
      case 2: sink = cosl(x); break;
      case 3: sink = atan2l(x, y); break;
      default: sink = sqrtl(x); break;
    }
  }
}
"""


def floor_source(statements, bare):
    """A floor in C: with glibc (bare False) or raw system calls and no C library."""
    forms = STATEMENT_FORMS[bare]
    body = [forms[kind].format(**fields) for kind, fields in statements]
    head, tail = (BARE_HEAD, BARE_TAIL) if bare else (GLIBC_HEAD, GLIBC_TAIL)
    return "\n".join([head] + body + [tail]) + "\n"


def platform_calls(build_dir, program, input_path, folder):
    """The calculator's calls to the platform functions, in order, as
    (name, [10-byte hex arguments]), from a copy linked with the logger."""
    logger = os.path.join(folder, "logger.o")
    with open(os.path.join(folder, "logger.c"), "w") as f:
        f.write(LOGGER)
    subprocess.run(["cc", "-O2", "-c", "-o", logger, os.path.join(folder, "logger.c")], check=True)
    objects = sorted(glob.glob(os.path.join(build_dir, program, "CMakeFiles", program + ".dir",
                                            "*.o")))
    libraries = [os.path.join(build_dir, folder_name, "lib" + name + ".a")
                 for folder_name, name in (("console_runtime", "console_runtime"),
                                           ("dial_arithmetic", "dial_arithmetic"),
                                           ("program_io", "program_io"))]
    logged = os.path.join(folder, program + "-logged")
    wraps = ["-Wl,--wrap=" + name for name in PLATFORM_CALLS]
    subprocess.run(["c++", "-static", "-no-pie", "-o", logged] + objects + libraries + [logger] +
                   wraps, check=True)
    with open(input_path, "rb") as stdin:
        log = subprocess.run([logged], stdin=stdin, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, check=True).stderr.decode()
    calls = []
    for line in log.splitlines():
        name, *args = line.split()
        if name in PLATFORM_CALLS and len(args) == PLATFORM_CALLS[name]:
            calls.append((name, args))
    return calls


def trig_floor_source(statements, calls):
    """The glibc floor that first makes the calculator's platform calls."""
    kinds = list(PLATFORM_CALLS)
    def as_bytes(hex_text):
        return "{" + ", ".join("0x" + hex_text[i:i + 2] for i in range(0, 20, 2)) + "}"
    rows = [f"  {{{kinds.index(name)}, {as_bytes(args[0])}, "
            f"{as_bytes(args[1] if len(args) > 1 else '0' * 20)}}}," for name, args in calls]
    glibc = floor_source(statements, False)
    head, body = glibc.split("int main(void) {", 1)
    return (TRIG_HEAD + "\n".join(rows) + "\n" + TRIG_CALLS + head +
            "int main(void) {\n  platformCalls();" + body)


def build(source, folder, name, flags):
    path = os.path.join(folder, name)
    with open(path + ".c", "w") as f:
        f.write(source)
    subprocess.run(["cc", "-O2", "-o", path, path + ".c"] + flags, check=True)
    return path


def stage(program, folder, name):
    """COPIES copies of program, each made in one write, so that their
    page-cache pages are laid out like every other staged program's."""
    with open(program, "rb") as f:
        image = f.read()
    paths = []
    for copy in range(COPIES):
        path = os.path.join(folder, f"{name}.{copy}")
        with open(path, "wb") as f:
            f.write(image)
        os.chmod(path, 0o755)
        paths.append(path)
    return paths


def run_once(program, input_path):
    with open(input_path, "rb") as stdin, open(os.devnull, "wb") as stdout:
        pid = os.posix_spawn(program, [program], os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, stdin.fileno(), 0),
                                           (os.POSIX_SPAWN_DUP2, stdout.fileno(), 1)])
        _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{program} failed")
    return usage.ru_utime + usage.ru_stime


def peak_resident_kib(helper, program, input_path):
    with open(input_path, "rb") as stdin:
        report = subprocess.run([helper, program], stdin=stdin, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, check=True).stderr.decode()
    return int(report.split()[1])


def mandated_writes(golden, picture):
    """The sizes of the writes the output's lines call for."""
    lines = [len(line) + 2 for line in golden.split(b"\r\n")[:-1]]
    if not picture:
        return lines
    start = golden.split(b"\r\n").index(b"afternoon hours last") + 2
    return lines[:start] + ([1] * 78 + [3]) * 22 + lines[start + 22:]


def by_name(calls):
    counts = {}
    for name, _, _ in calls:
        counts[name] = counts.get(name, 0) + 1
    return counts


def main():
    build_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 400
    earlier_dir = sys.argv[3] if len(sys.argv) > 3 else None
    missed = []
    with tempfile.TemporaryDirectory() as folder:
        helper = build(PEAK_HELPER, folder, "peak", [])
        for program, case, picture in CASES:
            input_path = os.path.join(FIXTURES, program, case + ".in")
            calculator = os.path.join(build_dir, program, program)
            calls = trace(calculator, input_path)
            statements = replayed_calls(calls)
            glibc = stage(build(floor_source(statements, False), folder, program + "-glibc",
                                ["-static", "-no-pie"]), folder, program + "-glibc-staged")
            bare = stage(build(floor_source(statements, True), folder, program + "-bare",
                               ["-static", "-no-pie", "-nostdlib", "-fno-stack-protector"]),
                         folder, program + "-bare-staged")
            calls_made = platform_calls(build_dir, program, input_path, folder)
            trig = stage(build(trig_floor_source(statements, calls_made), folder,
                               program + "-trig", ["-static", "-no-pie", "-lm"]),
                         folder, program + "-trig-staged")
            calculator = stage(calculator, folder, program)
            earlier = (stage(os.path.join(earlier_dir, program, program), folder,
                             program + "-earlier") if earlier_dir else None)
            ours, theirs, raw, trig_times, earlier_times = [], [], [], [], []
            for run in range(runs):
                copy = run % COPIES
                ours.append(run_once(calculator[copy], input_path))
                theirs.append(run_once(glibc[copy], input_path))
                raw.append(run_once(bare[copy], input_path))
                trig_times.append(run_once(trig[copy], input_path))
                if earlier:
                    earlier_times.append(run_once(earlier[copy], input_path))
            median = statistics.median(ours)
            # The median of the pairs' ratios: a drift of the machine during
            # the sample moves both members of a pair alike.
            ratio = statistics.median(a / b for a, b in zip(ours, theirs) if b > 0)
            bare_ratio = statistics.median(a / b for a, b in zip(ours, raw) if b > 0)
            trig_ratio = statistics.median(a / b for a, b in zip(ours, trig_times) if b > 0)
            resident = max(peak_resident_kib(helper, calculator[0], input_path) for _ in range(5))
            with open(os.path.join(FIXTURES, program, case + ".out"), "rb") as f:
                writes = [result for name, _, result in calls if name == "write"]
                writes_ok = writes == mandated_writes(f.read(), picture)
            extra = sorted(set(by_name(calls)) - START_UP - set(REPLAYED))
            floor_calls = by_name(trace(glibc[0], input_path))
            same_calls = by_name(calls) == floor_calls
            print(f"{program:12s} median CPU {median * 1e6:7.1f} us; glibc floor "
                  f"{statistics.median(theirs) * 1e6:7.1f} us, ratio {ratio:5.3f} (target "
                  f"{RATIO_TARGET}); bare floor {statistics.median(raw) * 1e6:6.1f} us, ratio "
                  f"{bare_ratio:5.3f}; peak resident {resident} KiB (target {RESIDENT_TARGET_KIB})")
            print(f"{'':12s} trigonometry floor {statistics.median(trig_times) * 1e6:7.1f} us "
                  f"({len(calls_made)} platform calls), ratio {trig_ratio:5.3f}")
            if earlier:
                change = statistics.median(a / b for a, b in zip(ours, earlier_times) if b > 0)
                print(f"{'':12s} earlier build {statistics.median(earlier_times) * 1e6:7.1f} us, "
                      f"this build's ratio to it {change:5.3f}")
            print(f"{'':12s} system calls: " +
                  ", ".join(f"{name} {count}" for name, count in sorted(by_name(calls).items())) +
                  f" ({len(calls)}; the floor's {'the same' if same_calls else floor_calls})")
            if ratio > RATIO_TARGET:
                missed.append(f"{program} CPU ratio {ratio:.3f}")
            if resident > RESIDENT_TARGET_KIB:
                missed.append(f"{program} peak resident {resident} KiB")
            if not writes_ok or extra or not same_calls:
                missed.append(f"{program} system calls (writes as mandated: {writes_ok}, "
                              f"beyond start-up: {extra})")
    for miss in missed:
        print("missed:", miss)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
