// Item drawing against the plainest way of putting the same lines on a QImage: a QPainter
// drawLine loop. The spectrum window draws one coloured vertical line per spectral line or
// continuum stripe (several hundred), so that is the shape measured here, at spectrum size
// (800 lines) and at 50,000 lines (100,000 items).
#include "chart/DisplayItem.h"
#include "chart/ItemDrawing.h"
#include "chart/LayerMapping.h"
#include "platform/Canvas.h"

#include <QImage>
#include <QPainter>
#include <array>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int PlotW = 600;
constexpr int PlotH = 300;
const TChartGeometry Geometry{PlotW + 60, PlotH + 48, 50, 16, 10, 32, 0};

// Line i runs from (x, 0) to (x, 1) in data units, x spread over 380..780, in a colour that
// changes from line to line as the spectrum's do.
TColor LineColor(int i)
{
    return static_cast<TColor>((i * 2654435761u) & 0xFFFFFF);
}
double LineX(int i, int lines)
{
    return 380.0 + 400.0 * i / lines;
}

std::vector<TDisplayItem> SpectrumItems(int lines)
{
    std::vector<TDisplayItem> items;
    items.reserve(2 * lines);
    for (int i = 0; i < lines; ++i) {
        TDisplayItem item;
        item.Color = LineColor(i);
        item.FillColor = clSilver;
        item.LineWidth = 1;
        item.X1 = LineX(i, lines);
        item.Y1 = 0.0;
        item.Kind = ikMoveTo;
        items.push_back(item);
        item.Y1 = 1.0;
        item.Kind = ikLineTo;
        items.push_back(item);
    }
    return items;
}

void BM_ItemRenderer(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    const std::vector<TDisplayItem> items = SpectrumItems(lines);
    std::array<TLayerMapping, LayerCount> layers;
    layers.fill(TLayerMapping(Geometry, {380, 780}, {0, 1}));
    TItemRenderSettings settings;
    settings.MarginLeft = Geometry.MarginLeft;
    settings.MarginTop = Geometry.MarginTop;
    TBitmap bitmap(PlotW + 1, PlotH + 1);
    for (auto _ : state) {
        TItemRenderer renderer(bitmap.Canvas(), layers, settings);
        for (const TDisplayItem &item : items)
            renderer.DrawItem(item);
        renderer.Flush();
        benchmark::DoNotOptimize(bitmap.Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items.size()));
}

// The same lines at the same pixels, mapped by hand, drawn straight with QPainter.
void BM_QPainterDrawLine(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    const TLayerMapping mapping(Geometry, {380, 780}, {0, 1});
    QImage image(PlotW + 1, PlotH + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int i = 0; i < lines; ++i) {
            const QPoint a = mapping.DataToPixel(LineX(i, lines), 0.0) -
                             QPoint(Geometry.MarginLeft, Geometry.MarginTop);
            const QPoint b = mapping.DataToPixel(LineX(i, lines), 1.0) -
                             QPoint(Geometry.MarginLeft, Geometry.MarginTop);
            painter.setPen(ToQColor(LineColor(i)));
            painter.drawLine(a, b);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 2 * lines);
}

} // namespace

BENCHMARK(BM_ItemRenderer)->Arg(800)->Arg(50000);
BENCHMARK(BM_QPainterDrawLine)->Arg(800)->Arg(50000);
