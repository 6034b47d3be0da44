// Vertical scales (sctYL, sctYR): entry of the drawing, label placement and caption.
#include "scale/VEX_Scale.h"

void TScale::DrawVertical(TCanvas &target, int axisX)
{
    TCanvas *canvas = &target;
    BeginTickDrawing(*canvas);
    ChooseTickDrawing(canvas, axisX);
    DrawCaptionVertical(*canvas, axisX);
}

void TScale::PlaceVerticalLabel(TCanvas &canvas, int axisX, int y, const QString &text,
                                int textHeight)
{
    PlaceVerticalLabel(canvas, axisX, y, text, textHeight, canvas.TextWidth(text));
}

void TScale::PlaceVerticalLabel(TCanvas &canvas, int axisX, int y, const QString &text,
                                int textHeight, int w)
{
    const int top = y - textHeight / 2;
    // sctYR: the label ends VertLabelGap pixels left of the base line.
    const int left = scaleType_ == sctYL ? axisX + VertLabelGap : axisX - VertLongTick - w - 2;
    canvas.TextOut(left, top, text);
}

void TScale::DrawCaptionVertical(TCanvas &canvas, int axisX)
{
    if (caption_.isEmpty())
        return;
    const int w = labels_.CaptionWidth(canvas, caption_);
    int y = captionPosY_;
    switch (captionAnchor_) {
    case uaSclTopLft:
        y += marginTop_;
        break;
    case uaSclCenter:
        y += marginTop_ + (height() - marginTop_ - marginBottom_) / 2;
        break;
    case uaSclBotRgt:
        y += height() - marginBottom_;
        break;
    }
    const int x = captionPosX_ + axisX - AlignmentShift(captionAlignment_, w);
    canvas.TextOut(x, y, caption_);
}
