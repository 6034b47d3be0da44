#pragma once
// The data-to-pixel mapping of one chart layer as a copyable value: the layer's x and y factors
// and offsets in extended precision, its logarithmic flags and the chart geometry they were
// computed for. The chart keeps one per layer and recomputes it whenever a range, the size, the
// margins or the shadow width change; rendering, item drawing and mouse handling all map through
// it instead of re-deriving the factors.
#include "base/PixelMapping.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <cfloat>

// Size of the chart control and the margins around its plot rectangle, in pixels.
struct TChartGeometry
{
    int Width = 0;
    int Height = 0;
    int MarginLeft = 0;
    int MarginTop = 0;
    int MarginRight = 0;
    int MarginBottom = 0;
    int ShadowWidth = 0;

    // Edges of the plot rectangle; both edges belong to it.
    int PlotLeft() const { return MarginLeft; }
    int PlotRight() const { return Width - MarginRight - ShadowWidth; }
    int PlotTop() const { return MarginTop; }
    int PlotBottom() const { return Height - MarginBottom - ShadowWidth; }
    // Plot width and height as the mapping uses them (right minus left, no +1).
    int PlotWidth() const { return PlotRight() - PlotLeft(); }
    int PlotHeight() const { return PlotBottom() - PlotTop(); }
    // The plot rectangle with inclusive edges (QRect::right() == PlotRight()).
    QRect PlotRect() const
    {
        return QRect(QPoint(PlotLeft(), PlotTop()), QPoint(PlotRight(), PlotBottom()));
    }
    bool Contains(int x, int y) const
    {
        return x >= PlotLeft() && x <= PlotRight() && y >= PlotTop() && y <= PlotBottom();
    }

    bool operator==(const TChartGeometry &other) const = default;
};

// One axis range: Low is the value at the left (x) or bottom (y) edge; Low > High reverses the
// axis.
struct TAxisRange
{
    double Low = 0.0;
    double High = 1.0;
    bool Logarithmic = false;

    bool Reversed() const { return High < Low; }
    bool operator==(const TAxisRange &other) const = default;
};

// What mapping one axis of a layer needs, worked out once when the mapping is made: the factor
// and offset of pixel = Factor * v + Offset (v the natural logarithm of the value on a
// logarithmic axis) and the pixel a logarithmic axis gives the values it cannot show. Small and
// inline, so the item loops map without a call per coordinate.
//
// A linear axis first maps in double precision with the factor and offset rounded to doubles.
// That result lies within a bound of the extended one (a few units in the last place of the
// terms); where no rounding boundary (a pixel half) lies within that bound of it, both round to
// the same pixel and the double result is taken. Otherwise, and for anything large, infinite
// or NaN, the extended computation decides.
struct TAxisPixelMap
{
    long double Factor = 0.0L;
    long double Offset = 0.0L;
    bool Logarithmic = false;
    double Unshowable = 0.0;
    // Factor and Offset rounded to double, and the offset's magnitude; set by Prepare.
    double QuickFactor = 0.0;
    double QuickOffset = 0.0;
    double QuickOffsetMagnitude = 0.0;

    // The smallest value a logarithmic axis accepts.
    static constexpr long double MinLogValue = 1e-100L;
    // Quick results are taken only up to this magnitude, far inside every limit.
    static constexpr double QuickLimit = 1073741824.0; // 2^30
    // The bound on the quick result's distance from the extended one, per unit of the terms'
    // magnitudes: 2^-49, eight times the worst case of the roundings involved.
    static constexpr double QuickError = 1.0 / 562949953421312.0;
    static constexpr double RoundingShift = 6755399441055744.0; // 1.5 * 2^52

    // Works out the quick factor and offset; call after setting Factor and Offset.
    void Prepare()
    {
        QuickFactor = static_cast<double>(Factor);
        QuickOffset = static_cast<double>(Offset);
        QuickOffsetMagnitude = std::fabs(QuickOffset);
    }

    int operator()(double value) const
    {
        // Where intermediate results may carry more precision than a double (FLT_EVAL_METHOD
        // other than 0), the rounding trick below does not hold; the extended path decides.
        if (!Logarithmic && FLT_EVAL_METHOD == 0) {
            const double scaled = QuickFactor * value;
            const double pixel = scaled + QuickOffset;
            // Fails for NaN and infinities as well.
            if (std::fabs(pixel) <= QuickLimit) {
                // Adding and taking away 1.5 * 2^52 rounds to the nearest whole number, halves
                // to even, without leaving the floating-point unit.
                const double rounded = (pixel + RoundingShift) - RoundingShift;
                const double bound =
                    (std::fabs(scaled) + QuickOffsetMagnitude + std::fabs(pixel)) * QuickError;
                if (std::fabs(pixel - rounded) < 0.5 - bound)
                    return static_cast<int>(rounded);
            }
        }
        return ExtendedPixel(value);
    }

    // The mapping in extended precision; out of line, so that the quick path stays small
    // enough to be inlined into the item loops.
    int ExtendedPixel(double value) const;
};

class TLayerMapping
{
public:
    // The smallest value a logarithmic axis accepts.
    static constexpr long double MinLogValue = TAxisPixelMap::MinLogValue;
    // Mapped pixel coordinates are limited to this magnitude before rounding.
    static constexpr double PixelLimit = MaxPixelMagnitude;

    // A mapping of an empty control: every factor is zero.
    TLayerMapping() = default;
    TLayerMapping(const TChartGeometry &geometry, const TAxisRange &x, const TAxisRange &y);

    // Data to control pixels; rounded halves to even, limited to +-PixelLimit. On a logarithmic
    // axis a value at or below MinLogValue maps to the low end of the control (x: 0, y: Height),
    // or to the other end when the axis is reversed.
    QPoint DataToPixel(double x, double y) const { return {DataToPixelX(x), DataToPixelY(y)}; }
    int DataToPixelX(double x) const { return xMap_(x); }
    int DataToPixelY(double y) const { return yMap_(y); }
    // The two axis maps alone, for loops that map many points of one layer.
    const TAxisPixelMap &XMap() const { return xMap_; }
    const TAxisPixelMap &YMap() const { return yMap_; }

    // Control pixels back to data. Where a factor is zero (no plot width or height) the result
    // is the middle of that axis' range rather than an infinity.
    QPointF PixelToData(int px, int py) const { return {PixelToDataX(px), PixelToDataY(py)}; }
    double PixelToDataX(int px) const;
    double PixelToDataY(int py) const;

    long double XScaleFactor() const { return xMap_.Factor; }
    long double XScaleOffset() const { return xMap_.Offset; }
    long double YScaleFactor() const { return yMap_.Factor; }
    long double YScaleOffset() const { return yMap_.Offset; }

    const TChartGeometry &Geometry() const { return geometry_; }
    QRect PlotRect() const { return geometry_.PlotRect(); }
    const TAxisRange &XRange() const { return x_; }
    const TAxisRange &YRange() const { return y_; }
    bool XLogarithmic() const { return x_.Logarithmic; }
    bool YLogarithmic() const { return y_.Logarithmic; }

private:
    TChartGeometry geometry_;
    TAxisRange x_;
    TAxisRange y_;
    // A default mapping (an empty control) maps every value to pixel 0.
    TAxisPixelMap xMap_;
    TAxisPixelMap yMap_;
};
