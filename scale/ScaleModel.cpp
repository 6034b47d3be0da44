// TScale: construction, published properties with their rules, the value-to-pixel mapping,
// assignment and the operations a chart drives its scales with.
#include "base/PixelMapping.h"
#include "scale/ScaleAccessible.h"
#include "scale/VEX_Scale.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr int InitialSize = 400;
constexpr int MinDecPlaces = -3;
constexpr int MaxDecPlaces = 12;
constexpr int MinTickCount = 2;
constexpr int MaxTickCount = 10;

} // namespace

TScale::TScale(QWidget *owner) : QWidget(owner)
{
    InstallScaleAccessibility();
    dateFormat_ = new TDTLabel(this);
    dateFormat_->SetOwnerDefaults();
    dateFormat_->OnChange = [this](QObject *) { DateFormatChanged(); };
    QWidget::resize(InitialSize, InitialSize);
    ComputeMapping();
}

TScale::~TScale()
{
    dateFormat_->OnChange = nullptr;
    delete dateFormat_;
}

// --- component life ---------------------------------------------------------------------

void TScale::BeginLoading()
{
    loading_ = true;
}

void TScale::Loaded()
{
    loading_ = false;
    ComputeMapping();
    streamLoading_ = false;
    Redraw();
}

void TScale::CreateWnd()
{
    windowCreated_ = true;
    paintLocked_ = false;
}

void TScale::DateFormatChanged()
{
    labels_.Invalidate();
    Redraw();
}

// --- range and mapping -------------------------------------------------------------------

void TScale::SetRangeLow(double value)
{
    rangeLow_ = value;
    if (rangeLow_ == rangeHigh_)
        rangeHigh_ = rangeLow_ + 1;
    ComputeMapping();
    Redraw();
}

void TScale::SetRangeHigh(double value)
{
    rangeHigh_ = value;
    // Widening upward by one keeps the low end where the caller put it; the axis turns
    // reversed.
    if (rangeHigh_ == rangeLow_)
        rangeLow_ = rangeHigh_ + 1;
    ComputeMapping();
    Redraw();
}

void TScale::SetLogarithmic(bool value)
{
    if (!value) {
        logarithmic_ = false;
    } else if (streamLoading_ || (rangeLow_ >= MinLogValue && rangeHigh_ >= MinLogValue &&
                                  labelType_ != ftDateTime)) {
        logarithmic_ = true;
    }
    ComputeMapping();
    Redraw();
}

void TScale::SetLabelType(TFigType value)
{
    labelType_ = value;
    if (value == ftDateTime)
        logarithmic_ = false;
    if (value == ftTime)
        decPlaces_ = 4;
    ComputeMapping();
    Redraw();
}

void TScale::SetDecPlaces(int value)
{
    decPlaces_ = std::clamp(value, MinDecPlaces, MaxDecPlaces);
    ComputeMapping();
    Redraw();
}

void TScale::SetMinTicks(int value)
{
    minTicks_ = value == 0 ? 0 : std::clamp(value, MinTickCount, MaxTickCount);
    labels_.Invalidate();
    Redraw();
}

void TScale::SetScaleType(TScaleType value)
{
    if (value == scaleType_)
        return;
    scaleType_ = value;
    ComputeMapping();
    Redraw();
}

void TScale::SetMarginTop(int value)
{
    marginTop_ = std::max(0, value);
    ComputeMapping();
    Redraw();
}

void TScale::SetMarginBottom(int value)
{
    marginBottom_ = std::max(0, value);
    ComputeMapping();
    Redraw();
}

void TScale::SetMarginLeft(int value)
{
    marginLeft_ = std::max(0, value);
    ComputeMapping();
    Redraw();
}

void TScale::SetMarginRight(int value)
{
    marginRight_ = std::max(0, value);
    ComputeMapping();
    Redraw();
}

void TScale::ComputeMapping()
{
    // Range, label format, margins and size all come through here.
    labels_.Invalidate();
    if (loading_ || rangeHigh_ == rangeLow_)
        return;
    const bool vertical = IsVertical();
    const int extent = vertical ? height() : width();
    const int n = vertical ? extent - marginTop_ - marginBottom_ - 1
                           : extent - marginLeft_ - marginRight_ - 1;
    if (n <= 0) {
        pixelFactor_ = 0;
        // The exact middle: for an odd extent it lies between two pixels.
        pixelOffset_ = extent / 2.0;
        return;
    }
    // Horizontal axes start at RangeLow on the left; vertical ones at RangeHigh on top.
    const double startMargin = vertical ? marginTop_ : marginLeft_;
    double first = vertical ? rangeHigh_ : rangeLow_;
    double last = vertical ? rangeLow_ : rangeHigh_;
    if (logarithmic_) {
        if (rangeLow_ <= 0 || rangeHigh_ <= 0)
            return;
        first = std::log(first);
        last = std::log(last);
    }
    pixelFactor_ = n / (last - first);
    pixelOffset_ = startMargin - pixelFactor_ * first;
}

int TScale::ValueToPixel(double value) const
{
    // A value a logarithmic axis cannot show goes beyond the low end of the axis.
    const bool ascending = rangeHigh_ >= rangeLow_;
    const int lowEnd = IsVertical() ? (ascending ? height() : 0) : (ascending ? 0 : width());
    return AxisValueToPixel(pixelFactor_, pixelOffset_, logarithmic_, value, MinLogValue, lowEnd);
}

// --- tick record ---------------------------------------------------------------------------

void TScale::ResetTickRecord()
{
    numTicks_ = 0;
    tickPositions_.assign(MaxTickPositions, 0.0);
}

void TScale::RecordTick(double value)
{
    if (numTicks_ >= MaxTickPositions)
        return;
    if (static_cast<int>(tickPositions_.size()) < MaxTickPositions)
        tickPositions_.resize(MaxTickPositions, 0.0);
    tickPositions_[numTicks_++] = value;
}

double TScale::TickPosition(int index) const
{
    if (index < 1 || index > numTicks_ || index > static_cast<int>(tickPositions_.size()))
        return 0.0;
    return tickPositions_[index - 1];
}

std::vector<double> TScale::TickPositions() const
{
    const auto count = std::min<std::size_t>(numTicks_, tickPositions_.size());
    return {tickPositions_.begin(), tickPositions_.begin() + count};
}

// --- look and texts -------------------------------------------------------------------------

void TScale::SetShortTicks(bool value)
{
    if (value == shortTicks_)
        return;
    shortTicks_ = value;
    labels_.Invalidate();
    Redraw();
}

void TScale::SetColorScale(TColor value)
{
    if (value == colorScale_)
        return;
    colorScale_ = value;
    Redraw();
}

void TScale::SetColorBackGnd(TColor value)
{
    if (value == colorBackGnd_)
        return;
    colorBackGnd_ = value;
    Redraw();
}

void TScale::SetFrameStyle(TFrameStyle value)
{
    if (value == frameStyle_)
        return;
    frameStyle_ = value;
    Redraw();
}

void TScale::SetColorScheme(TColorScheme value)
{
    if (value == colorScheme_)
        return;
    colorScheme_ = value;
    frameShadowColor_ = value == csSystem ? clBtnShadow : clGray;
    frameLightColor_ = value == csSystem ? clBtnHighlight : clWhite;
    Redraw();
}

void TScale::SetDateFormat(TDTLabel *value)
{
    // The copy notifies the scale's own object, which redraws.
    if (value && value != dateFormat_)
        dateFormat_->Assign(value);
}

void TScale::SetShowBaseLine(bool value)
{
    showBaseLine_ = value;
    Redraw();
}

void TScale::SetScaleInscript(const QString &value)
{
    scaleInscript_ = value;
    labels_.Invalidate();
    Redraw();
}

void TScale::SetUserTickText(const QString &value)
{
    userTickText_ = value;
    labels_.Invalidate();
    Redraw();
}

void TScale::SetCaption(const QString &value)
{
    caption_ = value;
    Redraw();
}

void TScale::SetCaptionPosX(int value)
{
    captionPosX_ = value;
    Redraw();
}

void TScale::SetCaptionPosY(int value)
{
    captionPosY_ = value;
    Redraw();
}

void TScale::SetCaptionAlignment(TAlignment value)
{
    captionAlignment_ = value;
    Redraw();
}

void TScale::SetCaptionAnchor(TScaleUnitAnchor value)
{
    captionAnchor_ = value;
    Redraw();
}

void TScale::SetTransparent(bool value)
{
    transparent_ = value;
    setAttribute(Qt::WA_TranslucentBackground, value);
    Redraw();
}

void TScale::SetFont(const TFont &value)
{
    font_ = value;
    labels_.Invalidate();
    Redraw();
}

// --- visibility, size, embedding ---------------------------------------------------------------

void TScale::SetVisible(bool value)
{
    visible_ = value;
    if (!embedded_)
        QWidget::setVisible(value);
}

void TScale::setVisible(bool visible)
{
    if (embedded_) {
        QWidget::setVisible(false);
        return;
    }
    visible_ = visible;
    QWidget::setVisible(visible);
}

void TScale::SetWidth(int value)
{
    SetBounds(x(), y(), value, height());
}

void TScale::SetHeight(int value)
{
    SetBounds(x(), y(), width(), value);
}

void TScale::SetBounds(int left, int top, int width, int height)
{
    QWidget::setGeometry(left, top, std::max(0, width), std::max(0, height));
    ComputeMapping();
    Redraw();
}

void TScale::SetEmbedded(bool value)
{
    if (value == embedded_)
        return;
    embedded_ = value;
    if (embedded_)
        QWidget::setVisible(false);
    else if (visible_ && parentWidget())
        QWidget::setVisible(true);
    Redraw();
}

void TScale::SetTargetCanvas(TCanvas *canvas, int x, int y)
{
    targetCanvas_ = canvas;
    targetX_ = x;
    targetY_ = y;
}

void TScale::Redraw()
{
    if (!transparent_ || embedded_)
        Paint();
    else
        update();
}

void TScale::SetPaintLocked(bool value)
{
    if (value == paintLocked_)
        return;
    paintLocked_ = value;
    if (!value)
        Redraw();
}

void TScale::ForcePaint()
{
    const bool locked = paintLocked_;
    paintLocked_ = false;
    Redraw();
    paintLocked_ = locked;
}

// --- assignment ------------------------------------------------------------------------------

void TScale::Assign(const QObject *source)
{
    const auto *other = qobject_cast<const TScale *>(source);
    if (!other)
        throw AssignError(source, this);
    if (other == this)
        return;
    frameStyle_ = other->frameStyle_;
    colorBackGnd_ = other->colorBackGnd_;
    colorScale_ = other->colorScale_;
    frameLineColor_ = other->frameLineColor_;
    frameShadowColor_ = other->frameShadowColor_;
    frameLightColor_ = other->frameLightColor_;
    colorScheme_ = other->colorScheme_;
    OnScaleTickDrawn = other->OnScaleTickDrawn;
    logarithmic_ = other->logarithmic_;
    pixelFactor_ = other->pixelFactor_;
    pixelOffset_ = other->pixelOffset_;
    rangeHigh_ = other->rangeHigh_;
    rangeLow_ = other->rangeLow_;
    shortTicks_ = other->shortTicks_;
    numTicks_ = other->numTicks_;
    minTicks_ = other->minTicks_;
    decPlaces_ = other->decPlaces_;
    showBaseLine_ = other->showBaseLine_;
    transparent_ = other->transparent_;
    setAttribute(Qt::WA_TranslucentBackground, transparent_);
    labelType_ = other->labelType_;
    // One redraw at the end instead of one from the date format's notification.
    const TNotifyEvent notify = dateFormat_->OnChange;
    dateFormat_->OnChange = nullptr;
    dateFormat_->Assign(other->dateFormat_);
    dateFormat_->OnChange = notify;
    marginTop_ = other->marginTop_;
    marginBottom_ = other->marginBottom_;
    marginLeft_ = other->marginLeft_;
    marginRight_ = other->marginRight_;
    captionPosX_ = other->captionPosX_;
    captionPosY_ = other->captionPosY_;
    userTickText_ = other->userTickText_;
    scaleInscript_ = other->scaleInscript_;
    tickPositions_ = other->tickPositions_;
    caption_ = other->caption_;
    captionAnchor_ = other->captionAnchor_;
    captionAlignment_ = other->captionAlignment_;
    targetCanvas_ = other->targetCanvas_;
    targetX_ = other->targetX_;
    targetY_ = other->targetY_;
    scaleType_ = other->scaleType_;
    paintLocked_ = other->paintLocked_;
    labels_.Invalidate();
    Redraw();
}

void TScale::AssignTo(QObject *dest) const
{
    auto *other = qobject_cast<TScale *>(dest);
    if (!other)
        throw AssignError(this, dest);
    other->Assign(this);
}

// --- mouse -------------------------------------------------------------------------------------

void TScale::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
    }
}

void TScale::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    const QPoint p = event->position().toPoint();
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
    if (OnClick && event->button() == Qt::LeftButton && rect().contains(p))
        OnClick(this);
}

void TScale::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (OnMouseMove) {
        const QPoint p = event->position().toPoint();
        OnMouseMove(this, event->modifiers(), p.x(), p.y());
    }
}

void TScale::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick(this);
}
