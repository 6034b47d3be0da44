/*
 * Tests for TItemRenderer, which draws display items onto a 201 x 151 data bitmap through sixteen
 * layer mappings and a set of render settings. ItemOf builds each TDisplayItem. The fixture's
 * Render makes a fresh renderer, passes every item to DrawItem, records each polyline through the
 * observer and ends with Flush. A table of cases checks chosen pixels for every item kind. Further
 * tests check how LineTo points are buffered into polylines, how far-off coordinates are limited,
 * which pen and brush state carries between items, and where text is placed.
 */
#include "chart/DisplayItem.h"
#include "chart/ItemDrawing.h"
#include "chart/LayerMapping.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "tests/support/PictureSupport.h"

#include <QRect>
#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A chart of 260 x 190 pixels with margins 50, 16, 10, 24: the plot area is 200 x 150 pixels and
// its bitmap 201 x 151. Layer 1 maps x 0..200 and y 0..150 one to one, so data (x, y) lands on
// canvas pixel (x, 150 - y); Y() writes that in canvas terms.
constexpr int PlotW = 200;
constexpr int PlotH = 150;
constexpr double Y(double canvasY)
{
    // Y(140) = 10, and data y 10 maps to canvas row 150 - 10 = 140, so the table rows below can be
    // read straight as canvas pixels.
    return PlotH - canvasY;
}

// Width 260 - 50 - 10 = 200 and height 190 - 16 - 24 = 150 match PlotW and PlotH. MarginLeft and
// MarginTop (50 and 16) are copied into the settings, and the limiting tests use them to turn
// canvas pixels into control pixels.
const TChartGeometry Geometry{260, 190, 50, 16, 10, 24, 0};

// Layers: 1 as above, 2 with x 0..100 (two pixels per unit), 16 with y 0..75.
std::array<TLayerMapping, LayerCount> Layers()
{
    std::array<TLayerMapping, LayerCount> layers;
    // Every layer starts with the one-to-one mapping, and two entries are then replaced. Index 1
    // is layer 2: data x 10..40 lands on pixels 20..80. Index 15 is layer 16: data y 5 lands on
    // row 150 - 2 * 5 = 140.
    layers.fill(TLayerMapping(Geometry, {0, PlotW}, {0, PlotH}));
    layers[1] = TLayerMapping(Geometry, {0, PlotW / 2}, {0, PlotH});
    layers[15] = TLayerMapping(Geometry, {0, PlotW}, {0, PlotH / 2});
    return layers;
}

// Builds items: red pen, blue fill, width 1 on layer 1 unless told otherwise.
class ItemOf
{
public:
    // Only kind, the coordinates, both colours and the width are set here. Hollow, Size, Depth,
    // Code, Layer, EdgeStyle and PenStyle keep TDisplayItem's own initial values unless a setter
    // below changes them.
    explicit ItemOf(std::uint8_t kind, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 0)
    {
        item_.Kind = kind;
        item_.X1 = x1;
        item_.Y1 = y1;
        item_.X2 = x2;
        item_.Y2 = y2;
        item_.Color = clRed;
        item_.FillColor = clBlue;
        item_.LineWidth = 1;
    }
    // Each setter uses the comma operator to store the value and return *this, so calls chain, as
    // in ItemOf(ikBar, ...).Fill(clGreen).Edges(2, clRed, clBlue).
    ItemOf &Color(TColor c) { return item_.Color = c, *this; }
    ItemOf &Fill(TColor c) { return item_.FillColor = c, *this; }
    ItemOf &Edges(std::uint8_t style, TColor first, TColor second)
    {
        item_.EdgeStyle = style;
        item_.EdgeColor1 = first;
        item_.EdgeColor2 = second;
        return *this;
    }
    ItemOf &Hollow() { return item_.Hollow = true, *this; }
    ItemOf &Size(int size) { return item_.Size = size, *this; }
    ItemOf &Depth(int depth) { return item_.Depth = depth, *this; }
    // Code is narrowed to 8 bits. It selects the text alignment for ikText and the mark shape for
    // ikMark, and a character code such as 'A' makes a character mark.
    ItemOf &Code(int code) { return item_.Code = static_cast<std::uint8_t>(code), *this; }
    ItemOf &Layer(int layer) { return item_.Layer = layer, *this; }
    ItemOf &Width(int width) { return item_.LineWidth = width, *this; }
    ItemOf &Style(TPenStyle style) { return item_.PenStyle = style, *this; }
    ItemOf &Text(const char *text) { return item_.Text.Set(QString::fromLatin1(text)), *this; }
    // The implicit conversion lets an ItemOf go straight into a std::vector<TDisplayItem>
    // initialiser or into DrawItem.
    operator TDisplayItem() const { return item_; }

private:
    TDisplayItem item_;
};

// A white data bitmap and the settings of a chart with a white ChartColor.
class ItemDrawingTest : public ::testing::Test
{
protected:
    // One pixel wider and taller than the plot, so the pixels at x = 200 and y = 150 can be
    // addressed.
    ItemDrawingTest() : bmp(PlotW + 1, PlotH + 1), layers(Layers())
    {
        settings.MarginLeft = Geometry.MarginLeft;
        settings.MarginTop = Geometry.MarginTop;
        // The renderer takes its starting pen and brush colour from ChartColor, so a white
        // ChartColor matches the white background.
        settings.ChartColor = clWhite;
        settings.LineWidth = 1;
    }
    TCanvas &canvas() { return bmp.Canvas(); }
    TColor At(int x, int y) { return canvas().Pixel(x, y); }

    // Draws the items in one pass and records the polylines it draws.
    void Render(const std::vector<TDisplayItem> &items)
    {
        // Each call builds a new renderer, so the pen position and polyline buffer start empty on
        // every pass. The polylines vector is not cleared here, which is why the looping tests
        // clear it themselves.
        TItemRenderer renderer(canvas(), layers, settings);
        // The observer copies each polyline's points, because the pointer only has to stay valid
        // during the call.
        renderer.SetPolylineObserver([this](const QPoint *points, int count) {
            polylines.emplace_back(points, points + count);
        });
        for (const TDisplayItem &item : items)
            renderer.DrawItem(item);
        // The flush draws the points still buffered as one last polyline.
        const int buffered = renderer.BufferedPoints();
        const size_t drawn = polylines.size();
        renderer.Flush();
        if (buffered >= 2) {
            // ASSERT_EQ only leaves Render, so the calling test goes on with its own checks.
            ASSERT_EQ(polylines.size(), drawn + 1);
            EXPECT_EQ(static_cast<int>(polylines.back().size()), buffered);
        }
    }

    // The colour is converted to the image's pixel format first, so the count compares raw pixel
    // values.
    int CountAll(TColor color) { return CountColor(bmp.Image(), ColorToPixel(color)); }

    TBitmap bmp;
    std::array<TLayerMapping, LayerCount> layers;
    TItemRenderSettings settings;
    // Each entry is one polyline in the order the renderer drew it, in canvas coordinates.
    std::vector<std::vector<QPoint>> polylines;
};

// ---------------------------------------------------------------------------------------------
// Every kind on the pixels it defines

struct PixelIs
{
    int x, y;
    TColor color;
};

// One row of the kind table. The items are drawn in a single pass, each pixel is then checked, and
// monochrome turns on settings.Monochrome before drawing.
struct KindCase
{
    const char *name;
    std::vector<TDisplayItem> items;
    std::vector<PixelIs> pixels;
    bool monochrome = false;
};

// GoogleTest calls this to print a failing parameter, so it shows the case name rather than the
// struct's bytes.
void PrintTo(const KindCase &c, std::ostream *os)
{
    *os << c.name;
}

class ItemKindTest : public ItemDrawingTest, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(ItemKindTest, DrawsOnThePixelsOfItsKind)
{
    // The setting must be made before Render, because the renderer reads the settings when it is
    // constructed.
    settings.Monochrome = GetParam().monochrome;
    Render(GetParam().items);
    for (const PixelIs &p : GetParam().pixels)
        EXPECT_EQ(At(p.x, p.y), p.color) << "at " << p.x << "," << p.y;
}

// Arrow from (10, 75) to (100, 75), head length 10: the head points are (91, 72) and (91, 78).
const std::vector<PixelIs> ArrowShaft = {{10, 75, clRed}, {89, 75, clRed}, {89, 73, clWhite}};

// a is taken by value, so the shared ArrowShaft list is never changed.
std::vector<PixelIs> Join(std::vector<PixelIs> a, const std::vector<PixelIs> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Lines end one pixel short, as Line shows: red up to x 49 and white at 50. A Line whose ends fall
// in the same pixel still sets that one pixel. A Rect outline covers both corners, while a Bar
// fills only up to x 29 and y 139 and accepts its corners in either order. For ikBox and
// ikEllipse, X2 and Y2 are pixel half-sizes, not layer units. Relative moves add to the pen, but
// LineTo goes back to the position remembered from the last absolute point. Kinds 0, 10 and 200
// draw nothing.
const KindCase KindCases[] = {
    {"Line",
     {ItemOf(ikLine, 10, Y(140), 50, Y(140))},
     {{10, 140, clRed}, {49, 140, clRed}, {50, 140, clWhite}, {30, 139, clWhite}}},
    {"LineSamePixel",
     {ItemOf(ikLine, 10, Y(140), 10.2, Y(140))},
     {{10, 140, clRed}, {11, 140, clWhite}, {9, 140, clWhite}}},
    {"LineToWithoutMoveToStartsAtTheTopLeftCorner",
     {ItemOf(ikLineTo, 100, Y(0))},
     {{0, 0, clRed}, {99, 0, clRed}, {100, 0, clWhite}}},
    {"MoveToThenLineTo",
     {ItemOf(ikMoveTo, 10, Y(100)), ItemOf(ikLineTo, 60, Y(100))},
     {{9, 100, clWhite}, {10, 100, clRed}, {59, 100, clRed}, {60, 100, clWhite}}},
    {"MoveToDrawsNothing", {ItemOf(ikMoveTo, 10, Y(100))}, {{10, 100, clWhite}}},
    {"Rect",
     {ItemOf(ikRect, 10, Y(140), 20, Y(130))},
     {{10, 130, clRed},
      {20, 140, clRed},
      {20, 135, clRed},
      {15, 135, clBlue},
      {21, 135, clWhite},
      {15, 141, clWhite}}},
    {"RectHollow",
     {ItemOf(ikRect, 10, Y(140), 20, Y(130)).Hollow()},
     {{10, 130, clRed}, {20, 140, clRed}, {15, 135, clWhite}}},
    {"RectSamePixel",
     {ItemOf(ikRect, 10, Y(140), 10.3, Y(140.2))},
     {{10, 140, clRed}, {11, 140, clWhite}, {10, 139, clWhite}, {11, 141, clWhite}}},
    {"Bar",
     {ItemOf(ikBar, 10, Y(140), 30, Y(110)).Fill(clGreen)},
     {{10, 110, clGreen}, {29, 139, clGreen}, {30, 125, clWhite}, {20, 140, clWhite}}},
    {"BarCornersInAnyOrder",
     {ItemOf(ikBar, 30, Y(110), 10, Y(140)).Fill(clGreen)},
     {{10, 110, clGreen}, {29, 139, clGreen}, {30, 125, clWhite}, {20, 140, clWhite}}},
    {"BarEdgeStyle2",
     {ItemOf(ikBar, 10, Y(140), 30, Y(110)).Fill(clGreen).Edges(2, clRed, clBlue)},
     {{10, 125, clRed},
      {20, 110, clRed},
      {30, 125, clBlue},
      {20, 140, clBlue},
      {20, 125, clGreen}}},
    {"BarEdgeStyle3",
     {ItemOf(ikBar, 10, Y(140), 30, Y(110)).Fill(clGreen).Edges(3, clRed, clBlue)},
     {{10, 125, clBlue}, {20, 110, clBlue}, {30, 125, clRed}, {20, 140, clRed}}},
    {"BarEdgeStyle4",
     {ItemOf(ikBar, 10, Y(140), 30, Y(110)).Fill(clGreen).Edges(4, clRed, clBlue)},
     {{11, 125, clRed},
      {20, 111, clRed},
      {30, 125, clRed},
      {20, 140, clRed},
      {10, 125, clBlue},
      {20, 110, clBlue},
      {29, 125, clBlue},
      {20, 139, clBlue},
      {20, 125, clGreen}}},
    {"BarEdgeStyle5",
     {ItemOf(ikBar, 10, Y(140), 30, Y(110)).Fill(clGreen).Edges(5, clRed, clBlue)},
     {{11, 125, clBlue}, {30, 125, clBlue}, {10, 125, clRed}, {29, 125, clRed}}},
    {"BarEdgeStyleAbove5HasNoEdges",
     {ItemOf(ikBar, 10, Y(140), 30, Y(110)).Fill(clGreen).Edges(6, clRed, clBlue)},
     {{10, 125, clGreen}, {30, 125, clWhite}, {20, 140, clWhite}}},
    {"BarSamePixelIsInTheFillColour",
     {ItemOf(ikBar, 10, Y(140), 10, Y(140)).Fill(clGreen)},
     {{10, 140, clGreen}, {11, 140, clWhite}}},
    {"Bar3D",
     {ItemOf(ikBar3D, 20, Y(130), 60, Y(90)).Color(clBlack).Fill(clYellow).Size(45).Depth(10)},
     {{20, 110, clBlack},
      {60, 110, clBlack},
      {40, 130, clBlack},
      {40, 110, clYellow},
      {40, 86, clYellow},
      {63, 110, clYellow},
      {70, 110, clWhite},
      {40, 80, clWhite},
      {16, 110, clWhite}}},
    {"Bar3DAbove90DegreesLeansLeft",
     {ItemOf(ikBar3D, 20, Y(130), 60, Y(90)).Color(clBlack).Fill(clYellow).Size(135).Depth(10)},
     {{40, 110, clYellow},
      {40, 86, clYellow},
      {16, 110, clYellow},
      {63, 110, clWhite},
      {20, 110, clBlack},
      {60, 110, clBlack}}},
    {"Bar3DWithAnAbsurdDepthStillDrawsItsFront",
     {ItemOf(ikBar3D, 20, Y(130), 60, Y(90))
          .Color(clBlack)
          .Fill(clYellow)
          .Size(45)
          .Depth(2147483647)},
     {{20, 110, clBlack}, {40, 110, clYellow}}},
    {"Ellipse",
     {ItemOf(ikEllipse, 100, Y(75), 20, 10)},
     {{80, 75, clRed},
      {120, 75, clRed},
      {100, 65, clRed},
      {100, 85, clRed},
      {100, 75, clBlue},
      {79, 75, clWhite},
      {121, 75, clWhite},
      {100, 86, clWhite}}},
    {"EllipseHollow",
     {ItemOf(ikEllipse, 100, Y(75), 20, 10).Hollow()},
     {{80, 75, clRed}, {120, 75, clRed}, {100, 75, clWhite}}},
    {"EllipseSamePixel",
     {ItemOf(ikEllipse, 100, Y(75), 0.1, 0.1)},
     {{100, 75, clRed}, {101, 75, clWhite}}},
    {"Box",
     {ItemOf(ikBox, 100, Y(75), 5, 3)},
     {{95, 75, clRed},
      {105, 75, clRed},
      {100, 72, clRed},
      {100, 78, clRed},
      {100, 75, clBlue},
      {106, 75, clWhite},
      {100, 79, clWhite}}},
    {"BoxIgnoresTheLayerScale",
     {ItemOf(ikBox, 50, Y(75), 5, 3).Layer(2)},
     {{95, 75, clRed}, {105, 75, clRed}, {106, 75, clWhite}}},
    {"BoxSamePixel", {ItemOf(ikBox, 100, Y(75), 0.4, 0)}, {{100, 75, clRed}, {101, 75, clWhite}}},
    {"MoveRelAndLineRel",
     {ItemOf(ikMoveTo, 10, Y(100)), ItemOf(ikMoveRel, 5, -10), ItemOf(ikLineRel, 20, 0)},
     {{14, 90, clWhite}, {15, 90, clRed}, {35, 90, clRed}, {36, 90, clWhite}, {10, 100, clWhite}}},
    {"LineRelChainsButLineToContinuesFromTheRememberedPoint",
     {ItemOf(ikMoveTo, 10, Y(100)), ItemOf(ikLineRel, 20, 0), ItemOf(ikLineRel, 0, 20),
      ItemOf(ikLineTo, 10, Y(140)).Color(clGreen)},
     {{20, 100, clRed}, {30, 110, clRed}, {30, 120, clRed}, {10, 120, clGreen}}},
    {"Arrow",
     {ItemOf(ikArrow, 10, Y(75), 100, Y(75)).Size(10)},
     Join(ArrowShaft, {{93, 76, clBlue}, {93, 74, clBlue}, {97, 74, clRed}, {101, 75, clWhite}})},
    {"ArrowHollow",
     {ItemOf(ikArrow, 10, Y(75), 100, Y(75)).Size(10).Hollow()},
     Join(ArrowShaft, {{93, 76, clWhite}, {97, 74, clRed}, {97, 76, clRed}})},
    {"ArrowSize0IsAPlainLine",
     {ItemOf(ikArrow, 10, Y(75), 100, Y(75)).Size(0)},
     Join(ArrowShaft, {{97, 74, clWhite}, {97, 76, clWhite}, {93, 76, clWhite}})},
    {"ArrowPointingDown",
     {ItemOf(ikArrow, 100, Y(10), 100, Y(100)).Size(10).Hollow()},
     {{100, 50, clRed}, {99, 97, clRed}, {101, 97, clRed}, {99, 103, clWhite}}},
    {"ArrowPointingLeft",
     {ItemOf(ikArrow, 100, Y(75), 10, Y(75)).Size(10).Hollow()},
     {{50, 75, clRed}, {13, 76, clRed}, {13, 74, clRed}, {9, 75, clWhite}, {21, 75, clRed}}},
    {"ArrowPointingDownRight",
     {ItemOf(ikArrow, 10, Y(10), 60, Y(60)).Size(10).Hollow()},
     {{30, 30, clRed}, {57, 53, clRed}, {53, 57, clRed}, {61, 61, clWhite}}},
    {"ArrowSamePixel",
     {ItemOf(ikArrow, 10, Y(75), 10, Y(75)).Size(10)},
     {{10, 75, clRed}, {9, 75, clWhite}, {11, 75, clWhite}}},
    {"Mark",
     {ItemOf(ikMark, 100, Y(75)).Code(9)},
     {{97, 72, clRed}, {103, 78, clRed}, {100, 75, clRed}, {104, 75, clWhite}}},
    {"UnknownKindsDrawNothing",
     {ItemOf(10, 10, Y(140), 50, Y(140)), ItemOf(0, 10, Y(140), 50, Y(140)),
      ItemOf(200, 10, Y(140), 50, Y(140))},
     {{10, 140, clWhite}, {30, 140, clWhite}}},
    {"EachLayerMapsThroughItsOwnRanges",
     {ItemOf(ikLine, 10, Y(140), 40, Y(140)).Layer(2)},
     {{19, 140, clWhite}, {20, 140, clRed}, {79, 140, clRed}, {80, 140, clWhite}}},
    {"LayerNumbersBelow1UseLayer1",
     {ItemOf(ikLine, 10, Y(140), 40, Y(140)).Layer(0)},
     {{10, 140, clRed}, {39, 140, clRed}, {40, 140, clWhite}}},
    {"LayerNumbersAbove16UseLayer16",
     {ItemOf(ikLine, 10, 5, 40, 5).Layer(17)},
     {{10, 140, clRed}, {39, 140, clRed}, {10, 145, clWhite}}},
    {"LineWidth",
     {ItemOf(ikLine, 10, Y(100), 50, Y(100)).Width(3)},
     {{30, 99, clRed}, {30, 100, clRed}, {30, 101, clRed}, {30, 103, clWhite}}},
    {"MonochromePenIsBlackAndFillSilver",
     {ItemOf(ikRect, 10, Y(140), 20, Y(130))},
     {{10, 130, clBlack}, {15, 135, clSilver}},
     true},
    {"MonochromeLeavesBarEdgesInColour",
     {ItemOf(ikBar, 10, Y(140), 30, Y(110)).Fill(clGreen).Edges(2, clRed, clBlue)},
     {{10, 125, clRed}, {30, 125, clBlue}, {20, 125, clSilver}},
     true},
    {"MonochromeLines",
     {ItemOf(ikMoveTo, 10, Y(100)), ItemOf(ikLineTo, 60, Y(100)), ItemOf(ikLine, 10, 10, 50, 10)},
     {{30, 100, clBlack}, {30, 140, clBlack}},
     true},
};

// The lambda names each instance after its case name, so names must stay unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, ItemKindTest, ::testing::ValuesIn(KindCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Polyline buffer

// A wide strip where layer 1 maps x 0..460 one to one, for runs longer than the plot above.
class PolylineTest : public ItemDrawingTest
{
protected:
    PolylineTest()
    {
        // 520 - 50 - 10 = 460 plot pixels, mapped one to one by every layer, with a bitmap 461
        // pixels wide so that x = 460 can be addressed.
        const TChartGeometry wide{520, 190, 50, 16, 10, 24, 0};
        layers.fill(TLayerMapping(wide, {0, 460}, {0, PlotH}));
        bmp.SetSize(461, PlotH + 1);
    }
};

TEST_F(PolylineTest, A450ItemRunIsDrawnAsPolylinesOf200And200And53Points)
{
    std::vector<TDisplayItem> items{ItemOf(ikMoveTo, 5, Y(75))};
    // One MoveTo at x 5 and 450 LineTos give 451 points, x 5 through 455.
    for (int i = 1; i <= 450; ++i)
        items.push_back(ItemOf(ikLineTo, 5 + i, Y(75)));
    Render(items);

    // Each new polyline repeats the last point of the one before it, so 200 + 199 + 52 = 451
    // points.
    ASSERT_EQ(polylines.size(), 3u);
    EXPECT_EQ(polylines[0].size(), 200u);
    EXPECT_EQ(polylines[1].size(), 200u);
    EXPECT_EQ(polylines[2].size(), 53u);
    EXPECT_EQ(polylines[0].front(), QPoint(5, 75));
    EXPECT_EQ(polylines[1].front(), polylines[0].back());
    EXPECT_EQ(polylines[2].front(), polylines[1].back());
    EXPECT_EQ(polylines[2].back(), QPoint(455, 75));
    // One unbroken line: every pixel from the start up to (not including) the last point.
    for (int x = 5; x < 455; ++x)
        ASSERT_EQ(At(x, 75), clRed) << "gap at x = " << x;
    // 450 red pixels, x 5 through 454, because the last point of a line is never set. This also
    // shows the shared points are not drawn twice over the background.
    EXPECT_EQ(CountAll(clRed), 450);
}

struct BreakCase
{
    const char *name;
    // Built with the same kind and coordinates as the LineTos before it. Only one attribute
    // differs.
    TDisplayItem changed; // the third point, drawn differently from the first two
    TColor newColor;
};

TEST_F(PolylineTest, AChangeOfLookEndsThePolylineAndTheNextStartsWhereItEnded)
{
    const BreakCase cases[] = {
        {"colour", ItemOf(ikLineTo, 40, Y(75)).Color(clBlue), clBlue},
        {"pen style", ItemOf(ikLineTo, 40, Y(75)).Style(psDot), clRed},
        {"fill colour", ItemOf(ikLineTo, 40, Y(75)).Fill(clGreen), clRed},
        {"line width", ItemOf(ikLineTo, 40, Y(75)).Width(2), clRed},
    };
    for (const BreakCase &c : cases) {
        SCOPED_TRACE(c.name);
        polylines.clear();
        // The bitmap is repainted white on each pass because all cases share one fixture.
        bmp.Canvas().Brush = TBrush{clWhite, bsSolid};
        bmp.Canvas().FillRect(QRect(0, 0, bmp.Width(), bmp.Height()));
        Render({ItemOf(ikMoveTo, 10, Y(75)), ItemOf(ikLineTo, 20, Y(75)),
                ItemOf(ikLineTo, 30, Y(75)), c.changed});
        ASSERT_EQ(polylines.size(), 2u);
        EXPECT_EQ(polylines[0], (std::vector<QPoint>{{10, 75}, {20, 75}, {30, 75}}));
        EXPECT_EQ(polylines[1], (std::vector<QPoint>{{30, 75}, {40, 75}}));
        EXPECT_EQ(At(29, 75), clRed);
        // Pixel 30 is the first pixel of the second polyline, so it shows the new look. With psDot
        // it is still red, which means the dot pattern starts with ink.
        EXPECT_EQ(At(30, 75), c.newColor);
    }
}

TEST_F(PolylineTest, EveryOtherKindEndsThePolylineBeforeItDraws)
{
    // The mark sits elsewhere, at canvas (50, 100), and the LineTo after it still starts its
    // polyline at (20, 75), so drawing the mark does not change the remembered pen position.
    Render({ItemOf(ikMoveTo, 10, Y(75)), ItemOf(ikLineTo, 20, Y(75)),
            ItemOf(ikMark, 50, Y(50)).Code(0), ItemOf(ikLineTo, 30, Y(75))});
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_EQ(polylines[0], (std::vector<QPoint>{{10, 75}, {20, 75}}));
    EXPECT_EQ(polylines[1], (std::vector<QPoint>{{20, 75}, {30, 75}}));
}

TEST_F(PolylineTest, FlushingAnEmptyBufferDrawsNothing)
{
    TItemRenderer renderer(canvas(), layers, settings);
    int calls = 0;
    renderer.SetPolylineObserver([&](const QPoint *, int) { ++calls; });
    // Flushing before any item draws nothing.
    renderer.Flush();
    renderer.DrawItem(ItemOf(ikMoveTo, 10, Y(75)));
    renderer.DrawItem(ItemOf(ikLineTo, 20, Y(75)));
    // MoveTo and LineTo only buffer their points; nothing reaches the canvas until Flush.
    EXPECT_EQ(renderer.BufferedPoints(), 2);
    EXPECT_EQ(calls, 0);
    renderer.Flush();
    renderer.Flush();
    // The second Flush finds the buffer empty and draws nothing.
    EXPECT_EQ(calls, 1);
    // After the flush, the renderer and the canvas both hold the last point as the pen position.
    EXPECT_EQ(renderer.PenPosition(), QPoint(20, 75));
    EXPECT_EQ(canvas().PenPos(), QPoint(20, 75));
}

// ---------------------------------------------------------------------------------------------
// Limiting

TEST_F(ItemDrawingTest, APointFarOutsideIsDrawnTowardsTheLimitedPoint)
{
    // Control pixel x = 100000 becomes 30000, canvas 29950; y = 30000 stays (canvas 29984).
    const double farX = 100000 - Geometry.MarginLeft;
    // 166 = 150 + MarginTop. Canvas row 150 - (166 - 30000) = 29984, which is control pixel 30000,
    // exactly at the limit.
    const double y = 166 - 30000;
    Render({ItemOf(ikMoveTo, 0, Y(0)), ItemOf(ikLineTo, farX, y)});
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0].back(), QPoint(30000 - Geometry.MarginLeft, 30000 - Geometry.MarginTop));
    // Towards the limited point the line is nearly diagonal; towards the real one it is flat.
    EXPECT_EQ(At(100, 100), clRed);
    EXPECT_EQ(At(100, 30), clWhite);
}

TEST_F(ItemDrawingTest, CoordinatesAreLimitedOnEachAxisOnItsOwn)
{
    struct LimitCase
    {
        const char *name;
        double x, y;
        QPoint canvasPoint;
    };
    // The limits apply to control pixels, which are canvas plus margin, so on the canvas they sit
    // at ±30000 less MarginLeft or MarginTop.
    const int right = 30000 - Geometry.MarginLeft;
    const int left = -30000 - Geometry.MarginLeft;
    const int bottom = 30000 - Geometry.MarginTop;
    const int top = -30000 - Geometry.MarginTop;
    // Each axis is clamped on its own, so only the far axis moves. Even 1e300, which does not fit
    // in an int, lands on the limit, and a value already at the limit stays where it is.
    const LimitCase cases[] = {
        {"far right", 1e9, Y(20), {right, 20}},
        {"far left", -1e9, Y(20), {left, 20}},
        {"far up", 20, 1e9, {20, top}},
        {"far down", 20, -1e9, {20, bottom}},
        {"beyond the int range", 1e300, -1e300, {right, bottom}},
        {"exactly at the limit", double(right), Y(20), {right, 20}},
    };
    for (const LimitCase &c : cases) {
        SCOPED_TRACE(c.name);
        polylines.clear();
        Render({ItemOf(ikMoveTo, 10, Y(20)), ItemOf(ikLineTo, c.x, c.y)});
        ASSERT_EQ(polylines.size(), 1u);
        EXPECT_EQ(polylines[0].back(), c.canvasPoint);
    }
}

TEST_F(ItemDrawingTest, PixelOffsetsApplyBeforeLimiting)
{
    // A box centred at control x = 100000 with a half-width of 99900 pixels starts at control
    // x = 100 (canvas 50). Limiting the centre first would stretch it to the left edge.
    Render({ItemOf(ikBox, 100000 - Geometry.MarginLeft, Y(75), 99900, 3).Fill(clGreen)});
    // The centre is at control pixel 100000, and 100000 - 99900 = 100 in control pixels, which is
    // canvas x 50. The left edge must be drawn there, with the white pixel at 49 just outside it.
    EXPECT_EQ(At(49, 75), clWhite);
    EXPECT_EQ(At(50, 75), clRed);
    EXPECT_EQ(At(100, 75), clGreen);
}

// ---------------------------------------------------------------------------------------------
// Attributes and state

TEST_F(ItemDrawingTest, ThePassStartsFromTheChartColourAndWidth)
{
    // The canvas pen was black before; an item in the chart colour must still draw in it.
    canvas().Pen.Color = clBlack;
    canvas().Pen.Width = 5;
    settings.ChartColor = clYellow;
    settings.LineWidth = 2;
    TItemRenderer renderer(canvas(), layers, settings);
    EXPECT_EQ(canvas().Pen.Color, clYellow);
    EXPECT_EQ(canvas().Pen.Width, 2);
    EXPECT_EQ(canvas().Brush.Color, clYellow);
    renderer.DrawItem(ItemOf(ikMoveTo, 10, Y(100)).Width(2));
    // This item's colour and width equal what the constructor set, so the line is drawn in the
    // canvas pen set at construction.
    renderer.DrawItem(ItemOf(ikLineTo, 50, Y(100)).Color(clYellow).Fill(clYellow).Width(2));
    renderer.Flush();
    EXPECT_EQ(At(30, 100), clYellow);
    // The width set at construction is unchanged after Flush.
    EXPECT_EQ(canvas().Pen.Width, 2);
}

TEST_F(ItemDrawingTest, OffsetsShiftEverythingAndStartThePenThere)
{
    // The offsets are added to every canvas point and also set the pen's starting point.
    settings.XOffset = 5;
    settings.YOffset = 7;
    Render({ItemOf(ikLineTo, 100, Y(0)), ItemOf(ikLine, 10, Y(140), 50, Y(140))});
    // A LineTo with no MoveTo starts at (XOffset, YOffset) = (5, 7) instead of (0, 0).
    EXPECT_EQ(At(5, 7), clRed);
    EXPECT_EQ(At(4, 7), clWhite);
    // The line at canvas (10, 140) moves to (15, 147), while the unshifted spot stays white.
    EXPECT_EQ(At(15, 147), clRed);
    EXPECT_EQ(At(10, 140), clWhite);
}

TEST_F(ItemDrawingTest, BarEdgesLeaveTheCachedPenColourOnTheLastEdgeColour)
{
    // The edges draw red, then blue. A following red line must not be taken as "pen already
    // red" and drawn with the blue pen the edges left behind.
    Render({ItemOf(ikBar, 10, Y(140), 30, Y(110)).Fill(clGreen).Edges(2, clRed, clBlue),
            ItemOf(ikMoveTo, 50, Y(100)), ItemOf(ikLineTo, 90, Y(100)).Color(clRed)});
    EXPECT_EQ(At(70, 100), clRed);
}

TEST_F(ItemDrawingTest, FilledMarksKeepTheFillOfTheFollowingShape)
{
    // Mark 9 fills with the pen colour and must give the brush back for the rectangle after it.
    Render({ItemOf(ikRect, 10, Y(140), 20, Y(130)), ItemOf(ikMark, 100, Y(75)).Code(9),
            ItemOf(ikRect, 40, Y(140), 50, Y(130))});
    EXPECT_EQ(At(15, 135), clBlue);
    EXPECT_EQ(At(45, 135), clBlue);
}

// ---------------------------------------------------------------------------------------------
// Texts

class TextItemTest : public ItemDrawingTest
{
protected:
    // The text box a text of this font size is expected in, anchored at (x, y).
    QRect ExpectedBox(const QString &text, int size, int code, int x, int y)
    {
        TBitmap probe(1, 1);
        probe.Canvas().Font = canvas().Font;
        probe.Canvas().Font.SetSize(size);
        const QSize box = probe.Canvas().TextExtent(text);
        // Code 1 puts the right edge at the anchor, code 2 centres the text on it, and any other
        // code puts the left edge there.
        const int left = code == 1 ? x - box.width() : code == 2 ? x - box.width() / 2 : x;
        // The text is always centred vertically: for an extent 16 high, the top is y - 8.
        return QRect(left, y - box.height() / 2, box.width(), box.height());
    }
    // The text written straight onto a white bitmap in the given font, top-left at `at`.
    QImage Reference(const TFont &font, QPoint at, const QString &text)
    {
        // Same size as the data bitmap, so the two images can be compared whole. A clear brush
        // writes only the glyphs, with no background box.
        TBitmap reference(bmp.Width(), bmp.Height());
        reference.Canvas().Font = font;
        reference.Canvas().Brush.Style = bsClear;
        reference.Canvas().TextOut(at.x(), at.y(), text);
        return reference.Image();
    }
    QRect InkBounds(TColor color)
    {
        // Starts as a null QRect, and united() with a null rect returns the other rect. If no
        // pixel has the colour, the result stays empty.
        QRect r;
        for (int y = 0; y < bmp.Height(); ++y)
            for (int x = 0; x < bmp.Width(); ++x)
                if (At(x, y) == color)
                    r = r.united(QRect(x, y, 1, 1));
        return r;
    }
};

TEST_F(TextItemTest, TextIsAlignedByCodeAndCentredVertically)
{
    const int codes[] = {0, 1, 2};
    for (int code : codes) {
        SCOPED_TRACE(code);
        // The bitmap is repainted white for each code, so ink from the last pass cannot widen the
        // bounds.
        bmp.Canvas().Brush = TBrush{clWhite, bsSolid};
        bmp.Canvas().FillRect(QRect(0, 0, bmp.Width(), bmp.Height()));
        Render({ItemOf(ikText, 100, Y(75)).Text("Hi").Size(12).Code(code)});
        const QRect box = ExpectedBox(QStringLiteral("Hi"), 12, code, 100, 75);
        const QRect ink = InkBounds(clRed);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(box.contains(ink))
            << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        // "H" starts at the left edge of its box.
        EXPECT_LE(ink.left() - box.left(), 2);
    }
}

TEST_F(TextItemTest, TextTakesTheChartsFontStyleAndTheItemsSize)
{
    settings.TextBold = true;
    settings.TextItalic = true;
    // The expected font is the canvas font with the chart's bold and italic, the item's size and
    // the item's red.
    TFont expected = canvas().Font;
    expected.Bold = true;
    expected.Italic = true;
    expected.SetSize(16);
    expected.Color = clRed;
    Render({ItemOf(ikText, 100, Y(75)).Text("Hi").Size(16).Code(2)});

    TBitmap probe(1, 1);
    probe.Canvas().Font = expected;
    const QSize box = probe.Canvas().TextExtent(QStringLiteral("Hi"));
    const QPoint corner(100 - box.width() / 2, 75 - box.height() / 2);
    // With code 2 the text is centred on (100, 75), and the whole bitmap must equal the reference
    // pixel for pixel.
    EXPECT_EQ(bmp.Image(), Reference(expected, corner, QStringLiteral("Hi")));
}

TEST_F(TextItemTest, TextOfsMovesTheAnchorByPixels)
{
    // For ikTextOfs, X2 and Y2 are pixel offsets on the canvas: the anchor moves from (100, 75) to
    // (110, 55), with the default left alignment.
    Render({ItemOf(ikTextOfs, 100, Y(75), 10, -20).Text("Hi").Size(12)});
    const QRect box = ExpectedBox(QStringLiteral("Hi"), 12, 0, 110, 55);
    const QRect ink = InkBounds(clRed);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(box.contains(ink));
    EXPECT_LE(ink.left() - box.left(), 2);
}

TEST_F(TextItemTest, SolidTextBackgroundFillsTheTextBox)
{
    settings.TextBkStyle = tbSolid;
    settings.TextBkColor = clYellow;
    Render({ItemOf(ikText, 100, Y(75)).Text("Hi").Size(12)});
    const QRect box = ExpectedBox(QStringLiteral("Hi"), 12, 0, 100, 75);
    // Yellow background and red glyphs together must cover exactly the text box.
    EXPECT_EQ(InkBounds(clYellow).united(InkBounds(clRed)), box);
    // The count rules out yellow or red pixels anywhere outside the box, and any box pixel left in
    // another colour.
    EXPECT_EQ(CountAll(clYellow) + CountAll(clRed), box.width() * box.height());
}

TEST_F(TextItemTest, MonochromeTextIsBlack)
{
    settings.Monochrome = true;
    Render({ItemOf(ikText, 100, Y(75)).Text("Hi").Size(12)});
    EXPECT_TRUE(InkBounds(clRed).isEmpty());
    // Monochrome replaces the item's red with black for the text.
    EXPECT_FALSE(InkBounds(clBlack).isEmpty());
}

TEST_F(TextItemTest, CharacterMarksTakeTheItemColourAndSize)
{
    Render({ItemOf(ikMark, 100, Y(75)).Code('A').Size(20).Color(clGreen)});
    TBitmap probe(1, 1);
    // The font is copied after Render, so the box is measured at the size the mark left on the
    // canvas, which the next line checks is 20.
    probe.Canvas().Font = canvas().Font;
    const QSize box = probe.Canvas().TextExtent(QStringLiteral("A"));
    EXPECT_EQ(canvas().Font.Size(), 20);
    const QRect ink = InkBounds(clGreen);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(100 - box.width() / 2, 75 - box.height() / 2, box.width(), box.height())
                    .contains(ink));
    // More than 10 pixels of ink shows the glyph was drawn at the item's size.
    EXPECT_GT(ink.height(), 10);
}

} // namespace
