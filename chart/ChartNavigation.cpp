// Wheel and keyboard navigation of the chart: the range arithmetic, the chart's part that applies
// it, the focus frame, and the chart's toolkit overrides for wheel, keys and focus.
#include "chart/ChartNavigation.h"

#include "chart/ChartPaintBatch.h"
#include "chart/VEX_didazi.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Inset of the dotted focus frame from the control's edge, in pixels.
constexpr int FocusFrameInset = 1;

// A span counts as reversed when its high end holds the smaller value, as on an axis drawn
// descending; equal ends count as not reversed.
bool Reversed(const TNavSpan &span)
{
    return span.High < span.Low;
}

// The span's ends in ascending order, the axis direction remembered by the caller.
std::pair<long double, long double> Ascending(const TNavSpan &span)
{
    return {std::min(span.Low, span.High), std::max(span.Low, span.High)};
}

// Puts low and high back into the direction of like, so a reversed span stays reversed: like {5,
// 1} with low 2 and high 4 gives {4, 2}. The Logarithmic flag is taken from like.
TNavSpan WithDirection(const TNavSpan &like, long double low, long double high)
{
    return Reversed(like) ? TNavSpan{high, low, like.Logarithmic}
                          : TNavSpan{low, high, like.Logarithmic};
}

TNavSpan SpanOf(const TScaleProps &props)
{
    return {props.RangeLow(), props.RangeHigh(), props.Logarithmic()};
}

// Middle of a span in data units; the geometric middle on a logarithmic axis.
long double Middle(const TNavSpan &span)
{
    // For the span 1..100 the logarithmic middle is 10, where the linear one would be 50.5.
    if (span.Logarithmic)
        return std::sqrt(span.Low * span.High);
    return (span.Low + span.High) / 2;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Range arithmetic

long double TViewNavigation::WheelZoomFactor(int angleDelta)
{
    // One notch (angleDelta equal to NotchDelta) gives exactly ZoomInFactor and two notches its
    // square. A negative delta gives the reciprocal, and part of a notch from a fine-grained wheel
    // gives a root.
    return std::pow(ZoomInFactor, static_cast<long double>(angleDelta) / NotchDelta);
}

TNavSpan TViewNavigation::ZoomAbout(const TNavSpan &span, long double anchor, long double factor)
{
    if (span.Logarithmic) {
        // Logarithms of non-positive values are undefined, so such a span or anchor returns the
        // span unchanged.
        if (anchor <= 0 || span.Low <= 0 || span.High <= 0)
            return span;
        // Each end's ratio to the anchor is raised to the factor, so the anchor stays put on the
        // log scale: 1..100 about 10 with factor 0.5 gives about 3.16..31.6.
        return {anchor * std::pow(span.Low / anchor, factor),
                anchor * std::pow(span.High / anchor, factor), true};
    }
    // Each end's distance from the anchor is scaled and the anchor stays fixed: 0..10 about 2 with
    // factor 0.5 gives 1..6.
    return {anchor - (anchor - span.Low) * factor, anchor + (span.High - anchor) * factor, false};
}

TNavSpan TViewNavigation::Pan(const TNavSpan &span, long double fraction)
{
    if (span.Logarithmic) {
        if (span.Low <= 0 || span.High <= 0)
            return span;
        // Both ends are multiplied by one factor, so the view moves by the same share of its
        // decades: 1..100 with fraction 0.5 gives 10..1000.
        const long double f = std::pow(span.High / span.Low, fraction);
        return {span.Low * f, span.High * f, true};
    }
    // The shift is a share of the signed width, so a positive fraction always moves toward the
    // High end: 0..10 with 0.1 gives 1..11, and the reversed {10, 0} gives {9, -1}.
    const long double d = (span.High - span.Low) * fraction;
    return {span.Low + d, span.High + d, false};
}

// Widens a too-narrow span to minWidth around the anchor: 4..4.5 with anchor 4.25 and minWidth 1
// has share 0.5 and becomes 3.75..4.75. A zero-width span is centred on the anchor.
TNavSpan TViewNavigation::KeepMinWidth(const TNavSpan &span, long double anchor,
                                       long double minWidth)
{
    const long double width = span.High - span.Low;
    if (std::fabs(width) >= minWidth)
        return span;
    // The anchor keeps its share of the view, as it did while zooming.
    const long double share = width != 0 ? (anchor - span.Low) / width : 0.5L;
    // A reversed span has a negative width, so the widened span keeps its direction.
    const long double signedWidth = Reversed(span) ? -minWidth : minWidth;
    const long double low = anchor - share * signedWidth;
    // Rounding the ends to doubles could leave the stored width a hair below minWidth, and the
    // store would then refuse the view altogether.
    const double outward = Reversed(span) ? -std::numeric_limits<double>::infinity()
                                          : std::numeric_limits<double>::infinity();
    const auto storedLow = static_cast<double>(low);
    auto storedHigh = static_cast<double>(low + signedWidth);
    while (std::fabs(static_cast<long double>(storedHigh) - storedLow) < minWidth)
        storedHigh = std::nextafter(storedHigh, outward);
    // One step past the first passing value leaves the stored width strictly above minWidth rather
    // than equal to it.
    storedHigh = std::nextafter(storedHigh, outward);
    return {storedLow, storedHigh, span.Logarithmic};
}

bool TViewNavigation::AtMinWidth(const TNavSpan &span, long double minWidth)
{
    // The relative slack MinWidthSlack lets a width slightly above minWidth count as the minimum;
    // a zero minWidth matches only a zero width.
    return std::fabs(span.High - span.Low) <= minWidth * (1 + MinWidthSlack);
}

TNavSpan TViewNavigation::FitIntoLimits(const TNavSpan &span, long double limitLow,
                                        long double limitHigh)
{
    // Limits that are empty, inverted or NaN leave the span as it is.
    if (!(limitHigh > limitLow))
        return span;
    auto [low, high] = Ascending(span);
    const long double limitWidth = limitHigh - limitLow;
    // A span nearly as wide as the limits, or wider, becomes exactly the limits in its own
    // direction, so it can't stick out on both sides; LimitSnap is the relative tolerance.
    if (high - low >= limitWidth * (1 - LimitSnap))
        return WithDirection(span, limitLow, limitHigh);
    // Otherwise the span shifts whole and keeps its width: with limits 0..100, -5..20 becomes
    // 0..25 and 90..110 becomes 80..100. Being narrower than the limits, it can stick out on only
    // one side.
    if (low < limitLow) {
        high += limitLow - low;
        low = limitLow;
    } else if (high > limitHigh) {
        low -= high - limitHigh;
        high = limitHigh;
    }
    return WithDirection(span, low, high);
}

TNavSpan TViewNavigation::ClampToLimits(const TNavSpan &span, long double limitLow,
                                        long double limitHigh, bool keepWidth)
{
    // Works on Low and High as given, whatever the direction. With limits 0..100 and the span
    // -10..50, clamping alone gives 0..50. With keepWidth the other end follows by the original
    // difference, giving 0..60.
    long double a = span.Low;
    long double b = span.High;
    const long double d = b - a;
    if (a < limitLow) {
        a = limitLow;
        if (keepWidth)
            b = a + d;
    }
    if (a > limitHigh) {
        a = limitHigh;
        if (keepWidth)
            b = a + d;
    }
    if (b < limitLow) {
        b = limitLow;
        if (keepWidth)
            a = b - d;
    }
    if (b > limitHigh) {
        b = limitHigh;
        if (keepWidth)
            a = b - d;
    }
    return {a, b, span.Logarithmic};
}

TNavSpan TViewNavigation::WithinLimits(const TNavSpan &span, const TNavLimits &limits)
{
    if (!(limits.High > limits.Low))
        return span;
    // ClipEachSide cuts each end to the limits and may narrow the view; every other rule shifts
    // the span through FitIntoLimits, which keeps its width.
    if (limits.Rule == TLimitRule::ClipEachSide)
        return ClampToLimits(span, limits.Low, limits.High, false);
    return FitIntoLimits(span, limits.Low, limits.High);
}

TNavSpan TViewNavigation::ZoomCentred(const TNavSpan &span, long double factor,
                                      long double minWidth, const TNavLimits &limits)
{
    // A factor below 1 narrows the view. At the minimum width such a step changes nothing, while
    // zooming out still works.
    if (factor < 1 && AtMinWidth(span, minWidth))
        return span;
    TNavSpan zoomed;
    long double centre = 0;
    if (span.Logarithmic) {
        centre = Middle(span);
        zoomed = ZoomAbout(span, centre, factor);
    } else {
        // The linear branch works in double. For 0..10 with factor 0.5, the middle 5 and the half
        // factor 0.25 give 2.5..7.5.
        const auto low = static_cast<double>(span.Low);
        const auto high = static_cast<double>(span.High);
        const double middle = (low + high) / 2;
        const double width = high - low;
        const double half = static_cast<double>(factor) / 2;
        zoomed = {middle - width * half, middle + width * half, false};
        centre = middle;
    }
    // The minimum width is enforced before the limits, so the limits have the last word on where
    // the view lies.
    return WithinLimits(KeepMinWidth(zoomed, centre, minWidth), limits);
}

// ---------------------------------------------------------------------------------------------
// The focus frame: a dotted rectangle just inside the control's edge, drawn over the chart's
// picture while the chart has the focus. It is not part of the picture the chart composes, so
// copies of the chart never show it.

class TChartNavigation::TFocusFrame : public QWidget
{
public:
    explicit TFocusFrame(QWidget *chart) : QWidget(chart)
    {
        // Clicks pass through to the chart below, and the frame never takes the focus from the
        // chart.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(chart->rect());
        // The filter keeps the frame the size of the chart whenever the chart is resized.
        chart->installEventFilter(this);
        hide();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // Returning false lets the chart handle every event it receives, the resize included.
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // With inset 1 on a 100x50 frame the outline runs from (1, 1) to (98, 48). A one-pixel pen
        // in drawRect covers width plus one pixels, hence the extra -1.
        painter.drawRect(rect().adjusted(FocusFrameInset, FocusFrameInset, -FocusFrameInset - 1,
                                         -FocusFrameInset - 1));
    }
};

// ---------------------------------------------------------------------------------------------
// The chart's navigation part

TChartNavigation::TChartNavigation(TCustomDIdazi &chart) : chart_(chart) {}

TChartNavigation::~TChartNavigation() = default;

void TChartNavigation::SetKeyboardNavigation(bool value)
{
    // Turning navigation on twice would overwrite the remembered focus policy with StrongFocus, so
    // an unchanged value returns early.
    if (value == keyboardNavigation_)
        return;
    keyboardNavigation_ = value;
    if (value) {
        focusPolicyBefore_ = chart_.focusPolicy();
        // StrongFocus lets the chart take the focus by tab and by click, so key presses reach it.
        chart_.setFocusPolicy(Qt::StrongFocus);
        // The frame is made once as a child of the chart and stays after navigation is turned off;
        // FocusChanged then keeps it hidden.
        if (!focusFrame_)
            focusFrame_ = new TFocusFrame(&chart_);
    } else {
        chart_.setFocusPolicy(focusPolicyBefore_);
    }
    // Shows or hides the frame at once, for the new setting and the current focus.
    FocusChanged();
}

void TChartNavigation::FocusChanged()
{
    if (!focusFrame_)
        return;
    const bool show = keyboardNavigation_ && chart_.hasFocus();
    if (show) {
        // Geometry and stacking are refreshed before showing, so the frame covers the chart and
        // lies above any children added since.
        focusFrame_->setGeometry(chart_.rect());
        focusFrame_->raise();
    }
    focusFrame_->setVisible(show);
}

bool TChartNavigation::FocusFrameShown() const
{
    return focusFrame_ && focusFrame_->isVisible();
}

bool TChartNavigation::XNavigable() const
{
    // The vertical pan mode locks the x axis for the wheel and the keys as well; every other mouse
    // action leaves it free.
    return chart_.MouseAction() != maPanVert;
}

bool TChartNavigation::YNavigable() const
{
    return chart_.MouseAction() != maPanHoriz;
}

bool TChartNavigation::HasLimits() const
{
    // All four limits at zero means no limits are set.
    return chart_.RangeLimitXLow() != 0 || chart_.RangeLimitYLow() != 0 ||
           chart_.RangeLimitXHigh() != 0 || chart_.RangeLimitYHigh() != 0;
}

template <typename Body> void TChartNavigation::Change(Body body)
{
    {
        const TPaintBatch batch(chart_);
        body();
    }
    if (chart_.OnZoomPan)
        chart_.OnZoomPan(&chart_);
}

// Through the mouse's road: joined layers follow and the range limits hold.
TNavLimits TChartNavigation::XLimits(TLimitRule rule) const
{
    if (!HasLimits())
        return {};
    // With any limit set, both axes return their own pair; an axis whose two limits are zero gets
    // the empty 0..0, which WithinLimits ignores.
    return {chart_.RangeLimitXLow(), chart_.RangeLimitXHigh(), rule};
}

TNavLimits TChartNavigation::YLimits(TLimitRule rule) const
{
    if (!HasLimits())
        return {};
    return {chart_.RangeLimitYLow(), chart_.RangeLimitYHigh(), rule};
}

void TChartNavigation::Apply(int layer, TNavSpan x, TNavSpan y)
{
    // Both axes are shifted into their limits under the Shift rule, keeping their width, before
    // the store gets them; a span already inside passes unchanged.
    x = TViewNavigation::WithinLimits(x, XLimits(TLimitRule::Shift));
    y = TViewNavigation::WithinLimits(y, YLimits(TLimitRule::Shift));
    chart_.PropagateLayerRange(layer, true, x.Low, y.Low, x.High, y.High);
}

namespace {

// Every layer the mouse acts on, with its scale properties and its current spans.
template <typename Body> void ForEachMouseLayer(const TCustomDIdazi &chart, Body body)
{
    for (int layer = 1; layer <= TCustomDIdazi::LayerCount; ++layer) {
        if (!chart.LayerMouseEnabled(layer))
            continue;
        const TScaleProps &xProps = *chart.XScaleProps(layer);
        const TScaleProps &yProps = *chart.YScaleProps(layer);
        // The spans are read fresh for each layer, so each layer moves from its own current view.
        body(layer, xProps, yProps, SpanOf(xProps), SpanOf(yProps));
    }
}

} // namespace

void TChartNavigation::ZoomCentred(long double factor)
{
    ForEachMouseLayer(chart_, [&](int layer, const TScaleProps &xProps, const TScaleProps &yProps,
                                  TNavSpan x, TNavSpan y) {
        // The keys' own limit rule applies here instead of Apply's Shift, which is why this method
        // stores the ranges directly.
        if (XNavigable())
            x = TViewNavigation::ZoomCentred(x, factor, xProps.MinRange(),
                                             XLimits(zoomKeyLimitRule_));
        if (YNavigable())
            y = TViewNavigation::ZoomCentred(y, factor, yProps.MinRange(),
                                             YLimits(zoomKeyLimitRule_));
        // Already within the limits by the keys' rule; the store's clamp finds nothing to do.
        chart_.PropagateLayerRange(layer, true, x.Low, y.Low, x.High, y.High);
    });
}

void TChartNavigation::Zoom(long double factor, QPoint anchor)
{
    ForEachMouseLayer(chart_, [&](int layer, const TScaleProps &xProps, const TScaleProps &yProps,
                                  TNavSpan x, TNavSpan y) {
        // Each layer maps the pixel through its own scales, so every layer zooms about the same
        // screen point.
        const QPointF data = chart_.PixelToData(layer, anchor.x(), anchor.y());
        // A zoom in at the minimum width leaves the axis alone.
        const bool zoomIn = factor < 1;
        if (XNavigable() && !(zoomIn && TViewNavigation::AtMinWidth(x, xProps.MinRange()))) {
            x = TViewNavigation::ZoomAbout(x, data.x(), factor);
            // Widening about the same data point keeps the point under the mouse in place.
            x = TViewNavigation::KeepMinWidth(x, data.x(), xProps.MinRange());
        }
        if (YNavigable() && !(zoomIn && TViewNavigation::AtMinWidth(y, yProps.MinRange()))) {
            y = TViewNavigation::ZoomAbout(y, data.y(), factor);
            y = TViewNavigation::KeepMinWidth(y, data.y(), yProps.MinRange());
        }
        Apply(layer, x, y);
    });
}

void TChartNavigation::PanAxes(long double xFraction, long double yFraction)
{
    for (int layer = 1; layer <= TCustomDIdazi::LayerCount; ++layer) {
        if (!chart_.LayerMouseEnabled(layer))
            continue;
        TNavSpan x = SpanOf(*chart_.XScaleProps(layer));
        TNavSpan y = SpanOf(*chart_.YScaleProps(layer));
        // Fractions are shares of each layer's current view; zero skips the axis, so a sideways
        // wheel turn leaves y exactly as stored.
        if (XNavigable() && xFraction != 0)
            x = TViewNavigation::Pan(x, xFraction);
        if (YNavigable() && yFraction != 0)
            y = TViewNavigation::Pan(y, yFraction);
        Apply(layer, x, y);
    }
}

void TChartNavigation::ShowLimits()
{
    for (int layer = 1; layer <= TCustomDIdazi::LayerCount; ++layer) {
        if (!chart_.LayerMouseEnabled(layer))
            continue;
        TNavSpan x = SpanOf(*chart_.XScaleProps(layer));
        TNavSpan y = SpanOf(*chart_.YScaleProps(layer));
        // The view becomes the whole limit range in the axis's own direction, but only for an axis
        // whose limits form a non-empty range.
        if (XNavigable() && chart_.RangeLimitXHigh() > chart_.RangeLimitXLow())
            x = WithDirection(x, chart_.RangeLimitXLow(), chart_.RangeLimitXHigh());
        if (YNavigable() && chart_.RangeLimitYHigh() > chart_.RangeLimitYLow())
            y = WithDirection(y, chart_.RangeLimitYLow(), chart_.RangeLimitYHigh());
        Apply(layer, x, y);
    }
}

bool TChartNavigation::Wheel(QPoint position, QPoint angleDelta, Qt::KeyboardModifiers modifiers)
{
    if (!wheelZoom_)
        return false;
    // Shift turns the wheel sideways (some systems already report it as a horizontal turn). A
    // positive delta (a turn away from the user) shows lower values, as scrolling left does.
    const bool sideways = (modifiers & Qt::ShiftModifier) || angleDelta.y() == 0;
    if (sideways) {
        // Shift with an ordinary wheel uses the y delta, and a horizontal wheel uses the x delta.
        // One notch with a positive delta pans by -PanFraction, toward lower values.
        const int delta = angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x();
        if (delta == 0 || !XNavigable())
            return false;
        Change([&] {
            PanAxes(-TViewNavigation::PanFraction * delta / TViewNavigation::NotchDelta, 0);
        });
        return true;
    }
    // Over the margins the zoom keeps the nearest point of the plot in place.
    const TChartGeometry g = chart_.Geometry();
    // std::clamp needs its lower bound not above its upper one; the max keeps that true on a plot
    // without extent.
    const QPoint anchor(
        std::clamp(position.x(), g.PlotLeft(), std::max(g.PlotLeft(), g.PlotRight())),
        std::clamp(position.y(), g.PlotTop(), std::max(g.PlotTop(), g.PlotBottom())));
    Change([&] { Zoom(TViewNavigation::WheelZoomFactor(angleDelta.y()), anchor); });
    return true;
}

bool TChartNavigation::Key(int key, Qt::KeyboardModifiers modifiers)
{
    // Keys held with Ctrl, Alt or Meta go on to QWidget. Shift stays allowed, since on many
    // keyboard layouts + is typed with it.
    if (!keyboardNavigation_ ||
        (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    constexpr long double step = TViewNavigation::PanFraction;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!XNavigable())
            return false;
        Change([&] { PanAxes(key == Qt::Key_Left ? -step : step, 0); });
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!YNavigable())
            return false;
        // Up raises the values shown: a positive fraction moves the y span toward its High end.
        Change([&] { PanAxes(0, key == Qt::Key_Up ? step : -step); });
        return true;
    case Qt::Key_Plus:
    // Equal shares the + key on common layouts, so it zooms in without Shift.
    case Qt::Key_Equal:
        Change([&] { ZoomCentred(TViewNavigation::ZoomInFactor); });
        return true;
    case Qt::Key_Minus:
        Change([&] { ZoomCentred(TViewNavigation::ZoomOutFactor); });
        return true;
    case Qt::Key_Home:
        // Home shows the limits, so without any it is passed on like an unused key.
        if (!HasLimits())
            return false;
        Change([&] { ShowLimits(); });
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// The chart's toolkit overrides

void TCustomDIdazi::wheelEvent(QWheelEvent *event)
{
    // An unhandled wheel goes to QWidget, which ignores it so that it reaches the parent; a scroll
    // area around the chart can still scroll.
    if (navigation_->Wheel(event->position().toPoint(), event->angleDelta(), event->modifiers()))
        event->accept();
    else
        QWidget::wheelEvent(event);
}

void TCustomDIdazi::keyPressEvent(QKeyEvent *event)
{
    if (navigation_->Key(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TCustomDIdazi::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // hasFocus already reports the new state during this event, so FocusChanged shows or hides the
    // frame correctly.
    navigation_->FocusChanged();
}

void TCustomDIdazi::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    navigation_->FocusChanged();
}
