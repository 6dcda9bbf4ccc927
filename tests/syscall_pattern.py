#!/usr/bin/env python3
"""The system calls of a run, as strace sees them.

syscall_pattern.py BUILD_DIR FIXTURES_DIR: for each calculator's worked
example, the writes are exactly the lines of its golden file, one write a line
(the picture of levelsketch one write a character, then its line end); piped
input of several lines is taken by one read; and a run makes no system call
beyond start-up, those reads and writes, the signal set-up and the exit.
dialplate's --output, a regular file or a new name, is replaced in this
order: the temporary file opened, written, flushed by fsync(2) and renamed
over the target, then the target's folder flushed by fsync(2) too, so that a
reported success survives a power loss (without it the rename may not have
reached the disk, and the old drawing may come back).
"""
import os
import re
import subprocess
import sys
import tempfile

# What the static start-up, the fault traps and the exit may call.
ALLOWED = {"execve", "brk", "arch_prctl", "set_tid_address", "set_robust_list", "rseq",
           "prlimit64", "readlink", "readlinkat", "getrandom", "mprotect", "rt_sigaction", "rt_sigprocmask",
           "read", "write", "exit_group"}
CALL = re.compile(r'^(\d+\s+)?(\w+)\((.*)\)\s+=\s+(-?\d+)')
BYTES = re.compile(r'"((?:\\x[0-9a-f]{2})*)"')


def trace(program, data):
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "trace")
        subprocess.run(["strace", "-f", "-xx", "-s", "65536", "-o", log, program],
                       input=data, stdout=subprocess.DEVNULL, check=True, timeout=60)
        with open(log) as f:
            calls = []
            for line in f:
                match = CALL.match(line)
                if match:
                    name, args, result = match.group(2), match.group(3), int(match.group(4))
                    text = BYTES.search(args)
                    payload = bytes.fromhex(text.group(1).replace("\\x", "")) if text else b""
                    calls.append((name, args.split(",")[0], payload, result))
            return calls


def expected_writes(golden, picture):
    lines = [line + b"\r\n" for line in golden.split(b"\r\n")[:-1]]
    if not picture:
        return lines
    start = lines.index(b"afternoon hours last\r\n") + 2
    writes = lines[:start]
    for row in lines[start:start + 22]:
        writes += [row[i:i + 1] for i in range(78)] + [b" \r\n"]
    return writes + lines[start + 22:]


# dialplate's replacement of a file, as the calls on its files show it.
DIALPLATE = ["--dial", "horizontal", "--latitude", "40", "--longitude", "122", "--meridian", "120",
             "--year", "2026"]
FILE_CALLS = "openat,write,fsync,fdatasync,close,rename,renameat,renameat2"
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')
REPLACEMENT = ["openat temporary", "write temporary", "fsync temporary",
               "rename temporary over the target", "fsync the target's folder"]


def replacement_steps(program, target, final):
    """The steps of dialplate's run that writes target, whose file is final (itself, or the
    file a link names), consecutive writes counted as one step."""
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "trace")
        subprocess.run(["strace", "-f", "-qq", "-s", "4096", "-e", f"trace={FILE_CALLS}",
                        "-o", log, program] + DIALPLATE + ["--output", target],
                       stdout=subprocess.DEVNULL, check=True, timeout=60)
        with open(log) as f:
            lines = f.readlines()
    folder = os.path.dirname(os.path.realpath(final))
    kinds, temporary, steps = {}, None, []

    def step(what):
        if not steps or steps[-1] != what:
            steps.append(what)

    for line in lines:
        match = CALL.match(line)
        if not match:
            continue
        name, args, result = match.group(2), match.group(3), int(match.group(4))
        strings = STRING.findall(args)
        first = args.split(",")[0].strip()
        if name == "openat" and result >= 0:
            if os.path.basename(strings[0]).startswith(".dialplate-"):
                kinds[result], temporary = "temporary", strings[0]
                step("openat temporary")
            elif "O_DIRECTORY" in args and os.path.realpath(strings[0]) == folder:
                kinds[result] = "the target's folder"
        elif name == "write" and kinds.get(int(first)) == "temporary":
            step("write temporary")
        elif name in ("fsync", "fdatasync") and int(first) in kinds:
            step(f"fsync {kinds[int(first)]}")
        elif name.startswith("rename") and result == 0 and strings[:1] == [temporary]:
            over = "the target" if os.path.realpath(strings[1]) == os.path.realpath(final) else \
                repr(strings[1])
            step(f"rename temporary over {over}")
        elif name == "close":
            kinds.pop(int(first), None)
    return steps


def check_dialplate(build):
    """The replacement's order for a new name, an old file and a link into another folder."""
    program = os.path.join(build, "dialplate", "dialplate")
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        plates = os.path.join(folder, "plates")
        os.mkdir(plates)
        old = os.path.join(plates, "wall.svg")
        with open(old, "w") as f:
            f.write("the old drawing\n")
        link = os.path.join(folder, "current.svg")
        os.symlink("plates/wall.svg", link)
        new = os.path.join(folder, "dial.svg")
        for what, target, final in (("a new name", new, new), ("an old file", old, old),
                                    ("a link into another folder", link, old)):
            steps = replacement_steps(program, target, final)
            ok = steps == REPLACEMENT
            print(f"dialplate --output, {what}: {', '.join(steps)}: "
                  f"{'ok' if ok else 'FAILED, expected ' + ', '.join(REPLACEMENT)}")
            failures += not ok
    return 3, failures


def main():
    build, fixtures = sys.argv[1], sys.argv[2]
    failures = 0
    cases = [("levelface", "worked_example", False), ("plumbface", "worked_example", False),
             ("levelsketch", "zero_correction", True)]
    for program, case, picture in cases:
        with open(os.path.join(fixtures, program, case + ".in"), "rb") as f:
            data = f.read()
        with open(os.path.join(fixtures, program, case + ".out"), "rb") as f:
            golden = f.read()
        calls = trace(os.path.join(build, program, program), data)
        writes = [payload for name, fd, payload, _ in calls if name == "write" and fd == "1"]
        reads = [(payload, result) for name, fd, payload, result in calls if name == "read" and fd == "0"]
        unexpected = sorted({name for name, *_ in calls} - ALLOWED)
        problems = []
        if writes != expected_writes(golden, picture):
            problems.append(f"{len(writes)} writes differ from the {len(expected_writes(golden, picture))} lines expected")
        # All input lines were in the pipe at once: one read serves them all.
        if len(reads) != 1 or reads[0][0] != data:
            problems.append(f"reads {[(p[:20], r) for p, r in reads]} instead of one read of {len(data)} bytes")
        if unexpected:
            problems.append(f"unexpected system calls {unexpected}")
        status = "ok" if not problems else "FAILED: " + "; ".join(problems)
        print(f"{program} {case}: {len(writes)} writes, {len(reads)} reads, {len(calls)} calls: {status}")
        failures += bool(problems)

    # Input without the pauses' lines: one read for the site, then one read
    # that finds the end of input at the first wait; that end is final, so
    # the two later waits read nothing.
    calls = trace(os.path.join(build, "levelface", "levelface"), b"40\n122\n120\n")
    reads = [result for name, fd, _, result in calls if name == "read" and fd == "0"]
    ok = reads == [11, 0]
    print(f"levelface without pause lines: reads {reads}: {'ok' if ok else 'FAILED'}")
    failures += not ok
    checked, failed = check_dialplate(build)
    failures += failed
    print(f"{4 + checked - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
