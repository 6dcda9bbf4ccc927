#!/usr/bin/env python3
"""Whole-run cost of each calculator against a floor that only writes.

whole_run.py [BUILD_DIR] [RUNS]: runs each calculator on its worked example
(output to /dev/null) RUNS times, alternating with a floor: a tiny static C
program, built here, that starts, makes the same write calls of the same
sizes, and exits.  Prints the ratio calculator/floor of the median CPU time
(user + system, from wait4) and the calculator's peak resident size, read
from /usr/bin/time -v (a child of this script would count the script's own
pages from before its exec).
Targets: a ratio of at most 1.10 and at most 2 MiB resident.
"""
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "tests", "fixtures")
CASES = [("levelface", "worked_example", False), ("plumbface", "worked_example", False),
         ("levelsketch", "zero_correction", True)]
RATIO_TARGET = 1.10
RESIDENT_TARGET_KIB = 2048


def write_sizes(golden, picture):
    lines = [len(line) + 2 for line in golden.split(b"\r\n")[:-1]]
    if not picture:
        return lines
    start = golden.split(b"\r\n").index(b"afternoon hours last") + 2
    # each picture row: 78 one-character writes, then its blank and line end
    row = [1] * 78 + [3]
    return lines[:start] + row * 22 + lines[start + 22:]


def build_floor(sizes, folder):
    source = os.path.join(folder, "floor.c")
    binary = os.path.join(folder, "floor")
    with open(source, "w") as f:
        f.write("#include <unistd.h>\n")
        f.write(f"static const unsigned short sizes[{len(sizes)}] = {{{','.join(map(str, sizes))}}};\n")
        f.write("static char line[256];\n")
        f.write("int main(void) {\n  for (unsigned i = 0; i < sizeof sizes / sizeof sizes[0]; ++i)\n"
                "    if (write(1, line, sizes[i]) != sizes[i]) return 1;\n  return 0;\n}\n")
    subprocess.run(["cc", "-O2", "-static", "-no-pie", "-o", binary, source], check=True)
    return binary


def run_once(program, input_path):
    with open(input_path, "rb") as stdin, open(os.devnull, "wb") as stdout:
        pid = os.posix_spawn(program, [program], os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, stdin.fileno(), 0),
                                           (os.POSIX_SPAWN_DUP2, stdout.fileno(), 1)])
        _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{program} failed")
    return usage.ru_utime + usage.ru_stime


def peak_resident_kib(program, input_path):
    with open(input_path, "rb") as stdin:
        report = subprocess.run(["/usr/bin/time", "-v", program], stdin=stdin,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True).stderr
    for line in report.decode().splitlines():
        if "Maximum resident set size" in line:
            return int(line.split(":")[1])
    sys.exit("no resident size from /usr/bin/time")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 400
    worst, worst_resident = 0.0, 0
    with tempfile.TemporaryDirectory() as folder:
        for program, case, picture in CASES:
            input_path = os.path.join(FIXTURES, program, case + ".in")
            with open(os.path.join(FIXTURES, program, case + ".out"), "rb") as f:
                floor = build_floor(write_sizes(f.read(), picture), folder)
            calculator = os.path.join(build, program, program)
            ours, theirs = [], []
            for _ in range(runs):
                ours.append(run_once(calculator, input_path))
                theirs.append(run_once(floor, input_path))
            resident = max(peak_resident_kib(calculator, input_path) for _ in range(5))
            ratio = statistics.median(ours) / statistics.median(theirs)
            worst = max(worst, ratio)
            print(f"{program:12s} median CPU {statistics.median(ours) * 1e6:7.1f} us, floor "
                  f"{statistics.median(theirs) * 1e6:7.1f} us, ratio {ratio:5.3f} "
                  f"(target {RATIO_TARGET}), peak resident {resident} KiB (target {RESIDENT_TARGET_KIB})")
            worst_resident = max(worst_resident, resident)
    return 0 if worst <= RATIO_TARGET and worst_resident <= RESIDENT_TARGET_KIB else 1


if __name__ == "__main__":
    sys.exit(main())
