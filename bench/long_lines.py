#!/usr/bin/env python3
"""What a refused long input costs declinometer: a reading line of 10 MB, 100 MB and 4 GiB.

long_lines.py [BUILD_DIR] [OTHER_BUILD_DIR ...]: runs each build's
declinometer under /usr/bin/time -v on one reading whose line goes on with
a long run of "x" after its angle:
  - 10 MB and 100 MB from a file on disk (made once, in the scratch folder);
  - 4 GiB + 22 bytes from a pipe, written by a child that stops when the
    program closes its end, so nothing of that size is ever stored.
For each it prints the wall-clock time, the peak resident set, the exit
status and the first line of standard error.  Targets, for this build: the
100 MB line refused in under 0.5 s and 50 MB, and the 4 GiB one refused
with its line number (a line longer than 4096 bytes is read no further);
the script exits 1 when one is missed.  An OTHER_BUILD_DIR (the sources
before a change, say) is measured alike, for comparison, without targets;
its 4 GiB run is left out when its 100 MB run took more than 10 s, since
it would take about 40 times as long.
Not a test: the suite checks the refusal and its message
(tests/reading_input_test.cpp, tests/declinometer_test.py), never a time.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile

READING = b"2026-06-21T14:00Z 10 "
MEGABYTE = 1000 * 1000
SIZES = [("10 MB", 10 * MEGABYTE), ("100 MB", 100 * MEGABYTE)]
PIPED = ("4 GiB", 4 * 1024 ** 3)
TARGET_SECONDS = 0.5
TARGET_KIB = 50 * 1000
SITE = ["--latitude", "40", "--longitude", "75"]
CHUNK = b"x" * (1 << 20)


def measured(command, stdin):
    """(seconds, peak KiB, status, the first line of the program's stderr)."""
    result = subprocess.run(["/usr/bin/time", "-v"] + command, stdin=stdin,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    text = result.stderr.decode("utf-8", "replace")
    clock = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (\S+)", text).group(1)
    seconds = 0.0
    for part in clock.split(":"):
        seconds = seconds * 60 + float(part)
    peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", text).group(1))
    status = int(re.search(r"Exit status: (\d+)", text).group(1))
    first = text.splitlines()[0] if text else ""
    return seconds, peak, status, first


def write_file(path, size):
    with open(path, "wb") as f:
        f.write(READING)
        left = size
        while left > 0:
            f.write(CHUNK[:min(left, len(CHUNK))])
            left -= len(CHUNK)
        f.write(b"\n")


def piped_run(program, size):
    """The program on a pipe fed by a child that writes the line until the
    program stops reading."""
    read_end, write_end = os.pipe()
    child = os.fork()
    if child == 0:
        os.close(read_end)
        signal.signal(signal.SIGPIPE, signal.SIG_DFL)
        with os.fdopen(write_end, "wb", buffering=0) as out:
            out.write(READING)
            left = size
            while left > 0:
                left -= out.write(CHUNK[:min(left, len(CHUNK))])
            out.write(b"\n")
        os._exit(0)
    os.close(write_end)
    try:
        return measured([program] + SITE, read_end)
    finally:
        os.close(read_end)
        os.kill(child, signal.SIGTERM)
        os.waitpid(child, 0)


def report(build, name, figures):
    seconds, peak, status, first = figures
    print(f"{build}: {name:>6} line: {seconds:6.2f} s, peak resident {peak:8d} KiB, "
          f"status {status}: {first[:110]}")


def main():
    builds = sys.argv[1:] or ["build"]
    missed = []
    with tempfile.TemporaryDirectory() as folder:
        paths = {}
        for name, size in SIZES:
            paths[name] = os.path.join(folder, name.replace(" ", "") + ".txt")
            write_file(paths[name], size)
        for number, build in enumerate(builds):
            program = os.path.join(build, "declinometer", "declinometer")
            slow = False
            for name, _ in SIZES:
                with open(paths[name], "rb") as stdin:
                    figures = measured([program] + SITE, stdin)
                report(build, name, figures)
                if name == "100 MB":
                    slow = figures[0] > 10
                    if number == 0 and (figures[0] >= TARGET_SECONDS or
                                        figures[1] >= TARGET_KIB):
                        missed.append(f"the 100 MB line took {figures[0]} s, {figures[1]} KiB")
            if number > 0 and slow:
                print(f"{build}: the 4 GiB line left out")
                continue
            figures = piped_run(program, PIPED[1])
            report(build, PIPED[0], figures)
            if number == 0 and not (figures[2] == 2 and "line 1: longer than 4096" in figures[3]):
                missed.append(f"the 4 GiB line: status {figures[2]}, {figures[3]!r}")
    for miss in missed:
        print("missed:", miss)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
