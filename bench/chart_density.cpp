// The chart's full repaint and data-only refresh on a high-density screen beside the same at
// ratio 1: the spectrum window's chart (785 x 121) with the helium absorption spectrum, its
// pictures made at PixelRatio 1, 1.5 and 2 (the argument is the ratio in hundredths). At 2 the
// pictures hold four times the pixels; the goal is at most 4.5 times the time of ratio 1.
#include "bench/SpectrumFrame.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double Hundredths = 100.0;

std::unique_ptr<TDIdazi> DenseSpectrumChart(const benchmark::State &state)
{
    return SpectrumChart(HeliumAbsorption(), static_cast<double>(state.range(0)) / Hundredths);
}

void BM_DenseFullRepaint(benchmark::State &state)
{
    const auto chart = DenseSpectrumChart(state);
    for (auto _ : state) {
        chart->Paint();
        benchmark::DoNotOptimize(chart->ScreenImage().constBits());
    }
}

void BM_DenseDataRefresh(benchmark::State &state)
{
    const auto chart = DenseSpectrumChart(state);
    for (auto _ : state) {
        chart->UpdateChart();
        benchmark::DoNotOptimize(chart->ScreenImage().constBits());
    }
    state.SetItemsProcessed(state.iterations() * chart->ItemCount());
}

} // namespace

BENCHMARK(BM_DenseFullRepaint)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DenseDataRefresh)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);
