// The dial face's own records: date curves and their labels, the nodus's foot, the shadow of a
// thick gnomon's body, summer-time labels and the notes that explain them.
//
// Contract.  Each function appends records to the drawing (drawing_composition.h)
// from the laid-out face (line_layout.h), and none when the face has
// nothing of its kind:
//   addDateCurves   <polyline class="date-line" data-declination="D">, one
//                   per piece of each curve; D in degrees to four decimals,
//                   the zeros after the second left off ("23.44", "-23.0123")
//   addDateLabels   a <text class="date-label" data-declination="D"> for each
//                   curve, its days, the signs the sun enters then and its
//                   declination ("21 Jun · Cancer · +23.44°", "1 May ·
//                   +15.08°"), by a point of one of its pieces: above or
//                   below it (running toward the piece's middle, or
//                   centred), or level with it on either side; of the points
//                   from the pieces' ends inward, kPlaceStep apart, the
//                   first place where it stands clear of every line and
//                   text drawn before it (text_placement.h), at kSmallText
//                   or, where no place holds it, at kSmallestTextSize; left
//                   out, and named in the sheet's note, where none holds
//                   even that.  A second label stands by the curve's other
//                   end where one of its first places is clear and
//                   kBothEndsApart or more from the first.  Curves within
//                   kSameLabelDegrees of the one before take one label,
//                   their days' joined ("1 Jun, 1 Jul"), D the first's
//   addMissingDatesNote
//                   with days whose curve has no piece on the face, a
//                   <text class="date-note"> naming them, "Date lines off
//                   this face: 21 Dec (-23.44°)" and "The sun never lights
//                   this plate on: 21 Jun (+23.44°)", where the drawing
//                   leaves room (free_space.h); with no room for it, "3
//                   date lines not on this face (see --format json)" there,
//                   or else at the end of the header's last line
//   addNodusFoot    <circle class="nodus-foot"> on FOOT when FOOT lies on
//                   the face, and its word: right of the circle, or where
//                   that is crossed, the nearest place round it that stands
//                   clear (left out, and named, with none)
//   addBodyShadows  <g class="gnomon-shadow">: the band between the two
//                   lines drawn along the substyle, outlined and ruled across
//   addDialCentre   with the dial centre on the sheet, <g class="dial-centre">
//                   round a cross of two <line class="dial-centre"> on it,
//                   each arm half a right angle from the substyle (held to
//                   the dial's part where the centre lies at its edge), and the
//                   word ROOT (<text class="dial-centre-label">) on the
//                   bearing furthest from every hour line and the substyle,
//                   as near as it stands clear of every line and text drawn before it
//                   within the dial's part, up to 32 mm out; on the next widest
//                   bearing where it is clear nowhere on that one; left out, and
//                   named in the sheet's note, where it is clear on none
//   summerLabel     <text class="summer-label" data-minutes="M">, italic and
//                   smaller, with the hour one later than M's, just right of
//                   the hour's own label on its baseline (so the lines keep
//                   their length)
//   gnomonNote      what the triangle's row says beyond its first line: the
//                   nodus's height and the gnomon's thickness, or "" without
//   timeNote, styleNote, viewNote
//                   what the header's third, fourth and fifth lines add: which
//                   labels are summer time; that the curves are the nodus's;
//                   that the dial centre lies off the sheet ("" without)
//   zoneNotes       with --zone, the lines under the clock correction that
//                   say when summer time is in force that year and what to
//                   add then, "Summer time (Europe/London): add 60 minutes"
//                   and "29 Mar – 25 Oct 2026", or one line "No summer time
//                   in 2026 (Asia/Tokyo)"; none without --zone
#pragma once

#include "drawing_records.h"
#include "line_layout.h"

void addDateCurves(const DialFace& face, PlateDrawing& drawing);
void addDateLabels(const DialFace& face, PlateDrawing& drawing);
void addMissingDatesNote(const DialFace& face, PlateDrawing& drawing);
void addNodusFoot(const PlateRequest& request, const DialFace& face, PlateDrawing& drawing);
void addBodyShadows(const DialFace& face, PlateDrawing& drawing);
void addDialCentre(const DialFace& face, PlateDrawing& drawing);
DrawingElement summerLabel(const DrawingElement& hourLabel, int minutes);
std::string gnomonNote(const PlateRequest& request, const DialFace& face);
std::string timeNote(const PlateRequest& request);
std::string styleNote(const PlateRequest& request);
std::string viewNote(const DialFace& face);
std::vector<std::string> zoneNotes(const PlateRequest& request);
