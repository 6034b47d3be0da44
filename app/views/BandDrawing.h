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
//
// A temperature turns the absorption background into a glowing body's continuum: at each
// wavelength the rule colour with every byte scaled by the continuum factor of
// app/physics/BlackBody.h (the radiance relative to its visible maximum, through the display's
// gamma). A velocity shifts every line to its observed wavelength; lines that land outside
// 380..780 nm are left out, and the colour of an emission line is the colour of where it lands.
//
// The Sun is an absorption band: the continuum at the Sun's temperature with the Fraunhofer lines
// in black and their letters above the band at the top of the plot, stacked in up to two rows (the
// band gives up that height); letters that would still overlap are thinned, the main letters (C,
// D, F, H, K...) kept first.
#include "app/views/ViewDescription.h"
#include "platform/Colors.h"

#include <QString>
#include <vector>

class TCustomDIdazi;

struct TBandStroke
{
    double X;
    TColor Color;
    int Width;

    bool operator==(const TBandStroke &) const = default;
};

// A letter above a line of the band, at wavelength X.
struct TBandLabel
{
    double X;
    const char *Text;
    // Lower is kept first where labels would overlap.
    int Priority;

    bool operator==(const TBandLabel &) const = default;
};

struct TBandPicture
{
    TColor Background = clWhite;
    // Empty for an emission spectrum.
    std::vector<TBandStroke> Continuum;
    std::vector<TBandStroke> Lines;
    // Letters of the lines within the view, in order of wavelength.
    std::vector<TBandLabel> Labels;
};

// `colour` with each byte scaled by `factor` (0..1), rounded.
TColor ScaleColor(TColor colour, double factor);

// The temperature of the view's continuum: its own, or the Sun's for the Sun; none for the rainbow.
std::optional<double> ContinuumTemperature(const TViewDescription &view);

// The absorption background at a wavelength: the rule colour, or the continuum of the view's
// temperature.
TColor BackgroundColor(const TViewDescription &view, double wavelength);

// Where a line of rest wavelength `restNm` appears for the view's velocity.
double ObservedWavelength(const TViewDescription &view, double restNm);

// Whether a wavelength lies in the visible window 380..780 nm, ends included.
bool InVisibleRange(double wavelength);

// The band of `view` for the wavelength range low..high shown on a control `controlWidth` pixels
// wide.
TBandPicture BuildBand(const TViewDescription &view, double low, double high, int controlWidth);

// Replaces the chart's display list by the band, in data units of its current layer with y from
// 0 to 1: an absorption band shows its continuum before its lines are drawn. The chart's line
// width is left as it was. The band's labels take the chart's text labels (in data units of layer
// 1 across, in control pixels down) and the band stands below them; a band without
// labels fills the plot's height, switches off the labels a band before used and leaves the
// others alone.
void DrawBand(TCustomDIdazi &chart, const TBandPicture &band);

// Where the bands of a stack lie: band k (0 at the top) on chart layer FirstBandLayer + k, between
// control rows Top and Bottom; the stack fills the plot below the first band's letters
// (`labelHeight` pixels), BandGap pixels between two bands.
struct TBandSlot
{
    int Layer;
    int Top;
    int Bottom;
};
constexpr int FirstBandLayer = 2;
std::vector<TBandSlot> BandSlots(const TCustomDIdazi &chart, int count, int labelHeight = 0);
// The band (0-based) at control row y, a gap counting with the band above it; -1 outside.
int BandAt(const std::vector<TBandSlot> &stack, int y);

// The symbols a band's caption starts with: "Na", a mixture "Hg+Ne", an unknown band "?".
QString BandSymbolText(const TBandDescription &band);

// One band: BuildBand for the chart's layer-1 view and width, then DrawBand.
//
// Several bands (or one with a measured curve): each band is built as a single view of its own
// (the Sun only in the first) and drawn on its own layer (BandSlots), whose x axis follows layer 1,
// so zoom, pan, wheel and keys move all bands alike; a grey rule separates two bands, and
// each band's caption (`captions[k]`, else its symbols) stands at its left in a small box. The
// measured curve lies over the first band, its lowest value at the band's foot and its highest at
// the top; the band's lines stay under it. All of it is one display list shown with one refresh.
void DrawView(TCustomDIdazi &chart, const TViewDescription &view,
              const std::vector<QString> &captions = {});
