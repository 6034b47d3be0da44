// Ranges and layers of the chart: creating the layers, setting a view, joined layers, clamping to
// the range limits, the data-to-pixel mapping of every layer, and laying each layer's two axes
// out from their property objects.
#include "chart/ChartRanges.h"

#include "chart/ChartNavigation.h"
#include "chart/ChartPaintBatch.h"
#include "chart/VEX_didazi.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Colour of each layer's axes, layer 1 first.
constexpr std::array<TColor, ChartLayerCount> LayerPalette = {
    clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
    clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};

// Distance between the stacked axes of consecutive layer pairs, in pixels.
constexpr int XScaleSpacing = 30;
constexpr int YScaleSpacing = 50;

// Factor by which equal ends of a logarithmic range are moved apart.
constexpr long double LogWidening = 1.1L;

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

TChartRanges::TChartRanges(TCustomDIdazi &chart) : chart_(chart) {}

// ---------------------------------------------------------------------------------------------
// Life

void TChartRanges::CreateJointLayers()
{
    jointLayers_ = new TJointLayers(&chart_, &chart_);
    jointLayers_->OnChange = [this](QObject *) { chart_.RepaintIfAuto(); };
}

void TChartRanges::CreateLayers()
{
    const TNotifyEvent propsChanged = [this](QObject *) { ScalePropsChanged(); };
    for (int n = 1; n <= LayerCount; ++n) {
        Layer &layer = layers_[n];
        const int pairIndex = (n - 1) / 2;
        const bool odd = n % 2 == 1;

        // Placement and colour are given before the notification is connected.
        layer.xProps = new TScalePropsHoriz(&chart_);
        layer.xProps->SetScaleTypeCode(odd ? sctXT : sctXB);
        layer.xProps->SetScalePos(pairIndex * XScaleSpacing);
        layer.xProps->SetColorScale(LayerPalette[n - 1]);
        layer.xProps->OnChange = propsChanged;
        layer.xProps->DateFormat()->OnChange = propsChanged;

        layer.yProps = new TScalePropsVert(&chart_);
        layer.yProps->SetScaleTypeCode(odd ? sctYR : sctYL);
        layer.yProps->SetScalePos(pairIndex * YScaleSpacing);
        layer.yProps->SetColorScale(LayerPalette[n - 1]);
        layer.yProps->OnChange = propsChanged;
        layer.yProps->DateFormat()->OnChange = propsChanged;
    }
}

void TChartRanges::Destroy()
{
    for (Layer &layer : layers_) {
        delete layer.xProps;
        delete layer.yProps;
        layer.xProps = nullptr;
        layer.yProps = nullptr;
    }
    delete jointLayers_;
    jointLayers_ = nullptr;
}

void TChartRanges::FinishLoading()
{
    for (int n = 1; n <= LayerCount; ++n) {
        Layer &layer = layers_[n];
        LayOutAxes(layer);
        layer.xProps->SetLoadingFlag(false);
        layer.yProps->SetLoadingFlag(false);
    }
}

// ---------------------------------------------------------------------------------------------
// The range chain

void TChartRanges::SetViewRange(int layer, long double xLow, long double yLow, long double xHigh,
                                long double yHigh)
{
    // Layer 0 stands for all of them.
    if (layer != 0 && !TLayerIndex::Valid(layer))
        return;
    // One locked section for the whole call, so that a view change paints once, after all
    // layers have their new ranges.
    {
        const TPaintBatch batch(chart_, TPaintBatch::TEnd::Restore);
        const int first = layer == 0 ? 1 : layer;
        const int last = layer == 0 ? LayerCount : layer;
        for (int n = first; n <= last; ++n)
            SetLayerRange(n, false, xLow, yLow, xHigh, yHigh);
    }
    if (chart_.AutoRedraw() && !chart_.Loading())
        chart_.Paint();
}

void TChartRanges::SetRangeLimits(double xLow, double yLow, double xHigh, double yHigh)
{
    limitXLow_ = xLow;
    limitYLow_ = yLow;
    limitXHigh_ = xHigh;
    limitYHigh_ = yHigh;
}

void TChartRanges::SetLayerRange(int layer, bool clamp, long double x1, long double y1,
                                 long double x2, long double y2)
{
    const TScaleProps *xProps = XScaleProps(layer);
    const TScaleProps *yProps = YScaleProps(layer);
    if (x1 == x2)
        WidenEqualBounds(*xProps, x1, x2);
    if (y1 == y2)
        WidenEqualBounds(*yProps, y1, y2);
    if (chart_.Isometric()) {
        const double centre = static_cast<double>((y1 + y2) / 2);
        const long double half = IsometricHalfHeight(x2 - x1);
        y2 = centre + half;
        y1 = centre - half;
    }
    PropagateLayerRange(layer, clamp, x1, y1, x2, y2);
}

void TChartRanges::PropagateLayerRange(int layer, bool clamp, long double x1, long double y1,
                                       long double x2, long double y2)
{
    if (!TLayerIndex::Valid(layer))
        return;
    const TPaintBatch batch(chart_);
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
}

// The eight clamping steps: an end beyond a limit is put on the limit; where the mouse action
// pans, the other end keeps the width, so a pan stops at the edge while a zoom drag is cut.
void TChartRanges::ClampToLimits(long double &x1, long double &y1, long double &x2,
                                 long double &y2) const
{
    const TMouseActMode action = chart_.MouseAction();
    const bool keepWidth = action == maPan || action == maPanHoriz;
    const bool keepHeight = action == maPan || action == maPanVert;
    const TNavSpan x =
        TViewNavigation::ClampToLimits({x1, x2, false}, limitXLow_, limitXHigh_, keepWidth);
    const TNavSpan y =
        TViewNavigation::ClampToLimits({y1, y2, false}, limitYLow_, limitYHigh_, keepHeight);
    x1 = x.Low;
    x2 = x.High;
    y1 = y.Low;
    y2 = y.High;
}

void TChartRanges::ApplyLayerRange(int layer, bool clamp, long double x1, long double y1,
                                   long double x2, long double y2)
{
    if (!TLayerIndex::Valid(layer))
        return;
    const bool hasLimits =
        limitXLow_ != 0 || limitYLow_ != 0 || limitXHigh_ != 0 || limitYHigh_ != 0;
    if (clamp && hasLimits)
        ClampToLimits(x1, y1, x2, y2);
    Layer &target = layers_[layer];
    target.xProps->StoreRange(x1, x2);
    target.yProps->StoreRange(y1, y2);
    LayOutAxes(target);
    chart_.UpdateScaleFactors();
}

void TChartRanges::UpdateScaleFactors()
{
    if (chart_.Loading())
        return;
    const TChartGeometry geometry = chart_.Geometry();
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

// Half the y range that shows data units as wide as `width` spans across the plot, at the
// screen's pixel aspect.
long double TChartRanges::IsometricHalfHeight(long double width) const
{
    const TChartGeometry g = chart_.Geometry();
    const long double plotWidth = g.PlotWidth() + 1;
    const long double plotHeight = g.PlotHeight() + 1;
    return width * plotHeight / plotWidth * chart_.AspectY() / chart_.AspectX() / 2;
}

void TChartRanges::ApplyIsometricAdjustment(int layer)
{
    TScaleProps *x = XScaleProps(layer);
    TScaleProps *y = YScaleProps(layer);
    const double centre = (y->RangeHigh() + y->RangeLow()) / 2;
    const long double half =
        IsometricHalfHeight(static_cast<long double>(x->RangeHigh() - x->RangeLow()));
    y->SetRangeHigh(static_cast<double>(centre + half));
    y->SetRangeLow(static_cast<double>(centre - half));
}

void TChartRanges::ApplyIsometricToAll()
{
    for (int n = 1; n <= LayerCount; ++n)
        ApplyIsometricAdjustment(n);
}

void TChartRanges::SetJointLayers(TJointLayers *value)
{
    if (!value || value == jointLayers_)
        return;
    jointLayers_->Assign(value);
    chart_.RepaintIfAuto();
}

// ---------------------------------------------------------------------------------------------
// Axes and their property objects

void TChartRanges::PlaceScales()
{
    for (int n = 1; n <= LayerCount; ++n)
        LayOutAxes(layers_[n]);
}

// The axis of a layer laid out on the chart: the whole control is its rectangle, the margins
// along it are those of the plot, and the margin across it puts the base line ScalePos pixels
// off the plot's edge.
TAxisModel TChartRanges::LaidOut(const TScaleProps &props) const
{
    const TChartGeometry g = chart_.Geometry();
    TAxisModel model = props.Model();
    model.Width = std::max(0, g.Width);
    model.Height = std::max(0, g.Height);
    const int pos = props.ScalePos();
    if (model.IsVertical()) {
        model.MarginTop = std::max(0, g.MarginTop);
        model.MarginBottom = std::max(0, g.MarginBottom + g.ShadowWidth - 1);
    } else {
        model.MarginLeft = std::max(0, g.MarginLeft);
        model.MarginRight = std::max(0, g.MarginRight + g.ShadowWidth - 1);
    }
    switch (model.ScaleType) {
    case sctXB:
        model.MarginBottom = std::max(0, pos + g.Height - g.MarginTop - 1);
        break;
    case sctXT:
        model.MarginTop = std::max(0, pos + g.Height - g.MarginBottom - g.ShadowWidth);
        break;
    case sctYL:
        model.MarginLeft = std::max(0, pos + g.Width - g.MarginRight - g.ShadowWidth);
        break;
    case sctYR:
        model.MarginRight = std::max(0, pos + g.Width - g.MarginLeft - 1);
        break;
    }
    return model;
}

void TChartRanges::LayOutAxes(Layer &layer)
{
    if (layer.xProps)
        layer.xAxis.SetModel(LaidOut(*layer.xProps));
    if (layer.yProps)
        layer.yAxis.SetModel(LaidOut(*layer.yProps));
}

void TChartRanges::ScalePropsChanged()
{
    // The layout preset of the constructor changes dozens of properties; every change would
    // bring all axes and layers into line again, so the constructor does it once at its end.
    if (!followingProps_)
        return;
    {
        const TPaintBatch batch(chart_, TPaintBatch::TEnd::Restore);
        PlaceScales();
        for (int n = 1; n <= LayerCount; ++n) {
            const Layer &layer = layers_[n];
            PropagateLayerRange(n, false, layer.xProps->RangeLow(), layer.yProps->RangeLow(),
                                layer.xProps->RangeHigh(), layer.yProps->RangeHigh());
        }
    }
    chart_.Paint();
}
