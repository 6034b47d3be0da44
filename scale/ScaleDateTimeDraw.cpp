// Date/time ticks (LabelType ftDateTime) on either orientation. The calendar and clock
// arithmetic lives in DateTimeFormat; this file only puts its ticks, labels, date lines and
// messages onto the canvas with the geometry of the numeric drawers.
#include "scale/DateTimeFormat.h"
#include "scale/ScalePainter.h"

namespace {

// Clock label, day, month or year label of a long tick.
void PlaceDateTimeLabel(TScalePainter &scale, TCanvas &canvas, int axisPos, int pixel,
                        const QString &text)
{
    if (text.isEmpty())
        return;
    if (scale.IsVertical())
        // Centred on its own height, not on that of "0" as numeric labels are.
        scale.PlaceVerticalLabel(canvas, axisPos, pixel, text, canvas.TextHeight(text));
    else
        scale.PlaceHorizontalLabel(canvas, pixel, axisPos, text);
}

// The date of a clock tick goes one text line further out than its clock label.
void PlaceDateLine(TScalePainter &scale, TCanvas &canvas, int axisPos, int pixel,
                   const QString &text)
{
    const int h = canvas.TextHeight(text);
    if (scale.IsVertical()) {
        // Its top at pixel - 3 * (h / 2): one line above the clock label beside the tick.
        const int top = pixel - 3 * (h / 2);
        scale.PlaceVerticalLabel(canvas, axisPos, top + h / 2, text, h);
        return;
    }
    const int baseLine = scale.ScaleType() == sctXT ? axisPos + h : axisPos - h;
    scale.PlaceHorizontalLabel(canvas, pixel, baseLine, text);
}

// The invalid-range and below-one-second texts, centred on the middle of the range.
void DrawDateTimeMessage(TScalePainter &scale, TCanvas &canvas, int axisPos,
                         const TDateTimeTicks &ticks)
{
    constexpr int VerticalMessageGap = 2;
    const int middle = scale.ValueToPixel(ticks.MessageValue);
    if (!scale.IsVertical()) {
        const QString &line = ticks.Message.front();
        const int left = middle - canvas.TextWidth(line) / 2;
        const int top = scale.ScaleType() == sctXT
                            ? axisPos + HorizLabelGap
                            : axisPos - HorizLabelGap - canvas.TextHeight(line);
        canvas.TextOut(left, top, line);
        return;
    }
    const int h = canvas.TextHeight(QStringLiteral("T"));
    int top = middle - h;
    for (const QString &line : ticks.Message) {
        const int left = scale.ScaleType() == sctYL
                             ? axisPos + VerticalMessageGap
                             : axisPos - VerticalMessageGap - canvas.TextWidth(line);
        canvas.TextOut(left, top, line);
        top += h;
    }
}

} // namespace

void TScalePainter::DrawDateTimeTicks(TCanvas *&canvas, int axisPos)
{
    TDateTimeAxis axis;
    axis.RangeLow = model_.RangeLow;
    axis.RangeHigh = model_.RangeHigh;
    axis.MinTicks = model_.MinTicks;
    axis.ShortTicks = model_.ShortTicks;
    axis.Vertical = IsVertical();
    const TDateTimeTicks ticks = DateTimeTicks(axis, model_.DateFormat);
    if (!ticks.Message.isEmpty()) {
        DrawDateTimeMessage(*this, *canvas, axisPos, ticks);
        return;
    }
    const int longTick = IsVertical() ? VertLongTick : HorizLongTick;
    // One walk: every tick is recorded once, long or short, on both orientations.
    for (const TDateTimeTick &tick : ticks.Ticks) {
        const int pixel =
            MarkTick(*canvas, axisPos, tick.Value, tick.Long ? longTick : ShortTickLength, true);
        if (tick.Long) {
            PlaceDateTimeLabel(*this, *canvas, axisPos, pixel, tick.Label);
            if (tick.HasDateLine)
                PlaceDateLine(*this, *canvas, axisPos, pixel, tick.DateLine);
        }
        FireTickDrawn(canvas, tick.Value, axisPos, pixel);
    }
}
