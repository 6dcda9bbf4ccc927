#!/usr/bin/env python3
"""Installation and the Debian packages.

install_package.py BUILD_DIR SOURCE_DIR:
- `cmake --install` into a temporary DESTDIR puts the five programs in bin/
  and their pages in share/man/man1/; each installed calculator runs its
  worked example to the byte, the installed dialplate draws and the
  installed declinometer gives a wall's declination.
- `cmake --build BUILD_DIR --target package_source` holds exactly the
  files git tracks.
- `cmake --build BUILD_DIR --target deb` makes the package and its debug
  package; lintian says nothing of either (no error, no warning); the
  package holds the programs, the gzipped pages, the copyright and the
  gzipped changelog, and the debug package the programs' debug information
  under /usr/lib/debug/.build-id/.
- Where the test runs as root and the package is not installed already,
  both are installed with dpkg: the programs run from PATH, `man -w` finds
  each page, addr2line names the routine of a failure report's first
  address in the stripped /usr/bin/plumbface, and `dpkg -r` removes every
  file the packages brought.
"""
import os
import shutil
import subprocess
import sys
import tempfile

PROGRAMS = {"levelface": "worked_example", "plumbface": "worked_example",
            "levelsketch": "zero_correction"}
ALL_PROGRAMS = list(PROGRAMS) + ["dialplate", "declinometer"]
DIALPLATE = ["--dial", "horizontal", "--latitude", "40", "--longitude", "122", "--meridian", "120"]
DECLINOMETER = ["--latitude", "40", "--longitude", "75", "--at", "2026-12-24T12:00-05:00",
                "--angle", "0"]
PACKAGE = "sundial-calculators"
FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED:", what)
    return condition


def read(path):
    with open(path, "rb") as f:
        return f.read()


def check_install(build, fixtures):
    with tempfile.TemporaryDirectory() as stage:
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


def check_packages(build):
    """The two .deb files, or None where they cannot be built here."""
    if shutil.which("dpkg-buildpackage") is None or shutil.which("dh") is None:
        print("skipped the packages: dpkg-buildpackage and debhelper are not installed")
        return None
    made = subprocess.run(["cmake", "--build", build, "--target", "deb"], capture_output=True,
                          text=True)
    if not check(made.returncode == 0, f"the deb target failed:\n{made.stdout[-3000:]}"):
        return None
    folder = os.path.join(build, "deb")
    main = os.path.join(folder, f"{PACKAGE}_1.0_amd64.deb")
    debug = os.path.join(folder, f"{PACKAGE}-dbgsym_1.0_amd64.deb")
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
    return main, debug


def check_source_tarball(build, source):
    """package_source holds the tracked sources and nothing else."""
    subprocess.run(["cmake", "--build", build, "--target", "package_source"], check=True,
                   capture_output=True)
    tarball = os.path.join(build, "sundial-calculators-1.0-Source.tar.xz")
    names = subprocess.run(["tar", "-tJf", tarball], capture_output=True, text=True,
                           check=True).stdout.split()
    files = sorted(name.split("/", 1)[1] for name in names if not name.endswith("/"))
    if shutil.which("git") and os.path.isdir(os.path.join(source, ".git")):
        tracked = subprocess.run(["git", "-C", source, "ls-files"], capture_output=True,
                                 text=True, check=True).stdout.split()
        present = sorted(name for name in tracked if os.path.exists(os.path.join(source, name)))
        check(files == present, f"the source tarball holds {sorted(set(files) - set(present))} "
              f"beyond the sources and lacks {sorted(set(present) - set(files))}")
    check(not [name for name in files if name.startswith(("build", "b-clang/"))],
          "the source tarball holds build folders")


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
    stages = [("install", lambda: check_install(build, fixtures)),
              ("source tarball", lambda: check_source_tarball(build, source))]
    packages = []
    stages.append(("packages", lambda: packages.append(check_packages(build))))
    stages.append(("dpkg", lambda: packages[0] and check_dpkg(fixtures, packages[0])))
    passed = failed = 0
    for name, stage in stages:
        before = len(FAILURES)
        stage()
        ok = len(FAILURES) == before
        print(f"{name}: {'ok' if ok else 'FAILED'}")
        passed += ok
        failed += not ok
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
