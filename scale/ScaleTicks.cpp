// The tick drawers both orientations share: linear, logarithmic and time-of-day ticks with
// their labels. Where the orientations differ (tick lengths, what is recorded, the order of
// label and event) the difference is spelt out at the spot.
#include "scale/ScalePainter.h"
#include "scale/TickMath.h"

#include <algorithm>

void TScalePainter::BeginTickDrawing(TCanvas &canvas)
{
    ApplyPrinterFont(canvas);
    // Opaque scales paint label cells in the background colour Paint left in the brush.
    canvas.Brush.Style = model_.Transparent ? bsClear : bsSolid;
    ticks_.Reset();
    zeroTextHeight_ = canvas.TextHeight(QStringLiteral("0"));
}

void TScalePainter::ApplyPrinterFont(TCanvas &canvas) const
{
    // Labels keep their point size on paper: the height follows the printer's resolution.
    if (!canvas.IsPrinter())
        return;
    constexpr double InchesPerMeter = 0.0254;
    constexpr int PointsPerInch = 72;
    const int printerPixelsPerInch =
        static_cast<int>(canvas.Image()->dotsPerMeterY() * InchesPerMeter + 0.5);
    canvas.Font = model_.Font;
    canvas.Font.Height =
        -((model_.Font.Size() * printerPixelsPerInch + PointsPerInch / 2) / PointsPerInch);
}

void TScalePainter::ChooseTickDrawing(TCanvas *&canvas, int axisPos)
{
    if (model_.LabelType == ftDateTime) {
        DrawDateTimeTicks(canvas, axisPos);
        return;
    }
    if (model_.LabelType == ftTime && DrawTimeTicks(canvas, axisPos))
        return;
    DrawNumericTicks(canvas, axisPos);
}

void TScalePainter::DrawNumericTicks(TCanvas *&canvas, int axisPos)
{
    if (model_.Logarithmic)
        DrawLogTicks(canvas, axisPos);
    else
        DrawLinearTicks(canvas, axisPos);
}

int TScalePainter::MarkTick(TCanvas &canvas, int axisPos, double value, int length, bool record)
{
    if (record)
        ticks_.Add(value);
    const int pixel = ValueToPixel(value);
    DrawTickLine(canvas, axisPos, pixel, length);
    return pixel;
}

void TScalePainter::DrawTickLine(TCanvas &canvas, int axisPos, int pixel, int length)
{
    switch (model_.ScaleType) {
    case sctXT:
        canvas.MoveTo(pixel, axisPos);
        canvas.LineTo(pixel, axisPos + length);
        break;
    case sctXB:
        canvas.MoveTo(pixel, axisPos);
        canvas.LineTo(pixel, axisPos - length);
        break;
    case sctYL:
        canvas.MoveTo(axisPos, pixel);
        canvas.LineTo(axisPos + length, pixel);
        break;
    case sctYR:
        canvas.MoveTo(axisPos, pixel);
        canvas.LineTo(axisPos - length, pixel);
        break;
    }
}

void TScalePainter::FireTickDrawn(TCanvas *&canvas, double value, int axisPos, int pixel)
{
    if (!events_.TickDrawn || !*events_.TickDrawn)
        return;
    if (IsVertical())
        (*events_.TickDrawn)(events_.Sender, canvas, model_.ScaleType, value, axisPos, pixel);
    else
        (*events_.TickDrawn)(events_.Sender, canvas, model_.ScaleType, value, pixel, axisPos);
}

void TScalePainter::PlaceLabel(TCanvas &canvas, int axisPos, int pixel,
                               const TScaleLabelCache::TLabel &label)
{
    if (label.Text.isEmpty())
        return;
    if (IsVertical())
        PlaceVerticalLabel(canvas, axisPos, pixel, label.Text, zeroTextHeight_, label.Width);
    else
        PlaceHorizontalLabel(canvas, pixel, axisPos, label.Text, label.Width, label.Height);
}

void TScalePainter::DrawLinearTicks(TCanvas *&canvas, int axisPos)
{
    const TTickSpacing spacing =
        CalcTickSpacing(model_.MinTicks, model_.RangeLow, model_.RangeHigh);
    if (spacing.Distance == 0)
        return;
    const bool vertical = IsVertical();
    const int longTick = vertical ? VertLongTick : HorizLongTick;
    if (model_.ShortTicks) {
        for (const long double v : ShortTickWalk(spacing, model_.RangeLow, model_.RangeHigh)) {
            const double value = static_cast<double>(v);
            const int pixel = MarkTick(*canvas, axisPos, value, ShortTickLength, true);
            FireTickDrawn(canvas, value, axisPos, pixel);
        }
    }
    const TLabelSettings settings{model_.RangeLow,        model_.RangeHigh,     model_.DecPlaces,
                                  model_.LabelType,       model_.ScaleInscript, model_.UserTickText,
                                  model_.DecimalSeparator};
    const int decimals = AutoDecimals(model_.DecPlaces, model_.RangeHigh, model_.RangeLow);
    const std::vector<long double> longTicks = LongTickWalk(spacing, model_.RangeHigh);
    for (int k = 0; k < static_cast<int>(longTicks.size()); ++k) {
        const double value = static_cast<double>(longTicks[k]);
        // A horizontal scale with short ticks has recorded this position already.
        const int pixel =
            MarkTick(*canvas, axisPos, value, longTick, vertical || !model_.ShortTicks);
        const auto format = [&] {
            return model_.LabelType == ftNoFigs
                       ? QString()
                       : LinearTickLabel(settings, decimals, longTicks[k], k);
        };
        if (vertical) {
            FireTickDrawn(canvas, value, axisPos, pixel);
            PlaceLabel(*canvas, axisPos, pixel, labels_.Label(*canvas, k, format));
        } else {
            PlaceLabel(*canvas, axisPos, pixel, labels_.Label(*canvas, k, format));
            FireTickDrawn(canvas, value, axisPos, pixel);
        }
    }
}

void TScalePainter::DrawLogTicks(TCanvas *&canvas, int axisPos)
{
    const double decades = LogDecades(model_.RangeLow, model_.RangeHigh);
    if (!(decades >= 1)) {
        DrawLinearTicks(canvas, axisPos);
        return;
    }
    const bool vertical = IsVertical();
    const int longTick = vertical ? VertLongTick : HorizLongTick;
    // Unlabelled inner ticks are as long as the others on a vertical scale.
    const int innerTick = vertical ? VertLongTick : ShortTickLength;
    const int decimals = LogAutoDecimals(model_.DecPlaces, model_.RangeLow, model_.RangeHigh);
    const bool showInner = model_.MinTicks > decades + 0.5;
    int labelCount = 0;
    for (const TLogTick &tick :
         LogTickWalk(model_.RangeLow, model_.RangeHigh, showInner, model_.ShortTicks)) {
        const int pixel =
            MarkTick(*canvas, axisPos, tick.Value, tick.Labelled ? longTick : innerTick, true);
        FireTickDrawn(canvas, tick.Value, axisPos, pixel);
        if (!tick.Labelled || model_.LabelType == ftNoFigs)
            continue;
        ++labelCount;
        const auto format = [&] {
            if (model_.LabelType == ftUserText)
                return UserTickItem(model_.UserTickText, labelCount);
            return ApplyInscript(
                LogTickText(tick, decimals, model_.DecPlaces, model_.DecimalSeparator),
                model_.ScaleInscript);
        };
        PlaceLabel(*canvas, axisPos, pixel, labels_.Label(*canvas, labelCount - 1, format));
    }
}

bool TScalePainter::DrawTimeTicks(TCanvas *&canvas, int axisPos)
{
    const TTimeTickPlan plan = TimeTickPlan(model_.MinTicks, model_.RangeLow, model_.RangeHigh);
    if (!plan.Valid)
        return false;
    const bool vertical = IsVertical();
    const int longTick = vertical ? VertLongTick : HorizLongTick;
    if (model_.ShortTicks) {
        for (long long k = 0; k <= plan.Count; ++k) {
            const long double v = plan.First + k * plan.StepShort;
            if (!plan.Inside(v))
                continue;
            const double value = static_cast<double>(v);
            const int pixel = MarkTick(*canvas, axisPos, value, ShortTickLength, true);
            FireTickDrawn(canvas, value, axisPos, pixel);
        }
    }
    int labelCount = 0;
    for (long long k = 0; k <= plan.Count; ++k) {
        const long double v = plan.First + k * plan.StepShort;
        if (!IsLongTimeTick(v, plan.StepLong) || !plan.Inside(v))
            continue;
        const double value = static_cast<double>(v);
        const int pixel =
            MarkTick(*canvas, axisPos, value, longTick, vertical || !model_.ShortTicks);
        const auto format = [&] { return SecondsToText(value, plan.WithMilliseconds()); };
        PlaceLabel(*canvas, axisPos, pixel, labels_.Label(*canvas, labelCount++, format));
        FireTickDrawn(canvas, value, axisPos, pixel);
    }
    return true;
}

// --- tick record ---------------------------------------------------------------------------

void TTickRecord::Reset()
{
    Count = 0;
    Values.assign(MaxTickPositions, 0.0);
}

void TTickRecord::Add(double value)
{
    if (Count >= MaxTickPositions)
        return;
    if (static_cast<int>(Values.size()) < MaxTickPositions)
        Values.resize(MaxTickPositions, 0.0);
    Values[Count++] = value;
}

double TTickRecord::At(int index) const
{
    if (index < 1 || index > Count || index > static_cast<int>(Values.size()))
        return 0.0;
    return Values[index - 1];
}

std::vector<double> TTickRecord::All() const
{
    const auto count = std::min<std::size_t>(Count, Values.size());
    return {Values.begin(), Values.begin() + count};
}
