// Scale-properties objects of the chart's layers: the setters and the rules they enforce.
#include "chart/VEX_didazi.h"

#include <algorithm>
#include <cmath>

TScaleProps::TScaleProps(QObject *parent) : QObject(parent), dateFormat_(new TDTLabel(this))
{
    dateFormat_->SetOwnerDefaults();
}

void TScaleProps::Changed()
{
    if (OnChange)
        OnChange(this);
}

int TScaleProps::ScalePos() const
{
    return IsHorizontalCode() ? horizScalePos_ : vertScalePos_;
}

void TScaleProps::SetScalePos(int value)
{
    (IsHorizontalCode() ? horizScalePos_ : vertScalePos_) = value;
    Changed();
}

void TScaleProps::SetCaption(const QString &value)
{
    caption_ = value;
    Changed();
}

void TScaleProps::SetCaptionPosX(int value)
{
    captionPosX_ = value;
    Changed();
}

void TScaleProps::SetCaptionPosY(int value)
{
    captionPosY_ = value;
    Changed();
}

void TScaleProps::SetCaptionAlignment(TAlignment value)
{
    captionAlignment_ = value;
    Changed();
}

void TScaleProps::SetCaptionAnchor(TScaleUnitAnchor value)
{
    captionAnchor_ = value;
    Changed();
}

void TScaleProps::SetColorScale(TColor value)
{
    colorScale_ = value;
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
    decPlaces_ = std::clamp(value, MinDecPlaces, MaxDecPlaces);
    Changed();
}

void TScaleProps::SetFont(const TFont &value)
{
    font_ = value;
    Changed();
}

bool TScaleProps::AcceptsLogarithmic() const
{
    if (loadingFlag_)
        return true;
    return rangeLow_ >= MinLogValue && rangeHigh_ >= MinLogValue && labelType_ != ftDateTime;
}

void TScaleProps::SetLogarithmic(bool value)
{
    if (!value || AcceptsLogarithmic())
        logarithmic_ = value;
    Changed();
}

void TScaleProps::SetLabelType(TFigType value)
{
    labelType_ = value;
    if (value == ftDateTime)
        logarithmic_ = false;
    else if (value == ftTime)
        decPlaces_ = 4;
    Changed();
}

void TScaleProps::SetMinTicks(int value)
{
    minTicks_ = value;
    Changed();
}

void TScaleProps::SetMinRange(double value)
{
    if (value <= MinLogValue)
        return;
    minRange_ = value;
    if (std::fabs(rangeHigh_ - rangeLow_) >= value)
        return;
    const double centre = (rangeLow_ + rangeHigh_) / 2;
    rangeLow_ = centre - value / 2;
    rangeHigh_ = centre + value / 2;
    Changed();
}

void TScaleProps::SetRangeLow(double value)
{
    if (std::fabs(rangeHigh_ - value) < minRange_) {
        rangeLow_ = value;
        rangeHigh_ = value + minRange_;
    } else if (!(logarithmic_ && value < MinLogValue)) {
        rangeLow_ = value;
    }
    Changed();
}

void TScaleProps::SetRangeHigh(double value)
{
    if (std::fabs(rangeLow_ - value) < minRange_) {
        rangeHigh_ = value;
        rangeLow_ = value - minRange_;
    } else if (!(logarithmic_ && value < MinLogValue)) {
        rangeHigh_ = value;
    }
    Changed();
}

void TScaleProps::SetShortTicks(bool value)
{
    shortTicks_ = value;
    Changed();
}

void TScaleProps::SetScaleInscript(const QString &value)
{
    scaleInscript_ = value;
    Changed();
}

void TScaleProps::SetUserTickText(const QString &value)
{
    userTickText_ = value;
    Changed();
}

void TScaleProps::SetVisible(bool value)
{
    visible_ = value;
    Changed();
}

void TScaleProps::Assign(const QObject *source)
{
    const auto *other = qobject_cast<const TScaleProps *>(source);
    if (!other)
        throw AssignError(source, this);
    if (other == this)
        return;
    caption_ = other->caption_;
    captionPosX_ = other->captionPosX_;
    captionPosY_ = other->captionPosY_;
    captionAlignment_ = other->captionAlignment_;
    captionAnchor_ = other->captionAnchor_;
    colorScale_ = other->colorScale_;
    decPlaces_ = other->decPlaces_;
    logarithmic_ = other->logarithmic_;
    labelType_ = other->labelType_;
    font_ = other->font_;
    minTicks_ = other->minTicks_;
    rangeLow_ = other->rangeLow_;
    rangeHigh_ = other->rangeHigh_;
    shortTicks_ = other->shortTicks_;
    scaleInscript_ = other->scaleInscript_;
    // The placement belongs to the orientation: a horizontal axis never takes a vertical code.
    if (other->metaObject() == metaObject()) {
        scaleTypeCode_ = other->scaleTypeCode_;
        vertScalePos_ = other->vertScalePos_;
        horizScalePos_ = other->horizScalePos_;
    }
    minRange_ = other->minRange_;
    userTickText_ = other->userTickText_;
    visible_ = other->visible_;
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
    SetScaleTypeCode(value == slTop ? sctXB : sctXT);
    Changed();
}

void TScalePropsHoriz::Assign(const QObject *source)
{
    if (const auto *other = qobject_cast<const TScalePropsHoriz *>(source))
        scaleLocation_ = other->scaleLocation_;
    TScaleProps::Assign(source);
}

TScalePropsVert::TScalePropsVert(QObject *parent) : TScaleProps(parent) {}

void TScalePropsVert::SetScaleLocation(TScaleLocationVert value)
{
    scaleLocation_ = value;
    SetScaleTypeCode(value == slLeft ? sctYR : sctYL);
    Changed();
}

void TScalePropsVert::Assign(const QObject *source)
{
    if (const auto *other = qobject_cast<const TScalePropsVert *>(source))
        scaleLocation_ = other->scaleLocation_;
    TScaleProps::Assign(source);
}
