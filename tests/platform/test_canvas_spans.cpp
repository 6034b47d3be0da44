// Solid axis-aligned lines of width 1 are written straight into the image rows. They must set
// exactly the pixels the general line path sets: XOR onto black takes the general path and, on
// black, leaves the pen colour wherever it draws, so the two pictures must be identical.
#include "platform/Canvas.h"
#include "platform/WideLines.h"
#include "tests/support/PictureSupport.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <random>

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

// Vertical lines drawn inside a batch wait and are written row by row. Whatever is drawn or read
// between them, the picture is the one drawing them one at a time gives: lines of shared rows
// and of other rows, over and under each other, through the edges, past the queue's capacity,
// mixed with fills, slanted and horizontal lines, pixels, texts and clip changes.
TEST(CanvasSpans, QueuedColumnsGiveThePictureOfOneLineAtATime)
{
    const auto draw = [](TCanvas &c) {
        std::mt19937 r(11);
        const auto coordinate = [&r](int size) { return static_cast<int>(r() % (size + 16)) - 8; };
        for (int i = 0; i < 12000; ++i) {
            c.Pen.Color = static_cast<TColor>(r() & 0xFFFFFF);
            switch (r() % 60) {
            case 0:
                c.Brush.Color = c.Pen.Color;
                c.Brush.Style = bsSolid;
                c.FillRect(QRect(coordinate(64), coordinate(48), 9, 5));
                break;
            case 1:
                Line(c, coordinate(64), coordinate(48), coordinate(64), coordinate(48));
                break;
            case 2:
                c.SetPixel(coordinate(64), coordinate(48), c.Pen.Color);
                break;
            case 3:
                c.Font.Color = c.Pen.Color;
                c.Brush.Style = bsClear;
                c.TextOut(coordinate(64), coordinate(48), QStringLiteral("Li"));
                break;
            case 4:
                if (r() % 2)
                    c.SetClipRect(QRect(6, 4, 40, 30));
                else
                    c.ResetClip();
                break;
            default: {
                // Mostly the rows of a spectrum's lines, now and then others.
                const int x = coordinate(64);
                const bool shared = r() % 4 != 0;
                const QPoint points[] = {{x, shared ? 40 : coordinate(48)},
                                         {x, shared ? 10 : coordinate(48)}};
                c.Polyline(points, 2);
                break;
            }
            }
        }
    };
    TBitmap oneAtATime(64, 48);
    draw(oneAtATime.Canvas());
    TBitmap batched(64, 48);
    {
        TCanvas::TBatch batch(batched.Canvas());
        draw(batched.Canvas());
    }
    EXPECT_EQ(batched.Image(), oneAtATime.Image());

    // Only lines, thousands of them over the same rows: written past the queue's capacity.
    const auto lines = [](TCanvas &c) {
        for (int i = 0; i < 10000; ++i) {
            c.Pen.Color = static_cast<TColor>(i * 7919 & 0xFFFFFF);
            const QPoint points[] = {{i * 37 % 70 - 3, 3}, {i * 37 % 70 - 3, 45}};
            c.Polyline(points, 2);
        }
    };
    TBitmap plain(64, 48);
    lines(plain.Canvas());
    TBitmap queued(64, 48);
    {
        TCanvas::TBatch batch(queued.Canvas());
        lines(queued.Canvas());
        EXPECT_EQ(queued.Canvas().Pixel(10, 20), plain.Canvas().Pixel(10, 20));
    }
    EXPECT_EQ(queued.Image(), plain.Image());
}

// Each kind of drawing after a waiting vertical line lands on top of it, and a read sees it.
TEST(CanvasSpans, DrawingAfterAWaitingLineLandsOnTopOfIt)
{
    struct Case
    {
        const char *name;
        std::function<void(TCanvas &)> after;
        QPoint probe;
        TColor expected;
    };
    const Case cases[] = {
        {"fill",
         [](TCanvas &c) {
             c.Brush.Color = clBlue;
             c.Brush.Style = bsSolid;
             c.FillRect(QRect(5, 15, 20, 10));
         },
         {10, 20},
         clBlue},
        {"horizontal line",
         [](TCanvas &c) {
             c.Pen.Color = clLime;
             Line(c, 0, 20, 60, 20);
         },
         {10, 20},
         clLime},
        {"pixel", [](TCanvas &c) { c.SetPixel(10, 30, clAqua); }, {10, 30}, clAqua},
        {"text",
         [](TCanvas &c) {
             c.Brush.Color = clYellow;
             c.Brush.Style = bsSolid;
             c.TextOut(8, 12, QStringLiteral("  "));
         },
         {10, 14},
         clYellow},
        {"line of other rows",
         [](TCanvas &c) {
             c.Pen.Color = clFuchsia;
             Line(c, 10, 0, 10, 25);
         },
         {10, 20},
         clFuchsia},
        {"nothing", [](TCanvas &) {}, {10, 20}, Ink},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap(64, 48);
        TCanvas &canvas = bitmap.Canvas();
        {
            TCanvas::TBatch batch(canvas);
            for (const int x : {9, 10, 11, 12, 13}) {
                canvas.Pen.Color = Ink;
                const QPoint points[] = {{x, 40}, {x, 5}};
                canvas.Polyline(points, 2);
            }
            c.after(canvas);
            EXPECT_EQ(canvas.Pixel(c.probe.x(), c.probe.y()), c.expected) << "read in the batch";
        }
        EXPECT_EQ(PixelToColor(bitmap.Image().pixel(c.probe)), c.expected);
    }
}

namespace {

// The same drawing through the canvas and, on a copy of the same image, through a painter set up
// as the canvas sets its own; both images are returned.
std::pair<QImage, QImage> CanvasAndPainter(qreal ratio, QRect clip,
                                           const std::function<void(TCanvas &)> &canvasDraw,
                                           const std::function<void(QPainter &)> &painterDraw)
{
    TBitmap bitmap(50, 40);
    bitmap.SetRatio(ratio);
    bitmap.Canvas().Image()->fill(ColorToPixel(clBlack));
    QImage reference = bitmap.Image().copy();
    TCanvas &canvas = bitmap.Canvas();
    if (!clip.isNull())
        canvas.SetClipRect(clip);
    canvasDraw(canvas);
    canvas.Release();
    {
        QPainter painter(&reference);
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (!clip.isNull())
            painter.setClipRect(clip);
        painterDraw(painter);
    }
    return {bitmap.Image().copy(), reference};
}

} // namespace

// Filled rectangles are written straight into the rows: the device pixels the painter fills, at
// every density, through the image's edges and within a clip.
TEST(CanvasSpans, FillsSetThePaintersPixels)
{
    std::mt19937 random(7);
    auto coordinate = [&] { return std::uniform_int_distribution<int>(-20, 70)(random); };
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        for (int n = 0; n < 60; ++n) {
            const QRect rect(QPoint(coordinate(), coordinate()), QPoint(coordinate(), coordinate()));
            const QRect clip = n % 3 == 0 ? QRect(QPoint(5, 7), QPoint(33, 21)) : QRect();
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << " rect " << rect.x() << ","
                                            << rect.y() << " " << rect.width() << "x"
                                            << rect.height() << (clip.isNull() ? "" : " clipped"));
            const auto [canvas, painter] = CanvasAndPainter(
                ratio, clip,
                [&](TCanvas &c) {
                    c.Brush.Color = Ink;
                    c.FillRect(rect);
                },
                [&](QPainter &p) {
                    const QRect area = rect.normalized().intersected(QRect(0, 0, 50, 40));
                    if (!area.isEmpty())
                        p.fillRect(area, ToQColor(Ink));
                });
            EXPECT_EQ(canvas, painter);
        }
    }
}

// Wide solid lines along an axis are written straight into the rows: the pixels the painter
// sets for them (round caps), for every width up to the widest learnt and beyond, both
// directions, every length from none to several caps, across the image's edges and a clip.
TEST(CanvasSpans, WideLinesSetThePaintersPixels)
{
    // Every width up to the widest is learnt, and the lines below reach past the shortest each
    // shape draws, so the rows are written by the shape and not by the painter.
    for (int width = 2; width <= TWideLineShape::MaxWidth; ++width)
        for (const bool vertical : {false, true})
            for (const bool forward : {false, true}) {
                const TWideLineShape *shape = TWideLineShape::For(width, vertical, forward);
                ASSERT_NE(shape, nullptr) << width;
                EXPECT_LT(shape->MinLength(), 40) << width;
            }
    for (int width = 2; width <= 18; ++width) {
        for (const bool vertical : {false, true}) {
            for (int length = -60; length <= 60; ++length) {
                const int start = 10 + (length + 60) % 7;
                const int across = (length + 60) % 5 == 0 ? 1 : 20 + length % 4;
                const QPoint from = vertical ? QPoint(across, start) : QPoint(start, across);
                const QPoint to = vertical ? QPoint(across, start + length)
                                           : QPoint(start + length, across);
                const QRect clip = length % 3 == 0 ? QRect(QPoint(12, 9), QPoint(38, 30)) : QRect();
                SCOPED_TRACE(testing::Message() << "width " << width << (vertical ? " down " : " across ")
                                                << length << (clip.isNull() ? "" : " clipped"));
                const auto [canvas, painter] = CanvasAndPainter(
                    1, clip,
                    [&](TCanvas &c) {
                        c.Pen.Color = Ink;
                        c.Pen.Width = width;
                        c.MoveTo(from.x(), from.y());
                        c.LineTo(to.x(), to.y());
                    },
                    [&](QPainter &p) {
                        QPen pen(ToQColor(Ink));
                        pen.setWidth(width);
                        pen.setCapStyle(Qt::RoundCap);
                        pen.setJoinStyle(Qt::RoundJoin);
                        p.setPen(pen);
                        p.drawLine(from, to);
                    });
                ASSERT_EQ(canvas, painter);
            }
        }
    }
}

// A picture of the same kind is copied row by row: the painter's pixels at any place, across the
// image's edges and within a clip.
TEST(CanvasSpans, PicturesCopyThePaintersPixels)
{
    QImage picture(17, 11, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 15, y * 23, (x * y) % 256));
    for (const QPoint at : {QPoint(0, 0), QPoint(3, 4), QPoint(-5, -3), QPoint(40, 35),
                            QPoint(45, 10), QPoint(-20, 0), QPoint(60, 50)}) {
        for (const bool clipped : {false, true}) {
            const QRect clip = clipped ? QRect(QPoint(5, 7), QPoint(33, 21)) : QRect();
            SCOPED_TRACE(testing::Message() << at.x() << "," << at.y() << (clipped ? " clipped" : ""));
            const auto [canvas, painter] = CanvasAndPainter(
                1, clip, [&](TCanvas &c) { c.Draw(at.x(), at.y(), picture); },
                [&](QPainter &p) {
                    p.setCompositionMode(QPainter::CompositionMode_Source);
                    p.drawImage(at, picture);
                });
            EXPECT_EQ(canvas, painter);
        }
    }
}
