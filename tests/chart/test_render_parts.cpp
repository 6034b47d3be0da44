// Pixel tests of the chart's picture pieces drawn on bare bitmaps: control background and
// shadow, caption, data-area background, grid walks and grid lines, text labels, crosshairs.
#include "chart/ChartPainting.h"
#include "chart/LayerMapping.h"
#include "platform/Canvas.h"
#include "tests/support/PictureSupport.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr TColor Wind = 0x00C8D0D4;
constexpr TColor Chart = clWhite;
constexpr TColor Ink = clBlue;

// A 120 x 120 control with margins of 10 all round: the plot runs over pixels 10..110 and the
// data bitmap is 101 x 101. Layer ranges 0..100 on both axes, so a data value is a pixel offset.
TChartGeometry SquareGeometry()
{
    TChartGeometry g;
    g.Width = 120;
    g.Height = 120;
    g.MarginLeft = g.MarginTop = g.MarginRight = g.MarginBottom = 10;
    return g;
}

TLayerMapping SquareMapping(bool xLog = false, double xLow = 0, double xHigh = 100)
{
    return TLayerMapping(SquareGeometry(), TAxisRange{xLow, xHigh, xLog}, TAxisRange{0, 100});
}

TColor At(TBitmap &bitmap, int x, int y)
{
    return bitmap.Canvas().Pixel(x, y);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Grid walks

struct GridWalkCase
{
    const char *name;
    double low, high;
    bool logarithmic;
    double gridD;
    std::vector<double> ticks;
    std::vector<double> expected;
};

TEST(GridWalk, ValuesByStepSetting)
{
    const std::vector<double> ticks{0, 0.25, 0.5, 0.75, 1.0};
    const GridWalkCase cases[] = {
        {"scale ticks, none on the upper end", 0, 1, false, 0, ticks, {0, 0.25, 0.5, 0.75}},
        {"no ticks: the lower end only", 2, 3, false, 0, {}, {2}},
        {"linear step from the first multiple", 0.1, 1, false, 0.25, {}, {0.25, 0.5, 0.75}},
        {"negative step on a linear axis", 0, 2, false, -0.5, {}, {0, 0.5, 1, 1.5}},
        {"decades", 1, 1000, true, -1, {}, {1, 10, 100}},
        {"decades from inside one", 3, 2000, true, -1, {}, {10, 100, 1000}},
        {"1-2-5", 1, 100, true, -2, {}, {2, 5, 10, 20, 50}},
        {"1..9 per decade", 1, 25, true, -3, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20}},
        {"positive step on a log axis", 1, 4, true, 1, {}, {1, 2, 3}},
    };
    for (const GridWalkCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> walk = GridWalk(c.low, c.high, c.logarithmic, c.gridD, c.ticks);
        ASSERT_EQ(walk.size(), c.expected.size());
        for (size_t i = 0; i < walk.size(); ++i)
            EXPECT_NEAR(walk[i], c.expected[i], 1e-9 * std::max(1.0, c.expected[i])) << i;
    }
}

TEST(GridWalk, StopsAfterAThousandValues)
{
    EXPECT_EQ(GridWalk(0, 1, false, 1e-6, {}).size(), size_t(MaxGridValues));
    EXPECT_EQ(GridWalk(1e-300, 1e300, true, -3, {}).size(), size_t(MaxGridValues));
}

// ---------------------------------------------------------------------------------------------
// Grid lines

class GridDrawing : public ::testing::Test
{
protected:
    TBitmap data{101, 101};
    TGridSettings settings{gsNone, Ink, Chart, 0, 0};

    void SetUp() override { data.Canvas().Image()->fill(ColorToPixel(Chart)); }
};

TEST_F(GridDrawing, LinesAtTheScaleTicksWithoutTheUpperEnd)
{
    const std::vector<double> ticks{0, 20, 40, 60, 80, 100};
    const auto xs = GridWalk(0, 100, false, 0, ticks);
    settings.Style = gsVertLines;
    DrawGrid(data.Canvas(), SquareMapping(), settings, xs, {});
    for (int x : {0, 20, 40, 60, 80}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(At(data, x, 50), Ink);
        EXPECT_EQ(At(data, x, 99), Ink);
    }
    EXPECT_EQ(At(data, 100, 50), Chart);
    EXPECT_EQ(At(data, 10, 50), Chart);
    EXPECT_EQ(CountColor(data.Image(), ColorToPixel(Ink)),
              5 * 100); // bottom to top, the end pixel left out
}

TEST_F(GridDrawing, LogarithmicDecades)
{
    const TLayerMapping mapping = SquareMapping(true, 1, 1000);
    const auto xs = GridWalk(1, 1000, true, -1, {});
    settings.Style = gsLines;
    DrawGrid(data.Canvas(), mapping, settings, xs, {50});
    for (double x : {1.0, 10.0, 100.0}) {
        const int px = mapping.DataToPixelX(x) - 10;
        SCOPED_TRACE(px);
        EXPECT_EQ(At(data, px, 20), Ink);
    }
    EXPECT_EQ(At(data, mapping.DataToPixelX(1000) - 10, 20), Chart);
    EXPECT_EQ(At(data, 5, 50), Ink); // the horizontal line at y = 50
}

TEST_F(GridDrawing, DottedLinesLeaveGapsAndRestoreTheSolidPen)
{
    settings.Style = gsDotLines;
    DrawGrid(data.Canvas(), SquareMapping(), settings, {50}, {50});
    int inked = 0;
    for (int y = 0; y < 100; ++y)
        inked += At(data, 50, y) == Ink;
    EXPECT_GT(inked, 20);
    EXPECT_LT(inked, 80);
    EXPECT_EQ(data.Canvas().Pen.Style, psSolid);
}

TEST_F(GridDrawing, PointsAtEveryCrossingAtMostAThousand)
{
    settings.Style = gsPoints;
    DrawGrid(data.Canvas(), SquareMapping(), settings, {10, 30}, {20, 40, 60});
    EXPECT_EQ(CountColor(data.Image(), ColorToPixel(Ink)), 6);
    EXPECT_EQ(At(data, 30, 100 - 60), Ink);

    data.Canvas().Image()->fill(ColorToPixel(Chart));
    std::vector<double> many;
    for (int i = 0; i < 100; ++i)
        many.push_back(i);
    DrawGrid(data.Canvas(), SquareMapping(), settings, many, many);
    EXPECT_EQ(CountColor(data.Image(), ColorToPixel(Ink)), MaxGridValues);
}

// ---------------------------------------------------------------------------------------------
// Control background, shadow, caption

struct ShadowCase
{
    const char *name;
    int width;
    TShadowStyle style;
    TColor rightEdge; // colour of the control's last column, half way down
    TColor topLeft;   // the control's first pixel
};

TEST(ControlBackground, ShadowStyles)
{
    constexpr TColor Shade = clGray;
    constexpr TColor Free = clYellow;
    const ShadowCase cases[] = {
        {"no shadow, no outline", 0, ssFlying, Wind, Wind},
        {"flying", 6, ssFlying, Shade, clBlack},
        {"box", 6, ssBox, clBlack, clBlack},
    };
    for (const ShadowCase &c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap control(100, 80);
        DrawControlBackground(control.Canvas(), 100, 80, Wind, {c.width, c.style, Shade, Free});
        EXPECT_EQ(At(control, 99, 40), c.rightEdge);
        EXPECT_EQ(At(control, 0, 0), c.topLeft);
        EXPECT_EQ(At(control, 50, 40), Wind);
        if (c.width > 0) {
            EXPECT_EQ(At(control, 99, 0), Free); // corner left free by the shadow
            EXPECT_EQ(At(control, 0, 79), Free);
            EXPECT_EQ(At(control, 50, 80 - 6), clBlack); // outline at H - SW
            EXPECT_EQ(At(control, 97, 40), Shade);       // inside the right shadow face
        } else {
            EXPECT_EQ(CountColor(control.Image(), ColorToPixel(Wind)), 100 * 80);
        }
    }
}

TEST(ControlBackground, CaptionAnchors)
{
    TChartGeometry g;
    g.Width = 300;
    g.Height = 200;
    g.MarginLeft = 50;
    g.MarginRight = 20;
    g.MarginTop = 24;
    g.MarginBottom = 40;
    g.ShadowWidth = 6;
    struct Case
    {
        TCaptionAnchorHoriz h;
        TCaptionAnchorVert v;
        QPoint expected;
    };
    const Case cases[] = {
        {cahControlLeft, cavControlTop, {0, 0}},
        {cahChartLeft, cavChartTop, {50, 24}},
        {cahChartCenter, cavChartCenter, {50 + 224 / 2, 24 + 130 / 2}},
        {cahChartRight, cavChartBottom, {300 - 20 - 6, 200 - 40}},
        {cahControlRight, cavControlBottom, {300, 200}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.h));
        TCaptionSettings caption{"C", 3, -5, taLeftJustify, c.h, c.v};
        EXPECT_EQ(CaptionAnchor(g, caption), c.expected + QPoint(3, -5));
    }
}

TEST(ControlBackground, CaptionAlignedToItsAnchor)
{
    TChartGeometry g = SquareGeometry();
    g.Width = 200;
    struct Case
    {
        TAlignment alignment;
        int left; // expected left edge of the text cell relative to the anchor
    };
    TBitmap probe(10, 10);
    const int w = probe.Canvas().TextWidth("Wavelength");
    const Case cases[] = {{taLeftJustify, 0}, {taRightJustify, -w}, {taCenter, -(w / 2)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.alignment));
        TBitmap control(200, 120);
        control.Canvas().Image()->fill(ColorToPixel(Wind));
        control.Canvas().Brush.Style = bsClear;
        TCaptionSettings caption{"Wavelength", 0, 30, c.alignment, cahChartCenter, cavChartTop};
        DrawCaption(control.Canvas(), g, caption);
        const QPoint anchor = CaptionAnchor(g, caption);
        const QRect ink = InkBox(control.Image(), ColorToPixel(Wind));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), anchor.x() + c.left);
        EXPECT_LE(ink.left(), anchor.x() + c.left + 2);
        EXPECT_LE(ink.right(), anchor.x() + c.left + w);
        EXPECT_GE(ink.top(), anchor.y());
    }
}

// ---------------------------------------------------------------------------------------------
// Data-area background

TEST(DataBackground, PlainRectangleWithFrame)
{
    TBitmap data(101, 101);
    DrawPlainDataBackground(data.Canvas(), {Chart, clRed, 0, 0, 10, 10});
    EXPECT_EQ(At(data, 0, 0), clRed);
    EXPECT_EQ(At(data, 100, 100), clRed);
    EXPECT_EQ(At(data, 50, 50), Chart);
    EXPECT_EQ(CountColor(data.Image(), ColorToPixel(clRed)), 4 * 100);
}

TEST(DataBackground, AreaBands)
{
    // Band corners at control pixels (40, 30) and (70, 60): canvas (30, 20) and (60, 50).
    struct Case
    {
        TBGAreaModeValue mode;
        QRect band; // canvas pixels, inclusive
    };
    const Case cases[] = {
        {AreaLeft, QRect(QPoint(0, 0), QPoint(29, 100))},
        {AreaRight, QRect(QPoint(60, 0), QPoint(100, 100))},
        {AreaTop, QRect(QPoint(0, 0), QPoint(100, 19))},
        {AreaBottom, QRect(QPoint(0, 50), QPoint(100, 100))},
        {AreaVStripe, QRect(QPoint(30, 0), QPoint(59, 100))},
        {AreaHStripe, QRect(QPoint(0, 20), QPoint(100, 49))},
        {AreaRect, QRect(QPoint(30, 20), QPoint(59, 49))},
    };
    constexpr TColor Band = 0xDDDDDD;
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        TBitmap data(101, 101);
        const TDataBackgroundSettings settings{Chart, clBlack, 0, 0, 10, 10};
        DrawPlainDataBackground(data.Canvas(), settings);
        DrawAreaBand(data.Canvas(), settings, {c.mode, Band, QPoint(40, 30), QPoint(70, 60)});
        EXPECT_EQ(InkBox(data.Image(), ColorToPixel(Chart), QRect(1, 1, 99, 99)),
                  c.band.intersected(QRect(1, 1, 99, 99)));
        EXPECT_EQ(CountColor(data.Image(), ColorToPixel(Band)), c.band.width() * c.band.height());
    }
}

TEST(DataBackground, ImageFillModes)
{
    // A 4 x 3 image: red with a blue top-left pixel.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(ColorToPixel(clRed));
    image.setPixel(0, 0, ColorToPixel(clBlue));
    const TDataBackgroundSettings settings{Chart, clBlack, 0, 0, 10, 10};

    TBitmap simple(10, 10);
    DrawBackgroundImage(simple.Canvas(), settings, image, bfSimple);
    EXPECT_EQ(At(simple, 0, 0), clBlue);
    EXPECT_EQ(At(simple, 3, 2), clRed);
    EXPECT_EQ(At(simple, 5, 5), Chart);
    EXPECT_EQ(At(simple, 9, 9), clBlack);

    TBitmap tiled(10, 10);
    DrawBackgroundImage(tiled.Canvas(), settings, image, bfTile);
    for (QPoint p : {QPoint(0, 0), QPoint(4, 3), QPoint(8, 6), QPoint(8, 9)}) {
        SCOPED_TRACE(p.x() * 100 + p.y());
        EXPECT_EQ(At(tiled, p.x(), p.y()), clBlue);
    }
    EXPECT_EQ(CountColor(tiled.Image(), ColorToPixel(clBlue)), 3 * 4);

    TBitmap stretched(40, 30);
    DrawBackgroundImage(stretched.Canvas(), settings, image, bfStretch);
    EXPECT_EQ(CountColor(stretched.Image(), ColorToPixel(clBlue)), 10 * 10);
    EXPECT_EQ(At(stretched, 39, 29), clRed);
}

// ---------------------------------------------------------------------------------------------
// Text labels

class TextLabels : public ::testing::Test
{
protected:
    TBitmap data{101, 101};
    TTextLabelLook label;

    void SetUp() override
    {
        data.Canvas().Image()->fill(ColorToPixel(Chart));
        label.Anchor = QPoint(60, 60); // canvas (50, 50)
        label.Caption = "Hg";
        label.ColorBkg = clYellow;
        label.ColorBorder = clRed;
        label.ColorShadow = clGray;
        label.Font.Color = clBlack;
    }
    int TextHeight() { return data.Canvas().TextHeight(label.Caption); }
    int TextWidth() { return data.Canvas().TextWidth(label.Caption); }
};

TEST_F(TextLabels, BoxStyles)
{
    label.Alignment = taLeftJustify;
    label.VerticalAlignment = vaBottom;
    // The box runs from (50 - 4, 50 - h - 2) to (50 + w + 4, 50 + 2), right and bottom excluded.
    const int h = TextHeight();
    const int w = TextWidth();
    const QPoint topLeft(46, 48 - h);
    const QPoint bottomRight(54 + w - 1, 51);
    struct Case
    {
        TTxtLblMode mode;
        bool transparent;
        TColor corner;
        TColor shadow; // colour just beyond the bottom-right corner, inside the shadow
        TColor underline;
    };
    const Case cases[] = {
        {tlsimple, false, clYellow, Chart, clYellow}, {tlsimple, true, Chart, Chart, Chart},
        {tlBox, false, clRed, Chart, clYellow},       {tlBox, true, clRed, Chart, Chart},
        {tlUnderline, false, clYellow, Chart, clRed}, {tlShadow, true, clRed, clGray, clYellow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode) * 10 + c.transparent);
        SetUp();
        label.Mode = c.mode;
        label.Transparent = c.transparent;
        DrawTextLabel(data.Canvas(), label, 10, 10);
        EXPECT_EQ(At(data, topLeft.x(), topLeft.y()), c.corner);
        EXPECT_EQ(At(data, bottomRight.x(), bottomRight.y()), c.corner);
        EXPECT_EQ(At(data, topLeft.x() - 1, topLeft.y()), Chart);
        EXPECT_EQ(At(data, bottomRight.x() + 2, bottomRight.y() + 2), c.shadow);
        EXPECT_EQ(At(data, 50 + w - 1, 50), c.underline);
        EXPECT_FALSE(InkBox(data.Image(), ColorToPixel(Chart)).isEmpty())
            << "the text is written in every style";
    }
}

TEST_F(TextLabels, MultiLineRightJustifiedLinesEndFlush)
{
    label.Caption = QString("A") + QChar(10) + "BCD";
    label.Alignment = taRightJustify;
    label.VerticalAlignment = vaBottom;
    label.Mode = tlsimple;
    label.Transparent = true;
    DrawTextLabel(data.Canvas(), label, 10, 10);

    const int h = TextHeight();
    const int wA = data.Canvas().TextWidth("A");
    const int wBCD = data.Canvas().TextWidth("BCD");
    // The text block's bottom-left corner is (50 - w, 50); line 0 above line 1.
    const QRect first = InkBox(data.Image(), ColorToPixel(Chart), QRect(0, 50 - 2 * h, 101, h));
    const QRect second = InkBox(data.Image(), ColorToPixel(Chart), QRect(0, 50 - h, 101, h));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    // Each line is measured without the line feed: "A" starts wBCD - wA further right.
    EXPECT_NEAR(first.left() - second.left(), wBCD - wA, 2);
    EXPECT_NEAR(first.right(), second.right(), 2);
    EXPECT_LE(second.right(), 50);
    EXPECT_GE(second.left(), 50 - wBCD);
}

TEST_F(TextLabels, VerticalAlignmentMovesTheBlockBelowTheAnchor)
{
    label.Mode = tlsimple;
    label.Transparent = true;
    label.VerticalAlignment = vaTop;
    DrawTextLabel(data.Canvas(), label, 10, 10);
    const QRect ink = InkBox(data.Image(), ColorToPixel(Chart));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), 50);
    EXPECT_LT(ink.bottom(), 50 + TextHeight());
    EXPECT_NEAR((ink.left() + ink.right()) / 2.0, 50, 3); // centred by default
}

// ---------------------------------------------------------------------------------------------
// Crosshairs

TEST(CrossHairs, NotDrawnOnTheDataAreaEdge)
{
    const TChartGeometry g = SquareGeometry();
    struct Case
    {
        const char *name;
        QPoint at;
        TCrossHMode mode;
        int lineWid;
        int expectedInk;
    };
    // A horizontal line runs from x = 11 + g to 110 - g (end excluded); a vertical one likewise.
    const Case cases[] = {
        {"both inside", {60, 60}, chBoth, 1, 99 + 99 - 1},
        {"horizontal on the top edge", {60, 10}, chHoriz, 1, 0},
        {"horizontal just inside", {60, 11}, chHoriz, 1, 99},
        {"vertical on the right edge", {110, 60}, chVert, 1, 0},
        {"vertical within half a wide pen", {109, 60}, chVert, 3, 0},
        {"vertical on the left edge", {10, 60}, chBoth, 1, 99},
        {"off", {60, 60}, chOff, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap control(120, 120);
        control.Canvas().Image()->fill(ColorToPixel(Chart));
        control.Canvas().Pen.Color = clLime;
        DrawCrossHair(control.Canvas(), g, {c.at, c.mode, clRed, c.lineWid, psSolid}, Chart, 0, 0);
        if (c.lineWid == 1)
            EXPECT_EQ(CountColor(control.Image(), ColorToPixel(clRed)), c.expectedInk);
        else
            EXPECT_EQ(CountColor(control.Image(), ColorToPixel(clRed)), 0);
        EXPECT_EQ(control.Canvas().Pen.Color, clLime) << "pen restored";
    }
}

TEST(CrossHairs, DrawnIntoTheDataBitmapAtItsOffset)
{
    TBitmap data(101, 101);
    data.Canvas().Image()->fill(ColorToPixel(Chart));
    DrawCrossHair(data.Canvas(), SquareGeometry(), {QPoint(40, 70), chBoth, clRed, 1, psSolid},
                  Chart, 10, 10);
    EXPECT_EQ(At(data, 30, 5), clRed); // vertical line at canvas x = 30
    EXPECT_EQ(At(data, 5, 60), clRed); // horizontal line at canvas y = 60
    EXPECT_EQ(At(data, 0, 60), Chart); // starts one pixel inside the left edge
}
