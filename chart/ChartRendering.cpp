// Rendering of the chart: the full repaint through the control bitmap, the data-only refresh
// through the data bitmap, and the pieces both are made of (surroundings, data-area background,
// grid, display items, text labels, frame, crosshairs). The screen only ever receives whole
// bitmaps; painting the control copies the last composed picture and never draws anything itself.
#include "chart/ChartRendering.h"

#include "chart/ChartCursors.h"
#include "chart/ChartPaintBatch.h"
#include "chart/ItemDrawing.h"
#include "chart/VEX_didazi.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <optional>

namespace {

// Mapped area-band corners are kept within what the canvas accepts, like display-list points.
int LimitCoordinate(int value)
{
    return SaturatePixel(value, TItemRenderer::CoordinateLimit);
}

} // namespace

TChartRendering::TChartRendering(TCustomDIdazi &chart) : chart_(chart) {}

TChartRendering::TCursorLoader::TCursorLoader()
{
    LoadChartCursors();
}

// ---------------------------------------------------------------------------------------------
// The three pictures

void TChartRendering::PaintPicture()
{
    // The data bitmap is copied over the data area, so the background is not filled in there
    // first (at whole-pixel ratio 1 only, where the two rectangles are the same pixels).
    const TChartGeometry g = chart_.Geometry();
    QRect dataArea;
    if (chart_.RenderRatio() == 1 && g.PlotWidth() >= 0 && g.PlotHeight() >= 0)
        dataArea =
            QRect(chart_.MarginLeft(), chart_.MarginTop(), g.PlotWidth() + 1, g.PlotHeight() + 1);
    DrawSurroundings(controlBitmap_.Canvas(), dataArea);
    TCanvas &control = controlBitmap_.Canvas();
    if (DrawsDataInPlace(dataArea)) {
        // The data picture drawn straight over the data area of the full picture, where the
        // data bitmap would be copied: the same pixels without the copy.
        QImage pixels = controlBitmap_.PixelsOf(dataArea);
        dataBitmap_.DrawInto(&pixels);
        chart_.DrawDataBackground(dataBitmap_.Canvas(), 0, 0);
        chart_.RenderData(dataBitmap_.Canvas(), 0, 0, false, 0);
        dataBitmap_.DrawIntoOwnImage();
        dataPictureStale_ = true;
        ShowWithCrossHairs(0, 0, controlBitmap_);
        return;
    }
    chart_.DrawDataBackground(dataBitmap_.Canvas(), 0, 0);
    chart_.RenderData(dataBitmap_.Canvas(), 0, 0, false, 0);
    dataPictureStale_ = false;
    const QRect copied(chart_.MarginLeft(), chart_.MarginTop(), dataBitmap_.Width(),
                       dataBitmap_.Height());
    if (dataArea.isValid() && copied != dataArea) {
        // An event changed the layout while the picture was drawn: the area left out is not
        // the one covered now, so the surroundings are drawn again in full.
        DrawSurroundings(control, QRect());
    }
    control.Draw(chart_.MarginLeft(), chart_.MarginTop(), dataBitmap_);
    ShowWithCrossHairs(0, 0, controlBitmap_);
}

// Drawing the data straight into the full picture gives the pixels the copy of the data bitmap
// would: at ratio 1, on a full picture of its own (not shared with the screen), and with no
// handler that could draw, or change the layout, in between.
bool TChartRendering::DrawsDataInPlace(const QRect &dataArea)
{
    SizeDataBitmap();
    return dataArea.isValid() && !dataBitmap_.Empty() && !chart_.OnBeforeRenderData &&
           !chart_.OnDataRendered && !chart_.OnScalesRendered && !chart_.OnScaleTickDrawn &&
           dataArea.size() == QSize(dataBitmap_.Width(), dataBitmap_.Height()) &&
           controlBitmap_.Ratio() == 1 && controlBitmap_.Image().isDetached() &&
           controlBitmap_.Image().rect().contains(dataArea) &&
           chart_.BackGroundImg()->Name().isEmpty();
}

TBitmap &TChartRendering::DataBitmap()
{
    SizeDataBitmap();
    if (dataPictureStale_) {
        // The last full repaint drew the data in place: the bitmap is brought up to date when
        // someone looks at it.
        dataPictureStale_ = false;
        chart_.DrawDataBackground(dataBitmap_.Canvas(), 0, 0);
        chart_.RenderData(dataBitmap_.Canvas(), 0, 0, false, 0);
    }
    return dataBitmap_;
}

void TChartRendering::ShowDataPicture()
{
    chart_.DrawDataBackground(dataBitmap_.Canvas(), 0, 0);
    chart_.RenderData(dataBitmap_.Canvas(), 0, 0, false, 0);
    dataPictureStale_ = false;
    ShowWithCrossHairs(chart_.MarginLeft(), chart_.MarginTop(), dataBitmap_);
}

void TChartRendering::ClearDataPicture()
{
    chart_.DrawDataBackground(dataBitmap_.Canvas(), 0, 0);
    dataPictureStale_ = false;
}

void TChartRendering::PaintOnControl(QPaintEvent *event)
{
    if (screenBitmap_.Empty())
        return;
    QPainter painter(&chart_);
    const QRect area = event->rect();
    const qreal ratio = screenBitmap_.Ratio();
    if (ratio == 1) {
        painter.drawImage(area, screenBitmap_.Image(), area);
        return;
    }
    // The painter works in logical pixels, the image's own rectangle is read in device pixels.
    painter.drawImage(
        QRectF(area), screenBitmap_.Image(),
        QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
}

void TChartRendering::ShowOnScreen(int xOffset, int yOffset, TBitmap &bitmap)
{
    screenBitmap_.SetRatio(chart_.RenderRatio());
    screenBitmap_.SetSize(chart_.width(), chart_.height());
    if (screenBitmap_.Empty() || bitmap.Empty())
        return;
    // The full picture is shown as it is: shared rather than copied (the next full repaint
    // draws into an image of its own, see DrawSurroundings).
    if (xOffset == 0 && yOffset == 0 && bitmap.Image().size() == screenBitmap_.Image().size() &&
        bitmap.Ratio() == screenBitmap_.Ratio())
        screenBitmap_.ShareFrom(bitmap);
    else
        // The screen shares the full picture since the last repaint: that picture takes in the
        // new part as well rather than the screen copying it first.
        screenBitmap_.DrawWhileSharedWith(
            controlBitmap_, [&] { screenBitmap_.Canvas().Draw(xOffset, yOffset, bitmap); });
    chart_.update(QRect(xOffset, yOffset, bitmap.Width(), bitmap.Height()));
}

// ---------------------------------------------------------------------------------------------
// Surroundings

void TChartRendering::DrawSurroundings(TCanvas &canvas)
{
    DrawSurroundings(canvas, QRect());
}

void TChartRendering::DrawSurroundings(TCanvas &canvas, const QRect &covered)
{
    const int w = chart_.width();
    const int h = chart_.height();
    controlBitmap_.SetRatio(chart_.RenderRatio());
    controlBitmap_.SetSize(w, h);
    // The background covers the whole picture, so when the screen still shows the last one,
    // the new one goes into an image of its own instead of a copy of the old. Not so where a
    // handler draws on the full picture: it may have left a clip on the canvas, and outside that
    // clip the new picture must show the last one, as drawing over a copy does.
    if (&canvas == &controlBitmap_.Canvas() && !chart_.OnScalesRendered && !chart_.OnScaleTickDrawn)
        controlBitmap_.Unshare();
    if (canvas.Width() > 0 && canvas.Height() > 0) {
        DrawControlBackground(
            canvas, w, h, look_.WindColor,
            {chart_.ShadowWidth(), look_.ShadowStyle, look_.ShadowColor, look_.ShadowBakColor},
            covered);
        canvas.Pen.Color = look_.ChartFrameColor;
        canvas.Brush.Style = bsClear;
        canvas.Font = look_.Font;
        DrawCaption(canvas, chart_.Geometry(),
                    {look_.Caption, look_.CaptionPosX, look_.CaptionPosY, look_.CaptionAlignment,
                     look_.CaptionAnchorHoriz, look_.CaptionAnchorVert});
    }
    chart_.UpdateScaleFactors();
    DrawAxes(canvas);
    if (chart_.OnScalesRendered) {
        TCanvas *target = &canvas;
        chart_.OnScalesRendered(&chart_, target, 0, 0);
    }
}

// Every layer's x axis, then every layer's y axis, drawn from its laid-out model onto the full
// picture; their tick events are the chart's.
void TChartRendering::DrawAxes(TCanvas &canvas)
{
    const TScalePaintEvents events{&chart_, &chart_.OnScaleTickDrawn, nullptr, nullptr};
    // The ticks and labels look the image up once; a tick handler may do anything with the
    // canvas, so not under one.
    std::optional<TCanvas::TBatch> batch;
    if (!chart_.OnScaleTickDrawn)
        batch.emplace(canvas);
    for (int n = 1; n <= ChartLayerCount; ++n)
        chart_.XAxis(n).Paint(canvas, events);
    for (int n = 1; n <= ChartLayerCount; ++n)
        chart_.YAxis(n).Paint(canvas, events);
}

// ---------------------------------------------------------------------------------------------
// Data-area background

void TChartRendering::SizeDataBitmap()
{
    const TChartGeometry g = chart_.Geometry();
    dataBitmap_.SetRatio(chart_.RenderRatio());
    dataBitmap_.SetSize(std::max(0, g.PlotWidth() + 1), std::max(0, g.PlotHeight() + 1));
}

QPoint TChartRendering::LimitedPixel(int layer, double x, double y) const
{
    const QPoint p = chart_.DataToPixel(layer, x, y);
    return {LimitCoordinate(p.x()), LimitCoordinate(p.y())};
}

void TChartRendering::DrawDataBackground(TCanvas &canvas, int xOffset, int yOffset)
{
    SizeDataBitmap();
    if (canvas.Width() <= 0 || canvas.Height() <= 0)
        return;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Mode = pmCopy;
    const TDataBackgroundSettings settings{
        look_.ChartColor, look_.ChartFrameColor, xOffset,
        yOffset,          chart_.MarginLeft(),   chart_.MarginTop()};
    if (!chart_.BackGroundImg()->Name().isEmpty()) {
        DrawDataBackgroundImage(canvas, settings);
        return;
    }
    DrawPlainDataBackground(canvas, settings);
    const TAreaBand band{
        static_cast<TBGAreaModeValue>(chart_.BackGroundImg()->AreaMode()),
        chart_.BackGroundImg()->AreaColor(),
        LimitedPixel(1, chart_.BackGroundImg()->AreaLeft(), chart_.BackGroundImg()->AreaTop()),
        LimitedPixel(1, chart_.BackGroundImg()->AreaRight(), chart_.BackGroundImg()->AreaBottom())};
    DrawAreaBand(canvas, settings, band);
}

// The image is read again at every paint, so a changed file shows at once. A file that cannot be
// read leaves the plain background and clears the name, so it is not tried again.
void TChartRendering::DrawDataBackgroundImage(TCanvas &canvas,
                                              const TDataBackgroundSettings &settings)
{
    if (!imageBitmap_.LoadFromFile(chart_.BackGroundImg()->Name())) {
        DrawPlainDataBackground(canvas, settings);
        // Clearing the name notifies the chart; the picture being drawn already shows the
        // outcome, so that notification must not start a nested paint.
        const TPaintBatch batch(chart_, TPaintBatch::TEnd::Restore);
        chart_.BackGroundImg()->SetName(QString());
        return;
    }
    DrawBackgroundImage(canvas, settings, imageBitmap_.Image(), chart_.BackGroundImg()->FillMode());
}

// ---------------------------------------------------------------------------------------------
// Display list, grid, labels, frame

void TChartRendering::RenderData(TCanvas &canvas, int xOffset, int yOffset, bool monochrome,
                                 int noGrid)
{
    TCanvas *target = &canvas;
    if (chart_.OnBeforeRenderData) {
        const TColor brush = canvas.Brush.Color;
        const TColor pen = canvas.Pen.Color;
        chart_.OnBeforeRenderData(&chart_, target, chart_.MarginTop() - yOffset,
                                  chart_.MarginLeft() - xOffset);
        target->Brush.Color = brush;
        target->Pen.Color = pen;
    }
    if (target->Width() <= 0 || target->Height() <= 0) {
        if (chart_.OnDataRendered)
            chart_.OnDataRendered(&chart_, target, chart_.MarginTop() - yOffset,
                                  chart_.MarginLeft() - xOffset);
        return;
    }
    if (look_.GridStyle != gsNone && noGrid == 0)
        DrawGridOf(*target, xOffset, yOffset);
    DrawItems(*target, xOffset, yOffset, monochrome);
    target->Pen.Width = 1;
    DrawTextLabels(*target, xOffset, yOffset);
    if (chart_.OnDataRendered)
        chart_.OnDataRendered(&chart_, target, chart_.MarginTop() - yOffset,
                              chart_.MarginLeft() - xOffset);
    DrawDataFrame(*target, xOffset, yOffset);
}

void TChartRendering::DrawGridOf(TCanvas &canvas, int xOffset, int yOffset)
{
    const int layer = chart_.CurrentLayer();
    const TLayerMapping &mapping = chart_.LayerMapping(layer);
    const TAxisRange &x = mapping.XRange();
    const TAxisRange &y = mapping.YRange();
    const std::vector<double> xs =
        GridWalk(std::min(x.Low, x.High), std::max(x.Low, x.High), x.Logarithmic, look_.GridDx,
                 chart_.XAxis(layer).TickPositions());
    const std::vector<double> ys =
        GridWalk(std::min(y.Low, y.High), std::max(y.Low, y.High), y.Logarithmic, look_.GridDy,
                 chart_.YAxis(layer).TickPositions());
    DrawGrid(canvas, mapping,
             {look_.GridStyle, look_.GridColor, look_.ChartColor, xOffset, yOffset}, xs, ys);
}

void TChartRendering::DrawItems(TCanvas &canvas, int xOffset, int yOffset, bool monochrome)
{
    std::array<TLayerMapping, ChartLayerCount> mappings;
    for (int n = 1; n <= ChartLayerCount; ++n)
        mappings[static_cast<size_t>(n - 1)] = chart_.LayerMapping(n);
    TItemRenderSettings settings;
    settings.XOffset = xOffset;
    settings.YOffset = yOffset;
    settings.Monochrome = monochrome;
    settings.MarginLeft = chart_.MarginLeft();
    settings.MarginTop = chart_.MarginTop();
    settings.ChartColor = look_.ChartColor;
    settings.LineWidth = chart_.LineWidth();
    settings.TextBold = HasFontStyle(look_.TextFontStyle, fsBold);
    settings.TextItalic = HasFontStyle(look_.TextFontStyle, fsItalic);
    settings.TextUnderline = HasFontStyle(look_.TextFontStyle, fsUnderline);
    settings.TextStrikeOut = HasFontStyle(look_.TextFontStyle, fsStrikeOut);
    settings.TextBkStyle = look_.TextBkStyle;
    settings.TextBkColor = look_.TextBkColor;
    canvas.Font = look_.Font;

    // Which classes and layers show, looked up once per pass rather than once per item.
    std::array<bool, TChartDisplayList::ClassCount> classVisible{};
    for (int c = 0; c < TChartDisplayList::ClassCount; ++c)
        classVisible[static_cast<size_t>(c)] = chart_.ClassVisible(c);
    std::array<bool, ChartLayerCount + 1> layerVisible{};
    for (int n = 1; n <= ChartLayerCount; ++n)
        layerVisible[static_cast<size_t>(n)] = chart_.LayerVisible(n);

    TItemRenderer renderer(canvas, mappings, settings);
    for (const TListItem &item : chart_.DisplayList()) {
        // Class is a byte, so it always indexes the class table; Layer may be anything.
        if (classVisible[item.Class] && TLayerIndex::Valid(item.Layer) &&
            layerVisible[static_cast<size_t>(item.Layer)])
            renderer.DrawItem(item);
    }
    renderer.Flush();
}

void TChartRendering::DrawTextLabels(TCanvas &canvas, int xOffset, int yOffset)
{
    // From the last to the first, so that label 1 ends on top.
    for (int n = TChartAttachments::TextLabelCount; n >= 1; --n) {
        const TTextLabel *label = chart_.TextLabels(n);
        if (label->Mode() == tlOff || !chart_.LayerVisible(label->Layer()) || !label->Visible())
            continue;
        // A mapped position may already lie at the pixel limit; adding the offset keeps it there.
        const QPoint anchor = chart_.TextLabelAnchor(*label);
        const auto limit = static_cast<long long>(TLayerMapping::PixelLimit);
        TTextLabelLook look;
        look.Anchor = QPoint(SaturatePixel(static_cast<long long>(anchor.x()) + xOffset, limit),
                             SaturatePixel(static_cast<long long>(anchor.y()) + yOffset, limit));
        look.Caption = label->Caption();
        look.Font = label->Font();
        look.Alignment = label->Alignment();
        look.VerticalAlignment = label->VerticalAlignment();
        look.Mode = label->Mode();
        look.ColorBkg = label->ColorBkg();
        look.ColorBorder = label->ColorBorder();
        look.ColorShadow = label->ColorShadow();
        look.ShadowDx = label->ShadowDx();
        look.ShadowDy = label->ShadowDy();
        look.Transparent = label->Transparent();
        DrawTextLabel(canvas, look, chart_.MarginLeft(), chart_.MarginTop());
    }
}

void TChartRendering::DrawDataFrame(TCanvas &canvas, int xOffset, int yOffset)
{
    const TChartGeometry g = chart_.Geometry();
    const int pw = g.PlotWidth();
    const int ph = g.PlotHeight();
    canvas.Pen.Color = look_.ChartFrameColor;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Mode = pmCopy;
    canvas.MoveTo(xOffset, yOffset);
    canvas.LineTo(xOffset + pw, yOffset);
    canvas.LineTo(xOffset + pw, yOffset + ph);
    canvas.LineTo(xOffset, yOffset + ph);
    canvas.LineTo(xOffset, yOffset);
}

// ---------------------------------------------------------------------------------------------
// Crosshairs

void TChartRendering::ShowWithCrossHairs(int xOffset, int yOffset, TBitmap &bitmap)
{
    TCanvas &canvas = bitmap.Canvas();
    if (!bitmap.Empty()) {
        const TChartGeometry g = chart_.Geometry();
        for (int n = 1; n <= TChartAttachments::CrossHairCount; ++n) {
            const TCrossHair *crossHair = chart_.CrossHair(n);
            if (crossHair->Mode() == chOff)
                continue;
            const TCrossHairLook look{
                chart_.DataToPixel(crossHair->Layer(), crossHair->PosX(), crossHair->PosY()),
                crossHair->Mode(), crossHair->Color(), crossHair->LineWid(), crossHair->LineType()};
            DrawCrossHair(canvas, g, look, look_.ChartColor, xOffset, yOffset);
        }
    }
    ShowOnScreen(xOffset, yOffset, bitmap);
}
