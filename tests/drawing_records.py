"""A drawing read back as its elements, from the SVG and from a PDF page, and the two compared.

Both readers give the drawing's elements in their order as dicts in
millimetres, origin at the sheet's top left, y down:
  {"shape": "line" | "polyline" | "polygon" | "circle", "role", "points",
   "width", "dashed", "radius"}  and
  {"shape": "text", "role", "points": [anchor], "text", "anchor", "size", "italic"}.
The PDF reader needs PyMuPDF (Debian's python3-fitz); a text's anchor there
is found from where its first glyph starts and the advance of the whole
text in the font file that fontconfig gives for sans-serif, as a PDF
viewer lays it (the PDF's own table of widths is rounded to a thousandth
of the size).
"""
import math
import subprocess
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"
MM_PER_POINT = 25.4 / 72
DEFAULT_TEXT_SIZE = 3.5
SHAPES = ("line", "polyline", "polygon", "circle", "text")


def _points(text):
    return [tuple(float(v) for v in pair.split(",")) for pair in text.split()]


def svg_elements(svg_bytes):
    """The SVG's drawn elements in document order (the white sheet and clip rectangles left out)."""
    root = ElementTree.fromstring(svg_bytes)
    elements = []
    for node in root.iter():
        tag = node.tag.replace(SVG, "")
        if tag not in SHAPES:
            continue
        element = {"shape": tag, "role": node.get("class")}
        if tag == "text":
            element.update(points=[(float(node.get("x")), float(node.get("y")))], text=node.text,
                           anchor=node.get("text-anchor", "start"),
                           size=float(node.get("font-size", DEFAULT_TEXT_SIZE)),
                           italic=node.get("font-style") == "italic")
        else:
            element.update(width=float(node.get("stroke-width")),
                           dashed=node.get("stroke-dasharray") is not None,
                           dash_dot=len((node.get("stroke-dasharray") or "").split()) == 4,
                           radius=0.0)
            if tag == "line":
                element["points"] = [(float(node.get("x1")), float(node.get("y1"))),
                                     (float(node.get("x2")), float(node.get("y2")))]
            elif tag == "circle":
                element["points"] = [(float(node.get("cx")), float(node.get("cy")))]
                element["radius"] = float(node.get("r"))
            else:
                element["points"] = _points(node.get("points"))
        elements.append(element)
    return elements


def _mm(point):
    return _mm_xy(point.x, point.y)


def _mm_xy(x, y):
    return (x * MM_PER_POINT, y * MM_PER_POINT)


def pdf_paths(page):
    """The stroked paths of a PDF page in their order, as elements (no role: a PDF has none)."""
    paths = []
    for drawing in page.get_drawings():
        items = drawing["items"]
        kinds = {item[0] for item in items}
        element = {"width": drawing["width"] * MM_PER_POINT, "radius": 0.0,
                   "dashed": drawing.get("dashes", "[] 0").strip() not in ("[] 0", "[] 0.0")}
        # cairo draws a circle as four arcs, a small one (the nodus's foot) as two
        if kinds == {"c"} and len(items) in (2, 4):
            ends = [_mm(item[1]) for item in items]
            centre = (sum(p[0] for p in ends) / len(ends), sum(p[1] for p in ends) / len(ends))
            element.update(shape="circle", points=[centre],
                           radius=sum(math.dist(p, centre) for p in ends) / len(ends))
        elif kinds == {"re"} and len(items) == 1:
            # PyMuPDF gives a closed axis-aligned path of four corners as a rectangle.
            box = items[0][1]
            element.update(shape="polygon", points=[_mm_xy(box.x0, box.y0), _mm_xy(box.x1, box.y0),
                                                    _mm_xy(box.x1, box.y1), _mm_xy(box.x0, box.y1)])
        elif kinds == {"l"}:
            points = [_mm(items[0][1])] + [_mm(item[2]) for item in items]
            if drawing.get("closePath"):
                shape = "polygon"
            else:
                shape = "line" if len(points) == 2 else "polyline"
            element.update(shape=shape, points=points)
        else:
            element.update(shape="other", points=[], items=items)
        paths.append(element)
    return paths


_FONT_FILES = {}


def font_file(italic):
    """The font file fontconfig gives for sans-serif (oblique when italic)."""
    pattern = "sans-serif:oblique" if italic else "sans-serif"
    if pattern not in _FONT_FILES:
        _FONT_FILES[pattern] = subprocess.run(["fc-match", "-f", "%{file}", pattern],
                                              capture_output=True, text=True,
                                              check=True).stdout
    return _FONT_FILES[pattern]


def text_advance(fitz, text, size, italic):
    return fitz.Font(fontfile=font_file(italic)).text_length(text, fontsize=size)


def pdf_texts(fitz, page):
    """The texts of a PDF page in their order: each shown string, its font, size and start.

    A trace's span may hold several strings shown one after another in the
    same font: a glyph that does not start where the one before it ends
    (within half a point: the trace's boxes and the advances differ by
    hundredths) starts the next text."""
    texts = []
    for span in page.get_texttrace():
        end = None
        for code, _, origin, box in span["chars"]:
            if end is None or abs(origin[1] - end[1]) > 1e-3 or abs(origin[0] - end[0]) > 0.5:
                texts.append({"shape": "text", "text": "", "font": span["font"],
                              "size": span["size"] * MM_PER_POINT, "start": _mm_xy(*origin)})
            texts[-1]["text"] += chr(code)
            end = (box[2], origin[1])
    return texts


def anchor_of(fitz, text, anchor, italic):
    """Where the text's anchor lies, from its start and its advance."""
    advance = text_advance(fitz, text["text"], text["size"], italic)
    shift = {"start": 0.0, "middle": advance / 2, "end": advance}[anchor]
    return (text["start"][0] + shift, text["start"][1])


# mm: cairo sets the texts of a line in one TJ array, each glyph's advance
# and each gap in whole thousandths of an em, so that a text's place drifts
# along the line: over a row of the correction table (up to 40 glyphs of
# 2.3 mm) by up to 0.04 mm.
TEXT_PLACEMENT = 0.06


def distance_to_segment(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) /
                                              length2))
    return math.dist(p, (a[0] + t * dx, a[1] + t * dy))


def same_polyline(a, b, tolerance):
    """a's points in order in b, but that b may leave out a point lying on the
    segment between its neighbours: the PDF's reader joins the pieces of a
    polyline that run on in one straight line (a dense curve's, a straight
    date line's)."""
    j, kept, between = 0, None, []
    for p in a:
        if j < len(b) and math.dist(p, b[j]) <= tolerance:
            if between and (kept is None or
                            any(distance_to_segment(q, kept, b[j]) > tolerance for q in between)):
                return False
            kept, between, j = b[j], [], j + 1
        else:
            between.append(p)
    return j == len(b) and not between


def same_outline(shape, a, b, tolerance):
    """The same points in order; a polygon's from any corner, either way round;
    a polyline's but for points on a straight run (same_polyline)."""
    def equal(p, q):
        return len(p) == len(q) and all(math.dist(u, v) <= tolerance for u, v in zip(p, q))
    if shape == "polyline":
        return same_polyline(a, b, tolerance)
    if shape != "polygon":
        return equal(a, b)
    return any(equal(a, c[k:] + c[:k]) for c in (b, b[::-1]) for k in range(len(c)))


def compare(fitz, svg, page, tolerance, offset=(0.0, 0.0)):
    """What differs between the SVG's elements and the PDF page's, beyond tolerance (mm).

    offset is added to the SVG's coordinates first (a page's shift)."""
    problems = []
    wanted = [e for e in svg if e["shape"] != "text"]
    drawn = pdf_paths(page)
    if len(wanted) != len(drawn):
        problems.append(f"{len(wanted)} shapes in the SVG, {len(drawn)} paths in the PDF")
    for number, (want, got) in enumerate(zip(wanted, drawn)):
        name = f"shape {number} ({want['role']} {want['shape']})"
        joined = want["shape"] == "polyline" and len(got["points"]) < len(want["points"])
        if want["shape"] != got["shape"] or (len(want["points"]) != len(got["points"]) and
                                             not joined):
            problems.append(f"{name}: drawn as {got['shape']} of {len(got['points'])} points")
            continue
        shifted = [(x + offset[0], y + offset[1]) for x, y in want["points"]]
        if not same_outline(want["shape"], shifted, got["points"], tolerance):
            problems.append(f"{name}: {shifted} drawn at {got['points']}")
        if abs(want["width"] - got["width"]) > tolerance or want["dashed"] != got["dashed"] or \
                abs(want["radius"] - got["radius"]) > tolerance:
            problems.append(f"{name}: stroke {want['width']} {want['dashed']} r {want['radius']}"
                            f", drawn {got['width']} {got['dashed']} r {got['radius']}")
    wanted = [e for e in svg if e["shape"] == "text"]
    shown = pdf_texts(fitz, page)
    if len(wanted) != len(shown):
        problems.append(f"{len(wanted)} texts in the SVG, {len(shown)} in the PDF")
    for want, got in zip(wanted, shown):
        name = f"text {want['text']!r}"
        oblique = "Oblique" in got["font"] or "Italic" in got["font"]
        if got["text"] != want["text"] or abs(got["size"] - want["size"]) > tolerance or \
                oblique != want["italic"] or "DejaVuSans" not in got["font"]:
            problems.append(f"{name}: shown as {got['text']!r} in {got['font']} {got['size']}")
            continue
        anchor = anchor_of(fitz, got, want["anchor"], want["italic"])
        shifted = (want["points"][0][0] + offset[0], want["points"][0][1] + offset[1])
        if math.dist(anchor, shifted) > max(tolerance, TEXT_PLACEMENT):
            problems.append(f"{name}: anchor {want['anchor']} {shifted} shown at {anchor}")
    return problems
