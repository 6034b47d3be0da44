// The peak finder: smoothing, a noise estimate from the differences, prominence.
#include "app/measure/PeakFinder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Measure {

namespace {

// Turns a median absolute deviation into a standard deviation for Gaussian noise.
constexpr double MadToSigma = 1.4826;

std::vector<double> Smooth(const std::vector<double> &y, int halfWidth, double &noiseFactor)
{
    const std::size_t n = y.size();
    const int h = std::max(halfWidth, 0);
    double sum = 0, sumOfSquares = 0;
    for (int k = -h; k <= h; ++k) {
        const double w = h + 1 - std::abs(k);
        sum += w;
        sumOfSquares += w * w;
    }
    noiseFactor = std::sqrt(sumOfSquares) / sum;
    std::vector<double> smoothed(n);
    for (std::size_t i = 0; i < n; ++i) {
        double total = 0, weights = 0;
        const std::size_t from = i >= std::size_t(h) ? i - h : 0;
        const std::size_t to = std::min(n - 1, i + h);
        for (std::size_t j = from; j <= to; ++j) {
            const double w = h + 1 - std::abs(double(j) - double(i));
            total += w * y[j];
            weights += w;
        }
        smoothed[i] = total / weights;
    }
    return smoothed;
}

double Median(std::vector<double> &values)
{
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    double median = values[middle];
    if (values.size() % 2 == 0) {
        const double below = *std::max_element(values.begin(), values.begin() + middle);
        median = (median + below) / 2;
    }
    return median;
}

double NoiseOfDifferences(const std::vector<double> &y)
{
    if (y.size() < 3)
        return 0;
    std::vector<double> d(y.size() - 1);
    for (std::size_t i = 0; i + 1 < y.size(); ++i)
        d[i] = y[i + 1] - y[i];
    const double centre = Median(d);
    for (double &value : d)
        value = std::fabs(value - centre);
    return MadToSigma * Median(d) / std::sqrt(2.0);
}

// For every sample the lowest value between it and the nearest strictly higher sample in the
// direction walked (or the end), the sample itself included.
template <typename Index> std::vector<double> Bases(const std::vector<double> &y, Index index)
{
    const std::size_t n = y.size();
    std::vector<double> base(n);
    // Each entry: a sample and the lowest value since the entry below it on the stack.
    std::vector<std::pair<double, double>> stack;
    stack.reserve(64);
    for (std::size_t k = 0; k < n; ++k) {
        const double value = y[index(k)];
        double lowest = value;
        while (!stack.empty() && stack.back().first <= value) {
            lowest = std::min(lowest, stack.back().second);
            stack.pop_back();
        }
        base[index(k)] = lowest;
        stack.emplace_back(value, lowest);
    }
    return base;
}

double Vertex(const TSpectrum &spectrum, const std::vector<double> &y, std::size_t i)
{
    const double x0 = spectrum.Wavelength[i - 1], x1 = spectrum.Wavelength[i],
                 x2 = spectrum.Wavelength[i + 1];
    const double y0 = y[i - 1], y1 = y[i], y2 = y[i + 1];
    const double denominator = (x0 - x1) * (x0 - x2) * (x1 - x2);
    const double a = (x2 * (y1 - y0) + x1 * (y0 - y2) + x0 * (y2 - y1)) / denominator;
    const double b =
        (x2 * x2 * (y0 - y1) + x1 * x1 * (y2 - y0) + x0 * x0 * (y1 - y2)) / denominator;
    const double vertex = -b / (2 * a);
    // Not a maximum, or values so large that the arithmetic overflowed: the sample itself.
    if (!(a < 0) || !std::isfinite(vertex))
        return x1;
    return std::clamp(vertex, x0, x2);
}

} // namespace

TPeakAnalysis FindPeaks(const TSpectrum &spectrum, const TPeakOptions &options)
{
    TPeakAnalysis analysis;
    const std::vector<double> &raw = spectrum.Intensity;
    const std::size_t n = raw.size();
    double noiseFactor = 1;
    analysis.Smoothed = Smooth(raw, options.SmoothingHalfWidth, noiseFactor);
    analysis.Noise = NoiseOfDifferences(raw);
    analysis.SmoothedNoise = analysis.Noise * noiseFactor;
    if (n < 3)
        return analysis;
    const std::vector<double> &y = analysis.Smoothed;
    const auto [lowest, highest] = std::minmax_element(y.begin(), y.end());
    analysis.Threshold = std::max(options.ProminenceInNoise * analysis.SmoothedNoise,
                                  options.ProminenceShareOfRange * (*highest - *lowest));
    const std::vector<double> left = Bases(y, [](std::size_t k) { return k; });
    const std::vector<double> right = Bases(y, [n](std::size_t k) { return n - 1 - k; });
    for (std::size_t i = 1; i + 1 < n;) {
        if (!(y[i] > y[i - 1])) {
            ++i;
            continue;
        }
        std::size_t last = i;
        while (last + 1 < n && y[last + 1] == y[i])
            ++last;
        if (last + 1 >= n || !(y[last + 1] < y[i])) {
            i = last + 1;
            continue;
        }
        const double prominence = y[i] - std::max(left[i], right[last]);
        if (prominence > analysis.Threshold) {
            const std::size_t middle = (i + last) / 2;
            TPeak peak;
            peak.Index = middle;
            peak.Height = y[middle];
            peak.Prominence = prominence;
            peak.Wavelength = i == last ? Vertex(spectrum, y, i) : spectrum.Wavelength[middle];
            analysis.Peaks.push_back(peak);
        }
        i = last + 1;
    }
    return analysis;
}

} // namespace Measure
