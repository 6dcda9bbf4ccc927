#!/usr/bin/env python3
"""A signal from outside while a failure report is being written: every run must still report.

signal_stress.py [BUILD_DIR] [RUNS]: starts levelface RUNS times, waits for its
first prompt, types a word (so that the "Invalid input" report is built) and
sends SIGFPE or SIGSEGV at a random moment within the next 0.3 ms.  Each run
must end with status 217 and one whole report.  Prints the outcomes by
(status, whole report) and exits 1 when any run ends otherwise.  Not a test:
it is a race, and its figures are those of the machine it runs on.
"""
import os
import random
import signal
import subprocess
import sys
import time


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    program = os.path.join(build, "levelface", "levelface")
    rng = random.Random(1)
    outcomes = {}
    for _ in range(runs):
        child = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        shown = b""
        while b"Enter latitude" not in shown:
            shown += os.read(child.stdout.fileno(), 4096)
        child.stdin.write(b"x\n")
        child.stdin.flush()
        time.sleep(rng.random() * 0.0003)
        try:
            child.send_signal(rng.choice([signal.SIGFPE, signal.SIGSEGV]))
        except ProcessLookupError:
            pass
        rest, _ = child.communicate()
        shown += rest
        whole = shown.endswith(b"\r\n\r\n") and shown.count(b"An unhandled exception") == 1
        key = (child.returncode, whole)
        outcomes[key] = outcomes.get(key, 0) + 1
    for (status, whole), count in sorted(outcomes.items()):
        print(f"status {status}, {'one whole report' if whole else 'no whole report'}: {count}")
    return 0 if set(outcomes) == {(217, True)} else 1


if __name__ == "__main__":
    sys.exit(main())
