#pragma once
// The pieces of the chart's picture that do not depend on the chart object itself: control
// background with shadow and caption, data-area background (image or area band), grid walks and
// grid lines, text labels and crosshair lines. The chart's paint code gathers its settings into
// the small value structs below and calls these, so each piece can be drawn and tested on a
// bare bitmap.
#include "base/VEX_vexbase.h"
#include "chart/LayerMapping.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <vector>

enum GridStyleType : std::uint8_t {
    gsNone,
    gsPoints,
    gsVertLines,
    gsHorizLines,
    gsLines,
    gsHorizDotLines,
    gsVertDotLines,
    gsDotLines
};
enum TCaptionAnchorHoriz : std::uint8_t {
    cahControlLeft,
    cahChartLeft,
    cahChartCenter,
    cahChartRight,
    cahControlRight
};
enum TCaptionAnchorVert : std::uint8_t {
    cavControlTop,
    cavChartTop,
    cavChartCenter,
    cavChartBottom,
    cavControlBottom
};

// ---------------------------------------------------------------------------------------------
// Control background, shadow and caption

struct TShadowSettings
{
    int Width = 0;
    TShadowStyle Style = ssFlying;
    TColor Color = clGrayText;
    TColor BakColor = clBtnFace;
};

// Fills the W x H control with the wind colour and draws the shadow faces and the black control
// outline when the shadow has a width. A valid `covered` rectangle inside the control is one the
// caller paints over completely afterwards: the wind colour is left out there.
void DrawControlBackground(TCanvas &canvas, int width, int height, TColor windColor,
                           const TShadowSettings &shadow, const QRect &covered = QRect());

struct TCaptionSettings
{
    QString Text;
    int PosX = 0;
    int PosY = 0;
    TAlignment Alignment = taRightJustify;
    TCaptionAnchorHoriz AnchorHoriz = cahChartRight;
    TCaptionAnchorVert AnchorVert = cavChartTop;
};

// The caption anchor in control pixels.
QPoint CaptionAnchor(const TChartGeometry &geometry, const TCaptionSettings &caption);

// Writes the caption with the canvas's current font (clear brush expected) at its anchor.
void DrawCaption(TCanvas &canvas, const TChartGeometry &geometry, const TCaptionSettings &caption);

// ---------------------------------------------------------------------------------------------
// Data-area background

enum TBGAreaModeValue : std::uint8_t {
    AreaNone,
    AreaLeft,
    AreaRight,
    AreaTop,
    AreaBottom,
    AreaVStripe,
    AreaHStripe,
    AreaRect
};

struct TAreaBand
{
    TBGAreaModeValue Mode = AreaNone;
    TColor Color = 0xDDDDDD;
    // The band's corners in control pixels, already limited (left/top and right/bottom).
    QPoint TopLeft;
    QPoint BottomRight;
};

struct TDataBackgroundSettings
{
    TColor ChartColor = clWhite;
    TColor FrameColor = clBlack;
    int XOffset = 0;
    int YOffset = 0;
    int MarginLeft = 0;
    int MarginTop = 0;
};

// The plain data-area rectangle: ChartColor with a frame-colour border over the whole bitmap.
void DrawPlainDataBackground(TCanvas &canvas, const TDataBackgroundSettings &settings);

// The band of the area mode on top of the plain background.
void DrawAreaBand(TCanvas &canvas, const TDataBackgroundSettings &settings, const TAreaBand &band);

// Draws a loaded background image over the whole canvas by fill mode.
void DrawBackgroundImage(TCanvas &canvas, const TDataBackgroundSettings &settings,
                         const QImage &image, TBkgFill fillMode);

// ---------------------------------------------------------------------------------------------
// Grid

// Grid step settings with a meaning of their own (any other value is the step in data units):
// the scale's ticks, and on a logarithmic axis one line a decade, lines at 1, 2 and 5 of each
// decade, or lines at 1 to 9 of each decade. Nothing below GridStepDigits is a setting.
constexpr double GridStepTicks = 0.0;
constexpr double GridStepDecades = -1.0;
constexpr double GridStep125 = -2.0;
constexpr double GridStepDigits = -3.0;

// Walks the grid values of one axis: Low <= High, GridD the grid step setting (see above). Stops
// before the first value at or above High and after MaxGridValues values.
constexpr int MaxGridValues = 1000;
std::vector<double> GridWalk(double low, double high, bool logarithmic, double gridD,
                             const std::vector<double> &ticks);

struct TGridSettings
{
    GridStyleType Style = gsNone;
    TColor Color = clBlack;
    TColor ChartColor = clWhite;
    int XOffset = 0;
    int YOffset = 0;
};

// Draws the grid of the two walks through the mapping; the mapping's ranges give the ends of
// the lines.
void DrawGrid(TCanvas &canvas, const TLayerMapping &mapping, const TGridSettings &settings,
              const std::vector<double> &xs, const std::vector<double> &ys);

// ---------------------------------------------------------------------------------------------
// Text labels

struct TTextLabelLook
{
    // Anchor in control pixels (data positions already mapped, offsets already added).
    QPoint Anchor;
    QString Caption;
    TFont Font;
    TAlignment Alignment = taCenter;
    TVerticalAlignment VerticalAlignment = vaBottom;
    TTxtLblMode Mode = tlsimple;
    TColor ColorBkg = clWhite;
    TColor ColorBorder = clBlack;
    TColor ColorShadow = clGray;
    int ShadowDx = 3;
    int ShadowDy = 3;
    bool Transparent = false;
};

// Draws one label; the canvas origin lies at control pixel (MarginLeft, MarginTop).
void DrawTextLabel(TCanvas &canvas, const TTextLabelLook &label, int marginLeft, int marginTop);

// ---------------------------------------------------------------------------------------------
// Crosshairs

struct TCrossHairLook
{
    // Crossing point in control pixels.
    QPoint At;
    TCrossHMode Mode = chOff;
    TColor Color = clBlack;
    int LineWid = 1;
    TPenStyle LineType = psSolid;
};

// Draws the crosshair's lines unless they would touch the data-area edge; the canvas origin lies
// at control pixel (XOffset, YOffset).
void DrawCrossHair(TCanvas &canvas, const TChartGeometry &geometry, const TCrossHairLook &look,
                   TColor chartColor, int xOffset, int yOffset);
