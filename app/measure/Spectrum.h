#pragma once
// A measured spectrum: intensities at wavelengths (nm), sorted by wavelength, each wavelength once.
#include <cstddef>
#include <vector>

namespace Measure {

struct TSpectrum
{
    std::vector<double> Wavelength;
    std::vector<double> Intensity;

    std::size_t Size() const { return Wavelength.size(); }
};

} // namespace Measure
