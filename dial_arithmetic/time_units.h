// Units of time and of the sun's hour angle that every dial shares.
//
// Whole numbers, so exact at any width they are widened to.
#pragma once

constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 24 * kMinutesPerHour;
// Minutes from midnight to noon: a time M minutes from noon is kNoonMinutes + M of its day.
constexpr int kNoonMinutes = kMinutesPerDay / 2;
// Hour angle per hour of time: the sun turns 360 degrees in 24 hours.
constexpr int kDegreesPerHour = 15;
