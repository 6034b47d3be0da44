// The chart's published properties, their correction rules and repaints, the standard layouts,
// the isometric switch and the cursors a chart registers.
#include "chart/ChartCursors.h"
#include "chart/VEX_didazi.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

TEST(ChartProperties, ValuesOfANewChart)
{
    TDIdazi chart;
    EXPECT_EQ(chart.width(), 280);
    EXPECT_EQ(chart.height(), 200);
    EXPECT_EQ(chart.MarginLeft(), 50);
    EXPECT_EQ(chart.MarginRight(), 20);
    EXPECT_EQ(chart.MarginTop(), 20);
    EXPECT_EQ(chart.MarginBottom(), 40);
    EXPECT_EQ(chart.CaptionPosX(), 0);
    EXPECT_EQ(chart.CaptionPosY(), -16);
    EXPECT_EQ(chart.CaptionAlignment(), taRightJustify);
    EXPECT_EQ(chart.CaptionAnchorHoriz(), cahChartRight);
    EXPECT_EQ(chart.CaptionAnchorVert(), cavChartTop);
    EXPECT_EQ(chart.StandardLayout(), rcl_X1Bottom_Y1Left);
    EXPECT_EQ(chart.ShadowWidth(), 0);
    EXPECT_EQ(chart.ShadowStyle(), ssFlying);
    EXPECT_EQ(chart.ShadowColor(), clGrayText);
    EXPECT_EQ(chart.ShadowBakColor(), clBtnFace);
    EXPECT_EQ(chart.ChartColor(), clWhite);
    EXPECT_EQ(chart.ChartFrameColor(), clBlack);
    EXPECT_EQ(chart.WindColor(), clBtnFace);
    EXPECT_EQ(chart.GridColor(), clBlack);
    EXPECT_EQ(chart.GridStyle(), gsNone);
    EXPECT_EQ(chart.GridDx(), 0.0);
    EXPECT_EQ(chart.GridDy(), 0.0);
    EXPECT_EQ(chart.TextBkStyle(), tbClear);
    EXPECT_EQ(chart.TextBkColor(), clWhite);
    EXPECT_EQ(chart.TextAlignment(), taCenter);
    EXPECT_EQ(chart.TextFontStyle(), 0);
    EXPECT_TRUE(chart.MouseCursorFixed());
    EXPECT_TRUE(chart.AutoRedraw());
    EXPECT_TRUE(chart.PaintLocked()) << "no painting before the window exists";
    EXPECT_EQ(chart.UseDataOf(), nullptr);
    // Only layer 1's axes are shown; the x axes of layers 1..4 in the first palette colours.
    EXPECT_TRUE(chart.Scale1X()->Visible());
    EXPECT_TRUE(chart.Scale1Y()->Visible());
    EXPECT_EQ(chart.Scale1X()->ScaleLocation(), slBottom);
    EXPECT_EQ(chart.Scale1Y()->ScaleLocation(), slLeft);
    for (int n = 2; n <= TCustomDIdazi::LayerCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(chart.XScaleProps(n)->Visible());
        EXPECT_FALSE(chart.YScaleProps(n)->Visible());
    }
    const TColor xColours[] = {clBlack, clMaroon, clGreen, clOlive};
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(chart.XScaleProps(n)->ColorScale(), xColours[n - 1]) << n;
}

// The chart's own events are the caller's: a new chart has none of them assigned, so painting it
// and refreshing its data call nothing (an empty handler would throw when called).
TEST(ChartProperties, NewChartPaintsWithNoEventAssigned)
{
    TDIdazi chart;
    chart.show();
    ASSERT_FALSE(chart.PaintLocked());
    chart.MoveToPoint(0, 0);
    chart.LineToPoint(1, 1);
    const int paints = chart.PaintCount();
    EXPECT_NO_THROW(chart.Paint());
    EXPECT_NO_THROW(chart.UpdateChart());
    EXPECT_EQ(chart.PaintCount() - paints, 1);
}

TEST(ChartProperties, CorrectionRules)
{
    TDIdazi chart;
    chart.SetShadowWidth(50);
    EXPECT_EQ(chart.ShadowWidth(), 32);
    chart.SetShadowWidth(-5);
    EXPECT_EQ(chart.ShadowWidth(), 0);

    chart.SetGridDx(-3);
    EXPECT_EQ(chart.GridDx(), -3.0);
    chart.SetGridDx(-3.5);
    EXPECT_EQ(chart.GridDx(), -3.0);
    chart.SetGridDy(-2);
    chart.SetGridDy(-100);
    EXPECT_EQ(chart.GridDy(), -2.0);

    chart.SetBounds(0, 0, 10, 10);
    EXPECT_EQ(chart.width(), 50 + 20 + 0 + 80);
    EXPECT_EQ(chart.height(), 20 + 40 + 0 + 20);

    // The margin aliases are the same properties.
    EXPECT_TRUE(chart.setProperty("LRim", 77));
    EXPECT_EQ(chart.MarginLeft(), 77);
    EXPECT_EQ(chart.property("BRim").toInt(), 40);
}

TEST(ChartProperties, DataBitmapFollowsTheDataArea)
{
    TDIdazi chart;
    struct Case
    {
        const char *name;
        std::function<void()> change;
        QSize size;
    };
    const Case cases[] = {
        {"new chart", [] {}, {280 - 50 - 20 + 1, 200 - 20 - 40 + 1}},
        {"left margin", [&] { chart.SetMarginLeft(60); }, {280 - 60 - 20 + 1, 141}},
        {"shadow", [&] { chart.SetShadowWidth(5); }, {280 - 60 - 20 - 5 + 1, 200 - 60 - 5 + 1}},
        // A bitmap without height holds no pixels at all.
        {"no room left", [&] { chart.SetMarginTop(500); }, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(QSize(chart.DataBitmap().Width(), chart.DataBitmap().Height()), c.size);
    }
}

TEST(ChartProperties, LookSettersRepaintDrawingStateDoesNot)
{
    TDIdazi chart;
    chart.show();
    struct Case
    {
        const char *name;
        std::function<void()> set;
        int repaints;
    };
    const Case cases[] = {
        {"ChartColor", [&] { chart.SetChartColor(clYellow); }, 1},
        {"WindColor", [&] { chart.SetWindColor(clAqua); }, 1},
        {"GridStyle", [&] { chart.SetGridStyle(gsLines); }, 1},
        {"Caption", [&] { chart.SetCaption("x"); }, 1},
        {"ShadowStyle", [&] { chart.SetShadowStyle(ssBox); }, 1},
        {"TextBkColor", [&] { chart.SetTextBkColor(clRed); }, 1},
        {"GridDx refused", [&] { chart.SetGridDx(-4); }, 0},
        {"DataColor", [&] { chart.SetDataColor(clRed); }, 0},
        {"FillColor", [&] { chart.SetFillColor(clRed); }, 0},
        {"LineWidth", [&] { chart.SetLineWidth(3); }, 0},
        {"MouseCursorFixed", [&] { chart.SetMouseCursorFixed(false); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = chart.PaintCount();
        c.set();
        EXPECT_EQ(chart.PaintCount() - before, c.repaints);
    }
    chart.SetAutoRedraw(false);
    const int before = chart.PaintCount();
    chart.SetChartColor(clBlue);
    EXPECT_EQ(chart.PaintCount(), before);
}

// ---------------------------------------------------------------------------------------------
// Standard layouts

struct LayoutCase
{
    TrcLayout layout;
    int left, right, top, bottom;
    int captionPosY;
    TCaptionAnchorHoriz anchor;
    std::vector<int> xPos; // ScalePos of the visible x axes 1.., in order
    std::vector<int> yPos;
    std::vector<bool> xFar; // slTop
    std::vector<bool> yFar; // slRight
};

TEST(StandardLayout, EveryPreset)
{
    const LayoutCase cases[] = {
        {rcl_X1Bottom_Y1Left, 50, 20, 20, 40, -16, cahChartRight, {0}, {0}, {false}, {false}},
        {rcl_X1Bottom_Y2Left,
         100,
         20,
         24,
         40,
         -16,
         cahChartRight,
         {0},
         {0, 50},
         {false},
         {false, false}},
        {rcl_X1Bottom_Y3Left,
         150,
         20,
         24,
         40,
         -16,
         cahChartRight,
         {0},
         {0, 50, 100},
         {false},
         {false, false, false}},
        {rcl_X1Bottom_Y4Left,
         200,
         20,
         24,
         40,
         -16,
         cahChartRight,
         {0},
         {0, 50, 100, 150},
         {false},
         {false, false, false, false}},
        {rcl_X1Bottom_Y2Both,
         50,
         50,
         24,
         40,
         -20,
         cahChartCenter,
         {0},
         {0, 0},
         {false},
         {false, true}},
        {rcl_X2Bottom_Y2Left,
         100,
         20,
         24,
         70,
         -16,
         cahChartRight,
         {0, 30},
         {0, 50},
         {false, false},
         {false, false}},
        {rcl_X2Both_Y2Both,
         50,
         50,
         48,
         40,
         -46,
         cahChartCenter,
         {0, 0},
         {0, 0},
         {false, true},
         {false, true}},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(int(c.layout));
        TDIdazi chart;
        chart.show();
        chart.SetStandardLayout(rcl_X2Both_Y2Both); // start away from the preset
        chart.SetStandardLayout(c.layout);
        EXPECT_EQ(chart.StandardLayout(), c.layout);
        EXPECT_EQ(chart.MarginLeft(), c.left);
        EXPECT_EQ(chart.MarginRight(), c.right);
        EXPECT_EQ(chart.MarginTop(), c.top);
        EXPECT_EQ(chart.MarginBottom(), c.bottom);
        EXPECT_EQ(chart.CaptionPosY(), c.captionPosY);
        EXPECT_EQ(chart.CaptionAnchorHoriz(), c.anchor);
        for (int i = 1; i <= TCustomDIdazi::LayerCount; ++i) {
            SCOPED_TRACE(i);
            const size_t k = static_cast<size_t>(i - 1);
            const bool xShown = k < c.xPos.size();
            const bool yShown = k < c.yPos.size();
            EXPECT_EQ(chart.XScaleProps(i)->Visible(), xShown);
            EXPECT_EQ(chart.YScaleProps(i)->Visible(), yShown);
            EXPECT_EQ(chart.XAxis(i).Model().Visible, xShown) << "scales synchronised";
            if (xShown) {
                EXPECT_EQ(chart.XScaleProps(i)->ScalePos(), c.xPos[k]);
                EXPECT_EQ(chart.XScaleProps(i)->ScaleLocation(), c.xFar[k] ? slTop : slBottom);
            }
            if (yShown) {
                EXPECT_EQ(chart.YScaleProps(i)->ScalePos(), c.yPos[k]);
                EXPECT_EQ(chart.YScaleProps(i)->ScaleLocation(), c.yFar[k] ? slRight : slLeft);
            }
        }
    }
}

TEST(StandardLayout, PaintsOnceAndFourLeftAxesDrawLeftOfTheData)
{
    TDIdazi chart;
    chart.show();
    const int before = chart.PaintCount();
    chart.SetStandardLayout(rcl_X1Bottom_Y4Left);
    EXPECT_EQ(chart.PaintCount() - before, 1);
    // Each of the four axes draws a base line at MarginLeft - ScalePos (or close beside it).
    const QImage &screen = chart.ScreenImage();
    const std::uint32_t wind = ColorToPixel(chart.WindColor());
    for (int pos : {0, 50, 100, 150}) {
        SCOPED_TRACE(pos);
        int ink = 0;
        for (int x = 200 - pos - 3; x <= 200 - pos; ++x)
            for (int y = 30; y < 150; ++y)
                ink += screen.pixel(x, y) != wind;
        EXPECT_GT(ink, 50);
    }
}

TEST(Isometric, EqualPlotSidesGiveEqualRanges)
{
    TDIdazi chart;
    ASSERT_EQ(chart.AspectX(), chart.AspectY());
    // Plot 200 x 200: 50 + 200 + 20 wide, 20 + 200 + 40 high.
    chart.SetBounds(0, 0, 270, 260);
    chart.SetViewRange(0, 0, 0, 10, 4);
    chart.SetIsometric(true);
    for (int n : {1, 2, 16}) {
        SCOPED_TRACE(n);
        EXPECT_DOUBLE_EQ(chart.YScaleProps(n)->RangeLow(), -3.0);
        EXPECT_DOUBLE_EQ(chart.YScaleProps(n)->RangeHigh(), 7.0);
    }
}

TEST(ChartCursors, FourTwoColourCursorsWithTheirHotSpots)
{
    TDIdazi chart; // creating a chart fills the table
    struct Case
    {
        int index;
        QPoint hotSpot;
    };
    const Case cases[] = {
        {crHand, {12, 3}}, {crZoomWind, {7, 9}}, {crZoomDrag, {15, 15}}, {crZoomPos, {7, 8}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        const QCursor cursor = ScreenCursor(c.index);
        const QPixmap pixmap = cursor.pixmap();
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(32, 32));
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        int black = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb p = image.pixel(x, y);
                if (qAlpha(p) == 0)
                    continue;
                EXPECT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << x << "," << y;
                black += p == qRgb(0, 0, 0);
            }
        EXPECT_GT(black, 20);
    }
    EXPECT_EQ(ScreenCursor(99).shape(), Qt::ArrowCursor);
}

// A new chart enters its cursors again over whatever was at their indexes; an entry made after
// that stays, though the chart's own image for that index was never read.
TEST(ChartCursors, NewChartReplacesEntriesAndLaterEntriesStay)
{
    SetScreenCursor(crHand, QCursor(Qt::CrossCursor));
    TDIdazi chart;
    EXPECT_EQ(ScreenCursor(crHand).shape(), Qt::BitmapCursor);
    EXPECT_EQ(ScreenCursor(crHand).hotSpot(), QPoint(12, 3));
    SetScreenCursor(crZoomPos, QCursor(Qt::CrossCursor));
    EXPECT_EQ(ScreenCursor(crZoomPos).shape(), Qt::CrossCursor);
    TDIdazi another;
    EXPECT_EQ(ScreenCursor(crZoomPos).shape(), Qt::BitmapCursor);
}

TEST(ChartKeyboard, TabStaysWithTheChart)
{
    QWidget form;
    auto *chart = new TDIdazi(&form);
    auto *edit = new QLineEdit(&form);
    edit->move(0, 210);
    chart->setFocusPolicy(Qt::StrongFocus);
    form.show();
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    ASSERT_TRUE(WaitFor([&] { return edit->hasFocus(); }));
    QTest::keyClick(edit, Qt::Key_Tab); // an ordinary control passes the focus on
    ASSERT_TRUE(WaitFor([&] { return chart->hasFocus(); }));
    QTest::keyClick(chart, Qt::Key_Tab);
    EXPECT_TRUE(chart->hasFocus());
    QTest::keyClick(chart, Qt::Key_Backtab);
    EXPECT_TRUE(chart->hasFocus());
}
