#pragma once
// The library's frame routine: a rectangle's outline as a flat line or a 3-D bevel.
#include "base/VEX_vexbase.h"
#include "platform/Canvas.h"

#include <QRect>

// Draws the frame of the given style along the inclusive rectangle (x1, y1)-(x2, y2).
// fsSimple is one line in lineColor; the 3-D styles are two nested one-pixel bevels:
// - fsLowered: outer shadow/light, inner line/face (sunk into the surface);
// - fsRaised: outer light/line, inner face/shadow (standing out of it);
// - fsEmbossed: outer light/shadow, inner shadow/light (a ridge);
// - fsEngraved: outer shadow/light, inner light/shadow (a groove).
// The first colour of each pair is the top and left edges, the second the bottom and right.
// fsNone draws nothing.
void DrawFrame(TCanvas &canvas, TFrameStyle style, int x1, int y1, int x2, int y2, TColor lineColor,
               TColor shadowColor, TColor faceColor, TColor lightColor);
