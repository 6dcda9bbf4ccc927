#!/usr/bin/env python3
"""dialplate's PDF and its pages, read back with PyMuPDF (Debian's python3-fitz).

dialplate_pdf_test.py BUILD_DIR:
- --format pdf: one page of the sheet's size, every element of the SVG at
  the same coordinates within 0.01 mm (strokes, dashes, circles, texts at
  their anchors), the scale bar 100.0 +- 0.05 mm and the cross's arms
  50.0 +- 0.05 mm as drawn, the fonts embedded, the title, the words
  "print at actual size", the same bytes on every run;
- every kind of element and text (the writers' probe), and a clipping
  group, in the PDF as in the SVG, the clip seen in the rendered pixels;
- --tile: pages cut by the layout's rules (worked out here from the
  window, the 10 mm overlap and the grid), each page's drawing shifted back
  giving the full-size drawing within 0.01 mm, crop marks, alignment marks
  and labels where the layout puts them, nothing outside the window (but a
  text or an arm of the check cross drawn whole for a page left out), pages
  with no part of their own left out (a piece of a line that no other
  printed page shows; not a piece of a label or of the check cross, which
  is then drawn whole on a printed page), an assembly map on page 1, a
  100 mm scale bar on every page;
- sheets up to 5 m, and pages of another paper accepted (the refusals of
  the new options are dialplate_refusals.py's, the binary file written
  whole or not at all dialplate_edges_test.py's).
"""
import math
import os
import re
import subprocess
import sys
import tempfile
import time

import fitz

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dialplate_support import run  # noqa: E402
from drawing_records import (MM_PER_POINT, TEXT_PLACEMENT, anchor_of, compare,  # noqa: E402
                             pdf_paths, pdf_texts, text_advance,
                             same_outline, svg_elements)
from test_stages import check, run_stages  # noqa: E402

TOLERANCE = 0.01      # mm: the PDF against the SVG
SCALE_TOLERANCE = 0.05
# A year named, so that runs compared with each other draw the same clock
# correction even when the New Year in UTC falls between them.
SITE = ["--latitude", "40", "--longitude", "122", "--meridian", "120", "--year", "2026"]
HORIZONTAL = ["--dial", "horizontal"] + SITE
TIMES = "\u00d7"


def sheet_of(svg):
    elements = svg_elements(svg)
    root = svg.split(b"viewBox=\"", 1)[1].split(b"\"", 1)[0].split()
    return elements, float(root[2]), float(root[3])


def length(points):
    return math.dist(points[0], points[-1])


def open_pdf(data):
    return fitz.open(stream=data, filetype="pdf")


# --- the PDF of one sheet against its SVG --------------------------------------

CASES = [
    HORIZONTAL,
    HORIZONTAL + ["--step", "15", "--paper", "a3"],
    ["--dial", "vertical", "--declination", "30", "--paper", "letter"] + SITE,
    ["--dial", "vertical", "--latitude", "-33.9", "--longitude", "-18.4", "--meridian", "-30",
     "--declination", "160", "--step", "30", "--paper", "333.3x444.4", "--year", "2026"],
    ["--dial", "horizontal", "--latitude", "-33.9", "--longitude", "-18.4", "--meridian", "-30",
     "--sun-time", "--paper", "1200x1000", "--radius", "500", "--year", "2026"],
    ["--dial", "planar", "--declination", "20", "--reclination", "30", "--summer-time"] + SITE,
    # figure eights, their second halves dashed
    ["--dial", "vertical", "--declination", "20", "--mean-time"] + SITE,
]


def check_scales(name, svg, page):
    """The scale bar and the cross's arms as drawn in the PDF, measured there."""
    drawn = pdf_paths(page)
    shapes = [e for e in svg if e["shape"] != "text"]
    if not check(len(shapes) == len(drawn), f"{name}: {len(shapes)} shapes, {len(drawn)} paths"):
        return
    bars = [length(d["points"]) for s, d in zip(shapes, drawn) if s["role"] == "scale-bar"]
    arms = [length(d["points"]) for s, d in zip(shapes, drawn) if s["role"] == "check-cross"]
    check(len(bars) == 1 and abs(bars[0] - 100) <= SCALE_TOLERANCE, f"{name}: scale bar {bars}")
    check(len(arms) == 2 and all(abs(a - 50) <= SCALE_TOLERANCE for a in arms),
          f"{name}: cross arms {arms}")


def check_sheet_pdf(dialplate, arguments):
    name = " ".join(arguments)
    dial, gnomon = svg_sheets(dialplate, arguments)
    pdf_run = run(dialplate, arguments + ["--format", "pdf"])
    if not check(pdf_run.returncode == 0 and not pdf_run.stderr,
                 f"{name}: status {pdf_run.returncode} {pdf_run.stderr}"):
        return
    check(pdf_run.stdout.startswith(b"%PDF-"), f"{name}: not a PDF")
    svg, width, height = sheet_of(dial)
    document = open_pdf(pdf_run.stdout)
    sheets = 1 if gnomon is None else 2
    check(document.page_count == sheets, f"{name}: {document.page_count} pages for "
                                         f"{sheets} sheets")
    if gnomon is not None and document.page_count == 2:
        own, own_width, own_height = sheet_of(gnomon)
        page = document[1]
        size = (page.rect.width * MM_PER_POINT, page.rect.height * MM_PER_POINT)
        check(abs(size[0] - own_width) < TOLERANCE and abs(size[1] - own_height) < TOLERANCE,
              f"{name}: the gnomon's page {size}, its sheet {own_width} x {own_height}")
        for problem in compare(fitz, own, page, TOLERANCE)[:10]:
            check(False, f"{name}, the gnomon's page: {problem}")
    page = document[0]
    size = (page.rect.width * MM_PER_POINT, page.rect.height * MM_PER_POINT)
    check(abs(size[0] - width) < TOLERANCE and abs(size[1] - height) < TOLERANCE,
          f"{name}: page {size}, sheet {width} x {height}")
    for problem in compare(fitz, svg, page, TOLERANCE)[:10]:
        check(False, f"{name}: {problem}")
    check_scales(name, svg, page)
    fonts = page.get_fonts()
    check(fonts and all(f[1] in ("ttf", "cff", "otf") and "+" in f[3] and "DejaVuSans" in f[3]
                        for f in fonts), f"{name}: fonts not embedded as subsets: {fonts}")
    check(document.metadata.get("title") == "Sundial template", f"{name}: {document.metadata}")
    check("print at actual size" in page.get_text(), f"{name}: no 'print at actual size'")
    return pdf_run.stdout


def check_sheets(dialplate):
    first = [check_sheet_pdf(dialplate, case) for case in CASES][0]
    # No clock in the file: a run a second later gives the same bytes.
    time.sleep(1.1)
    check(run(dialplate, CASES[0] + ["--format", "pdf"]).stdout == first, "PDF not repeatable")


# --- every kind of element, and a clip ----------------------------------------

def dark(pixmap, x, y):
    """Whether the pixel at (x, y) mm of a grey pixmap of 10 px/mm is inked."""
    return pixmap.pixel(int(x * 10), int(y * 10))[0] < 128


def check_every_element(probe):
    svg_run, pdf_run = run(probe, ["svg"]), run(probe, ["pdf"])
    if not check(svg_run.returncode == 0 and pdf_run.returncode == 0,
                 f"probe: status {svg_run.returncode} {pdf_run.returncode} {pdf_run.stderr}"):
        return
    svg_bytes, pdf_bytes = svg_run.stdout, pdf_run.stdout
    svg = svg_elements(svg_bytes)
    check({e["shape"] for e in svg} == {"line", "polyline", "polygon", "circle", "text"} and
          {e["anchor"] for e in svg if e["shape"] == "text"} == {"start", "middle", "end"} and
          any(e.get("italic") for e in svg) and b"<g class=\"date-lines\">" in svg_bytes,
          "the probe lacks a kind of element")
    document = open_pdf(pdf_bytes)
    for problem in compare(fitz, svg, document[0], TOLERANCE):
        check(False, f"probe: {problem}")
    # The clipped line (90, 25) to (170, 55) shows inside x 100..150 alone, in both.
    zoom = 10 * 25.4 / 72  # 10 pixels a millimetre
    pdf_pixels = document[0].get_pixmap(matrix=fitz.Matrix(zoom, zoom), colorspace=fitz.csGRAY)
    with tempfile.TemporaryDirectory() as folder:
        svg_path, png_path = os.path.join(folder, "probe.svg"), os.path.join(folder, "probe.png")
        with open(svg_path, "wb") as f:
            f.write(svg_bytes)
        subprocess.run(["rsvg-convert", "-d", "254", "-p", "254", "-b", "white", "-o", png_path,
                        svg_path], check=True, timeout=60)
        svg_pixels = fitz.Pixmap(fitz.csGRAY, fitz.Pixmap(png_path))
    for pixels, kind in ((pdf_pixels, "PDF"), (svg_pixels, "SVG")):
        for x, inked in ((95, False), (105, True), (125, True), (145, True), (160, False)):
            y = 25 + (x - 90) * 30 / 80
            check(dark(pixels, x, y) == inked, f"{kind}: clip at x {x}: inked {not inked}")


# --- tiles -------------------------------------------------------------------

MARGIN, FOOTER, OVERLAP = 10.0, 28.0, 10.0
PAPERS = {"a4": (210.0, 297.0), "a3": (297.0, 420.0), "letter": (215.9, 279.4)}
LABEL = re.compile(r"row (\d+), column (\d+) of (\d+) \u00d7 (\d+)$")


class Grid:
    """The layout's rules: a window inside the margins, neighbours sharing 10 mm."""

    def __init__(self, sheet, paper):
        self.paper = paper
        self.window = (paper[0] - 2 * MARGIN, paper[1] - MARGIN - FOOTER)
        self.step = (self.window[0] - OVERLAP, self.window[1] - OVERLAP)
        self.columns = 1 if sheet[0] <= self.window[0] else \
            1 + math.ceil((sheet[0] - self.window[0]) / self.step[0])
        self.rows = 1 if sheet[1] <= self.window[1] else \
            1 + math.ceil((sheet[1] - self.window[1]) / self.step[1])

    def box(self, row, column, grow=0.0):
        """The part of the sheet page (row, column) shows (both from 1)."""
        left, top = (column - 1) * self.step[0], (row - 1) * self.step[1]
        return (left - grow, top - grow, left + self.window[0] + grow, top + self.window[1] + grow)

    def offset(self, row, column):
        return (MARGIN - (column - 1) * self.step[0], MARGIN - (row - 1) * self.step[1])


def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def segments_cross(a, b, c, d):
    return (cross(a, b, c) * cross(a, b, d) <= 0) and (cross(c, d, a) * cross(c, d, b) <= 0)


def segment_meets(a, b, box):
    inside = lambda p: box[0] <= p[0] <= box[2] and box[1] <= p[1] <= box[3]  # noqa: E731
    if inside(a) or inside(b):
        return True
    corners = [(box[0], box[1]), (box[2], box[1]), (box[2], box[3]), (box[0], box[3])]
    return any(segments_cross(a, b, corners[i], corners[(i + 1) % 4]) for i in range(4))


def text_reaches(text, box):
    """Whether a text's printed extent (its advance in the font, its size
    above the baseline and a quarter of it below) meets the box."""
    advance = text_advance(fitz, text["text"], text["size"], text["italic"])
    x, y = text["points"][0]
    left = x - {"start": 0.0, "middle": advance / 2, "end": advance}[text["anchor"]]
    return (left < box[2] and box[0] < left + advance and y - text["size"] < box[3] and
            box[1] < y + text["size"] / 4)


def shape_meets(element, box):
    points = element["points"]
    if element["shape"] == "circle":
        (x, y), r = points[0], element["radius"]
        near = math.dist((x, y), (min(max(x, box[0]), box[2]), min(max(y, box[1]), box[3])))
        far = max(math.dist((x, y), (px, py)) for px in box[0::2] for py in box[1::2])
        return near <= r <= far
    pairs = list(zip(points, points[1:]))
    if element["shape"] == "polygon":
        pairs.append((points[-1], points[0]))
    return any(segment_meets(a, b, box) for a, b in pairs)


def moved(points, offset, scale=1.0):
    return [(offset[0] + scale * x, offset[1] + scale * y) for x, y in points]


def same_points(a, b):
    return len(a) == len(b) and all(math.dist(p, q) <= TOLERANCE for p, q in zip(a, b))


def line(a, b):
    return {"shape": "line", "points": [a, b]}


def expected_marks(grid, row, column, printed):
    """The alignment marks of page (row, column), on the sheet."""
    marks = []
    box = grid.box(row, column)
    # The seam between columns C - 1 and C lies at x = (C - 1) steps.
    for seam, other in ((column - 1, column - 1), (column, column + 1)):
        if (row, other) not in printed:
            continue
        x0 = seam * grid.step[0]
        for third in (1 / 3, 2 / 3):
            y = box[1] + third * grid.window[1]
            marks += [line((x0 - 5, y), (x0 + OVERLAP + 5, y)), line((x0, y - 2), (x0, y + 2)),
                      line((x0 + OVERLAP, y - 2), (x0 + OVERLAP, y + 2))]
    for seam, other in ((row - 1, row - 1), (row, row + 1)):
        if (other, column) not in printed:
            continue
        y0 = seam * grid.step[1]
        for third in (1 / 3, 2 / 3):
            x = box[0] + third * grid.window[0]
            marks += [line((x, y0 - 5), (x, y0 + OVERLAP + 5)), line((x - 2, y0), (x + 2, y0)),
                      line((x - 2, y0 + OVERLAP), (x + 2, y0 + OVERLAP))]
    return marks


def expected_crop_marks(grid):
    """On the page: each window corner's edges carried outward from 1 to 7 mm."""
    marks = []
    for x, sx in ((MARGIN, -1), (MARGIN + grid.window[0], 1)):
        for y, sy in ((MARGIN, -1), (MARGIN + grid.window[1], 1)):
            marks += [line((x + sx * 1, y), (x + sx * 7, y)), line((x, y + sy * 1), (x, y + sy * 7))]
    return marks


def footer_bar(paper):
    return line((MARGIN, paper[1] - 14), (MARGIN + 100, paper[1] - 14))


def take(paths, points, shape=None):
    """Remove and return the first path of these points (a line either way, a polygon from
    any corner)."""
    for i, path in enumerate(paths):
        if shape is not None and path["shape"] != shape:
            continue
        if same_outline(path["shape"], points, path["points"], TOLERANCE) or \
                (len(points) == 2 and same_points(path["points"], points[::-1])):
            return paths.pop(i)
    return None


def shows_part(text, drawn, offset):
    """True when a page's text is the drawing's text drawn, at its place:
    all of it, or the part a window's edge leaves of a long text (its
    beginning or its end), each glyph where the whole text puts it."""
    if text["text"] not in drawn["text"]:
        return False
    anchor = moved(drawn["points"], offset)[0]
    advance = text_advance(fitz, drawn["text"], text["size"], drawn["italic"])
    start = anchor[0] - {"start": 0.0, "middle": advance / 2, "end": advance}[drawn["anchor"]]
    before = drawn["text"].find(text["text"])
    start += text_advance(fitz, drawn["text"][:before], text["size"], drawn["italic"])
    return math.dist((start, anchor[1]), text["start"]) <= max(TOLERANCE, TEXT_PLACEMENT)


def page_labels(document):
    labels = {}
    for number in range(1, document.page_count):
        texts = [t for t in pdf_texts(fitz, document[number]) if LABEL.match(t["text"])]
        if check(len(texts) == 1, f"page {number + 1}: labels {[t['text'] for t in texts]}"):
            labels[number] = texts[0]
    return labels


def blank_margins(grid, page, name, allowed=()):
    """Nothing of the drawing outside the window: the margins hold their marks alone, and
    the elements a page draws whole for a page left out, in their boxes (on the page)."""
    per_mm = 4
    zoom = per_mm * 25.4 / 72
    pixels = page.get_pixmap(matrix=fitz.Matrix(zoom, zoom), colorspace=fitz.csGRAY)
    samples, stride = pixels.samples, pixels.stride
    right, bottom = MARGIN + grid.window[0], MARGIN + grid.window[1]
    inked = []
    for py in range(min(pixels.height, int((bottom + 8) * per_mm))):
        y = (py + 0.5) / per_mm
        for px in range(pixels.width):
            x = (px + 0.5) / per_mm
            if MARGIN - 0.6 < x < right + 0.6 and MARGIN - 0.6 < y < bottom + 0.6:
                continue  # the window, and the strokes on its edge
            if min(abs(x - MARGIN), abs(x - right), abs(y - MARGIN), abs(y - bottom)) < 0.6:
                continue  # the crop marks, on the window's edges carried outward
            if any(b[0] <= x <= b[2] and b[1] <= y <= b[3] for b in allowed):
                continue
            if samples[py * stride + px] < 200:
                inked.append((round(x, 1), round(y, 1)))
    check(not inked, f"{name}: ink outside the window at {inked[:5]}")


def check_map(document, full, sheet, grid, printed, name):
    page = document[0]
    texts = [t["text"] for t in pdf_texts(fitz, page)]
    title = f"on {grid.rows} {TIMES} {grid.columns} pages of "
    check(any(title in t and "overlapping 10 mm" in t for t in texts), f"{name}: map title {texts}")
    check("assembly map" in texts, f"{name}: no label on the map")
    percent = [int(m.group(1)) for t in texts for m in [re.search(r"Drawn at (\d+) %", t)] if m]
    if not check(len(percent) == 1, f"{name}: map scale {texts}"):
        return
    scale = percent[0] / 100
    check(scale * sheet[0] <= grid.paper[0] - 2 * MARGIN and scale * sheet[1] < grid.paper[1],
          f"{name}: the map at {scale} does not fit")
    paths = pdf_paths(page)
    outline = [p for p in paths if p["shape"] == "polygon" and len(p["points"]) == 4 and
               abs(length(p["points"][:3:2]) - scale * math.hypot(*sheet)) < TOLERANCE]
    if not check(len(outline) == 1, f"{name}: the sheet's outline on the map"):
        return
    origin = min(outline[0]["points"])
    for element in full:
        if element["shape"] != "text":
            check(take(paths, moved(element["points"], origin, scale), element["shape"]) is not None,
                  f"{name}: map lacks {element['role']} {element['points'][:2]}")
    take(paths, outline[0]["points"])
    cells = {}
    for row in range(1, grid.rows + 1):
        for column in range(1, grid.columns + 1):
            left, top, right, bottom = grid.box(row, column)
            corners = moved([(left, top), (right, top), (right, bottom), (left, bottom)], origin,
                            scale)
            cell = take(paths, corners, "polygon")
            if check(cell is not None, f"{name}: map cell {row}, {column}"):
                cells[(row, column)] = cell
                check(cell["dashed"] == ((row, column) not in printed),
                      f"{name}: map cell {row}, {column} dashed {cell['dashed']}")
            check(f"{row}, {column}" in texts, f"{name}: map label {row}, {column}")
    bar = take(paths, footer_bar(grid.paper)["points"])
    check(bar is not None and abs(length(bar["points"]) - 100) <= SCALE_TOLERANCE,
          f"{name}: map's scale bar")


class Pages:
    """Some of a document's pages, in order, read as a document of their own."""

    def __init__(self, document, first, end):
        self.document, self.first, self.page_count = document, first, end - first

    def __getitem__(self, number):
        return self.document[self.first + number]


def svg_sheets(dialplate, arguments):
    """The SVG of the dial's sheet, and of the gnomon's own sheet or None, as a PDF would
    print them (a PDF gives the gnomon's sheet its own pages, as --gnomon-sheet its own file)."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "gnomon.svg")
        dial = run(dialplate, arguments + ["--gnomon-sheet", path]).stdout
        return dial, (open(path, "rb").read() if os.path.exists(path) else None)


def points_along(element, step=0.25):
    """Points every step mm along an element's strokes (a polygon's closing side too)."""
    points = element["points"]
    pairs = list(zip(points, points[1:]))
    if element["shape"] == "polygon":
        pairs.append((points[-1], points[0]))
    for a, b in pairs:
        n = max(1, int(math.dist(a, b) / step))
        for i in range(n + 1):
            yield (a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n)


def inside(p, box):
    return box[0] <= p[0] <= box[2] and box[1] <= p[1] <= box[3]


def is_piece_only(element):
    """A text, or the check cross: a piece of it is nothing to cut to."""
    return element["shape"] == "text" or element["role"] in ("check-cross", "cross-label")


def ink_box(element, grow=1.0):
    """Round an element's ink: a text's printed extent, a stroke's points, grown by grow mm."""
    if element["shape"] == "text":
        advance = text_advance(fitz, element["text"], element["size"], element["italic"])
        x, y = element["points"][0]
        left = x - {"start": 0.0, "middle": advance / 2, "end": advance}[element["anchor"]]
        return (left - grow, y - element["size"] - grow, left + advance + grow,
                y + element["size"] / 4 + grow)
    xs = [p[0] for p in element["points"]]
    ys = [p[1] for p in element["points"]]
    return (min(xs) - grow, min(ys) - grow, max(xs) + grow, max(ys) + grow)


def check_left_out(name, grid, row, column, shapes, texts, printed, document):
    """A page left out holds no part of its own: every piece of a line on it (but the check
    cross's) lies on a printed page too, and every text anchored on it is shown whole on one."""
    inner = grid.box(row, column, -0.001)
    windows = [grid.box(r, c, 0.001) for r, c in printed]
    for shape in shapes:
        if is_piece_only(shape):
            continue
        alone = [p for p in points_along(shape) if inside(p, inner) and
                 not any(inside(p, w) for w in windows)]
        check(not alone, f"{name}: page {row}, {column} left out, but it alone holds "
              f"{shape['role']} at {alone[:2]}")
    for text in texts:
        if not inside(text["points"][0], inner):
            continue
        shown = any(s["text"] == text["text"] and shows_part(s, text, grid.offset(r, c))
                    for (r, c), number in printed.items()
                    for s in pdf_texts(fitz, document[number]))
        check(shown, f"{name}: page {row}, {column} left out, and {text['text']!r} whole on none")


def check_tiles(dialplate, arguments, paper_name, expect_left_out):
    name = " ".join(arguments) + " --tile " + paper_name
    dial, gnomon = svg_sheets(dialplate, arguments)
    result = run(dialplate, arguments + ["--format", "pdf", "--tile", paper_name])
    if not check(result.returncode == 0, f"{name}: status {result.returncode} {result.stderr}"):
        return
    document = open_pdf(result.stdout)
    # Each sheet's pages start with its assembly map.
    maps = [n for n in range(document.page_count)
            if document[n].get_text().startswith("Assembly map")]
    if not check(len(maps) == (1 if gnomon is None else 2) and maps[0] == 0,
                 f"{name}: assembly maps on pages {maps}"):
        return
    bounds = maps + [document.page_count]
    check_tiled_sheet(Pages(document, bounds[0], bounds[1]), dial, paper_name, name,
                      expect_left_out)
    if gnomon is not None:
        check_tiled_sheet(Pages(document, bounds[1], bounds[2]), gnomon, paper_name,
                          name + " (the gnomon's sheet)", None)


def check_tiled_sheet(document, svg_bytes, paper_name, name, expect_left_out):
    full, width, height = sheet_of(svg_bytes)
    sheet, paper = (width, height), PAPERS[paper_name]
    grid = Grid(sheet, paper)
    labels = page_labels(document)
    printed = {}
    for number, label in labels.items():
        row, column, rows, columns = map(int, LABEL.match(label["text"]).groups())
        check((rows, columns) == (grid.rows, grid.columns),
              f"{name}: page {number + 1} says {rows} x {columns}, the grid is "
              f"{grid.rows} x {grid.columns}")
        printed[(row, column)] = number
        anchor = anchor_of(fitz, label, "end", False)
        check(math.dist(anchor, (paper[0] - MARGIN, paper[1] - 15.5)) <= TOLERANCE,
              f"{name}: label of {row}, {column} at {anchor}")
    check(list(printed) == sorted(printed), f"{name}: pages not row by row: {list(printed)}")
    shapes = [e for e in full if e["shape"] != "text"]
    texts = [e for e in full if e["shape"] == "text"]
    covered = set()
    for row in range(1, grid.rows + 1):
        for column in range(1, grid.columns + 1):
            inner, outer = grid.box(row, column, -0.001), grid.box(row, column, 0.001)
            must = [i for i, e in enumerate(shapes) if shape_meets(e, inner)]
            may = [i for i, e in enumerate(shapes) if shape_meets(e, outer)]
            anchored = [t for t in texts if inner[0] <= t["points"][0][0] <= inner[2] and
                        inner[1] <= t["points"][0][1] <= inner[3]]
            if (row, column) not in printed:
                check_left_out(name, grid, row, column, shapes, texts, printed, document)
                continue
            number = printed[(row, column)]
            page = document[number]
            where = f"{name}: page {number + 1} ({row}, {column})"
            # A page is printed for some of the drawing, not for its own marks.
            check(must or any(text_reaches(t, outer) for t in texts),
                  f"{where}: printed with nothing of the drawing on it")
            size = (page.rect.width * MM_PER_POINT, page.rect.height * MM_PER_POINT)
            check(math.dist(size, paper) < TOLERANCE, f"{where}: page size {size}")
            offset = grid.offset(row, column)
            paths = pdf_paths(page)
            for i in may:
                found = take(paths, moved(shapes[i]["points"], offset), shapes[i]["shape"])
                check(found is not None or i not in must,
                      f"{where}: lacks {shapes[i]['role']} {shapes[i]['points'][:2]}")
                if found is not None:
                    covered.add(i)
                    check(abs(found["width"] - shapes[i]["width"]) <= TOLERANCE and
                          found["dashed"] == shapes[i]["dashed"], f"{where}: stroke of {i}")
            for mark in expected_marks(grid, row, column, printed):
                check(take(paths, moved(mark["points"], offset)) is not None,
                      f"{where}: no alignment mark {mark['points']}")
            for mark in expected_crop_marks(grid):
                check(take(paths, mark["points"]) is not None, f"{where}: no crop mark {mark}")
            bar = take(paths, footer_bar(paper)["points"])
            check(bar is not None and abs(length(bar["points"]) - 100) <= SCALE_TOLERANCE,
                  f"{where}: scale bar")
            check(not paths, f"{where}: more drawn than the layout says: "
                             f"{[p['points'][:2] for p in paths[:3]]}")
            shown = pdf_texts(fitz, page)
            for text in shown:
                if LABEL.match(text["text"]) or text["start"][1] > MARGIN + grid.window[1] + 1:
                    continue
                matches = [t for t in texts if shows_part(text, t, offset)]
                check(matches, f"{where}: text {text['text']!r} is not the drawing's")
            for t in anchored:
                check(any(shows_part(s, t, offset) and t["text"].startswith(s["text"])
                          for s in shown), f"{where}: lacks {t['text']!r}")
            # What a page left out next to it would have held a part of, drawn whole here.
            left_out = [grid.box(r, c) for r in range(1, grid.rows + 1)
                        for c in range(1, grid.columns + 1) if (r, c) not in printed]
            whole = [e for e in full if is_piece_only(e) and
                     any(shape_meets(e, box) if e["shape"] != "text" else text_reaches(e, box)
                         for box in left_out)]
            blank_margins(grid, page, where,
                          [ink_box({**e, "points": moved(e["points"], offset)}) for e in whole])
    check(covered == set(range(len(shapes))),
          f"{name}: shapes on no page: {sorted(set(range(len(shapes))) - covered)}")
    check(document.page_count == 1 + len(printed), f"{name}: {document.page_count} pages")
    if expect_left_out:
        check(grid.rows * grid.columns > len(printed), f"{name}: no page left out")
    check_map(document, full, sheet, grid, printed, name)


def check_every_tiling(dialplate, probe):
    # A 600 mm dial on A4: the issue's own case.  (Its one empty page of old
    # now holds the clock correction's chart; the next sheet keeps a page
    # with nothing on it.)
    check_tiles(dialplate, HORIZONTAL + ["--paper", "700x700", "--radius", "300"], "a4", False)
    check_tiles(dialplate, ["--dial", "vertical", "--declination", "-40", "--step", "15",
                            "--paper", "1100x900", "--radius", "420"] + SITE, "letter", True)
    check_tiles(dialplate, HORIZONTAL + ["--paper", "300x600"], "a3", False)
    check_tiles(dialplate, ["--dial", "planar", "--declination", "-30", "--reclination", "50",
                            "--paper", "a3"] + SITE, "a4", False)
    # A page that a text's box, guessed too wide, once reached: the gnomon's
    # label, printed, ends 24 mm short of the window of row 3, column 2 (at
    # 180 mm), where 0.7 of its size a character took it 25 mm into it.
    # (The gnomon's full-size triangle now fills that sheet's empty pages; at 200 two are left.)
    check_tiles(dialplate, HORIZONTAL + ["--paper", "600x700", "--radius", "280"], "a4", False)
    check_tiles(dialplate, HORIZONTAL + ["--paper", "600x700", "--radius", "200"], "a4", True)
    tiles = run(probe, ["tiles"])
    if check(tiles.returncode == 0, f"probe tiles: {tiles.stderr}"):
        document = open_pdf(tiles.stdout)
        check(document.page_count == 3, f"probe tiles: {document.page_count} pages")


# Sheets whose grid of pages reaches well past them (a last column mostly
# off the sheet at 1100 mm on A4) and the largest sheet, on every paper.
MAP_SHEETS = ["700x700", "1100x1100", "5000x5000"]


def check_maps_fit(dialplate):
    """The assembly map, its cells' labels and its title inside the page's margins."""
    for sheet in MAP_SHEETS:
        for paper_name, paper in PAPERS.items():
            name = f"map of {sheet} on {paper_name}"
            result = run(dialplate, HORIZONTAL + ["--paper", sheet, "--format", "pdf",
                                                  "--tile", paper_name])
            if not check(result.returncode == 0, f"{name}: status {result.returncode}"):
                continue
            document = open_pdf(result.stdout)
            page = document[0]
            inside = fitz.Rect(MARGIN, MARGIN, paper[0] - MARGIN, paper[1] - MARGIN) / MM_PER_POINT
            inside = inside + (-0.5, -0.5, 0.5, 0.5)  # half a point for the strokes' width
            outside = [d["rect"] for d in page.get_drawings() if not d["rect"] in inside]
            check(not outside, f"{name}: drawn beyond the margins: {outside[:3]}")
            words = [(w[4], fitz.Rect(w[:4])) for w in page.get_text("words")]
            beyond = [w for w, box in words if not box in page.rect]
            check(not beyond, f"{name}: words off the page: {beyond[:5]}")
            width, height = map(float, sheet.split("x"))
            grid = Grid((width, height), paper)
            texts = [t["text"] for t in pdf_texts(fitz, page)]
            lost = [f"{r}, {c}" for r in range(1, grid.rows + 1)
                    for c in range(1, grid.columns + 1) if f"{r}, {c}" not in texts]
            check(not lost, f"{name}: cells without their label: {lost[:5]}")


# --- big sheets, and pages accepted ---------------------------------------------

def check_big_sheets(dialplate):
    arguments = HORIZONTAL + ["--paper", "5000x5000", "--radius", "2400"]
    svg, width, height = sheet_of(svg_sheets(dialplate, arguments)[0])
    check((width, height) == (5000, 5000), f"5 m sheet: {width} x {height}")
    check(all(abs(length(e["points"]) - 2400) < 1e-3 for e in svg if e["role"] == "hour-line"),
          "5 m sheet: hour lines not 2400 mm")
    document = open_pdf(run(dialplate, arguments + ["--format", "pdf"]).stdout)
    page = document[0]
    check(abs(page.rect.width * MM_PER_POINT - 5000) < TOLERANCE, "5 m sheet: PDF page")
    for problem in compare(fitz, svg, page, TOLERANCE)[:5]:
        check(False, f"5 m sheet: {problem}")
    check_scales("5 m sheet", svg, page)
    tiled = open_pdf(run(dialplate, arguments + ["--format", "pdf", "--tile", "a4"]).stdout)
    grid = Grid((5000, 5000), PAPERS["a4"])
    check((grid.rows, grid.columns) == (21, 28) and 1 < tiled.page_count < 1 + 21 * 28,
          f"5 m sheet on a4: {tiled.page_count} pages")
    for number in range(tiled.page_count):
        bars = [p for p in pdf_paths(tiled[number])
                if same_points(p["points"], footer_bar(PAPERS["a4"])["points"])]
        check(len(bars) == 1, f"5 m sheet on a4: page {number + 1} has no scale bar")


def check_pages_accepted(dialplate):
    """The largest sheet and pages of another paper drawn (the refusals of --tile and --paper
    are dialplate_refusals.py's), and the options in --help."""
    for arguments in (HORIZONTAL + ["--format", "pdf", "--paper", "5000x5000"],
                      HORIZONTAL + ["--format", "pdf", "--paper", "letter", "--tile", "a4"],
                      HORIZONTAL + ["--format", "pdf", "--paper", "a3", "--tile", "Letter"]):
        result = run(dialplate, arguments)
        check(result.returncode == 0 and result.stdout.startswith(b"%PDF-"),
              f"{arguments}: status {result.returncode} {result.stderr}")
    usage = run(dialplate, ["--help"]).stdout.decode()
    check("--tile a4|a3|letter" in usage and "pdf" in usage and "dxf" in usage and
          "up to 5000" in usage, "--help does not show the new options")


def box_within(inner, outer):
    return outer[0] <= inner[0] and inner[2] <= outer[2] and outer[1] <= inner[1] and \
        inner[3] <= outer[3]


def holds_own_part(grid, row, column, full, printed):
    """Whether page (row, column)'s window holds something no other printed page's does: a
    point of a line, curve or outline other than the check cross, or a whole text."""
    inner = grid.box(row, column, -0.001)
    others = [grid.box(r, c, 0.001) for r, c in printed if (r, c) != (row, column)]
    for element in full:
        if element["shape"] == "text":
            box = ink_box(element, 0.0)
            if box_within(box, inner) and not any(box_within(box, w) for w in others):
                return True
        elif not is_piece_only(element) and any(
                inside(p, inner) and not any(inside(p, w) for w in others)
                for p in points_along(element, 0.5)):
            return True
    return False


def check_own_parts(dialplate):
    """The 1 m garden dial on A4: its last column's one page held only the end of the check
    cross's arm and "ch" of its label, both in the strip column 6 shares, and is left out;
    every page printed holds a part of its own, on that sheet and on others; the map's cell
    labels stand clear of every line on the map."""
    for arguments, paper_name, left_out in (
            (HORIZONTAL + ["--paper", "1100x1100", "--radius", "500"], "a4", [(5, 7)]),
            (HORIZONTAL + ["--paper", "700x700", "--radius", "300"], "a4", []),
            (HORIZONTAL + ["--paper", "300x600"], "a3", [])):
        name = " ".join(arguments) + " --tile " + paper_name
        full, width, height = sheet_of(run(dialplate, arguments).stdout)
        result = run(dialplate, arguments + ["--format", "pdf", "--tile", paper_name])
        if not check(result.returncode == 0, f"{name}: status {result.returncode}"):
            continue
        # The dial's sheet: its map and its pages, up to the gnomon's own sheet's map.
        whole = open_pdf(result.stdout)
        end = next((n for n in range(1, whole.page_count)
                    if not any(LABEL.match(t["text"]) for t in pdf_texts(fitz, whole[n]))),
                   whole.page_count)
        document = Pages(whole, 0, end)
        grid = Grid((width, height), PAPERS[paper_name])
        printed = {}
        for number, label in page_labels(document).items():
            row, column = map(int, LABEL.match(label["text"]).groups()[:2])
            printed[(row, column)] = number
        for cell in left_out:
            check(cell not in printed, f"{name}: page {cell} printed")
        # The map's cell labels clear of the miniature's lines and the cells' outlines.
        paths = pdf_paths(document[0])
        for text in pdf_texts(fitz, document[0]):
            if not re.fullmatch(r"\d+, \d+", text["text"]):
                continue
            x, y = text["start"]
            advance = text_advance(fitz, text["text"], text["size"], False)
            box = (x, y - 0.76 * text["size"], x + advance, y + 0.24 * text["size"])
            crossing = [path["points"][:2] for path in paths if path["shape"] != "other" and
                        shape_meets(path, box)]
            check(not crossing, f"{name}: map label {text['text']} crossed by {crossing[:1]}")
        for (row, column) in printed:
            check(holds_own_part(grid, row, column, full, printed),
                  f"{name}: page {row}, {column} holds nothing of its own")


def main():
    build = sys.argv[1]
    dialplate = os.path.join(build, "dialplate", "dialplate")
    probe = os.path.join(build, "tests", "drawing_probe")
    stages = [
        ("the PDF against the SVG", lambda: check_sheets(dialplate)),
        ("every kind of element and a clip", lambda: check_every_element(probe)),
        ("pages of a large sheet", lambda: check_every_tiling(dialplate, probe)),
        ("every page with a part of its own", lambda: check_own_parts(dialplate)),
        ("sheets up to 5 m", lambda: check_big_sheets(dialplate)),
        ("the assembly map within its page", lambda: check_maps_fit(dialplate)),
        ("pages accepted, and in --help", lambda: check_pages_accepted(dialplate)),
    ]
    return run_stages(stages)


if __name__ == "__main__":
    sys.exit(main())
