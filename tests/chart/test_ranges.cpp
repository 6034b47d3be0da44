// Layer ranges of the chart: the mapping value, SetViewRange with widening, isometric
// re-centring and joined layers, clamping to the range limits, the scale-properties setters,
// layer joining errors and the repaint rules of range changes.
#include "chart/LayerMapping.h"
#include "chart/VEX_didazi.h"
#include "tests/support/PictureSupport.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QStringList>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr int PixelLimit = 2147483647;

// ---------------------------------------------------------------------------------------------
// TLayerMapping on its own

// A control of 120 x 70 with a plot rectangle from (10, 5) to (110, 55): 100 x 50 pixels.
TChartGeometry SmallGeometry()
{
    TChartGeometry g;
    g.Width = 120;
    g.Height = 70;
    g.MarginLeft = 10;
    g.MarginTop = 5;
    g.MarginRight = 8;
    g.MarginBottom = 13;
    g.ShadowWidth = 2;
    return g;
}

TEST(LayerMapping, PlotRectangleEdgesBelongToIt)
{
    const TChartGeometry g = SmallGeometry();
    EXPECT_EQ(g.PlotWidth(), 100);
    EXPECT_EQ(g.PlotHeight(), 50);
    EXPECT_EQ(g.PlotRect(), QRect(QPoint(10, 5), QPoint(110, 55)));
    EXPECT_TRUE(g.Contains(110, 55));
    EXPECT_FALSE(g.Contains(111, 55));
    EXPECT_FALSE(g.Contains(10, 4));
}

TEST(LayerMapping, LinearRangeEndsMapToPlotEdgesWithYUpward)
{
    const TLayerMapping m(SmallGeometry(), {-2, 8, false}, {100, 200, false});
    EXPECT_EQ(m.DataToPixel(-2, 100), QPoint(10, 55));
    EXPECT_EQ(m.DataToPixel(8, 200), QPoint(110, 5));
    EXPECT_EQ(m.DataToPixel(3, 150), QPoint(60, 30));
    EXPECT_EQ(m.XScaleFactor(), 10.0L);
    EXPECT_EQ(m.YScaleFactor(), -0.5L);
}

TEST(LayerMapping, ReversedRangePutsLowEndOnTheOtherSide)
{
    const TLayerMapping m(SmallGeometry(), {780, 380, false}, {1, 0, false});
    EXPECT_EQ(m.DataToPixel(780, 1), QPoint(10, 55));
    EXPECT_EQ(m.DataToPixel(380, 0), QPoint(110, 5));
}

TEST(LayerMapping, PixelsRoundHalvesToEven)
{
    // One pixel per unit starting at 0: x + 0.5 lies exactly between two pixels.
    TChartGeometry g;
    g.Width = 10;
    g.Height = 10;
    const TLayerMapping m(g, {0, 10, false}, {10, 0, false});
    struct Case
    {
        double x;
        int pixel;
    };
    for (const Case c :
         {Case{2.5, 2}, Case{3.5, 4}, Case{-0.5, 0}, Case{-1.5, -2}, Case{4.4, 4}, Case{4.6, 5}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(m.DataToPixelX(c.x), c.pixel);
        EXPECT_EQ(m.DataToPixelY(c.x), c.pixel);
    }
}

TEST(LayerMapping, FarValuesAreLimitedInsteadOfOverflowing)
{
    const TLayerMapping m(SmallGeometry(), {0, 1, false}, {0, 1, false});
    EXPECT_EQ(m.DataToPixelX(1e300), PixelLimit);
    EXPECT_EQ(m.DataToPixelX(-1e300), -PixelLimit);
    EXPECT_EQ(m.DataToPixelY(-1e300), PixelLimit);
    EXPECT_EQ(m.DataToPixelX(std::numeric_limits<double>::infinity()), PixelLimit);
    EXPECT_EQ(m.DataToPixelX(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(LayerMapping, LogarithmicAxisMapsLogOfValue)
{
    const TLayerMapping m(SmallGeometry(), {1, 100, true}, {10, 1000, true});
    EXPECT_EQ(m.DataToPixelX(1), 10);
    EXPECT_EQ(m.DataToPixelX(10), 60);
    EXPECT_EQ(m.DataToPixelX(100), 110);
    EXPECT_EQ(m.DataToPixelY(100), 30);
    EXPECT_NEAR(m.PixelToDataX(60), 10.0, 1e-9);
}

TEST(LayerMapping, LogarithmicValuesAtOrBelowMinLogValueGoToTheLowEndOfTheControl)
{
    const TChartGeometry g = SmallGeometry();
    struct Case
    {
        TAxisRange range;
        double value;
        int x;
        int y;
    };
    const Case cases[] = {
        {{1, 100, true}, 0, 0, g.Height},
        {{1, 100, true}, -5, 0, g.Height},
        {{1, 100, true}, 1e-101, 0, g.Height},
        {{100, 1, true}, 0, g.Width, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.range.Low);
        const TLayerMapping m(g, c.range, c.range);
        EXPECT_EQ(m.DataToPixel(c.value, c.value), QPoint(c.x, c.y));
    }
}

TEST(LayerMapping, PixelToDataInvertsDataToPixel)
{
    const TLayerMapping m(SmallGeometry(), {380, 780, false}, {0, 1, false});
    for (int px = 10; px <= 110; px += 25) {
        for (int py = 5; py <= 55; py += 10) {
            const QPointF data = m.PixelToData(px, py);
            EXPECT_EQ(m.DataToPixel(data.x(), data.y()), QPoint(px, py));
        }
    }
}

TEST(LayerMapping, NoPlotExtentGivesZeroFactorCentredOffsetAndFiniteInverse)
{
    TChartGeometry g = SmallGeometry();
    g.MarginLeft = 200;
    g.MarginTop = 80;
    const TLayerMapping m(g, {380, 780, false}, {1, 100, true});
    EXPECT_EQ(m.XScaleFactor(), 0.0L);
    EXPECT_EQ(m.XScaleOffset(), 60.0L);
    EXPECT_EQ(m.YScaleFactor(), 0.0L);
    EXPECT_EQ(m.YScaleOffset(), 35.0L);
    EXPECT_EQ(m.PixelToDataX(13), 580.0);
    EXPECT_NEAR(m.PixelToDataY(13), 10.0, 1e-12);
}

TEST(LayerMapping, UnrepresentableLogRangeNeverYieldsNaN)
{
    // A logarithmic axis accepted while loading may still have an end at 0.
    const TLayerMapping m(SmallGeometry(), {0, 1, true}, {0, 1, false});
    EXPECT_TRUE(std::isfinite(static_cast<double>(m.XScaleFactor())));
    EXPECT_TRUE(std::isfinite(static_cast<double>(m.XScaleOffset())));
    EXPECT_EQ(m.DataToPixelX(0.5), 60);
}

// ---------------------------------------------------------------------------------------------
// The chart's ranges

class RangeTest : public ::testing::Test
{
protected:
    TDIdazi chart;

    double XLow(int layer = 1) const { return chart.XScaleProps(layer)->RangeLow(); }
    double XHigh(int layer = 1) const { return chart.XScaleProps(layer)->RangeHigh(); }
    double YLow(int layer = 1) const { return chart.YScaleProps(layer)->RangeLow(); }
    double YHigh(int layer = 1) const { return chart.YScaleProps(layer)->RangeHigh(); }
};

TEST_F(RangeTest, NewChartHasUnitRangesAndPlotInsideStandardMargins)
{
    EXPECT_EQ(chart.width(), 280);
    EXPECT_EQ(chart.height(), 200);
    for (int layer = 1; layer <= TCustomDIdazi::LayerCount; ++layer) {
        SCOPED_TRACE(layer);
        EXPECT_EQ(XLow(layer), 0);
        EXPECT_EQ(XHigh(layer), 1);
        EXPECT_EQ(chart.DataToPixel(layer, 0, 0), QPoint(50, 160));
        EXPECT_EQ(chart.DataToPixel(layer, 1, 1), QPoint(260, 20));
    }
}

TEST_F(RangeTest, FactorsFollowRangesAndGeometry)
{
    // The plot of a new chart runs from x 50 to 260 (210 pixels) and from y 20 to 160 (140
    // pixels). x: 210 pixels for 400 units, and 380 lands on 50: 50 - 0.525 * 380 = -149.5.
    // y: 140 pixels for 2 units upward, and 0 lands on the middle row 90.
    chart.SetViewRange(3, 380, -1, 780, 1);
    EXPECT_EQ(chart.XScaleFactor(3), 0.525L);
    EXPECT_EQ(chart.XScaleOffset(3), -149.5L);
    EXPECT_EQ(chart.YScaleFactor(3), -70.0L);
    EXPECT_EQ(chart.YScaleOffset(3), 90.0L);

    // A shadow of 10 takes 10 pixels off the plot: 200 pixels for 400 units, 380 still on 50.
    chart.SetShadowWidth(10);
    EXPECT_EQ(chart.XScaleFactor(3), 0.5L);
    EXPECT_EQ(chart.XScaleOffset(3), -140.0L);
}

TEST_F(RangeTest, FactorsFollowASizeGivenOutsideSetBounds)
{
    chart.SetViewRange(1, 0, 0, 100, 1);
    // A hidden widget receives its resize when it is shown, a shown one at once.
    chart.resize(400, 300);
    chart.show();
    EXPECT_EQ(chart.DataToPixel(1, 100, 0), QPoint(400 - 20, 300 - 40));
    EXPECT_EQ(chart.XAxis(1).Model().Width, 400);
    chart.resize(500, 250);
    EXPECT_EQ(chart.DataToPixel(1, 100, 0), QPoint(500 - 20, 250 - 40));
    EXPECT_EQ(chart.YAxis(1).Model().Height, 250);
}

TEST_F(RangeTest, ReversedViewPutsHighValueAtLeftEdge)
{
    chart.SetViewRange(1, 780, 0, 380, 1);
    EXPECT_EQ(XLow(), 780);
    EXPECT_EQ(XHigh(), 380);
    EXPECT_EQ(chart.DataToPixel(1, 780, 0).x(), 50);
    EXPECT_EQ(chart.DataToPixel(1, 380, 0).x(), 260);
}

TEST_F(RangeTest, EqualBoundsAreWidenedByMinRangeOnLinearAxis)
{
    chart.Scale1X()->SetMinRange(2);
    chart.SetViewRange(1, 5, 0, 5, 1);
    EXPECT_EQ(XLow(), 4);
    EXPECT_EQ(XHigh(), 6);
}

TEST_F(RangeTest, EqualBoundsAreWidenedByTenPercentOnLogAxis)
{
    chart.Scale1X()->SetRangeLow(1);
    chart.Scale1X()->SetLogarithmic(true);
    chart.Loaded();
    ASSERT_TRUE(chart.Scale1X()->Logarithmic());
    chart.SetViewRange(1, 5, 0, 5, 1);
    EXPECT_DOUBLE_EQ(XLow(), 5 / 1.1);
    EXPECT_DOUBLE_EQ(XHigh(), 5.5);
}

TEST_F(RangeTest, EqualBoundsWithDefaultMinRangeAreNeverRefused)
{
    // Widening by exactly MinRange must survive the rounding at the magnitude of the ends.
    for (int i = 1; i <= 400; ++i) {
        const double v = i * 0.37;
        chart.SetViewRange(1, v, 0, v, 1);
        ASSERT_NEAR(XLow(), v, 1e-10) << v;
        ASSERT_NEAR(XHigh(), v, 1e-10) << v;
        ASSERT_LT(XLow(), XHigh()) << v;
    }
}

TEST_F(RangeTest, EqualYBoundsAreWidenedToo)
{
    chart.SetViewRange(1, 0, 3, 10, 3);
    EXPECT_DOUBLE_EQ(YLow(), 3 - 0.5e-10);
    EXPECT_DOUBLE_EQ(YHigh(), 3 + 0.5e-10);
}

TEST_F(RangeTest, XWidthBelowMinRangeKeepsXButAppliesY)
{
    chart.SetViewRange(1, 380, 0, 780, 1);
    chart.Scale1X()->SetMinRange(10);
    chart.SetViewRange(1, 500, 2, 505, 4);
    EXPECT_EQ(XLow(), 380);
    EXPECT_EQ(XHigh(), 780);
    EXPECT_EQ(YLow(), 2);
    EXPECT_EQ(YHigh(), 4);
}

TEST_F(RangeTest, LogAxisRefusesEachEndBelowMinLogValueOnItsOwn)
{
    chart.SetViewRange(1, 1, 0, 100, 1);
    chart.Scale1X()->SetLogarithmic(true);
    chart.Loaded();
    chart.SetViewRange(1, -10, 0, 1000, 1);
    EXPECT_EQ(XLow(), 1);
    EXPECT_EQ(XHigh(), 1000);
    chart.SetViewRange(1, 10, 0, 0, 1);
    EXPECT_EQ(XLow(), 10);
    EXPECT_EQ(XHigh(), 1000);
}

TEST_F(RangeTest, IsometricViewRecentresYRange)
{
    // Plot width + 1 = 400 and height + 1 = 200 with the standard margins (50, 20, 20, 40).
    chart.SetBounds(0, 0, 469, 259);
    ASSERT_EQ(chart.Geometry().PlotWidth() + 1, 400);
    ASSERT_EQ(chart.Geometry().PlotHeight() + 1, 200);
    ASSERT_EQ(chart.AspectX(), chart.AspectY());
    chart.SetIsometric(true);
    chart.SetViewRange(1, 0, 0, 100, 10);
    EXPECT_EQ(XLow(), 0);
    EXPECT_EQ(XHigh(), 100);
    EXPECT_EQ(YLow(), -20);
    EXPECT_EQ(YHigh(), 30);
}

TEST_F(RangeTest, SwitchingIsometricOnGivesEqualWidthsOnASquarePlot)
{
    chart.SetBounds(0, 0, 270, 260); // plot 200 x 200
    chart.SetViewRange(2, 0, 4, 50, 6);
    chart.SetIsometric(true);
    EXPECT_EQ(YLow(2), 5 - 25);
    EXPECT_EQ(YHigh(2), 5 + 25);
}

TEST_F(RangeTest, LayerZeroSetsEveryLayer)
{
    chart.SetViewRange(0, 10, 20, 30, 40);
    for (int layer = 1; layer <= TCustomDIdazi::LayerCount; ++layer) {
        SCOPED_TRACE(layer);
        EXPECT_EQ(XLow(layer), 10);
        EXPECT_EQ(YHigh(layer), 40);
    }
}

TEST_F(RangeTest, LayerOutsideZeroToSixteenIsIgnored)
{
    chart.show();
    const int paints = chart.PaintCount();
    for (int layer : {-1, 17, 1000}) {
        chart.SetViewRange(layer, 10, 20, 30, 40);
        for (int n = 1; n <= TCustomDIdazi::LayerCount; ++n)
            ASSERT_EQ(XLow(n), 0) << layer << " " << n;
    }
    EXPECT_EQ(chart.PaintCount(), paints);
}

TEST_F(RangeTest, SetViewRangePaintsOnceWhenAutoRedrawIsOn)
{
    chart.show();
    for (int layer : {1, 0}) {
        SCOPED_TRACE(layer);
        const int paints = chart.PaintCount();
        chart.SetViewRange(layer, 1, 2, 3, 4);
        EXPECT_EQ(chart.PaintCount(), paints + 1);
    }
    chart.SetAutoRedraw(false);
    const int paints = chart.PaintCount();
    chart.SetViewRange(1, 5, 6, 7, 8);
    EXPECT_EQ(chart.PaintCount(), paints);
    EXPECT_EQ(XLow(), 5);
}

TEST_F(RangeTest, SetViewRangeCopiesRangeIntoTheLayersScales)
{
    chart.SetViewRange(2, 380, -1, 780, 1);
    EXPECT_EQ(chart.XAxis(2).Model().RangeLow, 380);
    EXPECT_EQ(chart.XAxis(2).Model().RangeHigh, 780);
    EXPECT_EQ(chart.YAxis(2).Model().RangeLow, -1);
    EXPECT_EQ(chart.YAxis(2).Model().RangeHigh, 1);
    EXPECT_EQ(chart.XAxis(1).Model().RangeHigh, 1);
}

TEST_F(RangeTest, SetRangeLimitsNeitherClampsNorRepaints)
{
    chart.show();
    chart.SetViewRange(1, 0, 0, 1000, 1);
    const int paints = chart.PaintCount();
    chart.SetRangeLimits(380, 0, 780, 1);
    EXPECT_EQ(chart.PaintCount(), paints);
    EXPECT_EQ(XLow(), 0);
    EXPECT_EQ(chart.RangeLimitXHigh(), 780);
}

struct ClampCase
{
    const char *name;
    TMouseActMode action;
    bool limits;
    double x1, x2;
    double low, high;
};

class ClampTest : public ::testing::TestWithParam<ClampCase>
{
};

TEST_P(ClampTest, PanAndZoomDragStopAtRangeLimits)
{
    const ClampCase c = GetParam();
    TDIdazi chart;
    chart.SetViewRange(1, 400, 0, 600, 1);
    if (c.limits)
        chart.SetRangeLimits(380, 0, 780, 1);
    chart.SetMouseAction(c.action);
    chart.PropagateLayerRange(1, true, c.x1, 0, c.x2, 1);
    EXPECT_EQ(chart.Scale1X()->RangeLow(), c.low);
    EXPECT_EQ(chart.Scale1X()->RangeHigh(), c.high);
    EXPECT_EQ(chart.Scale1Y()->RangeLow(), 0);
    EXPECT_EQ(chart.Scale1Y()->RangeHigh(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ClampTest,
    ::testing::Values(ClampCase{"PanLeftKeepsWidth", maPanHoriz, true, 350, 550, 380, 580},
                      ClampCase{"PanRightKeepsWidth", maPanHoriz, true, 700, 900, 580, 780},
                      ClampCase{"FreePanKeepsWidth", maPan, true, 350, 550, 380, 580},
                      ClampCase{"ZoomDragIsCut", maZoomDrag, true, 350, 550, 380, 550},
                      ClampCase{"ZoomDragCutBothEnds", maZoomDrag, true, 300, 900, 380, 780},
                      ClampCase{"ReversedPanKeepsWidth", maPanHoriz, true, 550, 350, 580, 380},
                      ClampCase{"InsideIsUntouched", maPanHoriz, true, 400, 500, 400, 500},
                      ClampCase{"NoLimitsNoClamping", maPanHoriz, false, 350, 550, 350, 550}),
    [](const ::testing::TestParamInfo<ClampCase> &info) { return info.param.name; });

TEST_F(RangeTest, VerticalPanKeepsHeightAgainstYLimits)
{
    chart.SetRangeLimits(380, 0, 780, 1);
    chart.SetMouseAction(maPanVert);
    chart.PropagateLayerRange(1, true, 400, -0.25, 600, 0.25);
    EXPECT_EQ(YLow(), 0);
    EXPECT_EQ(YHigh(), 0.5);
}

TEST_F(RangeTest, NoClampingWithoutClampFlag)
{
    chart.SetRangeLimits(380, 0, 780, 1);
    chart.SetViewRange(1, 300, 0, 900, 1);
    EXPECT_EQ(XLow(), 300);
    EXPECT_EQ(XHigh(), 900);
}

TEST_F(RangeTest, DataToPixelClampsLayerNumber)
{
    chart.SetViewRange(1, 0, 0, 10, 10);
    chart.SetViewRange(16, 100, 100, 200, 200);
    EXPECT_EQ(chart.DataToPixel(0, 5, 5), chart.DataToPixel(1, 5, 5));
    EXPECT_EQ(chart.DataToPixel(17, 150, 150), chart.DataToPixel(16, 150, 150));
    EXPECT_NE(chart.DataToPixel(0, 5, 5), chart.DataToPixel(16, 5, 5));
}

TEST_F(RangeTest, DataToPixelOfZeroOnLogAxes)
{
    chart.SetViewRange(1, 1, 1, 100, 100);
    chart.Scale1X()->SetLogarithmic(true);
    chart.Scale1Y()->SetLogarithmic(true);
    EXPECT_EQ(chart.DataToPixel(1, 0, 0), QPoint(0, chart.height()));
    EXPECT_EQ(chart.DataToPixel(1, 10, 10), QPoint(155, 90));
}

TEST_F(RangeTest, DataToPixelOfFarValuesIsLimited)
{
    EXPECT_EQ(chart.DataToPixel(1, 1e200, -1e200), QPoint(PixelLimit, PixelLimit));
    EXPECT_EQ(chart.DataToPixel(1, -1e200, 1e200), QPoint(-PixelLimit, -PixelLimit));
}

TEST_F(RangeTest, PixelToDataWithoutPlotAreaIsFinite)
{
    chart.SetViewRange(1, 380, 0, 780, 1);
    chart.SetMarginLeft(1000);
    const QPointF data = chart.PixelToData(1, 100, 100);
    EXPECT_EQ(data.x(), 580);
    EXPECT_TRUE(std::isfinite(data.y()));
}

// ---------------------------------------------------------------------------------------------
// Scale-properties setters

class ScalePropsTest : public ::testing::Test
{
protected:
    TScalePropsHoriz props;
    int changes = 0;

    void SetUp() override
    {
        props.OnChange = [this](QObject *sender) {
            EXPECT_EQ(sender, &props);
            ++changes;
        };
    }
};

TEST(PublishedOrder, ScalePropsAndJointLayersStreamInTheirOrder)
{
    const QStringList common = {"Caption", "CaptionPosX", "CaptionPosY", "CaptionAlignment",
                                "CaptionAnchor", "ColorScale", "DateFormat", "DecPlaces", "Font",
                                "Logarithmic", "LabelType", "MinTicks", "MinRange", "RangeLow",
                                "RangeHigh", "ShortTicks", "ScaleInscript", "ScalePos",
                                "UserTickText", "Visible",
                                // beyond the classic ones
                                "DecimalSeparator"};
    EXPECT_EQ(PublishedProperties(TScaleProps::staticMetaObject), common);
    EXPECT_EQ(PublishedProperties(TScalePropsHoriz::staticMetaObject),
              common + QStringList{"ScaleLocation"});
    EXPECT_EQ(PublishedProperties(TScalePropsVert::staticMetaObject),
              common + QStringList{"ScaleLocation"});

    QStringList joint;
    for (int n = 1; n <= 16; ++n) {
        joint << QStringLiteral("L%1xControlledBy").arg(n, 2, 10, QLatin1Char('0'))
              << QStringLiteral("L%1yControlledBy").arg(n, 2, 10, QLatin1Char('0'));
    }
    EXPECT_EQ(PublishedProperties(TJointLayers::staticMetaObject), joint);
}

TEST(PublishedOrder, PropertiesReachTheSameSetters)
{
    TDIdazi chart;
    TJointLayers *joint = chart.JointLayers();
    ASSERT_TRUE(joint->setProperty("L03xControlledBy", 1));
    EXPECT_EQ(joint->XControlledBy(3), 1);
    EXPECT_EQ(joint->property("L03xControlledBy").toInt(), 1);
    ASSERT_TRUE(chart.Scale2Y()->setProperty("RangeHigh", 7.5));
    EXPECT_EQ(chart.Scale2Y()->RangeHigh(), 7.5);
    EXPECT_EQ(chart.YAxis(2).Model().RangeHigh, 7.5);
    EXPECT_EQ(chart.property("Scale2Y").value<TScalePropsVert *>(), chart.Scale2Y());
}

TEST_F(ScalePropsTest, DefaultsOfNewObject)
{
    EXPECT_EQ(props.RangeLow(), 0);
    EXPECT_EQ(props.RangeHigh(), 1);
    EXPECT_EQ(props.MinRange(), 1e-10);
    EXPECT_EQ(props.DecPlaces(), -2);
    EXPECT_EQ(props.MinTicks(), 3);
    EXPECT_EQ(props.LabelType(), ftNum);
    EXPECT_FALSE(props.Logarithmic());
    EXPECT_FALSE(props.Visible());
    EXPECT_TRUE(props.ShortTicks());
    EXPECT_TRUE(props.LoadingFlag());
    EXPECT_EQ(props.ScaleTypeCode(), sctXT);
    EXPECT_EQ(props.ScaleLocation(), slBottom);
    EXPECT_EQ(props.CaptionAlignment(), taCenter);
    EXPECT_EQ(props.DateFormat()->DateSeparator(), '-');
    EXPECT_EQ(props.DateFormat()->DateOrder(), doDDMMYY);
}

TEST_F(ScalePropsTest, MinRangeWidensNarrowRangeAboutItsCentre)
{
    struct Case
    {
        double minRange;
        double low, high, stored;
        int changes;
    };
    const Case cases[] = {
        {4, -1.5, 2.5, 4, 1}, {0.5, 0, 1, 0.5, 0},      {1, 0, 1, 1, 0},
        {0, 0, 1, 1e-10, 0},  {1e-100, 0, 1, 1e-10, 0}, {-3, 0, 1, 1e-10, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minRange);
        TScaleProps p;
        int count = 0;
        p.OnChange = [&count](QObject *) { ++count; };
        p.SetMinRange(c.minRange);
        EXPECT_EQ(p.RangeLow(), c.low);
        EXPECT_EQ(p.RangeHigh(), c.high);
        EXPECT_EQ(p.MinRange(), c.stored);
        EXPECT_EQ(count, c.changes);
    }
}

TEST_F(ScalePropsTest, RangeEndCloserThanMinRangeMovesTheOtherEnd)
{
    props.SetMinRange(0.5);
    props.SetRangeLow(0.9);
    EXPECT_EQ(props.RangeLow(), 0.9);
    EXPECT_EQ(props.RangeHigh(), 1.4);
    props.SetRangeHigh(1.0);
    EXPECT_EQ(props.RangeHigh(), 1.0);
    EXPECT_EQ(props.RangeLow(), 0.5);
    props.SetRangeLow(-3);
    EXPECT_EQ(props.RangeLow(), -3);
    EXPECT_EQ(props.RangeHigh(), 1.0);
    EXPECT_EQ(changes, 3);
}

TEST_F(ScalePropsTest, LogAxisIgnoresRangeEndsBelowMinLogValueButStillNotifies)
{
    props.SetRangeLow(1);
    props.SetRangeHigh(100);
    props.SetLogarithmic(true);
    changes = 0;
    props.SetRangeLow(0);
    props.SetRangeHigh(-1);
    EXPECT_EQ(props.RangeLow(), 1);
    EXPECT_EQ(props.RangeHigh(), 100);
    EXPECT_EQ(changes, 2);
}

TEST_F(ScalePropsTest, LogarithmicIsCheckedOnlyAfterLoading)
{
    // While loading the range may still be 0..1: the order of streamed values must not matter.
    props.SetLogarithmic(true);
    EXPECT_TRUE(props.Logarithmic());
    props.SetLogarithmic(false);
    props.SetLoadingFlag(false);
    changes = 0;
    props.SetLogarithmic(true);
    EXPECT_FALSE(props.Logarithmic());
    props.SetRangeLow(1e-100);
    props.SetLogarithmic(true);
    EXPECT_TRUE(props.Logarithmic());
    EXPECT_EQ(changes, 3);
}

TEST_F(ScalePropsTest, DateTimeLabelsAndLogarithmicExcludeEachOther)
{
    props.SetLoadingFlag(false);
    props.SetRangeLow(1);
    props.SetRangeHigh(10);
    props.SetLogarithmic(true);
    ASSERT_TRUE(props.Logarithmic());
    props.SetLabelType(ftDateTime);
    EXPECT_FALSE(props.Logarithmic());
    props.SetLogarithmic(true);
    EXPECT_FALSE(props.Logarithmic());
}

TEST_F(ScalePropsTest, TimeLabelsSetFourDecimals)
{
    props.SetLabelType(ftTime);
    EXPECT_EQ(props.DecPlaces(), 4);
}

TEST_F(ScalePropsTest, DecPlacesAreLimited)
{
    for (auto [value, expected] : {std::pair{-4, -3}, {-3, -3}, {12, 12}, {13, 12}, {5, 5}}) {
        props.SetDecPlaces(value);
        EXPECT_EQ(props.DecPlaces(), expected) << value;
    }
}

TEST_F(ScalePropsTest, ScalePosBelongsToThePlacementCode)
{
    props.SetScalePos(30);
    EXPECT_EQ(props.HorizScalePos(), 30);
    props.SetScaleTypeCode(sctYL);
    EXPECT_EQ(props.ScalePos(), 0);
    props.SetScalePos(50);
    EXPECT_EQ(props.VertScalePos(), 50);
    props.SetScaleTypeCode(sctXB);
    EXPECT_EQ(props.ScalePos(), 30);
}

TEST_F(ScalePropsTest, ScaleLocationSetsPlacementCode)
{
    props.SetScaleLocation(slTop);
    EXPECT_EQ(props.ScaleTypeCode(), sctXB);
    props.SetScaleLocation(slBottom);
    EXPECT_EQ(props.ScaleTypeCode(), sctXT);
    TScalePropsVert vert;
    vert.SetScaleLocation(slRight);
    EXPECT_EQ(vert.ScaleTypeCode(), sctYL);
    vert.SetScaleLocation(slLeft);
    EXPECT_EQ(vert.ScaleTypeCode(), sctYR);
}

TEST_F(ScalePropsTest, DateFormatAssignmentCopiesIntoOwnedObjectAndNotifiesOnce)
{
    TDTLabel *owned = props.DateFormat();
    int formatChanges = 0;
    owned->OnChange = [&formatChanges](QObject *) { ++formatChanges; };
    {
        TDTLabel given;
        given.SetDateSeparator('/');
        given.SetDateOrder(doYYMMDD);
        props.SetDateFormat(&given);
    }
    EXPECT_EQ(props.DateFormat(), owned);
    EXPECT_EQ(owned->DateSeparator(), '/');
    EXPECT_EQ(owned->DateOrder(), doYYMMDD);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(formatChanges, 0);
    props.SetDateFormat(nullptr);
    EXPECT_EQ(props.DateFormat(), owned);
}

TEST_F(ScalePropsTest, AssignCopiesSettingsOfSameOrientationOnly)
{
    TScalePropsHoriz source;
    source.SetRangeLow(380);
    source.SetRangeHigh(780);
    source.SetCaption(QStringLiteral("LX_Wavelength"));
    source.SetScaleLocation(slTop);
    source.SetScalePos(12);
    props.Assign(&source);
    EXPECT_EQ(props.RangeLow(), 380);
    EXPECT_EQ(props.Caption(), QStringLiteral("LX_Wavelength"));
    EXPECT_EQ(props.ScaleLocation(), slTop);
    EXPECT_EQ(props.ScaleTypeCode(), sctXB);
    EXPECT_EQ(props.ScalePos(), 12);
    EXPECT_EQ(changes, 1);

    TScalePropsVert vertical;
    vertical.SetRangeHigh(5);
    props.Assign(&vertical);
    EXPECT_EQ(props.RangeHigh(), 5);
    EXPECT_EQ(props.ScaleTypeCode(), sctXB);

    TDTLabel other;
    EXPECT_THROW(props.Assign(&other), EConvertError);
}

// ---------------------------------------------------------------------------------------------
// Loading and repaint rules

TEST_F(RangeTest, LoadedClearsLoadingFlagInAllScaleProps)
{
    chart.BeginLoading();
    chart.Scale1X()->SetLogarithmic(true);
    EXPECT_TRUE(chart.Scale1X()->Logarithmic());
    chart.Scale1X()->SetLogarithmic(false);
    chart.Loaded();
    for (int layer = 1; layer <= TCustomDIdazi::LayerCount; ++layer) {
        EXPECT_FALSE(chart.XScaleProps(layer)->LoadingFlag()) << layer;
        EXPECT_FALSE(chart.YScaleProps(layer)->LoadingFlag()) << layer;
    }
    chart.Scale1X()->SetLogarithmic(true);
    EXPECT_FALSE(chart.Scale1X()->Logarithmic());
}

TEST_F(RangeTest, FactorsAreNotComputedWhileLoading)
{
    chart.BeginLoading();
    const long double before = chart.XScaleFactor(1);
    chart.Scale1X()->SetRangeHigh(11);
    EXPECT_EQ(chart.XScaleFactor(1), before);
    chart.Loaded();
    EXPECT_EQ(chart.XScaleFactor(1), 210.0L / 11);
}

TEST_F(RangeTest, PaintIsDeferredUntilWindowExistsAndWhileLocked)
{
    chart.SetViewRange(1, 1, 2, 3, 4);
    EXPECT_EQ(chart.PaintCount(), 0);
    chart.show();
    const int paints = chart.PaintCount();
    EXPECT_GE(paints, 1);
    chart.SetPaintLocked(true);
    chart.RepaintIfAuto();
    EXPECT_EQ(chart.PaintCount(), paints);
    chart.SetPaintLocked(false);
    EXPECT_EQ(chart.PaintCount(), paints + 1);
    chart.SetPaintLocked(false);
    EXPECT_EQ(chart.PaintCount(), paints + 1);
}

TEST_F(RangeTest, RepaintIfAutoFollowsAutoRedraw)
{
    chart.show();
    const int paints = chart.PaintCount();
    chart.RepaintIfAuto();
    chart.SetAutoRedraw(false);
    chart.RepaintIfAuto();
    EXPECT_EQ(chart.PaintCount(), paints + 1);
}

TEST_F(RangeTest, ScalePropsObjectsAssignedToChartAreCopied)
{
    TScalePropsHoriz given;
    given.SetRangeLow(380);
    given.SetRangeHigh(780);
    TScalePropsHoriz *own = chart.Scale1X();
    chart.SetScale1X(&given);
    EXPECT_EQ(chart.Scale1X(), own);
    EXPECT_EQ(XLow(), 380);
    EXPECT_EQ(chart.XAxis(1).Model().RangeHigh, 780);
    chart.SetScale1X(nullptr);
    EXPECT_EQ(chart.Scale1X(), own);
}

TEST_F(RangeTest, LayerAccessorsFallBackToLayerOne)
{
    EXPECT_EQ(chart.XScaleProps(0), chart.Scale1X());
    EXPECT_EQ(chart.YScaleProps(17), chart.Scale1Y());
    EXPECT_EQ(chart.XScaleProps(4), chart.Scale4X());
    EXPECT_NE(chart.XScaleProps(5), chart.XScaleProps(6));
}

TEST_F(RangeTest, LayersGetPaletteColoursAndStackedPlacements)
{
    const TColor palette[] = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                              clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                              clBlue,  clFuchsia, clAqua,   clWhite};
    for (int n = 1; n <= TCustomDIdazi::LayerCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(chart.XScaleProps(n)->ColorScale(), palette[n - 1]);
        EXPECT_EQ(chart.YScaleProps(n)->ColorScale(), palette[n - 1]);
        EXPECT_EQ(chart.XAxis(n).Model().ScaleType, chart.XScaleProps(n)->ScaleTypeCode());
        EXPECT_EQ(chart.YAxis(n).Model().ScaleType, chart.YScaleProps(n)->ScaleTypeCode());
        // The standard layout re-places layers 1 to 4; the others keep their stacked places.
        if (n <= 4)
            continue;
        EXPECT_EQ(chart.XScaleProps(n)->ScaleTypeCode(), n % 2 ? sctXT : sctXB);
        EXPECT_EQ(chart.YScaleProps(n)->ScaleTypeCode(), n % 2 ? sctYR : sctYL);
        EXPECT_EQ(chart.XScaleProps(n)->ScalePos(), (n - 1) / 2 * 30);
        EXPECT_EQ(chart.YScaleProps(n)->ScalePos(), (n - 1) / 2 * 50);
    }
}

TEST_F(RangeTest, SyncScalePlacesAxisOnThePlotEdge)
{
    // Layer 5: x below the plot, y left of it; layer 6: x above, y right; both moved outward
    // by ScalePos (60 for x, 100 for y).
    EXPECT_EQ(chart.XAxis(5).Model().MarginTop, 60 + 200 - 40);
    EXPECT_EQ(chart.YAxis(5).Model().MarginRight, 100 + 280 - 50 - 1);
    EXPECT_EQ(chart.XAxis(6).Model().MarginBottom, 60 + 200 - 20 - 1);
    EXPECT_EQ(chart.YAxis(6).Model().MarginLeft, 100 + 280 - 20);
    // Along the axis the scale spans the plot.
    EXPECT_EQ(chart.XAxis(1).Model().MarginLeft, 50);
    EXPECT_EQ(chart.XAxis(1).Model().MarginRight, 19);
    EXPECT_EQ(chart.YAxis(1).Model().MarginTop, 20);
    EXPECT_EQ(chart.YAxis(1).Model().MarginBottom, 39);

    chart.Scale1X()->SetScaleLocation(slTop);
    EXPECT_EQ(chart.XAxis(1).Model().ScaleType, sctXB);
    EXPECT_EQ(chart.XAxis(1).Model().MarginBottom, 200 - 20 - 1);
    chart.SetShadowWidth(5);
    EXPECT_EQ(chart.XAxis(5).Model().MarginTop, 60 + 200 - 40 - 5);
    EXPECT_EQ(chart.XAxis(1).Model().MarginRight, 24);
}

// ---------------------------------------------------------------------------------------------
// Joined layers

class JointLayersTest : public RangeTest
{
protected:
    std::array<int, 33> Snapshot() const
    {
        std::array<int, 33> table{};
        for (int n = 1; n <= 16; ++n) {
            table[2 * n - 1] = chart.JointLayers()->XControlledBy(n);
            table[2 * n] = chart.JointLayers()->YControlledBy(n);
        }
        return table;
    }
};

TEST_F(JointLayersTest, JoiningCopiesLeadersRangeAndFollowsIt)
{
    chart.SetViewRange(1, 380, 0, 780, 1);
    chart.SetViewRange(2, 0, 5, 10, 6);
    chart.JointLayers()->SetL02xControlledBy(1);
    EXPECT_EQ(XLow(2), 380);
    EXPECT_EQ(XHigh(2), 780);
    EXPECT_EQ(YLow(2), 5);

    chart.SetViewRange(1, 400, 0, 500, 1);
    EXPECT_EQ(XLow(2), 400);
    EXPECT_EQ(XHigh(2), 500);
    EXPECT_EQ(chart.XAxis(2).Model().RangeLow, 400);

    chart.SetViewRange(2, 1, 7, 2, 8);
    EXPECT_EQ(XLow(2), 400);
    EXPECT_EQ(XHigh(2), 500);
    EXPECT_EQ(YLow(2), 7);
    EXPECT_EQ(YHigh(2), 8);
}

TEST_F(JointLayersTest, YJoiningWorksTheSameWay)
{
    chart.SetViewRange(1, 0, -1, 1, 1);
    chart.JointLayers()->SetL05yControlledBy(1);
    EXPECT_EQ(YLow(5), -1);
    chart.SetViewRange(1, 0, -2, 1, 2);
    EXPECT_EQ(YHigh(5), 2);
    EXPECT_EQ(XHigh(5), 1);
}

TEST_F(JointLayersTest, FreeingALayerChangesNoRange)
{
    chart.SetViewRange(1, 380, 0, 780, 1);
    chart.JointLayers()->SetL02xControlledBy(1);
    chart.JointLayers()->SetL02xControlledBy(2);
    EXPECT_EQ(chart.JointLayers()->L02xControlledBy(), 2);
    chart.SetViewRange(1, 0, 0, 1, 1);
    EXPECT_EQ(XLow(2), 380);
}

TEST_F(JointLayersTest, ErrorsLeaveTableUnchanged)
{
    TJointLayers *joint = chart.JointLayers();
    joint->SetL03xControlledBy(2);
    joint->SetL06yControlledBy(1);
    const auto before = Snapshot();
    struct Case
    {
        int layer;
        int destination;
        const char *message;
    };
    const Case cases[] = {
        {2, 1, "Layer 2 is joined by other layers (3)"},
        {4, 3, "Destination layer 3 is already joined"},
        {4, 17, "Destination layer 17 is out of range"},
        {4, 0, "Destination layer 0 is out of range"},
        {4, -2, "Destination layer -2 is out of range"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        try {
            joint->SetXControlledBy(c.layer, c.destination);
            ADD_FAILURE() << "no error raised";
        } catch (const EVEXDIdaziError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(JointLayersTest, FollowersAreListedInAscendingOrder)
{
    TJointLayers *joint = chart.JointLayers();
    joint->SetL05xControlledBy(2);
    joint->SetL03xControlledBy(2);
    joint->SetL12xControlledBy(2);
    try {
        joint->SetL02xControlledBy(1);
        FAIL() << "no error raised";
    } catch (const EVEXError &e) {
        EXPECT_STREQ(e.what(), "Layer 2 is joined by other layers (3, 5, 12)");
    }
}

TEST_F(JointLayersTest, JoiningNotifiesAndRepaints)
{
    chart.show();
    const int paints = chart.PaintCount();
    chart.JointLayers()->SetL02xControlledBy(1);
    EXPECT_EQ(chart.PaintCount(), paints + 1);
}

TEST_F(JointLayersTest, ScalePropsChangeMovesJoinedLayersAndPaintsOnce)
{
    chart.JointLayers()->SetL02xControlledBy(1);
    chart.JointLayers()->SetL07xControlledBy(1);
    chart.show();
    const int paints = chart.PaintCount();
    chart.Scale1X()->SetRangeLow(-4);
    EXPECT_EQ(chart.PaintCount(), paints + 1);
    EXPECT_EQ(XLow(2), -4);
    EXPECT_EQ(XLow(7), -4);
    EXPECT_EQ(chart.XAxis(7).Model().RangeLow, -4);
    EXPECT_EQ(chart.DataToPixel(7, -4, 0).x(), 50);
    EXPECT_EQ(XLow(3), 0);
}

TEST_F(JointLayersTest, AssignCopiesTableWithoutChecksOrRanges)
{
    TJointLayers given;
    given.SetL02xControlledBy(1);
    given.SetL09yControlledBy(4);
    chart.SetViewRange(1, 380, 0, 780, 1);
    chart.SetJointLayers(&given);
    EXPECT_EQ(chart.JointLayers()->L02xControlledBy(), 1);
    EXPECT_EQ(chart.JointLayers()->L09yControlledBy(), 4);
    EXPECT_EQ(XLow(2), 0);

    TScaleProps other;
    EXPECT_THROW(chart.JointLayers()->Assign(&other), EConvertError);
}

} // namespace
