#!/usr/bin/env python3
"""Installation and the Debian package.

install_package.py BUILD_DIR SOURCE_DIR: `cmake --install` into a temporary
DESTDIR puts the four programs in bin/ and their pages in share/man/man1/,
each installed calculator runs its worked example to the byte and the
installed dialplate draws; `cpack -G DEB` makes a package whose contents
(`dpkg-deb -c`) hold the same eight files.
"""
import os
import shutil
import subprocess
import sys
import tempfile

PROGRAMS = {"levelface": "worked_example", "plumbface": "worked_example",
            "levelsketch": "zero_correction"}


def main():
    build, source = sys.argv[1], sys.argv[2]
    fixtures = os.path.join(source, "tests", "fixtures")
    failures, checks = 0, 0
    with tempfile.TemporaryDirectory() as stage:
        prefix = "/usr/local"
        env = dict(os.environ, DESTDIR=stage)
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        root = stage + prefix
        for program, case in PROGRAMS.items():
            checks += 2
            binary = os.path.join(root, "bin", program)
            page = os.path.join(root, "share", "man", "man1", program + ".1")
            if not (os.access(binary, os.X_OK) and os.path.isfile(page)):
                print(f"{program}: not installed as {binary} and {page}")
                failures += 2
                continue
            with open(os.path.join(fixtures, program, case + ".in"), "rb") as f:
                run = subprocess.run([binary], stdin=f, capture_output=True, timeout=20)
            with open(os.path.join(fixtures, program, case + ".out"), "rb") as f:
                if run.returncode != 0 or run.stdout != f.read():
                    print(f"{program}: the installed program does not print its worked example")
                    failures += 1
        checks += 1
        binary = os.path.join(root, "bin", "dialplate")
        page = os.path.join(root, "share", "man", "man1", "dialplate.1")
        run = subprocess.run([binary, "--dial", "horizontal", "--latitude", "40", "--longitude",
                              "122", "--meridian", "120"], capture_output=True, timeout=20)
        if not os.path.isfile(page) or run.returncode != 0 or not run.stdout.startswith(b"<?xml"):
            print(f"dialplate: not installed as {binary} and {page}, or it does not draw")
            failures += 1
    if shutil.which("cpack") and shutil.which("dpkg-deb"):
        checks += 1
        with tempfile.TemporaryDirectory() as out:
            subprocess.run(["cpack", "-G", "DEB", "-B", out, "--config",
                            os.path.join(build, "CPackConfig.cmake")], check=True,
                           stdout=subprocess.DEVNULL)
            packages = [name for name in os.listdir(out) if name.endswith(".deb")]
            listing = subprocess.run(["dpkg-deb", "-c", os.path.join(out, packages[0])],
                                     capture_output=True, text=True, check=True).stdout
            names = list(PROGRAMS) + ["dialplate"]
            wanted = [f"./usr/bin/{p}" for p in names] + \
                     [f"./usr/share/man/man1/{p}.1" for p in names]
            missing = [path for path in wanted if path not in listing]
            print(f"package {packages[0]}:\n{listing}")
            if missing:
                print(f"the package lacks {missing}")
                failures += 1
    print(f"{checks - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
