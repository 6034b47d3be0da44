#include "base/VEX_vexbase.h"

#include <QMetaObject>
#include <algorithm>

EConvertError AssignError(const QObject *source, const QObject *target)
{
    const char *sourceName = source ? source->metaObject()->className() : "nil";
    const char *targetName = target ? target->metaObject()->className() : "nil";
    return EConvertError(std::string("Cannot assign a ") + sourceName + " to a " + targetName);
}

// ---------------------------------------------------------------------------------------------
// TDTLabel

TDTLabel::TDTLabel(QObject *parent) : QObject(parent) {}

void TDTLabel::Changed()
{
    if (OnChange)
        OnChange(this);
}

template <typename T> void TDTLabel::ChangeIfDifferent(T &field, T value)
{
    if (field == value)
        return;
    field = value;
    Changed();
}

void TDTLabel::SetTimeFormat(TTimeFormat value)
{
    timeFormat_ = value;
    Changed();
}

void TDTLabel::SetDateSeparator(char value)
{
    ChangeIfDifferent(dateSeparator_, value);
}

void TDTLabel::SetTimeSeparator(char value)
{
    ChangeIfDifferent(timeSeparator_, value);
}

void TDTLabel::SetYearLength(TYearLength value)
{
    ChangeIfDifferent(yearLength_, value);
}

void TDTLabel::SetMonthName(bool value)
{
    ChangeIfDifferent(monthName_, value);
}

void TDTLabel::SetDateOrder(TDateOrder value)
{
    dateOrder_ = value;
    Changed();
}

void TDTLabel::SetDateForTime(TDateForTime value)
{
    ChangeIfDifferent(dateForTime_, value);
}

void TDTLabel::SetOwnerDefaults()
{
    SetTimeFormat(tfHHMMSS);
    SetDateSeparator('-');
    SetTimeSeparator(':');
    SetYearLength(ylYYYY);
    SetMonthName(true);
    SetDateForTime(dtOnePerDay);
    SetDateOrder(doDDMMYY);
}

void TDTLabel::Assign(const QObject *source)
{
    const auto *other = qobject_cast<const TDTLabel *>(source);
    if (!other)
        throw AssignError(source, this);
    timeFormat_ = other->timeFormat_;
    dateSeparator_ = other->dateSeparator_;
    timeSeparator_ = other->timeSeparator_;
    yearLength_ = other->yearLength_;
    monthName_ = other->monthName_;
    dateForTime_ = other->dateForTime_;
    dateOrder_ = other->dateOrder_;
    Changed();
}

// ---------------------------------------------------------------------------------------------
// TCrossHair

TCrossHair::TCrossHair(QObject *parent) : QObject(parent) {}

void TCrossHair::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TCrossHair::SetPosX(double value)
{
    posX_ = value;
    Changed();
}

void TCrossHair::SetPosY(double value)
{
    posY_ = value;
    Changed();
}

void TCrossHair::SetColor(TColor value)
{
    color_ = value;
    Changed();
}

void TCrossHair::SetLayer(int value)
{
    layer_ = TLayerIndex::Nearest(value);
    Changed();
}

void TCrossHair::SetMode(TCrossHMode value)
{
    mode_ = value;
    Changed();
}

void TCrossHair::SetLineType(TPenStyle value)
{
    lineType_ = value;
    Changed();
}

void TCrossHair::SetLineWid(int value)
{
    lineWid_ = value;
    Changed();
}

void TCrossHair::Assign(const QObject *source)
{
    const auto *other = qobject_cast<const TCrossHair *>(source);
    if (!other)
        throw AssignError(source, this);
    if (other == this)
        return;
    posX_ = other->posX_;
    posY_ = other->posY_;
    color_ = other->color_;
    mode_ = other->mode_;
    lineType_ = other->lineType_;
    lineWid_ = other->lineWid_;
    layer_ = other->layer_;
    Changed();
}

// ---------------------------------------------------------------------------------------------
// TCustomTextLabel

TCustomTextLabel::TCustomTextLabel(QObject *parent) : QObject(parent) {}

void TCustomTextLabel::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TCustomTextLabel::SetPosX(double value)
{
    posX_ = value;
    Changed();
}

void TCustomTextLabel::SetPosY(double value)
{
    posY_ = value;
    Changed();
}

void TCustomTextLabel::SetLayer(int value)
{
    if (!TLayerIndex::Valid(value))
        return;
    layer_ = value;
    Changed();
}

void TCustomTextLabel::SetShadowDx(int value)
{
    shadowDx_ = value;
    Changed();
}

void TCustomTextLabel::SetShadowDy(int value)
{
    shadowDy_ = value;
    Changed();
}

void TCustomTextLabel::SetColorShadow(TColor value)
{
    colorShadow_ = value;
    Changed();
}

void TCustomTextLabel::SetAlignment(TAlignment value)
{
    alignment_ = value;
    Changed();
}

void TCustomTextLabel::SetVerticalAlignment(TVerticalAlignment value)
{
    verticalAlignment_ = value;
    Changed();
}

void TCustomTextLabel::SetAttachToData(TTxtLblAttachMode value)
{
    attachToData_ = value;
    Changed();
}

void TCustomTextLabel::SetColorBkg(TColor value)
{
    colorBkg_ = value;
    Changed();
}

void TCustomTextLabel::SetColorBorder(TColor value)
{
    colorBorder_ = value;
    Changed();
}

void TCustomTextLabel::SetTransparent(bool value)
{
    transparent_ = value;
    Changed();
}

void TCustomTextLabel::SetFont(const TFont &value)
{
    font_ = value;
    Changed();
}

void TCustomTextLabel::SetCaption(const QString &value)
{
    constexpr char16_t LineFeed = 10;
    constexpr char16_t FirstPrintable = 32;
    QString text = value;
    for (QChar &c : text) {
        if (c.unicode() < FirstPrintable && c.unicode() != LineFeed)
            c = QLatin1Char(' ');
    }
    caption_ = text;
    Changed();
}

void TCustomTextLabel::SetMode(TTxtLblMode value)
{
    mode_ = value;
    Changed();
}

void TCustomTextLabel::SetVisible(bool value)
{
    visible_ = value;
    Changed();
}

QStringList TCustomTextLabel::CaptionLines() const
{
    return caption_.split(QLatin1Char('\n'));
}

void TCustomTextLabel::Assign(const QObject *source)
{
    const auto *other = qobject_cast<const TCustomTextLabel *>(source);
    if (!other)
        throw AssignError(source, this);
    if (other == this)
        return;
    posX_ = other->posX_;
    posY_ = other->posY_;
    layer_ = other->layer_;
    shadowDx_ = other->shadowDx_;
    shadowDy_ = other->shadowDy_;
    colorShadow_ = other->colorShadow_;
    alignment_ = other->alignment_;
    verticalAlignment_ = other->verticalAlignment_;
    attachToData_ = other->attachToData_;
    colorBkg_ = other->colorBkg_;
    colorBorder_ = other->colorBorder_;
    transparent_ = other->transparent_;
    font_ = other->font_;
    caption_ = other->caption_;
    mode_ = other->mode_;
    visible_ = other->visible_;
    Changed();
}
