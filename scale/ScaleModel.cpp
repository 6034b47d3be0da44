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
constexpr int MinDecPlaces = TAxisModel::MinDecPlaces;
constexpr int MaxDecPlaces = TAxisModel::MaxDecPlaces;
constexpr int MinTickCount = TAxisModel::MinTickCount;
constexpr int MaxTickCount = TAxisModel::MaxTickCount;

} // namespace

TScale::TScale(QWidget *owner) : QWidget(owner)
{
    InstallScaleAccessibility();
    dateFormat_ = new TDTLabel(this);
    dateFormat_->SetOwnerDefaults();
    model_.DateFormat = TDateTimeSettings::FromLabel(*dateFormat_);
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
    model_.DateFormat = TDateTimeSettings::FromLabel(*dateFormat_);
    labels_.Invalidate();
    Redraw();
}

// --- range and mapping -------------------------------------------------------------------

void TScale::SetRangeLow(double value)
{
    model_.RangeLow = value;
    if (model_.RangeLow == model_.RangeHigh)
        model_.RangeHigh = model_.RangeLow + 1;
    ComputeMapping();
    Redraw();
}

void TScale::SetRangeHigh(double value)
{
    model_.RangeHigh = value;
    // Widening upward by one keeps the low end where the caller put it; the axis turns
    // reversed.
    if (model_.RangeHigh == model_.RangeLow)
        model_.RangeLow = model_.RangeHigh + 1;
    ComputeMapping();
    Redraw();
}

void TScale::SetLogarithmic(bool value)
{
    if (!value) {
        model_.Logarithmic = false;
    } else if (streamLoading_ ||
               (model_.RangeLow >= MinLogValue && model_.RangeHigh >= MinLogValue &&
                model_.LabelType != ftDateTime)) {
        model_.Logarithmic = true;
    }
    ComputeMapping();
    Redraw();
}

void TScale::SetLabelType(TFigType value)
{
    model_.LabelType = value;
    if (value == ftDateTime)
        model_.Logarithmic = false;
    if (value == ftTime)
        model_.DecPlaces = 4;
    ComputeMapping();
    Redraw();
}

void TScale::SetDecPlaces(int value)
{
    model_.DecPlaces = std::clamp(value, MinDecPlaces, MaxDecPlaces);
    ComputeMapping();
    Redraw();
}

void TScale::SetDecimalSeparator(QChar value)
{
    if (value == model_.DecimalSeparator)
        return;
    model_.DecimalSeparator = value;
    labels_.Invalidate();
    Redraw();
}

void TScale::SetMinTicks(int value)
{
    model_.MinTicks = value == 0 ? 0 : std::clamp(value, MinTickCount, MaxTickCount);
    labels_.Invalidate();
    Redraw();
}

void TScale::SetScaleType(TScaleType value)
{
    if (value == model_.ScaleType)
        return;
    model_.ScaleType = value;
    ComputeMapping();
    Redraw();
}

void TScale::SetMarginTop(int value)
{
    model_.MarginTop = std::max(0, value);
    ComputeMapping();
    Redraw();
}

void TScale::SetMarginBottom(int value)
{
    model_.MarginBottom = std::max(0, value);
    ComputeMapping();
    Redraw();
}

void TScale::SetMarginLeft(int value)
{
    model_.MarginLeft = std::max(0, value);
    ComputeMapping();
    Redraw();
}

void TScale::SetMarginRight(int value)
{
    model_.MarginRight = std::max(0, value);
    ComputeMapping();
    Redraw();
}

void TScale::SetModel(const TAxisModel &value)
{
    model_.Take(value);
    // The published date format object shows the same settings; its notification is held back
    // so that the scale redraws once.
    const TNotifyEvent notify = std::move(dateFormat_->OnChange);
    dateFormat_->OnChange = nullptr;
    value.DateFormat.ApplyTo(*dateFormat_);
    dateFormat_->OnChange = notify;
    if (width() != model_.Width || height() != model_.Height)
        QWidget::setGeometry(x(), y(), model_.Width, model_.Height);
    ComputeMapping();
    Redraw();
}

void TScale::ComputeMapping()
{
    // Range, label format, margins and size all come through here.
    labels_.Invalidate();
    model_.Width = width();
    model_.Height = height();
    if (loading_)
        return;
    model_.ComputeMapping();
}

int TScale::ValueToPixel(double value) const
{
    return model_.ValueToPixel(value);
}

// --- tick record ---------------------------------------------------------------------------

double TScale::TickPosition(int index) const
{
    return ticks_.At(index);
}

std::vector<double> TScale::TickPositions() const
{
    return ticks_.All();
}

// --- look and texts -------------------------------------------------------------------------

void TScale::SetShortTicks(bool value)
{
    if (value == model_.ShortTicks)
        return;
    model_.ShortTicks = value;
    labels_.Invalidate();
    Redraw();
}

void TScale::SetColorScale(TColor value)
{
    if (value == model_.ColorScale)
        return;
    model_.ColorScale = value;
    Redraw();
}

void TScale::SetColorBackGnd(TColor value)
{
    if (value == model_.ColorBackGnd)
        return;
    model_.ColorBackGnd = value;
    Redraw();
}

void TScale::SetFrameStyle(TFrameStyle value)
{
    if (value == model_.FrameStyle)
        return;
    model_.FrameStyle = value;
    Redraw();
}

void TScale::SetColorScheme(TColorScheme value)
{
    if (value == model_.ColorScheme)
        return;
    model_.ColorScheme = value;
    model_.FrameShadowColor = value == csSystem ? clBtnShadow : clGray;
    model_.FrameLightColor = value == csSystem ? clBtnHighlight : clWhite;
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
    model_.ShowBaseLine = value;
    Redraw();
}

void TScale::SetScaleInscript(const QString &value)
{
    model_.ScaleInscript = value;
    labels_.Invalidate();
    Redraw();
}

void TScale::SetUserTickText(const QString &value)
{
    model_.UserTickText = value;
    labels_.Invalidate();
    Redraw();
}

void TScale::SetCaption(const QString &value)
{
    model_.Caption = value;
    Redraw();
}

void TScale::SetCaptionPosX(int value)
{
    model_.CaptionPosX = value;
    Redraw();
}

void TScale::SetCaptionPosY(int value)
{
    model_.CaptionPosY = value;
    Redraw();
}

void TScale::SetCaptionAlignment(TAlignment value)
{
    model_.CaptionAlignment = value;
    Redraw();
}

void TScale::SetCaptionAnchor(TScaleUnitAnchor value)
{
    model_.CaptionAnchor = value;
    Redraw();
}

void TScale::SetTransparent(bool value)
{
    model_.Transparent = value;
    setAttribute(Qt::WA_TranslucentBackground, value);
    Redraw();
}

void TScale::SetFont(const TFont &value)
{
    model_.Font = value;
    labels_.Invalidate();
    Redraw();
}

// --- visibility, size, embedding ---------------------------------------------------------------

void TScale::SetVisible(bool value)
{
    model_.Visible = value;
    if (!embedded_)
        QWidget::setVisible(value);
}

void TScale::setVisible(bool visible)
{
    if (embedded_) {
        QWidget::setVisible(false);
        return;
    }
    model_.Visible = visible;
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
    else if (model_.Visible && parentWidget())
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
    if (!model_.Transparent || embedded_)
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
    // The whole axis but its font, its visibility and the control's own size.
    const TAxisModel kept = model_;
    model_ = other->model_;
    model_.Font = kept.Font;
    model_.Visible = kept.Visible;
    model_.Width = kept.Width;
    model_.Height = kept.Height;
    setAttribute(Qt::WA_TranslucentBackground, model_.Transparent);
    // One redraw at the end instead of one from the date format's notification.
    const TNotifyEvent notify = dateFormat_->OnChange;
    dateFormat_->OnChange = nullptr;
    dateFormat_->Assign(other->dateFormat_);
    dateFormat_->OnChange = notify;
    OnScaleTickDrawn = other->OnScaleTickDrawn;
    ticks_ = other->ticks_;
    targetCanvas_ = other->targetCanvas_;
    targetX_ = other->targetX_;
    targetY_ = other->targetY_;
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
