#!/usr/bin/env python3
"""Every command line dialplate refuses, in one table: the words it says, status 2, no file.

dialplate_refusals.py BUILD_DIR runs each row with --output naming a file
that holds an old drawing, and checks that the run ends with status 2,
writes nothing on standard output, says on standard error one line that
names the problem (exactly, or holding the row's key words) and then the
line that points to --help, and leaves the old file as it was with nothing
beside it.  The scripts of each feature test what is drawn; the refusals
of all of them are here, one row for each distinct case.

The rules of the GNU option messages (prefixes, "=", operands, control
bytes escaped, long arguments shortened) are tested row by row on the
option reader itself (tests/long_options_test.cpp, tests/quoted_text_test.cpp);
through the program only enough of them to show that dialplate's own table
of options is wired to them.
"""
import os
import sys
import tempfile

from dialplate_support import run
from test_stages import check, run_stages

SITE = ["--latitude", "40", "--longitude", "122", "--meridian", "120"]
H = ["--dial", "horizontal"] + SITE
V = ["--dial", "vertical"] + SITE
P = ["--dial", "planar"] + SITE
# A site near Greenwich, for the rows that change the latitude.
NEAR = ["--longitude", "1", "--meridian", "0"]
TRY = "Try 'dialplate --help'."
OLD = b"the old drawing\n"
# Every row's run names its year, so that no refusal can depend on the day.
YEAR = ["--year", "2026"]
PARALLEL = ("the style lies so nearly in the plate that its hour lines cannot be drawn apart from "
            "their centre, yet too far from it (more than 0.0057 degrees) for a parallel-line dial")
# A wall facing due east: its style lies in it, a parallel-line dial.
EAST = ["--dial", "vertical", "--declination", "-90", "--latitude", "40"] + NEAR
STEP = "minutes does not divide an hour (60, 30, 20, 15, 10, 5...)"
PAPER = "is not a4, a3, letter or WIDTHxHEIGHT in millimetres (up to 5000 each)"
YEARS = "1960..2100"

# (arguments, then the first line after "dialplate: " exactly, or a list of
# the words it must hold: the option, the text given in quotes, the range)
REFUSALS = [
    # The dial and the site: missing, unknown or out of range.
    (SITE, "missing --dial (horizontal, vertical, planar, polar, equatorial, east or west)"),
    (["--dial", "round"] + SITE,
     "--dial: 'round' is not horizontal, vertical, planar, polar, equatorial, east or west"),
    (["--dial", "horizontal", "--longitude", "122", "--meridian", "120"], ["--latitude"]),
    (["--dial", "horizontal", "--latitude", "40", "--meridian", "120"], ["--longitude"]),
    (["--dial", "horizontal", "--latitude", "40", "--longitude", "122"], ["--meridian"]),
    (V, ["--declination"]),
    (H + ["--declination", "10"], ["--declination"]),
    (["--dial", "horizontal", "--latitude", "40,5"] + NEAR, ["--latitude", "'40,5'"]),
    (["--dial", "horizontal", "--latitude", "0x10"] + NEAR, ["--latitude", "'0x10'"]),
    (["--dial", "horizontal", "--latitude", "4O"] + NEAR, ["--latitude", "'4O'"]),
    (["--dial", "horizontal", "--latitude", "1e5000"] + NEAR, ["--latitude", "'1e5000'"]),
    (["--dial", "horizontal", "--latitude", "91"] + NEAR, "--latitude: '91' is beyond -90..90"),
    (["--dial", "horizontal", "--latitude", "-90.5"] + NEAR, ["--latitude", "'-90.5'", "-90..90"]),
    (["--dial", "horizontal", "--latitude", "40", "--longitude", "1e39", "--meridian", "0"],
     ["--longitude", "'1e39'", "-180..180"]),
    (V + ["--declination", "180.5"], ["--declination", "'180.5'", "-180..180"]),
    (V + ["--declination", "-181"], "--declination: '-181' is beyond -180..180"),
    (V + ["--declination", "east"], ["--declination", "'east'"]),

    # A style all but in the plate: too near it for lines from a centre, too
    # far for a parallel-line dial.
    (["--dial", "horizontal", "--latitude", "0.01"] + NEAR, PARALLEL),

    # A parallel-line dial's style height, and a nodus of its own.
    (EAST + ["--style-height", "4.99"],
     "--style-height: '4.99' is below 5 mm, the lowest style whose hour lines the template "
     "draws apart"),
    (EAST + ["--style-height", "0"], ["--style-height", "'0'"]),
    (EAST + ["--style-height", "-20"], ["--style-height", "'-20'"]),
    (EAST + ["--style-height", "20mm"], ["--style-height", "'20mm'"]),
    (EAST + ["--style-height", "400"], ["--style-height", "leave the sheet", "at most", "mm fits"]),
    (EAST + ["--style-height", "100", "--radius", "50"], ["--style-height", "at most"]),
    (EAST + ["--radius", "1000"], "--radius: the sheet is too small for hour lines that long"),
    (H + ["--style-height", "20"],
     "--style-height: only a parallel-line dial's style stands at a height over the plate (a "
     "polar dial, a wall facing due east or west, a level plate on the equator, a wall at a "
     "pole); this plate's style meets it at the dial centre"),
    (EAST + ["--mean-time"],
     "--mean-time does not go with a parallel-line dial: its figure eights are drawn on a dial "
     "whose style meets the plate"),
    (EAST + ["--mean-time", "noon", "--date-lines", "solstices"], ["--mean-time", "parallel"]),
    (EAST + ["--date-lines", "signs", "--nodus-height", "20"],
     "--nodus-height: a parallel-line dial's nodus is the point of its style over FOOT, as high "
     "as the style: give --style-height"),
    (EAST + ["--paper", "150x150"], ["--paper", "too narrow"]),
    (EAST + ["--gnomon-thickness", "150"],
     "--gnomon-thickness: more than a third of the shortest hour line"),
    (EAST + ["--gnomon-thickness", "2000"],
     "--gnomon-thickness: a style that wide leaves the dial too little room on the sheet"),

    # A plane of any declination and reclination, and the named planes.
    (P + ["--reclination", "30"], "missing --declination (a planar dial needs it)"),
    (P + ["--declination", "20"], "missing --reclination (a planar dial needs it)"),
    (P + ["--declination", "20", "--reclination", "90.5"],
     "--reclination: '90.5' is beyond -90..90"),
    (P + ["--declination", "20", "--reclination", "-91"], ["--reclination", "'-91'", "-90..90"]),
    (P + ["--declination", "20", "--reclination", "steep"], ["--reclination", "'steep'"]),
    (P + ["--declination", "20", "--reclination", "nan"], ["--reclination", "'nan'"]),
    (P + ["--declination", "20", "--reclination", ""], ["--reclination", "''"]),
    (P + ["--declination", "20", "--reclination"],
     "option '--reclination' requires an argument"),
    (P + ["--declination", "200", "--reclination", "30"], ["--declination", "'200'"]),
    (H + ["--reclination", "30"], "--reclination belongs to a planar dial only"),
    (V + ["--declination", "20", "--reclination", "30"],
     "--reclination belongs to a planar dial only"),
    (["--dial", "polar"] + SITE + ["--reclination", "30"],
     "--reclination belongs to a planar dial only"),
    (["--dial", "equatorial"] + SITE + ["--declination", "10"],
     "--declination belongs to a vertical or planar dial only"),
    (["--dial", "east"] + SITE + ["--declination", "-90"],
     "--declination belongs to a vertical or planar dial only"),
    (["--dial", "Planar"] + SITE, ["--dial", "'Planar'"]),
    # A face the sun never lights: a ceiling, turned any way, in either hemisphere.
    (P + ["--declination", "0", "--reclination", "-90"],
     "the sun never stands above the horizon in front of this face at latitude 40.00: no dial "
     "can be drawn on it"),
    (["--dial", "planar", "--declination", "45", "--reclination", "-90", "--latitude", "-33.87",
      "--longitude", "-151.21", "--meridian", "-150"], ["never", "latitude -33.87"]),

    # A plane through all but the earth's axis (0.01 degrees off it), as the level plate above.
    (P + ["--declination", "0", "--reclination", "50.01"], PARALLEL),

    # The lines' step and the format.
    (H + ["--step", "7"], f"--step: '7' {STEP}"),
    (H + ["--step", "7.5"], ["--step", "'7.5'"]),
    (H + ["--step", "2.5"], ["--step", "'2.5'"]),
    (H + ["--step", "1.5"], ["--step", "'1.5'"]),
    (H + ["--step", "0"], ["--step", "'0'"]),
    (H + ["--step", "120"], ["--step", "'120'"]),
    (H + ["--format", "png"], ["--format", "'png'"]),
    (H + ["--format", "svgz"], ["--format", "'svgz'"]),

    # The sheet and the radius.  (A radius of 0 is among the values as
    # typed, in dialplate_edges_test.py, with its whole message.)
    (H + ["--paper", "a5"], f"--paper: 'a5' {PAPER}"),
    (H + ["--paper", "100x"], ["--paper", "'100x'"]),
    (H + ["--paper", "-210x297"], ["--paper", "'-210x297'"]),
    (H + ["--paper", "300x-400"], ["--paper", "'300x-400'"]),
    (H + ["--paper", "5000.5x300"], f"--paper: '5000.5x300' {PAPER}"),
    (H + ["--paper", "300x5001"], ["--paper", "'300x5001'"]),
    (H + ["--paper", "100x100"], "--paper: the sheet is too small for a template"),
    # room for the scales and the gnomon, but for less than 20 mm of line
    (["--dial", "horizontal", "--latitude", "40", "--longitude", "0", "--meridian", "0",
      "--paper", "200x150"], ["--paper"]),
    # room across for the scales, none down for the dial: the sheet is at fault
    (H + ["--paper", "200x100", "--radius", "30"], ["--paper"]),
    (H + ["--radius", "-5"], ["--radius", "'-5'"]),
    (H + ["--radius", "500"], ["--radius"]),

    # Pages and formats: --tile with a PDF of a larger sheet alone, and the
    # bounds of a sheet in every format.
    (H + ["--tile", "a4"], ["--tile"]),
    (H + ["--tile", "a4", "--format", "svg"], ["--tile"]),
    (H + ["--paper", "a3", "--tile", "a4", "--format", "dxf"], ["--tile"]),
    (H + ["--paper", "a3", "--tile", "a4", "--format", "csv"], ["--tile"]),
    (H + ["--paper", "a3", "--tile", "a4", "--format", "json"], ["--tile"]),
    (H + ["--format", "pdf", "--tile", "a5"], ["--tile", "'a5'"]),
    (H + ["--format", "pdf", "--paper", "a3", "--tile", "A5"], ["--tile", "'A5'"]),
    (H + ["--format", "pdf", "--tile", ""], ["--tile", "''"]),
    (H + ["--format", "pdf", "--tile", "a4"], ["--tile"]),  # the sheet itself
    (H + ["--format", "pdf", "--paper", "a3", "--tile", "a3"], ["--tile"]),
    (H + ["--format", "pdf", "--paper", "250x400", "--tile", "a3"], ["--tile"]),
    (H + ["--format", "pdf", "--paper", "a3", "--tile"], "option '--tile' requires an argument"),
    (H + ["--format", "pdf", "--paper", "5000.5x300"], ["--paper", "'5000.5x300'"]),
    (H + ["--format", "pdf", "--paper", "300x6000"], ["--paper", "'300x6000'"]),
    (H + ["--format", "pdf", "--paper", "1e4x1e4"], ["--paper", "'1e4x1e4'"]),
    (H + ["--format", "pdf", "--radius", "5001"], ["--radius", "'5001'"]),
    (H + ["--format", "dxf", "--paper", "100x100"], ["--paper"]),

    # Date lines and the nodus.
    (H + ["--date-lines"], "option '--date-lines' requires an argument"),
    (H + ["--date-lines", "zodiac"],
     ["--date-lines: 'zodiac' is not none, solstices, signs or months"]),
    (H + ["--date-lines", "Months"], ["--date-lines", "'Months'"]),
    (H + ["--date-lines", "months", "--radius", "50"], ["--radius"]),
    (H + ["--date-lines", ""], ["--date-lines", "''"]),
    (H + ["--date-lines", "signs", "--nodus-height"],
     "option '--nodus-height' requires an argument"),
    (H + ["--date-lines", "signs", "--nodus-height", "tall"], ["--nodus-height", "'tall'"]),
    (H + ["--date-lines", "signs", "--nodus-height", "nan"], ["--nodus-height", "'nan'"]),
    (H + ["--date-lines", "signs", "--nodus-height", "inf"], ["--nodus-height", "'inf'"]),
    (H + ["--date-lines", "signs", "--nodus-height", "1e5000"], ["--nodus-height", "'1e5000'"]),
    (H + ["--date-lines", "signs", "--nodus-height", "0"], ["--nodus-height", "'0'"]),
    (H + ["--date-lines", "signs", "--nodus-height", "-20"], ["--nodus-height", "'-20'"]),
    (H + ["--date-lines", "signs", "--nodus-height", "200"], ["--nodus-height"]),
    # A nodus so high that none of its curves falls on the dial's face (a taller one than the
    # default is drawn, its curves cut at the face's border).
    (H + ["--date-lines", "signs", "--nodus-height", "100"],
     ["--nodus-height: no date curve of a nodus that high falls on the dial's face", "at most"]),
    # Below the lowest nodus drawn: refused under its own option, with the
    # bound (it was once blamed on the sheet).
    (H + ["--date-lines", "signs", "--nodus-height", "1"], ["--nodus-height: '1' is below 5 mm"]),
    (H + ["--date-lines", "signs", "--nodus-height", "4.999"],
     ["--nodus-height: '4.999' is below 5 mm"]),
    (H + ["--nodus-height", "1"], ["--nodus-height: '1' is below 5 mm"]),
    # a nodus without date lines
    (H + ["--nodus-height", "20"], ["--nodus-height"]),
    (H + ["--date-lines", "none", "--nodus-height", "20"], ["--nodus-height"]),
    (H + ["--date-lines", "solstices", "--radius", "50"], ["--radius"]),
    (H + ["--date-lines", "solstices", "--paper", "120x150"], ["--paper"]),
    # a wall 2 degrees from facing due west: no curve finds room
    (["--dial", "vertical", "--declination", "88", "--latitude", "51.5", "--longitude", "0",
      "--meridian", "0", "--date-lines", "solstices"], ["--date-lines"]),

    # Figure eights of clock time: a word or nothing, a nodus with room, a lit face.
    (H + ["--mean-time", "bogus"],
     "--mean-time: 'bogus' is not hours or noon (or nothing: every hour)"),
    (H + ["--mean-time", "Noon"], ["--mean-time", "'Noon'"]),
    (H + ["--mean-time="], ["--mean-time", "''"]),
    (H + ["--mean-time", "noon", "--radius", "50"], ["--radius", "--mean-time"]),
    (H + ["--mean-time", "--nodus-height", "200"],
     ["--nodus-height: no figure eight of a nodus that high falls on the dial's face",
      "at most"]),
    (H + ["--mean-time", "noon", "--nodus-height", "2"], ["--nodus-height: '2' is below 5 mm"]),
    (H + ["--mean-time", "--paper", "120x150"], ["--paper"]),
    # a north wall at 40 north: the sun never stands in front of it at noon
    (V + ["--declination", "180", "--mean-time", "noon"],
     "--mean-time: the sun never lights this plate at those clock times"),
    # a level plate on the equator: its style lies in it, a parallel-line dial
    (["--dial", "horizontal", "--latitude", "0"] + NEAR + ["--mean-time"],
     ["--mean-time does not go with a parallel-line dial"]),
    # after the value it may take, an operand is still one
    (H + ["--mean-time", "noon", "noon"], "extra operand 'noon'"),

    # A thick gnomon.
    (H + ["--gnomon-thickness"], "option '--gnomon-thickness' requires an argument"),
    (H + ["--gnomon-thickness", "thick"], ["--gnomon-thickness", "'thick'"]),
    (H + ["--gnomon-thickness", "-1"], ["--gnomon-thickness", "'-1'"]),
    (H + ["--gnomon-thickness", "-0.001"], ["--gnomon-thickness", "'-0.001'"]),
    (H + ["--gnomon-thickness", "nan"], ["--gnomon-thickness", "'nan'"]),
    (H + ["--gnomon-thickness", "inf"], ["--gnomon-thickness", "'inf'"]),
    (H + ["--gnomon-thickness", "1e5000"], ["--gnomon-thickness", "'1e5000'"]),
    (H + ["--gnomon-thickness", "6mm"], ["--gnomon-thickness", "'6mm'"]),
    (H + ["--gnomon-thickness", "40"], ["--gnomon-thickness", "third of the shortest hour line"]),
    (H + ["--radius", "30", "--gnomon-thickness", "10.5"],
     ["--gnomon-thickness", "third of the shortest hour line"]),
    (H + ["--date-lines", "signs", "--gnomon-thickness", "30"], ["--gnomon-thickness"]),
    (["--dial", "horizontal", "--latitude", "90", "--longitude", "0", "--meridian", "0",
      "--gnomon-thickness", "2"], ["--gnomon-thickness", "upright"]),

    # The gnomon's style length and its own sheet.
    (H + ["--style-length"], "option '--style-length' requires an argument"),
    (H + ["--style-length", "0"], ["--style-length", "'0'", "above 0"]),
    (H + ["--style-length", "-5"], ["--style-length", "'-5'"]),
    (H + ["--style-length", "nan"], ["--style-length", "'nan'"]),
    (H + ["--style-length", "1e5000"], ["--style-length", "'1e5000'"]),
    (H + ["--style-length", "80mm"], ["--style-length", "'80mm'"]),
    (H + ["--style-length", "5001"], ["--style-length", "'5001'", "5000"]),
    # past where the substyle leaves the face: the noon line, up the page from the centre
    # (156.638 mm down the A4 sheet) to 1 mm inside the dial's part (from 10 + 28 mm)
    (H + ["--style-length", "300"],
     "--style-length: the substyle leaves the dial's face 117.63 mm from the dial centre; "
     "at most that"),
    (H + ["--date-lines", "signs", "--style-length", "5"], ["--style-length", "nodus"]),
    (["--dial", "horizontal", "--latitude", "90", "--longitude", "0", "--meridian", "0",
      "--style-length", "50"], ["--style-length", "upright"]),
    # a style 0.1 degrees from upright: 10 mm of base stands 5.7 m high
    (["--dial", "horizontal", "--latitude", "89.9", "--longitude", "0", "--meridian", "0",
      "--style-length", "10"], ["--style-length", "higher than a sheet holds", "at most 8.58"]),
    (H + ["--st", "50"], "option '--st' is ambiguous; possibilities: '--step' '--style-height' '--style-length'"),
    (H + ["--gnomon-sheet"], "option '--gnomon-sheet' requires an argument"),
    (H + ["--gnomon-sheet", ""], "--gnomon-sheet: '' is not a file name"),
    (H + ["--gnomon-sheet", "g.pdf", "--format", "pdf"], ["--gnomon-sheet", "svg or dxf"]),
    (H + ["--gnomon-sheet", "g.json", "--format", "json"], ["--gnomon-sheet", "svg or dxf"]),
    (H + ["--gnomon-sheet", "-"], ["--gnomon-sheet", "'-'", "standard output"]),

    # The year of the clock correction: a number beyond the years, whole or
    # not and however large, is told the range; only one within them that is
    # not whole is told that.
    (H + ["--year"], "option '--year' requires an argument"),
    (H + ["--year", "twenty"], ["--year", "'twenty'", "whole year"]),
    (H + ["--year", "2026.5"], ["--year", "'2026.5'", "whole year"]),
    (H + ["--year", "nan"], ["--year", "whole year"]),
    (H + ["--year", "inf"], ["--year", "whole year"]),
    (H + ["--year", "2.0261e3"], ["--year", "whole year"]),
    (H + ["--year", "1e5000"], ["--year", YEARS]),
    (H + ["--year", "99999999999999999999"], ["--year", YEARS]),
    (H + ["--year", "-99999999999999999999.5"], ["--year", YEARS]),
    (H + ["--year", "1e-5000"], ["--year", YEARS]),
    (H + ["--year", "1959"], ["--year", "'1959'", YEARS]),
    (H + ["--year", "2101"], ["--year", "'2101'", YEARS]),
    (H + ["--year", "-2026"], ["--year", YEARS]),
    (H + ["--year", "0"], ["--year", YEARS]),

    # --serve takes --port alone, and --port goes with --serve only.
    (["--serve", "--port", "70000"], "--port: '70000' is not a port within 0..65535 (0: any free one)"),
    (["--serve", "--port", "80.5"], ["--port", "'80.5'", "0..65535"]),
    (["--serve", "--port", "-1"], ["--port", "'-1'", "0..65535"]),
    (["--serve", "--port=http"], ["--port", "'http'", "0..65535"]),
    (["--serve", "--port"], "option '--port' requires an argument"),
    (["--serve=yes"], "option '--serve' doesn't allow an argument"),
    (["--port", "8035"], "--port goes with --serve only"),
    (H + ["--port", "8035"], "--port goes with --serve only"),
    (["--serve"] + H, "--serve takes --port alone: the page sets the rest"),
    (["--dial", "horizontal", "--serve"], "--serve takes --port alone: the page sets the rest"),

    # Summer-time labels take no value.
    (H + ["--summer-time=yes"], "option '--summer-time' doesn't allow an argument"),

    # The GNU option messages, through dialplate's own table of options.
    (H + ["-xy"], "invalid option -- 'x'"),
    (H + ["--d", "x"],
     "option '--d' is ambiguous; possibilities: '--dial' '--declination' '--date-lines'"),
    (H + ["--sun=yes"], "option '--sun-time' doesn't allow an argument"),
    (H + ["--colour", "red"], "unrecognized option '--colour'"),
    (H + ["--="], "unrecognized option '--='"),
    (H + ["--latitude"], "option '--latitude' requires an argument"),
    (["--dial", "horizontal", "--latitude"], "option '--latitude' requires an argument"),
    (H + ["--output"], "option '--output' requires an argument"),
    (H + ["stray"], "extra operand 'stray'"),
    # "-" names standard output after --output alone
    (H + ["-"], "extra operand '-'"),
    (H + ["--", "--help"], "extra operand '--help'"),
    (H + ["\x07\udc9b"], "extra operand '\\a\\233'"),
    (H + ["--latitude", "1" * 300], "--latitude: '" + "1" * 40 + "..." + "1" * 20 +
     "' is beyond -90..90"),
]


def says(line, expected):
    """The problem's line is the one expected, or holds each of its words."""
    if isinstance(expected, str):
        return line == expected
    return all(word in line for word in expected)


def refusal_problems(result, expected):
    """What is wrong with a run that should have been refused, as a list of words."""
    message = result.stderr.decode("utf-8", "replace")
    lines = message.split("\n")
    problems = []
    if result.returncode != 2:
        problems.append(f"status {result.returncode}")
    if result.stdout:
        problems.append(f"{len(result.stdout)} bytes on standard output")
    if len(lines) != 3 or lines[1] != TRY or lines[2] != "":
        problems.append("not the problem's line, then the pointer to --help")
    if not lines[0].startswith("dialplate: ") or not says(lines[0][len("dialplate: "):], expected):
        problems.append(f"not saying {expected!r}")
    return problems + ([f"stderr {message!r}"] if problems else [])


def left_alone(folder, target):
    return os.listdir(folder) == [os.path.basename(target)] and open(target, "rb").read() == OLD


def check_refusals(dialplate, rows):
    """Each row refused, the old file at --output whole and nothing beside it."""
    with tempfile.TemporaryDirectory() as folder:
        target = os.path.join(folder, "dial.svg")
        with open(target, "wb") as old:
            old.write(OLD)
        for arguments, expected in rows:
            encoded = [a.encode("utf-8", "surrogateescape") for a in arguments]
            result = run(dialplate, ["--output", target] + YEAR + encoded)
            problems = refusal_problems(result, expected)
            name = " ".join(arguments)[-80:]
            check(not problems, f"{name}: {', '.join(problems)}")
            if not check(left_alone(folder, target),
                         f"{name}: the output touched: {sorted(os.listdir(folder))}"):
                with open(target, "wb") as old:
                    old.write(OLD)


def check_rows_distinct(rows):
    """One row for each case: a command line twice would be a near-copy."""
    seen = set()
    for arguments, _ in rows:
        check(tuple(arguments) not in seen, f"{arguments}: a row twice")
        seen.add(tuple(arguments))


def main():
    dialplate = os.path.join(sys.argv[1], "dialplate", "dialplate")
    return run_stages([
        ("one row for each case", lambda: check_rows_distinct(REFUSALS)),
        ("every refusal: its words, status 2, no file", lambda: check_refusals(dialplate,
                                                                               REFUSALS)),
    ])


if __name__ == "__main__":
    sys.exit(main())
