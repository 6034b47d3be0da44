// Scale-properties objects of the chart's layers: the setters and the rules they enforce.
#include "chart/VEX_didazi.h"

#include <algorithm>
#include <cmath>

// The date-format label is made here and kept for the object's whole life: SetDateFormat and
// Assign copy into it rather than replace it.
TScaleProps::TScaleProps(QObject *parent) : QObject(parent), dateFormat_(new TDTLabel(this))
{
    dateFormat_->SetOwnerDefaults();
    // An invisible linear axis over 0..1 above the plot, its caption on its anchor, drawn
    // transparently and without a frame onto the chart's picture.
    model_.RangeHigh = 1.0;
    model_.ScaleType = sctXT;
    model_.CaptionPosX = 0;
    model_.CaptionPosY = 0;
    model_.Visible = false;
    model_.Transparent = true;
    model_.FrameStyle = fsNone;
    // MinRange is the smallest span that StoreRange, SetRangeLow and SetRangeHigh allow between
    // the two bounds.
    model_.MinRange = DefaultMinRange;
}

const TAxisModel &TScaleProps::Model() const
{
    // The date settings are read from the label on every call, so a change made on the label
    // itself shows in the next model without going through a setter.
    model_.DateFormat = TDateTimeSettings::FromLabel(*dateFormat_);
    return model_;
}

// A span narrower than MinRange is dropped whole; with MinRange 0.5, storing 2..2.3 (span 0.3)
// changes nothing. No OnChange is raised here.
void TScaleProps::StoreRange(long double low, long double high)
{
    if (std::fabs(low - high) < model_.MinRange)
        return;
    // A linear axis takes both bounds as given, without checking their order.
    if (!model_.Logarithmic) {
        model_.RangeHigh = static_cast<double>(high);
        model_.RangeLow = static_cast<double>(low);
        return;
    }
    // A logarithmic axis takes each bound on its own, so a low under MinLogValue is skipped while
    // the high is still stored.
    if (low >= MinLogValue)
        model_.RangeLow = static_cast<double>(low);
    if (high >= MinLogValue)
        model_.RangeHigh = static_cast<double>(high);
}

void TScaleProps::Changed()
{
    // Every setter ends here; with no handler set, nothing happens.
    if (OnChange)
        OnChange(this);
}

int TScaleProps::ScalePos() const
{
    // Horizontal and vertical codes keep separate positions, so changing the code keeps the other
    // orientation's value.
    return IsHorizontalCode() ? horizScalePos_ : vertScalePos_;
}

void TScaleProps::SetScalePos(int value)
{
    (IsHorizontalCode() ? horizScalePos_ : vertScalePos_) = value;
    Changed();
}

void TScaleProps::SetCaption(const QString &value)
{
    model_.Caption = value;
    Changed();
}

void TScaleProps::SetCaptionPosX(int value)
{
    model_.CaptionPosX = value;
    Changed();
}

void TScaleProps::SetCaptionPosY(int value)
{
    model_.CaptionPosY = value;
    Changed();
}

void TScaleProps::SetCaptionAlignment(TAlignment value)
{
    model_.CaptionAlignment = value;
    Changed();
}

void TScaleProps::SetCaptionAnchor(TScaleUnitAnchor value)
{
    model_.CaptionAnchor = value;
    Changed();
}

void TScaleProps::SetColorScale(TColor value)
{
    model_.ColorScale = value;
    Changed();
}

void TScaleProps::SetDateFormat(TDTLabel *value)
{
    // The owned object stays: keeping the caller's object would leave it with two owners.
    // Its own notification is held back so that the copy is announced exactly once.
    if (!value || value == dateFormat_)
        return;
    TNotifyEvent held = std::move(dateFormat_->OnChange);
    dateFormat_->OnChange = nullptr;
    dateFormat_->Assign(value);
    dateFormat_->OnChange = std::move(held);
    Changed();
}

void TScaleProps::SetDecPlaces(int value)
{
    // Out-of-range counts are pulled to the nearest limit rather than refused.
    model_.DecPlaces = std::clamp(value, MinDecPlaces, MaxDecPlaces);
    Changed();
}

void TScaleProps::SetDecimalSeparator(QChar value)
{
    if (value == model_.DecimalSeparator)
        return;
    model_.DecimalSeparator = value;
    Changed();
}

void TScaleProps::SetFont(const TFont &value)
{
    model_.Font = value;
    Changed();
}

bool TScaleProps::AcceptsLogarithmic() const
{
    // While loadingFlag_ is set, any logarithmic setting is accepted; otherwise both bounds must
    // be at least MinLogValue and the labels must not be date-time.
    if (loadingFlag_)
        return true;
    return model_.RangeLow >= MinLogValue && model_.RangeHigh >= MinLogValue &&
           model_.LabelType != ftDateTime;
}

void TScaleProps::SetLogarithmic(bool value)
{
    // Turning logarithmic off is always accepted; a refused turn-on still raises OnChange.
    if (!value || AcceptsLogarithmic())
        model_.Logarithmic = value;
    Changed();
}

void TScaleProps::SetLabelType(TFigType value)
{
    model_.LabelType = value;
    // Date-time labels force a linear axis, matching the check in AcceptsLogarithmic.
    if (value == ftDateTime)
        model_.Logarithmic = false;
    else if (value == ftTime)
        model_.DecPlaces = 4;
    Changed();
}

void TScaleProps::SetMinTicks(int value)
{
    model_.MinTicks = value;
    Changed();
}

void TScaleProps::SetMinRange(double value)
{
    // Values at or below MinLogValue are ignored.
    if (value <= MinLogValue)
        return;
    model_.MinRange = value;
    // A span already wide enough keeps its bounds and returns without raising OnChange.
    if (std::fabs(model_.RangeHigh - model_.RangeLow) >= value)
        return;
    // The span grows about its centre: 4..5 with a new MinRange of 3 gives centre 4.5 and bounds
    // 3..6.
    const double centre = (model_.RangeLow + model_.RangeHigh) / 2;
    model_.RangeLow = centre - value / 2;
    model_.RangeHigh = centre + value / 2;
    Changed();
}

void TScaleProps::SetRangeLow(double value)
{
    // A low closer to the high than MinRange pushes the high up: high 10, MinRange 1, new low 9.5
    // gives 9.5..10.5. This branch runs even on a logarithmic axis.
    if (std::fabs(model_.RangeHigh - value) < model_.MinRange) {
        model_.RangeLow = value;
        model_.RangeHigh = value + model_.MinRange;
    } else if (!(model_.Logarithmic && value < MinLogValue)) {
        model_.RangeLow = value;
    }
    Changed();
}

void TScaleProps::SetRangeHigh(double value)
{
    // The mirror of SetRangeLow: a high too near the low pulls the low down to high minus
    // MinRange.
    if (std::fabs(model_.RangeLow - value) < model_.MinRange) {
        model_.RangeHigh = value;
        model_.RangeLow = value - model_.MinRange;
    } else if (!(model_.Logarithmic && value < MinLogValue)) {
        model_.RangeHigh = value;
    }
    Changed();
}

void TScaleProps::SetShortTicks(bool value)
{
    model_.ShortTicks = value;
    Changed();
}

void TScaleProps::SetScaleInscript(const QString &value)
{
    model_.ScaleInscript = value;
    Changed();
}

void TScaleProps::SetUserTickText(const QString &value)
{
    model_.UserTickText = value;
    Changed();
}

void TScaleProps::SetVisible(bool value)
{
    model_.Visible = value;
    Changed();
}

void TScaleProps::Assign(const QObject *source)
{
    const auto *other = qobject_cast<const TScaleProps *>(source);
    // Only scale-property objects can be copied; anything else throws, and copying onto itself
    // does nothing.
    if (!other)
        throw AssignError(source, this);
    if (other == this)
        return;
    // Everything but the placement, the chart's layout and the drawing style.
    const TAxisModel kept = model_;
    model_ = other->model_;
    model_.ScaleType = kept.ScaleType;
    model_.Transparent = kept.Transparent;
    model_.FrameStyle = kept.FrameStyle;
    // The placement belongs to the orientation: a horizontal axis never takes a vertical code.
    if (other->metaObject() == metaObject()) {
        model_.ScaleType = other->model_.ScaleType;
        vertScalePos_ = other->vertScalePos_;
        horizScalePos_ = other->horizScalePos_;
    }
        // The label's own handler is held back during the copy, so a single OnChange announces the
        // whole assignment.
        TNotifyEvent held = std::move(dateFormat_->OnChange);
    dateFormat_->OnChange = nullptr;
    dateFormat_->Assign(other->dateFormat_);
    dateFormat_->OnChange = std::move(held);
    Changed();
}

// ---------------------------------------------------------------------------------------------

TScalePropsHoriz::TScalePropsHoriz(QObject *parent) : TScaleProps(parent) {}

void TScalePropsHoriz::SetScaleLocation(TScaleLocationHoriz value)
{
    scaleLocation_ = value;
    // slTop gives sctXB; every other location gives sctXT.
    SetScaleTypeCode(value == slTop ? sctXB : sctXT);
    Changed();
}

void TScalePropsHoriz::Assign(const QObject *source)
{
    // The location is copied only from another horizontal object; the base copy then takes the
    // rest.
    if (const auto *other = qobject_cast<const TScalePropsHoriz *>(source))
        scaleLocation_ = other->scaleLocation_;
    TScaleProps::Assign(source);
}

TScalePropsVert::TScalePropsVert(QObject *parent) : TScaleProps(parent) {}

void TScalePropsVert::SetScaleLocation(TScaleLocationVert value)
{
    scaleLocation_ = value;
    // slLeft gives sctYR; every other location gives sctYL.
    SetScaleTypeCode(value == slLeft ? sctYR : sctYL);
    Changed();
}

void TScalePropsVert::Assign(const QObject *source)
{
    if (const auto *other = qobject_cast<const TScalePropsVert *>(source))
        scaleLocation_ = other->scaleLocation_;
    TScaleProps::Assign(source);
}
