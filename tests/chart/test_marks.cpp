#include "chart/Marks.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"

#include <QRect>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int CX = 20;
constexpr int CY = 20;

// A white bitmap with a red pen and a blue solid brush; marks are drawn centred on (CX, CY).
class MarkTest : public ::testing::Test
{
protected:
    MarkTest() : bmp(41, 41)
    {
        canvas().Pen.Color = clRed;
        canvas().Brush.Color = clBlue;
        canvas().Brush.Style = bsSolid;
    }
    TCanvas &canvas() { return bmp.Canvas(); }

    // White again, with the brush as it was.
    void Clear()
    {
        const TBrush brush = canvas().Brush;
        canvas().Brush = TBrush{clWhite, bsSolid};
        canvas().FillRect(QRect(0, 0, bmp.Width(), bmp.Height()));
        canvas().Brush = brush;
    }

    // The pixels that are no longer white.
    std::vector<QPoint> Ink()
    {
        std::vector<QPoint> ink;
        for (int y = 0; y < bmp.Height(); ++y)
            for (int x = 0; x < bmp.Width(); ++x)
                if (canvas().Pixel(x, y) != clWhite)
                    ink.emplace_back(x, y);
        return ink;
    }
    QRect InkBounds()
    {
        QRect r;
        for (const QPoint &p : Ink())
            r = r.united(QRect(p, QSize(1, 1)));
        return r;
    }
    // The pixels around the centre as text rows, '#' for ink, '.' for white.
    std::vector<std::string> Picture(int radius)
    {
        std::vector<std::string> rows;
        for (int y = CY - radius; y <= CY + radius; ++y) {
            std::string row;
            for (int x = CX - radius; x <= CX + radius; ++x)
                row += canvas().Pixel(x, y) == clWhite ? '.' : '#';
            rows.push_back(row);
        }
        return rows;
    }

    TBitmap bmp;
};

struct PictureCase
{
    int code;
    std::vector<std::string> rows; // around the centre, top to bottom
};

// Written out as pictures, so that a swapped bit order or row order shows as a wrong shape.
const PictureCase ScreenGlyphs[] = {
    {1, {".......", ".......", "...#...", "..###..", "...#...", ".......", "......."}},
    {2, {".......", "...#...", "...#...", ".#####.", "...#...", "...#...", "......."}},
    {3, {"...#...", "...#...", "...#...", "#######", "...#...", "...#...", "...#..."}},
    {4, {".......", ".......", "..#.#..", "...#...", "..#.#..", ".......", "......."}},
    {5, {".......", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "......."}},
    {6, {"#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#"}},
    {18, {"#.#.#.#", ".#.#.#.", "#.#.#.#", ".#.#.#.", "#.#.#.#", ".#.#.#.", "#.#.#.#"}},
    {25, {"##...##", "###.###", ".#####.", "..###..", ".#####.", "###.###", "##...##"}},
};

// The line drawings leave out the end pixel of every line; 9 x 9 around the centre.
const PictureCase PrinterDesigns[] = {
    {1,
     {".........", ".........", "....#....", "....#....", "..####...", "....#....", ".........",
      ".........", "........."}},
    {3,
     {"....#....", "....#....", "....#....", "....#....", "########.", "....#....", "....#....",
      "....#....", "........."}},
    {4,
     {".........", ".........", "..#......", "...#.#...", "....#....", "...#.#...", "..#......",
      ".........", "........."}},
    {6,
     {"#........", ".#.....#.", "..#...#..", "...#.#...", "....#....", "...#.#...", "..#...#..",
      ".#.....#.", "#........"}},
    {18,
     {".........", ".#.#.#.#.", "..#.#.#..", ".#.#.#.#.", "..#.#.#..", ".#.#.#.#.", "..#.#.#..",
      ".#.#.#.#.", "........."}},
    {25,
     {".........", ".##......", ".###.##..", "..#####..", "...###...", "..#####..", ".###.##..",
      ".##......", "........."}},
};

TEST_F(MarkTest, ScreenGlyphsAreSetPixelByPixelInThePenColour)
{
    // The pen width must not thicken a glyph.
    canvas().Pen.Width = 3;
    for (const PictureCase &c : ScreenGlyphs) {
        SCOPED_TRACE(c.code);
        Clear();
        DrawMark(canvas(), static_cast<std::uint8_t>(c.code), CX, CY, TMarkDesign::Screen);
        EXPECT_EQ(Picture(3), c.rows);
        EXPECT_TRUE(QRect(CX - 3, CY - 3, 7, 7).contains(InkBounds()));
        for (const QPoint &p : Ink())
            EXPECT_EQ(canvas().Pixel(p.x(), p.y()), clRed);
    }
}

TEST_F(MarkTest, PrinterDesignsAreDrawnWithLines)
{
    for (const PictureCase &c : PrinterDesigns) {
        SCOPED_TRACE(c.code);
        Clear();
        DrawMark(canvas(), static_cast<std::uint8_t>(c.code), CX, CY, TMarkDesign::Printer);
        EXPECT_EQ(Picture(4), c.rows);
        EXPECT_TRUE(QRect(CX - 4, CY - 4, 9, 9).contains(InkBounds()));
    }
}

TEST_F(MarkTest, TheCanvasChoosesTheDesign)
{
    // A bitmap canvas is a screen canvas: code 1 is the 3-pixel glyph, not the 4-pixel lines.
    DrawMark(canvas(), 1, CX, CY);
    EXPECT_EQ(Ink().size(), 5u);
    EXPECT_EQ(InkBounds(), QRect(CX - 1, CY - 1, 3, 3));
}

enum Probe { Set, Clear };

struct ProbeCheck
{
    int dx, dy;
    Probe expect;
};

struct FigureCase
{
    int code;
    QRect bounds; // relative to the centre
    std::vector<ProbeCheck> probes;
    int pixels; // exact number of pixels, or -1 where the toolkit's rasteriser decides
};

QRect Rel(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

const FigureCase Figures[] = {
    {0, Rel(0, 0, 0, 0), {{0, 0, Set}}, 1},
    {7, Rel(-1, -1, 1, 1), {{0, 0, Set}}, 9},
    {8, Rel(-2, -2, 2, 2), {{0, 0, Set}}, 25},
    {9, Rel(-3, -3, 3, 3), {{0, 0, Set}}, 49},
    {10, Rel(-1, -1, 1, 1), {{0, 0, Clear}}, 8},
    {11, Rel(-2, -2, 2, 2), {{0, 0, Clear}}, 16},
    {12, Rel(-3, -3, 3, 3), {{0, 0, Clear}, {3, 3, Set}}, 24},
    {13, Rel(-3, -3, 3, 3), {{0, 0, Set}, {1, 1, Clear}, {-2, 1, Set}}, 13},
    {14, Rel(-2, -2, 2, 2), {{0, 0, Set}}, -1},
    {15, Rel(-3, -3, 3, 3), {{0, 0, Set}, {1, 1, Set}}, -1},
    {16, Rel(-2, -2, 2, 2), {{0, 0, Clear}}, -1},
    {17, Rel(-3, -3, 3, 3), {{0, 0, Clear}}, -1},
    {19, Rel(-3, -3, 3, 3), {{0, 0, Clear}, {-2, 1, Set}}, 12},
    {20, Rel(-2, 0, 2, 2), {{0, 0, Set}, {-2, 2, Set}, {2, 2, Set}}, 5},
    {21, Rel(-3, 0, 3, 3), {{0, 0, Set}}, 7},
    {22, Rel(-2, -2, 2, 0), {{0, 0, Set}, {-2, -2, Set}}, 5},
    {23, Rel(-3, -3, 3, 0), {{0, 0, Set}}, 7},
    {24, Rel(-3, -3, 3, 3), {{0, 0, Set}, {2, 0, Set}}, -1},
    {26, Rel(-2, -2, 2, 2), {{0, 0, Set}}, -1},
    {27, Rel(-2, -2, 1, 1), {}, -1},
    {28, Rel(-2, -2, 1, 1), {{0, 0, Set}}, -1},
    {29, Rel(-2, 0, 2, 2), {{0, 1, Set}}, -1},
    {30, Rel(-3, 0, 3, 3), {{0, 1, Set}}, -1},
    {31, Rel(-2, 0, 2, 2), {{0, 0, Set}}, -1},
    {32, Rel(-3, 0, 3, 3), {{0, 1, Clear}}, -1},
    {33, Rel(-4, -3, 4, 4), {{0, 0, Clear}, {0, -3, Set}}, -1},
    {34, Rel(-4, -3, 4, 4), {{0, 0, Set}}, -1},
    {35, Rel(-4, -4, 4, 3), {{0, 0, Clear}, {0, 3, Set}}, -1},
    {36, Rel(-4, -4, 4, 3), {{0, 0, Set}}, -1},
    {37, Rel(-3, -7, 3, 0), {{0, -7, Set}, {3, 0, Set}, {1, -1, Clear}}, 14},
    {38, Rel(-3, -2, 3, 2), {{0, 0, Set}, {1, 0, Clear}}, 17},
    {39, Rel(-3, -3, 3, 3), {{0, 0, Set}, {-1, -1, Clear}}, -1},
    {40, Rel(-2, -2, 3, 2), {{1, 0, Clear}}, -1},
    {41, Rel(-2, -2, 3, 2), {{1, 0, Set}}, -1},
    {42, Rel(-3, -3, 4, 3), {{1, 0, Clear}}, -1},
    {43, Rel(-3, -3, 4, 3), {{1, 0, Set}}, -1},
    {44, Rel(-3, -2, 2, 2), {{-1, 0, Clear}}, -1},
    {45, Rel(-3, -2, 2, 2), {{-1, 0, Set}}, -1},
    {46, Rel(-4, -3, 3, 3), {{-1, 0, Clear}}, -1},
    {47, Rel(-4, -3, 3, 3), {{-1, 0, Set}}, -1},
    {48, Rel(-3, -3, 3, 3), {{0, 0, Set}, {-1, -1, Clear}, {-3, -1, Set}}, 33},
    {49, Rel(-4, -4, 4, 4), {{0, 0, Set}, {-1, -1, Clear}, {2, 2, Set}}, 29},
    {50, Rel(-4, -4, 4, 4), {{1, 1, Set}, {2, 1, Clear}, {3, -3, Set}}, 29},
    {51, Rel(-4, -4, 4, 4), {{1, -3, Set}, {2, -3, Clear}, {3, 1, Set}}, 25},
};

TEST_F(MarkTest, FiguresCoverTheirBoxInThePenColour)
{
    for (const FigureCase &c : Figures) {
        SCOPED_TRACE(c.code);
        Clear();
        canvas().Brush.Color = clBlue;
        DrawMark(canvas(), static_cast<std::uint8_t>(c.code), CX, CY, TMarkDesign::Screen);

        const QRect expected = c.bounds.translated(CX, CY);
        if (c.pixels >= 0) {
            EXPECT_EQ(InkBounds(), expected);
            EXPECT_EQ(static_cast<int>(Ink().size()), c.pixels);
        } else {
            // Polygons and ellipses go through the toolkit's rasteriser, which may leave out the
            // last column or row of an outline.
            EXPECT_TRUE(expected.contains(InkBounds()));
            EXPECT_EQ(InkBounds().topLeft(), expected.topLeft());
            EXPECT_GE(InkBounds().width(), expected.width() - 1);
            EXPECT_GE(InkBounds().height(), expected.height() - 1);
        }
        // Filled figures are filled with the pen colour; outlines leave the inside alone, so the
        // blue brush never shows.
        for (const QPoint &p : Ink())
            EXPECT_EQ(canvas().Pixel(p.x(), p.y()), clRed) << p.x() << "," << p.y();
        for (const ProbeCheck &probe : c.probes) {
            const bool set = canvas().Pixel(CX + probe.dx, CY + probe.dy) != clWhite;
            EXPECT_EQ(set, probe.expect == Set) << "probe " << probe.dx << "," << probe.dy;
        }
        // The brush colour is the caller's again, and outlines put the solid brush back.
        EXPECT_EQ(canvas().Brush.Color, clBlue);
        EXPECT_EQ(canvas().Brush.Style, bsSolid);
    }
}

TEST_F(MarkTest, FilledFiguresStayFilledAfterAHollowShapeClearedTheBrush)
{
    const int filled[] = {7, 9, 15, 24, 34, 47};
    for (int code : filled) {
        SCOPED_TRACE(code);
        Clear();
        canvas().Brush.Style = bsClear;
        DrawMark(canvas(), static_cast<std::uint8_t>(code), CX, CY);
        EXPECT_EQ(canvas().Pixel(code == 47 ? CX - 1 : CX, CY), clRed);
    }
}

TEST_F(MarkTest, CharacterCodesWriteTheCharacterCentredInTheCanvasFont)
{
    canvas().Font.Color = clGreen;
    canvas().Font.SetSize(14);
    canvas().Brush.Style = bsClear;
    DrawMark(canvas(), 65, CX, CY);

    const QSize box = canvas().TextExtent(QStringLiteral("A"));
    const QRect textBox(CX - box.width() / 2, CY - box.height() / 2, box.width(), box.height());
    const std::vector<QPoint> ink = Ink();
    ASSERT_FALSE(ink.empty());
    EXPECT_TRUE(textBox.contains(InkBounds())) << "ink outside the centred text box";
    for (const QPoint &p : ink)
        EXPECT_EQ(canvas().Pixel(p.x(), p.y()), clGreen);
    // The letter A is symmetric: its ink lies on both sides of the centre column.
    EXPECT_LT(InkBounds().left(), CX);
    EXPECT_GT(InkBounds().right(), CX);

    // Written directly at the centred corner, the same letter gives the same picture.
    TBitmap reference(bmp.Width(), bmp.Height());
    reference.Canvas().Font = canvas().Font;
    reference.Canvas().Brush.Style = bsClear;
    reference.Canvas().TextOut(textBox.left(), textBox.top(), QStringLiteral("A"));
    EXPECT_EQ(reference.Image(), bmp.Image());
}

TEST_F(MarkTest, CharacterCodesUseTheBrushForTheTextCell)
{
    canvas().Font.Color = clBlack;
    canvas().Brush.Color = clYellow;
    DrawMark(canvas(), 'x', CX, CY);
    const QSize box = canvas().TextExtent(QStringLiteral("x"));
    const QRect textBox(CX - box.width() / 2, CY - box.height() / 2, box.width(), box.height());
    EXPECT_EQ(InkBounds(), textBox);
    EXPECT_EQ(canvas().Pixel(textBox.left(), textBox.top()), clYellow);
}

} // namespace
