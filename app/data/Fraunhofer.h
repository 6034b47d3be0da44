#pragma once
// The dark lines of the Sun's spectrum with their Fraunhofer letters, generated at build time from
// app/data/fraunhofer.tsv (sources in app/data/LINES.md).
#include <span>

// The Sun's effective temperature, K: the temperature of the body whose continuum matches it.
constexpr double SunTemperature = 5772.0;

struct TFraunhoferLine
{
    // "D2", "b1", "G'": the letter a line carries in the solar spectrum.
    const char *Letter;
    // The absorbing atom with its spectrum ("Na I", "Ca II"), or the molecule ("O2") of a band
    // formed in the Earth's atmosphere.
    const char *Origin;
    // Air wavelength, nm.
    double Wavelength;
};

// Every line, in ascending order of wavelength (two lines may carry one letter: G is iron's and
// calcium's).
std::span<const TFraunhoferLine> FraunhoferLines();
