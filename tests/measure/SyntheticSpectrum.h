#pragma once
// Synthetic measured spectra for the tests and the benchmark: Gaussian lines on a sloping
// background with Gaussian noise, from a fixed seed (std::mt19937 is the same everywhere; the
// Gaussian numbers are made here by Box and Muller, so they do not depend on the library).
#include "app/measure/ReferenceLines.h"
#include "app/measure/Spectrum.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace SyntheticSpectra {

struct TLine
{
    double Wavelength;
    double Height;
};

struct TShape
{
    double Low = 380, High = 780, Step = 0.02;
    // Gaussian σ of every line, nm.
    double Width = 0.06;
    double Noise = 5;
    double Background = 200;
    // Background rise per nm.
    double Slope = 0.5;
    std::uint32_t Seed = 1;
};

inline Measure::TSpectrum Make(const std::vector<TLine> &lines, const TShape &shape)
{
    std::mt19937 engine(shape.Seed);
    auto gaussian = [&engine] {
        const double u1 = (double(engine()) + 1.0) / 4294967297.0;
        const double u2 = double(engine()) / 4294967296.0;
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
    };
    Measure::TSpectrum spectrum;
    const auto count = std::size_t(std::llround((shape.High - shape.Low) / shape.Step)) + 1;
    for (std::size_t i = 0; i < count; ++i) {
        const double w = shape.Low + double(i) * shape.Step;
        double y = shape.Background + shape.Slope * (w - shape.Low) + shape.Noise * gaussian();
        for (const TLine &line : lines) {
            const double z = (w - line.Wavelength) / shape.Width;
            if (std::fabs(z) < 8)
                y += line.Height * std::exp(-0.5 * z * z);
        }
        spectrum.Wavelength.push_back(w);
        spectrum.Intensity.push_back(y);
    }
    return spectrum;
}

// The lines of one spectrum ("Hg I") as a lamp shows them: heights proportional to the relative
// intensities, the strongest `height` high, every line moved by `shift` nm.
inline std::vector<TLine> LampLines(const std::vector<Measure::TReferenceLine> &reference,
                                    const std::string &spectrum, double height, double shift = 0)
{
    double strongest = 0;
    for (const auto &line : reference)
        if (line.Spectrum == spectrum)
            strongest = std::max(strongest, line.RelativeIntensity);
    std::vector<TLine> lines;
    for (const auto &line : reference)
        if (line.Spectrum == spectrum)
            lines.push_back({line.Wavelength + shift, height * line.RelativeIntensity / strongest});
    return lines;
}

// The element table kept with the tests.
inline std::vector<Measure::TReferenceLine> ReferenceLinesFrom(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    return Measure::ParseReferenceLines(text);
}

} // namespace SyntheticSpectra
