#!/usr/bin/env python3
"""The README's statements that a run can check.

readme.py BUILD_DIR SOURCE_DIR:
- the set-up lines (for a root shell, and for a user with sudo) install
  what .ci/run installs, and the root shell's also sudo;
- the sample failure report is what the command the README names prints,
  with each address shown as 0x########, and the README shows no address
  of its own anywhere (another build moves them);
- addr2line on the sample's first address names what the README says:
  `main`, in levelface/main.cpp from the top of the sources, on the line of
  the question for the site or the next;
- the printing commands, run in an empty folder, write the files they name
  there, and git ignores each of those names at the top of the checkout,
  and the readings file the declinometer example reads;
- each picture the README shows is a file git tracks, and the wall's is
  byte for byte the drawing this build makes (build/doc/dialplate-wall.svg).
"""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

from test_stages import check, run_stages

ADDRESS = re.compile(r"0x[0-9A-Fa-f]{8,16}")
SHOWN_ADDRESS = "0x########"


def section(readme, title):
    return readme.split(f"## {title}\n", 1)[1].split("\n## ", 1)[0]


def code_lines(text):
    """The lines of the indented code blocks, without their indent."""
    return [line[4:] for line in text.split("\n") if line.startswith("    ")]


def ci_packages(source):
    with open(os.path.join(source, ".ci", "run")) as f:
        text = f.read()
    return set(text.split("packages=(", 1)[1].split(")", 1)[0].split())


def check_set_up(readme, source):
    lines = code_lines(section(readme, "Set-up and the two commands"))
    wanted = ci_packages(source)
    forms = {"apt-get update && apt-get install ": wanted | {"sudo"},
             "sudo apt-get update && sudo apt-get install ": wanted}
    for start, packages in forms.items():
        found = [line[len(start):].split() for line in lines if line.startswith(start)]
        check(len(found) == 1, f"no set-up line starts with {start!r}")
        if found:
            named = {word for word in found[0] if not word.startswith("-")}
            check(named == packages, f"{start!r} installs {sorted(named - packages)} beyond "
                  f".ci/run's packages and lacks {sorted(packages - named)}")
            # As .ci/run installs them, so that the README's line brings
            # nothing the suite was not run with, and misses nothing it needs.
            check("--no-install-recommends" in found[0],
                  f"{start!r} installs recommended packages, which .ci/run does not")


def run_shell(command, build, folder):
    """A README command, its ./build/ the build folder here, run in folder."""
    command = command.replace("./build/", os.path.abspath(build) + "/")
    return subprocess.run(["sh", "-c", command], cwd=folder, capture_output=True, timeout=60)


def check_failure_report(readme, build, source):
    text = section(readme, "Reading a failure report")
    check(not ADDRESS.findall(readme),
          f"the README shows the addresses {ADDRESS.findall(readme)}, which another build moves")
    command = re.search(r"\(`(printf '[^`]*' \| \./build/levelface/levelface)`\)",
                        text.replace("\n", " "))
    if not check(command, "the failure section names no command that brings its report about"):
        return
    with tempfile.TemporaryDirectory() as folder:
        run = run_shell(command.group(1), build, folder)
    # Prompts carry trailing blanks, which the README's lines do not show.
    printed = [line.rstrip(" ") for line in run.stdout.decode().split("\r\n")]
    block = code_lines(text.split("\n\n    addr2line", 1)[0])
    typed = [line[2:] for line in block if line.startswith("> ")]
    shown = [line for line in block if not line.startswith("> ")]
    check(typed == command.group(1).split("'")[1].split("\\n")[:-1],
          f"the sample's typed lines {typed} are not the command's input")
    first = next((i for i, line in enumerate(printed) if line == shown[0]), None)
    if not check(first is not None, f"the run prints no {shown[0]!r}: {printed}"):
        return
    masked = [ADDRESS.sub(SHOWN_ADDRESS, line) for line in printed[first:]]
    check(run.returncode == 217 and masked == shown + ["", ""],
          f"the sample report {shown} differs from the run's {masked} (status {run.returncode})")
    check("and an empty line ends the report" in " ".join(text.split()),
          "the README does not say that an empty line ends the report")

    # addr2line on the first address, as the README shows it.
    address = ADDRESS.search(next(line for line in printed if "occurred at" in line)).group(0)
    named = subprocess.run(["addr2line", "-f", "-C", "-e",
                            os.path.join(build, "levelface", "levelface"), address],
                           capture_output=True, text=True).stdout.split()
    with open(os.path.join(source, "levelface", "main.cpp")) as f:
        question = next(n for n, line in enumerate(f, 1) if "askSite()" in line)
    # The return address lies on the call's line or the next one's.
    lines = [f"levelface/main.cpp:{line}" for line in (question, question + 1)]
    check(len(named) == 2 and named[0] == "main" and named[1] in lines,
          f"addr2line {address} names {named}, not main at {' or '.join(lines)}")
    check("here `main`, in `levelface/main.cpp`, at the question for the site (`askSite()`), "
          "on its line or the next" in " ".join(text.split()),
          "the README's account of addr2line changed")


def check_printing(readme, build, source):
    lines = code_lines(section(readme, "Printing a template"))
    commands = []
    for line in lines:
        if commands and commands[-1].endswith("\\"):
            commands[-1] = commands[-1][:-1] + line.strip()
        else:
            commands.append(line)
    text = " ".join(section(readme, "Printing a template").split())
    pdf = re.search(r"`(rsvg-convert -f pdf dial\.svg > dial\.pdf)`", text)
    check(pdf, "the README names no command for the PDF")
    if pdf and shutil.which("rsvg-convert"):
        commands.append(pdf.group(1))
    written = []
    with tempfile.TemporaryDirectory() as folder:
        for command in commands:
            words = shlex.split(command)
            names = [words[i + 1] for i, word in enumerate(words[:-1]) if word in (">", "--output")]
            run = run_shell(command, build, folder)
            check(run.returncode == 0 and names and
                  all(os.path.getsize(os.path.join(folder, n)) > 0 for n in names),
                  f"{command!r}: status {run.returncode}, writes {os.listdir(folder)}")
            written += names
    check({"dial.svg", "wall.svg"} <= set(written), f"the commands write {written}")
    if shutil.which("git") is None or not os.path.exists(os.path.join(source, ".git")):
        print("skipped git check-ignore: not a git checkout, or no git")
        return
    for name in set(written) | {"dial.pdf", "wall.txt"}:
        ignored = subprocess.run(["git", "-C", source, "check-ignore", "-q", name])
        check(ignored.returncode == 0, f"git does not ignore {name} at the top of the checkout")


def check_pictures(readme, build, source):
    pictures = re.findall(r"!\[[^\]]*\]\(([^)]+)\)", readme)
    check(pictures, "the README shows no picture")
    if shutil.which("git") is not None and os.path.exists(os.path.join(source, ".git")):
        for picture in pictures:
            tracked = subprocess.run(["git", "-C", source, "ls-files", "--error-unmatch", picture],
                                     capture_output=True)
            check(tracked.returncode == 0, f"the README's picture {picture} is not a tracked file")
    else:
        print("skipped git ls-files: not a git checkout, or no git")
    committed = os.path.join(source, "doc", "dialplate-wall.svg")
    made = os.path.join(build, "doc", "dialplate-wall.svg")
    check("doc/dialplate-wall.svg" in pictures, "the README does not show doc/dialplate-wall.svg")
    with open(committed, "rb") as f, open(made, "rb") as g:
        check(f.read() == g.read(), f"{committed} is not what this build draws: after a change "
              f"to the drawing, copy {made} over it")


def main():
    build, source = sys.argv[1], sys.argv[2]
    with open(os.path.join(source, "README.md")) as f:
        readme = f.read()
    stages = [("set-up lines", lambda: check_set_up(readme, source)),
              ("failure report", lambda: check_failure_report(readme, build, source)),
              ("printing", lambda: check_printing(readme, build, source)),
              ("pictures", lambda: check_pictures(readme, build, source))]
    return run_stages(stages)


if __name__ == "__main__":
    sys.exit(main())
