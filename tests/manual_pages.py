#!/usr/bin/env python3
"""The manual pages: lint clean, and their example sessions are what the programs print.

manual_pages.py BUILD_DIR SOURCE_DIR: each page passes `mandoc -Tlint` (at
every level, style included) and `groff -man -ww -z` (where installed)
without a word; in its EXAMPLES, typed
lines (bold, or "(Enter)" in italics) are fed to the program and the other
lines must be its output, line for line (trailing blanks aside).  SEE ALSO
names every other program here.  Command
lines in the examples ("$ " and the command, continued after a trailing
backslash, and followed by the lines of a here-document when it ends in
"<< WORD") are run by the shell in an empty folder, and the lines after
each must be its output.  Each page renders within 80 columns, but for the
lines such a command prints, shown as it prints them.  A
calculator's DIAGNOSTICS name exactly the messages that program can print,
each of them brought about here, and its sample report is the one that the
input it names gives, with each address shown as 0x########: no page shows
an address of its own, since the addresses differ from build to build.  What
a page says of the lines that look empty holds for its example session and
its sample report.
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


# What each calculator can print, and what brings it about: an input, or
# an output that takes no write (the report then cannot be written either,
# and only the status tells).  A failed read at a pause depends on the
# system (a terminal gone away), so the page's entry for it is taken on trust.
TRIGGERS = {
    "Invalid input": "abc\n",
    "Floating point overflow": "1e5000\n",
    "Division by zero": "40\n0\n90\n20\n",
    "Disk Full": None,
}
MESSAGES = {
    "levelface": ["Invalid input", "Floating point overflow", "Disk Full"],
    "levelsketch": ["Invalid input", "Floating point overflow", "Disk Full"],
    "plumbface": ["Invalid input", "Floating point overflow", "Division by zero", "Disk Full"],
}
SYSTEM_MESSAGES = ["Unknown Run-Time error : "]
ADDRESS = re.compile(r"0x[0-9A-Fa-f]{8,16}")  # twelve digits in the sanitizer build
SHOWN_ADDRESS = "0x########"
EMPTY_LINES = ("the lines that look empty\nhold one blank, but for the last line of a "
               "failure report, which is empty.")


def report_of(run):
    """The report that ends a run's output, from its first line, in lines."""
    lines = run.stdout.decode().split("\r\n")
    return lines[next(i for i, line in enumerate(lines) if line.startswith("An unhandled")):]


def check_diagnostics(build, program, page):
    """The number of ways the page's DIAGNOSTICS differ from the program."""
    failures = 0
    text = page.split(".SH DIAGNOSTICS", 1)[1].split("\n.SH ", 1)[0]
    listed = [re.sub(r'^\.BI? "?([^"]*)"?.*$', r"\1", line)
              for line in re.findall(r"\.TP\n(\.BI? [^\n]*)", text)]
    if sorted(listed) != sorted(MESSAGES[program] + SYSTEM_MESSAGES):
        print(f"{program}: DIAGNOSTICS list {listed}, the program can print "
              f"{MESSAGES[program] + SYSTEM_MESSAGES}")
        failures += 1
    binary = os.path.join(build, program, program)
    for message in MESSAGES[program]:
        trigger = TRIGGERS[message]
        if trigger is None:
            with open("/dev/full", "wb") as full:
                run = subprocess.run([binary], input=b"40\n75\n75\n20\n\n\n\n", stdout=full,
                                     timeout=20)
            shown = run.returncode == 217
        else:
            run = subprocess.run([binary], input=trigger.encode(), capture_output=True, timeout=20)
            shown = run.returncode == 217 and f"\r\n{message}\r\n" in run.stdout.decode()
        if not shown:
            print(f"{program}: nothing here brings about {message!r} as the page says")
            failures += 1
    # The sample report, after the sentence that names its input.
    sample = text.split(".EX\n", 1)[1].split("\n.EE", 1)[0].replace("\\&", "")
    message = sample.split("\n")[1]
    run = subprocess.run([binary], input=TRIGGERS[message].encode(), capture_output=True,
                         timeout=20)
    report = report_of(run)
    # The report's lines, its last empty one and the CR LF that ends it
    # included, against the page's block (whose last line is "\&").
    if ADDRESS.sub(SHOWN_ADDRESS, "\n".join(report)) != sample + "\n":
        print(f"{program}: the sample report differs from a real one:\n{sample}\n--\n" +
              "\n".join(report))
        failures += 1
    return failures


def check_addresses_shown(program, page):
    """0 when the page shows no address of its own; each is 0x########."""
    own = ADDRESS.findall(page)
    if own:
        print(f"{program}: the page shows the addresses {own}, which another build moves")
        return 1
    return 0


def check_empty_lines(build, program, page):
    """0 when what the page says of the lines that look empty is true of the bytes."""
    if EMPTY_LINES not in page:
        return 0
    binary = os.path.join(build, program, program)
    typed, _ = example_session(page)
    normal = subprocess.run([binary], input=("\n".join(typed) + "\n").encode(),
                            capture_output=True, timeout=20).stdout.decode().split("\r\n")
    failed = subprocess.run([binary], input=b"abc\n", capture_output=True, timeout=20)
    report = report_of(failed)
    looking_empty = [line for line in normal[:-1] if not line.strip()]
    if not looking_empty or any(line != " " for line in looking_empty) or \
            report[-2:] != ["", ""] or any(not line.strip() for line in report[:-2]):
        print(f"{program}: the lines that look empty are {looking_empty}, and the report's "
              f"last lines {report[-3:]}: not as the page says")
        return 1
    return 0


def check_width(path, printed):
    """The page as man shows it at 80 columns: no line wider, but for the lines
    in `printed`, which an example's command prints as they stand."""
    if shutil.which("man") is None:
        return 0
    shown = subprocess.run(["man", "-l", path], capture_output=True,
                           env=dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING="",
                                    LC_ALL="C.UTF-8"), timeout=20).stdout.decode()
    wide = [line for line in shown.splitlines() if len(line) > 80 and line.strip() not in printed]
    if wide:
        print(f"{path}: {len(wide)} lines wider than 80 columns, such as {wide[0]!r}")
    return 1 if wide else 0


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


HERE_DOCUMENT = re.compile(r"<<\s*'?(\w+)'?$")


def example_commands(page):
    """(command, the lines it prints) for each "$ " line of the EXAMPLES."""
    text = page.split(".SH EXAMPLES", 1)[1].split("\n.SH ", 1)[0]
    commands = []
    for block in text.split(".EX\n")[1:]:
        continued = False
        ending = None  # the word that ends a here-document being read
        for line in block.split("\n.EE", 1)[0].split("\n"):
            line = unescape(line)
            if ending is not None:
                commands[-1][0] += "\n" + line
                ending = None if line == ending else ending
                continue
            if continued:
                commands[-1][0] += " " + line.strip().rstrip("\\")
            elif line.startswith("$ "):
                commands.append([line[2:].rstrip("\\"), []])
            elif commands:
                commands[-1][1].append(line)
            continued = line.endswith("\\")
            here = HERE_DOCUMENT.search(line) if not continued and commands and \
                not commands[-1][1] else None
            if here:
                ending = here.group(1)
    return commands


def check_commands(build, page):
    """The number of commands whose output differs from the page's."""
    failures = 0
    folders = [os.path.abspath(os.path.join(build, p))
               for p in ("declinometer", "dialplate", "levelface", "levelsketch", "plumbface")]
    path = os.pathsep.join(folders + [os.environ.get("PATH", "")])
    for command, shown in example_commands(page):
        with tempfile.TemporaryDirectory() as folder:
            run = subprocess.run(["sh", "-c", command], cwd=folder, capture_output=True,
                                 env=dict(os.environ, PATH=path), timeout=60)
        printed = run.stdout.decode().splitlines()
        if run.returncode != 0 or printed != shown:
            print(f"'{command}' gives status {run.returncode} and {printed[:3]}")
            for n, (a, b) in enumerate(zip(shown, printed)):
                if a != b:
                    print(f"  line {n + 1}: page {a!r}, program {b!r}")
                    break
            failures += 1
    return failures


PROGRAMS = ("levelface", "levelsketch", "plumbface", "dialplate", "declinometer")


def check_see_also(program, page):
    """SEE ALSO names every other program here."""
    see_also = page.split(".SH SEE ALSO\n", 1)[-1].split("\n.SH", 1)[0]
    named = set(re.findall(r"^\.BR (\S+) \(1\)", see_also, re.M))
    missing = [other for other in PROGRAMS if other != program and other not in named]
    if missing:
        print(f"{program}: SEE ALSO does not name {missing}")
    return 1 if missing else 0


def main():
    build, source = sys.argv[1], sys.argv[2]
    failures = 0
    checks = 0
    for program in PROGRAMS:
        path = os.path.join(source, program, program + ".1")
        with open(path) as f:
            page = f.read()
        # mandoc's every level, its style messages (a text line over 80 bytes) among them.
        linters = [["mandoc", "-Tlint", path], ["groff", "-man", "-ww", "-z", path]]
        for linter in linters:
            if shutil.which(linter[0]) is None:
                continue
            checks += 1
            run = subprocess.run(linter, capture_output=True, text=True)
            if run.returncode != 0 or run.stdout or run.stderr:
                print(f"{program}: {linter[0]} says:\n{run.stdout}{run.stderr}")
                failures += 1
        checks += 4
        failures += check_see_also(program, page)
        failures += check_commands(build, page) > 0
        printed = {line.strip() for _, lines in example_commands(page) for line in lines}
        failures += check_width(path, printed)
        if program in ("dialplate", "declinometer"):
            continue
        failures += check_diagnostics(build, program, page) > 0
        failures += check_addresses_shown(program, page)
        failures += check_empty_lines(build, program, page)
        checks += 2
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
