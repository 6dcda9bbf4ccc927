#!/usr/bin/env python3
"""The room dialplate's texts take on the sheet, measured in the font that prints them.

dialplate_text_room_test.py BUILD_DIR (Debian's /usr/bin/python3, for
python3-fitz): a text's printed extent is its advance in the font file
fontconfig gives for sans-serif, as PyMuPDF measures it from the glyphs,
laid from its anchor, and the ink of its size's tallest letters above the
baseline and of its descenders below.  Against that,
- every summer-time label starts just right of its hour's label, and by the
  same gap whatever the hour's digits: a text measured by its bytes, or by
  a fixed share of its size a character, would leave the gap after "10"
  narrower than after "9";
- the clock correction's chart and table, set where the rest of the sheet
  leaves room, keep their ink clear of every other text on the sheet;
on walls and horizontal plates, with summer time, date lines and a thick
gnomon, on sheets of three sizes.
"""
import os
import sys

import fitz

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dialplate_support import run  # noqa: E402
from drawing_records import svg_elements, text_advance  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

# Of the size: DejaVu Sans's ascenders (b, d, l) and descenders (g, p, y).
ASCENT = 0.76
DESCENT = 0.24
# mm: "just right": no more than this past the hour's label.
MOST_GAP = 1.0
# mm: the gaps of one sheet agree within the SVG's rounding of the places
# and the advances' rounding to a thousandth of an em.
SAME_GAP = 0.01

YEAR = ["--year", "2026"]
CASES = [
    ["--dial", "vertical", "--latitude", "51.5", "--longitude", "0", "--meridian", "15",
     "--declination", "-40", "--summer-time"],
    ["--dial", "horizontal", "--latitude", "40", "--longitude", "122", "--meridian", "120",
     "--summer-time"],
    ["--dial", "vertical", "--latitude", "51.5", "--longitude", "0", "--meridian", "0",
     "--declination", "0", "--date-lines", "signs", "--gnomon-thickness", "6", "--summer-time"],
    ["--dial", "horizontal", "--latitude", "-33.9", "--longitude", "-18.4", "--meridian", "-30",
     "--summer-time", "--step", "15", "--paper", "letter"],
    ["--dial", "vertical", "--latitude", "40", "--longitude", "122", "--meridian", "120",
     "--declination", "30", "--summer-time", "--date-lines", "solstices", "--paper", "a3"],
    ["--dial", "horizontal", "--latitude", "62", "--longitude", "-25", "--meridian", "-30",
     "--date-lines", "signs", "--summer-time", "--paper", "300x400"],
    # the longest header a plane has: leaning forward, its facing and tilt to two decimals
    ["--dial", "planar", "--latitude", "-33.9", "--longitude", "-18.4", "--meridian", "-30",
     "--declination", "-120.55", "--reclination", "-45.25", "--summer-time", "--paper", "letter"],
]


def printed_box(text):
    """(left, top, right, bottom) of a text's ink, mm."""
    advance = text_advance(fitz, text["text"], text["size"], text["italic"])
    x, y = text["points"][0]
    left = x - {"start": 0.0, "middle": advance / 2, "end": advance}[text["anchor"]]
    return left, y - ASCENT * text["size"], left + advance, y + DESCENT * text["size"]


def meets(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def segment_meets_box(a, b, box):
    """Whether the segment from a to b passes through the box (sampled finely)."""
    steps = max(1, int(max(abs(b[0] - a[0]), abs(b[1] - a[1])) / 0.05))
    for i in range(steps + 1):
        x, y = a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps
        if box[0] < x < box[2] and box[1] < y < box[3]:
            return True
    return False


def check_summer_gaps(name, elements):
    labels = [e for e in elements if e["role"] in ("hour-label", "summer-label")]
    gaps = {}
    for hour, summer in zip(labels[::2], labels[1::2]):
        if not check(hour["role"] == "hour-label" and summer["role"] == "summer-label" and
                     hour["anchor"] == "middle" and summer["anchor"] == "start",
                     f"{name}: labels out of order"):
            return
        right = printed_box(hour)[2]
        gaps[hour["text"]] = summer["points"][0][0] - right
    if not check(len(gaps) > 3, f"{name}: {len(gaps)} summer labels"):
        return
    least, most = min(gaps.values()), max(gaps.values())
    check(least > 0 and most <= MOST_GAP, f"{name}: summer labels {least:.4f}..{most:.4f} mm "
          "past their hours' labels")
    check(most - least <= SAME_GAP,
          f"{name}: the gaps differ by {most - least:.4f} mm: "
          f"{sorted((round(g, 4), h) for h, g in gaps.items())[:4]}")


def check_chart_clear(name, elements):
    chart = [e for e in elements if (e["role"] or "").startswith("correction")]
    others = [printed_box(e) for e in elements
              if e["shape"] == "text" and not (e["role"] or "").startswith("correction")]
    if not check(chart, f"{name}: no clock correction on the sheet"):
        return
    for element in chart:
        if element["shape"] == "text":
            box = printed_box(element)
            hits = [other for other in others if meets(box, other)]
            check(not hits, f"{name}: the chart's {element['text']!r} meets a text at {hits[:1]}")
            continue
        points = element["points"]
        for a, b in zip(points, points[1:]):
            hits = [other for other in others if segment_meets_box(a, b, other)]
            if not check(not hits, f"{name}: the chart's {element['role']} crosses a text at "
                         f"{hits[:1]}"):
                break


def check_case(dialplate, arguments):
    name = " ".join(arguments)
    result = run(dialplate, arguments + YEAR)
    if not check(result.returncode == 0, f"{name}: status {result.returncode} {result.stderr}"):
        return
    elements = svg_elements(result.stdout)
    check_summer_gaps(name, elements)
    check_chart_clear(name, elements)


def main():
    dialplate = os.path.join(sys.argv[1], "dialplate", "dialplate")
    stages = [(" ".join(arguments[1:6]) + " ...", lambda a=arguments: check_case(dialplate, a))
              for arguments in CASES]
    return run_stages(stages)


if __name__ == "__main__":
    sys.exit(main())
