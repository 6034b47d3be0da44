// Rendering of the chart: the full repaint through the control bitmap, the data-only refresh
// through the data bitmap, and the pieces both are made of (surroundings, data-area background,
// grid, display items, text labels, frame, crosshairs). The screen only ever receives whole
// bitmaps; paintEvent copies the last composed picture and never draws anything itself.
#include "chart/ChartCursors.h"
#include "chart/ItemDrawing.h"
#include "chart/VEX_didazi.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Mapped display-list points and area-band corners are kept within what the canvas accepts.
constexpr int CoordinateLimit = 30000;

// Clamps into ±30000, so a corner that maps to 45000 becomes 30000 and one at -70000 becomes
// -30000; LimitedPixel applies it to each axis on its own.
int LimitCoordinate(int value)
{
    return std::clamp(value, -CoordinateLimit, CoordinateLimit);
}

// A mapped position may already lie at the pixel limit; adding the caller's offset keeps it there.
int AddOffset(int value, int offset)
{
    // The sum is formed in long long, so a value already at PixelLimit plus a large offset cannot
    // overflow int; it is clamped back to ±PixelLimit, e.g. PixelLimit + 10 stays PixelLimit.
    const long long limit = static_cast<long long>(TLayerMapping::PixelLimit);
    return static_cast<int>(std::clamp(static_cast<long long>(value) + offset, -limit, limit));
}

} // namespace

TCustomDIdazi::TCursorLoader::TCursorLoader()
{
    LoadChartCursors();
}

// ---------------------------------------------------------------------------------------------
// The three pictures

void TCustomDIdazi::PaintPicture()
{
    // The order matters: the surroundings size the control bitmap, the data background sizes the
    // data bitmap before data is drawn into it, and only then is the data bitmap copied in at the
    // margins. The crosshairs go over the finished control bitmap, which is shown at (0, 0).
    DrawSurroundings(controlBitmap_.Canvas());
    DrawDataBackground(dataBitmap_.Canvas(), 0, 0);
    RenderData(dataBitmap_.Canvas(), 0, 0, false, 0);
    controlBitmap_.Canvas().Draw(marginLeft_, marginTop_, dataBitmap_);
    ShowWithCrossHairs(0, 0, controlBitmap_);
}

// Only the data area is redrawn; the surroundings already on the screen bitmap from the last full
// paint stay. The margins as offsets make ShowOnScreen place the data bitmap over the plot
// rectangle.
void TCustomDIdazi::ShowDataPicture()
{
    DrawDataBackground(dataBitmap_.Canvas(), 0, 0);
    RenderData(dataBitmap_.Canvas(), 0, 0, false, 0);
    ShowWithCrossHairs(marginLeft_, marginTop_, dataBitmap_);
}

void TCustomDIdazi::ClearDataPicture()
{
    // Only the data bitmap is reset; nothing reaches the screen bitmap until a later show.
    DrawDataBackground(dataBitmap_.Canvas(), 0, 0);
}

void TCustomDIdazi::paintEvent(QPaintEvent *event)
{
    // Before the first picture is shown the screen bitmap is empty and the widget draws nothing.
    if (screenBitmap_.Empty())
        return;
    QPainter painter(this);
    // Only the rectangle Qt asks for is copied, so a partial update copies just that part.
    painter.drawImage(event->rect(), screenBitmap_.Image(), event->rect());
}

void TCustomDIdazi::ShowOnScreen(int xOffset, int yOffset, const TBitmap &bitmap)
{
    // The screen bitmap follows the widget's size at every show; with a zero-sized widget it is
    // empty and nothing is drawn or scheduled.
    screenBitmap_.SetSize(width(), height());
    if (screenBitmap_.Empty() || bitmap.Empty())
        return;
    screenBitmap_.Canvas().Draw(xOffset, yOffset, bitmap);
    // Only the area the bitmap covers is scheduled, so a data-only show repaints just the plot
    // rectangle.
    update(QRect(xOffset, yOffset, bitmap.Width(), bitmap.Height()));
}

// ---------------------------------------------------------------------------------------------
// Surroundings

void TCustomDIdazi::DrawSurroundings(TCanvas &canvas)
{
    const int w = width();
    const int h = height();
    // The control bitmap takes the widget size before anything is drawn; the surroundings and
    // caption are drawn only when the canvas has a size.
    controlBitmap_.SetSize(w, h);
    if (canvas.Width() > 0 && canvas.Height() > 0) {
        DrawControlBackground(canvas, w, h, windColor_,
                              {shadowWidth_, shadowStyle_, shadowColor_, shadowBakColor_});
        canvas.Pen.Color = chartFrameColor_;
        canvas.Brush.Style = bsClear;
        canvas.Font = font_;
        DrawCaption(canvas, Geometry(),
                    {caption_, captionPosX_, captionPosY_, captionAlignment_, captionAnchorHoriz_,
                     captionAnchorVert_});
    }
    // Mappings are recomputed before the scales paint, so ticks match the current geometry and
    // ranges; the scales paint even when the canvas is empty.
    UpdateScaleFactors();
    ConnectScales(canvas);
    // All x scales paint before any y scale.
    for (int n = 1; n <= LayerCount; ++n)
        XScale(n)->ForcePaint();
    for (int n = 1; n <= LayerCount; ++n)
        YScale(n)->ForcePaint();
    if (OnScalesRendered) {
        TCanvas *target = &canvas;
        // Offsets are 0 because the canvas holds the full picture.
        OnScalesRendered(this, target, 0, 0);
    }
}

// Every scale draws onto the canvas of the full picture, and its tick event reaches the chart's.
void TCustomDIdazi::ConnectScales(TCanvas &canvas)
{
    // Each scale is pointed at this canvas only when it targets another one; the tick handler is
    // installed once, guarded by scalesConnected_, and forwards with the chart as sender.
    for (int n = 1; n <= LayerCount; ++n) {
        for (TScale *scale : {XScale(n), YScale(n)}) {
            if (scale->TargetCanvas() != &canvas)
                scale->SetTargetCanvas(&canvas, 0, 0);
            if (!scalesConnected_) {
                scale->OnScaleTickDrawn = [this](QObject *, TCanvas *&tickCanvas, TScaleType type,
                                                 double position, int chartX, int chartY) {
                    if (OnScaleTickDrawn)
                        OnScaleTickDrawn(this, tickCanvas, type, position, chartX, chartY);
                };
            }
        }
    }
    scalesConnected_ = true;
}

// ---------------------------------------------------------------------------------------------
// Data-area background

void TCustomDIdazi::SizeDataBitmap()
{
    const TChartGeometry g = Geometry();
    // PlotWidth is the distance from the first to the last column, so 560 gives a 561-pixel
    // bitmap; max(0, …) keeps a widget smaller than its margins from giving a negative size.
    dataBitmap_.SetSize(std::max(0, g.PlotWidth() + 1), std::max(0, g.PlotHeight() + 1));
}

QPoint TCustomDIdazi::LimitedPixel(int layer, double x, double y) const
{
    // Uses the mapping of the given layer; the area band asks for layer 1.
    const QPoint p = DataToPixel(layer, x, y);
    return {LimitCoordinate(p.x()), LimitCoordinate(p.y())};
}

void TCustomDIdazi::DrawDataBackground(TCanvas &canvas, int xOffset, int yOffset)
{
    // Sizing again at every draw picks up geometry changes; with no size there is nothing to draw.
    SizeDataBitmap();
    if (canvas.Width() <= 0 || canvas.Height() <= 0)
        return;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Mode = pmCopy;
    const TDataBackgroundSettings settings{chartColor_, chartFrameColor_, xOffset,
                                           yOffset,     marginLeft_,      marginTop_};
    // A named image replaces both the plain background and the area band.
    if (!backGroundImg_->Name().isEmpty()) {
        DrawDataBackgroundImage(canvas, settings);
        return;
    }
    DrawPlainDataBackground(canvas, settings);
    // The band's corners are data points of layer 1, limited to ±30000 so corners far outside the
    // view stay drawable.
    const TAreaBand band{
        static_cast<TBGAreaModeValue>(backGroundImg_->AreaMode()), backGroundImg_->AreaColor(),
        LimitedPixel(1, backGroundImg_->AreaLeft(), backGroundImg_->AreaTop()),
        LimitedPixel(1, backGroundImg_->AreaRight(), backGroundImg_->AreaBottom())};
    DrawAreaBand(canvas, settings, band);
}

// The image is read again at every paint, so a changed file shows at once. A file that cannot be
// read leaves the plain background and clears the name, so it is not tried again.
void TCustomDIdazi::DrawDataBackgroundImage(TCanvas &canvas,
                                            const TDataBackgroundSettings &settings)
{
    if (!imageBitmap_.LoadFromFile(backGroundImg_->Name())) {
        DrawPlainDataBackground(canvas, settings);
        // Clearing the name notifies the chart; the picture being drawn already shows the
        // outcome, so that notification must not start a nested paint.
        const bool wasLocked = paintLocked_;
        // The previous lock state is restored rather than cleared, so an enclosing locked section
        // stays locked.
        paintLocked_ = true;
        backGroundImg_->SetName(QString());
        paintLocked_ = wasLocked;
        return;
    }
    DrawBackgroundImage(canvas, settings, imageBitmap_.Image(), backGroundImg_->FillMode());
}

// ---------------------------------------------------------------------------------------------
// Display list, grid, labels, frame

void TCustomDIdazi::RenderData(TCanvas &canvas, int xOffset, int yOffset, bool monochrome,
                               int noGrid)
{
    TCanvas *target = &canvas;
    if (OnBeforeRenderData) {
        // The colours are put back on target after the handler, so colour changes made in the
        // handler do not reach the grid or items. The handler gets top before left: with offsets 0
        // and margins 60 left, 20 top it receives 20, then 60.
        const TColor brush = canvas.Brush.Color;
        const TColor pen = canvas.Pen.Color;
        OnBeforeRenderData(this, target, marginTop_ - yOffset, marginLeft_ - xOffset);
        target->Brush.Color = brush;
        target->Pen.Color = pen;
    }
    // Even with nothing to draw on, OnDataRendered still fires once per render.
    if (target->Width() <= 0 || target->Height() <= 0) {
        if (OnDataRendered)
            OnDataRendered(this, target, marginTop_ - yOffset, marginLeft_ - xOffset);
        return;
    }
    // A non-zero noGrid suppresses the grid whatever the grid style.
    if (gridStyle_ != gsNone && noGrid == 0)
        DrawGridOf(*target, xOffset, yOffset);
    DrawItems(*target, xOffset, yOffset, monochrome);
    // Labels start from a 1-pixel pen whatever width was set while the items were drawn.
    target->Pen.Width = 1;
    DrawTextLabels(*target, xOffset, yOffset);
    // The handler runs before the frame, so the frame is drawn over whatever it adds.
    if (OnDataRendered)
        OnDataRendered(this, target, marginTop_ - yOffset, marginLeft_ - xOffset);
    DrawDataFrame(*target, xOffset, yOffset);
}

void TCustomDIdazi::DrawGridOf(TCanvas &canvas, int xOffset, int yOffset)
{
    // The grid follows only the current layer's ranges and ticks. Ends are passed lowest first, so
    // an axis with Low above High still walks upward.
    const int layer = CurrentLayer();
    const TLayerMapping &mapping = LayerMapping(layer);
    const TAxisRange &x = mapping.XRange();
    const TAxisRange &y = mapping.YRange();
    const std::vector<double> xs = GridWalk(std::min(x.Low, x.High), std::max(x.Low, x.High),
                                            x.Logarithmic, gridDx_, XScale(layer)->TickPositions());
    const std::vector<double> ys = GridWalk(std::min(y.Low, y.High), std::max(y.Low, y.High),
                                            y.Logarithmic, gridDy_, YScale(layer)->TickPositions());
    DrawGrid(canvas, mapping, {gridStyle_, gridColor_, chartColor_, xOffset, yOffset}, xs, ys);
}

void TCustomDIdazi::DrawItems(TCanvas &canvas, int xOffset, int yOffset, bool monochrome)
{
    // Layer n's mapping is stored at index n - 1.
    std::array<TLayerMapping, LayerCount> mappings;
    for (int n = 1; n <= LayerCount; ++n)
        mappings[static_cast<size_t>(n - 1)] = LayerMapping(n);
    TItemRenderSettings settings;
    settings.XOffset = xOffset;
    settings.YOffset = yOffset;
    settings.Monochrome = monochrome;
    settings.MarginLeft = marginLeft_;
    settings.MarginTop = marginTop_;
    settings.ChartColor = chartColor_;
    settings.LineWidth = LineWidth();
    settings.TextBold = HasFontStyle(textFontStyle_, fsBold);
    settings.TextItalic = HasFontStyle(textFontStyle_, fsItalic);
    settings.TextUnderline = HasFontStyle(textFontStyle_, fsUnderline);
    settings.TextStrikeOut = HasFontStyle(textFontStyle_, fsStrikeOut);
    settings.TextBkStyle = textBkStyle_;
    settings.TextBkColor = textBkColor_;
    canvas.Font = font_;

    TItemRenderer renderer(canvas, mappings, settings);
    // Items of a hidden class or on a hidden layer are skipped; Flush is called once after the
    // last item.
    for (const TDisplayItem &item : DisplayList()) {
        if (ClassVisible(item.Class) && LayerVisible(item.Layer))
            renderer.DrawItem(item);
    }
    renderer.Flush();
}

void TCustomDIdazi::DrawTextLabels(TCanvas &canvas, int xOffset, int yOffset)
{
    // From the last to the first, so that label 1 ends on top.
    for (int n = TextLabelCount; n >= 1; --n) {
        // Labels that are off, hidden or on a hidden layer are skipped.
        const TTextLabel *label = TextLabels(n);
        if (label->Mode() == tlOff || !LayerVisible(label->Layer()) || !label->Visible())
            continue;
        const QPoint mapped = DataToPixel(label->Layer(), label->PosX(), label->PosY());
        const TTxtLblAttachMode attach = label->AttachToData();
        // An axis attached to data is mapped through the label's layer; otherwise the position is
        // taken as a pixel. With tlamXOnly and PosY 40.4, the y anchor is RoundEven(40.4) = 40,
        // plus yOffset.
        const bool xMapped = attach == tlamXOnly || attach == tlamBoth;
        const bool yMapped = attach == tlamYOnly || attach == tlamBoth;
        TTextLabelLook look;
        look.Anchor = QPoint(AddOffset(xMapped ? mapped.x() : RoundEven(label->PosX()), xOffset),
                             AddOffset(yMapped ? mapped.y() : RoundEven(label->PosY()), yOffset));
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
        DrawTextLabel(canvas, look, marginLeft_, marginTop_);
    }
}

void TCustomDIdazi::DrawDataFrame(TCanvas &canvas, int xOffset, int yOffset)
{
    const TChartGeometry g = Geometry();
    // Corners run from the offset to offset + PlotWidth, which spans PlotWidth + 1 pixels like the
    // data bitmap, so the frame lies on its outermost rows and columns.
    const int pw = g.PlotWidth();
    const int ph = g.PlotHeight();
    canvas.Pen.Color = chartFrameColor_;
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

void TCustomDIdazi::ShowWithCrossHairs(int xOffset, int yOffset, TBitmap &bitmap)
{
    TCanvas &canvas = bitmap.Canvas();
    if (!bitmap.Empty()) {
        const TChartGeometry g = Geometry();
        for (int n = 1; n <= CrossHairCount; ++n) {
            const TCrossHair *crossHair = CrossHair(n);
            // Crosshairs in mode chOff are skipped; each other one is placed through its own
            // layer's mapping.
            if (crossHair->Mode() == chOff)
                continue;
            const TCrossHairLook look{
                DataToPixel(crossHair->Layer(), crossHair->PosX(), crossHair->PosY()),
                crossHair->Mode(), crossHair->Color(), crossHair->LineWid(), crossHair->LineType()};
            DrawCrossHair(canvas, g, look, chartColor_, xOffset, yOffset);
        }
    }
    // Called even for an empty bitmap, so the screen bitmap still takes the widget's size.
    ShowOnScreen(xOffset, yOffset, bitmap);
}
