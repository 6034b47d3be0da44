// Drawing cost of one axis: the program's wavelength axis, and an axis with 1000 ticks (one
// per unit over 0..1000, long ticks only, each with a label), both drawn the way the chart
// draws its scales: embedded, transparent, onto a bitmap.
#include "scale/VEX_Scale.h"

#include <benchmark/benchmark.h>

namespace {

struct EmbeddedAxis
{
    EmbeddedAxis(int width, int height) : bitmap(width, height)
    {
        scale.SetPaintLocked(true);
        scale.SetEmbedded(true);
        scale.SetTransparent(true);
        scale.SetTargetCanvas(&bitmap.Canvas(), 0, 0);
        scale.SetBounds(0, 0, width, height);
    }

    TBitmap bitmap;
    TScale scale;
};

void BM_WavelengthAxis(benchmark::State &state)
{
    EmbeddedAxis axis(440, 80);
    TScale &s = axis.scale;
    s.SetScaleType(sctXT);
    s.SetRangeLow(380);
    s.SetRangeHigh(780);
    s.SetScaleInscript(QStringLiteral("& nm"));
    s.SetDecPlaces(-2);
    s.SetMinTicks(3);
    s.SetShortTicks(true);
    for (auto _ : state) {
        s.ForcePaint();
        benchmark::DoNotOptimize(s.NumTicks());
    }
}
BENCHMARK(BM_WavelengthAxis);

void BM_ThousandTickAxis(benchmark::State &state)
{
    EmbeddedAxis axis(4000, 80);
    TScale &s = axis.scale;
    s.SetScaleType(sctXT);
    s.SetRangeLow(0);
    s.SetRangeHigh(999);
    s.SetMinTicks(0);
    s.SetShortTicks(false);
    int ticks = 0;
    s.OnScaleTickDrawn = [&ticks](QObject *, TCanvas *&, TScaleType, double, int, int) { ++ticks; };
    for (auto _ : state) {
        ticks = 0;
        s.ForcePaint();
        benchmark::DoNotOptimize(ticks);
    }
    state.counters["ticks"] = ticks;
}
BENCHMARK(BM_ThousandTickAxis);

} // namespace
