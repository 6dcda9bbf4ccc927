// The dial face's own records: date curves and their labels, the nodus's foot, the shadow of a
// thick gnomon's body, summer-time labels and the notes that explain them.
//
// Contract.  Each function appends records to the drawing (drawing_composition.h)
// from the laid-out face (line_layout.h), and none when the face has
// nothing of its kind:
//   addDateCurves   <polyline class="date-line" data-declination="D">, one
//                   per piece of each curve; D in degrees to four decimals,
//                   the zeros after the second left off ("23.44", "-23.0123")
//   addDateLabels   <text class="date-label" data-declination="D"> for each
//                   curve, its days, the signs the sun enters then and its
//                   declination ("21 Jun · Cancer · +23.44°", "1 May ·
//                   +15.08°"), at both of the curve's ends (the morning end
//                   of its first piece, the evening end of its last) where
//                   the label stays within the dial's part, clear of the
//                   texts drawn before it: above or below the end, whichever
//                   crowds them least; when neither end has room, once, at
//                   the end of a piece where it crowds them least, moved
//                   into the dial's part.  Curves within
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
//   addNodusFoot    <circle class="nodus-foot"> on FOOT, and its word, when
//                   FOOT lies on the face
//   addBodyShadows  <g class="gnomon-shadow">: the band between the two
//                   lines drawn along the substyle, outlined and ruled across
//   addDialCentre   with the dial centre on the sheet, <g class="dial-centre">
//                   round a cross of two <line class="dial-centre"> on it,
//                   each arm half a right angle from the substyle, and the
//                   word ROOT (<text class="dial-centre-label">) on the
//                   bearing furthest from every hour line and the substyle,
//                   as near as it stands clear of every line drawn before it
//                   (33 mm out on that bearing when it is clear nowhere nearer)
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
