// The readings together: their circular mean, sample standard deviation and outliers.
//
// Contract.  Declinations are directions, so they are averaged as unit
// vectors: the circular mean of d1..dn is atan2(sum sin di, sum cos di),
// and readings either side of 180 (179 and -179) average to 180, not 0.
// The spread is the sample standard deviation of the readings about that
// mean, sqrt(sum w(di - mean)^2 / (n - 1)), w wrapping a difference into
// -180..180.
//
// The outliers: with three readings or more, each reading is held against
// the others (all of them but itself): it is an outlier when it lies more
// than kOutlierDeviations of their sample standard deviations from their
// circular mean, the deviation taken as at least kReadingResolution.  So a
// reading within 0.3 degree of the others' mean is never an outlier.
// Every reading is held against all the others in one pass; the outliers
// are then left out, and the result is the circular mean and the spread of
// the readings kept.  With fewer than three readings none is tested.
//   declinations 20, 20.1, 19.9, 20.05, 25 -> 25 is an outlier (the others'
//   deviation 0.085 taken as 0.1; 4.99 away, beyond 0.3); the result 20.01
//   from 4, spread 0.09
//   declinations 20, 21, 22 -> none is (22 lies 1.5 from the mean of 20 and
//   21, within three times their 0.71; 21 lies on the mean of 20 and 22)
//   declinations 20, 20, 20.11 -> none is (20.11 lies 0.11 from 20 and 20,
//   whose deviation 0 is taken as 0.1)
// Directions that cancel (as 0 and 180) have no mean; their spread, of the
// order of a hundred degrees, says that the readings disagree.
#pragma once

#include "survey.h"

constexpr double kOutlierDeviations = 3.0;
// Degrees.  An angle on the board is read with a protractor no finer than
// about a tenth of a degree, and the declination carries the angle's error
// whole; readings that agree to that resolution (two of them alike, say)
// show a deviation below what the board can tell, and three times that
// would throw honest readings away.  The others' deviation is taken as at
// least this.
constexpr double kReadingResolution = 0.1;

// The circular mean of count declinations (count >= 1), in (-180, 180].
double circularMean(const double* declinations, int count);

// The sample standard deviation of the declinations about mean (count >= 2).
double sampleDeviation(const double* declinations, int count, double mean);

// Marks the outliers among the readings and gives the result of the rest.
// False, with nothing marked, when every reading would be left out.
bool summarizeSurvey(Readings& readings, SurveyResult& result);
