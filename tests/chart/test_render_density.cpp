// The chart on a high-density screen: with PixelRatio 2 its pictures hold twice the pixels each
// way, data lines are two device pixels wide in their colour, the frame lies where the logical
// geometry puts it, the axis labels are drawn at device resolution; at ratio 1 nothing changes.
#include "chart/VEX_didazi.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr TColor Data = clRed;
constexpr double LineX = 50.0;
// Below the ticks of the wavelength axis: only its labels lie here.
constexpr int LabelTop = 168;

class DenseChart : public ::testing::Test
{
protected:
    TDIdazi chart;

    void SetUp() override
    {
        chart.show();
        chart.SetViewRange(1, 0, 0, 100, 1);
        chart.SetDataColor(Data);
        chart.MoveToPoint(LineX, 0.25);
        chart.LineToPoint(LineX, 0.75);
        chart.UpdateChart();
    }

    TColor Device(int x, int y) const { return PixelToColor(chart.ScreenImage().pixel(x, y)); }
};

} // namespace

TEST_F(DenseChart, PictureHoldsTheDevicePixelsOfTheLogicalSize)
{
    EXPECT_EQ(chart.PixelRatio(), 1.0);
    EXPECT_EQ(chart.ScreenImage().size(), QSize(280, 200));
    chart.SetPixelRatio(2);
    EXPECT_EQ(chart.RenderRatio(), 2.0);
    EXPECT_EQ(chart.ScreenImage().size(), QSize(560, 400));
    // What callers see stays logical.
    EXPECT_EQ(chart.width(), 280);
    EXPECT_EQ(chart.ControlBitmap().Width(), 280);
    EXPECT_EQ(chart.ControlBitmap().Image().width(), 560);
    // Zero follows the screen (1 on the offscreen platform); nonsense is taken as zero.
    chart.SetPixelRatio(0);
    EXPECT_EQ(chart.RenderRatio(), chart.devicePixelRatioF());
    chart.SetPixelRatio(-3);
    EXPECT_EQ(chart.PixelRatio(), 0.0);
}

TEST_F(DenseChart, DataLineIsTwoDevicePixelsWideInItsColour)
{
    const QPoint top = chart.DataToPixel(1, LineX, 0.75);
    const QPoint bottom = chart.DataToPixel(1, LineX, 0.25);
    const int middle = (top.y() + bottom.y()) / 2;
    ASSERT_EQ(PixelToColor(chart.ScreenImage().pixel(top.x(), middle)), Data);
    chart.SetPixelRatio(2);
    for (int y = 2 * top.y() + 2; y < 2 * bottom.y() - 2; ++y) {
        EXPECT_EQ(Device(2 * top.x(), y), Data) << y;
        EXPECT_EQ(Device(2 * top.x() + 1, y), Data) << y;
        EXPECT_NE(Device(2 * top.x() - 1, y), Data) << y;
        EXPECT_NE(Device(2 * top.x() + 2, y), Data) << y;
    }
}

TEST_F(DenseChart, FrameLiesWhereTheLogicalGeometrySays)
{
    chart.SetPixelRatio(2);
    // The data area runs from (50, 20) to (260, 160): each frame pixel is a 2 x 2 block.
    for (QPoint p : {QPoint(50, 20), QPoint(260, 20), QPoint(260, 160), QPoint(50, 160),
                     QPoint(150, 20), QPoint(50, 90), QPoint(150, 160), QPoint(260, 90)}) {
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                EXPECT_EQ(Device(2 * p.x() + dx, 2 * p.y() + dy), clBlack) << p.x() << "," << p.y();
    }
    // Just inside the frame the plot is white.
    for (QPoint d : {QPoint(102, 42), QPoint(519, 42), QPoint(519, 319), QPoint(102, 319)})
        EXPECT_EQ(Device(d.x(), d.y()), clWhite) << d.x() << "," << d.y();
}

TEST_F(DenseChart, AxisLabelsAreDrawnAtDeviceResolution)
{
    const QImage single = chart.ScreenImage().copy();
    chart.SetPixelRatio(2);
    const QImage dense = chart.ScreenImage().convertToFormat(QImage::Format_RGB32);
    const QImage blownUp = single.scaled(560, 400, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                               .convertToFormat(QImage::Format_RGB32);
    const TColor wind = ColorToRGB(chart.WindColor());
    int ink = 0;
    int differ = 0;
    for (int y = 2 * LabelTop; y < 400; ++y) {
        for (int x = 0; x < 560; ++x) {
            ink += PixelToColor(dense.pixel(x, y)) == clBlack;
            differ += dense.pixel(x, y) != blownUp.pixel(x, y);
        }
    }
    EXPECT_NE(PixelToColor(dense.pixel(0, 2 * LabelTop)), clBlack) << "background, not ink";
    EXPECT_NE(wind, clBlack);
    EXPECT_GT(ink, 0);
    EXPECT_GT(differ, 0);
}

TEST_F(DenseChart, BackToRatioOneGivesTheSamePictureAsBefore)
{
    const QImage before = chart.ScreenImage().copy();
    chart.SetPixelRatio(2);
    chart.SetPixelRatio(1);
    EXPECT_EQ(chart.ScreenImage().size(), QSize(280, 200));
    EXPECT_EQ(chart.ScreenImage(), before);
}
