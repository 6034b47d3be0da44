// The chart's two ways of reaching the screen, measured on the spectrum window's chart (785 x 121
// with its margins and wavelength axis) holding the helium absorption spectrum (785 continuum
// stripes and the element's dark lines): the full repaint (surroundings, scales, data area) and
// the data-only refresh of UpdateChart. Beside them, on an image of the same size, the floors
// they are measured against: the same lines with plain QPainter drawLine calls, and the same
// lines written straight into the image's pixels. A pan step moves the view by a pixel and back
// (a full repaint with new axis labels each time). Lists of 100,000 and 1,000,000 items show how
// the item loop scales; each has its own pixel-write floor, and the million-item refresh is also
// timed against its floor in turn within one benchmark (counters "ratio" and "cpu_ratio").
// Every refresh reports the bytes the display list stores per item ("bytes_per_item").
#include "bench/SpectrumFrame.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int ManyLines = 50000;     // 100,000 items
constexpr int MillionLines = 500000; // 1,000,000 items

std::vector<TLine> ColouredLines(int count)
{
    std::vector<TLine> lines;
    lines.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double x = VisibleLow + (VisibleHigh - VisibleLow) * i / count;
        lines.push_back({x, WavelengthToColor(x)});
    }
    return lines;
}

std::vector<TLine> ManyColouredLines()
{
    return ColouredLines(ManyLines);
}

std::vector<TLine> MillionColouredLines()
{
    return ColouredLines(MillionLines);
}

void BM_FullRepaint(benchmark::State &state)
{
    const auto chart = SpectrumChart(HeliumAbsorption());
    for (auto _ : state) {
        chart->Paint();
        benchmark::DoNotOptimize(chart->ScreenImage().constBits());
    }
}

// One pixel of the view to the right and back again: every step is a full repaint with a new
// range, so the axis labels move and change.
void BM_PanStep(benchmark::State &state)
{
    const auto chart = SpectrumChart(HeliumAbsorption());
    const double pixel = (VisibleHigh - VisibleLow) / ChartWidth;
    bool moved = false;
    for (auto _ : state) {
        moved = !moved;
        const double shift = moved ? pixel : 0.0;
        chart->SetViewRange(1, VisibleLow + shift, 0, VisibleHigh + shift, 1);
        benchmark::DoNotOptimize(chart->ScreenImage().constBits());
    }
}

// What the display list stores per item.
double BytesPerItem(const TDIdazi &chart)
{
    return double(sizeof(*chart.DisplayList().begin()));
}

void RunDataRefresh(benchmark::State &state, const std::vector<TLine> &lines)
{
    const auto chart = SpectrumChart(lines);
    for (auto _ : state) {
        chart->UpdateChart();
        benchmark::DoNotOptimize(chart->ScreenImage().constBits());
    }
    state.SetItemsProcessed(state.iterations() * chart->ItemCount());
    state.counters["bytes_per_item"] = BytesPerItem(*chart);
}

void BM_DataRefresh(benchmark::State &state)
{
    RunDataRefresh(state, HeliumAbsorption());
}

void BM_DataRefresh100k(benchmark::State &state)
{
    RunDataRefresh(state, ManyColouredLines());
}

void BM_DataRefresh1M(benchmark::State &state)
{
    RunDataRefresh(state, MillionColouredLines());
}

// The lines at the pixels the chart puts them: mapped by the chart's own layer mapping, so the
// floors draw exactly the same picture of lines.
struct TPixelLine
{
    int X;
    int Top;
    int Bottom;
    TColor Color;
};

std::vector<TPixelLine> PixelLines(const std::vector<TLine> &lines)
{
    TDIdazi chart;
    chart.SetBounds(0, 0, ChartWidth, ChartHeight);
    chart.SetMarginLeft(16);
    chart.SetMarginRight(8);
    chart.SetMarginTop(20);
    chart.SetMarginBottom(40);
    chart.SetViewRange(1, VisibleLow, 0, VisibleHigh, 1);
    std::vector<TPixelLine> pixels;
    for (const TLine &line : lines) {
        const QPoint top = chart.DataToPixel(1, line.X, 1);
        const QPoint bottom = chart.DataToPixel(1, line.X, 0);
        pixels.push_back({top.x(), top.y(), bottom.y(), line.Color});
    }
    return pixels;
}

void RunDrawLineFloor(benchmark::State &state, const std::vector<TLine> &lines)
{
    const std::vector<TPixelLine> pixels = PixelLines(lines);
    QImage image(ChartWidth, ChartHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&image);
        for (const TPixelLine &line : pixels) {
            painter.setPen(ToQColor(line.Color));
            painter.drawLine(line.X, line.Bottom, line.X, line.Top + 1);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 2 * static_cast<std::int64_t>(lines.size()));
}

void BM_Floor_QPainterDrawLine(benchmark::State &state)
{
    RunDrawLineFloor(state, HeliumAbsorption());
}

void BM_Floor_QPainterDrawLine100k(benchmark::State &state)
{
    RunDrawLineFloor(state, ManyColouredLines());
}

void WritePixels(QImage &image, const std::vector<TPixelLine> &pixels)
{
    auto *bits = reinterpret_cast<std::uint32_t *>(image.bits());
    const auto stride = static_cast<size_t>(image.bytesPerLine() / 4);
    for (const TPixelLine &line : pixels) {
        const std::uint32_t value = ColorToPixel(line.Color);
        for (int y = line.Top + 1; y <= line.Bottom; ++y)
            bits[static_cast<size_t>(y) * stride + static_cast<size_t>(line.X)] = value;
    }
    benchmark::DoNotOptimize(image.constBits());
}

void RunPixelWriteFloor(benchmark::State &state, const std::vector<TLine> &lines)
{
    const std::vector<TPixelLine> pixels = PixelLines(lines);
    QImage image(ChartWidth, ChartHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state)
        WritePixels(image, pixels);
}

void BM_Floor_PixelWrite(benchmark::State &state)
{
    RunPixelWriteFloor(state, HeliumAbsorption());
}

void BM_Floor_PixelWrite100k(benchmark::State &state)
{
    RunPixelWriteFloor(state, ManyColouredLines());
}

void BM_Floor_PixelWrite1M(benchmark::State &state)
{
    RunPixelWriteFloor(state, MillionColouredLines());
}

// Processor time of this thread, in nanoseconds.
double ThreadProcessorTime()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// The million-item refresh and its pixel-write floor in turn, so both see the same load of the
// machine: "ratio" is the refresh's wall time over the floor's, "cpu_ratio" the same for this
// thread's processor time.
void BM_DataRefresh1MRatio(benchmark::State &state)
{
    const std::vector<TLine> lines = MillionColouredLines();
    const auto chart = SpectrumChart(lines);
    const std::vector<TPixelLine> pixels = PixelLines(lines);
    QImage image(ChartWidth, ChartHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    double refreshWall = 0, refreshProcessor = 0, floorWall = 0, floorProcessor = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        double processor = ThreadProcessorTime();
        chart->UpdateChart();
        benchmark::DoNotOptimize(chart->ScreenImage().constBits());
        refreshWall += double(timer.nsecsElapsed());
        refreshProcessor += ThreadProcessorTime() - processor;
        timer.start();
        processor = ThreadProcessorTime();
        WritePixels(image, pixels);
        floorWall += double(timer.nsecsElapsed());
        floorProcessor += ThreadProcessorTime() - processor;
    }
    state.counters["ratio"] = refreshWall / floorWall;
    state.counters["cpu_ratio"] = refreshProcessor / floorProcessor;
    state.counters["bytes_per_item"] = BytesPerItem(*chart);
}

} // namespace

BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_QPainterDrawLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_PixelWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataRefresh100k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_QPainterDrawLine100k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_PixelWrite100k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataRefresh1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_PixelWrite1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataRefresh1MRatio)->Unit(benchmark::kMillisecond)->Iterations(20);
