#!/usr/bin/env python3
"""Runs the calculators on random sites from a fixed series and compares them with the model.

compare_random.py BUILD_DIR [COUNT] [SERIES]: exits 1 on the first difference; the
same SERIES number always gives the same sites.
Sites the model marks doubtful (a printed digit within reach of the
platform's last bit) are skipped and counted.
"""
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dial_model  # noqa: E402


def random_site(rng, program):
    def angle(limit, places):
        return f"{rng.uniform(-limit, limit):.{places}f}"

    lat = rng.choice([angle(90, rng.randint(0, 4)), str(rng.randint(-90, 90))])
    lon = angle(180, rng.randint(0, 3))
    # a legal meridian near the longitude, as on real sites
    mer = f"{float(lon) + rng.choice([0, 0, rng.uniform(-20, 20)]):.{rng.randint(0, 2)}f}"
    args = [lat, lon, mer]
    if program == "plumbface":
        args.append(rng.choice(["0", angle(90, rng.randint(0, 2)), str(rng.randint(-90, 90))]))
    return args


def main():
    build = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    skipped = 0
    for i in range(count):
        for program in ("levelface", "plumbface", "levelsketch"):
            args = random_site(rng, program)
            dial_model.Model.doubtful = []
            expected = "".join(line + "\r\n" for line in dial_model.PROGRAMS[program](*args)).encode()
            if dial_model.Model.doubtful:
                skipped += 1
                continue
            run = subprocess.run([os.path.join(build, program, program)],
                                 input=("\n".join(args) + "\n").encode(),
                                 capture_output=True, timeout=20)
            if run.returncode != 0 or run.stdout != expected:
                print(f"{program} {' '.join(args)}: status {run.returncode}")
                exp = expected.decode().split("\r\n")
                got = run.stdout.decode(errors="replace").split("\r\n")
                for n, (e, g) in enumerate(zip(exp, got)):
                    if e != g:
                        print(f"line {n + 1}\n  model:   {e!r}\n  program: {g!r}")
                        break
                return 1
    print(f"{count * 3 - skipped} passed, 0 failed, {skipped} skipped")
    return 0


if __name__ == "__main__":
    sys.exit(main())
