// The limits of what may be asked for, which the command line checks and the later stages keep.
//
// Contract.  Lengths in millimetres.  A radius below kMinimumRadius leaves
// the hour lines' labels no room; a nodus below kMinimumNodusHeight draws
// date curves too small to read; a sheet's side above kMaxSheetSide (five
// metres: a plotter roll's length, and within a PDF page's largest side,
// 200 inches) is refused.  The layout (sheet_plan.h, line_layout.h) refuses
// a sheet that leaves less than these, so that no value the command line
// takes is drawn below its limit.
#pragma once

constexpr long double kMinimumRadius = 20.0L;
constexpr long double kMinimumNodusHeight = 5.0L;
// A parallel-line dial's style lower than this sets its hour lines too close to read.
constexpr long double kMinimumStyleHeight = 5.0L;
constexpr long long kMaxSheetSide = 5000;
