#!/usr/bin/env python3
"""Whole-run cost of each calculator against floors that make the same system calls, and of dialplate.

whole_run.py [BUILD_DIR] [RUNS] [OTHER_BUILD_DIR ...] [--programs P,...]: runs each
calculator on its worked example (input from its file, output to /dev/null)
RUNS times, together with three floors built here from the calculator's own
system-call trace:
  - the glibc floor, linked against static glibc like the calculators, which
    after the same start-up makes the same calls with the same sizes (the
    signal set-up with the calculator's flags and masks, every read and every
    write) and exits;
  - the bare floor, the same calls from a few lines of C with no C library
    (-nostdlib), so that its ratio shows what static glibc's start-up costs;
  - the trigonometry floor, the glibc floor that first makes the same calls
    to the platform's sincosl, sinl, cosl, atan2l and sqrtl, with the same
    80-bit arguments, as the calculator (logged by a copy of it linked with
    wrappers), so that its ratio shows what is left to the calculators' own
    code once the platform's functions, whose bits the tables print, are paid.
Each round runs every member once, in an order of its own (shuffled by a
generator started from a fixed value), so that no member always runs first
or right after the same member.  It prints the median CPU times (user +
system, from wait4) and the median of the ratios of each round's runs, the
calculator's own peak resident set (its VmHWM read just before it exits, by a
ptrace helper built here: a launcher's memory before exec does not count),
and its system calls by name, which must be the mandated reads and writes
(one write a line, one a character of the picture) plus start-up; the
floors' signal calls must be the calculator's, argument for argument.
Then dialplate, on the README's site: the default A4 template, a line a
minute on a 2000 mm sheet (--step 1 --paper 2000x2000 --radius 900), and
the A4 template with date lines, a thick gnomon and summer time as PDF
(--date-lines signs --gnomon-thickness 6 --summer-time --format pdf), RUNS
times each, together with rsvg-convert making a PDF of the same run's SVG
(for the PDF run, the same options' SVG): what a user would otherwise run.
And the instructions of a default run, counted by valgrind's callgrind.
Each OTHER_BUILD_DIR's calculator and dialplate is staged and timed in the
same rounds too, and the median ratio of this build's runs to its runs is
printed: a change's effect, free of the machine's drift between invocations
(one change, measured against separate invocations, moved by half a point).
--programs names the programs to time (default: all four).
Targets: each calculator's CPU at most 1.08 times the glibc floor (its own
code and its trigonometry at most 8 % of a run), peak resident at most 1 MiB,
no system call beyond those; dialplate's CPU at most 0.25 times the
reference's for the default and the 2000 mm templates and 0.5 times for the
PDF, and at most 40 million instructions for a default run; it exits 1 when
one is missed, else 0.

Every program timed is first staged: copied into the scratch folder in one
write, eight times, the calculator and its floors alike, and the runs go
through the copies in turn.  How an executable's pages came
into the page cache changes what mapping them costs: on this machine the same
bytes ran about 10 % slower as the linker left them (written in many small
pieces) than as a copy made in one write, which would bias any comparison of
a program from the build folder with one built here.
"""
import argparse
import glob
import os
import random
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "tests", "fixtures")
CASES = [("levelface", "worked_example", False), ("plumbface", "worked_example", False),
         ("levelsketch", "zero_correction", True)]
RATIO_TARGET = 1.08
# dialplate on the README's site: the default sheet and step, a line a
# minute on a 2000 mm sheet, and the A4 sheet with everything on its face as
# PDF; the reference is the PDF a user would otherwise make from the same
# run's SVG.  Each case: its label, its options, the options of its SVG
# (None: its own), and the target of its CPU over the reference's.
DIALPLATE_SITE = ["--dial", "horizontal", "--latitude", "40", "--longitude", "122",
                  "--meridian", "120"]
FULL_FACE = ["--date-lines", "signs", "--gnomon-thickness", "6", "--summer-time"]
DIALPLATE_CASES = [
    ("default", [], None, 0.25),
    ("--step 1 --paper 2000x2000 --radius 900",
     ["--step", "1", "--paper", "2000x2000", "--radius", "900"], None, 0.25),
    (" ".join(FULL_FACE) + " --format pdf", FULL_FACE + ["--format", "pdf"], FULL_FACE, 0.5),
]
REFERENCE = ["rsvg-convert", "-f", "pdf"]
# The instructions of a default dialplate run, as callgrind counts them.
INSTRUCTIONS_TARGET = 40_000_000
INSTRUCTIONS = re.compile(r"I\s+refs:\s+([\d,]+)")
PROGRAMS = [program for program, _, _ in CASES] + ["dialplate"]
# Copies of each program the runs go through in turn: one file's page-cache
# layout, which differs from copy to copy, then cannot bias a whole sample.
COPIES = 8
RESIDENT_TARGET_KIB = 1024
# The generator of the rounds' orders starts from this value, so that two
# invocations run their programs in the same orders.
SHUFFLE_START = 24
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


# The bits of sa_flags that strace names, and the one glibc's sigaction
# adds by itself.
ACTION_FLAGS = {"SA_NOCLDSTOP": 0x1, "SA_NOCLDWAIT": 0x2, "SA_SIGINFO": 0x4,
                "SA_RESTORER": 0x04000000, "SA_ONSTACK": 0x08000000, "SA_RESTART": 0x10000000,
                "SA_NODEFER": 0x40000000, "SA_RESETHAND": 0x80000000}
SIGNAL_SET = re.compile(r"\[([A-Z0-9 ]*)\]")


def signal_numbers(names):
    """Signal numbers of the names strace writes in a set ("BUS FPE SEGV")."""
    return [signal.Signals["SIG" + name].value for name in names.split()]


def replayed_calls(calls):
    """The program's reads, writes and signal set-up as (kind, fields) to repeat.
    A signal call keeps its signal, handler kind, flags and mask as the
    program made it, so the floors' calls are the calculator's own."""
    statements = []
    for name, args, result in calls:
        if name == "read":
            statements.append(("read", {"size": int(args.split(",")[-1])}))
        elif name == "write":
            statements.append(("write", {"size": result}))
        elif name == "rt_sigaction":
            signal_name = args.split(",")[0].strip()
            flags = re.search(r"sa_flags=([A-Z_|]+)", args).group(1).split("|")
            statements.append(("action", {
                "name": signal_name, "number": signal.Signals[signal_name].value,
                "ignore": "sa_handler=SIG_IGN" in args,
                "flags": [flag for flag in flags if flag != "SA_RESTORER"],
                "mask": signal_numbers(SIGNAL_SET.search(args).group(1)),
                "old": not args.split("}", 1)[1].lstrip(", ").startswith("NULL")}))
        elif name == "rt_sigprocmask":
            how = args.split(",")[0].strip()
            statements.append(("mask", {"how": how,
                                        "set": signal_numbers(SIGNAL_SET.search(args).group(1))}))
    return statements


def signal_calls(calls):
    """The signal calls as strace shows them, code addresses left out."""
    return [re.sub(r"0x[0-9a-f]+", "ADDRESS", name + "(" + args + ")")
            for name, args, _ in calls if name in ("rt_sigaction", "rt_sigprocmask")]


def glibc_statement(kind, fields):
    if kind == "read":
        return f"  if (read(0, buffer, {fields['size']}) < 0) return 1;"
    if kind == "write":
        return f"  if (write(1, buffer, {fields['size']}) != {fields['size']}) return 1;"
    adds = " ".join(f"sigaddset(&set, {number});" for number in fields.get("mask", fields.get("set")))
    if kind == "mask":
        return f"  sigemptyset(&set); {adds} sigprocmask({fields['how']}, &set, 0);"
    handler = "act.sa_handler = SIG_IGN;" if fields["ignore"] else "act.sa_sigaction = handler;"
    flags = " | ".join(fields["flags"]) or "0"
    old = "&old" if fields["old"] else "0"
    return (f"  sigemptyset(&set); {adds} act.sa_mask = set; {handler} act.sa_flags = {flags}; "
            f"sigaction({fields['number']}, &act, {old});")


def bare_statement(kind, fields):
    if kind == "read":
        return f"  call(0, 0, (long)buffer, {fields['size']}, 0);"
    if kind == "write":
        return f"  call(1, 1, (long)buffer, {fields['size']}, 0);"
    if kind == "mask":
        how = {"SIG_BLOCK": 0, "SIG_UNBLOCK": 1, "SIG_SETMASK": 2}[fields["how"]]
        return f"  set = {bits(fields['set'])}; call(14, {how}, (long)&set, 0, 8);"
    handler = "(void (*)(int))1" if fields["ignore"] else "handler"
    flags = sum(ACTION_FLAGS[flag] for flag in fields["flags"]) | ACTION_FLAGS["SA_RESTORER"]
    old = "(long)&old" if fields["old"] else "0"
    return (f"  act.handler = {handler}; act.flags = {flags:#x}UL; act.mask = "
            f"{bits(fields['mask'])}; call(13, {fields['number']}, (long)&act, {old}, 8);")


def bits(numbers):
    return f"{sum(1 << (number - 1) for number in numbers):#x}UL"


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
static void restorer(void) {}
static char buffer[256];
void _start(void) {
  struct kernel_action act = {handler, 0, restorer, 0};
  struct kernel_action old;
  unsigned long set = 0;
  (void)act; (void)old; (void)set;"""
BARE_TAIL = "  call(231, 0, 0, 0, 0);\n}"
GLIBC_HEAD = """#include <signal.h>
#include <unistd.h>
static void handler(int s, siginfo_t* i, void* c) { (void)s; (void)i; (void)c; }
static char buffer[256];
int main(void) {
  struct sigaction act = {0};
  struct sigaction old;
  sigset_t set;
  (void)act; (void)old; (void)set;"""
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
    form = bare_statement if bare else glibc_statement
    body = [form(kind, fields) for kind, fields in statements]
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


def run_once(argv, input_path):
    """One run of argv (input from input_path, output to /dev/null): its CPU seconds."""
    with open(input_path, "rb") as stdin, open(os.devnull, "wb") as stdout:
        pid = os.posix_spawn(argv[0], argv, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, stdin.fileno(), 0),
                                           (os.POSIX_SPAWN_DUP2, stdout.fileno(), 1)])
        _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed")
    return usage.ru_utime + usage.ru_stime


def timed_together(members, runs):
    """Each member (staged copies, arguments, input path) run once a round,
    RUNS rounds: each member's CPU seconds, in round order.  Each round runs
    the members in an order of its own, shuffled by a generator started
    from a fixed value: no member always runs first (a fixed order moved a ratio by a
    point), and none always right after the same member (a rotation alone
    keeps that, and gave a build 1.003 of itself)."""
    times = [[] for _ in members]
    orders = random.Random(SHUFFLE_START)
    for run in range(runs):
        copy = run % COPIES
        order = list(range(len(members)))
        orders.shuffle(order)
        for index in order:
            copies, arguments, input_path = members[index]
            times[index].append(run_once([copies[copy]] + arguments, input_path))
    return times


def paired_ratio(ours, theirs):
    """The median of the pairs' ratios: a drift of the machine during the
    sample moves both members of a pair alike."""
    return statistics.median(a / b for a, b in zip(ours, theirs) if b > 0)


def peak_resident_kib(helper, argv, input_path):
    with open(input_path, "rb") as stdin:
        report = subprocess.run([helper] + argv, stdin=stdin, stdout=subprocess.DEVNULL,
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


def time_calculator(build_dir, other_dirs, program, case, picture, folder, helper, runs):
    """One calculator against its floors: the lines to print and the targets it misses."""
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
    trig = stage(build(trig_floor_source(statements, calls_made), folder, program + "-trig",
                       ["-static", "-no-pie", "-lm"]), folder, program + "-trig-staged")
    calculator = stage(calculator, folder, program)
    members = [(calculator, [], input_path), (glibc, [], input_path), (bare, [], input_path),
               (trig, [], input_path)]
    for number, other in enumerate(other_dirs):
        members.append((stage(os.path.join(other, program, program), folder,
                              f"{program}-other{number}"), [], input_path))
    ours, theirs, raw, trig_times, *other_times = timed_together(members, runs)
    ratio = paired_ratio(ours, theirs)
    resident = max(peak_resident_kib(helper, [calculator[0]], input_path) for _ in range(5))
    with open(os.path.join(FIXTURES, program, case + ".out"), "rb") as f:
        writes = [result for name, _, result in calls if name == "write"]
        writes_ok = writes == mandated_writes(f.read(), picture)
    extra = sorted(set(by_name(calls)) - START_UP - set(REPLAYED))
    floor_traces = [trace(floor[0], input_path) for floor in (glibc, bare)]
    same_calls = by_name(calls) == by_name(floor_traces[0])
    same_signals = all(signal_calls(floor) == signal_calls(calls) for floor in floor_traces)
    lines = [f"{program:12s} median CPU {statistics.median(ours) * 1e6:7.1f} us; glibc floor "
             f"{statistics.median(theirs) * 1e6:7.1f} us, ratio {ratio:5.3f} (target "
             f"{RATIO_TARGET}); bare floor {statistics.median(raw) * 1e6:6.1f} us, ratio "
             f"{paired_ratio(ours, raw):5.3f}; peak resident {resident} KiB (target "
             f"{RESIDENT_TARGET_KIB})",
             f"{'':12s} trigonometry floor {statistics.median(trig_times) * 1e6:7.1f} us "
             f"({len(calls_made)} platform calls), ratio {paired_ratio(ours, trig_times):5.3f}"]
    for other, times in zip(other_dirs, other_times):
        lines.append(f"{'':12s} {other}: {statistics.median(times) * 1e6:7.1f} us, this build's "
                     f"ratio to it {paired_ratio(ours, times):5.3f}")
    lines.append(f"{'':12s} system calls: " +
                 ", ".join(f"{name} {count}" for name, count in sorted(by_name(calls).items())) +
                 f" ({len(calls)}; the glibc floor's "
                 f"{'the same' if same_calls else by_name(floor_traces[0])}; both floors' "
                 f"signal calls {'the same' if same_signals else 'different'})")
    missed = []
    if ratio > RATIO_TARGET:
        missed.append(f"{program} CPU ratio {ratio:.3f}")
    if resident > RESIDENT_TARGET_KIB:
        missed.append(f"{program} peak resident {resident} KiB")
    if not writes_ok or extra or not same_calls or not same_signals:
        missed.append(f"{program} system calls (writes as mandated: {writes_ok}, "
                      f"beyond start-up: {extra}, floors alike: {same_calls and same_signals})")
    return lines, missed


def instructions_of(argv):
    """The instructions (user space) of one run, from callgrind; None without valgrind."""
    if shutil.which("valgrind") is None:
        return None
    run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + argv,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
    match = INSTRUCTIONS.search(run.stderr.decode())
    return int(match.group(1).replace(",", "")) if match else None


def time_dialplate(build_dir, other_dirs, folder, helper, runs):
    """dialplate's runs against rsvg-convert making a PDF of the same run's SVG: the
    lines to print and the targets missed."""
    reference = shutil.which(REFERENCE[0])
    if reference is None:
        return [f"dialplate    not timed: no {REFERENCE[0]}"], [f"dialplate: no {REFERENCE[0]}"]
    dialplate = stage(os.path.join(build_dir, "dialplate", "dialplate"), folder, "dialplate")
    others = [stage(os.path.join(other, "dialplate", "dialplate"), folder, f"dialplate-other{number}")
              for number, other in enumerate(other_dirs)]
    converter = stage(reference, folder, "reference")
    lines, missed = [], []
    for label, options, svg_options, target in DIALPLATE_CASES:
        arguments = DIALPLATE_SITE + options
        svg = os.path.join(folder, "plate.svg")
        with open(svg, "wb") as f:
            subprocess.run([dialplate[0]] + DIALPLATE_SITE +
                           (options if svg_options is None else svg_options), stdout=f, check=True)
        members = [(dialplate, arguments, os.devnull),
                   (converter, REFERENCE[1:] + [svg], os.devnull)]
        members += [(copies, arguments, os.devnull) for copies in others]
        ours, theirs, *other_times = timed_together(members, runs)
        ratio = paired_ratio(ours, theirs)
        resident = max(peak_resident_kib(helper, [dialplate[0]] + arguments, os.devnull)
                       for _ in range(5))
        lines.append(f"dialplate    {label}: median CPU {statistics.median(ours) * 1e6:8.1f} us; "
                     f"{' '.join(REFERENCE)} of its SVG ({os.path.getsize(svg)} bytes) "
                     f"{statistics.median(theirs) * 1e6:8.1f} us, ratio {ratio:5.3f} (target "
                     f"{target}); peak resident {resident} KiB")
        for other, times in zip(other_dirs, other_times):
            lines.append(f"{'':12s} {other}: {statistics.median(times) * 1e6:8.1f} us, this "
                         f"build's ratio to it {paired_ratio(ours, times):5.3f}")
        if ratio > target:
            missed.append(f"dialplate {label}: CPU ratio {ratio:.3f}")
    count = instructions_of([dialplate[0]] + DIALPLATE_SITE)
    if count is None:
        lines.append("dialplate    default: instructions not counted (no valgrind)")
        missed.append("dialplate default: instructions not counted")
    else:
        lines.append(f"dialplate    default: {count:,} instructions (callgrind; target "
                     f"{INSTRUCTIONS_TARGET:,})")
        if count > INSTRUCTIONS_TARGET:
            missed.append(f"dialplate default: {count:,} instructions")
    return lines, missed


def main():
    parser = argparse.ArgumentParser(description="Whole runs of the calculators and dialplate.")
    parser.add_argument("build_dir", nargs="?", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("runs", nargs="?", type=int, default=400)
    parser.add_argument("other_dirs", nargs="*", metavar="OTHER_BUILD_DIR",
                        help="builds whose programs run in the same rounds, for this build's "
                             "ratio to each")
    parser.add_argument("--programs", default=",".join(PROGRAMS),
                        help="which of %(default)s to time")
    arguments = parser.parse_args()
    chosen = arguments.programs.split(",")
    unknown = sorted(set(chosen) - set(PROGRAMS))
    if unknown:
        parser.error(f"no such program: {', '.join(unknown)}")
    missed = []
    with tempfile.TemporaryDirectory() as folder:
        helper = build(PEAK_HELPER, folder, "peak", [])
        for program, case, picture in CASES:
            if program not in chosen:
                continue
            lines, misses = time_calculator(arguments.build_dir, arguments.other_dirs, program,
                                            case, picture, folder, helper, arguments.runs)
            print("\n".join(lines), flush=True)
            missed += misses
        if "dialplate" in chosen:
            lines, misses = time_dialplate(arguments.build_dir, arguments.other_dirs, folder,
                                           helper, arguments.runs)
            print("\n".join(lines), flush=True)
            missed += misses
    for miss in missed:
        print("missed:", miss)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
