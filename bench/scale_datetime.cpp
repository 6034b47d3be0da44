// Cost of date/time labelling: writing one label through the pattern language, computing the
// ticks of one drawing for each calendar unit, and drawing a one-day axis the way the chart
// draws its scales (embedded, transparent, onto a bitmap).
#include "scale/DateTimeFormat.h"
#include "scale/VEX_Scale.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace {

const double Day = DateToSerial(QDate(2004, 3, 5));

void BM_FormatDateLabel(benchmark::State &state)
{
    const QString pattern = DatePattern(TDateTimeSettings());
    double v = Day;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatStamp(pattern, v));
        v += 1;
    }
}
BENCHMARK(BM_FormatDateLabel);

// Ticks of one drawing; the argument is the range in seconds (vertical, MinTicks 3).
void BM_DateTimeTicks(benchmark::State &state)
{
    TDateTimeAxis axis;
    axis.RangeLow = Day;
    axis.RangeHigh = Day + static_cast<double>(state.range(0)) / 86400;
    axis.Vertical = true;
    const TDateTimeSettings settings;
    std::size_t ticks = 0;
    for (auto _ : state) {
        const TDateTimeTicks t = DateTimeTicks(axis, settings);
        ticks = t.Ticks.size();
        benchmark::DoNotOptimize(ticks);
    }
    state.counters["ticks"] = static_cast<double>(ticks);
}
// 2 seconds (hundredths), 1 day (hours), 90 days, 1 year (months), 100 years.
BENCHMARK(BM_DateTimeTicks)
    ->Arg(2)
    ->Arg(86400)
    ->Arg(90LL * 86400)
    ->Arg(366LL * 86400)
    ->Arg(36525LL * 86400);

void BM_DrawOneDayAxis(benchmark::State &state)
{
    TBitmap bitmap(600, 80);
    TScale scale;
    scale.SetPaintLocked(true);
    scale.SetEmbedded(true);
    scale.SetTransparent(true);
    scale.SetTargetCanvas(&bitmap.Canvas(), 0, 0);
    scale.SetBounds(0, 0, 600, 80);
    scale.SetScaleType(sctXT);
    scale.SetLabelType(ftDateTime);
    scale.SetRangeLow(Day);
    scale.SetRangeHigh(Day + 1);
    for (auto _ : state) {
        scale.ForcePaint();
        benchmark::DoNotOptimize(scale.NumTicks());
    }
}
BENCHMARK(BM_DrawOneDayAxis);

} // namespace
