// The sizes the plan of the sheet and the drawing share, each named once.
//
// Contract.  Millimetres on the sheet.  The sheet keeps kMargin clear at
// every edge.  The header holds kHeaderLines lines of text, the first
// baseline kFirstBaseline below the margin and each next one
// kTextLineHeight lower, and keeps kHeaderGap below its last baseline, so
// that the dial's part starts kHeaderHeight below the margin (28 mm).  An
// hour line keeps kLabelRoom beyond its end, where its label stands
// kLabelDistance on (and kLabelDrop lower, so that its digits centre on the
// line); the scale bar is kScaleBarLength long, kScaleBarRise above the
// margin at the bottom; the check cross has arms of kCrossArm.
#pragma once

constexpr long double kMargin = 10.0L;
constexpr int kHeaderLines = 5;
constexpr long double kFirstBaseline = 5.0L;
constexpr long double kTextLineHeight = 5.0L;
constexpr long double kHeaderGap = 3.0L;
constexpr long double kHeaderHeight =
    kFirstBaseline + (kHeaderLines - 1) * kTextLineHeight + kHeaderGap;
constexpr long double kLabelRoom = 9.0L;
constexpr long double kLabelDistance = 5.0L;
// About half a digit's height.
constexpr long double kLabelDrop = 1.2L;
constexpr long double kScaleBarLength = 100.0L;
constexpr long double kScaleBarRise = 4.0L;
constexpr long double kCrossArm = 50.0L;

static_assert(kHeaderHeight == 28.0L, "the header's lines as the sheet has always laid them");
static_assert(kLabelDistance < kLabelRoom, "a label stands within its line's room");
