#!/usr/bin/env python3
"""dialplate's gnomon at the dial's size, its footprint and the face's outline.

dialplate_gnomon_test.py BUILD_DIR, against closed forms and the vector
model's style height (tests/model/shadow_model.py), on the broad table of
sites and a few sheets of their own:
- the triangle, on the dial's sheet or on the sheet --gnomon-sheet writes:
  its base ROOT-FOOT as long as the substyle drawn on the dial and the
  JSON's gnomon.style_length, which is the hour lines' radius (or
  --style-length), its upright side base x tan(SH), its angle at ROOT the
  style height, the right angle at FOOT; its corners named ROOT, FOOT, TIP
  beside them, its sides' lengths printed to the hundredth, the style named;
- the footprint of a thick gnomon: a band as wide as the thickness, its
  middle the drawn substyle, and the two face centres half the thickness
  either side of the dial centre, square to the substyle;
- the face's outline: the JSON's, holding every hour line, with the triangle
  on the dial's sheet outside it;
- the 1 m garden dial tiled on A4: a base of 500 mm on pages of its own; an
  8 mm wall gnomon at the dial's size;
- --gnomon-sheet written only when the triangle has no room on the dial's
  sheet, and never over the drawing's own output.
The refusals of --style-length and --gnomon-sheet are dialplate_refusals.py's.
"""
import json
import math
import os
import re
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
from dialplate_support import (BROAD_SITES, GNOMON_SHEET_ROOM, arguments_of,  # noqa: E402
                               points_of, read_drawing, run, texts_of)
from shadow_model import plate_frame, substyle_in_drawing  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

YEAR = ["--year", "2026"]
CLOSE = 2e-3  # mm: the drawing's coordinates are printed to 0.001 mm


def close(a, b, tolerance=CLOSE):
    return abs(a - b) <= tolerance


def drawn(dialplate, case):
    """The dial's sheet, the gnomon's own sheet (or None) and the JSON of a case that draws."""
    name = " ".join(arguments_of(case))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "gnomon.svg")
        result = run(dialplate, arguments_of(case) + YEAR + ["--gnomon-sheet", path])
        table = run(dialplate, arguments_of(case) + YEAR + ["--format", "json"])
        if not check(result.returncode == 0 and table.returncode == 0,
                     f"{name}: status {result.returncode} {result.stderr}"):
            return None
        own = open(path, "rb").read() if os.path.exists(path) else None
    return result.stdout, own, json.loads(table.stdout)


def style_height_of(case):
    dial, latitude, _, _, declination, _ = case
    normal, right, up = plate_frame(dial, latitude, declination)
    return substyle_in_drawing(latitude, normal, right, up)[1]


def words_near(root, role, word, point, reach):
    """Whether a text of the role says word with its anchor within reach mm of the point."""
    return any(text == word and math.dist((x, y), point) <= reach
               for text, x, y, _ in texts_of(root, role))


def check_triangle(dialplate, case, expected_length=None):
    """The triangle against its closed form; returns the JSON, or None."""
    name = " ".join(arguments_of(case))
    sheets = drawn(dialplate, case)
    if sheets is None:
        return None
    dial, own, document = sheets
    root, lines, polygons, _ = read_drawing(dial)
    holder = root
    if not polygons and check(own is not None, f"{name}: the triangle on no sheet"):
        holder, _, polygons, _ = read_drawing(own)
    if not check(len(polygons) == 1, f"{name}: {len(polygons)} triangles"):
        return None
    corners = points_of(polygons[0])
    if not check(len(corners) == 3, f"{name}: {len(corners)} corners, centre on the sheet"):
        return None
    ROOT, FOOT, TIP = corners
    sh = style_height_of(case)
    rise = math.tan(math.radians(sh))
    length = document["gnomon"]["style_length"]
    if expected_length is None:
        # The radius, unless its triangle would stand higher than the paper holds.
        expected_length = min(document["radius"],
                              (document["sheet"]["height"] - GNOMON_SHEET_ROOM) / rise)
    (_, substyle, _), = lines["substyle"]
    drawn_substyle = math.hypot(substyle[2] - substyle[0], substyle[3] - substyle[1])
    base, upright = math.dist(ROOT, FOOT), math.dist(FOOT, TIP)
    check(close(length, expected_length) and close(base, length) and
          close(drawn_substyle, length),
          f"{name}: base {base}, substyle {drawn_substyle}, JSON {length}, expected "
          f"{expected_length}")
    check(close(upright, base * rise, CLOSE * (1 + rise)),
          f"{name}: FOOT-TIP {upright}, base x tan SH {base * rise}")
    check(close(document["gnomon"]["height"], base * rise, CLOSE * (1 + rise)) and
          close(document["gnomon"]["style_edge"], math.hypot(base, base * rise), CLOSE * (1 + rise)),
          f"{name}: JSON {document['gnomon']}")
    along = (FOOT[0] - ROOT[0], FOOT[1] - ROOT[1])
    up = (TIP[0] - FOOT[0], TIP[1] - FOOT[1])
    check(abs(along[0] * up[0] + along[1] * up[1]) < 1e-3 * (1 + base * upright),
          f"{name}: no right angle at FOOT")
    at_root = math.degrees(math.atan2(upright, base))
    check(abs(at_root - sh) < 0.01, f"{name}: {at_root} degrees at ROOT, the style {sh}")
    # Its words: the corners, the sides' lengths, the style, the angle.
    check(words_near(holder, "gnomon-word", "ROOT", ROOT, 5) and
          words_near(holder, "gnomon-word", "FOOT", FOOT, 5) and
          words_near(holder, "gnomon-word", "TIP", TIP, 5), f"{name}: corners not named")
    said = " | ".join(t[0] for t in texts_of(holder, "gnomon-word") +
                      texts_of(holder, "gnomon-note"))
    for words, value in (("FOOT–TIP", base * rise), ("style (ROOT–TIP)", math.hypot(base, base * rise)),
                         ("Base ROOT–FOOT", base)):
        # Printed to the hundredth of the exact value; the base here is read to the thousandth.
        found = re.search(re.escape(words) + r" (\d+\.\d\d) mm", said)
        check(found and abs(float(found.group(1)) - value) <= 0.005 + CLOSE * (1 + rise),
              f"{name}: {words} {found and found.group(1)}, not {value:.3f}, in {said!r}")
    check(f"{document['style']['height']:.2f} degrees at ROOT" in said and
          abs(document["style"]["height"] - sh) < 1e-4, f"{name}: the angle at ROOT in {said!r}")
    return document


def check_broad_sites(dialplate):
    for case in BROAD_SITES:
        if style_height_of(case) < 89.99:
            check_triangle(dialplate, case)


def check_style_length(dialplate):
    """--style-length sets the base, the substyle drawn and the JSON alike."""
    for case, length in ((("horizontal", 51.5, 0, 0, None, ["--style-length", "40"]), 40.0),
                         (("vertical", 51.5, 0, 0, 20, ["--style-length", "62.5"]), 62.5)):
        check_triangle(dialplate, case, length)


def check_footprint(dialplate):
    """A thick gnomon's footprint: t wide, along the drawn substyle; its faces' centres."""
    for case in (("vertical", 51.5, 0, 0, 20, ["--gnomon-thickness", "8"]),
                 ("horizontal", -33.9, -18.4, -30, None, ["--gnomon-thickness", "3.5"]),
                 ("vertical", 40, 122, 120, -60, ["--gnomon-thickness", "5"])):
        name = " ".join(arguments_of(case))
        thickness = float(case[5][1])
        sheets = drawn(dialplate, case)
        if sheets is None:
            continue
        root, lines, _, _ = read_drawing(sheets[0])
        document = sheets[2]
        bands = [points_of(p.get("points")) for p in root.iter("{http://www.w3.org/2000/svg}polygon")
                 if p.get("class") == "gnomon-footprint"]
        if not check(len(bands) == 1 and len(bands[0]) == 4, f"{name}: footprint {bands}"):
            continue
        a, b, c, d = bands[0]
        (_, substyle, _), = lines["substyle"]
        start, end = tuple(substyle[:2]), tuple(substyle[2:])
        # The band's ends centred on the substyle's, its sides t apart.
        middle_start = ((a[0] + d[0]) / 2, (a[1] + d[1]) / 2)
        middle_end = ((b[0] + c[0]) / 2, (b[1] + c[1]) / 2)
        check(math.dist(middle_start, start) < CLOSE and math.dist(middle_end, end) < CLOSE,
              f"{name}: the band's middle {middle_start}..{middle_end}, substyle {start}..{end}")
        check(close(math.dist(a, d), thickness) and close(math.dist(b, c), thickness),
              f"{name}: the band {math.dist(a, d)} wide, the gnomon {thickness}")
        direction = (end[0] - start[0], end[1] - start[1])
        across = (a[0] - d[0], a[1] - d[1])
        check(abs(direction[0] * across[0] + direction[1] * across[1]) <
              1e-4 * math.hypot(*direction) * math.hypot(*across),
              f"{name}: the band's ends not square to the substyle")
        centre = (document["centre"]["x"], document["centre"]["y"])
        rings = [(float(e.get("cx")), float(e.get("cy")))
                 for e in root.iter("{http://www.w3.org/2000/svg}circle")
                 if e.get("class") == "gnomon-face-centre"]
        check(len(rings) == 2 and all(close(math.dist(r, centre), thickness / 2) for r in rings)
              and close(math.dist(*rings), thickness), f"{name}: face centres {rings}")
        # The wall's 8 mm gnomon is at the dial's size, no block.
        check(document["gnomon"]["style_length"] > 10 * thickness,
              f"{name}: a gnomon {document['gnomon']['style_length']} long, {thickness} thick")


def check_face_outline(dialplate):
    """The outline is the JSON's, holds every hour line, and leaves the triangle outside."""
    for case in (("horizontal", 40, 122, 120, None, ["--paper", "a3"]),
                 ("horizontal", 40, 122, 120, None, ["--paper", "900x400"]),
                 ("vertical", 51.5, 0, 0, -30, ["--date-lines", "signs"])):
        name = " ".join(arguments_of(case))
        sheets = drawn(dialplate, case)
        if sheets is None:
            continue
        root, lines, polygons, _ = read_drawing(sheets[0])
        outline = [points_of(p.get("points")) for p in root.iter("{http://www.w3.org/2000/svg}polygon")
                   if p.get("class") == "face-outline"]
        if not check(len(outline) == 1, f"{name}: {len(outline)} outlines"):
            continue
        check(all(math.dist(p, q) < CLOSE for p, q in zip(outline[0], sheets[2]["face_outline"])),
              f"{name}: the outline {outline[0]}, the JSON's {sheets[2]['face_outline']}")
        left, top = outline[0][0]
        right, bottom = outline[0][2]
        for minutes, (x1, y1, x2, y2), _ in lines.get("hour-line", []):
            check(all(left <= x <= right for x in (x1, x2)) and
                  all(top <= y <= bottom for y in (y1, y2)), f"{name}: M={minutes} leaves it")
        for polygon in polygons:
            inside = [p for p in points_of(polygon)
                      if left < p[0] < right and top < p[1] < bottom]
            check(not inside, f"{name}: the triangle's corners {inside} on the plate")
    # A sheet with room: the triangle on the dial's sheet itself.
    sheets = drawn(dialplate, ("horizontal", 40, 122, 120, None, ["--paper", "900x400"]))
    if sheets is not None:
        check(read_drawing(sheets[0])[2] and sheets[1] is None,
              "900 x 400: the triangle not on the dial's sheet, or a gnomon sheet written")


def check_garden_dial(dialplate):
    """The 1 m dial tiled on A4: its gnomon's base 500 mm, on pages of its own."""
    arguments = ["--dial", "horizontal", "--latitude", "51.5", "--longitude", "0", "--meridian",
                 "0", "--paper", "1100x1100", "--radius", "500"] + YEAR
    table = run(dialplate, arguments + ["--format", "json"])
    pdf = run(dialplate, arguments + ["--format", "pdf", "--tile", "a4"])
    if not check(table.returncode == 0 and pdf.returncode == 0, f"garden dial: {pdf.stderr}"):
        return
    gnomon = json.loads(table.stdout)["gnomon"]
    check(gnomon["style_length"] >= 400 and close(gnomon["style_length"], 500),
          f"garden dial: base {gnomon['style_length']}")
    document = fitz.open(stream=pdf.stdout, filetype="pdf")
    texts = [document[n].get_text() for n in range(document.page_count)]
    maps = [n for n, t in enumerate(texts) if t.startswith("Assembly map")]
    check(len(maps) == 2 and any("Gnomon, full size" in t for t in texts[maps[1]:]),
          f"garden dial: maps on pages {maps}")
    check(any("Base ROOT–FOOT 500.00 mm" in t for t in texts[maps[-1]:]),
          "garden dial: the gnomon's pages do not give its base")


def check_gnomon_sheet_file(dialplate):
    """Written when the triangle has no room on the dial's sheet; never over the output."""
    case = ("horizontal", 40, 122, 120, None, [])
    with tempfile.TemporaryDirectory() as folder:
        drawing, own = os.path.join(folder, "dial.svg"), os.path.join(folder, "gnomon.svg")
        result = run(dialplate, arguments_of(case) + YEAR + ["--output", drawing,
                                                              "--gnomon-sheet", own])
        check(result.returncode == 0 and os.path.exists(own) and
              read_drawing(open(own, "rb").read())[2], f"the gnomon's sheet: {result.stderr}")
        row = texts_of(read_drawing(open(drawing, "rb").read())[0], "gnomon-label")
        check([t[0] for t in row] == ["Gnomon: full size on a sheet of its own"], f"row {row}")
        same = run(dialplate, arguments_of(case) + YEAR + ["--output", drawing,
                                                            "--gnomon-sheet", drawing])
        check(same.returncode == 2 and b"--gnomon-sheet" in same.stderr,
              f"--gnomon-sheet naming the output: {same.returncode} {same.stderr}")
        for extension in ("dxf",):
            path = os.path.join(folder, "gnomon." + extension)
            result = run(dialplate, arguments_of(case) + YEAR + ["--format", extension,
                                                                  "--gnomon-sheet", path])
            check(result.returncode == 0 and os.path.exists(path) and
                  b"CUT" in open(path, "rb").read(), f"the gnomon's {extension}: {result.stderr}")


def main():
    dialplate = os.path.join(sys.argv[1], "dialplate", "dialplate")
    return run_stages([
        ("the triangle at every site against its closed form", lambda: check_broad_sites(dialplate)),
        ("--style-length", lambda: check_style_length(dialplate)),
        ("a thick gnomon's footprint and face centres", lambda: check_footprint(dialplate)),
        ("the face's outline", lambda: check_face_outline(dialplate)),
        ("the 1 m garden dial on A4 pages", lambda: check_garden_dial(dialplate)),
        ("--gnomon-sheet's file", lambda: check_gnomon_sheet_file(dialplate)),
    ])


if __name__ == "__main__":
    sys.exit(main())
