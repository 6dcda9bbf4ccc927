"""Running dialplate and reading its drawings back, for the tests of dialplate."""
import subprocess
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"


def run(program, arguments, **options):
    return subprocess.run([program] + arguments, capture_output=True, timeout=60, **options)


def read_drawing(text):
    root = ElementTree.fromstring(text)
    lines = {}
    for line in root.iter(SVG + "line"):
        lines.setdefault(line.get("class"), []).append(
            (line.get("data-minutes"), [float(line.get(k)) for k in ("x1", "y1", "x2", "y2")],
             line))
    polygons = [p.get("points") for p in root.iter(SVG + "polygon") if p.get("class") == "gnomon"]
    texts = [t.text for t in root.iter(SVG + "text")]
    return root, lines, polygons, texts


def arguments_of(case):
    dial, latitude, longitude, meridian, declination, extra = case
    arguments = ["--dial", dial, "--latitude", str(latitude), "--longitude", str(longitude),
                 "--meridian", str(meridian)]
    if dial == "vertical":
        arguments += ["--declination", str(declination)]
    return arguments + extra


def texts_of(root, role):
    """(text, x, y, element) of every <text> of a class, in drawing order."""
    return [(t.text, float(t.get("x")), float(t.get("y")), t)
            for t in root.iter(SVG + "text") if t.get("class") == role]


def points_of(text):
    """A polygon's points attribute as (x, y) pairs."""
    return [tuple(float(v) for v in p.split(",")) for p in text.split()]
