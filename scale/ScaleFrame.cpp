#include "scale/ScaleFrame.h"

namespace {

// One bevel ring: top and left edges in topLeft, bottom and right edges in bottomRight
// (the bottom-right colour owns the two corners where the edges meet).
void DrawBevel(TCanvas &canvas, int x1, int y1, int x2, int y2, TColor topLeft, TColor bottomRight)
{
    if (x2 < x1 || y2 < y1)
        return;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Mode = pmCopy;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = topLeft;
    canvas.MoveTo(x1, y2);
    canvas.LineTo(x1, y1);
    canvas.LineTo(x2, y1);
    canvas.Pen.Color = bottomRight;
    canvas.MoveTo(x2, y1);
    canvas.LineTo(x2, y2);
    canvas.LineTo(x1 - 1, y2);
}

} // namespace

void DrawFrame(TCanvas &canvas, TFrameStyle style, int x1, int y1, int x2, int y2, TColor lineColor,
               TColor shadowColor, TColor faceColor, TColor lightColor)
{
    switch (style) {
    case fsNone:
        return;
    case fsSimple:
        DrawBevel(canvas, x1, y1, x2, y2, lineColor, lineColor);
        return;
    case fsLowered:
        DrawBevel(canvas, x1, y1, x2, y2, shadowColor, lightColor);
        DrawBevel(canvas, x1 + 1, y1 + 1, x2 - 1, y2 - 1, lineColor, faceColor);
        return;
    case fsRaised:
        DrawBevel(canvas, x1, y1, x2, y2, lightColor, lineColor);
        DrawBevel(canvas, x1 + 1, y1 + 1, x2 - 1, y2 - 1, faceColor, shadowColor);
        return;
    case fsEmbossed:
        DrawBevel(canvas, x1, y1, x2, y2, lightColor, shadowColor);
        DrawBevel(canvas, x1 + 1, y1 + 1, x2 - 1, y2 - 1, shadowColor, lightColor);
        return;
    case fsEngraved:
        DrawBevel(canvas, x1, y1, x2, y2, shadowColor, lightColor);
        DrawBevel(canvas, x1 + 1, y1 + 1, x2 - 1, y2 - 1, lightColor, shadowColor);
        return;
    }
}
