#pragma once
// TAxisModel: what one axis is, as a plain value: its range and scale type, the labels it
// writes, its caption, colours and frame, the rectangle it is laid out in, and the
// value-to-pixel mapping derived from them. A stand-alone TScale owns one; a chart keeps one per
// layer and axis. Whoever draws an axis draws it from such a model.
#include "base/VEX_vexbase.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "scale/DateTimeFormat.h"

#include <QString>
#include <cstdint>

// Where a scale's caption is anchored: the top/left end of the axis, its centre, or its
// bottom/right end.
enum TScaleUnitAnchor : std::uint8_t { uaSclTopLft, uaSclCenter, uaSclBotRgt };

struct TAxisModel
{
    // The smallest range end a logarithmic axis accepts.
    static constexpr double MinLogValue = 1e-100;

    // --- range and scale type -----------------------------------------------------------
    double RangeLow = 0.0;
    double RangeHigh = 100.0;
    bool Logarithmic = false;
    // Orientation and side of the ticks: sctXB/sctXT horizontal, sctYL/sctYR vertical.
    TScaleType ScaleType = sctXB;
    // The narrowest range a view change may leave the axis with (a chart's axes keep it; a
    // stand-alone scale takes any range).
    double MinRange = 1e-10;

    // --- labels and ticks ------------------------------------------------------------------
    TFigType LabelType = ftNum;
    int DecPlaces = -2;
    int MinTicks = 3;
    bool ShortTicks = true;
    bool ShowBaseLine = true;
    QString ScaleInscript;
    QString UserTickText;
    // The character between the whole and the fractional part of numeric labels.
    QChar DecimalSeparator = QLatin1Char('.');
    // The settings of date/time labels.
    TDateTimeSettings DateFormat;
    TFont Font;

    // --- caption --------------------------------------------------------------------------
    QString Caption;
    int CaptionPosX = 4;
    int CaptionPosY = 4;
    TAlignment CaptionAlignment = taCenter;
    TScaleUnitAnchor CaptionAnchor = uaSclTopLft;

    // --- look -----------------------------------------------------------------------------
    TColor ColorScale = clBlack;
    TColor ColorBackGnd = clBtnFace;
    TColorScheme ColorScheme = csBWG;
    TFrameStyle FrameStyle = fsLowered;
    TColor FrameLineColor = clBlack;
    TColor FrameShadowColor = clGray;
    TColor FrameLightColor = clWhite;
    bool Transparent = false;
    bool Visible = true;

    // --- layout: the rectangle the axis is drawn in and the margins inside it ----------------
    int Width = 400;
    int Height = 400;
    int MarginTop = 20;
    int MarginBottom = 20;
    int MarginLeft = 20;
    int MarginRight = 20;

    // --- the mapping: pixel = value (or its logarithm) * PixelFactor + PixelOffset -----------
    double PixelFactor = 1.0;
    double PixelOffset = 0.0;

    // Limits a drawn axis keeps its settings in.
    static constexpr int MinDecPlaces = -3;
    static constexpr int MaxDecPlaces = 12;
    static constexpr int MinTickCount = 2;
    static constexpr int MaxTickCount = 10;

    // Takes a whole axis to draw: the size is at least zero, the tick count is kept within its
    // bounds (0 stays 0), the label type's rules apply (date/time labels are linear, time labels
    // have four decimals) and an empty range shows reversed over one unit. The mapping stays as
    // it was until ComputeMapping derives it again (a range it cannot map keeps it).
    void Take(const TAxisModel &value);
    // Whether the axis is vertical (sctYL or sctYR).
    bool IsVertical() const { return ScaleType == sctYL || ScaleType == sctYR; }
    // Recomputes PixelFactor and PixelOffset from the range, the size and the margins; an empty
    // range, or a logarithmic one reaching zero, leaves them as they are.
    void ComputeMapping();
    // Pixel of a value inside the model's rectangle; a value a logarithmic axis cannot show
    // lies beyond the low end of the axis.
    int ValueToPixel(double value) const;
    // The row (horizontal axis) or column (vertical axis) of the base line, for a rectangle
    // whose top left corner is at offsetX, offsetY.
    int AxisPosition(int offsetX, int offsetY) const;
};
