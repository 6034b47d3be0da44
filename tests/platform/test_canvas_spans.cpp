// Solid axis-aligned lines of width 1 are written straight into the image rows. They must set
// exactly the pixels the general line path sets: XOR onto black takes the general path and, on
// black, leaves the pen colour wherever it draws, so the two pictures must be identical.
#include "platform/Canvas.h"
#include "tests/support/PictureSupport.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr TColor Ink = 0x3366CC;

// Draws the same figure once in copy mode (the span path) and once in XOR mode (the general
// path) on black images and returns both.
std::pair<QImage, QImage> BothPaths(const std::function<void(TCanvas &)> &draw,
                                    QRect clip = QRect())
{
    auto render = [&](TPenMode mode) {
        TBitmap bitmap(64, 48);
        bitmap.Canvas().Image()->fill(ColorToPixel(clBlack));
        TCanvas &canvas = bitmap.Canvas();
        if (!clip.isNull())
            canvas.SetClipRect(clip);
        canvas.Pen.Color = Ink;
        canvas.Pen.Mode = mode;
        draw(canvas);
        canvas.Release();
        return bitmap.Image().copy();
    };
    return {render(pmCopy), render(pmXor)};
}

void Line(TCanvas &canvas, int x0, int y0, int x1, int y1)
{
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

} // namespace

TEST(CanvasSpans, DrawExactlyWhatTheGeneralPathDraws)
{
    struct Case
    {
        const char *name;
        std::function<void(TCanvas &)> draw;
        int pixels;
    };
    const Case cases[] = {
        {"down", [](TCanvas &c) { Line(c, 10, 5, 10, 40); }, 35},
        {"up", [](TCanvas &c) { Line(c, 10, 40, 10, 5); }, 35},
        {"right", [](TCanvas &c) { Line(c, 3, 7, 60, 7); }, 57},
        {"left", [](TCanvas &c) { Line(c, 60, 7, 3, 7); }, 57},
        {"zero length", [](TCanvas &c) { Line(c, 20, 20, 20, 20); }, 0},
        {"one pixel", [](TCanvas &c) { Line(c, 20, 20, 21, 20); }, 1},
        {"through the image", [](TCanvas &c) { Line(c, -500, 30, 30000, 30); }, 64},
        {"ending on the last row", [](TCanvas &c) { Line(c, 63, -3, 63, 47); }, 47},
        {"column outside", [](TCanvas &c) { Line(c, 64, 0, 64, 40); }, 0},
        {"row outside", [](TCanvas &c) { Line(c, 0, -1, 60, -1); }, 0},
        {"far outside", [](TCanvas &c) { Line(c, -30000, -30000, -30000, 30000); }, 0},
        {"polyline of a spectrum",
         [](TCanvas &c) {
             const QPoint points[] = {{5, 40}, {5, 10}, {6, 10}, {6, 40}, {30, 40}, {30, 12}};
             c.Polyline(points, 6);
         },
         30 + 1 + 30 + 24 + 28},
        {"rectangle border",
         [](TCanvas &c) {
             c.Brush.Style = bsClear;
             c.Rectangle(2, 3, 40, 30);
         },
         2 * 38 + 2 * 25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [copy, xorred] = BothPaths(c.draw);
        EXPECT_EQ(copy, xorred);
        EXPECT_EQ(CountColor(copy, ColorToPixel(Ink)), c.pixels);
    }
}

TEST(CanvasSpans, KeepToTheClipRectangle)
{
    const QRect clip(QPoint(10, 10), QPoint(29, 19));
    const auto [copy, xorred] = BothPaths(
        [](TCanvas &c) {
            Line(c, 0, 15, 63, 15);
            Line(c, 20, 16, 20, 47); // below the row above: XOR would undo a shared pixel
            Line(c, 40, 0, 40, 47);
        },
        clip);
    EXPECT_EQ(copy, xorred);
    EXPECT_EQ(CountColor(copy, ColorToPixel(Ink)), 20 + 4);
}

TEST(CanvasSpans, DashPatternContinuesAfterASolidSpan)
{
    // A dotted line drawn after a solid one without a MoveTo starts its pattern where the solid
    // line left it, whichever way the solid line was drawn.
    const auto [copy, xorred] = BothPaths([](TCanvas &c) {
        Line(c, 0, 5, 7, 5);
        c.Pen.Style = psDot;
        c.LineTo(7, 40);
    });
    EXPECT_EQ(copy, xorred);
}

// A batch looks the image up once: a clip set or reset inside it still counts, and a batch
// opened after the image was replaced draws into the new image.
TEST(CanvasSpans, ABatchFollowsTheClipAndTheImage)
{
    const QRect clip(QPoint(10, 10), QPoint(29, 19));
    const auto draw = [&](TCanvas &c) {
        Line(c, 0, 15, 63, 15);
        c.SetClipRect(clip);
        Line(c, 0, 16, 63, 16);
        c.ResetClip();
        Line(c, 0, 17, 63, 17);
    };
    const QImage unbatched = BothPaths(draw).first;
    // Each line leaves out its end pixel; the clipped one keeps columns 10..29.
    EXPECT_EQ(CountColor(unbatched, ColorToPixel(Ink)), 63 + 20 + 63);

    TBitmap bitmap(64, 48);
    bitmap.Canvas().Image()->fill(ColorToPixel(clBlack));
    TCanvas &canvas = bitmap.Canvas();
    canvas.Pen.Color = Ink;
    {
        TCanvas::TBatch batch(canvas);
        draw(canvas);
    }
    EXPECT_EQ(bitmap.Image(), unbatched);

    bitmap.SetSize(32, 8);
    {
        TCanvas::TBatch batch(canvas);
        Line(canvas, 0, 3, 40, 3);
    }
    EXPECT_EQ(CountColor(bitmap.Image(), ColorToPixel(Ink)), 32);
}
