// The chart as a component: construction and destruction, the paint lock and repaint rules,
// loading, the layout of the plot rectangle, and keeping the 32 scales in step with their
// property objects.
#include "chart/VEX_didazi.h"

#include <QImage>
#include <QResizeEvent>
#include <QShowEvent>
#include <algorithm>

namespace {

// Colour of each layer's axes, layer 1 first.
constexpr std::array<TColor, TCustomDIdazi::LayerCount> LayerPalette = {
    clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
    clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};

// Distance between the stacked axes of consecutive layer pairs, in pixels.
constexpr int XScaleSpacing = 30;
constexpr int YScaleSpacing = 50;

// This is the requested starting size; SetBounds raises it if the margins and shadow need more.
constexpr int InitialWidth = 280;
constexpr int InitialHeight = 200;
// Smallest plot extent SetBounds leaves inside the margins and the shadow.
constexpr int MinPlotWidth = 80;
constexpr int MinPlotHeight = 20;

} // namespace

// The order matters. Attachments exist before the layers, and SetBounds and the layout preset run
// while constructing_ makes ScalePropsChanged return early. Once constructing_ clears, the scales
// are placed and synced once. autoRedraw_ is switched on only at the very end.
TCustomDIdazi::TCustomDIdazi(QWidget *parent)
    : QWidget(parent), list_(std::make_shared<TDisplayList>())
{
    classVisible_.fill(true);
    layerVisible_.fill(true);
    CreateAttachments();
    jointLayers_ = new TJointLayers(this, this);
    jointLayers_->OnChange = [this](QObject *) { RepaintIfAuto(); };
    ReadAspect();
    CreateLayers();
    SetBounds(x(), y(), InitialWidth, InitialHeight);
    SetStandardLayout(rcl_X1Bottom_Y1Left);
    constructing_ = false;
    PlaceScales();
    ScalePropsChanged();
    autoRedraw_ = true;
}

// The chart leaves its own group before detaching its users, so no other chart keeps a pointer to
// it by the time the sub-objects are deleted.
TCustomDIdazi::~TCustomDIdazi()
{
    LeaveDataGroup();
    ReleaseDataUsers();
    DestroySubObjects();
}

// Frees the owned objects while the chart is still whole, with their notifications cut, so
// that nothing calls back into a chart that is being destroyed.
void TCustomDIdazi::DestroySubObjects()
{
    for (TCrossHair *&crossHair : crossHairs_) {
        delete crossHair;
        crossHair = nullptr;
    }
    for (TTextLabel *&label : textLabels_) {
        delete label;
        label = nullptr;
    }
    for (Layer &layer : layers_) {
        delete layer.xProps;
        delete layer.xScale;
        delete layer.yProps;
        delete layer.yScale;
        // Each layer is replaced by a default-constructed one once its four objects are deleted.
        layer = Layer();
    }
    delete jointLayers_;
    jointLayers_ = nullptr;
    delete backGroundImg_;
    backGroundImg_ = nullptr;
}

// The screen's pixel aspect, as the relative width and height of one pixel.
void TCustomDIdazi::ReadAspect()
{
    // physicalDpiY feeds aspectX_ and physicalDpiX feeds aspectY_, because a pixel's width varies
    // inversely with the horizontal density. max(1, …) keeps ApplyIsometricAdjustment from
    // dividing by zero.
    const QImage probe(10, 10, QImage::Format_RGB32);
    aspectX_ = std::max(1, probe.physicalDpiY());
    aspectY_ = std::max(1, probe.physicalDpiX());
}

void TCustomDIdazi::CreateLayers()
{
    // Every property object and its date format report to ScalePropsChanged, which resyncs every
    // scale, not only the one that changed.
    const TNotifyEvent propsChanged = [this](QObject *) { ScalePropsChanged(); };
    auto createScale = [this](const QString &name) {
        auto *scale = new TScale(this);
        scale->setObjectName(name);
        scale->SetPaintLocked(true);
        scale->SetEmbedded(true);
        scale->SetTransparent(true);
        scale->SetColorBackGnd(windColor_);
        scale->SetFrameStyle(fsNone);
        return scale;
    };
    for (int n = 1; n <= LayerCount; ++n) {
        Layer &layer = layers_[n];
        // Consecutive layers share an offset: layers 1 and 2 get pairIndex 0, and layers 3 and 4
        // get pairIndex 1, which places their axes 30 pixels out on x and 50 on y.
        const int pairIndex = (n - 1) / 2;
        const bool odd = n % 2 == 1;

        layer.xScale = createScale(QStringLiteral("RC_FScale_X_%1").arg(n));
        layer.xProps = new TScalePropsHoriz(this);
        // Odd layers put x on top and y on the right; even layers use the bottom and the left.
        layer.xProps->SetScaleTypeCode(odd ? sctXT : sctXB);
        // These fields are written directly and before OnChange is attached, so these initial
        // values raise no notification.
        layer.xProps->horizScalePos_ = pairIndex * XScaleSpacing;
        layer.xProps->colorScale_ = LayerPalette[n - 1];
        layer.xProps->OnChange = propsChanged;
        layer.xProps->DateFormat()->OnChange = propsChanged;

        layer.yScale = createScale(QStringLiteral("RC_FScale_Y_%1").arg(n));
        layer.yProps = new TScalePropsVert(this);
        layer.yProps->SetScaleTypeCode(odd ? sctYR : sctYL);
        layer.yProps->vertScalePos_ = pairIndex * YScaleSpacing;
        layer.yProps->colorScale_ = LayerPalette[n - 1];
        layer.yProps->OnChange = propsChanged;
        layer.yProps->DateFormat()->OnChange = propsChanged;
    }
}

TDIdazi::TDIdazi(QWidget *parent) : TCustomDIdazi(parent) {}

void TDIdazi::CreateWnd()
{
    // SetPaintLocked(false) paints at once if the lock was actually held.
    SetPaintLocked(false);
}

void TCustomDIdazi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // windowCreated_ makes CreateWnd run on the first show only.
    if (!windowCreated_) {
        windowCreated_ = true;
        CreateWnd();
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

bool TCustomDIdazi::ControlVisible() const
{
    // A widget counts as visible unless it was explicitly hidden. One that has never been shown or
    // hidden explicitly also counts as visible.
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

void TCustomDIdazi::SetPaintLocked(bool value)
{
    if (paintLocked_ == value)
        return;
    paintLocked_ = value;
    if (!value)
        Paint();
}

void TCustomDIdazi::RepaintIfAuto()
{
    if (autoRedraw_)
        Paint();
}

void TCustomDIdazi::Paint()
{
    // Painting runs only when all three gates are open, and paintCount_ counts only the paintings
    // that actually run.
    if (!ControlVisible() || loading_ || paintLocked_)
        return;
    ++paintCount_;
    PaintPicture();
}

void TCustomDIdazi::Loaded()
{
    loading_ = false;
    for (int n = 1; n <= LayerCount; ++n) {
        Layer &layer = layers_[n];
        SyncScale(layer.xScale, layer.xProps);
        SyncScale(layer.yScale, layer.yProps);
        // The loading flags are cleared only after both scales of the layer have taken the loaded
        // values.
        layer.xProps->SetLoadingFlag(false);
        layer.yProps->SetLoadingFlag(false);
    }
    UpdateScaleFactors();
    Paint();
}

// ---------------------------------------------------------------------------------------------
// Layout

TChartGeometry TCustomDIdazi::Geometry() const
{
    TChartGeometry g;
    g.Width = width();
    g.Height = height();
    g.MarginLeft = marginLeft_;
    g.MarginTop = marginTop_;
    g.MarginRight = marginRight_;
    g.MarginBottom = marginBottom_;
    g.ShadowWidth = shadowWidth_;
    return g;
}

// Size and plot margins of every scale follow the chart; the margin across each axis places
// the axis itself (SyncScale).
void TCustomDIdazi::PlaceScales()
{
    for (int n = 1; n <= LayerCount; ++n) {
        Layer &layer = layers_[n];
        if (!layer.xScale || !layer.yScale)
            continue;
        // Each scale covers the whole chart. SyncScale sets the margin across its axis, and the
        // next lines set the margins along it.
        layer.xScale->SetBounds(0, 0, width(), height());
        SyncScale(layer.xScale, layer.xProps);
        layer.xScale->SetMarginLeft(marginLeft_);
        // The right and bottom margins add the shadow minus one pixel: a margin of 10 with shadow
        // 4 gives 13, and with shadow 0 it gives 9.
        layer.xScale->SetMarginRight(marginRight_ + shadowWidth_ - 1);
        layer.yScale->SetBounds(0, 0, width(), height());
        SyncScale(layer.yScale, layer.yProps);
        layer.yScale->SetMarginTop(marginTop_);
        layer.yScale->SetMarginBottom(marginBottom_ + shadowWidth_ - 1);
    }
}

void TCustomDIdazi::SetMarginLeft(int value)
{
    marginLeft_ = value;
    FollowGeometry();
    RepaintIfAuto();
}

void TCustomDIdazi::SetMarginRight(int value)
{
    marginRight_ = value;
    FollowGeometry();
    RepaintIfAuto();
}

void TCustomDIdazi::SetMarginTop(int value)
{
    marginTop_ = value;
    FollowGeometry();
    RepaintIfAuto();
}

void TCustomDIdazi::SetMarginBottom(int value)
{
    marginBottom_ = value;
    FollowGeometry();
    RepaintIfAuto();
}

void TCustomDIdazi::SetShadowWidth(int value)
{
    // Out-of-range widths are clamped to 0..MaxShadowWidth, not refused.
    shadowWidth_ = std::clamp(value, 0, MaxShadowWidth);
    PlaceScales();
    UpdateScaleFactors();
    RepaintIfAuto();
}

void TCustomDIdazi::SetBounds(int left, int top, int width, int height)
{
    // The lock is held while resizing and then handed to RestorePaintLock along with its previous
    // state.
    const bool wasLocked = paintLocked_;
    paintLocked_ = true;
    // The size grows to fit the margins, the shadow and the minimum plot: top 20, bottom 30 and
    // shadow 5 give a height of at least 75.
    height = std::max(height, marginTop_ + marginBottom_ + shadowWidth_ + MinPlotHeight);
    width = std::max(width, marginLeft_ + marginRight_ + shadowWidth_ + MinPlotWidth);
    // settingBounds_ makes resizeEvent skip the relayout, because FollowGeometry runs here right
    // after.
    settingBounds_ = true;
    setGeometry(left, top, width, height);
    settingBounds_ = false;
    FollowGeometry();
    RestorePaintLock(wasLocked);
}

// After a change of size or margins: the isometric y ranges, the scales and the factors.
void TCustomDIdazi::FollowGeometry()
{
    if (isometric_) {
        for (int n = 1; n <= LayerCount; ++n)
            ApplyIsometricAdjustment(n);
    }
    PlaceScales();
    UpdateScaleFactors();
}

void TCustomDIdazi::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (settingBounds_)
        return;
    // When layer 1's mapping already has this width and height, no relayout is done.
    const TChartGeometry &mapped = layers_[1].mapping.Geometry();
    if (mapped.Width == width() && mapped.Height == height())
        return;
    const bool wasLocked = paintLocked_;
    paintLocked_ = true;
    FollowGeometry();
    RestorePaintLock(wasLocked);
}

void TCustomDIdazi::SetIsometric(bool value)
{
    // Turning isometric mode off keeps the adjusted y ranges and does not repaint.
    isometric_ = value;
    if (!value)
        return;
    for (int n = 1; n <= LayerCount; ++n)
        ApplyIsometricAdjustment(n);
    RepaintIfAuto();
}

void TCustomDIdazi::ApplyIsometricAdjustment(int layer)
{
    TScaleProps *x = XScaleProps(layer);
    TScaleProps *y = YScaleProps(layer);
    const TChartGeometry g = Geometry();
    // Half the y span is the x span × plot height / plot width × aspectY_ / aspectX_ / 2. With
    // PlotWidth 199, PlotHeight 99, square pixels and x from 0 to 100, the terms are 200 and 100
    // and half is 25, centred on the current y middle.
    const long double plotWidth = g.PlotWidth() + 1;
    const long double plotHeight = g.PlotHeight() + 1;
    const double centre = (y->RangeHigh() + y->RangeLow()) / 2;
    const long double half = static_cast<long double>(x->RangeHigh() - x->RangeLow()) * plotHeight /
                             plotWidth * aspectY_ / aspectX_ / 2;
    y->SetRangeHigh(static_cast<double>(centre + half));
    y->SetRangeLow(static_cast<double>(centre - half));
}

// ---------------------------------------------------------------------------------------------
// Scales and their property objects

int TCustomDIdazi::ClampLayer(int layer)
{
    // ClampLayer moves 20 to 16 (LayerCount). The accessors below do not clamp; they fall back to
    // layer 1 for any index out of range.
    return std::clamp(layer, 1, LayerCount);
}

TScalePropsHoriz *TCustomDIdazi::XScaleProps(int layer) const
{
    return layers_[layer >= 1 && layer <= LayerCount ? layer : 1].xProps;
}

TScalePropsVert *TCustomDIdazi::YScaleProps(int layer) const
{
    return layers_[layer >= 1 && layer <= LayerCount ? layer : 1].yProps;
}

TScale *TCustomDIdazi::XScale(int layer) const
{
    return layers_[layer >= 1 && layer <= LayerCount ? layer : 1].xScale;
}

TScale *TCustomDIdazi::YScale(int layer) const
{
    return layers_[layer >= 1 && layer <= LayerCount ? layer : 1].yScale;
}

void TCustomDIdazi::SyncScale(TScale *scale, const TScaleProps *props)
{
    if (!scale || !props)
        return;
    // The margin across the axis is derived from the scale's position. For sctXB with pos 30,
    // height 200 and top margin 20, the bottom margin becomes 30 + 200 − 20 − 1 = 209.
    const TScaleType type = props->ScaleTypeCode();
    scale->SetScaleType(type);
    const int pos = props->ScalePos();
    switch (type) {
    case sctXB:
        scale->SetMarginBottom(pos + height() - marginTop_ - 1);
        break;
    case sctXT:
        scale->SetMarginTop(pos + height() - marginBottom_ - shadowWidth_);
        break;
    case sctYL:
        scale->SetMarginLeft(pos + width() - marginRight_ - shadowWidth_);
        break;
    case sctYR:
        scale->SetMarginRight(pos + width() - marginLeft_ - 1);
        break;
    }
    scale->SetRangeLow(props->RangeLow());
    scale->SetRangeHigh(props->RangeHigh());
    scale->SetVisible(props->Visible());
    scale->SetCaption(props->Caption());
    scale->SetCaptionPosX(props->CaptionPosX());
    scale->SetCaptionPosY(props->CaptionPosY());
    scale->SetCaptionAlignment(props->CaptionAlignment());
    scale->SetCaptionAnchor(props->CaptionAnchor());
    scale->SetColorScale(props->ColorScale());
    scale->SetDecPlaces(props->DecPlaces());
    scale->SetLogarithmic(props->Logarithmic());
    scale->SetLabelType(props->LabelType());
    scale->SetShortTicks(props->ShortTicks());
    scale->SetMinTicks(props->MinTicks());
    scale->SetScaleInscript(props->ScaleInscript());
    scale->SetUserTickText(props->UserTickText());
    scale->SetFont(props->Font());
    // The date format is copied setter by setter rather than with Assign. Apart from TimeFormat
    // and DateOrder, only the fields that differ notify.
    const TDTLabel *format = props->DateFormat();
    TDTLabel *target = scale->DateFormat();
    target->SetTimeFormat(format->TimeFormat());
    target->SetDateSeparator(format->DateSeparator());
    target->SetTimeSeparator(format->TimeSeparator());
    target->SetYearLength(format->YearLength());
    target->SetMonthName(format->MonthName());
    target->SetDateForTime(format->DateForTime());
    target->SetDateOrder(format->DateOrder());
}

void TCustomDIdazi::SyncAllScales()
{
    for (int n = 1; n <= LayerCount; ++n) {
        SyncScale(layers_[n].xScale, layers_[n].xProps);
        SyncScale(layers_[n].yScale, layers_[n].yProps);
    }
}

void TCustomDIdazi::ScalePropsChanged()
{
    // The layout preset of the constructor changes dozens of properties; every change would
    // bring all scales and layers into line again, so the constructor does it once at its end.
    if (constructing_)
        return;
    // Paint is called directly rather than through RepaintIfAuto, so a property change paints even
    // with AutoRedraw off, though still subject to Paint's own gates.
    const bool wasLocked = paintLocked_;
    paintLocked_ = true;
    SyncAllScales();
    for (int n = 1; n <= LayerCount; ++n) {
        const Layer &layer = layers_[n];
        PropagateLayerRange(n, false, layer.xProps->RangeLow(), layer.yProps->RangeLow(),
                            layer.xProps->RangeHigh(), layer.yProps->RangeHigh());
    }
    RestorePaintLock(wasLocked);
    Paint();
}

void TCustomDIdazi::AssignScaleProps(TScaleProps *own, TScaleProps *value)
{
    // Copying keeps the chart the only owner of its property objects; the copy notifies, which
    // re-applies the ranges and repaints.
    if (value)
        own->Assign(value);
}

void TCustomDIdazi::SetJointLayers(TJointLayers *value)
{
    // A null object, or the chart's own object, is ignored. Otherwise RepaintIfAuto runs here
    // after the copy as well.
    if (!value || value == jointLayers_)
        return;
    jointLayers_->Assign(value);
    RepaintIfAuto();
}
