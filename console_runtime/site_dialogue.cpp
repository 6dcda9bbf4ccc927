// Site dialogue: the banners, the three questions and the echo with the correction.
#include "site_dialogue.h"

#include "console.h"

namespace {

// The maker's address opens the second banner line of every calculator.
constexpr const char* kMakerAddress = "https://sundials.example.org";

}  // namespace

void showBanner(Calculator calculator) {
  const CalculatorIdentity& identity = identityOf(calculator);
  writeLine(identity.title);
  writeText(kMakerAddress);
  writeText("  ");
  writeText(identity.name);
  endLine();
  writeLine(identity.date);
}

DesignSite askSite() {
  DesignSite site{};
  writeLine("Enter latitude      ");
  site.latitude = static_cast<double>(readNumber());
  writeLine("Enter longitude     ");
  site.longitude = static_cast<float>(readNumber());
  writeLine("Enter legal meridian");
  site.legalMeridian = static_cast<float>(readNumber());
  return site;
}

ClockCorrection reportSite(const DesignSite& site) {
  ClockCorrection correction{};
  writeFixedLine("Design latitude:     ", site.latitude, 6, 2, Precision::doubleWidth);
  writeFixedLine("Design longitude:    ", site.longitude, 6, 2, Precision::singleWidth);
  writeFixedLine("Reference meridian:  ", site.legalMeridian, 6, 2, Precision::singleWidth);
  correction.minutes = correctionMinutes(site);
  writeFixedLine("Correction to shadow ", correction.minutes, 6, 2, Precision::extendedWidth,
                 " minutes.");
  // The hours are formed only after the minutes' line is written.
  correction.hours = correctionHours(correction.minutes);
  writeFixedLine("Correction to shadow ", correction.hours, 6, 1, Precision::singleWidth,
                 " hours.");
  endLineWithBlank();
  return correction;
}
