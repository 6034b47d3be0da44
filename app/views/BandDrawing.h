#pragma once
// One band of a view as the chart draws it: the background of the plot, the continuum of an
// absorption spectrum (one stripe per pixel of the control, rebuilt for the view) and the lines,
// each a vertical line over the full height in its colour and width, in drawing order.
//
// With the default options this is the window's drawing as it always was: emission lines in the
// colours of the colour rule on white, in order of wavelength; absorption a rainbow with the lines
// in black on top. Line strength mixes each line towards the background by its weight (dark lines:
// towards the rainbow, and narrower) and draws the stronger lines last, so where lines share a
// pixel the stronger one shows. Dark puts emission lines on black.
#include "app/views/ViewDescription.h"
#include "platform/Colors.h"

#include <vector>

class TCustomDIdazi;

struct TBandStroke
{
    double X;
    TColor Color;
    int Width;

    bool operator==(const TBandStroke &) const = default;
};

struct TBandPicture
{
    TColor Background = clWhite;
    // Empty for an emission spectrum.
    std::vector<TBandStroke> Continuum;
    std::vector<TBandStroke> Lines;
};

// The band of `view` for the wavelength range low..high shown on a control `controlWidth` pixels
// wide.
TBandPicture BuildBand(const TViewDescription &view, double low, double high, int controlWidth);

// Replaces the chart's display list by the band, in data units of its current layer with y from
// 0 to 1: an absorption band shows its continuum before its lines are drawn. The chart's line
// width is left as it was.
void DrawBand(TCustomDIdazi &chart, const TBandPicture &band);

// BuildBand for the chart's layer-1 view and width, then DrawBand.
void DrawView(TCustomDIdazi &chart, const TViewDescription &view);
