// Mouse interaction of the chart, driven by synthetic Qt mouse events: panning with range limits,
// zoom dragging, zoom windows and the rubber band, the XOR rectangle, the mouse box, dragging
// crosshairs, the swallowed press of a double click, cursors and the position reports.
#include "chart/ChartCursors.h"
#include "chart/VEX_didazi.h"

#include <QApplication>
#include <QMouseEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// The spectrum window's chart: 785 x 121 with margins 16, 8, 20, 40, so the plot runs from
// x 16 to 777 (761 pixels wide) and from y 20 to 81.
constexpr int ChartWidth = 785;
constexpr int ChartHeight = 121;
constexpr int PlotWidth = 761;
constexpr int PlotLeft = 16;
constexpr int PlotRight = 777;
constexpr int PlotTop = 20;
constexpr int PlotBottom = 81;
constexpr int PlotMiddleY = 50;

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

// As the mouse does it: arrive without a button (which ends any earlier drag), press, the
// capturing move at the start, the move to the end, release.
void Drag(QWidget &w, QPoint from, QPoint to)
{
    MoveHeld(w, from, Qt::NoButton);
    Press(w, from);
    MoveHeld(w, from);
    MoveHeld(w, to);
    Release(w, to);
}

class ChartMouse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chart.SetBounds(0, 0, ChartWidth, ChartHeight);
        chart.SetMarginLeft(16);
        chart.SetMarginRight(8);
        chart.SetMarginTop(20);
        chart.SetMarginBottom(40);
        chart.Scale1X()->SetVisible(true);
        chart.SetViewRange(1, 380, 0, 780, 1);
        chart.SetMouseAction(maPanHoriz);
        chart.show();
        chart.OnZoomPan = [this](QObject *sender) {
            EXPECT_EQ(sender, &chart);
            ++zoomPans;
        };
    }

    void ExpectXRange(double low, double high, double tolerance = 1e-9)
    {
        EXPECT_NEAR(chart.Scale1X()->RangeLow(), low, tolerance);
        EXPECT_NEAR(chart.Scale1X()->RangeHigh(), high, tolerance);
    }

    TDIdazi chart;
    int zoomPans = 0;
};

// ---------------------------------------------------------------------------------------------
// Panning

TEST_F(ChartMouse, PanAtFullRangeIsHeldByTheLimitsButStillReports)
{
    ASSERT_EQ(chart.Geometry().PlotWidth(), PlotWidth);
    chart.SetRangeLimits(380, 0, 780, 1);
    Drag(chart, {400, PlotMiddleY}, {300, PlotMiddleY});
    ExpectXRange(380, 780);
    EXPECT_EQ(zoomPans, 1);
}

TEST_F(ChartMouse, PanMovesTheViewByTheDraggedDistanceAndKeepsY)
{
    chart.SetRangeLimits(380, 0, 780, 1);
    chart.SetViewRange(1, 500, 0, 600, 1);
    Drag(chart, {400, PlotMiddleY}, {300, PlotMiddleY + 20});
    const double shift = 100.0 * 100.0 / PlotWidth; // about 13.1
    ExpectXRange(500 + shift, 600 + shift);
    EXPECT_DOUBLE_EQ(chart.Scale1Y()->RangeLow(), 0.0);
    EXPECT_DOUBLE_EQ(chart.Scale1Y()->RangeHigh(), 1.0);
}

TEST_F(ChartMouse, PanStopsAtTheLimitWithTheWidthKept)
{
    chart.SetRangeLimits(380, 0, 780, 1);
    chart.SetViewRange(1, 500, 0, 600, 1);
    // Each drag across the whole plot moves the view by one width.
    for (int i = 0; i < 3; ++i)
        Drag(chart, {PlotRight, PlotMiddleY}, {PlotLeft, PlotMiddleY});
    ExpectXRange(680, 780);
}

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
    const double shift = 100.0 * 100.0 / PlotWidth;
    ExpectXRange(500 + shift, 600 + shift);
}

TEST_F(ChartMouse, TheFirstMoveOnlyCapturesAndAMoveWithoutButtonEndsTheDrag)
{
    chart.SetViewRange(1, 500, 0, 600, 1);
    Press(chart, {400, PlotMiddleY});
    MoveHeld(chart, {300, PlotMiddleY}); // capture only, no pan yet
    EXPECT_EQ(zoomPans, 0);
    EXPECT_TRUE(chart.Mouse().DragStarted());
    Release(chart, {300, PlotMiddleY});
    MoveHeld(chart, {300, PlotMiddleY}, Qt::NoButton);
    EXPECT_FALSE(chart.Mouse().DragStarted());
    ExpectXRange(500, 600);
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
    EXPECT_NEAR(chart.XScaleProps(2)->RangeLow(), 10.0 * 100 / PlotWidth, 1e-9);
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
    // One third of the plot to the left moves the view up by one decade.
    const int third = PlotWidth / 3;
    Drag(chart, {PlotLeft + 2 * third, PlotMiddleY}, {PlotLeft + third, PlotMiddleY});
    const double f = std::exp(std::log(1000.0) * third / PlotWidth);
    ExpectXRange(f, 1000 * f, 1e-6);
}

// ---------------------------------------------------------------------------------------------
// Zoom dragging

TEST_F(ChartMouse, ZoomDragRightZoomsInAboutTheStartCentre)
{
    chart.SetMouseAction(maZoomDrag);
    chart.SetViewRange(1, 0, 0, 100, 10);
    const int dx = ChartWidth / 5;
    Drag(chart, {300, PlotMiddleY}, {300 + dx, PlotMiddleY});
    const double half = 50.0 * (1 - static_cast<double>(dx) / ChartWidth);
    ExpectXRange(50 - half, 50 + half);
    EXPECT_EQ(zoomPans, 1);
    // Left zooms out again, from the new start.
    Drag(chart, {300 + dx, PlotMiddleY}, {300, PlotMiddleY});
    const double wider = half * (1 + static_cast<double>(dx) / ChartWidth);
    ExpectXRange(50 - wider, 50 + wider);
}

// ---------------------------------------------------------------------------------------------
// Zoom windows and the rubber band

struct WindowCase
{
    const char *Name;
    TMouseActMode Action;
    QPoint From;
    QPoint To;
    bool XReversed;
    bool YReversed;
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
    const double x1 = c.From.x() - PlotLeft;
    const double x2 = c.To.x() - PlotLeft;
    const double y1 = PlotBottom - c.From.y();
    const double y2 = PlotBottom - c.To.y();
    const double xLow = c.XReversed ? std::max(x1, x2) : std::min(x1, x2);
    const double xHigh = c.XReversed ? std::min(x1, x2) : std::max(x1, x2);
    const double yLow = c.YReversed ? std::max(y1, y2) : std::min(y1, y2);
    const double yHigh = c.YReversed ? std::min(y1, y2) : std::max(y1, y2);
    ExpectXRange(xLow, xHigh);
    EXPECT_NEAR(chart.Scale1Y()->RangeLow(), yLow, 1e-9);
    EXPECT_NEAR(chart.Scale1Y()->RangeHigh(), yHigh, 1e-9);
    EXPECT_EQ(zoomPans, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ChartZoomWindow,
    ::testing::Values(
        // The usual drag from top left to bottom right keeps x but reverses y.
        WindowCase{"ZoomWindDown", maZoomWind, {100, 30}, {300, 70}, false, true},
        WindowCase{"ZoomWindRightToLeftUp", maZoomWind, {300, 70}, {100, 30}, true, false},
        WindowCase{"ZoomWindPosDown", maZoomWindPos, {100, 30}, {300, 70}, false, false},
        WindowCase{"ZoomWindPosRightToLeft", maZoomWindPos, {300, 70}, {100, 30}, false, false}),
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
    // The window is squared while drawn (and forced into the plot); on release the y range is
    // made as high as the x range is wide, in pixels of the plot and the screen's aspect.
    Drag(chart, {100, 30}, {300, 70});
    ExpectXRange(84, 284);
    const double expectedHeight =
        200.0 * (PlotBottom - PlotTop + 1) / (PlotWidth + 1) * chart.AspectY() / chart.AspectX();
    EXPECT_NEAR(chart.Scale1Y()->RangeHigh() - chart.Scale1Y()->RangeLow(), expectedHeight, 1e-9);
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
