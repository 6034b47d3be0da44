// The chart's full repaint and data-only refresh on a high-density screen beside the same at
// ratio 1: the spectrum window's chart (785 x 121) with the helium absorption spectrum, its
// pictures made at PixelRatio 1, 1.5 and 2 (the argument is the ratio in hundredths). At 2 the
// pictures hold four times the pixels; the goal is at most 4.5 times the time of ratio 1.
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int ChartWidth = 785;
constexpr int ChartHeight = 121;
constexpr int Helium = 2;
constexpr double Hundredths = 100.0;

std::unique_ptr<TDIdazi> SpectrumChart(double ratio)
{
    auto chart = std::make_unique<TDIdazi>();
    chart->SetBounds(0, 0, ChartWidth, ChartHeight);
    chart->SetMarginLeft(16);
    chart->SetMarginRight(8);
    chart->SetMarginTop(20);
    chart->SetMarginBottom(40);
    chart->SetShadowStyle(ssBox);
    chart->Scale1X()->SetScaleInscript("& nm");
    chart->Scale1X()->SetCaption("Wavelength");
    chart->Scale1Y()->SetVisible(false);
    chart->SetPixelRatio(ratio);
    chart->show();
    chart->SetViewRange(1, VisibleLow, 0, VisibleHigh, 1);
    chart->ClearItems();
    const double step = (VisibleHigh - VisibleLow) / ChartWidth;
    for (double x = VisibleLow; VisibleHigh > x;) {
        x += step;
        chart->SetDataColor(WavelengthToColor(x));
        chart->MoveToPoint(x, 0);
        chart->LineToPoint(x, 1);
    }
    chart->SetDataColor(clBlack);
    for (int i = 1; i <= LineCount(Helium); ++i) {
        chart->MoveToPoint(LineWavelength(Helium, i), 0);
        chart->LineToPoint(LineWavelength(Helium, i), 1);
    }
    chart->UpdateChart();
    return chart;
}

void BM_DenseFullRepaint(benchmark::State &state)
{
    const auto chart = SpectrumChart(static_cast<double>(state.range(0)) / Hundredths);
    for (auto _ : state) {
        chart->Paint();
        benchmark::DoNotOptimize(chart->ScreenImage().constBits());
    }
}

void BM_DenseDataRefresh(benchmark::State &state)
{
    const auto chart = SpectrumChart(static_cast<double>(state.range(0)) / Hundredths);
    for (auto _ : state) {
        chart->UpdateChart();
        benchmark::DoNotOptimize(chart->ScreenImage().constBits());
    }
    state.SetItemsProcessed(state.iterations() * chart->ItemCount());
}

} // namespace

BENCHMARK(BM_DenseFullRepaint)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DenseDataRefresh)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);
