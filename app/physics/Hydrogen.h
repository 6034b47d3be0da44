#pragma once
// Hydrogen's lines from the Rydberg formula: 1/λvac = R_H (1/n_lower² - 1/n_upper²), with the
// Rydberg constant of hydrogen R_H (reduced mass, Constants.h). The formula leaves out fine
// structure and the Lamb shift, which move the visible lines by less than 0.01 nm; the measured
// Balmer lines lie within 0.005 nm of it.
//
// Names: the series by its lower level (Lyman 1, Balmer 2, Paschen 3, Brackett 4, Pfund 5,
// Humphreys 6), the line by its step, in Greek letters (α for n_upper = n_lower + 1, β for + 2, ...
// up to κ; beyond that the upper level's number: "Balmer 15").
#include <optional>
#include <string>

namespace Physics {

// Lowest and highest lower level that has a series name.
constexpr int FirstNamedSeries = 1;
constexpr int LastNamedSeries = 6;
// The highest upper level the matching tries: above it, the lines of a series lie closer than
// the data's 0.01 nm near its limit and no measured line is told from its neighbours.
constexpr int HighestMatchedLevel = 40;

struct THydrogenTransition
{
    int Upper = 0;
    int Lower = 0;

    bool operator==(const THydrogenTransition &) const = default;
};

// Vacuum and air wavelengths (nm) of the transition; requires 1 <= Lower < Upper.
double HydrogenVacuumWavelength(THydrogenTransition transition);
double HydrogenAirWavelength(THydrogenTransition transition);

// "Balmer", ...; empty for a lower level without a name.
std::string HydrogenSeriesName(int lower);
// "Balmer α" (UTF-8), "Balmer 15" beyond κ; empty when the series has no name.
std::string HydrogenLineName(THydrogenTransition transition);
// "3 → 2" (UTF-8).
std::string HydrogenTransitionText(THydrogenTransition transition);

// The transition whose air wavelength lies nearest to `airNm` and within `toleranceNm`, over the
// named series and upper levels up to HighestMatchedLevel; none when no line is that near.
std::optional<THydrogenTransition> MatchHydrogenTransition(double airNm, double toleranceNm);

} // namespace Physics
