#!/usr/bin/env python3
"""dialplate's DXF: its structure, and read back by real clients (ezdxf, LibreCAD).

dialplate_dxf_test.py BUILD_DIR:
- the file's structure as release 12 has it, read here tag by tag: pairs of
  a group code and a value on lines ending CR LF, ASCII only, the sections
  HEADER, TABLES, BLOCKS, ENTITIES and EOF in that order, each table's
  count its entries', every entity's codes, each POLYLINE's vertices ended
  by SEQEND;
- ezdxf (Debian's python3-ezdxf) loads it, its audit finds nothing to
  report or fix, the units are millimetres, the layers are there, and every
  element lies where the SVG puts it, as (x, H - y) within 0.001 mm: the
  hour lines, the substyle (dashed), the gnomon (a closed polyline), the
  sheet's frame, each text with its anchor, size and slant; each on its
  cutter's layer (below), the layers' colours distinct, summer time's labels
  in the oblique style; the plate is not mirrored (north up a northern horizontal plate, the morning lines to
  the west); the gnomon's own sheet, where --gnomon-sheet writes one, the
  same way against its SVG;
- every kind of element through the writers' probe, the same way;
- LibreCAD, run headless (its dxf2pdf with Qt's offscreen platform), opens
  the file and prints it at 1:1: the lines lie where the SVG has them, the
  scale bar measures 100 mm.
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile

import ezdxf
import fitz
from ezdxf.lldxf.encoding import decode_dxf_unicode

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dialplate_support import run  # noqa: E402
from drawing_records import MM_PER_POINT, pdf_paths, svg_elements  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

TOLERANCE = 0.001  # mm
CAPITAL_HEIGHT = 0.729  # DejaVu Sans's capitals, of the text's size
# A year named, so that runs compared with each other draw the same clock
# correction even when the New Year in UTC falls between them.
SITE = ["--latitude", "40", "--longitude", "122", "--meridian", "120", "--year", "2026"]
CASES = [
    ["--dial", "horizontal"] + SITE,
    ["--dial", "horizontal", "--step", "15", "--paper", "a3"] + SITE,
    ["--dial", "vertical", "--declination", "30", "--paper", "letter"] + SITE,
    ["--dial", "vertical", "--latitude", "-33.9", "--longitude", "-18.4", "--meridian", "-30",
     "--declination", "-25", "--step", "20", "--year", "2026"],
    ["--dial", "horizontal", "--latitude", "-33.9", "--longitude", "-18.4", "--meridian", "-30",
     "--paper", "5000x5000", "--radius", "2400", "--year", "2026"],
]
# A cutter's layers and their colours (AutoCAD's index: red, blue, green,
# black on white, magenta), and the roles that the manual puts on each; a
# role not named goes on LABEL if it is a text, on ENGRAVE if not.
LAYER_COLOURS = {"CUT": 1, "ENGRAVE": 5, "GUIDE": 3, "LABEL": 7, "SUMMER_LABEL": 6}
ROLE_LAYERS = {"gnomon": "CUT", "hour-line": "ENGRAVE", "date-line": "ENGRAVE",
               "substyle": "ENGRAVE", "scale-bar": "GUIDE", "check-cross": "GUIDE",
               "nodus-foot": "GUIDE", "gnomon-shadow": "GUIDE", "summer-label": "SUMMER_LABEL",
               "plumb-line": "GUIDE", "horizon-line": "GUIDE", "meridian-line": "GUIDE",
               "north-arrow": "GUIDE", "slope-line": "GUIDE", "level-line": "GUIDE",
               "face-outline": "CUT", "gnomon-cut-away": "GUIDE",
               "gnomon-footprint": "GUIDE", "gnomon-face-centre": "GUIDE",
               "gnomon-angle": "GUIDE", "gnomon-nodus": "ENGRAVE",
               "mean-time-line": "MEAN_TIME"}
# The figure eights' layer (cyan), in a drawing that has them only.
MEAN_TIME_COLOUR = {"MEAN_TIME": 4}
OBLIQUE = 12.0  # degrees: the italic texts' slant in every format
# The manual's wall: summer time's labels, date lines, a thick gnomon's shadows.
WALL = ["--dial", "vertical", "--latitude", "51.48", "--longitude", "0", "--meridian", "0",
        "--declination", "0", "--date-lines", "signs", "--nodus-height", "20",
        "--gnomon-thickness", "6", "--summer-time", "--year", "2027", "--paper", "a3"]
CASES.append(WALL)
# A roof leaning back, with the signs' date lines and a thick gnomon.
CASES.append(["--dial", "planar", "--declination", "20", "--reclination", "30", "--date-lines",
              "signs", "--gnomon-thickness", "3", "--year", "2027"] + SITE)
# Figure eights of clock time, their second halves dashed, beside date lines.
CASES.append(["--dial", "horizontal", "--mean-time", "--date-lines", "solstices"] + SITE)
ENTITY_CODES = {
    "LINE": {8, 10, 20, 30, 11, 21, 31},
    "POLYLINE": {8, 66, 10, 20, 30, 70},
    "VERTEX": {8, 10, 20, 30},
    "SEQEND": {8},
    "CIRCLE": {8, 10, 20, 30, 40},
    "TEXT": {8, 10, 20, 30, 40, 1, 7},
}


def sheet_height(svg_bytes):
    return float(svg_bytes.split(b"viewBox=\"", 1)[1].split(b"\"", 1)[0].split()[3])


def up(point, height):
    return (point[0], height - point[1])


def close(a, b, tolerance=TOLERANCE):
    return len(a) == len(b) and all(math.dist(p, q) <= tolerance for p, q in zip(a, b))


# --- the file, tag by tag ----------------------------------------------------

def tags_of(data, name):
    """The (code, value) pairs, after checking the lines they stand on."""
    check(all(byte < 0x80 for byte in data), f"{name}: bytes beyond ASCII")
    text = data.decode("ascii", "replace")
    check(text.endswith("\r\n") and text.count("\r\n") == text.count("\n"),
          f"{name}: lines do not all end in CR LF")
    lines = text.split("\r\n")[:-1]
    if not check(len(lines) % 2 == 0, f"{name}: an odd number of lines"):
        return []
    tags = []
    for i in range(0, len(lines), 2):
        code = lines[i].strip()
        if not check(code.lstrip("-").isdigit(), f"{name}: line {i + 1}: group code {code!r}"):
            return []
        check(len(lines[i + 1]) <= 255, f"{name}: line {i + 2} longer than 255")
        tags.append((int(code), lines[i + 1]))
    return tags


def split_at_zero(tags):
    """The records that each begin with a code 0."""
    records = []
    for code, value in tags:
        if code == 0:
            records.append((value, []))
        elif records:
            records[-1][1].append((code, value))
    return records


def check_structure(data, name):
    records = split_at_zero(tags_of(data, name))
    types = [kind for kind, _ in records]
    if not check(types and types[-1] == "EOF" and types.count("EOF") == 1, f"{name}: EOF"):
        return
    sections = [dict(body).get(2) for kind, body in records if kind == "SECTION"]
    check(sections == ["HEADER", "TABLES", "BLOCKS", "ENTITIES"], f"{name}: sections {sections}")
    check(types.count("SECTION") == types.count("ENDSEC"), f"{name}: unbalanced sections")
    header = records[0][1]
    variables = {header[i][1]: header[i + 1] for i in range(len(header) - 1)
                 if header[i][0] == 9}
    check(variables.get("$ACADVER") == (1, "AC1009") and
          variables.get("$INSUNITS") == (70, "4"), f"{name}: header {variables}")
    # Tables: the count each declares is the number of its entries.
    position = 0
    while position < len(records):
        kind, body = records[position]
        if kind == "TABLE":
            table, count = dict(body)[2], int(dict(body)[70])
            end = types.index("ENDTAB", position)
            entries = [k for k, _ in records[position + 1:end]]
            check(entries == [table] * count, f"{name}: table {table}: {count} for {entries}")
            position = end
        position += 1
    begin = [i for i, (kind, body) in enumerate(records)
             if kind == "SECTION" and dict(body).get(2) == "ENTITIES"][0]
    entities = records[begin + 1:types.index("ENDSEC", begin)]
    open_polyline = False
    for kind, body in entities:
        codes = {code for code, _ in body}
        check(kind in ENTITY_CODES and ENTITY_CODES[kind] <= codes,
              f"{name}: {kind} with codes {sorted(codes)}")
        if kind == "POLYLINE":
            check(not open_polyline and dict(body)[66] == "1", f"{name}: POLYLINE in POLYLINE")
            open_polyline = True
        elif kind in ("VERTEX", "SEQEND"):
            check(open_polyline, f"{name}: {kind} outside a POLYLINE")
            open_polyline = kind == "VERTEX"
        else:
            check(not open_polyline, f"{name}: {kind} before SEQEND")
        if kind == "TEXT" and 72 in codes:
            check({11, 21, 31} <= codes, f"{name}: justified TEXT without its alignment point")


# --- ezdxf --------------------------------------------------------------------

def load(data, folder, name):
    path = os.path.join(folder, name.replace(" ", "_")[:80] + ".dxf")
    with open(path, "wb") as f:
        f.write(data)
    document = ezdxf.readfile(path)
    auditor = document.audit()
    check(not auditor.errors and not auditor.fixes,
          f"{name}: audit {[str(e) for e in auditor.errors + auditor.fixes][:5]}")
    check(document.dxfversion == "AC1009" and document.units == 4 and
          document.header.get("$MEASUREMENT") == 1, f"{name}: version or units")
    return path, document


def entity_points(entity):
    kind = entity.dxftype()
    if kind == "LINE":
        return [tuple(entity.dxf.start)[:2], tuple(entity.dxf.end)[:2]]
    if kind == "POLYLINE":
        return [tuple(v.dxf.location)[:2] for v in entity.vertices]
    if kind == "CIRCLE":
        return [tuple(entity.dxf.center)[:2]]
    return [tuple(entity.dxf.insert)[:2]]


SHAPE_OF = {"line": "LINE", "polyline": "POLYLINE", "polygon": "POLYLINE", "circle": "CIRCLE"}
HALIGN = {"start": 0, "middle": 1, "end": 2}


def layer_of(element):
    return ROLE_LAYERS.get(element["role"], "LABEL" if element["shape"] == "text" else "ENGRAVE")


def check_layers(document, svg, name):
    """The layers and their colours, and the styles of the texts on them."""
    expected = dict(LAYER_COLOURS)
    if any(element["role"] == "mean-time-line" for element in svg):
        expected.update(MEAN_TIME_COLOUR)
    colours = {layer.dxf.name: layer.dxf.color for layer in document.layers
               if layer.dxf.name in expected or layer.dxf.name in MEAN_TIME_COLOUR}
    check(colours == expected, f"{name}: layers {colours}")
    check(len(set(colours.values())) == len(colours), f"{name}: colours repeated {colours}")
    entities = list(document.modelspace())
    check(not [e for e in entities if e.dxf.layer not in expected],
          f"{name}: entities on other layers")
    check(entities[0].dxf.layer == "CUT", f"{name}: the sheet's outline not cut")
    for element, entity in zip(svg, entities[1:]):
        what = f"{name}: {element['role']}"
        if element["role"] == "gnomon":
            check(entity.dxf.layer == "CUT" and entity.is_closed, f"{what} on {entity.dxf.layer}")
        if element["role"] == "summer-label":
            style = document.styles.get(entity.dxf.style)
            check(entity.dxf.layer == "SUMMER_LABEL" and entity.dxf.style != "STANDARD" and
                  abs(style.dxf.oblique - OBLIQUE) < TOLERANCE and
                  abs(entity.dxf.oblique - OBLIQUE) < TOLERANCE,
                  f"{what} on {entity.dxf.layer} in {entity.dxf.style}")
        if element["shape"] == "text" and not element["italic"]:
            check(entity.dxf.style == "STANDARD", f"{what}: style {entity.dxf.style}")


def compare_entities(svg, height, document, name):
    """Each SVG element against the DXF's entity in the same place of the order."""
    entities = list(document.modelspace())
    if not check(entities and entities[0].dxf.layer == "CUT", f"{name}: no frame first"):
        return
    frame = entities.pop(0)
    width = max(x for x, _ in entity_points(frame))
    check(frame.is_closed and close(entity_points(frame), [(0, height), (width, height),
                                                            (width, 0), (0, 0)]),
          f"{name}: frame {entity_points(frame)}")
    if not check(len(entities) == len(svg), f"{name}: {len(svg)} elements, {len(entities)} "
                                             f"entities"):
        return
    for element, entity in zip(svg, entities):
        what = f"{name}: {element['role']} {element['shape']}"
        expected = [up(p, height) for p in element["points"]]
        if element["shape"] == "text":
            check(entity.dxftype() == "TEXT" and entity.dxf.layer == layer_of(element),
                  f"{what}: {entity} on {entity.dxf.layer}")
            check(decode_dxf_unicode(entity.dxf.text) == element["text"],
                  f"{what}: text {entity.dxf.text!r}")
            check(abs(entity.dxf.height - CAPITAL_HEIGHT * element["size"]) < TOLERANCE,
                  f"{what}: height {entity.dxf.height}")
            check(entity.dxf.get("halign", 0) == HALIGN[element["anchor"]],
                  f"{what}: halign {entity.dxf.get('halign', 0)}")
            check((entity.dxf.get("oblique", 0) != 0) == element["italic"], f"{what}: oblique")
            anchor = entity.dxf.align_point if element["anchor"] != "start" else entity.dxf.insert
            check(close([tuple(anchor)[:2]], expected), f"{what}: at {anchor}, not {expected}")
            continue
        check(entity.dxftype() == SHAPE_OF[element["shape"]] and
              entity.dxf.layer == layer_of(element), f"{what}: {entity} {entity.dxf.layer}")
        check(close(entity_points(entity), expected), f"{what}: {entity_points(entity)[:3]} "
                                                       f"for {expected[:3]}")
        line_type = ("DASHDOT" if element.get("dash_dot") else "DASHED") if element["dashed"] \
            else None
        check(entity.dxf.get("linetype") == line_type, f"{what}: line type "
              f"{entity.dxf.get('linetype')}, not {line_type}")
        if element["shape"] == "circle":
            check(abs(entity.dxf.radius - element["radius"]) < TOLERANCE, f"{what}: radius")
        if entity.dxftype() == "POLYLINE":
            check(entity.is_closed == (element["shape"] == "polygon"), f"{what}: closed")


def check_case(dialplate, arguments, folder):
    name = " ".join(arguments)
    svg_bytes = run(dialplate, arguments).stdout
    result = run(dialplate, arguments + ["--format", "dxf"])
    if not check(result.returncode == 0 and not result.stderr, f"{name}: {result.stderr}"):
        return
    check(run(dialplate, arguments + ["--format", "dxf"]).stdout == result.stdout,
          f"{name}: not repeatable")
    check_structure(result.stdout, name)
    height = sheet_height(svg_bytes)
    svg = svg_elements(svg_bytes)
    path, document = load(result.stdout, folder, name)
    compare_entities(svg, height, document, name)
    check_layers(document, svg, name)
    roles = {e["role"] for e in svg}
    check("--summer-time" not in arguments or "summer-label" in roles, f"{name}: no summer time")
    pattern = [t.value for t in document.linetypes.get("DASHED").pattern_tags.tags
               if t.code in (40, 49)]
    check(pattern == [3.0, 2.0, -1.0], f"{name}: dashes {pattern}")
    pattern = [t.value for t in document.linetypes.get("DASHDOT").pattern_tags.tags
               if t.code in (40, 49)]
    check(pattern == [4.3, 2.0, -1.0, 0.3, -1.0], f"{name}: dash-dots {pattern}")
    check_gnomon_sheet(dialplate, arguments, folder, name)

    guides = {"vertical": {"plumb-line", "horizon-line"}, "planar": {"slope-line", "level-line"},
              "horizontal": {"meridian-line"}}[arguments[1]]
    check(guides <= roles, f"{name}: the guides {roles & guides}")
    # Not mirrored: with y up, the elevated pole (up the page) is +y and the
    # morning lines lie west of the noon line: left in the north, seen from above.
    lines = [entity for element, entity in zip(svg, list(document.modelspace())[1:])
             if element["role"] == "hour-line"]
    minutes = [int(m) for m in svg_bytes.decode().split('data-minutes="')[1:] for m in
               [m.split('"')[0]]]
    if arguments[1] == "horizontal" and len(lines) == len(minutes):
        north = "-33.9" not in arguments
        for line, m in zip(lines, minutes):
            (x0, y0), (x1, y1) = entity_points(line)
            if m == 0:
                check(y1 > y0, f"{name}: noon line points {(x1 - x0, y1 - y0)}")
            # Seen from above with the south up, the west is on the right.
            if -300 <= m <= -60:
                check((x1 < x0) == north, f"{name}: morning line {m} points {(x1 - x0, y1 - y0)}")
    return path, svg, height


# --- LibreCAD -----------------------------------------------------------------

def check_librecad(path, svg, width, height, folder):
    """LibreCAD opens the file and prints it at 1:1 on a paper of the sheet's size."""
    librecad = shutil.which("librecad")
    if not check(librecad, "LibreCAD is not installed (.ci/run installs it)"):
        return
    # It names its PDF after the drawing, whatever -o says.
    plate = os.path.join(folder, "plate.dxf")
    shutil.copyfile(path, plate)
    output = os.path.join(folder, "plate.pdf")
    paper = f"{width:g}x{height:g}"
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=folder,
                       HOME=folder)
    result = subprocess.run([librecad, "dxf2pdf", "-s", "1", "-p", paper, "-f", "0,0,0,0",
                             "-o", output, plate], capture_output=True, timeout=120,
                            env=environment, cwd=folder)
    if not check(result.returncode == 0 and os.path.exists(output),
                 f"LibreCAD: status {result.returncode} {result.stderr[-300:]}"):
        return
    document = fitz.open(output)
    page = document[0]
    check(abs(page.rect.height * MM_PER_POINT - height) < 0.2, f"LibreCAD: page {page.rect}")
    # The page's height is rounded by Qt: the drawing sits on its bottom edge.
    lift = page.rect.height * MM_PER_POINT - height
    segments = [p["points"] for p in pdf_paths(page) if p["shape"] in ("line", "polyline")]
    segments = [(a, b) for points in segments for a, b in zip(points, points[1:])]
    for element in svg:
        if element["role"] not in ("hour-line", "scale-bar", "check-cross"):
            continue
        want = [(x, y + lift) for x, y in element["points"]]
        best = min(segments, key=lambda s: math.dist(s[0], want[0]) + math.dist(s[1], want[1]))
        check(close(list(best), want, 0.1),
              f"LibreCAD: {element['role']} {want} printed at {best}")
        if element["role"] == "scale-bar":
            check(abs(math.dist(*best) - 100) < 0.05, f"LibreCAD: scale bar {math.dist(*best)}")

def check_gnomon_sheet(dialplate, arguments, folder, name):
    """The gnomon's own sheet, where the dial's has no room for it: the DXF --gnomon-sheet
    writes holds what the SVG's does, the triangle on CUT."""
    svg_path = os.path.join(folder, "gnomon.svg")
    dxf_path = os.path.join(folder, "gnomon.dxf")
    for path in (svg_path, dxf_path):
        if os.path.exists(path):
            os.remove(path)
    run(dialplate, arguments + ["--gnomon-sheet", svg_path])
    run(dialplate, arguments + ["--format", "dxf", "--gnomon-sheet", dxf_path])
    if not os.path.exists(svg_path):
        check(not os.path.exists(dxf_path), f"{name}: a gnomon sheet in DXF and none in SVG")
        return
    if not check(os.path.exists(dxf_path), f"{name}: no gnomon sheet in DXF"):
        return
    svg_bytes = open(svg_path, "rb").read()
    svg = svg_elements(svg_bytes)
    document = ezdxf.readfile(dxf_path)
    compare_entities(svg, sheet_height(svg_bytes), document, name + " (the gnomon's sheet)")
    check_layers(document, svg, name + " (the gnomon's sheet)")
    check(any(e["role"] == "gnomon" for e in svg), f"{name}: the gnomon's sheet has no gnomon")


def main():
    build = sys.argv[1]
    dialplate = os.path.join(build, "dialplate", "dialplate")
    probe = os.path.join(build, "tests", "drawing_probe")
    with tempfile.TemporaryDirectory() as folder:
        first = []

        def every_case():
            for case in CASES:
                found = check_case(dialplate, case, folder)
                if found and not first:
                    first.append(found)

        def every_element():
            svg_bytes = run(probe, ["svg"]).stdout
            data = run(probe, ["dxf"]).stdout
            check_structure(data, "probe")
            _, document = load(data, folder, "probe")
            svg = svg_elements(svg_bytes)
            check({e["shape"] for e in svg} == {"line", "polyline", "polygon", "circle", "text"},
                  "the probe lacks a kind of element")
            compare_entities(svg, sheet_height(svg_bytes), document, "probe")
            check_layers(document, svg, "probe")

        def librecad():
            if check(first, "no DXF for LibreCAD"):
                path, svg, height = first[0]
                check_librecad(path, svg, 210, height, folder)

        stages = [("the file and ezdxf's reading of it", every_case),
                  ("every kind of element", every_element),
                  ("LibreCAD, headless", librecad)]
        return run_stages(stages)


if __name__ == "__main__":
    sys.exit(main())
