#!/usr/bin/env python3
"""The libraries' structure, drawn from the includes and the linked symbols.

library_structure.py SOURCE_DIR BUILD_DIR:
- the libraries stand in layers, dial_arithmetic at the bottom, then
  program_io, time_zones, option_reading, solar_ephemeris and
  console_runtime: no file
  includes a header of a library above its own, and no program's header
  reaches into another program;
- no program holds a file of a library's name (a copy that its own
  includes would find first), and no program's parts define again a
  function that option_reading defines: the programs that read options
  read them one way;
- the files' includes (a header and its source counted as one unit) form
  no cycle;
- dialplate stands in stages, one folder each (DIALPLATE_STAGES), with
  main.cpp and the page's server (serve/) above them: a file
  includes headers of its own stage and the stages before it only, and
  the writers (output) reach, through all the headers they include, no
  header of the sky or the request; the checker is first run on small
  made-up include graphs, one that keeps the order and two that break it,
  so that a check that cannot fail fails here;
- the sky and the sheet read only the parts of the request they need
  (REQUEST_PARTS_UNSEEN): no code of theirs names the whole request, and
  the sky no sheet or output, the sheet no output; this checker too is
  first run on a made-up file that breaks it;
- dial_arithmetic does no input or output, ends no process and handles no
  signal: its objects call nothing but the platform's mathematics, its
  floating-point controls and memory moves;
- the programs that are not calculators (dialplate, declinometer) link
  none of the console runtime: no symbol of it in their images.
"""
import os
import re
import subprocess
import sys
from test_stages import check, run_stages  # noqa: E402

LAYERS = ["dial_arithmetic", "program_io", "time_zones", "option_reading", "solar_ephemeris",
          "console_runtime"]
PROGRAMS = ["levelface", "levelsketch", "plumbface", "dialplate", "declinometer"]
NOT_CALCULATORS = ["dialplate", "declinometer"]
# What the arithmetic may call outside itself.
ARITHMETIC_CALLS = {"atan2l", "cosl", "sinl", "sincosl", "sqrtl", "feclearexcept",
                    "feenableexcept", "fesetround", "memcpy", "memset"}
# What a build's instrumentation adds to every object (the sanitizers' hooks,
# the position-independent code's table), and the compiler's own constructors.
INSTRUMENTATION = re.compile(r"^(__asan_|__ubsan_|__sanitizer_|__sancov_|_GLOBAL_OFFSET_TABLE_$|"
                             r"_sub_[ID]_)")
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
# dialplate's stages in the order a run goes through them, main.cpp above them all.
DIALPLATE_STAGES = ["units", "request", "sky", "sheet", "drawing", "output"]
# dialplate's folders above the stages, as main.cpp is: they may read them all.
DIALPLATE_ABOVE = ["serve"]
# What the writers read: the drawing's records, never what they were made from.
WRITERS = "output"
WRITERS_NEVER_REACH = ("sky", "request")
# The parts of a request (request/plate_request.h) that a stage's code never names.
REQUEST_PARTS_UNSEEN = {"sky": ("PlateRequest", "SheetRequest", "OutputRequest"),
                        "sheet": ("PlateRequest", "OutputRequest")}
NAME = re.compile(r"\b[A-Za-z_]\w*\b")


def sources(source, folder):
    """The program's or library's files, its stage folders' as STAGE/NAME."""
    path = os.path.join(source, folder)
    found = sorted(f for f in os.listdir(path) if f.endswith((".h", ".cpp")))
    if folder == "dialplate":
        for stage in DIALPLATE_STAGES + DIALPLATE_ABOVE:
            found += sorted(f"{stage}/{f}" for f in os.listdir(os.path.join(path, stage))
                            if f.endswith((".h", ".cpp")))
    return found


def base_name(name):
    return name.rsplit("/", 1)[-1]


def stage_of(name):
    """A dialplate file's stage, or None for one above them (main.cpp, serve/)."""
    stage = name.split("/", 1)[0] if "/" in name else None
    return stage if stage in DIALPLATE_STAGES else None


def stage_problems(files):
    """The breaches of the stage order in an include graph: files maps a
    file, STAGE/NAME (or NAME for one above the stages), to the header
    names it includes; a header not among the files is another library's."""
    problems = []
    headers = {base_name(name): name for name in files if name.endswith(".h")}
    for name, included in sorted(files.items()):
        stage = stage_of(name)
        for header in included:
            home = headers.get(header)
            if home is None or stage is None:
                continue
            other = stage_of(home)
            if other is None:
                problems.append(f"dialplate/{name} includes {home}, from above the stages")
            elif DIALPLATE_STAGES.index(other) > DIALPLATE_STAGES.index(stage):
                problems.append(f"dialplate/{name} includes {home}, of a later stage")
    # What each writer reaches through every header on the way.
    for name in sorted(files):
        if stage_of(name) != WRITERS:
            continue
        seen, waiting = set(), list(files[name])
        while waiting:
            header = waiting.pop()
            home = headers.get(header)
            if home is None or home in seen:
                continue
            seen.add(home)
            if stage_of(home) in WRITERS_NEVER_REACH:
                problems.append(f"dialplate/{name} reaches {home}: a writer reads the records alone")
            waiting.extend(files.get(home, ()))
    return problems


def check_stage_checker():
    kept = {"units/point.h": [], "sky/sun.h": ["point.h"], "drawing/records.h": ["point.h"],
            "output/svg.cpp": ["records.h"], "main.cpp": ["svg.h", "sun.h"], "output/svg.h": []}
    check(stage_problems(kept) == [], f"a graph in order is refused: {stage_problems(kept)}")
    writer_to_sky = dict(kept, **{"drawing/records.h": ["point.h", "sun.h"]})
    check(any("output/svg.cpp reaches sky/sun.h" in p for p in stage_problems(writer_to_sky)),
          f"a writer that reaches a sky header passes: {stage_problems(writer_to_sky)}")
    backwards = dict(kept, **{"sky/sun.h": ["point.h", "records.h"]})
    check(stage_problems(backwards) == ["dialplate/sky/sun.h includes drawing/records.h, "
                                        "of a later stage"],
          f"a stage that includes a later one passes: {stage_problems(backwards)}")


def request_problems(files):
    """The parts of the request that a stage's code names but must not:
    files maps STAGE/NAME to the file's text; comments are not code."""
    problems = []
    for name, text in sorted(files.items()):
        unseen = REQUEST_PARTS_UNSEEN.get(stage_of(name), ())
        code = "\n".join(line.split("//", 1)[0] for line in text.splitlines())
        named = set(NAME.findall(code))
        for part in unseen:
            if part in named:
                problems.append(f"dialplate/{name} names {part}: its stage reads only its parts")
    return problems


def check_request_checker():
    kept = {"sky/sun.h": "PlateSky skyOf(const DialRequest& dial);  // not a PlateRequest",
            "drawing/records.h": "void draw(const PlateRequest& request);"}
    check(request_problems(kept) == [], f"parts kept apart are refused: {request_problems(kept)}")
    whole = dict(kept, **{"sheet/plan.cpp": "void lay(const PlateRequest& request) {}"})
    check(request_problems(whole) == ["dialplate/sheet/plan.cpp names PlateRequest: its stage "
                                      "reads only its parts"],
          f"a sheet that reads the whole request passes: {request_problems(whole)}")


def check_request_parts(source):
    files = {}
    for name in sources(source, "dialplate"):
        with open(os.path.join(source, "dialplate", name)) as f:
            files[name] = f.read()
    for problem in request_problems(files):
        check(False, problem)


def check_stages(source):
    files = {}
    for name in sources(source, "dialplate"):
        with open(os.path.join(source, "dialplate", name)) as f:
            files[name] = INCLUDE.findall(f.read())
    for problem in stage_problems(files):
        check(False, problem)


def check_layers(source):
    # A header is found beside the file that includes it first, as the
    # compiler finds it, then in the library that holds it.
    headers = {folder: {base_name(name) for name in sources(source, folder)
                        if name.endswith(".h")}
               for folder in LAYERS + PROGRAMS}
    units = {}
    for folder in LAYERS + PROGRAMS:
        for name in sources(source, folder):
            with open(os.path.join(source, folder, name)) as f:
                included = INCLUDE.findall(f.read())
            unit = (folder, base_name(name).rsplit(".", 1)[0])
            for header in included:
                homes = [folder] if header in headers[folder] else \
                    [library for library in LAYERS if header in headers[library]]
                if not check(homes, f"{folder}/{name} includes {header}, found in no library"):
                    continue
                target = homes[0]
                if folder in LAYERS and target in LAYERS:
                    check(LAYERS.index(target) <= LAYERS.index(folder),
                          f"{folder}/{name} includes {target}/{header}, a library above its own")
                check(target in LAYERS or target == folder,
                      f"{folder}/{name} includes {target}/{header}: a library must not reach "
                      f"into a program, nor a program into another")
                other = (target, header.rsplit(".", 1)[0])
                if other != unit:
                    units.setdefault(unit, set()).add(other)
    # A cycle among units: a walk that comes back to where it started.
    state = {}

    def visit(unit, path):
        state[unit] = "open"
        for other in sorted(units.get(unit, ())):
            if state.get(other) == "open":
                cycle = path[path.index(other):] + [other]
                check(False, "includes run in a cycle: " + " -> ".join("/".join(u) for u in cycle))
            elif other not in state:
                visit(other, path + [other])
        state[unit] = "done"

    for unit in sorted(units):
        if unit not in state:
            visit(unit, [unit])


def check_no_copies(source):
    library_files = {name: folder for folder in LAYERS for name in sources(source, folder)}
    for program in PROGRAMS:
        for name in map(base_name, sources(source, program)):
            check(name not in library_files,
                  f"{program}/{name} has the name of {library_files.get(name)}/{name}")


def global_functions(path):
    listing = subprocess.run(["nm", "--defined-only", path], capture_output=True, text=True,
                             check=True)
    return {line.split()[-1] for line in listing.stdout.splitlines()
            if len(line.split()) == 3 and line.split()[1] == "T"}


def check_option_reading_once(build):
    library = global_functions(os.path.join(build, "option_reading", "liboption_reading.a"))
    check(len(library) >= 6, f"option_reading defines only {sorted(library)}")
    for program in NOT_CALCULATORS:
        parts = os.path.join(build, program, f"lib{program}_parts.a")
        again = sorted(library & global_functions(parts))
        check(not again, f"{program}'s parts define again {again} of option_reading")


def undefined_symbols(archive):
    listing = subprocess.run(["nm", "-u", archive], capture_output=True, text=True, check=True)
    names = {line.split()[-1] for line in listing.stdout.splitlines()
             if line.strip() and not line.endswith(":")}
    return {name for name in names if not INSTRUMENTATION.match(name)}


def defined_symbols(path):
    listing = subprocess.run(["nm", "--defined-only", path], capture_output=True, text=True,
                             check=True)
    names = {line.split()[-1] for line in listing.stdout.splitlines()
             if len(line.split()) == 3 and line.split()[1] in "TtWw"}
    return {name for name in names if not INSTRUMENTATION.match(name)}


def check_arithmetic_calls(build):
    archive = os.path.join(build, "dial_arithmetic", "libdial_arithmetic.a")
    defined = defined_symbols(archive)
    outside = undefined_symbols(archive) - defined
    check(outside <= ARITHMETIC_CALLS,
          f"dial_arithmetic calls {sorted(outside - ARITHMETIC_CALLS)} outside itself")


def check_programs_link(build):
    runtime = defined_symbols(os.path.join(build, "console_runtime", "libconsole_runtime.a"))
    # An inline function of a lower layer's header, which a compiler may emit
    # in the runtime's objects too (clang does, for fieldBlanks), is that
    # layer's own.
    for lower in ("dial_arithmetic", "program_io"):
        runtime -= defined_symbols(os.path.join(build, lower, f"lib{lower}.a"))
    check(len(runtime) > 20, f"console_runtime defines only {len(runtime)} functions")
    for program in NOT_CALCULATORS:
        image = os.path.join(build, program, program)
        linked = sorted(runtime & defined_symbols(image))
        check(not linked, f"{program} links the console runtime's {linked[:5]}")


def main():
    source, build = sys.argv[1], sys.argv[2]
    stages = [("layers and cycles of the includes", lambda: check_layers(source)),
              ("the stage checker fails where it must", check_stage_checker),
              ("dialplate's stages in order, the writers on the records alone",
               lambda: check_stages(source)),
              ("the request's checker fails where it must", check_request_checker),
              ("the sky and the sheet on their parts of the request",
               lambda: check_request_parts(source)),
              ("no copy of a library in a program", lambda: check_no_copies(source)),
              ("the option reading defined once", lambda: check_option_reading_once(build)),
              ("the arithmetic's outside calls", lambda: check_arithmetic_calls(build)),
              ("what the programs link", lambda: check_programs_link(build))]
    return run_stages(stages)


if __name__ == "__main__":
    sys.exit(main())
