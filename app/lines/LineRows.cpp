#include "app/lines/LineRows.h"

#include "app/data/Elements.h"
#include "app/data/SpectralLines.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int HydrogenAtomicNumber = 1;

} // namespace

std::vector<TLineRow> LineRows(const TBandDescription &band, double low, double high,
                               double shiftFactor)
{
    if (low > high)
        std::swap(low, high);
    const auto lines = ElementLines(band.AtomicNumber);
    std::vector<TLineRow> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double shown = lines[i].Wavelength * shiftFactor;
        if (shown < low || shown > high)
            continue;
        TLineRow row;
        row.AtomicNumber = band.AtomicNumber;
        row.Index = i;
        row.RestAirNm = lines[i].Wavelength;
        row.AirNm = shown;
        row.Spectrum = lines[i].Spectrum;
        row.RelativeIntensity = lines[i].RelativeIntensity;
        row.RelativeStrength = RelativeStrength(lines, i);
        row.Strength = LineStrengthClass(row.RelativeStrength);
        row.Photon = Physics::PhotonNumbersFromAir(shown);
        // The transition is a property of the line, found at its rest wavelength.
        if (band.AtomicNumber == HydrogenAtomicNumber)
            row.Transition = Physics::MatchHydrogenTransition(row.RestAirNm, TransitionToleranceNm);
        row.Colour = WavelengthToColor(shown);
        rows.push_back(std::move(row));
    }
    // The data are ascending and a positive factor keeps the order; sorted all the same, so the
    // list is in order whatever the data file holds.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TLineRow &a, const TLineRow &b) { return a.AirNm < b.AirNm; });
    return rows;
}

std::optional<std::size_t> NearestRow(const std::vector<TLineRow> &rows, double wavelengthNm)
{
    std::optional<std::size_t> nearest;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!nearest ||
            std::abs(rows[i].AirNm - wavelengthNm) < std::abs(rows[*nearest].AirNm - wavelengthNm))
            nearest = i;
    return nearest;
}
