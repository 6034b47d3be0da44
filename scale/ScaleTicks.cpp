// The tick drawers both orientations share: linear, logarithmic and time-of-day ticks with
// their labels. Where the orientations differ (tick lengths, what is recorded, the order of
// label and event) the difference is spelt out at the spot.
#include "scale/TickMath.h"
#include "scale/VEX_Scale.h"

void TScale::BeginTickDrawing(TCanvas &canvas)
{
    ApplyPrinterFont(canvas);
    // Opaque scales paint label cells in the background colour Paint left in the brush.
    canvas.Brush.Style = transparent_ ? bsClear : bsSolid;
    ResetTickRecord();
    zeroTextHeight_ = canvas.TextHeight(QStringLiteral("0"));
}

void TScale::ApplyPrinterFont(TCanvas &canvas) const
{
    // Labels keep their point size on paper: the height follows the printer's resolution.
    if (!canvas.IsPrinter())
        return;
    constexpr double InchesPerMeter = 0.0254;
    constexpr int PointsPerInch = 72;
    const int printerPixelsPerInch =
        static_cast<int>(canvas.Image()->dotsPerMeterY() * InchesPerMeter + 0.5);
    canvas.Font = font_;
    canvas.Font.Height =
        -((font_.Size() * printerPixelsPerInch + PointsPerInch / 2) / PointsPerInch);
}

void TScale::ChooseTickDrawing(TCanvas *&canvas, int axisPos)
{
    if (labelType_ == ftDateTime) {
        DrawDateTimeTicks(canvas, axisPos);
        return;
    }
    if (labelType_ == ftTime && DrawTimeTicks(canvas, axisPos))
        return;
    DrawNumericTicks(canvas, axisPos);
}

void TScale::DrawNumericTicks(TCanvas *&canvas, int axisPos)
{
    if (logarithmic_)
        DrawLogTicks(canvas, axisPos);
    else
        DrawLinearTicks(canvas, axisPos);
}

int TScale::MarkTick(TCanvas &canvas, int axisPos, double value, int length, bool record)
{
    if (record)
        RecordTick(value);
    const int pixel = ValueToPixel(value);
    DrawTickLine(canvas, axisPos, pixel, length);
    return pixel;
}

void TScale::DrawTickLine(TCanvas &canvas, int axisPos, int pixel, int length)
{
    switch (scaleType_) {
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

void TScale::FireTickDrawn(TCanvas *&canvas, double value, int axisPos, int pixel)
{
    if (!OnScaleTickDrawn)
        return;
    if (IsVertical())
        OnScaleTickDrawn(this, canvas, scaleType_, value, axisPos, pixel);
    else
        OnScaleTickDrawn(this, canvas, scaleType_, value, pixel, axisPos);
}

void TScale::PlaceLabel(TCanvas &canvas, int axisPos, int pixel,
                        const TScaleLabelCache::TLabel &label)
{
    if (label.Text.isEmpty())
        return;
    if (IsVertical())
        PlaceVerticalLabel(canvas, axisPos, pixel, label.Text, zeroTextHeight_, label.Width);
    else
        PlaceHorizontalLabel(canvas, pixel, axisPos, label.Text, label.Width, label.Height);
}

void TScale::DrawLinearTicks(TCanvas *&canvas, int axisPos)
{
    const TTickSpacing spacing = CalcTickSpacing(minTicks_, rangeLow_, rangeHigh_);
    if (spacing.Distance == 0)
        return;
    const bool vertical = IsVertical();
    const int longTick = vertical ? VertLongTick : HorizLongTick;
    if (shortTicks_) {
        for (const long double v : ShortTickWalk(spacing, rangeLow_, rangeHigh_)) {
            const double value = static_cast<double>(v);
            const int pixel = MarkTick(*canvas, axisPos, value, ShortTickLength, true);
            FireTickDrawn(canvas, value, axisPos, pixel);
        }
    }
    const TLabelSettings settings{rangeLow_,  rangeHigh_,     decPlaces_,
                                  labelType_, scaleInscript_, userTickText_};
    const int decimals = AutoDecimals(decPlaces_, rangeHigh_, rangeLow_);
    const std::vector<long double> longTicks = LongTickWalk(spacing, rangeHigh_);
    for (int k = 0; k < static_cast<int>(longTicks.size()); ++k) {
        const double value = static_cast<double>(longTicks[k]);
        // A horizontal scale with short ticks has recorded this position already.
        const int pixel = MarkTick(*canvas, axisPos, value, longTick, vertical || !shortTicks_);
        const auto format = [&] {
            return labelType_ == ftNoFigs ? QString()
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

void TScale::DrawLogTicks(TCanvas *&canvas, int axisPos)
{
    const double decades = LogDecades(rangeLow_, rangeHigh_);
    if (!(decades >= 1)) {
        DrawLinearTicks(canvas, axisPos);
        return;
    }
    const bool vertical = IsVertical();
    const int longTick = vertical ? VertLongTick : HorizLongTick;
    // Unlabelled inner ticks are as long as the others on a vertical scale.
    const int innerTick = vertical ? VertLongTick : ShortTickLength;
    const int decimals = LogAutoDecimals(decPlaces_, rangeLow_, rangeHigh_);
    const bool showInner = minTicks_ > decades + 0.5;
    int labelCount = 0;
    for (const TLogTick &tick : LogTickWalk(rangeLow_, rangeHigh_, showInner, shortTicks_)) {
        const int pixel =
            MarkTick(*canvas, axisPos, tick.Value, tick.Labelled ? longTick : innerTick, true);
        FireTickDrawn(canvas, tick.Value, axisPos, pixel);
        if (!tick.Labelled || labelType_ == ftNoFigs)
            continue;
        ++labelCount;
        const auto format = [&] {
            if (labelType_ == ftUserText)
                return UserTickItem(userTickText_, labelCount);
            return ApplyInscript(LogTickText(tick, decimals, decPlaces_), scaleInscript_);
        };
        PlaceLabel(*canvas, axisPos, pixel, labels_.Label(*canvas, labelCount - 1, format));
    }
}

bool TScale::DrawTimeTicks(TCanvas *&canvas, int axisPos)
{
    const TTimeTickPlan plan = TimeTickPlan(minTicks_, rangeLow_, rangeHigh_);
    if (!plan.Valid)
        return false;
    const bool vertical = IsVertical();
    const int longTick = vertical ? VertLongTick : HorizLongTick;
    if (shortTicks_) {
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
        const int pixel = MarkTick(*canvas, axisPos, value, longTick, vertical || !shortTicks_);
        const auto format = [&] { return SecondsToText(value, plan.WithMilliseconds()); };
        PlaceLabel(*canvas, axisPos, pixel, labels_.Label(*canvas, labelCount++, format));
        FireTickDrawn(canvas, value, axisPos, pixel);
    }
    return true;
}
