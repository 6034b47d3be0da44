#pragma once
// The reference lines that measured peaks are matched against: every element's lines, each with
// its spectrum ("Hg I" neutral, "Hg II" singly ionised) and its relative intensity (comparable only
// within one spectrum).
#include <string>
#include <string_view>
#include <vector>

namespace Measure {

struct TReferenceLine
{
    int AtomicNumber = 0;
    std::string Symbol;
    // In air, nm.
    double Wavelength = 0;
    std::string Spectrum;
    double RelativeIntensity = 0;
};

// Lines from tab-separated text with the columns atomic number, symbol, wavelength in air (nm),
// spectrum, relative intensity (further columns ignored), as the element table is written. The
// header row and rows that do not have these columns are skipped.
std::vector<TReferenceLine> ParseReferenceLines(std::string_view text);

} // namespace Measure
