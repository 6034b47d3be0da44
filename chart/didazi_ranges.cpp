// Ranges of the chart's layers: setting a view, joined layers, clamping to the range limits,
// and the data-to-pixel mapping of every layer.
#include "chart/VEX_didazi.h"

#include <cmath>
#include <limits>

namespace {

// Factor by which equal ends of a logarithmic range are moved apart.
constexpr long double LogWidening = 1.1L;

bool IsLayer(int layer)
{
    return layer >= 1 && layer <= TCustomDIdazi::LayerCount;
}

// Moves equal range ends apart: by 10 % each way on a logarithmic axis, by MinRange in all on a
// linear one.
void WidenEqualBounds(const TScaleProps &props, long double &low, long double &high)
{
    if (props.Logarithmic()) {
        low /= LogWidening;
        high *= LogWidening;
        return;
    }
    const long double minRange = props.MinRange();
    low -= minRange / 2;
    high += minRange / 2;
    // Rounding at the magnitude of the ends can leave the width a hair below MinRange, and the
    // store would then refuse the range altogether; the upper end moves out by the last bits.
    while (std::fabs(high - low) < minRange)
        high = std::nextafter(high, std::numeric_limits<long double>::infinity());
}

} // namespace

void TCustomDIdazi::SetViewRange(int layer, long double xLow, long double yLow, long double xHigh,
                                 long double yHigh)
{
    if (layer < 0 || layer > LayerCount)
        return;
    // One locked section for the whole call, so that a view change paints once, after all
    // layers have their new ranges.
    const bool wasLocked = paintLocked_;
    paintLocked_ = true;
    const int first = layer == 0 ? 1 : layer;
    const int last = layer == 0 ? LayerCount : layer;
    for (int n = first; n <= last; ++n)
        SetLayerRange(n, false, xLow, yLow, xHigh, yHigh);
    RestorePaintLock(wasLocked);
    if (autoRedraw_ && !loading_)
        Paint();
}

void TCustomDIdazi::SetRangeLimits(double xLow, double yLow, double xHigh, double yHigh)
{
    limitXLow_ = xLow;
    limitYLow_ = yLow;
    limitXHigh_ = xHigh;
    limitYHigh_ = yHigh;
}

void TCustomDIdazi::SetLayerRange(int layer, bool clamp, long double x1, long double y1,
                                  long double x2, long double y2)
{
    const TScaleProps *xProps = XScaleProps(layer);
    const TScaleProps *yProps = YScaleProps(layer);
    if (x1 == x2)
        WidenEqualBounds(*xProps, x1, x2);
    if (y1 == y2)
        WidenEqualBounds(*yProps, y1, y2);
    if (isometric_) {
        const TChartGeometry g = Geometry();
        const double centre = static_cast<double>((y1 + y2) / 2);
        const long double half =
            (x2 - x1) * (g.PlotHeight() + 1) / (g.PlotWidth() + 1) * aspectY_ / aspectX_ / 2;
        y2 = centre + half;
        y1 = centre - half;
    }
    PropagateLayerRange(layer, clamp, x1, y1, x2, y2);
}

void TCustomDIdazi::PropagateLayerRange(int layer, bool clamp, long double x1, long double y1,
                                        long double x2, long double y2)
{
    if (!IsLayer(layer))
        return;
    const bool wasLocked = paintLocked_;
    paintLocked_ = true;
    // A joined axis follows its leader and cannot be moved by itself.
    if (jointLayers_->XControlledBy(layer) != layer) {
        x1 = XScaleProps(layer)->RangeLow();
        x2 = XScaleProps(layer)->RangeHigh();
    }
    if (jointLayers_->YControlledBy(layer) != layer) {
        y1 = YScaleProps(layer)->RangeLow();
        y2 = YScaleProps(layer)->RangeHigh();
    }
    ApplyLayerRange(layer, clamp, x1, y1, x2, y2);
    for (int i = 1; i <= LayerCount; ++i) {
        const int xLeader = jointLayers_->XControlledBy(i);
        const int yLeader = jointLayers_->YControlledBy(i);
        if (i == layer || (xLeader != layer && yLeader != layer))
            continue;
        const TScaleProps *x = XScaleProps(xLeader);
        const TScaleProps *y = YScaleProps(yLeader);
        ApplyLayerRange(i, false, x->RangeLow(), y->RangeLow(), x->RangeHigh(), y->RangeHigh());
    }
    SetPaintLocked(wasLocked);
}

// The eight clamping steps: an end beyond a limit is put on the limit; where the mouse action
// pans, the other end keeps the width, so a pan stops at the edge while a zoom drag is cut.
void TCustomDIdazi::ClampToLimits(long double &x1, long double &y1, long double &x2,
                                  long double &y2) const
{
    const long double dx = x2 - x1;
    const long double dy = y2 - y1;
    const bool keepWidth = mouseAction_ == maPan || mouseAction_ == maPanHoriz;
    const bool keepHeight = mouseAction_ == maPan || mouseAction_ == maPanVert;
    auto clampAxis = [](long double &a, long double &b, long double d, long double low,
                        long double high, bool keep) {
        if (a < low) {
            a = low;
            if (keep)
                b = a + d;
        }
        if (a > high) {
            a = high;
            if (keep)
                b = a + d;
        }
        if (b < low) {
            b = low;
            if (keep)
                a = b - d;
        }
        if (b > high) {
            b = high;
            if (keep)
                a = b - d;
        }
    };
    clampAxis(x1, x2, dx, limitXLow_, limitXHigh_, keepWidth);
    clampAxis(y1, y2, dy, limitYLow_, limitYHigh_, keepHeight);
}

// Writes a range into the fields without the setters: a width below MinRange is refused, and
// on a logarithmic axis each end below MinLogValue is refused on its own.
void TCustomDIdazi::StoreRange(TScaleProps *props, long double low, long double high)
{
    if (std::fabs(low - high) < props->MinRange())
        return;
    if (!props->Logarithmic()) {
        props->rangeHigh_ = static_cast<double>(high);
        props->rangeLow_ = static_cast<double>(low);
        return;
    }
    if (low >= MinLogValue)
        props->rangeLow_ = static_cast<double>(low);
    if (high >= MinLogValue)
        props->rangeHigh_ = static_cast<double>(high);
}

void TCustomDIdazi::ApplyLayerRange(int layer, bool clamp, long double x1, long double y1,
                                    long double x2, long double y2)
{
    if (!IsLayer(layer))
        return;
    const bool hasLimits =
        limitXLow_ != 0 || limitYLow_ != 0 || limitXHigh_ != 0 || limitYHigh_ != 0;
    if (clamp && hasLimits)
        ClampToLimits(x1, y1, x2, y2);
    Layer &target = layers_[layer];
    StoreRange(target.xProps, x1, x2);
    StoreRange(target.yProps, y1, y2);
    SyncScale(target.xScale, target.xProps);
    SyncScale(target.yScale, target.yProps);
    UpdateScaleFactors();
}

void TCustomDIdazi::UpdateScaleFactors()
{
    if (loading_)
        return;
    const TChartGeometry geometry = Geometry();
    for (int n = 1; n <= LayerCount; ++n) {
        Layer &layer = layers_[n];
        if (!layer.xProps || !layer.yProps)
            continue;
        const TAxisRange x{layer.xProps->RangeLow(), layer.xProps->RangeHigh(),
                           layer.xProps->Logarithmic()};
        const TAxisRange y{layer.yProps->RangeLow(), layer.yProps->RangeHigh(),
                           layer.yProps->Logarithmic()};
        layer.mapping = TLayerMapping(geometry, x, y);
    }
}

const TLayerMapping &TCustomDIdazi::LayerMapping(int layer) const
{
    return LayerAt(layer).mapping;
}

QPoint TCustomDIdazi::DataToPixel(int layer, double x, double y) const
{
    return LayerAt(layer).mapping.DataToPixel(x, y);
}

QPointF TCustomDIdazi::PixelToData(int layer, int pixX, int pixY) const
{
    return LayerAt(layer).mapping.PixelToData(pixX, pixY);
}
