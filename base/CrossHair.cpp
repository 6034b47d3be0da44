// The crosshair object of a chart.
#include "base/CrossHair.h"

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

