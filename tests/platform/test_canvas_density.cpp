// The canvas on a high-density image: callers draw in logical pixels, a one-pixel line is
// round(ratio) device pixels wide, the end pixel and XOR rules hold in device pixels, fills cover
// the device pixels of their logical rectangle, and text is drawn at device resolution.
#include "platform/Canvas.h"

#include <QImage>
#include <gtest/gtest.h>
#include <ostream>

namespace {

constexpr TColor Ink = 0x0000FF; // red
constexpr TColor White = 0xFFFFFF;

class DenseBitmap : public ::testing::Test
{
protected:
    TBitmap bitmap;

    void Make(qreal ratio, int width = 20, int height = 12)
    {
        bitmap.SetRatio(ratio);
        bitmap.SetSize(width, height);
        bitmap.Canvas().Pen.Color = Ink;
    }
    TColor Device(int x, int y) const { return PixelToColor(bitmap.Image().pixel(x, y)); }
    int CountDevice(TColor color) const
    {
        int count = 0;
        for (int y = 0; y < bitmap.Image().height(); ++y)
            for (int x = 0; x < bitmap.Image().width(); ++x)
                count += Device(x, y) == color;
        return count;
    }
};

} // namespace

TEST_F(DenseBitmap, SizeStaysLogicalAndTheImageHoldsTheDevicePixels)
{
    Make(2, 20, 12);
    EXPECT_EQ(bitmap.Width(), 20);
    EXPECT_EQ(bitmap.Height(), 12);
    EXPECT_EQ(bitmap.Canvas().Width(), 20);
    EXPECT_EQ(bitmap.Canvas().Height(), 12);
    EXPECT_EQ(bitmap.Image().size(), QSize(40, 24));
    EXPECT_EQ(bitmap.Image().devicePixelRatio(), 2.0);
    // 787 logical pixels at 1.25 are 983.75 device pixels, rounded up; the logical size stays.
    bitmap.SetRatio(1.25);
    bitmap.SetSize(787, 10);
    EXPECT_EQ(bitmap.Image().width(), 984);
    EXPECT_EQ(bitmap.Canvas().Width(), 787);
}

TEST_F(DenseBitmap, VerticalLineIsTwoDevicePixelsWideWithoutItsEndPixel)
{
    Make(2);
    bitmap.Canvas().MoveTo(5, 2);
    bitmap.Canvas().LineTo(5, 8);
    // Logical column 5 is device columns 10 and 11; logical rows 2..7 are device rows 4..15.
    for (int y = 4; y <= 15; ++y) {
        EXPECT_EQ(Device(10, y), Ink) << y;
        EXPECT_EQ(Device(11, y), Ink) << y;
        EXPECT_EQ(Device(9, y), White) << y;
        EXPECT_EQ(Device(12, y), White) << y;
    }
    EXPECT_EQ(Device(10, 3), White);
    EXPECT_EQ(Device(10, 16), White); // the end pixel, logical row 8
    EXPECT_EQ(CountDevice(Ink), 2 * 12);
    EXPECT_EQ(bitmap.Canvas().Pixel(5, 7), Ink);
    EXPECT_EQ(bitmap.Canvas().Pixel(5, 8), White);
}

struct LinePair
{
    const char *name;
    qreal ratio;
    QPoint from1, to1, from2, to2;
};

// Test names in ctest show the case, not its bytes.
void PrintTo(const LinePair &c, std::ostream *os)
{
    *os << c.name;
}

class DenseLineDirection : public ::testing::TestWithParam<LinePair>
{
};

// The same logical pixels drawn in either direction cover the same device pixels.
TEST_P(DenseLineDirection, BothDirectionsCoverTheSameDevicePixels)
{
    const LinePair &c = GetParam();
    TBitmap a;
    TBitmap b;
    for (TBitmap *bitmap : {&a, &b}) {
        bitmap->SetRatio(c.ratio);
        bitmap->SetSize(20, 20);
        bitmap->Canvas().Pen.Color = Ink;
    }
    a.Canvas().MoveTo(c.from1.x(), c.from1.y());
    a.Canvas().LineTo(c.to1.x(), c.to1.y());
    b.Canvas().MoveTo(c.from2.x(), c.from2.y());
    b.Canvas().LineTo(c.to2.x(), c.to2.y());
    EXPECT_EQ(a.Image(), b.Image());
    EXPECT_NE(a.Image().pixel(a.Image().width() / 2, 0), 0u); // drawn at all
}

// Left from 8 to 2 draws logical 8..3; right from 3 to 9 draws 3..8. Likewise up and down.
INSTANTIATE_TEST_SUITE_P(
    Lines, DenseLineDirection,
    ::testing::Values(LinePair{"HorizontalAt2", 2, {8, 3}, {2, 3}, {3, 3}, {9, 3}},
                      LinePair{"VerticalAt2", 2, {4, 12}, {4, 1}, {4, 2}, {4, 13}},
                      LinePair{"HorizontalAt1_5", 1.5, {8, 3}, {2, 3}, {3, 3}, {9, 3}},
                      LinePair{"VerticalAt3", 3, {4, 12}, {4, 1}, {4, 2}, {4, 13}}),
    [](const ::testing::TestParamInfo<LinePair> &info) { return std::string(info.param.name); });

TEST_F(DenseBitmap, FractionalRatioDrawsLinesRoundRatioWide)
{
    Make(1.5);
    bitmap.Canvas().MoveTo(3, 0);
    bitmap.Canvas().LineTo(3, 4);
    // Logical 3 starts at device ceil(4.5 - 0.5) = 4; round(1.5) = 2 columns; logical rows 0..3
    // are device rows 0..5 (row 4 starts at device 6).
    for (int y = 0; y <= 5; ++y) {
        EXPECT_EQ(Device(3, y), White) << y;
        EXPECT_EQ(Device(4, y), Ink) << y;
        EXPECT_EQ(Device(5, y), Ink) << y;
        EXPECT_EQ(Device(6, y), White) << y;
    }
    EXPECT_EQ(Device(4, 6), White);
}

TEST_F(DenseBitmap, XorRectangleFlipsEveryBorderPixelOnceAndTwiceErases)
{
    Make(2);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Pen.Color = White;
    canvas.Pen.Mode = pmXor;
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(2, 2, 10, 8);
    // The border of an 8 x 6 rectangle is 2 x 8 + 2 x 4 = 24 logical pixels, 4 device pixels
    // each; a pixel hit twice would be white again.
    EXPECT_EQ(CountDevice(0x000000), 24 * 4);
    EXPECT_EQ(Device(4, 4), 0x000000);   // top-left corner, logical (2, 2)
    EXPECT_EQ(Device(19, 15), 0x000000); // bottom-right corner, logical (9, 7)
    EXPECT_EQ(Device(20, 15), White);
    EXPECT_EQ(Device(6, 6), White); // inside
    canvas.Rectangle(2, 2, 10, 8);
    canvas.MoveTo(1, 1);
    canvas.LineTo(15, 9);
    canvas.MoveTo(1, 1);
    canvas.LineTo(15, 9);
    EXPECT_EQ(CountDevice(White), 40 * 24);
}

TEST_F(DenseBitmap, FillsAndPixelsCoverTheirLogicalPlace)
{
    Make(2);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush.Color = Ink;
    canvas.FillRect(QRect(3, 4, 5, 6));
    EXPECT_EQ(CountDevice(Ink), 10 * 12);
    EXPECT_EQ(Device(6, 8), Ink);
    EXPECT_EQ(Device(15, 19), Ink);
    EXPECT_EQ(Device(16, 19), White);
    EXPECT_EQ(Device(5, 8), White);
    canvas.SetPixel(0, 0, 0x00FF00);
    EXPECT_EQ(Device(0, 0), 0x00FF00);
    EXPECT_EQ(Device(1, 1), 0x00FF00);
    EXPECT_EQ(Device(2, 0), White);
    EXPECT_EQ(canvas.Pixel(0, 0), 0x00FF00);
}

TEST_F(DenseBitmap, DotsKeepTheirLogicalLength)
{
    Make(2);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Pen.Style = psDot;
    canvas.MoveTo(0, 1);
    canvas.LineTo(12, 1);
    // Three logical pixels on, three off: six device pixels each, two device rows.
    for (int x = 0; x < 24; ++x) {
        const TColor expected = (x / 6) % 2 == 0 ? Ink : White;
        EXPECT_EQ(Device(x, 2), expected) << x;
        EXPECT_EQ(Device(x, 3), expected) << x;
    }
}

TEST_F(DenseBitmap, TextIsDrawnAtDeviceResolutionNotBlownUp)
{
    const QString text = QStringLiteral("546 nm");
    TBitmap single;
    single.SetSize(60, 20);
    single.Canvas().Brush.Style = bsClear;
    single.Canvas().TextOut(2, 2, text);
    Make(2, 60, 20);
    bitmap.Canvas().Brush.Style = bsClear;
    bitmap.Canvas().TextOut(2, 2, text);
    // Same logical metrics whatever the density.
    EXPECT_EQ(bitmap.Canvas().TextWidth(text), single.Canvas().TextWidth(text));
    const QImage doubled =
        single.Image().scaled(120, 40, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage dense = bitmap.Image().convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    int differ = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            ink += PixelToColor(dense.pixel(x, y)) != White;
            differ += dense.pixel(x, y) != doubled.pixel(x, y);
        }
    }
    EXPECT_GT(ink, 0);
    EXPECT_GT(differ, 0);
}

TEST_F(DenseBitmap, RatioOneLeavesEveryPixelAsBefore)
{
    TBitmap plain;
    plain.SetSize(20, 12);
    Make(2, 20, 12);
    bitmap.SetRatio(1);
    for (TBitmap *b : {&plain, &bitmap}) {
        TCanvas &canvas = b->Canvas();
        canvas.Pen.Color = Ink;
        canvas.MoveTo(1, 1);
        canvas.LineTo(17, 9);
        canvas.Rectangle(3, 3, 12, 10);
        canvas.TextOut(2, 0, QStringLiteral("Hg"));
    }
    EXPECT_EQ(bitmap.Image().size(), QSize(20, 12));
    EXPECT_EQ(bitmap.Image(), plain.Image());
}
