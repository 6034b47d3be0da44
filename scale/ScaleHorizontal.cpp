// Horizontal scales (sctXB, sctXT): entry of the drawing, label placement and caption.
#include "scale/ScalePainter.h"

#include <algorithm>

void TScalePainter::DrawHorizontal(TCanvas &target, int axisY)
{
    TCanvas *canvas = &target;
    BeginTickDrawing(*canvas);
    ChooseTickDrawing(canvas, axisY);
    DrawCaptionHorizontal(*canvas, axisY);
}

void TScalePainter::PlaceHorizontalLabel(TCanvas &canvas, int x, int axisY, const QString &text)
{
    PlaceHorizontalLabel(canvas, x, axisY, text, canvas.TextWidth(text), canvas.TextHeight(text));
}

void TScalePainter::PlaceHorizontalLabel(TCanvas &canvas, int x, int axisY, const QString &text,
                                         int w, int h)
{
    constexpr int EdgeGap = 2;
    const int half = w / 2;
    const int scaleWidth = model_.Width;
    // Centred on the tick, but never starting before pixel 2 nor ending beyond Width - 2.
    const int left = x + half < scaleWidth - EdgeGap ? x - std::min(half, x - EdgeGap)
                                                     : scaleWidth - 2 * half - EdgeGap;
    const int top = model_.ScaleType == sctXT ? axisY + HorizLabelGap : axisY - HorizLabelGap - h;
    canvas.TextOut(left, top, text);
}

void TScalePainter::DrawCaptionHorizontal(TCanvas &canvas, int axisY)
{
    if (model_.Caption.isEmpty())
        return;
    const int w = labels_.CaptionWidth(canvas, model_.Caption);
    int x = model_.CaptionPosX;
    switch (model_.CaptionAnchor) {
    case uaSclTopLft:
        x += model_.MarginLeft;
        break;
    case uaSclCenter:
        x += model_.MarginLeft + (model_.Width - model_.MarginLeft - model_.MarginRight) / 2;
        break;
    case uaSclBotRgt:
        x += model_.Width - model_.MarginRight;
        break;
    }
    canvas.TextOut(x - AlignmentShift(model_.CaptionAlignment, w), model_.CaptionPosY + axisY,
                   model_.Caption);
}
