#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "tests/support/PictureSupport.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

// A white bitmap of the given size.
class CanvasTest : public ::testing::Test
{
protected:
    CanvasTest() : bmp(40, 30) {}
    TCanvas &canvas() { return bmp.Canvas(); }

    // Number of pixels of the colour inside the rectangle (inclusive corners).
    int Count(TColor color, int x1, int y1, int x2, int y2)
    {
        return CountColor(bmp.Image(), ColorToPixel(color), QRect(QPoint(x1, y1), QPoint(x2, y2)));
    }
    int CountAll(TColor color) { return Count(color, 0, 0, bmp.Width() - 1, bmp.Height() - 1); }

    TBitmap bmp;
};

TEST_F(CanvasTest, NewBitmapIsWhite)
{
    EXPECT_EQ(CountAll(clWhite), 40 * 30);
}

struct LineCase
{
    const char *name;
    QPoint from, to;
    int pixels; // pixels drawn: the end pixel is left out
};

TEST_F(CanvasTest, LineToLeavesOutTheEndPixel)
{
    const LineCase cases[] = {
        {"horizontal", {2, 5}, {12, 5}, 10}, {"horizontal leftwards", {12, 5}, {2, 5}, 10},
        {"vertical", {7, 3}, {7, 20}, 17},   {"vertical upwards", {7, 20}, {7, 3}, 17},
        {"diagonal", {1, 1}, {11, 11}, 10},  {"zero length", {4, 4}, {4, 4}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bmp.Canvas().FillRect(QRect(0, 0, 40, 30));
        canvas().Pen.Color = clRed;
        canvas().MoveTo(c.from.x(), c.from.y());
        canvas().LineTo(c.to.x(), c.to.y());
        EXPECT_EQ(CountAll(clRed), c.pixels);
        EXPECT_NE(canvas().Pixel(c.to.x(), c.to.y()), clRed);
        if (c.pixels > 0) {
            EXPECT_EQ(canvas().Pixel(c.from.x(), c.from.y()), clRed);
        }
        EXPECT_EQ(canvas().PenPos(), c.to);
    }
}

TEST_F(CanvasTest, PolylineJoinsSegmentsWithoutGaps)
{
    const QPoint pts[] = {{2, 2}, {10, 2}, {10, 8}, {2, 8}};
    canvas().Pen.Color = clBlue;
    canvas().Polyline(pts, 4);
    // Three segments of 8, 6 and 8 pixels; the corners are shared, the last end pixel is not drawn.
    EXPECT_EQ(CountAll(clBlue), 22);
    EXPECT_EQ(canvas().Pixel(10, 2), clBlue);
    EXPECT_EQ(canvas().Pixel(10, 8), clBlue);
    EXPECT_NE(canvas().Pixel(2, 8), clBlue);
}

TEST_F(CanvasTest, RectangleCoversUpToButNotIncludingTheSecondCorner)
{
    canvas().Pen.Color = clBlack;
    canvas().Brush.Color = clLime;
    canvas().Rectangle(5, 4, 15, 10);
    // Outline on x = 5 and x = 14, y = 4 and y = 9; fill inside.
    EXPECT_EQ(Count(clBlack, 5, 4, 14, 4), 10);
    EXPECT_EQ(Count(clBlack, 5, 9, 14, 9), 10);
    EXPECT_EQ(Count(clBlack, 5, 4, 5, 9), 6);
    EXPECT_EQ(Count(clBlack, 14, 4, 14, 9), 6);
    EXPECT_EQ(Count(clLime, 6, 5, 13, 8), 8 * 4);
    EXPECT_EQ(Count(clWhite, 15, 4, 15, 10), 7);
    EXPECT_EQ(Count(clWhite, 5, 10, 15, 10), 11);
    EXPECT_EQ(CountAll(clBlack) + CountAll(clLime), 10 * 6);
}

TEST_F(CanvasTest, ClearBrushLeavesTheInsideAlone)
{
    canvas().Brush.Style = bsClear;
    canvas().Pen.Color = clBlack;
    canvas().Rectangle(5, 4, 15, 10);
    EXPECT_EQ(Count(clWhite, 6, 5, 13, 8), 8 * 4);
    EXPECT_EQ(CountAll(clBlack), 2 * 10 + 2 * 4);
}

TEST_F(CanvasTest, FillRectUsesTheBrushOnly)
{
    canvas().Brush.Color = clNavy;
    canvas().FillRect(QRect(QPoint(3, 3), QPoint(6, 7)));
    EXPECT_EQ(CountAll(clNavy), 4 * 5);
}

TEST_F(CanvasTest, XorPenErasesWhenDrawnTwice)
{
    canvas().Brush.Color = clSilver;
    canvas().FillRect(QRect(0, 0, 40, 30));
    const QImage before = bmp.Image().copy();
    canvas().Pen.Mode = pmXor;
    canvas().Pen.Color = clWhite;
    canvas().Brush.Style = bsClear;
    for (int pass = 0; pass < 2; ++pass) {
        canvas().Rectangle(4, 4, 20, 16);
        canvas().MoveTo(0, 0);
        canvas().LineTo(30, 25);
        if (pass == 0) {
            EXPECT_EQ(canvas().Pixel(4, 4), clSilver ^ clWhite);
            EXPECT_EQ(canvas().Pixel(10, 4), clSilver ^ clWhite);
        }
    }
    EXPECT_EQ(bmp.Image(), before);
}

TEST_F(CanvasTest, DottedPenLeavesGaps)
{
    canvas().Pen.Color = clBlack;
    canvas().Pen.Style = psDot;
    canvas().MoveTo(0, 10);
    canvas().LineTo(36, 10);
    const int drawn = Count(clBlack, 0, 10, 39, 10);
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 36);
    // A dot pattern alternates equal runs of ink and gap.
    EXPECT_EQ(drawn, 18);
}

TEST_F(CanvasTest, ClearPenDrawsNothingButMovesThePen)
{
    canvas().Pen.Style = psClear;
    canvas().MoveTo(0, 0);
    canvas().LineTo(20, 20);
    EXPECT_EQ(CountAll(clWhite), 40 * 30);
    EXPECT_EQ(canvas().PenPos(), QPoint(20, 20));
}

TEST_F(CanvasTest, PixelsReadBackWhatWasSetAndOutsideIsInvalid)
{
    canvas().SetPixel(3, 4, 0x123456);
    EXPECT_EQ(canvas().Pixel(3, 4), 0x123456);
    EXPECT_EQ(canvas().Pixel(-1, 0), -1);
    EXPECT_EQ(canvas().Pixel(40, 0), -1);
    canvas().SetPixel(100, 100, clBlack); // ignored, no crash
}

TEST_F(CanvasTest, TextOutWithSolidBrushPaintsTheCellBackground)
{
    TBitmap text(120, 40);
    TCanvas &c = text.Canvas();
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Height = -13;
    c.Font.Color = clBlack;
    c.Brush.Color = clYellow;
    const QString s = QStringLiteral("400 nm");
    const QSize ext = c.TextExtent(s);
    ASSERT_GT(ext.width(), 0);
    ASSERT_GT(ext.height(), 0);
    c.TextOut(5, 6, s);
    int yellow = 0, black = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const TColor p = c.Pixel(x, y);
            const bool inside = x >= 5 && x < 5 + ext.width() && y >= 6 && y < 6 + ext.height();
            if (!inside)
                outside += p != clWhite;
            yellow += p == clYellow;
            black += p == clBlack;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(black, 10);
    EXPECT_EQ(yellow + black, ext.width() * ext.height());
    EXPECT_EQ(c.PenPos(), QPoint(5 + ext.width(), 6));
}

TEST_F(CanvasTest, TextOutWithClearBrushKeepsTheBackground)
{
    TBitmap text(120, 40);
    TCanvas &c = text.Canvas();
    c.Brush.Style = bsClear;
    c.Font.Color = clRed;
    c.TextOut(2, 2, QStringLiteral("Helium"));
    int red = 0, other = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const TColor p = c.Pixel(x, y);
            red += p == clRed;
            other += p != clRed && p != clWhite;
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(other, 0) << "text must not be antialiased";
}

TEST_F(CanvasTest, TextMetricsFollowTheFont)
{
    TFont small, large;
    small.Height = -11;
    large.Height = -22;
    canvas().Font = small;
    const int w1 = canvas().TextWidth(QStringLiteral("Wavelength"));
    const int h1 = canvas().TextHeight(QStringLiteral("Wavelength"));
    canvas().Font = large;
    EXPECT_GT(canvas().TextWidth(QStringLiteral("Wavelength")), w1 * 3 / 2);
    EXPECT_GT(canvas().TextHeight(QStringLiteral("Wavelength")), h1 * 3 / 2);
    EXPECT_EQ(canvas().TextWidth(QString()), 0);
}

TEST(FontTest, SizeAndHeightConvertAtScreenResolution)
{
    TFont f;
    f.SetSize(8);
    EXPECT_EQ(f.Height, -11);
    f.Height = -13;
    EXPECT_EQ(f.Size(), 10);
    f.SetSize(12);
    EXPECT_EQ(f.Height, -16);
    EXPECT_EQ(f.ToQFont().pixelSize(), 16);
}

TEST(FontTest, DesignTimeFontNamesResolveToInstalledFonts)
{
    for (const char *name : {"MS Sans Serif", "Arial", "Courier New"}) {
        SCOPED_TRACE(name);
        TFont f;
        f.Name = QString::fromLatin1(name);
        const QFontInfo info(f.ToQFont());
        EXPECT_TRUE(info.family().startsWith(QStringLiteral("DejaVu")))
            << info.family().toStdString();
    }
}

TEST_F(CanvasTest, DrawCopiesAndStretchDrawScales)
{
    TBitmap src(4, 3);
    src.Canvas().Brush.Color = clRed;
    src.Canvas().FillRect(QRect(0, 0, 4, 3));
    canvas().Draw(10, 10, src);
    EXPECT_EQ(Count(clRed, 10, 10, 13, 12), 12);
    EXPECT_EQ(CountAll(clRed), 12);

    canvas().Brush.Color = clWhite;
    canvas().FillRect(QRect(0, 0, 40, 30));
    canvas().StretchDraw(QRect(0, 0, 8, 9), src);
    EXPECT_EQ(Count(clRed, 0, 0, 7, 8), 72);
    EXPECT_EQ(CountAll(clRed), 72);
}

TEST_F(CanvasTest, EllipseStaysInsideItsBox)
{
    canvas().Pen.Color = clBlack;
    canvas().Brush.Color = clRed;
    canvas().Ellipse(10, 5, 30, 25);
    EXPECT_EQ(canvas().Pixel(20, 15), clRed);
    int outside = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 10 || x >= 30 || y < 5 || y >= 25)
                outside += canvas().Pixel(x, y) != clWhite;
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(canvas().Pixel(10, 5), clWhite); // corners of the box stay free
}

TEST_F(CanvasTest, PolygonFillsTheInside)
{
    const QPoint tri[] = {{5, 5}, {25, 5}, {15, 20}};
    canvas().Pen.Color = clBlack;
    canvas().Brush.Color = clBlue;
    canvas().Polygon(tri, 3);
    EXPECT_EQ(canvas().Pixel(15, 9), clBlue);
    EXPECT_EQ(canvas().Pixel(5, 5), clBlack);
    EXPECT_EQ(canvas().Pixel(5, 15), clWhite);
}

TEST_F(CanvasTest, ClipRectLimitsDrawing)
{
    canvas().SetClipRect(QRect(0, 0, 10, 30));
    canvas().Pen.Color = clBlack;
    canvas().MoveTo(0, 5);
    canvas().LineTo(30, 5);
    canvas().Brush.Color = clRed;
    canvas().FillRect(QRect(0, 10, 30, 5));
    EXPECT_EQ(CountAll(clBlack), 10);
    EXPECT_EQ(CountAll(clRed), 50);
    canvas().ResetClip();
    canvas().MoveTo(0, 20);
    canvas().LineTo(30, 20);
    EXPECT_EQ(CountAll(clBlack), 40);
}

TEST(ColorTest, PlainColoursAndPixelValuesRoundTrip)
{
    EXPECT_EQ(ColorToRGB(clSilver), 12632256);
    EXPECT_EQ(ColorToRGB(clWhite), 16777215);
    EXPECT_EQ(ToQColor(0x00FFEF00), QColor(0, 0xEF, 0xFF));
    EXPECT_EQ(ColorToPixel(clRed), 0xFFFF0000u);
    for (TColor c : {clBlack, clRed, clBlue, 0x123456, clWhite})
        EXPECT_EQ(PixelToColor(ColorToPixel(c)), c);
    EXPECT_EQ(FromQColor(QColor(1, 2, 3)), 0x030201);
}

TEST(ColorTest, SystemColoursComeFromTheApplicationPalette)
{
    EXPECT_EQ(clBtnFace, -2147483633);
    EXPECT_EQ(clGrayText, -2147483631);
    const QPalette pal = QApplication::palette();
    EXPECT_EQ(ToQColor(clBtnFace), pal.color(QPalette::Button));
    EXPECT_EQ(ToQColor(clWindow), pal.color(QPalette::Base));
    EXPECT_EQ(ToQColor(clGrayText), pal.color(QPalette::Disabled, QPalette::WindowText));
    EXPECT_EQ(ColorToRGB(clBtnFace), FromQColor(pal.color(QPalette::Button)));
    EXPECT_EQ(ColorToRGB(clGrayText),
              FromQColor(pal.color(QPalette::Disabled, QPalette::WindowText)));
}

} // namespace

namespace {

TEST(CanvasPolygon, ThinOutlineDrawsEveryCornerAndEdgePixel)
{
    TBitmap bmp(30, 30);
    TCanvas &c = bmp.Canvas();
    c.Pen.Color = clBlack;
    c.Brush.Style = bsClear;
    const QPoint diamond[] = {{15, 5}, {25, 15}, {15, 25}, {5, 15}};
    c.Polygon(diamond, 4);
    for (const QPoint &p : diamond)
        EXPECT_EQ(c.Pixel(p.x(), p.y()), clBlack) << p.x() << "," << p.y();
    EXPECT_EQ(c.Pixel(20, 10), clBlack);
    EXPECT_EQ(c.Pixel(15, 15), clWhite);
    // Four diagonal edges of ten steps each, every pixel drawn once.
    int black = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            black += c.Pixel(x, y) == clBlack;
    EXPECT_EQ(black, 40);
}

} // namespace

// A bitmap showing another's pixels shares them until either side is drawn on, through the
// painter or straight into the pixels; Unshare gives the drawing side an image of its own.
TEST(BitmapSharing, DrawingOnEitherSideLeavesTheOtherAlone)
{
    TBitmap source(40, 30);
    source.Canvas().Brush.Color = clRed;
    source.Canvas().FillRect(QRect(0, 0, 40, 30));
    const QImage red = source.Image().copy();

    TBitmap screen(10, 10);
    screen.ShareFrom(source);
    EXPECT_EQ(QSize(screen.Width(), screen.Height()), QSize(40, 30));
    EXPECT_EQ(screen.Image(), red);

    // Through the painter on the sharing side, then straight into its pixels.
    screen.Canvas().Brush.Color = clBlue;
    screen.Canvas().FillRect(QRect(0, 0, 5, 5));
    screen.Canvas().Pen.Color = clLime;
    screen.Canvas().MoveTo(0, 20);
    screen.Canvas().LineTo(40, 20);
    EXPECT_EQ(source.Image(), red);
    EXPECT_EQ(screen.Canvas().Pixel(1, 1), clBlue);
    EXPECT_EQ(screen.Canvas().Pixel(30, 20), clLime);

    // Shared again, the source side draws anew into an image of its own, over and over.
    for (int round = 0; round < 3; ++round) {
        screen.ShareFrom(source);
        const QImage shown = screen.Image().copy();
        source.Unshare();
        source.Canvas().Brush.Color = round % 2 ? clRed : clYellow;
        source.Canvas().FillRect(QRect(0, 0, 40, 30));
        EXPECT_EQ(screen.Image(), shown) << round;
        EXPECT_EQ(source.Canvas().Pixel(39, 29), round % 2 ? clRed : clYellow) << round;
    }
}

// Drawing on a bitmap while the other side lets go of the shared pixels: no copy when nobody
// else holds them, both sides show the drawing afterwards, and a third holder keeps its pixels.
TEST(BitmapSharing, DrawingWhileSharedCopiesOnlyForAThirdHolder)
{
    TBitmap source(40, 30);
    source.Canvas().Brush.Color = clRed;
    source.Canvas().FillRect(QRect(0, 0, 40, 30));
    TBitmap screen;
    screen.ShareFrom(source);
    const uchar *pixels = screen.Image().constBits();
    screen.DrawWhileSharedWith(source, [&] {
        screen.Canvas().Brush.Color = clBlue;
        screen.Canvas().FillRect(QRect(0, 0, 5, 5));
    });
    EXPECT_EQ(screen.Image().constBits(), pixels);
    EXPECT_EQ(source.Image().constBits(), pixels);
    EXPECT_EQ(screen.Canvas().Pixel(1, 1), clBlue);
    EXPECT_EQ(screen.Canvas().Pixel(20, 20), clRed);

    const QImage held = screen.Image();
    const QImage heldPixels = held.copy();
    screen.DrawWhileSharedWith(source, [&] {
        screen.Canvas().Brush.Color = clLime;
        screen.Canvas().FillRect(QRect(10, 10, 5, 5));
    });
    EXPECT_EQ(held, heldPixels);
    EXPECT_NE(screen.Image().constBits(), held.constBits());
    EXPECT_EQ(source.Image().constBits(), screen.Image().constBits());
    EXPECT_EQ(screen.Canvas().Pixel(11, 11), clLime);

    // The source still draws anew into an image of its own, leaving the screen alone.
    const QImage shown = screen.Image().copy();
    source.Unshare();
    source.Canvas().Brush.Color = clYellow;
    source.Canvas().FillRect(QRect(0, 0, 40, 30));
    EXPECT_EQ(screen.Image(), shown);
}
