#!/usr/bin/env python3
"""Faults put into the code one at a time, to show which test catches each.

mutation_run.py [--jobs N] [--work DIR] [--only ID,...] [--list]

Each worker clones the repository's committed HEAD into DIR/worker-K,
builds it with the default preset and checks that the suite passes; then,
for each mutation in turn, it replaces one piece of text in one file,
rebuilds, runs `ctest --preset default` (the package test, which
installs with dpkg, one worker at a time), records the tests that failed and
puts the file back.  A mutation whose text is no longer found once exactly
is reported as not applicable (the code has moved on: edit the table).
Not a test: nothing here runs in the suite.  It prints one line per
mutation and a table at the end; a mutation no test catches is marked
SURVIVED.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import threading

# (id, file, text, replacement, the fault it stands for)
MUTATIONS = [
    # dialplate's presentation
    ("radius-ignored", "dialplate/sheet/sheet_plan.cpp", "    layout.radius = request.radius;",
     "    layout.radius = reach - kLabelRoom;", "a valid --radius ignored"),
    ("a3-height", "dialplate/request/command_line.cpp", '{"a3", {297.0L, 420.0L}}',
     '{"a3", {297.0L, 410.0L}}', "a3's height 420 -> 410"),
    ("a4-height", "dialplate/request/command_line.cpp", '{"a4", {210.0L, 297.0L}}',
     '{"a4", {210.0L, 296.0L}}', "a4's height 297 -> 296"),
    ("letter-width", "dialplate/request/command_line.cpp", '{"letter", {215.9L, 279.4L}}',
     '{"letter", {216.0L, 279.4L}}', "letter's width 215.9 -> 216"),
    ("letter-height", "dialplate/request/command_line.cpp", '{"letter", {215.9L, 279.4L}}',
     '{"letter", {215.9L, 279.0L}}', "letter's height 279.4 -> 279"),
    ("cross-arm", "dialplate/sheet/sheet_sizes.h", "kCrossArm = 50.0L", "kCrossArm = 40.0L",
     "the check cross's arm 50 -> 40"),
    ("label-hour", "dialplate/drawing/drawing_composition.cpp",
     "std::to_string((kNoonMinutes + line.minutes) / kMinutesPerHour)",
     "std::to_string(line.minutes / kMinutesPerHour)", "hour labels (720+M)/60 -> M/60"),
    ("weights-swapped", "dialplate/drawing/drawing_composition.cpp",
     "isWholeHour(line.minutes) ? kWholeHourStroke : kPartHourStroke",
     "isWholeHour(line.minutes) ? kPartHourStroke : kWholeHourStroke", "line weights swapped"),
    ("north-south-up", "dialplate/drawing/drawing_composition.cpp",
     'site.latitude > 0.0 ? "Seen from above, north up the page"',
     'site.latitude < 0.0 ? "Seen from above, north up the page"',
     '"north up"/"south up" swapped'),
    ("facing-east-west", "dialplate/drawing/drawing_composition.cpp", 'd < 0.0L ? " E" : " W"',
     'd < 0.0L ? " W" : " E"', '"facing E"/"facing W" swapped'),
    ("json-radius", "dialplate/output/line_tables.cpp", '"  \\"radius\\": " + coordinate(table.radius)',
     '"  \\"radius\\": " + coordinate(table.radius + 1.0L)', "the JSON's radius wrong"),
    ("gnomon-height-fit", "dialplate/sheet/sheet_plan.cpp",
     "if (base * rise > boxHeight) base = boxHeight / rise;",
     "if (base * rise > boxHeight) base = boxWidth / rise;", "the gnomon's base shortened wrongly"),
    ("gnomon-width-fit", "dialplate/sheet/sheet_plan.cpp", "fminl(layout.radius, boxWidth)",
     "fminl(layout.radius, boxHeight)", "the gnomon's base capped by the wrong side"),
    ("gnomon-no-width-fit", "dialplate/sheet/sheet_plan.cpp", "fminl(layout.radius, boxWidth)",
     "layout.radius", "the gnomon's base not fitted to its width"),
    ("gnomon-fit-inverted", "dialplate/sheet/sheet_plan.cpp", "if (base * rise > boxHeight)",
     "if (base * rise < boxHeight)", "the gnomon shortened when it fits"),
    ("message-try-help", "program_io/program_ends.cpp", "Try '%s --help'.", "Try '%s -h'.",
     "a usage message changed"),
    ("message-range", "option_reading/number_reading.cpp",
     'std::to_string(low) + ".." + std::to_string(high)',
     'std::to_string(low) + ".." + std::to_string(high + 1)', "a range misstated"),
    ("message-stdout", "program_io/program_ends.cpp", '"cannot write standard output: "',
     '"cannot write output: "', "a write failure not naming standard output"),
    ("message-reason", "dialplate/output/output_file.cpp", 'quotedText(path) + ": " + strerror(errno);',
     'quotedText(path) + ": " + strerror(EIO);', "a write failure with a wrong reason"),
    ("obliquity-23.5", "dialplate/sky/sun_over_plate.h", "kObliquity = 23.44L",
     "kObliquity = 23.5L", "the lit boundary's obliquity 23.44 -> 23.5"),
    ("obliquity-23.43", "dialplate/sky/sun_over_plate.h", "kObliquity = 23.44L",
     "kObliquity = 23.43L", "the lit boundary's obliquity 23.44 -> 23.43"),
    ("lines-overflow", "dialplate/sky/hour_lines.cpp", "minutes < kMinutesPerDay / 2;",
     "minutes <= kMinutesPerDay / 2;", "lines[1440] written at --step 1"),
    # the calculators' library
    ("short-write-console", "console_runtime/console.cpp",
     "if (!writeOnce(STDOUT_FILENO, output.bytes, static_cast<std::size_t>(output.length))) {",
     "if (write(STDOUT_FILENO, output.bytes, static_cast<std::size_t>(output.length)) < 0) {",
     "a short write not treated as an error (console)"),
    ("short-write-once", "program_io/descriptor_writes.cpp",
     "if (written == static_cast<ssize_t>(size)) return true;",
     "if (written >= 0) return true;", "a short write not treated as an error (writeOnce)"),
    ("width-cap", "dial_arithmetic/text_fields.h",
     "  if (width > kMaxTextLength) width = kMaxTextLength;\n", "",
     "the width cap dropped"),
    ("co-latitude-float", "dial_arithmetic/hour_line_angles.cpp",
     "return static_cast<double>(kRightAngle - static_cast<long double>(latitude));",
     "return static_cast<float>(kRightAngle - static_cast<long double>(latitude));",
     "the co-latitude stored as float"),
    # dialplate: the command line
    ("range-top-refused", "option_reading/number_reading.cpp",
     "compareTypedValue(text.c_str(), high) > 0) {", "compareTypedValue(text.c_str(), high) >= 0) {",
     "latitude 90, declination 180 refused"),
    ("range-bottom-refused", "option_reading/number_reading.cpp",
     "if (compareTypedValue(text.c_str(), low) < 0 ||",
     "if (compareTypedValue(text.c_str(), low) <= 0 ||", "latitude -90, declination -180 refused"),
    ("step-60-refused", "dialplate/request/command_line.cpp", "minutes > kMinutesPerHour ||",
     "minutes >= kMinutesPerHour ||", "--step 60 refused"),
    ("step-fraction-taken", "option_reading/typed_value.cpp",
     "  if (decimal.power < 0) return false;\n", "",
     "a step with a fraction taken as its digits"),
    ("step-zero-taken", "dialplate/request/command_line.cpp", "minutes < 1 ||", "minutes < 0 ||",
     "--step 0 taken"),
    ("radius-zero-taken", "dialplate/request/command_line.cpp",
     "         compareTypedValue(text, 0) > 0;", "         compareTypedValue(text, 0) >= 0;",
     "--radius 0 taken as the default"),
    ("sheet-height-sign", "dialplate/request/command_line.cpp",
     "readLengthUpTo(cross + 1, limit, sheet.height);", "readNumberText(cross + 1, sheet.height);",
     "a sheet's height read without its bounds"),
    ("sheet-limit", "dialplate/request/command_line.cpp",
     "readLengthUpTo(width.c_str(), kMaxSheetSide, sheet.width)",
     "readLengthUpTo(width.c_str(), kMaxSheetSide - 1, sheet.width)",
     "a sheet as wide as the bound refused"),
    ("sun-time-ignored", "dialplate/request/command_line.cpp", "request.sunTime = true;",
     "request.sunTime = false;", "--sun-time ignored"),
    ("declination-on-horizontal", "dialplate/request/command_line.cpp",
     "command.request.dial == DialKind::horizontal && given.declination",
     "false && given.declination", "--declination taken on a horizontal dial"),
    ("ambiguous-prefix", "option_reading/long_options.cpp", "if (candidates.size() == 1) return",
     "if (candidates.size() >= 1) return", "an ambiguous option prefix taken"),
    # dialplate: the geometry
    ("lit-interval-closed", "dialplate/sky/sun_over_plate.cpp", "return low < high;",
     "return low <= high;", "an empty interval of declinations counted as lit"),
    ("lit-bound-min", "dialplate/sky/sun_over_plate.cpp", "low = fmaxl(low, -condition.p / condition.q);",
     "low = fminl(low, -condition.p / condition.q);", "a lower bound of the sun dropped"),
    ("horizon-sign", "dialplate/sky/sun_over_plate.cpp",
     "{0.0L, sky.cosLatitude, sky.sinLatitude}",
     "{0.0L, sky.cosLatitude, -sky.sinLatitude}", "the horizon's pole term turned"),
    ("in-front-sign", "dialplate/sky/sun_over_plate.cpp", "sky.normal = {-sinD, -cosD, 0.0L};",
     "sky.normal = {sinD, -cosD, 0.0L};", "the wall's in-front term turned"),
    ("southern-side", "dialplate/sky/sun_over_plate.cpp",
     "request.site.latitude > 0.0f ? 1.0L : -1.0L;", "1.0L;",
     "a southern plate drawn as a northern"),
    ("negative-zero-direction", "dialplate/sky/hour_lines.cpp", "kFullTurn) + 0.0L;",
     "kFullTurn);", "a direction of -0"),
    ("shadow-side", "dialplate/sky/hour_lines.cpp", "if (dotProduct(line, sun) > 0.0L)",
     "if (dotProduct(line, sun) < 0.0L)", "the line drawn on the sun's side"),
    ("style-outward", "dialplate/sky/hour_lines.cpp",
     "pole.overPlate > 0.0L ? 1.0L : -1.0L;", "pole.overPlate > 0.0L ? -1.0L : 1.0L;",
     "the substyle on the wrong side"),
    ("southern-style-height", "dialplate/sky/hour_lines.cpp",
     "geometry.styleHeight = fabsl(static_cast<long double>(request.site.latitude));",
     "geometry.styleHeight = static_cast<long double>(request.site.latitude);",
     "a southern style height negative"),
    # Survives, equivalent: a wall at a pole that is not refused here is refused
    # by the layout (lines closer than a print resolves), with the same message.
    ("pole-wall-drawn", "dialplate/sky/hour_lines.cpp",
     "return latitude == kRightAngle || declination == kRightAngle;",
     "return declination == kRightAngle;", "a wall at a pole not refused"),
    # dialplate: the layout and the drawing
    ("centre-off-middle", "dialplate/sheet/sheet_plan.cpp",
     "(innerWidth - 2.0L * faceRoom - used * width) / 2.0L",
     "(innerWidth - 2.0L * faceRoom - used * width) / 3.0L",
     "the dial not centred across the sheet"),
    ("reach-from-width", "dialplate/sheet/sheet_plan.cpp", "reachFor(height, dialHeight",
     "reachFor(height, innerWidth", "the dial's height measured against the width"),
    ("radius-label-room", "dialplate/sheet/sheet_plan.cpp",
     "if (request.radius + kLabelRoom > reach)", "if (request.radius > reach)",
     "a radius asked for taken without room for the labels"),
    ("label-room", "dialplate/sheet/sheet_sizes.h", "kLabelRoom = 9.0L;", "kLabelRoom = 4.0L;",
     "too little room left for the labels"),
    ("minimum-radius", "dialplate/sheet/sheet_plan.cpp",
     "    if (reach - kLabelRoom < kMinimumRadius) return LayoutResult::sheetTooSmall;\n", "",
     "a sheet with room for too short lines taken"),
    ("dial-height-check", "dialplate/sheet/sheet_plan.cpp",
     " ||\n      dialHeight <= 0.0L) {", ") {", "a sheet with no room for the dial not refused"),
    ("gnomon-tip-below", "dialplate/sheet/sheet_plan.cpp", "baseLine - base * rise",
     "baseLine + base * rise", "the gnomon's tip below its base"),
    ("scale-bar-row", "dialplate/sheet/sheet_plan.cpp",
     "request.sheet.height - kMargin - kScaleBarRise", "request.sheet.height - kMargin - 10 * kScaleBarRise",
     "the scale bar moved into the gnomon's row"),
    ("label-distance", "dialplate/sheet/sheet_sizes.h", "kLabelDistance = 5.0L",
     "kLabelDistance = 15.0L", "labels far beyond their lines"),
    ("half-hours-whole", "dialplate/drawing/drawing_composition.cpp",
     "return minutes % kMinutesPerHour == 0;", "return minutes % 30 == 0;",
     "half hours drawn as whole hours"),
    ("substyle-solid", "dialplate/drawing/drawing_composition.cpp", "substyle.dashed = true;",
     "substyle.dashed = false;", "the substyle not dashed"),
    ("header-correction", "dialplate/drawing/drawing_composition.cpp",
     "twoDecimals(geometry.correction.minutes) + \" minutes\"",
     "twoDecimals(geometry.correction.hours) + \" minutes\"", "the header's correction in hours"),
    ("facing-north-side", "dialplate/drawing/drawing_composition.cpp", "twoDecimals(kHalfTurn - magnitude)",
     "twoDecimals(magnitude - kRightAngle)", "a north-facing wall's angle from the wrong point"),
    ("two-decimal-coordinates", "dialplate/output/svg_writer.cpp", "kCoordinateDecimals = 3",
     "kCoordinateDecimals = 2", "coordinates with two decimals"),
    ("clock-minutes", "dialplate/output/line_tables.cpp", "'0' + minute % 10", "'0' + minute / 10",
     "the clock's minutes wrong"),
    ("json-sun-time", "dialplate/output/line_tables.cpp", '(table.sunTime ? "true" : "false")',
     '(table.sunTime ? "false" : "true")', "the JSON's sun_time turned"),
    ("created-mode", "dialplate/output/output_file.cpp", "kCreatedMode = 0666", "kCreatedMode = 0600",
     "a new file's mode"),
    ("temporary-left", "dialplate/output/temporary_removal.cpp",
     "  unlink(gTemporaryName);\n  gTemporaryStands = 0;\n  errno = failure;",
     "  gTemporaryStands = 0;\n  errno = failure;", "the temporary file left after a failure"),
    ("temporary-left-on-usr1", "dialplate/output/temporary_removal.cpp", "SIGUSR1,", "",
     "the temporary file left on USR1"),
    ("broken-pipe-silent", "dialplate/main.cpp", "  ignoreBrokenPipe();\n", "",
     "a reader gone ends the run by SIGPIPE without a word"),
    ("folder-not-synced", "dialplate/output/output_file.cpp", "    syncFolder(folderOf(target));\n", "",
     "the rename not flushed to the disk"),
    ("sticky-link-followed", "dialplate/output/output_file.cpp", "    if (!mayFollow(folder, entry)) {",
     "    if (false) {", "another user's link in a sticky folder followed"),
    ("sticky-owner-refused", "dialplate/output/output_file.cpp", " ||\n         link.st_uid == folder.st_uid;",
     ";", "the folder owner's link in a sticky folder refused"),
    ("unwritable-replaced", "dialplate/output/output_file.cpp",
     "faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0", "false",
     "a file the user may not write replaced"),
    # declinometer: its command line and its outliers
    ("outlier-floor-dropped", "declinometer/survey_statistics.cpp",
     "std::max(deviationOfOthers(declinations, i, mean), kReadingResolution)",
     "deviationOfOthers(declinations, i, mean)", "honest readings left out: the deviation unfloored"),
    ("outlier-floor-0.05", "declinometer/survey_statistics.h", "kReadingResolution = 0.1;",
     "kReadingResolution = 0.05;", "the floor at half the board's tenth"),
    ("angle-bound-taken", "declinometer/reading_input.cpp",
     "compareTypedValue(text.c_str(), kAngleLimit) == 0", "false",
     "an angle of 90 taken, the sun along the wall"),
    ("operand-taken", "option_reading/long_options.cpp",
     "  if (!operand.empty()) return {OptionsEnd::problem, operand};", "",
     "an extra operand passed over"),
    # the arithmetic
    ("syntax-second-point", "dial_arithmetic/number_syntax.cpp",
     "  if (at != length) return false;", "  if (at != length && text[at] != '.') return false;",
     "a text with a second point read"),
    ("syntax-empty-exponent", "dial_arithmetic/number_syntax.cpp",
     "    if (exponentDigits == 0) return false;\n", "", "an exponent without digits read"),
    ("syntax-negative-zero", "dial_arithmetic/number_syntax.cpp",
     "if (negative) whole = whole * -1.0L;", "if (negative) whole = 0.0L - whole;",
     "-0 read as +0"),
    ("minutes-per-degree", "dial_arithmetic/clock_correction.cpp", "kMinutesPerDegree = 4.0L",
     "kMinutesPerDegree = 4.01L", "the correction's four minutes a degree"),
    # Survives, equivalent: a difference of two floats times four is exact at
    # double width, and its quotient by 60 has a binary expansion of period four
    # beyond its leading bits, never the run of equal bits that rounding twice
    # (to double, then to float) needs to differ; 4e8 random sites agreed.
    ("hours-narrowed", "dial_arithmetic/clock_correction.cpp",
     "return static_cast<float>(minutes / static_cast<long double>(kMinutesPerHour));",
     "return static_cast<float>(static_cast<double>(minutes) / 60.0);",
     "the hours computed at double width"),
    ("hour-angle-sign", "dial_arithmetic/hour_angle.cpp",
     "(static_cast<long double>(negatedHour) + static_cast<long double>(correction.hours))",
     "(static_cast<long double>(negatedHour) - static_cast<long double>(correction.hours))",
     "the correction subtracted"),
    ("equator-sd-sign", "dial_arithmetic/hour_line_angles.cpp",
     "std::signbit(s) != std::signbit(t)", "std::signbit(s) == std::signbit(t)",
     "the equator's style distance turned"),
    ("turned-declination", "dial_arithmetic/hour_line_angles.cpp", "kSignFlip = -1.0L",
     "kSignFlip = 1.0L", "the declination not turned in the rows"),
    ("arcsine-one", "dial_arithmetic/arcsine.cpp", "if (!(fabsl(x) <= 1.0L)) return false;",
     "if (!(fabsl(x) < 1.0L)) return false;", "arcsine(1) refused"),
    ("arcsine-half", "dial_arithmetic/arcsine.cpp", "if (fabsl(x) < kHalf) {",
     "if (fabsl(x) < 0.9L) {", "the arcsine's branch moved"),
    ("tangent-order", "dial_arithmetic/angles.cpp", "return sinl(radians) / cosl(radians);",
     "return sinl(radians) * (1.0L / cosl(radians));",
     "the tangent divided in another order"),
    ("double-budget", "dial_arithmetic/precision.cpp", "kDoubleBudget{16, 1e-15L, 3, 23}",
     "kDoubleBudget{15, 1e-15L, 3, 22}", "double width's digit budget"),
    # the console runtime
    ("tab-not-separator", "console_runtime/console.cpp",
     "return c == ' ' || c == '\\t' || c == kCarriageReturn", "return c == ' ' || c == kCarriageReturn",
     "a tab not a separator"),
    ("piece-past-buffer", "console_runtime/console.cpp",
     "count <= kConsoleBufferSize - output.length) {",
     "count <= kConsoleBufferSize - output.length + 1) {",
     "a character stored past the pending buffer"),
    ("input-end-not-final", "console_runtime/console.cpp",
     "  if (got == 0) input.ended = true;\n", "", "the end of input not final"),
    ("split-cr-lf", "console_runtime/console.cpp", "      input.lineFeedMayFollow = true;\n", "",
     "an LF opening the next read after a CR taken as a line"),
    ("read-error-ignored", "console_runtime/console.cpp",
     "  if (got < 0) recordedError = runErrorForSystemError(errno);\n", "",
     "a failed read not recorded"),
    ("number-text-255", "console_runtime/console.cpp", "if (at < input.length) break;  // a separator",
     "if (at < input.length && length < 200) break;  // a separator",
     "a number text cut short"),
    ("disk-full-text", "console_runtime/failure_report.cpp", '{kDiskFull, "Disk Full"}',
     '{kDiskFull, "Disk full"}', "the short write's message"),
    ("broken-pipe", "console_runtime/failure_report.cpp",
     "if (systemError == kBrokenPipe) return kAccessDenied;", "",
     "a broken pipe reported by its system number"),
    ("blank-after-echo", "console_runtime/site_dialogue.cpp",
     "  endLineWithBlank();\n  return correction;", "  endLine();\n  return correction;",
     "the echo's blank line empty"),
    ("second-noon", "console_runtime/hour_line_row.cpp", '  if (hour == 1) writeLine("noon");\n',
     "", "the second noon line dropped"),
    # Survives, equivalent: feenableexcept sets the same traps again after the
    # control word (useExtendedArithmetic sets rounding and traps both ways).
    ("overflow-trap", "dial_arithmetic/extended_arithmetic.cpp",
     "control &= ~(_FPU_MASK_IM | _FPU_MASK_ZM | _FPU_MASK_OM);",
     "control &= ~(_FPU_MASK_IM | _FPU_MASK_ZM);", "overflow not trapped"),
    # Survives, equivalent: fesetround sets the rounding again after the control word.
    ("rounding-mode", "dial_arithmetic/extended_arithmetic.cpp",
     "control |= _FPU_EXTENDED | _FPU_RC_NEAREST;", "control |= _FPU_EXTENDED | _FPU_RC_ZERO;",
     "the x87 rounding toward zero"),
]


# The package test installs with dpkg, which one worker at a time may do.
SERIAL_TESTS = "install_and_package"
SERIAL = threading.Lock()


def run(command, cwd, timeout=900):
    return subprocess.run(command, cwd=cwd, capture_output=True, text=True, errors="replace",
                          timeout=timeout)


def run_suite(work):
    """ctest --preset default: the serial tests under the lock, and only
    when the others pass.  Returns (passed, ctest's output)."""
    result = run(["ctest", "--preset", "default", "-E", SERIAL_TESTS], work)
    if result.returncode != 0:
        return False, result.stdout
    with SERIAL:
        result = run(["ctest", "--preset", "default", "-R", SERIAL_TESTS], work)
    return result.returncode == 0, result.stdout


def failed_tests(output):
    """The names under ctest's "The following tests FAILED:", and the
    stages that the Python tests print as FAILED."""
    names = re.findall(r"^\s+\d+ - (\S+)", output, re.M)
    stages = sorted(set(re.findall(r"^(\S.*?): FAILED$", output, re.M)))
    return names, stages


def prepare(source, work):
    if not os.path.isdir(work):
        subprocess.run(["git", "clone", "-q", source, work], check=True)
    else:
        subprocess.run(["git", "-C", work, "fetch", "-q", source, "HEAD"], check=True)
        subprocess.run(["git", "-C", work, "reset", "-q", "--hard", "FETCH_HEAD"], check=True)
    for step in (["cmake", "--preset", "default"], ["cmake", "--build", "--preset", "default"]):
        result = run(step, work)
        if result.returncode != 0:
            sys.exit(f"{work}: {' '.join(step)} failed\n{result.stdout[-3000:]}")
    passed, output = run_suite(work)
    if not passed:
        raise SystemExit(f"{work}: the suite fails before any mutation: {failed_tests(output)}")


def try_mutation(work, mutation):
    ident, path, text, replacement, _ = mutation
    full = os.path.join(work, path)
    with open(full) as f:
        original = f.read()
    if not text or original.count(text) != 1:
        return ident, "not applicable", []
    with open(full, "w") as f:
        f.write(original.replace(text, replacement))
    # laid out as the formatting test wants, so that only behaviour can catch it
    subprocess.run(["clang-format", "-i", full], check=True)
    try:
        build = run(["cmake", "--build", "--preset", "default"], work)
        if build.returncode != 0:
            return ident, "caught by the build", []
        passed, output = run_suite(work)
        names, stages = failed_tests(output)
        if passed:
            return ident, "SURVIVED", []
        return ident, "caught", names + [f"[{s}]" for s in stages]
    finally:
        with open(full, "w") as f:
            f.write(original)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--work", default="/tmp/mutation-work")
    parser.add_argument("--only", default="")
    parser.add_argument("--list", action="store_true")
    options = parser.parse_args()
    mutations = [m for m in MUTATIONS if not options.only or m[0] in options.only.split(",")]
    if options.list:
        for ident, path, _, _, what in mutations:
            print(f"{ident:28} {path:40} {what}")
        return 0
    source = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True,
                            text=True, check=True).stdout.strip()
    os.makedirs(options.work, exist_ok=True)
    workers = [os.path.join(options.work, f"worker-{k}") for k in range(options.jobs)]
    with concurrent.futures.ThreadPoolExecutor(len(workers)) as pool:
        list(pool.map(lambda w: prepare(source, w), workers))
    shares = [mutations[k::len(workers)] for k in range(len(workers))]
    results = {}

    def work_through(k):
        for mutation in shares[k]:
            ident, verdict, caught_by = try_mutation(workers[k], mutation)
            results[ident] = (verdict, caught_by)
            print(f"{ident}: {verdict} {' '.join(caught_by)}", flush=True)

    with concurrent.futures.ThreadPoolExecutor(len(workers)) as pool:
        list(pool.map(work_through, range(len(workers))))
    print()
    survived = 0
    for ident, path, _, _, what in mutations:
        verdict, caught_by = results[ident]
        survived += verdict == "SURVIVED"
        print(f"| {ident} | {what} | {verdict} | {', '.join(caught_by)} |")
    print(f"\n{len(mutations)} mutations, {survived} survived")
    return 0


if __name__ == "__main__":
    sys.exit(main())
