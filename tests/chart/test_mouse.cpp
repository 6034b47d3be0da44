// Mouse interaction of the chart, driven by synthetic Qt mouse events: panning with range limits,
// zoom dragging, zoom windows and the rubber band, the XOR rectangle, the mouse box, dragging
// crosshairs, the swallowed press of a double click, cursors and the position reports.
#include "chart/ChartCursors.h"
#include "chart/VEX_didazi.h"
#include "tests/chart/SpectrumChartTest.h"

#include <QApplication>
#include <QMouseEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

constexpr int PlotWidth = PlotRight - PlotLeft;

void SendMouse(QWidget &widget, QEvent::Type type, QPoint p, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(p), widget.mapToGlobal(QPointF(p)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void Press(QWidget &w, QPoint p, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseButtonPress, p, button, button);
}

void MoveHeld(QWidget &w, QPoint p, Qt::MouseButtons buttons = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseMove, p, Qt::NoButton, buttons);
}

void Release(QWidget &w, QPoint p, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseButtonRelease, p, button, Qt::NoButton);
}

// As the mouse does it: arrive without a button (which ends any earlier drag), press, one move
// to the end, release.
void Drag(QWidget &w, QPoint from, QPoint to)
{
    MoveHeld(w, from, Qt::NoButton);
    Press(w, from);
    MoveHeld(w, to);
    Release(w, to);
}

using ChartMouse = SpectrumChartTest;

// ---------------------------------------------------------------------------------------------
// Panning

struct PanCase
{
    const char *Name;
    double ViewLow, ViewHigh;
    QPoint From;
    QPoint To;
    int Drags; // the same drag, repeated
    double Low, High;
};

// Test names in ctest show the case, not its bytes.
void PrintTo(const PanCase &c, std::ostream *os)
{
    *os << c.Name;
}

class ChartPan : public ChartMouse, public ::testing::WithParamInterface<PanCase>
{
};

// Horizontal pans in the spectrum window's set-up, limited to 380 .. 780 and 0 .. 1: the view
// follows the mouse by the dragged share of its width, stops at a limit with its width kept,
// leaves y alone and reports every drag inside the plot.
TEST_P(ChartPan, FollowsTheMouseWithinTheLimits)
{
    const PanCase &c = GetParam();
    ASSERT_EQ(chart.Geometry().PlotWidth(), PlotWidth);
    chart.SetRangeLimits(380, 0, 780, 1);
    chart.SetViewRange(1, c.ViewLow, 0, c.ViewHigh, 1);
    for (int i = 0; i < c.Drags; ++i)
        Drag(chart, c.From, c.To);
    ExpectXRange(c.Low, c.High);
    EXPECT_DOUBLE_EQ(chart.Scale1Y()->RangeLow(), 0.0);
    EXPECT_DOUBLE_EQ(chart.Scale1Y()->RangeHigh(), 1.0);
    EXPECT_EQ(zoomPans, c.Drags);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, ChartPan,
    ::testing::Values(
        // 100 pixels would raise the full view by 400 * 100 / 761 = 52.6: held at the limits,
        // reported all the same.
        PanCase{"FullRangeIsHeldByTheLimits", 380, 780, {400, 50}, {300, 50}, 1, 380, 780},
        // 100 pixels of the 761-pixel plot showing 100 nm: 10000 / 761 nm to higher values,
        // however far the mouse went vertically.
        PanCase{"MovesByTheDraggedDistance",
                500,
                600,
                {400, 50},
                {300, 70},
                1,
                513.1406044678055,
                613.1406044678055},
        // Each drag across the whole plot moves the view by one width: 600 .. 700, then 700 ..
        // 800 held at 680 .. 780, where the third drag leaves it.
        PanCase{"StopsAtTheHighLimitWithTheWidthKept",
                500,
                600,
                {PlotRight, PlotMiddleY},
                {PlotLeft, PlotMiddleY},
                3,
                680,
                780},
        // The other way: 400 .. 500 would go to 300 .. 400 and stops at 380 .. 480.
        PanCase{"StopsAtTheLowLimitWithTheWidthKept",
                400,
                500,
                {PlotLeft, PlotMiddleY},
                {PlotRight, PlotMiddleY},
                1,
                380,
                480}),
    [](const ::testing::TestParamInfo<PanCase> &info) { return info.param.Name; });

TEST_F(ChartMouse, PanContinuesFromTheSameStartAfterLeavingThePlot)
{
    chart.SetViewRange(1, 500, 0, 600, 1);
    Press(chart, {400, PlotMiddleY});
    MoveHeld(chart, {400, PlotMiddleY});
    MoveHeld(chart, {350, PlotMiddleY});
    const int reportsInside = zoomPans;
    MoveHeld(chart, {350, PlotBottom + 10}); // below the plot: nothing happens
    EXPECT_EQ(zoomPans, reportsInside);
    MoveHeld(chart, {300, PlotMiddleY});
    Release(chart, {300, PlotMiddleY});
    ExpectXRange(513.1406044678055, 613.1406044678055); // as one drag from 400 to 300
    EXPECT_GT(zoomPans, reportsInside);
}

TEST_F(ChartMouse, ThePressCapturesAndAMoveWithoutButtonEndsTheDrag)
{
    chart.SetViewRange(1, 500, 0, 600, 1);
    Press(chart, {400, PlotMiddleY});
    EXPECT_TRUE(chart.Mouse().DragStarted());
    EXPECT_EQ(zoomPans, 0);
    Release(chart, {400, PlotMiddleY});
    MoveHeld(chart, {300, PlotMiddleY}, Qt::NoButton);
    EXPECT_FALSE(chart.Mouse().DragStarted());
    ExpectXRange(500, 600);
}

struct DragStepsCase
{
    const char *Name;
    int Steps;
    int StepPixels; // to the left, each
};

// Test names in ctest show the case, not its bytes.
void PrintTo(const DragStepsCase &c, std::ostream *os)
{
    *os << c.Name;
}

class ChartDragSteps : public ChartMouse, public ::testing::WithParamInterface<DragStepsCase>
{
};

// A touch board sends few, large moves: the drag follows every one of them from the press on,
// the first included, so the view moves by the whole distance the finger went.
TEST_P(ChartDragSteps, MovesByEveryMotionFromThePressOn)
{
    const DragStepsCase &c = GetParam();
    chart.SetViewRange(1, 500, 0, 600, 1);
    QPoint mouse(PlotRight - 10, PlotMiddleY);
    MoveHeld(chart, mouse, Qt::NoButton);
    Press(chart, mouse);
    for (int i = 0; i < c.Steps; ++i) {
        mouse.rx() -= c.StepPixels;
        MoveHeld(chart, mouse);
    }
    Release(chart, mouse);
    // 100 nm over the 761-pixel plot: each pixel to the left shows 100 / 761 nm higher values.
    const double moved = 100.0 * c.Steps * c.StepPixels / PlotWidth;
    ExpectXRange(500 + moved, 600 + moved);
    EXPECT_EQ(zoomPans, c.Steps);
}

INSTANTIATE_TEST_SUITE_P(Moves, ChartDragSteps,
                         ::testing::Values(DragStepsCase{"OneLargeMove", 1, 100},
                                           DragStepsCase{"ManySmallMoves", 10, 20},
                                           DragStepsCase{"OnePixel", 1, 1}),
                         [](const ::testing::TestParamInfo<DragStepsCase> &info) {
                             return info.param.Name;
                         });

TEST_F(ChartMouse, AZoomDragActsOnItsFirstMove)
{
    chart.SetMouseAction(maZoomDrag);
    chart.SetViewRange(1, 0, 0, 100, 10);
    Press(chart, {300, PlotMiddleY});
    // 157 pixels, a fifth of the 785-pixel control: 0.8 of the width about 50 at once.
    MoveHeld(chart, {457, PlotMiddleY});
    ExpectXRange(10, 90);
    EXPECT_EQ(zoomPans, 1);
}

TEST_F(ChartMouse, FullPanMovesBothAxesOnlyOnEnabledLayers)
{
    chart.SetMouseAction(maPan);
    chart.SetViewRange(1, 0, 0, 761, 61);
    chart.SetViewRange(2, 0, 0, 10, 10);
    Drag(chart, {400, 40}, {300, 60});
    ExpectXRange(100, 861);
    // Dragging down raises the y values shown.
    EXPECT_NEAR(chart.Scale1Y()->RangeLow(), 20, 1e-9);
    EXPECT_NEAR(chart.Scale1Y()->RangeHigh(), 81, 1e-9);
    EXPECT_DOUBLE_EQ(chart.XScaleProps(2)->RangeLow(), 0.0);
    EXPECT_DOUBLE_EQ(chart.XScaleProps(2)->RangeHigh(), 10.0);

    chart.SetLayerMouseEnabled(2, true);
    Drag(chart, {400, 40}, {300, 40});
    // 100 of 761 pixels over a width of 10.
    EXPECT_NEAR(chart.XScaleProps(2)->RangeLow(), 1000.0 / 761, 1e-12);
    EXPECT_NEAR(chart.XScaleProps(2)->RangeHigh(), 10 + 1000.0 / 761, 1e-12);
}

TEST_F(ChartMouse, PanMovesALayerJoinedToLayerOne)
{
    chart.SetMouseAction(maPan);
    chart.SetViewRange(1, 0, 0, 761, 61);
    chart.SetViewRange(3, 0, 0, 10, 10);
    chart.SetViewRange(4, 0, 0, 10, 10);
    // Layer 3 follows layer 1 in x only; layer 4 is not joined. Only layer 1 is mouse-enabled.
    chart.JointLayers()->SetXControlledBy(3, 1);
    ASSERT_DOUBLE_EQ(chart.XScaleProps(3)->RangeHigh(), 761.0);
    Drag(chart, {400, 40}, {300, 60});
    ExpectXRange(100, 861);
    EXPECT_NEAR(chart.XScaleProps(3)->RangeLow(), 100, 1e-9);
    EXPECT_NEAR(chart.XScaleProps(3)->RangeHigh(), 861, 1e-9);
    EXPECT_EQ(chart.DataToPixel(3, 100, 0).x(), PlotLeft) << "the joined layer's mapping follows";
    // Its own y axis is not joined, so the pan leaves it where it was.
    EXPECT_DOUBLE_EQ(chart.YScaleProps(3)->RangeLow(), 0.0);
    EXPECT_DOUBLE_EQ(chart.YScaleProps(3)->RangeHigh(), 10.0);
    EXPECT_DOUBLE_EQ(chart.XScaleProps(4)->RangeLow(), 0.0);
    EXPECT_DOUBLE_EQ(chart.XScaleProps(4)->RangeHigh(), 10.0);
}

TEST_F(ChartMouse, VerticalPanLeavesXAlone)
{
    chart.SetMouseAction(maPanVert);
    chart.SetViewRange(1, 0, 0, 761, 61);
    Drag(chart, {400, 40}, {300, 50});
    ExpectXRange(0, 761);
    EXPECT_NEAR(chart.Scale1Y()->RangeLow(), 10, 1e-9);
}

TEST_F(ChartMouse, LogarithmicPanScalesTheRange)
{
    chart.SetMouseAction(maPanHoriz);
    chart.SetViewRange(1, 1, 0, 1000, 1);
    chart.Scale1X()->SetLogarithmic(true);
    ASSERT_TRUE(chart.Scale1X()->Logarithmic());
    // 253 pixels to the left, about a third of the 761-pixel plot across three decades, move
    // the view up by the factor 1000^(253/761), close to one decade: 9.93966801285878.
    Drag(chart, {PlotLeft + 506, PlotMiddleY}, {PlotLeft + 253, PlotMiddleY});
    ExpectXRange(9.939668012858782, 9939.668012858781, 1e-8);
}

// ---------------------------------------------------------------------------------------------
// Zoom dragging

TEST_F(ChartMouse, ZoomDragRightZoomsInAboutTheStartCentre)
{
    chart.SetMouseAction(maZoomDrag);
    chart.SetViewRange(1, 0, 0, 100, 10);
    // 157 pixels, a fifth of the 785-pixel control: the width becomes 0.8 of 100 about 50.
    Drag(chart, {300, PlotMiddleY}, {457, PlotMiddleY});
    ExpectXRange(10, 90);
    EXPECT_DOUBLE_EQ(chart.Scale1Y()->RangeLow(), 0.0) << "no vertical movement, no y zoom";
    EXPECT_DOUBLE_EQ(chart.Scale1Y()->RangeHigh(), 10.0);
    EXPECT_EQ(zoomPans, 1);
    // Left zooms out again, from the new start: 1.2 times the width of 80.
    Drag(chart, {457, PlotMiddleY}, {300, PlotMiddleY});
    ExpectXRange(2, 98);
}

struct ZoomDragLimitCase
{
    const char *Name;
    bool Isometric;
    double ViewXLow, ViewYLow, ViewXHigh, ViewYHigh;
    double LimitYHigh; // the limits are 0, 0, 100 and this
    QPoint From;
    QPoint To;
    double XLow, XHigh, YLow, YHigh; // after the drag
};

// Test names in ctest show the case, not its bytes.
void PrintTo(const ZoomDragLimitCase &c, std::ostream *os)
{
    *os << c.Name;
}

class ChartZoomDragLimits : public ChartMouse,
                            public ::testing::WithParamInterface<ZoomDragLimitCase>
{
};

// A zoom drag is cut at the range limits: the end beyond a limit is set on it, the other end
// keeps its zoomed value (the width is not kept, unlike a pan).
TEST_P(ChartZoomDragLimits, CutsTheZoomedRangeAtTheLimit)
{
    const ZoomDragLimitCase &c = GetParam();
    ASSERT_EQ(chart.AspectX(), chart.AspectY());
    chart.SetMouseAction(maZoomDrag);
    chart.SetIsometric(c.Isometric);
    chart.SetRangeLimits(0, 0, 100, c.LimitYHigh);
    chart.SetViewRange(1, c.ViewXLow, c.ViewYLow, c.ViewXHigh, c.ViewYHigh);
    Drag(chart, c.From, c.To);
    ExpectXRange(c.XLow, c.XHigh);
    EXPECT_NEAR(chart.Scale1Y()->RangeLow(), c.YLow, 1e-9);
    EXPECT_NEAR(chart.Scale1Y()->RangeHigh(), c.YHigh, 1e-9);
    EXPECT_EQ(zoomPans, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ChartZoomDragLimits,
    ::testing::Values(
        // 157 pixels to the left, a fifth of the 785-pixel control: 1.2 times the width about the
        // centre 60, so 12 .. 108, cut at 100. The y range is not zoomed without vertical motion.
        ZoomDragLimitCase{"X", false, 20, 0, 100, 10, 10, {400, 50}, {243, 50}, 12, 100, 0, 10},
        // 44 pixels down on the 121-pixel control: 1 + 44/121 = 15/11 times the height 8 about
        // 4, so 4 -+ 60/11; the low end is cut at 0, the high end is 104/11.
        ZoomDragLimitCase{
            "Y", false, 20, 0, 100, 8, 10, {300, 30}, {300, 74}, 20, 100, 0, 9.454545454545455},
        // Isometric: the view 20 .. 100 gets the y range 5 -+ 80 * 62 / 762 / 2 (plot 761 x 61,
        // equal aspect); the drag to the left scales y by the same 1.2 as x although the mouse
        // did not move vertically: 5 -+ 3.9055..., cut at the y limit 8.
        ZoomDragLimitCase{"Isometric",
                          true,
                          20,
                          0,
                          100,
                          10,
                          8,
                          {400, 50},
                          {243, 50},
                          12,
                          100,
                          1.0944881889763782,
                          8}),
    [](const ::testing::TestParamInfo<ZoomDragLimitCase> &info) { return info.param.Name; });

// The next move acts by the new MouseAction on the drag under way: its start stays the one
// captured at the beginning.
TEST_F(ChartMouse, ChangingTheActionInTheMiddleOfADragActsOnTheSameStart)
{
    chart.SetViewRange(1, 0, 0, 100, 10);
    MoveHeld(chart, {300, PlotMiddleY}, Qt::NoButton);
    Press(chart, {300, PlotMiddleY});    // capture: pixel 300, view 0 .. 100
    MoveHeld(chart, {376, PlotMiddleY}); // pan: 76 pixels of 761 over 100 to lower values
    ExpectXRange(-7600.0 / 761, 100 - 7600.0 / 761);
    chart.SetMouseAction(maZoomDrag);
    // 157 pixels right of the start: 0.8 of the start width about the start centre 50.
    MoveHeld(chart, {457, PlotMiddleY});
    ExpectXRange(10, 90);
    chart.SetMouseAction(maPanHoriz);
    // Back to panning: 100 pixels left of the start move the start view 0 .. 100 up by 100
    // pixels' worth of the width shown now (80): 8000 / 761.
    MoveHeld(chart, {200, PlotMiddleY});
    ExpectXRange(8000.0 / 761, 100 + 8000.0 / 761);
    Release(chart, {200, PlotMiddleY});
    EXPECT_EQ(zoomPans, 3);
}

// ---------------------------------------------------------------------------------------------
// Zoom windows and the rubber band

struct WindowCase
{
    const char *Name;
    TMouseActMode Action;
    QPoint From;
    QPoint To;
    // The new view in data units; on the view 0 .. 761 x 0 .. 61 a pixel (x, y) is the data
    // point (x - 16, 81 - y).
    double XLow, XHigh, YLow, YHigh;
};

// Test names in ctest show the case, not its bytes.
void PrintTo(const WindowCase &c, std::ostream *os)
{
    *os << c.Name;
}

class ChartZoomWindow : public ChartMouse, public ::testing::WithParamInterface<WindowCase>
{
};

TEST_P(ChartZoomWindow, DirectionOfTheNewView)
{
    const WindowCase &c = GetParam();
    chart.SetMouseAction(c.Action);
    chart.SetViewRange(1, 0, 0, 761, 61);
    Drag(chart, c.From, c.To);
    ExpectXRange(c.XLow, c.XHigh);
    EXPECT_NEAR(chart.Scale1Y()->RangeLow(), c.YLow, 1e-9);
    EXPECT_NEAR(chart.Scale1Y()->RangeHigh(), c.YHigh, 1e-9);
    EXPECT_EQ(zoomPans, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ChartZoomWindow,
    ::testing::Values(
        // The usual drag from top left to bottom right keeps x but reverses y.
        WindowCase{"ZoomWindDown", maZoomWind, {100, 30}, {300, 70}, 84, 284, 51, 11},
        WindowCase{"ZoomWindRightToLeftUp", maZoomWind, {300, 70}, {100, 30}, 284, 84, 11, 51},
        // maZoomWindPos keeps both axes in their direction, whichever way the drag went.
        WindowCase{"ZoomWindPosDown", maZoomWindPos, {100, 30}, {300, 70}, 84, 284, 11, 51},
        WindowCase{"ZoomWindPosRightToLeft", maZoomWindPos, {300, 70}, {100, 30}, 84, 284, 11, 51}),
    [](const ::testing::TestParamInfo<WindowCase> &info) { return info.param.Name; });

TEST_F(ChartMouse, ZoomWindowIsForcedIntoThePlot)
{
    chart.SetMouseAction(maZoomWindPos);
    chart.SetViewRange(1, 0, 0, 761, 61);
    Drag(chart, {100, 30}, {ChartWidth - 1, ChartHeight - 1});
    ExpectXRange(100 - PlotLeft, PlotWidth);
    EXPECT_NEAR(chart.Scale1Y()->RangeLow(), 0, 1e-9);
    EXPECT_NEAR(chart.Scale1Y()->RangeHigh(), PlotBottom - 30, 1e-9);
}

TEST_F(ChartMouse, IsometricZoomWindowKeepsThePixelAspect)
{
    chart.SetMouseAction(maZoomWindPos);
    chart.SetViewRange(1, 0, 0, 761, 61);
    chart.SetIsometric(true);
    ASSERT_EQ(chart.AspectX(), chart.AspectY());
    // Switching Isometric on re-centres y: 30.5 -+ h0 with h0 = 761 * 62 / 762 / 2 = 30.959...
    // (plot 762 by 62 pixels, equal aspect), so the plot bottom (y 81) shows 30.5 - h0 and each
    // of the 61 rows 2 h0 / 61.
    // The window is squared while drawn: 200 pixels wide, so the corner goes 200 pixels down to
    // y 230 and is forced into the plot at 81. On release the y range is made as high as the x
    // range is wide in pixels of the plot, 200 * 62 / 762 = 16.27..., about the middle of the
    // window's rows 30 and 81: 30.5 - h0 + 51 h0 / 61 = 30.5 - 10 h0 / 61 = 25.4247...
    Drag(chart, {100, 30}, {300, 70});
    ExpectXRange(84, 284);
    EXPECT_NEAR(chart.Scale1Y()->RangeLow(), 17.288219095563875, 1e-9);
    EXPECT_NEAR(chart.Scale1Y()->RangeHigh(), 33.56118497482897, 1e-9);
    EXPECT_EQ(zoomPans, 1);
}

TEST_F(ChartMouse, ZoomWindowShowsAnXorRectangleThatRightButtonCancels)
{
    chart.SetMouseAction(maZoomWind);
    chart.SetViewRange(1, 0, 0, 761, 61);
    const QImage before = chart.ScreenImage().copy();
    Press(chart, {100, 30});
    MoveHeld(chart, {300, 70});
    const QImage drawn = chart.ScreenImage().copy();
    // The rectangle's corners are inverted; the inside is untouched.
    EXPECT_EQ(drawn.pixel(100, 30), before.pixel(100, 30) ^ 0x00FFFFFF);
    EXPECT_EQ(drawn.pixel(299, 69), before.pixel(299, 69) ^ 0x00FFFFFF);
    EXPECT_EQ(drawn.pixel(200, 50), before.pixel(200, 50));
    MoveHeld(chart, {200, 60});
    EXPECT_EQ(chart.ScreenImage().pixel(299, 69), before.pixel(299, 69));
    const int paints = chart.PaintCount();
    Release(chart, {200, 60}, Qt::RightButton);
    EXPECT_EQ(chart.ScreenImage(), before);
    EXPECT_EQ(chart.PaintCount(), paints);
    EXPECT_EQ(zoomPans, 0);
    EXPECT_EQ(chart.Mouse().ZoomState(), zsNormal);
    ExpectXRange(0, 761);
}

TEST_F(ChartMouse, ZoomWindowStartsOnlyInsideThePlotAndIgnoresADegenerateOne)
{
    chart.SetMouseAction(maZoomWind);
    chart.SetViewRange(1, 0, 0, 761, 61);
    Drag(chart, {5, 5}, {300, 70});
    EXPECT_EQ(chart.Mouse().ZoomState(), zsNormal);
    Drag(chart, {100, 30}, {100, 70});
    ExpectXRange(0, 761);
    EXPECT_EQ(zoomPans, 0);
}

TEST_F(ChartMouse, RubberBandReportsEachEnabledLayerWithoutChangingRanges)
{
    chart.SetMouseAction(maRubberBand);
    chart.SetViewRange(1, 0, 0, 761, 61);
    chart.SetViewRange(3, 0, 0, 7610, 610);
    chart.SetLayerMouseEnabled(3, true);
    struct Band
    {
        int Layer;
        double LoX, LoY, HiX, HiY;
    };
    std::vector<Band> bands;
    chart.OnRubberBand = [&](QObject *, int layer, double loX, double loY, double hiX, double hiY) {
        bands.push_back({layer, loX, loY, hiX, hiY});
    };
    Drag(chart, {300, 30}, {100, 70});
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].Layer, 1);
    EXPECT_NEAR(bands[0].LoX, 84, 1e-9);
    EXPECT_NEAR(bands[0].HiX, 284, 1e-9);
    EXPECT_NEAR(bands[0].LoY, 11, 1e-9);
    EXPECT_NEAR(bands[0].HiY, 51, 1e-9);
    EXPECT_EQ(bands[1].Layer, 3);
    EXPECT_NEAR(bands[1].HiX, 2840, 1e-6);
    ExpectXRange(0, 761);
    EXPECT_EQ(zoomPans, 1);
}

// ---------------------------------------------------------------------------------------------
// The mouse box

TEST_F(ChartMouse, MouseBoxGoesThroughItsStatesWithCornersAsGiven)
{
    chart.SetMouseAction(maNone);
    const QImage before = chart.ScreenImage().copy();
    EXPECT_EQ(chart.MouseBoxState(), msNormal);
    chart.SetMouseBoxState(msFirstCorner);
    Press(chart, {300, 70});
    EXPECT_EQ(chart.MouseBoxState(), msRectDraw);
    EXPECT_EQ(chart.MouseBoxX1(), 300);
    EXPECT_EQ(chart.MouseBoxY1(), 70);
    MoveHeld(chart, {5, 5}); // drawn forced into the plot
    EXPECT_EQ(chart.ScreenImage().pixel(PlotLeft, PlotTop),
              before.pixel(PlotLeft, PlotTop) ^ 0x00FFFFFF);
    Release(chart, {5, 5});
    EXPECT_EQ(chart.MouseBoxState(), msFinished);
    EXPECT_EQ(chart.MouseBoxX2(), 5); // as released, not forced
    EXPECT_EQ(chart.MouseBoxY2(), 5);
    EXPECT_EQ(chart.ScreenImage(), before);
    // msFinished stays until the caller changes it.
    Press(chart, {100, 40});
    Release(chart, {100, 40});
    EXPECT_EQ(chart.MouseBoxState(), msFinished);
}

TEST_F(ChartMouse, RightButtonCancelsTheMouseBoxAtEitherCorner)
{
    chart.SetMouseBoxState(msFirstCorner);
    Press(chart, {300, 70}, Qt::RightButton);
    EXPECT_EQ(chart.MouseBoxState(), msNormal);

    chart.SetMouseBoxState(msFirstCorner);
    Press(chart, {300, 70});
    Release(chart, {200, 40}, Qt::RightButton);
    EXPECT_EQ(chart.MouseBoxState(), msNormal);
}

// ---------------------------------------------------------------------------------------------
// Toolkit events, double click, attachments, cursor and position

TEST_F(ChartMouse, DoubleClickSwallowsTheSecondPress)
{
    int downs = 0;
    int ups = 0;
    int doubles = 0;
    chart.OnMouseDown = [&](QObject *, TMouseButton, TShiftState, int, int) { ++downs; };
    chart.OnMouseUp = [&](QObject *, TMouseButton, TShiftState, int, int) { ++ups; };
    chart.OnDblClick = [&](QObject *) { ++doubles; };
    const QPoint p(200, 50);
    Press(chart, p);
    Release(chart, p);
    SendMouse(chart, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
    Release(chart, p);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(doubles, 1);
    // Nothing is left pending: the next click is reported in full.
    Press(chart, p);
    Release(chart, p);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 3);
}

TEST_F(ChartMouse, ReleaseReportsButtonAndPosition)
{
    TMouseButton button = mbLeft;
    QPoint at;
    chart.OnMouseUp = [&](QObject *, TMouseButton b, TShiftState, int x, int y) {
        button = b;
        at = QPoint(x, y);
    };
    Press(chart, {10, 100}, Qt::RightButton);
    Release(chart, {12, 101}, Qt::RightButton);
    EXPECT_EQ(button, mbRight);
    EXPECT_EQ(at, QPoint(12, 101));
}

TEST_F(ChartMouse, CrossHairDragWithAllOffMovesTheFirst)
{
    chart.SetMouseAction(maDragCrossH);
    chart.SetViewRange(1, 0, 0, 761, 61);
    TCrossHair *moved = nullptr;
    chart.OnCrossHairMove = [&](QObject *, TCrossHair *c) { moved = c; };
    Drag(chart, {100, 30}, {216, 41});
    EXPECT_EQ(moved, chart.CrossHair1());
    EXPECT_NEAR(chart.CrossHair1()->PosX(), 200, 1e-9);
    EXPECT_NEAR(chart.CrossHair1()->PosY(), 40, 1e-9);
}

TEST_F(ChartMouse, CrossHairDragPicksTheNearestLine)
{
    chart.SetMouseAction(maDragCrossH);
    chart.SetViewRange(1, 0, 0, 761, 61);
    chart.CrossHair2()->SetLayer(1);
    chart.CrossHair2()->SetMode(chVert);
    chart.CrossHair2()->SetPosX(100);
    chart.CrossHair3()->SetLayer(1);
    chart.CrossHair3()->SetMode(chVert);
    chart.CrossHair3()->SetPosX(400);
    Drag(chart, {PlotLeft + 390, 30}, {PlotLeft + 500, 30});
    EXPECT_EQ(chart.Mouse().SelectedCrossHair(), 3);
    EXPECT_NEAR(chart.CrossHair3()->PosX(), 500, 1e-9);
    EXPECT_NEAR(chart.CrossHair2()->PosX(), 100, 1e-9);
}

TEST_F(ChartMouse, LabelDragPicksTheNearestVisibleLabelAndMovesItsAnchor)
{
    chart.SetMouseAction(maDragLabel);
    chart.SetViewRange(1, 0, 0, 761, 61);
    TTextLabel *inData = chart.TextLabels(2);
    inData->SetLayer(1);
    inData->SetAttachToData(tlamBoth);
    inData->SetPosX(100); // pixel (116, 51)
    inData->SetPosY(30);
    inData->SetMode(tlsimple);
    inData->SetVisible(true);
    TTextLabel *inPixels = chart.TextLabels(3);
    inPixels->SetAttachToData(tlamNone);
    inPixels->SetPosX(400);
    inPixels->SetPosY(60);
    inPixels->SetMode(tlsimple);
    inPixels->SetVisible(true);
    // Closer to label 4, which is hidden and so does not compete.
    chart.TextLabels(4)->SetPosX(121);
    chart.TextLabels(4)->SetPosY(51);
    TTextLabel *moved = nullptr;
    chart.OnTextLabelMove = [&](QObject *, TTextLabel *label) { moved = label; };

    Drag(chart, {120, 50}, {216, 41});
    EXPECT_EQ(moved, inData);
    EXPECT_NEAR(inData->PosX(), 200, 1e-9);
    EXPECT_NEAR(inData->PosY(), 40, 1e-9);

    Drag(chart, {390, 62}, {300, 30});
    EXPECT_EQ(moved, inPixels);
    EXPECT_EQ(inPixels->PosX(), 300);
    EXPECT_EQ(inPixels->PosY(), 30);
}

struct LabelAttachmentCase
{
    const char *Name;
    TTxtLblAttachMode Attach;
    double PosX, PosY; // each of them the pixel (116, 51) in its own units
    double MovedX, MovedY;
};

// Test names in ctest show the case, not its bytes.
void PrintTo(const LabelAttachmentCase &c, std::ostream *os)
{
    *os << c.Name;
}

class ChartLabelDrag : public ChartMouse, public ::testing::WithParamInterface<LabelAttachmentCase>
{
};

// The dragged label's anchor jumps under the mouse, in data units where it is attached to the
// data and in pixels where it is not: on the view 0 .. 761 x 0 .. 61 the pixel (216, 41) is the
// data point (200, 40).
TEST_P(ChartLabelDrag, MovesTheAnchorInTheUnitsOfItsAttachment)
{
    const LabelAttachmentCase &c = GetParam();
    chart.SetMouseAction(maDragLabel);
    chart.SetViewRange(1, 0, 0, 761, 61);
    TTextLabel *label = chart.TextLabels(5);
    label->SetLayer(1);
    label->SetAttachToData(c.Attach);
    label->SetPosX(c.PosX);
    label->SetPosY(c.PosY);
    label->SetMode(tlsimple);
    label->SetVisible(true);
    // A competitor in pixels a little farther from the press than label 5's anchor.
    TTextLabel *other = chart.TextLabels(1);
    other->SetAttachToData(tlamNone);
    other->SetPosX(128);
    other->SetPosY(51);
    other->SetMode(tlsimple);
    other->SetVisible(true);
    TTextLabel *moved = nullptr;
    chart.OnTextLabelMove = [&](QObject *, TTextLabel *l) { moved = l; };
    Drag(chart, {120, 50}, {216, 41});
    EXPECT_EQ(moved, label);
    EXPECT_NEAR(label->PosX(), c.MovedX, 1e-9);
    EXPECT_NEAR(label->PosY(), c.MovedY, 1e-9);
    EXPECT_EQ(other->PosX(), 128);
}

INSTANTIATE_TEST_SUITE_P(
    Attachments, ChartLabelDrag,
    ::testing::Values(LabelAttachmentCase{"Pixels", tlamNone, 116, 51, 216, 41},
                      LabelAttachmentCase{"XOnly", tlamXOnly, 100, 51, 200, 41},
                      LabelAttachmentCase{"YOnly", tlamYOnly, 116, 30, 216, 40},
                      LabelAttachmentCase{"Both", tlamBoth, 100, 30, 200, 40}),
    [](const ::testing::TestParamInfo<LabelAttachmentCase> &info) { return info.param.Name; });

struct CursorCase
{
    const char *Name;
    TMouseActMode Action;
    bool Fixed;
    QPoint At;
    int Expected; // a cursor table index, CrossCursor or Unchanged
};

// Test names in ctest show the case, not its bytes.
void PrintTo(const CursorCase &c, std::ostream *os)
{
    *os << c.Name;
}

constexpr int CrossCursor = -1;
constexpr int Unchanged = -2;

class ChartCursor : public ChartMouse, public ::testing::WithParamInterface<CursorCase>
{
};

TEST_P(ChartCursor, MatchesTheActionInsideThePlot)
{
    const CursorCase &c = GetParam();
    chart.SetMouseAction(c.Action);
    chart.SetMouseCursorFixed(c.Fixed);
    // A cursor none of the rules sets, so every rule has to act to pass.
    chart.setCursor(Qt::WaitCursor);
    MoveHeld(chart, c.At, Qt::NoButton);
    if (c.Expected == Unchanged) {
        EXPECT_EQ(chart.cursor().shape(), Qt::WaitCursor);
    } else if (c.Expected == CrossCursor) {
        EXPECT_EQ(chart.cursor().shape(), Qt::CrossCursor);
    } else if (c.Expected == crDefault) {
        EXPECT_EQ(chart.cursor().shape(), Qt::ArrowCursor);
    } else {
        ASSERT_EQ(chart.cursor().shape(), Qt::BitmapCursor);
        EXPECT_EQ(chart.cursor().hotSpot(), ScreenCursor(c.Expected).hotSpot());
        EXPECT_EQ(chart.cursor().pixmap().toImage(), ScreenCursor(c.Expected).pixmap().toImage());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ChartCursor,
    ::testing::Values(CursorCase{"NoneInPlot", maNone, false, {200, 50}, CrossCursor},
                      CursorCase{"NoneInMargin", maNone, false, {5, 50}, crDefault},
                      CursorCase{"Fixed", maNone, true, {200, 50}, crDefault},
                      CursorCase{"PanHoriz", maPanHoriz, false, {200, 50}, crHand},
                      CursorCase{"ZoomWind", maZoomWind, false, {200, 50}, crZoomWind},
                      CursorCase{"ZoomDrag", maZoomDrag, false, {200, 50}, crZoomDrag},
                      CursorCase{"ZoomWindPos", maZoomWindPos, false, {200, 50}, crZoomPos},
                      CursorCase{"RubberBand", maRubberBand, false, {200, 50}, crDefault},
                      CursorCase{"DragLabel", maDragLabel, false, {200, 50}, crDefault},
                      CursorCase{"ZoomKeepsIt", maZoom, false, {200, 50}, Unchanged},
                      CursorCase{"RotateInMargin", maRotate, false, {5, 50}, crDefault}),
    [](const ::testing::TestParamInfo<CursorCase> &info) { return info.param.Name; });

TEST_F(ChartMouse, MoveInChartReportsRawPositionInsideAndOutside)
{
    chart.SetMouseAction(maNone);
    chart.SetViewRange(1, 0, 0, 761, 61);
    bool inChart = true;
    double x = 0;
    double y = 0;
    chart.OnMouseMoveInChart = [&](QObject *, bool in, TShiftState, double dx, double dy) {
        inChart = in;
        x = dx;
        y = dy;
    };
    MoveHeld(chart, {PlotLeft + 100, PlotBottom - 10}, Qt::NoButton);
    EXPECT_TRUE(inChart);
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 10, 1e-9);
    EXPECT_NEAR(chart.MouseDataX(), 100, 1e-9);
    // In the left margin the position is extrapolated and MouseDataX keeps the last plot value.
    MoveHeld(chart, {PlotLeft - 6, PlotBottom - 10}, Qt::NoButton);
    EXPECT_FALSE(inChart);
    EXPECT_NEAR(x, -6, 1e-9);
    EXPECT_NEAR(chart.MouseDataX(), 100, 1e-9);
    EXPECT_EQ(chart.LastMouseX(), PlotLeft - 6);
}

TEST_F(ChartMouse, EnterAndLeaveAreReported)
{
    std::vector<const char *> seen;
    chart.OnMouseEnter = [&](QObject *) { seen.push_back("enter"); };
    chart.OnMouseLeave = [&](QObject *) { seen.push_back("leave"); };
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(&chart, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&chart, &leave);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_STREQ(seen[0], "enter");
    EXPECT_STREQ(seen[1], "leave");
}

} // namespace
