// Vertical scales (sctYL, sctYR): entry of the drawing, label placement and caption.
#include "scale/ScalePainter.h"

void TScalePainter::DrawVertical(TCanvas &target, int axisX)
{
    TCanvas *canvas = &target;
    BeginTickDrawing(*canvas);
    ChooseTickDrawing(canvas, axisX);
    DrawCaptionVertical(*canvas, axisX);
}

void TScalePainter::PlaceVerticalLabel(TCanvas &canvas, int axisX, int y, const QString &text,
                                       int textHeight)
{
    PlaceVerticalLabel(canvas, axisX, y, text, textHeight, canvas.TextWidth(text));
}

void TScalePainter::PlaceVerticalLabel(TCanvas &canvas, int axisX, int y, const QString &text,
                                       int textHeight, int w)
{
    const int top = y - textHeight / 2;
    // sctYR: the label ends VertLabelGap pixels left of the base line.
    const int left =
        model_.ScaleType == sctYL ? axisX + VertLabelGap : axisX - VertLongTick - w - 2;
    canvas.TextOut(left, top, text);
}

void TScalePainter::DrawCaptionVertical(TCanvas &canvas, int axisX)
{
    if (model_.Caption.isEmpty())
        return;
    const int w = labels_.CaptionWidth(canvas, model_.Caption);
    int y = model_.CaptionPosY;
    switch (model_.CaptionAnchor) {
    case uaSclTopLft:
        y += model_.MarginTop;
        break;
    case uaSclCenter:
        y += model_.MarginTop + (model_.Height - model_.MarginTop - model_.MarginBottom) / 2;
        break;
    case uaSclBotRgt:
        y += model_.Height - model_.MarginBottom;
        break;
    }
    const int x = model_.CaptionPosX + axisX - AlignmentShift(model_.CaptionAlignment, w);
    canvas.TextOut(x, y, model_.Caption);
}
