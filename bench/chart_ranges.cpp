// The coordinate side of the chart: mapping data to pixels (done for every item and grid line
// of every paint) and setting a view range on layer 1 (the spectrum window's zoom path).
#include "chart/LayerMapping.h"
#include "chart/VEX_didazi.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int PointCount = 1000;

std::vector<double> Wavelengths()
{
    std::vector<double> xs;
    xs.reserve(PointCount);
    for (int i = 0; i < PointCount; ++i)
        xs.push_back(380.0 + 400.0 * i / PointCount);
    return xs;
}

void BM_ChartDataToPixel(benchmark::State &state)
{
    TDIdazi chart;
    chart.SetBounds(0, 0, 785, 300);
    chart.SetViewRange(1, 380, 0, 780, 1);
    const std::vector<double> xs = Wavelengths();
    for (auto _ : state) {
        for (double x : xs)
            benchmark::DoNotOptimize(chart.DataToPixel(1, x, 0.5));
    }
    state.SetItemsProcessed(state.iterations() * PointCount);
}
BENCHMARK(BM_ChartDataToPixel);

// The mapping value alone, logarithmic on x: the log of every value costs extra.
void BM_LayerMappingDataToPixel(benchmark::State &state)
{
    TChartGeometry geometry;
    geometry.Width = 785;
    geometry.Height = 300;
    geometry.MarginLeft = 50;
    geometry.MarginRight = 20;
    geometry.MarginTop = 20;
    geometry.MarginBottom = 40;
    const bool logarithmic = state.range(0) != 0;
    const TLayerMapping mapping(geometry, {380, 780, logarithmic}, {0, 1, false});
    const std::vector<double> xs = Wavelengths();
    for (auto _ : state) {
        for (double x : xs)
            benchmark::DoNotOptimize(mapping.DataToPixel(x, 0.5));
    }
    state.SetItemsProcessed(state.iterations() * PointCount);
}
BENCHMARK(BM_LayerMappingDataToPixel)->ArgName("log")->Arg(0)->Arg(1);

// One zoom step as the window makes it: a new x range about the centre of the current one.
// Arg 0: the chart has no window yet, so only the range path runs (store, scales, factors);
// arg 1: the chart is shown and every call ends in a full repaint.
void BM_SetViewRangeLayer1(benchmark::State &state)
{
    TDIdazi chart;
    chart.SetBounds(0, 0, 785, 300);
    chart.Scale1X()->SetVisible(true);
    if (state.range(0) != 0)
        chart.show();
    bool zoomedIn = false;
    for (auto _ : state) {
        if (zoomedIn)
            chart.SetViewRange(1, 380, 0, 780, 1);
        else
            chart.SetViewRange(1, 436, 0, 724, 1);
        zoomedIn = !zoomedIn;
    }
    benchmark::DoNotOptimize(chart.Scale1X()->RangeLow());
    state.counters["paints"] = chart.PaintCount();
}
BENCHMARK(BM_SetViewRangeLayer1)->ArgName("painted")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
