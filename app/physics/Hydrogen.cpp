// Hydrogen's Rydberg transitions and their names.
#include "app/physics/Hydrogen.h"

#include "app/physics/Constants.h"
#include "app/physics/Photon.h"

#include <cmath>

namespace Physics {

namespace {

// α, β, γ, δ, ε, ζ, η, θ, ι, κ in UTF-8.
constexpr const char *GreekLetters[] = {"\xCE\xB1", "\xCE\xB2", "\xCE\xB3", "\xCE\xB4", "\xCE\xB5",
                                        "\xCE\xB6", "\xCE\xB7", "\xCE\xB8", "\xCE\xB9", "\xCE\xBA"};
constexpr const char *SeriesNames[] = {"Lyman",    "Balmer", "Paschen",
                                       "Brackett", "Pfund",  "Humphreys"};

} // namespace

double HydrogenVacuumWavelength(THydrogenTransition transition)
{
    const double lower = transition.Lower;
    const double upper = transition.Upper;
    const double perMetre = RydbergHydrogen * (1.0 / (lower * lower) - 1.0 / (upper * upper));
    return 1e9 / perMetre;
}

double HydrogenAirWavelength(THydrogenTransition transition)
{
    return VacuumToAir(HydrogenVacuumWavelength(transition));
}

std::string HydrogenSeriesName(int lower)
{
    if (lower < FirstNamedSeries || lower > LastNamedSeries)
        return {};
    return SeriesNames[lower - FirstNamedSeries];
}

std::string HydrogenLineName(THydrogenTransition transition)
{
    const std::string series = HydrogenSeriesName(transition.Lower);
    if (series.empty() || transition.Upper <= transition.Lower)
        return {};
    const int step = transition.Upper - transition.Lower;
    constexpr int letters = int(std::size(GreekLetters));
    return series + ' ' +
           (step <= letters ? std::string(GreekLetters[step - 1])
                            : std::to_string(transition.Upper));
}

std::string HydrogenTransitionText(THydrogenTransition transition)
{
    return std::to_string(transition.Upper) + " \xE2\x86\x92 " + std::to_string(transition.Lower);
}

std::optional<THydrogenTransition> MatchHydrogenTransition(double airNm, double toleranceNm)
{
    std::optional<THydrogenTransition> best;
    double bestDistance = toleranceNm;
    for (int lower = FirstNamedSeries; lower <= LastNamedSeries; ++lower) {
        for (int upper = lower + 1; upper <= HighestMatchedLevel; ++upper) {
            const THydrogenTransition transition{upper, lower};
            const double distance = std::fabs(HydrogenAirWavelength(transition) - airNm);
            if (distance <= bestDistance) {
                best = transition;
                bestDistance = distance;
            }
        }
    }
    return best;
}

} // namespace Physics
