#pragma once
// Computed values to pixel positions, one rule each: rounding and saturating a position, and
// mapping a value on a linear or logarithmic axis. The axis scale and the chart's layer mapping
// both map through it.
#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The largest pixel magnitude a computed position keeps (the int range less its lowest value).
constexpr double MaxPixelMagnitude = 2147483647.0;

// A computed pixel position rounded halves to even and saturated to +-limit. A NaN (an infinite
// value on a zero factor) has no integer value at all; it is taken as 0.
// The limit must not exceed MaxPixelMagnitude.
inline int RoundToPixel(double value, double limit = MaxPixelMagnitude)
{
    if (std::isnan(value))
        return 0;
    const double clamped = std::clamp(value, -limit, limit);
#if defined(__SSE2__)
    // The conversion instruction rounds in the current rounding mode, like nearbyint, and the
    // clamped value always fits an int; this keeps the library call off the mapping loops.
    return _mm_cvtsd_si32(_mm_set_sd(clamped));
#else
    return static_cast<int>(std::nearbyint(clamped));
#endif
}

// Integer pixel arithmetic saturated to +-limit.
inline int SaturatePixel(long long value, long long limit)
{
    return static_cast<int>(std::clamp(value, -limit, limit));
}

// The pixel of a value on an axis mapped as pixel = factor * v + offset, where v is the value on
// a linear axis and its natural logarithm on a logarithmic one, computed in the precision of
// Real. A value at or below minLogValue has no place on a logarithmic axis; it goes to
// `unshowable` (the caller's end of the axis). Rounded and saturated by RoundToPixel.
template <typename Real>
int AxisValueToPixel(Real factor, Real offset, bool logarithmic, double value, Real minLogValue,
                     double unshowable)
{
    double pixel;
    if (!logarithmic)
        pixel = static_cast<double>(factor * value + offset);
    else if (value > minLogValue)
        pixel = static_cast<double>(factor * std::log(static_cast<Real>(value)) + offset);
    else
        pixel = unshowable;
    return RoundToPixel(pixel);
}
