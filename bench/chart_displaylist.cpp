// Building the absorption picture of helium at the full visible range as the spectrum window
// does it: a continuum of one stripe per control pixel, then the element's lines in black on
// top. Measures the display-list side only (appending items with the drawing state); the
// rendering has a benchmark of its own.
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Helium = 2;
// The spectrum window's chart is this wide; one continuum stripe per pixel.
constexpr int SpectrumChartWidth = 785;

void AppendStripe(TDIdazi &chart, double x)
{
    chart.MoveToPoint(x, 0);
    chart.LineToPoint(x, 1);
}

// Returns the number of continuum stripes appended.
int BuildContinuum(TDIdazi &chart)
{
    const double low = chart.Scale1X()->RangeLow();
    const double high = chart.Scale1X()->RangeHigh();
    const double step = (high - low) / chart.width();
    chart.ClearItems();
    int stripes = 0;
    for (double x = low; high > x;) {
        x += step;
        chart.SetDataColor(WavelengthToColor(x));
        AppendStripe(chart, x);
        ++stripes;
    }
    return stripes;
}

void BuildDarkLines(TDIdazi &chart, int element)
{
    chart.SetDataColor(clBlack);
    for (int i = 1; i <= LineCount(element); ++i)
        AppendStripe(chart, LineWavelength(element, i));
}

void BM_BuildHeliumAbsorptionList(benchmark::State &state)
{
    TDIdazi chart;
    chart.SetBounds(0, 0, SpectrumChartWidth, 300);
    chart.SetViewRange(1, VisibleLow, 0, VisibleHigh, 1);
    int stripes = 0;
    for (auto _ : state) {
        stripes = BuildContinuum(chart);
        BuildDarkLines(chart, Helium);
        benchmark::DoNotOptimize(chart.ItemCount());
    }
    const int lines = LineCount(Helium);
    if (chart.ItemCount() != 2 * (stripes + lines))
        state.SkipWithError("display list does not hold two items per stripe and line");
    state.counters["stripes"] = stripes;
    state.counters["lines"] = lines;
    state.counters["items"] = chart.ItemCount();
    state.SetItemsProcessed(state.iterations() * chart.ItemCount());
}
BENCHMARK(BM_BuildHeliumAbsorptionList)->Unit(benchmark::kMicrosecond);

// The same list built by a chart that shares its data with a second chart, so every append
// also hands the list on to the group.
void BM_BuildHeliumAbsorptionListShared(benchmark::State &state)
{
    TDIdazi owner;
    TDIdazi chart;
    chart.SetUseDataOf(&owner);
    chart.SetBounds(0, 0, SpectrumChartWidth, 300);
    chart.SetViewRange(1, VisibleLow, 0, VisibleHigh, 1);
    for (auto _ : state) {
        BuildContinuum(chart);
        BuildDarkLines(chart, Helium);
        benchmark::DoNotOptimize(owner.ItemCount());
    }
    if (owner.ItemCount() != chart.ItemCount())
        state.SkipWithError("data-sharing group does not hold one list");
    state.SetItemsProcessed(state.iterations() * chart.ItemCount());
}
BENCHMARK(BM_BuildHeliumAbsorptionListShared)->Unit(benchmark::kMicrosecond);

} // namespace
