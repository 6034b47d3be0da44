#pragma once
// The chart's standard layouts: margins, caption placement and the placement of the axes of
// layers 1 to 4 for the seven usual arrangements of one or two x axes and one to four y axes.
// Also the font style set the chart's text items use.
#include "chart/ChartPainting.h"
#include "platform/Canvas.h"
#include "scale/VEX_Scale.h"

#include <array>
#include <cstdint>

enum TrcLayout : std::uint8_t {
    rcl_X1Bottom_Y1Left,
    rcl_X1Bottom_Y2Left,
    rcl_X1Bottom_Y3Left,
    rcl_X1Bottom_Y4Left,
    rcl_X1Bottom_Y2Both,
    rcl_X2Bottom_Y2Left,
    rcl_X2Both_Y2Both
};
constexpr int LayoutCount = 7;

// A set of font styles, one bit per TFontStyle.
enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = std::uint8_t;
constexpr TFontStyles FontStyleBit(TFontStyle style)
{
    return static_cast<TFontStyles>(1u << style);
}
constexpr bool HasFontStyle(TFontStyles styles, TFontStyle style)
{
    return (styles & FontStyleBit(style)) != 0;
}

// Placement of one axis of layers 1..4. FarSide is slTop for an x axis and slRight for a y axis.
struct TScaleLayout
{
    int CaptionPosX;
    int CaptionPosY;
    TAlignment CaptionAlignment;
    TScaleUnitAnchor CaptionAnchor;
    int ScalePos;
    bool FarSide;
    bool Visible;
};

struct TLayoutPreset
{
    int MarginLeft;
    int MarginRight;
    int MarginTop;
    int MarginBottom;
    int CaptionPosX;
    int CaptionPosY;
    TAlignment CaptionAlignment;
    TCaptionAnchorHoriz CaptionAnchorHoriz;
    TCaptionAnchorVert CaptionAnchorVert;
    std::array<TScaleLayout, 4> X;
    std::array<TScaleLayout, 4> Y;
};

// The preset of a layout; values outside the enumeration give the first one.
const TLayoutPreset &LayoutPreset(TrcLayout layout);
