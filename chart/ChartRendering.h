#pragma once
// Rendering of the chart: the bitmaps it composes its pictures in, the full repaint through the
// control bitmap, the data-only refresh through the data bitmap, and the pieces both are made of
// (surroundings, data-area background, grid, display items, text labels, frame, crosshairs).
// The screen only ever receives whole bitmaps.
#include "chart/ChartLayout.h"
#include "chart/ChartPainting.h"
#include "platform/Canvas.h"

#include <QImage>
#include <QPoint>

class QPaintEvent;
class TCustomDIdazi;

// What the rendering draws with besides the display list: colours, grid, caption, shadow, the
// text items' style and the chart's font. The chart's published look reads and writes it.
struct TChartLook
{
    GridStyleType GridStyle = gsNone;
    double GridDx = 0.0;
    double GridDy = 0.0;
    TColor ChartFrameColor = clBlack;
    TColor ChartColor = clWhite;
    TColor WindColor = clBtnFace;
    TColor GridColor = clBlack;
    QString Caption;
    int CaptionPosX = 0;
    int CaptionPosY = -16;
    TAlignment CaptionAlignment = taRightJustify;
    TCaptionAnchorHoriz CaptionAnchorHoriz = cahChartRight;
    TCaptionAnchorVert CaptionAnchorVert = cavChartTop;
    TShadowStyle ShadowStyle = ssFlying;
    TColor ShadowColor = clGrayText;
    TColor ShadowBakColor = clBtnFace;
    TFontStyles TextFontStyle = 0;
    TTextBkg TextBkStyle = tbClear;
    TColor TextBkColor = clWhite;
    TAlignment TextAlignment = taCenter;
    TFont Font;
};

class TChartRendering
{
public:
    explicit TChartRendering(TCustomDIdazi &chart);

    // The full picture, the data-area refresh, and the data-area background alone.
    void PaintPicture();
    void ShowDataPicture();
    void ClearDataPicture();
    // Copies the last composed picture onto the control.
    void PaintOnControl(QPaintEvent *event);

    void DrawSurroundings(TCanvas &canvas);
    void DrawDataBackground(TCanvas &canvas, int xOffset, int yOffset);
    void RenderData(TCanvas &canvas, int xOffset, int yOffset, bool monochrome, int noGrid);
    void ShowWithCrossHairs(int xOffset, int yOffset, TBitmap &bitmap);

    TChartLook &Look() { return look_; }
    const TChartLook &Look() const { return look_; }

    TBitmap &ControlBitmap() { return controlBitmap_; }
    // The data picture as the last paint left it.
    TBitmap &DataBitmap();
    // What the control shows; the mouse draws its XOR rectangle onto it.
    TBitmap &ScreenBitmap() { return screenBitmap_; }
    const QImage &ScreenImage() const { return screenBitmap_.Image(); }

private:
    // The surroundings less a rectangle the caller covers afterwards.
    void DrawSurroundings(TCanvas &canvas, const QRect &covered);
    void DrawAxes(TCanvas &canvas);
    void DrawDataBackgroundImage(TCanvas &canvas, const TDataBackgroundSettings &settings);
    QPoint LimitedPixel(int layer, double x, double y) const;
    void DrawGridOf(TCanvas &canvas, int xOffset, int yOffset);
    void DrawItems(TCanvas &canvas, int xOffset, int yOffset, bool monochrome);
    void DrawTextLabels(TCanvas &canvas, int xOffset, int yOffset);
    void DrawDataFrame(TCanvas &canvas, int xOffset, int yOffset);
    void ShowOnScreen(int xOffset, int yOffset, TBitmap &bitmap);
    void SizeDataBitmap();
    bool DrawsDataInPlace(const QRect &dataArea);

    TCustomDIdazi &chart_;
    TChartLook look_;
    // The cursor table is filled when a chart is created (see ChartCursors.h).
    struct TCursorLoader
    {
        TCursorLoader();
    } cursorLoader_;
    TBitmap controlBitmap_;
    TBitmap dataBitmap_;
    // The last full repaint drew the data straight into the control bitmap, not into this one.
    bool dataPictureStale_ = false;
    TBitmap imageBitmap_{10, 10};
    TBitmap screenBitmap_;
};
