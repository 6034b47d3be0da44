#pragma once
// Wheel and keyboard navigation of the chart, two abilities a caller switches on separately
// (both off at creation, so a chart that does not ask for them behaves as before):
//
// - Wheel zoom: each notch of the wheel zooms the mouse-enabled layers (and the layers joined to
//   them) about the data point under the cursor, which stays under the cursor. A notch away from
//   the user narrows the view to ZoomInFactor of its width, a notch towards the user widens it
//   by the inverse, so a notch up and a notch down give the view back. Wheels and touchpads
//   that report fractions of a notch zoom by the same fraction in log terms. Shift+wheel, and a
//   horizontal wheel or touchpad swipe, pan x instead by PanFraction of the view per notch.
// - Keyboard navigation, while the chart has the focus (it then takes the focus on a click and
//   by Tab, shows a focus frame, and lets Tab move on): Left/Right pan x and Up/Down pan y by
//   PanFraction of the view, + and - (also on the keypad, and = for +) zoom about the centre by
//   ZoomInFactor and ZoomOutFactor, Home shows the range limits.
//
// Which axes move follows the mouse action: x unless it pans vertically only (maPanVert), y
// unless it pans horizontally only (maPanHoriz). Every change goes through
// PropagateLayerRange and stays within the range limits (when set) and the axis' MinRange, and
// each wheel event or key that acts fires OnZoomPan once, like a mouse pan.
#include "chart/LayerMapping.h"

#include <QPoint>
#include <QtGlobal>
#include <cstdint>
#include <memory>

class QWidget;
class TCustomDIdazi;

// One axis' range as navigation changes it: Low at the left (bottom) edge, High at the right
// (top); Low > High for a reversed axis.
struct TNavSpan
{
    long double Low = 0.0L;
    long double High = 1.0L;
    bool Logarithmic = false;
    bool operator==(const TNavSpan &other) const = default;
};

// How a view that reaches past the range limits is brought back inside them.
enum class TLimitRule : std::uint8_t {
    // Moved back inside keeping its width; the limits themselves when it is as wide or wider.
    Shift,
    // Each end cut at its limit on its own, so near an edge the centre moves (the spectrum
    // window's zoom buttons).
    ClipEachSide
};

// Range limits of one axis and the rule that holds a view within them. Limits that span nothing
// (High <= Low) hold nothing back.
struct TNavLimits
{
    long double Low = 0.0L;
    long double High = 0.0L;
    TLimitRule Rule = TLimitRule::Shift;
};

// The range arithmetic of every view change of the chart and of the windows that use it: zoom
// about a point or about the centre, pan, minimum width and the range limits. Nothing else
// computes a view.
class TViewNavigation
{
public:
    // One notch of the wheel, in the toolkit's angle units (eighths of a degree).
    static constexpr int NotchDelta = 120;
    // Width kept by a notch away from the user or by the + key; the window's Zoom In gives the
    // same factor.
    static constexpr long double ZoomInFactor = 0.72L;
    // Width given by the - key, as the window's Zoom Out.
    static constexpr long double ZoomOutFactor = 1.3L;
    // Share of the view one pan key or one Shift+wheel notch moves it.
    static constexpr long double PanFraction = 0.1L;
    // A zoomed width within this share of the limits' width shows the limits exactly, so that
    // zooming back out ends on the limits and not a rounding error inside them.
    static constexpr long double LimitSnap = 1e-9L;
    // A span within this share of its minimum width is at the minimum: zooming in leaves it as
    // it is, so that repeated zooms at the limit neither drift nor report a change of width.
    static constexpr long double MinWidthSlack = 1e-9L;

    // Width factor of a wheel turn: ZoomInFactor per notch away from the user (positive delta),
    // its inverse per notch towards the user, fractions of a notch in proportion (in log terms).
    static long double WheelZoomFactor(int angleDelta);
    // The span scaled by `factor` about `anchor` (a data value): anchor keeps its place on
    // screen. Logarithmic spans scale in log terms.
    static TNavSpan ZoomAbout(const TNavSpan &span, long double anchor, long double factor);
    // The span moved by `fraction` of its width towards its High end (negative: towards Low);
    // logarithmic spans move by that fraction of their log width.
    static TNavSpan Pan(const TNavSpan &span, long double fraction);
    // A span narrower than minWidth widened to minWidth about the anchor. The ends are rounded
    // to the precision the ranges are stored in, and the high end moved out until the stored
    // width is not below minWidth, with one step to spare for a later shift into the limits.
    static TNavSpan KeepMinWidth(const TNavSpan &span, long double anchor, long double minWidth);
    // Whether the span is no wider than minWidth (within MinWidthSlack of it).
    static bool AtMinWidth(const TNavSpan &span, long double minWidth);
    // The span moved inside limitLow..limitHigh keeping its width, or the limits themselves
    // when it is as wide as they are or wider; its direction is kept. Limits that span nothing
    // (limitHigh <= limitLow) leave it alone.
    static TNavSpan FitIntoLimits(const TNavSpan &span, long double limitLow,
                                  long double limitHigh);
    // The chart's clamp of a stored range, end by end in the order Low, High: an end beyond a
    // limit is put on it, and with keepWidth the other end follows at the old distance (a pan
    // stops at the edge), without it the other end stays (a zoom is cut).
    static TNavSpan ClampToLimits(const TNavSpan &span, long double limitLow, long double limitHigh,
                                  bool keepWidth);
    // The span held within the limits by their rule.
    static TNavSpan WithinLimits(const TNavSpan &span, const TNavLimits &limits);
    // The span scaled by `factor` about its centre (the geometric centre on a logarithmic axis),
    // kept at least minWidth wide and held within the limits: the + and - keys and the spectrum
    // window's zoom buttons. A zoom in (factor below 1) of a span at its minimum width gives the
    // span back unchanged. A linear span is scaled as centre -/+ width x factor / 2 in the
    // precision the ranges are stored in, so every caller gets the same view to the last bit.
    static TNavSpan ZoomCentred(const TNavSpan &span, long double factor, long double minWidth,
                                const TNavLimits &limits);
};

// The chart's navigation part: holds the two switches and acts on its chart through the chart's
// public operations.
class TChartNavigation
{
public:
    explicit TChartNavigation(TCustomDIdazi &chart);
    ~TChartNavigation();

    bool WheelZoom() const { return wheelZoom_; }
    void SetWheelZoom(bool value) { wheelZoom_ = value; }
    bool KeyboardNavigation() const { return keyboardNavigation_; }
    // The limit rule of the + and - keys (Shift at creation).
    TLimitRule ZoomKeyLimitRule() const { return zoomKeyLimitRule_; }
    void SetZoomKeyLimitRule(TLimitRule value) { zoomKeyLimitRule_ = value; }
    // On: the chart takes the focus on a click and by Tab; off: the focus policy it had before.
    void SetKeyboardNavigation(bool value);

    // A wheel turn at control pixel `position` with the angle deltas of the toolkit. Returns
    // whether the chart acted on it (a turn it does not use goes on to the parent).
    bool Wheel(QPoint position, QPoint angleDelta, Qt::KeyboardModifiers modifiers);
    // A key press; returns whether it was a navigation key.
    bool Key(int key, Qt::KeyboardModifiers modifiers);
    // The chart gained or lost the focus: the frame follows.
    void FocusChanged();
    // Whether the focus frame is shown.
    bool FocusFrameShown() const;

private:
    class TFocusFrame;

    bool XNavigable() const;
    bool YNavigable() const;
    bool HasLimits() const;
    // Zooms the navigable axes of every mouse-enabled layer by `factor` about control pixel
    // `anchor`.
    void Zoom(long double factor, QPoint anchor);
    void PanAxes(long double xFraction, long double yFraction);
    void ShowLimits();
    // Runs a batch of range changes under the paint lock, then reports it with OnZoomPan.
    template <typename Body> void Change(Body body);
    void Apply(int layer, TNavSpan x, TNavSpan y);
    // Zooms the navigable axes of every mouse-enabled layer about the centre of each view.
    void ZoomCentred(long double factor);
    TNavLimits XLimits(TLimitRule rule) const;
    TNavLimits YLimits(TLimitRule rule) const;

    TCustomDIdazi &chart_;
    bool wheelZoom_ = false;
    bool keyboardNavigation_ = false;
    TLimitRule zoomKeyLimitRule_ = TLimitRule::Shift;
    Qt::FocusPolicy focusPolicyBefore_ = Qt::NoFocus;
    // Created when keyboard navigation is first switched on; owned by the chart as its child.
    TFocusFrame *focusFrame_ = nullptr;
};
