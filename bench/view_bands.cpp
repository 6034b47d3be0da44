// Views of several bands beside the one-band view, on the spectrum window's chart: the full
// repaint of each against the pixel floor of the same frame, and one wheel notch (the chart's zoom
// and repaint, then the view drawn again for the new range) in one band and in four.
//
// The pixel floor of a frame: every pixel of the control written once (its background) and then
// every pixel of every line of the display list within the plot written straight into the image,
// at the pixels the chart's own layer mappings give. It is timed in turn with the repaint, so both see the same
// load of the machine: "ratio" is the repaint's wall time over the floor's, "cpu_ratio" the same
// for this thread's processor time. Texts (axis, letters) have no floor of their own.
//
// The wheel benchmark (the window with its element, and with three elements compared below it)
// reports "notch_ratio": the four-band notch over the one-band notch, timed in turn, beside
// "pixel_ratio", the four-band frame's floor over the one-band frame's, and "excess_us": what the
// four-band notch costs beyond the one-band notch and the extra pixels.
#include "app/ulumera.h"
#include "app/views/BandDrawing.h"
#include "chart/VEX_didazi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWheelEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int H = 1, He = 2, Li = 3, Na = 11, Cu = 29, Sr = 38;

TViewDescription OneBand()
{
    return {};
}

// Compare: four elements stacked.
TViewDescription CompareFour()
{
    TViewDescription view;
    view.Band = {H, true};
    view.MoreBands = {{He, true}, {Na, true}, {Sr, true}};
    return view;
}

// The Sun with its letters, and two elements below it.
TViewDescription SunWithLabels()
{
    TViewDescription view;
    view.Sun = true;
    view.MoreBands = {{Na, false}, {H, false}};
    return view;
}

// A lesson: an unknown mixture above the elements to tell it by.
TViewDescription Lesson()
{
    TViewDescription view;
    view.Band = {Na, true, Li, true};
    view.MoreBands = {{Na, true}, {Li, true}, {Cu, true}};
    return view;
}

double ThreadProcessorTime()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// Wall and processor time of one call, added up.
struct TTimed
{
    double Wall = 0;
    double Processor = 0;

    template <typename F> void Run(F &&work)
    {
        QElapsedTimer timer;
        timer.start();
        const double processor = ThreadProcessorTime();
        work();
        Processor += ThreadProcessorTime() - processor;
        Wall += double(timer.nsecsElapsed());
    }
};

std::unique_ptr<TFrmLumera> WindowShowing(const TViewDescription &view)
{
    auto window = std::make_unique<TFrmLumera>();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->show();
    TDIdazi &chart = *window->RCSpec;
    chart.SetViewRange(1, VisibleLow, 0, VisibleHigh, 1);
    // The view is drawn again after every zoom, as the window does for its own view.
    chart.OnZoomPan = [&chart, view](QObject *) { DrawView(chart, view); };
    DrawView(chart, view);
    chart.Paint();
    return window;
}

// A segment of the display list in image pixels.
struct TPixelSegment
{
    QPoint From;
    QPoint To;
    TColor Color;
};

// The display list's lines at the pixels the chart maps them to (control pixels, which are the
// image's at ratio 1).
std::vector<TPixelSegment> PixelSegments(const TDIdazi &chart)
{
    std::vector<TPixelSegment> segments;
    QPoint pen;
    for (int i = 0; i < chart.ItemCount(); ++i) {
        const TDisplayItem item = chart.Item(i);
        const QPoint p = chart.DataToPixel(item.Layer, item.X1, item.Y1);
        if (item.Kind == ikLineTo)
            segments.push_back({pen, p, item.Color});
        pen = p;
    }
    return segments;
}

// Every pixel once, then every segment's pixels within the plot (a straight walk from end to end
// of the part inside it).
void WriteFrame(QImage &image, QRect plot, std::uint32_t background,
                const std::vector<TPixelSegment> &lines)
{
    auto *bits = reinterpret_cast<std::uint32_t *>(image.bits());
    const int width = image.width();
    const int height = image.height();
    const auto stride = static_cast<size_t>(image.bytesPerLine() / 4);
    for (int y = 0; y < height; ++y)
        std::fill_n(bits + static_cast<size_t>(y) * stride, width, background);
    const auto clampX = [plot](int x) { return std::clamp(x, plot.left(), plot.right()); };
    const auto clampY = [plot](int y) { return std::clamp(y, plot.top(), plot.bottom()); };
    for (const TPixelSegment &line : lines) {
        const std::uint32_t value = ColorToPixel(line.Color);
        const QPoint from(clampX(line.From.x()), clampY(line.From.y()));
        const QPoint to(clampX(line.To.x()), clampY(line.To.y()));
        const int dx = to.x() - from.x();
        const int dy = to.y() - from.y();
        if (dx == 0) {
            // The band's lines and stripes: one column.
            std::uint32_t *pixel =
                bits + static_cast<size_t>(std::min(from.y(), to.y())) * stride + size_t(from.x());
            for (int n = std::abs(dy); n >= 0; --n, pixel += stride)
                *pixel = value;
            continue;
        }
        const int steps = std::max(std::abs(dx), std::abs(dy));
        for (int s = 0; s <= steps; ++s) {
            const int x = from.x() + (steps == 0 ? 0 : dx * s / steps);
            const int y = from.y() + (steps == 0 ? 0 : dy * s / steps);
            bits[static_cast<size_t>(y) * stride + static_cast<size_t>(x)] = value;
        }
    }
    benchmark::DoNotOptimize(image.constBits());
}

// The frame's floor for the chart as it stands.
struct TFrameFloor
{
    explicit TFrameFloor(const TDIdazi &chart)
        : Image(chart.width(), chart.height(), QImage::Format_RGB32),
          Plot(QPoint(chart.MarginLeft(), chart.MarginTop()),
               QPoint(chart.width() - 1 - chart.MarginRight(),
                      chart.height() - 1 - chart.MarginBottom())),
          Lines(PixelSegments(chart))
    {
    }
    void Write() { WriteFrame(Image, Plot, 0xFFF0F0F0u, Lines); }

    QImage Image;
    QRect Plot;
    std::vector<TPixelSegment> Lines;
};

void RunRepaint(benchmark::State &state, const TViewDescription &view)
{
    auto window = WindowShowing(view);
    TDIdazi &chart = *window->RCSpec;
    TFrameFloor floor(chart);
    TTimed repaint;
    TTimed written;
    for (auto _ : state) {
        repaint.Run([&] {
            chart.Paint();
            benchmark::DoNotOptimize(chart.ScreenImage().constBits());
        });
        written.Run([&] { floor.Write(); });
    }
    state.counters["ratio"] = repaint.Wall / written.Wall;
    state.counters["cpu_ratio"] = repaint.Processor / written.Processor;
    state.counters["bands"] = view.BandCount();
    state.counters["items"] = chart.ItemCount();
}

void BM_RepaintOneBand(benchmark::State &state)
{
    RunRepaint(state, OneBand());
}
BENCHMARK(BM_RepaintOneBand)->Unit(benchmark::kMicrosecond);

void BM_RepaintCompareFour(benchmark::State &state)
{
    RunRepaint(state, CompareFour());
}
BENCHMARK(BM_RepaintCompareFour)->Unit(benchmark::kMicrosecond);

void BM_RepaintSunWithLabels(benchmark::State &state)
{
    RunRepaint(state, SunWithLabels());
}
BENCHMARK(BM_RepaintSunWithLabels)->Unit(benchmark::kMicrosecond);

void BM_RepaintLesson(benchmark::State &state)
{
    RunRepaint(state, Lesson());
}
BENCHMARK(BM_RepaintLesson)->Unit(benchmark::kMicrosecond);

void ShowFullRange(TDIdazi &chart)
{
    chart.SetViewRange(1, VisibleLow, 0, VisibleHigh, 1);
}

// One notch away from the user over the middle of the plot.
void Notch(TDIdazi &chart)
{
    const QPointF at(chart.width() / 2.0, 50);
    QWheelEvent notch(at, chart.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &notch);
}

// The window itself with its element (helium absorption) and the bands compared below it: its
// own redraw follows the wheel.
std::unique_ptr<TFrmLumera> WindowComparing(std::vector<TBandDescription> bands)
{
    auto window = std::make_unique<TFrmLumera>();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->show();
    window->SetCompareBands(std::move(bands));
    window->Redraw();
    return window;
}

// A notch in four bands and in one, in turn; the return to the full range before each is not
// timed.
void BM_WheelNotchFourBandsOverOne(benchmark::State &state)
{
    auto one = WindowComparing({});
    auto four = WindowComparing({{H, true}, {Na, true}, {Sr, true}});
    TFrameFloor oneFloor(*one->RCSpec);
    TFrameFloor fourFloor(*four->RCSpec);
    TTimed oneNotch, fourNotch, oneWritten, fourWritten;
    for (auto _ : state) {
        state.PauseTiming();
        ShowFullRange(*one->RCSpec);
        ShowFullRange(*four->RCSpec);
        state.ResumeTiming();
        oneNotch.Run([&] { Notch(*one->RCSpec); });
        fourNotch.Run([&] { Notch(*four->RCSpec); });
        oneWritten.Run([&] { oneFloor.Write(); });
        fourWritten.Run([&] { fourFloor.Write(); });
    }
    state.counters["notch_ratio"] = fourNotch.Wall / oneNotch.Wall;
    state.counters["cpu_notch_ratio"] = fourNotch.Processor / oneNotch.Processor;
    state.counters["pixel_ratio"] = fourWritten.Wall / oneWritten.Wall;
    state.counters["one_notch_us"] = oneNotch.Wall / 1e3 / double(state.iterations());
    state.counters["four_notch_us"] = fourNotch.Wall / 1e3 / double(state.iterations());
    state.counters["extra_pixels_us"] =
        (fourWritten.Wall - oneWritten.Wall) / 1e3 / double(state.iterations());
    // Above zero: the four-band notch costs more than the one-band notch and the extra pixels.
    state.counters["excess_us"] =
        (fourNotch.Wall - oneNotch.Wall - (fourWritten.Wall - oneWritten.Wall)) / 1e3 /
        double(state.iterations());
}
BENCHMARK(BM_WheelNotchFourBandsOverOne)->Unit(benchmark::kMicrosecond);

} // namespace
