#!/usr/bin/env python3
"""Installation and the Debian packages.

install_package.py BUILD_DIR SOURCE_DIR:
- `cmake --install` into a temporary DESTDIR puts the five programs in bin/
  and their pages in share/man/man1/; each installed calculator runs its
  worked example to the byte, the installed dialplate draws and the
  installed declinometer gives a wall's declination.  The
  `uninstall` target then removes every file and each folder the install
  made, and keeps the folders that were there before, also after a second
  install over the first.  (A real install's manifest in BUILD_DIR is set
  aside meanwhile and put back.)
- The sources are the files git tracks, or outside a git checkout those
  MANIFEST lists: on small trees with a build's, a printer's, Python's and
  debhelper's leftovers beside them, the copy for the tarball and the
  packages holds the sources alone, modes kept.  MANIFEST lists what git
  tracks.
- `cmake --build BUILD_DIR --target package_source` makes
  sundial-calculators-VERSION.tar.xz (VERSION from debian/changelog), its
  files in one folder of that name, exactly the files git tracks (or those
  MANIFEST lists, where git is not at hand, which it says).
- A Debian source package built from that tarball passes lintian (no
  error, no warning).
- `cmake --build BUILD_DIR --target deb` makes the package and its debug
  package; lintian says nothing of either (no error, no warning); the
  package holds the programs, the gzipped pages, the copyright and the
  gzipped changelog, and the debug package the programs' debug information
  under /usr/lib/debug/.build-id/.  Built-Using names the glibc source of
  the libc6-dev the static calculators were linked with.  addr2line on the
  debug information names the source of a report's first address from the
  top of the sources (levelface/main.cpp).
- Where the test runs as root and the package is not installed already,
  both are installed with dpkg: the programs run from PATH, `man -w` finds
  each page, addr2line names the routine of a failure report's first
  address in the stripped /usr/bin/plumbface, and `dpkg -r` removes every
  file the packages brought.
"""
import contextlib
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile

from test_stages import check, run_stages

PROGRAMS = {"levelface": "worked_example", "plumbface": "worked_example",
            "levelsketch": "zero_correction"}
ALL_PROGRAMS = list(PROGRAMS) + ["dialplate", "declinometer"]
DIALPLATE = ["--dial", "horizontal", "--latitude", "40", "--longitude", "122", "--meridian", "120"]
DECLINOMETER = ["--latitude", "40", "--longitude", "75", "--at", "2026-12-24T12:00-05:00",
                "--angle", "0"]
PACKAGE = "sundial-calculators"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def changelog_version(source):
    """The version of debian/changelog's first entry, the one place it is written."""
    with open(os.path.join(source, "debian", "changelog")) as f:
        return re.match(r"\S+ \(([^)]+)\)", f.readline()).group(1)


def tree(folder):
    """Every file and folder below folder, as paths relative to it."""
    found = []
    for top, folders, files in os.walk(folder):
        for name in folders + files:
            found.append(os.path.relpath(os.path.join(top, name), folder))
    return sorted(found)


def uninstall(build, env):
    return subprocess.run(["cmake", "--build", build, "--target", "uninstall"], env=env,
                          capture_output=True, text=True)


MAN1 = "usr/local/share/man/man1"
# (the case, the folders the stage holds before, the number of installs, a
# file another program puts in after them, what the stage holds after the
# uninstall)
UNINSTALL_CASES = [
    ("an empty stage", [], 1, None, []),
    ("a second install over the first", [], 2, None, []),
    # The folders were there: the install made none of them.
    ("the folders there before", ["usr/local/bin", MAN1], 1, None,
     ["usr", "usr/local", "usr/local/bin", "usr/local/share", "usr/local/share/man", MAN1]),
    # Another program's page keeps man1, which the install made, and those above it.
    ("another page in a folder the install made", [], 1, MAN1 + "/other.1",
     ["usr", "usr/local", "usr/local/share", "usr/local/share/man", MAN1, MAN1 + "/other.1"]),
]


@contextlib.contextmanager
def install_records_set_aside(build):
    """A real install's manifest and record, kept from the test's installs and put back."""
    records = [os.path.join(build, name) for name in ("install_manifest.txt", "install_folders.txt")]
    aside = tempfile.mkdtemp()
    moved = []
    try:
        for record in records:
            if os.path.exists(record):
                shutil.move(record, aside)
                moved.append(record)
        yield
    finally:
        for record in records:
            if os.path.exists(record):
                os.remove(record)
        for record in moved:
            shutil.move(os.path.join(aside, os.path.basename(record)), record)
        os.rmdir(aside)


def check_uninstall(build):
    with install_records_set_aside(build):
        for name, before, installs, other, after in UNINSTALL_CASES:
            with tempfile.TemporaryDirectory() as stage:
                for path in before:
                    os.makedirs(os.path.join(stage, path))
                env = dict(os.environ, DESTDIR=stage)
                for _ in range(installs):
                    subprocess.run(["cmake", "--install", build, "--prefix", "/usr/local"],
                                   env=env, check=True, stdout=subprocess.DEVNULL)
                if other:
                    write(os.path.join(stage, other), ".TH OTHER 1\n")
                removed = uninstall(build, env)
                check(removed.returncode == 0 and tree(stage) == after,
                      f"uninstall after {name}: status {removed.returncode}, left {tree(stage)}, "
                      f"not {after}\n{removed.stdout[-1500:]}")
                again = uninstall(build, env)
                check(again.returncode != 0 and "Nothing to uninstall" in again.stdout + again.stderr,
                      f"a second uninstall after {name} does not say there is nothing to remove")
        # An install to one DESTDIR is not uninstalled from another.
        with tempfile.TemporaryDirectory() as stage, tempfile.TemporaryDirectory() as other:
            subprocess.run(["cmake", "--install", build, "--prefix", "/usr/local"],
                           env=dict(os.environ, DESTDIR=stage), check=True,
                           stdout=subprocess.DEVNULL)
            installed = tree(stage)
            wrong = uninstall(build, dict(os.environ, DESTDIR=other))
            check(wrong.returncode != 0 and tree(stage) == installed,
                  "uninstall with another DESTDIR than the install's went ahead")
            check(uninstall(build, dict(os.environ, DESTDIR=stage)).returncode == 0 and
                  tree(stage) == [], "uninstall with the install's DESTDIR")


def check_install(build, fixtures):
    with install_records_set_aside(build), tempfile.TemporaryDirectory() as stage:
        prefix = "/usr/local"
        env = dict(os.environ, DESTDIR=stage)
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        root = stage + prefix
        for program in ALL_PROGRAMS:
            binary = os.path.join(root, "bin", program)
            page = os.path.join(root, "share", "man", "man1", program + ".1")
            check(os.access(binary, os.X_OK) and os.path.isfile(page),
                  f"{program}: not installed as {binary} and {page}")
        for program, case in PROGRAMS.items():
            run = subprocess.run([os.path.join(root, "bin", program)],
                                 input=read(os.path.join(fixtures, program, case + ".in")),
                                 capture_output=True, timeout=20)
            check(run.returncode == 0 and run.stdout == read(os.path.join(fixtures, program,
                                                                          case + ".out")),
                  f"{program}: the installed program does not print its worked example")
        run = subprocess.run([os.path.join(root, "bin", "dialplate")] + DIALPLATE,
                             capture_output=True, timeout=20)
        check(run.returncode == 0 and run.stdout.startswith(b"<?xml"), "installed dialplate")
        run = subprocess.run([os.path.join(root, "bin", "declinometer")] + DECLINOMETER,
                             capture_output=True, timeout=20)
        check(run.returncode == 0 and b"\nwall declination: " in run.stdout,
              f"installed declinometer: {run.returncode} {run.stdout[:200]} {run.stderr}")


def listing(deb):
    return subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True,
                          check=True).stdout


def debug_file(folder, binary):
    """The file of the extracted debug package that holds binary's debug information."""
    notes = subprocess.run(["readelf", "-n", binary], capture_output=True, text=True).stdout
    build_id = re.search(r"Build ID: ([0-9a-f]+)", notes).group(1)
    return os.path.join(folder, "usr", "lib", "debug", ".build-id", build_id[:2],
                        build_id[2:] + ".debug")


def check_debug_paths(main, debug, source):
    """addr2line names the packaged levelface's report address as levelface/main.cpp."""
    with tempfile.TemporaryDirectory() as folder:
        for deb in (main, debug):
            subprocess.run(["dpkg-deb", "-x", deb, folder], check=True)
        binary = os.path.join(folder, "usr", "bin", "levelface")
        report = subprocess.run([binary], input=b"40\nwest\n", capture_output=True,
                                timeout=20).stdout.decode()
        address = report.split("An unhandled exception occurred at ")[1].split()[0]
        named = subprocess.run(["addr2line", "-f", "-C", "-e", debug_file(folder, binary),
                                address], capture_output=True, text=True).stdout.split()
    with open(os.path.join(source, "levelface", "main.cpp")) as f:
        question = next(n for n, line in enumerate(f, 1) if "askSite()" in line)
    # The return address lies on the call's line or the next one's.
    lines = [f"levelface/main.cpp:{line}" for line in (question, question + 1)]
    check(len(named) == 2 and named[0] == "main" and named[1] in lines,
          f"addr2line {address} on the packaged levelface's debug information names {named}")


def check_built_using(main):
    used = subprocess.run(["dpkg-query", "-W", "-f=${source:Package} (= ${source:Version})",
                           "libc6-dev"], capture_output=True, text=True).stdout
    field = subprocess.run(["dpkg-deb", "-f", main, "Built-Using"], capture_output=True,
                           text=True).stdout.strip()
    check(used.startswith("glibc (= ") and field == used,
          f"Built-Using is {field!r}, the build's C library {used!r}")


def check_packages(build, source):
    """The two .deb files, or None where they cannot be built here."""
    if shutil.which("dpkg-buildpackage") is None or shutil.which("dh") is None:
        print("skipped the packages: dpkg-buildpackage and debhelper are not installed")
        return None
    made = subprocess.run(["cmake", "--build", build, "--target", "deb"], capture_output=True,
                          text=True)
    # dpkg-buildpackage says why it stopped (an unmet build dependency, say)
    # on standard error, before the long build log ends on standard output.
    if not check(made.returncode == 0, f"the deb target failed:\n{made.stdout[-3000:]}\n"
                 f"standard error:\n{made.stderr[-3000:]}"):
        return None
    folder = os.path.join(build, "deb")
    version = changelog_version(source)
    main = os.path.join(folder, f"{PACKAGE}_{version}_amd64.deb")
    debug = os.path.join(folder, f"{PACKAGE}-dbgsym_{version}_amd64.deb")
    if not check(os.path.isfile(main) and os.path.isfile(debug), f"no packages in {folder}"):
        return None
    contents = listing(main)
    print(f"{os.path.basename(main)}:\n{contents}")
    wanted = [f"./usr/bin/{p}" for p in ALL_PROGRAMS] + \
             [f"./usr/share/man/man1/{p}.1.gz" for p in ALL_PROGRAMS] + \
             [f"./usr/share/doc/{PACKAGE}/copyright", f"./usr/share/doc/{PACKAGE}/changelog.gz"]
    missing = [path for path in wanted if path not in contents.split()]
    check(not missing, f"the package lacks {missing}")
    debug_files = [line for line in listing(debug).split() if line.endswith(".debug")]
    check(any(path.startswith("./usr/lib/debug/.build-id/") for path in debug_files) and
          len([p for p in debug_files if "/.build-id/" in p]) == len(ALL_PROGRAMS),
          f"the debug package holds {debug_files}")
    if shutil.which("lintian"):
        lint = subprocess.run(["lintian", "--fail-on", "error,warning", main, debug],
                              capture_output=True, text=True)
        said = [line for line in lint.stdout.splitlines() if line[:2] in ("E:", "W:")]
        check(lint.returncode == 0 and not said, f"lintian says {said or lint.stderr}")
    else:
        check(False, "lintian is not installed")
    check_built_using(main)
    check_debug_paths(main, debug, source)
    return main, debug


def git_files(source):
    """The files git tracks in source, or None outside a git checkout or without git."""
    if shutil.which("git") is None or not os.path.exists(os.path.join(source, ".git")):
        return None
    return subprocess.run(["git", "-c", "core.quotePath=false", "-C", source, "ls-files"],
                          capture_output=True, text=True, check=True).stdout.split("\n")[:-1]


def copy_sources(source, tree_folder, destination):
    return subprocess.run(["cmake", f"-DSOURCE={tree_folder}", f"-DDESTINATION={destination}",
                           "-P", os.path.join(source, "packaging", "copy_sources.cmake")],
                          capture_output=True, text=True)


def write(path, text, mode=0o644):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, mode)


# A small tree of sources, and what a build, the README's printing commands,
# Python and dpkg-buildpackage leave beside them.
SOURCES = {"CMakeLists.txt": 0o644, "debian/rules": 0o755, "debian/control": 0o644,
           "tests/model/dial_model.py": 0o644}
LEFTOVERS = ["build/CMakeCache.txt", "dial.svg", "wall.svg", "dial.pdf",
             "tests/model/__pycache__/dial_model.cpython-311.pyc",
             "debian/sundial-calculators.debhelper.log", "debian/.debhelper/generated/x",
             "debian/sundial-calculators/usr/bin/levelface", "obj-x86_64-linux-gnu/build.ninja"]


def check_source_listing(source):
    """The copy of a tree holds its sources alone, from git or from MANIFEST."""
    forms = ["manifest"] + (["git"] if shutil.which("git") else [])
    for form in forms:
        with tempfile.TemporaryDirectory() as folder:
            tree_folder = os.path.join(folder, "tree")
            for name, mode in SOURCES.items():
                write(os.path.join(tree_folder, name), name + "\n", mode)
            listed = sorted(SOURCES)
            if form == "git":
                subprocess.run(["git", "init", "-q", tree_folder], check=True)
                subprocess.run(["git", "-C", tree_folder, "add", "."], check=True)
            else:
                write(os.path.join(tree_folder, "MANIFEST"), "\n".join(listed + ["MANIFEST"]) + "\n")
                listed.append("MANIFEST")
            for name in LEFTOVERS:
                write(os.path.join(tree_folder, name), "left over\n")
            # a dangling link among debhelper's leftovers
            os.symlink("gone", os.path.join(tree_folder, "debian", ".debhelper", "link"))
            copy = os.path.join(folder, "copy")
            made = copy_sources(source, tree_folder, copy)
            copied = [p for p in tree(copy) if os.path.isfile(os.path.join(copy, p))]
            check(made.returncode == 0 and sorted(copied) == sorted(listed),
                  f"the copy of a tree listed by {form} holds {copied}, not {listed}:\n"
                  f"{made.stderr[-1000:]}")
            modes = {name: stat.S_IMODE(os.stat(os.path.join(copy, name)).st_mode) & 0o111
                     for name in SOURCES if os.path.exists(os.path.join(copy, name))}
            check(modes.get("debian/rules") and not modes.get("debian/control"),
                  f"the copy does not keep the files' modes: {modes}")
    with tempfile.TemporaryDirectory() as folder:
        write(os.path.join(folder, "tree", "CMakeLists.txt"), "\n")
        made = copy_sources(source, os.path.join(folder, "tree"), os.path.join(folder, "copy"))
        check(made.returncode != 0 and "neither a git checkout nor holds a MANIFEST" in made.stderr,
              "a tree neither in git nor with a MANIFEST is copied without a word")


def check_manifest(source):
    tracked = git_files(source)
    if tracked is None:
        print("skipped MANIFEST against git ls-files: not a git checkout, or no git")
        return
    with open(os.path.join(source, "MANIFEST")) as f:
        listed = f.read().split("\n")[:-1]
    check(sorted(listed) == sorted(tracked),
          f"MANIFEST lacks {sorted(set(tracked) - set(listed))} and lists "
          f"{sorted(set(listed) - set(tracked))} beyond what git tracks "
          f"(git ls-files > MANIFEST)")


def check_source_tarball(build, source):
    """package_source holds the tracked sources and nothing else; returns its path."""
    subprocess.run(["cmake", "--build", build, "--target", "package_source"], check=True,
                   capture_output=True)
    folder = f"sundial-calculators-{changelog_version(source)}"
    tarball = os.path.join(build, folder + ".tar.xz")
    names = subprocess.run(["tar", "-tJf", tarball], capture_output=True, text=True,
                           check=True).stdout.split("\n")[:-1]
    check(all(name.startswith(folder + "/") for name in names),
          f"the tarball's files are not all in {folder}/")
    files = sorted(name.split("/", 1)[1] for name in names if not name.endswith("/"))
    tracked = git_files(source)
    if tracked is None:
        print("git is not at hand: the tarball checked against MANIFEST, not git ls-files")
        with open(os.path.join(source, "MANIFEST")) as f:
            tracked = f.read().split("\n")[:-1]
    present = sorted(name for name in tracked if os.path.lexists(os.path.join(source, name)))
    check(files == present, f"the source tarball holds {sorted(set(files) - set(present))} "
          f"beyond the sources and lacks {sorted(set(present) - set(files))}")
    return tarball


def check_source_package(tarball):
    """A Debian source package made from the tarball passes lintian."""
    if shutil.which("dpkg-buildpackage") is None or shutil.which("lintian") is None:
        print("skipped the source package: dpkg-buildpackage or lintian is not installed")
        return
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["tar", "-xJf", tarball, "-C", folder], check=True)
        tree_folder = os.path.join(folder, os.listdir(folder)[0])
        made = subprocess.run(["dpkg-buildpackage", "-S", "-us", "-uc", "-d"], cwd=tree_folder,
                              capture_output=True, text=True)
        if not check(made.returncode == 0, f"dpkg-buildpackage -S failed:\n{made.stdout[-2000:]}"
                     f"{made.stderr[-2000:]}"):
            return
        dsc = [name for name in os.listdir(folder) if name.endswith(".dsc")]
        lint = subprocess.run(["lintian", "--fail-on", "error,warning",
                               os.path.join(folder, dsc[0])], capture_output=True, text=True)
        said = [line for line in lint.stdout.splitlines() if line[:2] in ("E:", "W:")]
        check(lint.returncode == 0 and not said, f"lintian on {dsc[0]} says {said or lint.stderr}")


def installed_files():
    query = subprocess.run(["dpkg-query", "-L", PACKAGE, PACKAGE + "-dbgsym"],
                           capture_output=True, text=True)
    return [path for path in query.stdout.splitlines() if os.path.isfile(path)]


def check_dpkg(fixtures, packages):
    if os.geteuid() != 0:
        print("skipped dpkg -i: it needs root")
        return
    if subprocess.run(["dpkg-query", "-W", PACKAGE], capture_output=True).returncode == 0:
        print(f"skipped dpkg -i: {PACKAGE} is installed on this machine already")
        return
    subprocess.run(["dpkg", "-i", *packages], check=True, capture_output=True)
    files = installed_files()
    try:
        for program in ALL_PROGRAMS:
            check(shutil.which(program) == f"/usr/bin/{program}", f"{program} is not on PATH")
            page = subprocess.run(["man", "-w", program], capture_output=True, text=True)
            check(page.stdout.strip() == f"/usr/share/man/man1/{program}.1.gz",
                  f"man -w {program}: {page.stdout}{page.stderr}")
        for program, case in PROGRAMS.items():
            run = subprocess.run([program], input=read(os.path.join(fixtures, program,
                                                                    case + ".in")),
                                 capture_output=True, timeout=20)
            check(run.stdout == read(os.path.join(fixtures, program, case + ".out")),
                  f"{program} from PATH does not print its worked example")
        # Six hours ahead: the row of hour 6 divides by zero in the row's angle.
        report = subprocess.run(["plumbface"], input=b"40\n0\n90\n20\n", capture_output=True,
                                timeout=20).stdout.decode()
        address = report.split("An unhandled exception occurred at ")[1].split()[0]
        named = subprocess.run(["addr2line", "-f", "-C", "-e", "/usr/bin/plumbface", address],
                               capture_output=True, text=True).stdout
        check(named.startswith("declinedHourLineAngle"),
              f"addr2line {address} in the packaged plumbface: {named!r}")
        stripped = subprocess.run(["file", "-L", "/usr/bin/plumbface"], capture_output=True,
                                  text=True).stdout
        check(", stripped" in stripped, f"/usr/bin/plumbface is not stripped: {stripped}")
    finally:
        subprocess.run(["dpkg", "-r", PACKAGE + "-dbgsym", PACKAGE], check=True,
                       capture_output=True)
    left = [path for path in files if os.path.exists(path)]
    check(files and not left, f"dpkg -r left {left} of {len(files)} files")


def main():
    build, source = sys.argv[1], sys.argv[2]
    fixtures = os.path.join(source, "tests", "fixtures")
    tarball = []
    stages = [("install", lambda: check_install(build, fixtures)),
              ("uninstall", lambda: check_uninstall(build)),
              ("the sources alone", lambda: check_source_listing(source)),
              ("MANIFEST", lambda: check_manifest(source)),
              ("source tarball", lambda: tarball.append(check_source_tarball(build, source))),
              ("source package", lambda: check_source_package(tarball[0]))]
    packages = []
    stages.append(("packages", lambda: packages.append(check_packages(build, source))))
    stages.append(("dpkg", lambda: packages[0] and check_dpkg(fixtures, packages[0])))
    return run_stages(stages)


if __name__ == "__main__":
    sys.exit(main())
