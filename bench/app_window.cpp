// The spectrum window's interactive costs: one Zoom In click (handler, full repaint, display list
// rebuild and the two data refreshes of an absorption redraw), one wheel notch that zooms as
// far (the chart's zoom and repaint, then the same redraw) and one pan step of a mouse drag,
// beside the floor of the same frame drawn with plain QPainter calls. The whole `lumera
// --screenshot` process is timed as well, when the program has been built beside the benchmark.
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int ChartWidth = 785;
constexpr int ChartHeight = 121;
constexpr int PlotLeft = 16;
constexpr int PlotTop = 20;
constexpr int PlotRight = 777;
constexpr int PlotBottom = 81;
constexpr int Helium = 2;

std::unique_ptr<TFrmLumera> ShownWindow()
{
    auto window = std::make_unique<TFrmLumera>();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->show();
    return window;
}

void BM_ZoomInClick(benchmark::State &state)
{
    auto window = ShownWindow();
    for (auto _ : state) {
        state.PauseTiming();
        window->RCSpec->SetViewRange(1, VisibleLow, 0, VisibleHigh, 1);
        state.ResumeTiming();
        window->SBZoomInClick();
    }
    state.counters["paints"] = window->RCSpec->PaintCount();
}
BENCHMARK(BM_ZoomInClick)->Unit(benchmark::kMicrosecond);

// One notch away from the user over the middle of the plot: the view narrows to 0.72 about the
// cursor, the chart repaints and the window redraws on OnZoomPan, as after the click above.
void BM_WheelNotch(benchmark::State &state)
{
    auto window = ShownWindow();
    TDIdazi &chart = *window->RCSpec;
    const QPointF at((PlotLeft + PlotRight) / 2, (PlotTop + PlotBottom) / 2);
    for (auto _ : state) {
        state.PauseTiming();
        chart.SetViewRange(1, VisibleLow, 0, VisibleHigh, 1);
        state.ResumeTiming();
        QWheelEvent notch(at, chart.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&chart, &notch);
    }
    state.counters["paints"] = chart.PaintCount();
}
BENCHMARK(BM_WheelNotch)->Unit(benchmark::kMicrosecond);

void SendMove(QWidget &widget, QPoint p)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(p), widget.mapToGlobal(QPointF(p)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// A pan step: the chart's range change and repaint, then the window's redraw on OnZoomPan.
void BM_PanStep(benchmark::State &state)
{
    auto window = ShownWindow();
    window->SBZoomInClick();
    window->SBZoomInClick();
    TDIdazi &chart = *window->RCSpec;
    const QPoint start(400, 50);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(start), chart.mapToGlobal(QPointF(start)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &press);
    SendMove(chart, start);
    int x = 0;
    for (auto _ : state) {
        // Small steps back and forth, so the view never reaches a limit.
        SendMove(chart, QPoint(start.x() + (x++ % 2 == 0 ? -3 : 3), start.y()));
    }
}
BENCHMARK(BM_PanStep)->Unit(benchmark::kMicrosecond);

// The same frame with plain QPainter calls: background, frame, 785 stripes, the dark lines and a
// labelled axis.
void DrawFloorFrame(QImage &image)
{
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(240, 240, 240));
    p.fillRect(QRect(QPoint(PlotLeft, PlotTop), QPoint(PlotRight, PlotBottom)), Qt::white);
    const double step = (VisibleHigh - VisibleLow) / ChartWidth;
    const double scale = (PlotRight - PlotLeft) / (VisibleHigh - VisibleLow);
    for (double x = VisibleLow + step; x < VisibleHigh + step; x += step) {
        p.setPen(ToQColor(WavelengthToColor(x)));
        const int px = PlotLeft + static_cast<int>((x - VisibleLow) * scale);
        p.drawLine(px, PlotTop, px, PlotBottom);
    }
    p.setPen(Qt::black);
    for (int i = 1; i <= LineCount(Helium); ++i) {
        const int px =
            PlotLeft + static_cast<int>((LineWavelength(Helium, i) - VisibleLow) * scale);
        p.drawLine(px, PlotTop, px, PlotBottom);
    }
    p.drawRect(QRect(QPoint(PlotLeft, PlotTop), QPoint(PlotRight, PlotBottom)));
    for (int nm = 400; nm <= 750; nm += 50) {
        const int px = PlotLeft + static_cast<int>((nm - VisibleLow) * scale);
        p.drawLine(px, PlotBottom, px, PlotBottom + 5);
        p.drawText(px - 20, PlotBottom + 20, QStringLiteral("%1 nm").arg(nm));
    }
    p.drawText(QRect(0, PlotBottom + 22, ChartWidth, 16), Qt::AlignHCenter,
               QStringLiteral("Wavelength"));
}

void BM_QPainterFloor(benchmark::State &state)
{
    QImage image(ChartWidth, ChartHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        DrawFloorFrame(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QPainterFloor)->Unit(benchmark::kMicrosecond);

// The whole program as a process: start, window, first drawing, PNG, exit.
void BM_ScreenshotProcess(benchmark::State &state)
{
    const QString program =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../app/lumera"));
    if (!QFileInfo(program).isExecutable()) {
        state.SkipWithError("lumera is not built beside the benchmark");
        return;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shot.png"));
    for (auto _ : state) {
        QProcess process;
        process.start(program, {QStringLiteral("--screenshot"), file});
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            state.SkipWithError("lumera --screenshot failed");
            return;
        }
    }
}
BENCHMARK(BM_ScreenshotProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
