#pragma once
// Finding the peaks of a measured spectrum, robustly against noise and a sloping background.
//
// 1. Smoothing: a triangular moving average over 2·h + 1 samples (weights 1, 2, .., h + 1, .., 1;
//    h = 2 by default), renormalised where the window meets the ends.
// 2. Noise: σ = 1.4826 · MAD(d) / √2, the median absolute deviation of the differences d of
//    neighbouring raw intensities around their median. Differences remove the background (a slope
//    only shifts their median), the median ignores the few large differences on the flanks of
//    peaks, 1.4826 turns a MAD into a standard deviation for Gaussian noise, and √2 undoes the
//    doubling of the variance by taking differences. The smoothing divides it by
//    Σw / sqrt(Σw²) (2.06 for h = 2): σs.
// 3. Peaks: local maxima of the smoothed curve (the middle of a flat top; never the first or last
//    sample) whose prominence exceeds the threshold. Prominence, as topographers define it: the
//    height of the peak above the higher of its two bases, a side's base being the lowest point
//    between the peak and the nearest higher point on that side (or the end). Threshold:
//    max(12 σs, 1 % of the smoothed curve's range). Twelve: the noise of a flat spectrum of
//    100,000 samples has no peak more prominent than about 8 σs (its whole range); the share of
//    the range keeps a noise-free or coarsely quantised curve (σ = 0) from yielding its ripples.
// 4. Position: the vertex of the parabola through the peak sample and its neighbours on the
//    smoothed curve (kept between the neighbours).
//
// Cost: linear in the samples (the bases come from one monotonic stack a side).
#include "app/measure/Spectrum.h"

#include <cstddef>
#include <vector>

namespace Measure {

struct TPeakOptions
{
    int SmoothingHalfWidth = 2;
    double ProminenceInNoise = 12.0;
    double ProminenceShareOfRange = 0.01;
};

struct TPeak
{
    double Wavelength = 0;
    // The smoothed intensity at the peak sample.
    double Height = 0;
    double Prominence = 0;
    std::size_t Index = 0;
};

struct TPeakAnalysis
{
    std::vector<double> Smoothed;
    // σ of the raw intensities and of the smoothed curve.
    double Noise = 0;
    double SmoothedNoise = 0;
    double Threshold = 0;
    // By wavelength.
    std::vector<TPeak> Peaks;
};

TPeakAnalysis FindPeaks(const TSpectrum &spectrum, const TPeakOptions &options = {});

} // namespace Measure
