// TAxisModel: the mapping derived from an axis' range, size and margins.
#include "scale/AxisModel.h"

#include "base/PixelMapping.h"

#include <algorithm>
#include <cmath>

void TAxisModel::Take(const TAxisModel &value)
{
    // The mapping is derived by its owner (ComputeMapping), never taken.
    const double factor = PixelFactor;
    const double offset = PixelOffset;
    *this = value;
    PixelFactor = factor;
    PixelOffset = offset;
    Width = std::max(0, value.Width);
    Height = std::max(0, value.Height);
    MinTicks = value.MinTicks == 0 ? 0 : std::clamp(value.MinTicks, MinTickCount, MaxTickCount);
    DecPlaces = std::clamp(value.DecPlaces, MinDecPlaces, MaxDecPlaces);
    if (LabelType == ftDateTime)
        Logarithmic = false;
    if (LabelType == ftTime)
        DecPlaces = 4;
    if (RangeLow == RangeHigh)
        RangeLow = RangeHigh + 1;
}

void TAxisModel::ComputeMapping()
{
    if (RangeHigh == RangeLow)
        return;
    const bool vertical = IsVertical();
    const int extent = vertical ? Height : Width;
    const int n =
        vertical ? extent - MarginTop - MarginBottom - 1 : extent - MarginLeft - MarginRight - 1;
    if (n <= 0) {
        PixelFactor = 0;
        // The exact middle: for an odd extent it lies between two pixels.
        PixelOffset = extent / 2.0;
        return;
    }
    // Horizontal axes start at RangeLow on the left; vertical ones at RangeHigh on top.
    const double startMargin = vertical ? MarginTop : MarginLeft;
    double first = vertical ? RangeHigh : RangeLow;
    double last = vertical ? RangeLow : RangeHigh;
    if (Logarithmic) {
        if (RangeLow <= 0 || RangeHigh <= 0)
            return;
        first = std::log(first);
        last = std::log(last);
    }
    PixelFactor = n / (last - first);
    PixelOffset = startMargin - PixelFactor * first;
}

int TAxisModel::ValueToPixel(double value) const
{
    const bool ascending = RangeHigh >= RangeLow;
    const int lowEnd = IsVertical() ? (ascending ? Height : 0) : (ascending ? 0 : Width);
    return AxisValueToPixel(PixelFactor, PixelOffset, Logarithmic, value, MinLogValue, lowEnd);
}

int TAxisModel::AxisPosition(int offsetX, int offsetY) const
{
    switch (ScaleType) {
    case sctXB:
        return offsetY + Height - MarginBottom - 1;
    case sctXT:
        return offsetY + MarginTop;
    case sctYL:
        return offsetX + MarginLeft;
    case sctYR:
        return offsetX + Width - MarginRight - 1;
    }
    return 0;
}
