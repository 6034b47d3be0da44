// What a handler drawing on the chart's full picture finds and leaves: the dash phase a dotted
// pen continues from, and the picture outside a clip it leaves set on the canvas.
#include "chart/VEX_didazi.h"
#include "tests/support/PictureSupport.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A chart that shows nothing on the full picture but its background, frame and data area: no
// axes, no caption, no shadow.
class HandlerChart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chart.Scale1X()->SetVisible(false);
        chart.Scale1Y()->SetVisible(false);
        chart.show();
        ASSERT_FALSE(chart.PaintLocked());
    }

    TDIdazi chart;
};

// The handler goes on with a dotted line from where it puts the pen, without MoveTo: the dash
// phase is the one the background's rectangle left, frame after frame.
TEST_F(HandlerChart, DottedPenContinuesFromTheBackgroundsDashPhase)
{
    constexpr int Row = 5;
    constexpr int From = 3;
    constexpr int To = 270;
    auto dotted = [](TCanvas &canvas) {
        canvas.Pen.Color = clRed;
        canvas.Pen.Style = psDot;
        canvas.Pen.Width = 1;
        canvas.SetPenPos(QPoint(From, Row));
        canvas.LineTo(To, Row);
    };
    chart.OnScalesRendered = [&](QObject *, TCanvas *&canvas, int, int) { dotted(*canvas); };
    // The background as one rectangle in the control's colour, then the same line.
    TBitmap reference(chart.width(), chart.height());
    TCanvas &canvas = reference.Canvas();
    canvas.Pen.Color = chart.WindColor();
    canvas.Pen.Style = psSolid;
    canvas.Pen.Mode = pmCopy;
    canvas.Brush.Color = chart.WindColor();
    canvas.Brush.Style = bsSolid;
    canvas.Rectangle(0, 0, chart.width(), chart.height());
    dotted(canvas);
    const QImage expected = reference.Image().convertToFormat(QImage::Format_RGB32);

    // The first frame, and a second one drawn over a canvas the first line left mid-dash.
    for (int frame = 1; frame <= 2; ++frame) {
        chart.Paint();
        const QImage shown = chart.ScreenImage().convertToFormat(QImage::Format_RGB32);
        int red = 0;
        for (int x = From; x < To; ++x) {
            EXPECT_EQ(shown.pixel(x, Row), expected.pixel(x, Row))
                << "frame " << frame << ", x " << x;
            red += shown.pixel(x, Row) == ColorToPixel(clRed) ? 1 : 0;
        }
        EXPECT_GT(red, 0);
        EXPECT_LT(red, To - From) << "the line is dotted";
    }
}

// A clip the handler leaves set holds for the next frame's background, too: outside it the
// next frame shows the last picture (never an image nobody drew), inside it the new one.
TEST_F(HandlerChart, ClipLeftOnTheCanvasKeepsTheLastPictureOutsideIt)
{
    const QRect clip(0, 0, 120, 60);
    chart.OnScalesRendered = [&](QObject *, TCanvas *&canvas, int, int) {
        canvas->SetClipRect(clip);
    };
    // Each colour change paints once. The picture before this one (in the control's first
    // colour) must not show through either.
    chart.SetWindColor(clAqua);
    const QImage first = chart.ScreenImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(first.pixel(200, 5), ColorToPixel(clAqua));

    chart.SetWindColor(clYellow);
    const QImage second = chart.ScreenImage().convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < second.height(); ++y) {
        for (int x = 0; x < second.width(); ++x) {
            if (!clip.contains(x, y) && second.pixel(x, y) != first.pixel(x, y))
                ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "outside the clip the last picture stays";
    EXPECT_EQ(second.pixel(5, 5), ColorToPixel(ColorToRGB(clYellow))) << "inside it the new one";
}

} // namespace
