#pragma once
// TScalePainter: draws one axis from its TAxisModel onto a canvas: background, ticks, labels,
// base line, caption and frame. The stand-alone TScale paints through it, and so does a chart
// for each of its layers' axes; neither keeps a second copy of the axis' settings.
#include "scale/AxisModel.h"
#include "scale/ScaleLabelCache.h"

#include <QObject>
#include <functional>
#include <vector>

// Called after each drawn tick. The handler may replace the canvas the rest of the drawing
// goes to. CurrentTickPos is the tick's value, ChartX/ChartY the pixel of its foot on the base
// line.
using TScaleTickDrawnEvent =
    std::function<void(QObject *sender, TCanvas *&canvas, TScaleType scaleType,
                       double currentTickPos, int chartX, int chartY)>;
// Called before and after a scale is drawn, with the canvas it is drawn on.
using TScaleRenderedEvent = std::function<void(QObject *sender, TCanvas *canvas)>;

// Tick geometry shared by the numeric, time and date/time drawers.
constexpr int HorizLongTick = 7; // long tick length of a horizontal scale
constexpr int VertLongTick = 6;  // long tick length of a vertical scale
// Length of the short ticks between the labelled ones, in both orientations.
constexpr int ShortTickLength = 4;
constexpr int HorizLabelGap = 7; // base line to the near edge of a horizontal label
constexpr int VertLabelGap = 8;  // base line to the near edge of a vertical label
// Most tick values a drawing records (see TTickRecord).
constexpr int MaxTickPositions = 250;

// The tick values of an axis' last drawing, at most MaxTickPositions of them.
struct TTickRecord
{
    std::vector<double> Values;
    int Count = 0;

    // Starts a new drawing's record.
    void Reset();
    // Appends a value while there is room.
    void Add(double value);
    // Value of recorded tick Index (1-based); 0 outside 1..Count.
    double At(int index) const;
    // The recorded values (Count of them).
    std::vector<double> All() const;
};

// What a drawing tells its owner: the sender handed to the handlers and the handlers
// themselves (any of them may be empty).
struct TScalePaintEvents
{
    QObject *Sender = nullptr;
    const TScaleTickDrawnEvent *TickDrawn = nullptr;
    const TScaleRenderedEvent *BeforeRendered = nullptr;
    const TScaleRenderedEvent *AfterRendered = nullptr;
};

// One drawing of one axis. The label cache and the tick record belong to the axis' owner and
// outlive the painter: the cache keeps measured labels from one drawing to the next, the
// record holds the ticks of the last drawing.
class TScalePainter
{
public:
    TScalePainter(const TAxisModel &model, TScaleLabelCache &labels, TTickRecord &ticks,
                  const TScalePaintEvents &events = {});

    // The whole axis in the model's rectangle placed at x, y on the target: a transparent
    // model draws straight onto the target, an opaque one through a bitmap of its own with
    // background and frame.
    void Paint(TCanvas &target, int x, int y);

    // The orientation drawers: ticks, labels and caption on the given canvas, base line at
    // row axisY (horizontal) or column axisX (vertical).
    void DrawHorizontal(TCanvas &canvas, int axisY);
    void DrawVertical(TCanvas &canvas, int axisX);

    // --- helpers shared by the tick drawers (numeric, time and date/time) ------------------
    bool IsVertical() const { return model_.IsVertical(); }
    TScaleType ScaleType() const { return model_.ScaleType; }
    int ValueToPixel(double value) const { return model_.ValueToPixel(value); }
    // Draws one horizontal label for the tick at pixel X, centred on it and kept inside the
    // model's rectangle (left edge never before pixel 2, right edge never beyond Width - 2).
    void PlaceHorizontalLabel(TCanvas &canvas, int x, int axisY, const QString &text);
    // The same with the text's width and height already measured in the canvas font.
    void PlaceHorizontalLabel(TCanvas &canvas, int x, int axisY, const QString &text, int width,
                              int height);
    // Draws one vertical label beside the tick at pixel Y, centred vertically with the given
    // text height; no clamping at the rectangle's edges.
    void PlaceVerticalLabel(TCanvas &canvas, int axisX, int y, const QString &text, int textHeight);
    // The same with the text's width already measured in the canvas font.
    void PlaceVerticalLabel(TCanvas &canvas, int axisX, int y, const QString &text, int textHeight,
                            int width);

private:
    void DrawAxis(TCanvas &canvas, int offsetX, int offsetY);
    void DrawBaseLine(TCanvas &canvas, int axisPos);
    void DrawCaptionHorizontal(TCanvas &canvas, int axisY);
    void DrawCaptionVertical(TCanvas &canvas, int axisX);
    void ChooseTickDrawing(TCanvas *&canvas, int axisPos);
    void DrawLinearTicks(TCanvas *&canvas, int axisPos);
    void DrawLogTicks(TCanvas *&canvas, int axisPos);
    bool DrawTimeTicks(TCanvas *&canvas, int axisPos);
    void DrawNumericTicks(TCanvas *&canvas, int axisPos);
    void DrawDateTimeTicks(TCanvas *&canvas, int axisPos);
    void DrawTickLine(TCanvas &canvas, int axisPos, int pixel, int length);
    int MarkTick(TCanvas &canvas, int axisPos, double value, int length, bool record);
    void FireTickDrawn(TCanvas *&canvas, double value, int axisPos, int pixel);
    void PlaceLabel(TCanvas &canvas, int axisPos, int pixel, const TScaleLabelCache::TLabel &label);
    void ApplyPrinterFont(TCanvas &canvas) const;
    void BeginTickDrawing(TCanvas &canvas);
    void Rendered(const TScaleRenderedEvent *event, TCanvas *canvas) const;

    const TAxisModel &model_;
    TScaleLabelCache &labels_;
    TTickRecord &ticks_;
    TScalePaintEvents events_;
    // Height of "0" in the label font, measured once per drawing for vertical labels.
    int zeroTextHeight_ = 0;
};
