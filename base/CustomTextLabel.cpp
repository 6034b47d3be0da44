// The text label base object of a chart.
#include "base/CustomTextLabel.h"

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
