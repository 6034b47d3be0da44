// Cost of date/time labelling: writing one label through the pattern language, computing the
// ticks of one drawing for each calendar unit, and drawing a one-day axis the way the chart
// draws its scales (embedded, transparent, onto a bitmap).
#include "scale/DateTimeFormat.h"
#include "scale/VEX_Scale.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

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

// Time axes with thousands of distinct labels a frame: 100 axes of 19 seconds each (one label a
// second, hh:nn:ss), side by side on one bitmap, 1,900 labels in all, drawn with texts replayed
// from their traced pixels (the canvas's way) and through the plain painter path. Arguments:
// replay (1) or painter (0); the same labels every frame (0) or new ones, every range moving on
// by the 1,900 seconds of the whole frame (1).
void BM_ThousandsOfTimeLabels(benchmark::State &state)
{
    const bool replay = state.range(0) != 0;
    const bool moving = state.range(1) != 0;
    constexpr int Axes = 100;
    constexpr int Columns = 10;
    constexpr int AxisWidth = 1000;
    constexpr int AxisHeight = 40;
    constexpr double Second = 1.0 / 86400;
    constexpr double Span = 19 * Second;
    TBitmap bitmap(Columns * AxisWidth, Axes / Columns * AxisHeight);
    bitmap.Canvas().SetTextReplay(replay);
    std::vector<std::unique_ptr<TScale>> scales;
    for (int i = 0; i < Axes; ++i) {
        auto scale = std::make_unique<TScale>();
        scale->SetPaintLocked(true);
        scale->SetEmbedded(true);
        scale->SetTransparent(true);
        const int left = i % Columns * AxisWidth;
        const int top = i / Columns * AxisHeight;
        scale->SetTargetCanvas(&bitmap.Canvas(), left, top);
        scale->SetBounds(left, top, AxisWidth, AxisHeight);
        scale->SetScaleType(sctXT);
        scale->SetLabelType(ftDateTime);
        scale->SetMinTicks(10);
        scales.push_back(std::move(scale));
    }
    int ticks = 0;
    for (auto &scale : scales)
        scale->OnScaleTickDrawn = [&ticks](QObject *, TCanvas *&, TScaleType, double, int, int) {
            ++ticks;
        };
    double start = Day;
    const auto place = [&] {
        for (int i = 0; i < Axes; ++i) {
            const double low = start + i * Span;
            scales[static_cast<std::size_t>(i)]->SetRangeLow(low);
            scales[static_cast<std::size_t>(i)]->SetRangeHigh(low + Span);
        }
    };
    place();
    for (auto _ : state) {
        if (moving) {
            start += Axes * Span;
            place();
        }
        ticks = 0;
        for (auto &scale : scales)
            scale->ForcePaint();
        benchmark::DoNotOptimize(ticks);
    }
    state.counters["ticks"] = ticks;
}
BENCHMARK(BM_ThousandsOfTimeLabels)
    ->ArgNames({"replay", "moving"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
