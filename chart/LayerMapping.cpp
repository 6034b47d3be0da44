#include "chart/LayerMapping.h"

#include "base/PixelMapping.h"

#include <cmath>

namespace {

// Axis coordinate in the units the factors are computed in: ln v on a logarithmic axis.
long double AxisValue(long double v, bool logarithmic)
{
    return logarithmic ? std::log(v) : v;
}

// Factor and offset that map `low` to pixel `lowPixel` and `high` to `highPixel`:
// pixel = factor * v + offset. The pixel span is the signed distance highPixel - lowPixel.
void FitAxis(long double low, long double high, int lowPixel, int highPixel, long double &factor,
             long double &offset)
{
    factor = static_cast<long double>(highPixel - lowPixel) / (high - low);
    offset =
        (static_cast<long double>(lowPixel) * high - static_cast<long double>(highPixel) * low) /
        (high - low);
}

// A range the mapping cannot represent (equal ends, or an end at or below zero on a logarithmic
// axis that was accepted while the chart was loading) gives an infinite or NaN factor; such an
// axis is treated like one without plot extent, so that no NaN reaches the pixel coordinates.
bool Representable(long double factor, long double offset)
{
    return std::isfinite(factor) && std::isfinite(offset);
}

// Middle of an axis range in data units; the geometric middle on a logarithmic axis.
double RangeMiddle(const TAxisRange &range)
{
    if (range.Logarithmic && range.Low > 0 && range.High > 0)
        return std::sqrt(range.Low) * std::sqrt(range.High);
    return range.Low / 2 + range.High / 2;
}

} // namespace

int TAxisPixelMap::ExtendedPixel(double value) const
{
    return AxisValueToPixel(Factor, Offset, Logarithmic, value, MinLogValue, Unshowable);
}

TLayerMapping::TLayerMapping(const TChartGeometry &geometry, const TAxisRange &x,
                             const TAxisRange &y)
    : geometry_(geometry), x_(x), y_(y)
{
    long double &xFactor = xMap_.Factor;
    long double &xOffset = xMap_.Offset;
    if (geometry.PlotWidth() > 0) {
        FitAxis(AxisValue(x.Low, x.Logarithmic), AxisValue(x.High, x.Logarithmic),
                geometry.PlotLeft(), geometry.PlotRight(), xFactor, xOffset);
    }
    if (geometry.PlotWidth() <= 0 || !Representable(xFactor, xOffset)) {
        xFactor = 0.0L;
        xOffset = static_cast<long double>(geometry.Width) / 2;
    }
    // y grows upward: High maps to the top edge, Low to the bottom edge.
    long double &yFactor = yMap_.Factor;
    long double &yOffset = yMap_.Offset;
    if (geometry.PlotHeight() > 0) {
        FitAxis(AxisValue(y.Low, y.Logarithmic), AxisValue(y.High, y.Logarithmic),
                geometry.PlotBottom(), geometry.PlotTop(), yFactor, yOffset);
    }
    if (geometry.PlotHeight() <= 0 || !Representable(yFactor, yOffset)) {
        yFactor = 0.0L;
        yOffset = static_cast<long double>(geometry.Height) / 2;
    }
    // Values a logarithmic axis cannot show go to its low end: x to the control's left edge,
    // y to its bottom edge, or the other ends when the axis is reversed.
    xMap_.Logarithmic = x.Logarithmic;
    xMap_.Unshowable = x.Reversed() ? geometry.Width : 0;
    yMap_.Logarithmic = y.Logarithmic;
    yMap_.Unshowable = y.Reversed() ? 0 : geometry.Height;
    xMap_.Prepare();
    yMap_.Prepare();
}

double TLayerMapping::PixelToDataX(int px) const
{
    if (xMap_.Factor == 0.0L)
        return RangeMiddle(x_);
    const long double v = (px - xMap_.Offset) / xMap_.Factor;
    return static_cast<double>(x_.Logarithmic ? std::exp(v) : v);
}

double TLayerMapping::PixelToDataY(int py) const
{
    if (yMap_.Factor == 0.0L)
        return RangeMiddle(y_);
    const long double v = (py - yMap_.Offset) / yMap_.Factor;
    return static_cast<double>(y_.Logarithmic ? std::exp(v) : v);
}
