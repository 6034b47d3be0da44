// Horizontal scales (sctXB, sctXT): entry of the drawing, label placement and caption.
#include "scale/VEX_Scale.h"

#include <algorithm>

void TScale::DrawHorizontal(TCanvas &target, int axisY)
{
    TCanvas *canvas = &target;
    BeginTickDrawing(*canvas);
    ChooseTickDrawing(canvas, axisY);
    DrawCaptionHorizontal(*canvas, axisY);
}

void TScale::PlaceHorizontalLabel(TCanvas &canvas, int x, int axisY, const QString &text)
{
    PlaceHorizontalLabel(canvas, x, axisY, text, canvas.TextWidth(text), canvas.TextHeight(text));
}

void TScale::PlaceHorizontalLabel(TCanvas &canvas, int x, int axisY, const QString &text, int w,
                                  int h)
{
    constexpr int EdgeGap = 2;
    const int half = w / 2;
    const int scaleWidth = width();
    // Centred on the tick, but never starting before pixel 2 nor ending beyond Width - 2.
    const int left = x + half < scaleWidth - EdgeGap ? x - std::min(half, x - EdgeGap)
                                                     : scaleWidth - 2 * half - EdgeGap;
    const int top = scaleType_ == sctXT ? axisY + HorizLabelGap : axisY - HorizLabelGap - h;
    canvas.TextOut(left, top, text);
}

void TScale::DrawCaptionHorizontal(TCanvas &canvas, int axisY)
{
    if (caption_.isEmpty())
        return;
    const int w = labels_.CaptionWidth(canvas, caption_);
    int x = captionPosX_;
    switch (captionAnchor_) {
    case uaSclTopLft:
        x += marginLeft_;
        break;
    case uaSclCenter:
        x += marginLeft_ + (width() - marginLeft_ - marginRight_) / 2;
        break;
    case uaSclBotRgt:
        x += width() - marginRight_;
        break;
    }
    canvas.TextOut(x - AlignmentShift(captionAlignment_, w), captionPosY_ + axisY, caption_);
}
