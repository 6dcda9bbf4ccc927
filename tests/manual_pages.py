#!/usr/bin/env python3
"""The manual pages: lint clean, and their example sessions are what the programs print.

manual_pages.py BUILD_DIR SOURCE_DIR: each page passes `mandoc -Tlint` and
`groff -man -ww -z` (where installed) without a word; in its EXAMPLES, typed
lines (bold, or "(Enter)" in italics) are fed to the program and the other
lines must be its output, line for line (trailing blanks aside).  dialplate's
page shows command lines instead ("$ " and the command, continued after a
trailing backslash): each is run by the shell in an empty folder, and the
lines after it must be its output.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

TYPED = re.compile(r"^\\f[BI](.*)\\f[RP]$")


def unescape(line):
    return line.replace("\\&", "").replace("\\e", "\\").replace("\\-", "-")


def example_session(page):
    text = page.split(".SH EXAMPLES", 1)[1]
    block = text.split(".EX\n", 1)[1].split("\n.EE", 1)[0]
    typed, shown = [], []
    for line in block.split("\n"):
        match = TYPED.match(line)
        if match:
            typed.append("" if match.group(1) == "(Enter)" else unescape(match.group(1)))
        else:
            shown.append(unescape(line))
    return typed, shown


def example_commands(page):
    """(command, the lines it prints) for each "$ " line of the EXAMPLES."""
    text = page.split(".SH EXAMPLES", 1)[1].split("\n.SH ", 1)[0]
    commands = []
    for block in text.split(".EX\n")[1:]:
        continued = False
        for line in block.split("\n.EE", 1)[0].split("\n"):
            line = unescape(line)
            if continued:
                commands[-1][0] += " " + line.strip().rstrip("\\")
            elif line.startswith("$ "):
                commands.append([line[2:].rstrip("\\"), []])
            else:
                commands[-1][1].append(line)
            continued = line.endswith("\\")
    return commands


def check_commands(build, page):
    """The number of commands whose output differs from the page's."""
    failures = 0
    path = os.path.abspath(os.path.join(build, "dialplate")) + os.pathsep + os.environ.get("PATH", "")
    for command, shown in example_commands(page):
        with tempfile.TemporaryDirectory() as folder:
            run = subprocess.run(["sh", "-c", command], cwd=folder, capture_output=True,
                                 env=dict(os.environ, PATH=path), timeout=60)
        printed = run.stdout.decode().splitlines()
        if run.returncode != 0 or printed != shown:
            print(f"dialplate: '{command}' gives status {run.returncode} and {printed[:3]}")
            failures += 1
    return failures


def main():
    build, source = sys.argv[1], sys.argv[2]
    failures = 0
    checks = 0
    for program in ("levelface", "levelsketch", "plumbface", "dialplate"):
        path = os.path.join(source, program, program + ".1")
        with open(path) as f:
            page = f.read()
        linters = [["mandoc", "-Tlint", "-W", "warning", path], ["groff", "-man", "-ww", "-z", path]]
        for linter in linters:
            if shutil.which(linter[0]) is None:
                continue
            checks += 1
            run = subprocess.run(linter, capture_output=True, text=True)
            if run.returncode != 0 or run.stdout or run.stderr:
                print(f"{program}: {linter[0]} says:\n{run.stdout}{run.stderr}")
                failures += 1
        if program == "dialplate":
            checks += 1
            failures += check_commands(build, page) > 0
            continue
        typed, shown = example_session(page)
        run = subprocess.run([os.path.join(build, program, program)],
                             input=("\n".join(typed) + "\n").encode(), capture_output=True, timeout=20)
        printed = [line.rstrip() for line in run.stdout.decode().split("\r\n")[:-1]]
        checks += 1
        if run.returncode != 0 or printed != [line.rstrip() for line in shown]:
            print(f"{program}: the example session differs from the program's output")
            for n, (a, b) in enumerate(zip(shown, printed)):
                if a.rstrip() != b:
                    print(f"  line {n + 1}: page {a!r}, program {b!r}")
                    break
            failures += 1
    print(f"{checks - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
