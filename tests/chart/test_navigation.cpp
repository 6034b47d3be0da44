// Wheel and keyboard navigation of the chart, driven by synthetic wheel and key events on the
// spectrum window's chart geometry: zoom about the cursor, fractions of a notch, the range
// limits and MinRange, sideways turns, the keys and their limits, joined layers, the focus, and
// the unchanged behaviour while both abilities are off.
#include "chart/VEX_didazi.h"
#include "tests/chart/SpectrumChartTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

constexpr double PlotWidth = PlotRight - PlotLeft;
constexpr int Notch = 120;
constexpr double Tolerance = 1e-9;

// The spectrum chart limited to 380..780, with wheel and keyboard navigation on.
class ChartNavigation : public SpectrumChartTest
{
protected:
    void SetUp() override
    {
        SpectrumChartTest::SetUp();
        chart.SetRangeLimits(380, 0, 780, 1);
        chart.SetWheelZoom(true);
        chart.SetKeyboardNavigation(true);
    }

    // Returns whether the chart accepted the turn.
    bool Wheel(int x, QPoint angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF p(x, PlotMiddleY);
        QWheelEvent event(p, chart.mapToGlobal(p), QPoint(), angleDelta, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        event.setAccepted(false);
        QApplication::sendEvent(&chart, &event);
        return event.isAccepted();
    }

    bool Notches(int x, int delta) { return Wheel(x, QPoint(0, delta)); }

    double Low() const { return chart.Scale1X()->RangeLow(); }
    double High() const { return chart.Scale1X()->RangeHigh(); }

    // The wavelength under a pixel of the plot, by the mapping's rule: the left edge shows
    // RangeLow, 761 pixels further on RangeHigh.
    double ValueAt(int x) const { return Low() + (High() - Low()) * (x - PlotLeft) / PlotWidth; }
    double PixelOf(double value) const
    {
        return PlotLeft + (value - Low()) * PlotWidth / (High() - Low());
    }
};

TEST_F(ChartNavigation, NotchAwayKeepsTheValueUnderTheCursorAndNarrowsByTheFactor)
{
    for (const int x : {PlotLeft + 190, 400, PlotRight - 3}) {
        chart.SetViewRange(1, 380, 0, 780, 1);
        const double before = ValueAt(x);
        zoomPans = 0;
        EXPECT_TRUE(Notches(x, Notch));
        // 400 nm x 0.72.
        EXPECT_NEAR(High() - Low(), 288.0, Tolerance) << "at pixel " << x;
        EXPECT_NEAR(PixelOf(before), x, 0.5) << "at pixel " << x;
        EXPECT_EQ(chart.DataToPixel(1, before, 0.5).x(), x);
        EXPECT_EQ(zoomPans, 1);
    }
}

TEST_F(ChartNavigation, NotchAtTheLeftEdgeZoomsAboutTheLowEnd)
{
    Notches(PlotLeft, Notch);
    ExpectXRange(380, 668);
    // The y axis is not the mouse's to change here.
    EXPECT_DOUBLE_EQ(chart.Scale1Y()->RangeLow(), 0);
    EXPECT_DOUBLE_EQ(chart.Scale1Y()->RangeHigh(), 1);
}

TEST_F(ChartNavigation, NotchUpThenDownGivesTheViewBack)
{
    Notches(300, Notch);
    Notches(300, Notch);
    Notches(300, -Notch);
    Notches(300, -Notch);
    ExpectXRange(380, 780);
    EXPECT_EQ(zoomPans, 4);
}

TEST_F(ChartNavigation, QuarterNotchZoomsAQuarterAsMuchInLogTerms)
{
    // A quarter of a notch keeps 0.72^(1/4) = 0.92116 of the width: 368.4623 of 400 nm.
    Notches(400, Notch / 4);
    EXPECT_NEAR(High() - Low(), 368.462348, 1e-6);
    EXPECT_EQ(zoomPans, 1);
    // Four quarters make one notch.
    chart.SetViewRange(1, 380, 0, 780, 1);
    for (int i = 0; i < 4; ++i)
        Notches(PlotLeft, Notch / 4);
    ExpectXRange(380, 668);
}

TEST_F(ChartNavigation, NotchesStopAtTheRangeLimits)
{
    // At the full range a notch towards the user changes nothing, but is reported.
    EXPECT_TRUE(Notches(400, -Notch));
    ExpectXRange(380, 780);
    EXPECT_EQ(zoomPans, 1);
    // Widening 380..668 about its high end would pass the low limit: the view ends on the limits.
    Notches(PlotLeft, Notch);
    Notches(PlotRight, -Notch);
    ExpectXRange(380, 780);
    // 400..600 widened about its low end: 400 .. 400 + 200 / 0.72, inside the limits.
    chart.SetViewRange(1, 400, 0, 600, 1);
    Notches(PlotLeft, -Notch);
    ExpectXRange(400, 400 + 200 / 0.72);
    // 381..581 widened about its high end would start at 581 - 277.78 = 303.22, below the limit:
    // the view keeps its new width and is moved up to start at 380.
    chart.SetViewRange(1, 381, 0, 581, 1);
    Notches(PlotRight, -Notch);
    ExpectXRange(380, 380 + 200 / 0.72);
}

TEST_F(ChartNavigation, NotchesStopAtMinRange)
{
    chart.Scale1X()->SetMinRange(1.0);
    const int x = 300;
    const double anchor = ValueAt(x);
    // 400 x 0.72^30 is far below 1 nm.
    for (int i = 0; i < 30; ++i)
        Notches(x, Notch);
    EXPECT_NEAR(High() - Low(), 1.0, 1e-6);
    EXPECT_NEAR(PixelOf(anchor), x, 0.5);
    EXPECT_EQ(zoomPans, 30);
}

TEST_F(ChartNavigation, ShiftWheelAndSidewaysTurnsPan)
{
    chart.SetViewRange(1, 436, 0, 724, 1);
    // A notch away from the user shows lower values by a tenth of the view.
    EXPECT_TRUE(Wheel(400, QPoint(0, Notch), Qt::ShiftModifier));
    ExpectXRange(407.2, 695.2);
    EXPECT_TRUE(Wheel(400, QPoint(-Notch, 0)));
    ExpectXRange(436, 724);
    // Systems that turn Shift+wheel into a horizontal turn themselves.
    EXPECT_TRUE(Wheel(400, QPoint(-Notch, 0), Qt::ShiftModifier));
    ExpectXRange(464.8, 752.8);
    EXPECT_EQ(zoomPans, 3);
    // The pan stops at the limit with its width.
    Wheel(400, QPoint(0, -5 * Notch), Qt::ShiftModifier);
    ExpectXRange(492, 780);
}

TEST_F(ChartNavigation, JoinedLayersFollowTheWheel)
{
    chart.JointLayers()->SetXControlledBy(2, 1);
    Notches(PlotLeft, Notch);
    EXPECT_NEAR(chart.Scale2X()->RangeLow(), 380, Tolerance);
    EXPECT_NEAR(chart.Scale2X()->RangeHigh(), 668, Tolerance);
    // A layer neither enabled for the mouse nor joined keeps its range.
    EXPECT_DOUBLE_EQ(chart.Scale3X()->RangeLow(), 0);
    EXPECT_DOUBLE_EQ(chart.Scale3X()->RangeHigh(), 1);
}

TEST_F(ChartNavigation, WithoutLimitsTheWheelZoomsFreely)
{
    chart.SetRangeLimits(0, 0, 0, 0);
    Notches(PlotLeft, -Notch);
    ExpectXRange(380, 380 + 400 / 0.72);
}

// ---------------------------------------------------------------------------------------------
// Keys

struct KeyCase
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double xLow, xHigh, yLow, yHigh;
};

std::ostream &operator<<(std::ostream &out, const KeyCase &c)
{
    return out << c.name;
}

class ChartNavigationKeys : public ChartNavigation, public ::testing::WithParamInterface<KeyCase>
{
};

// From x 436..724 (width 288, centre 580) and y 0.2..0.6 (width 0.4, centre 0.4), panning both
// ways: a tenth is 28.8 and 0.04; + keeps 0.72, - makes 1.3 of the width about the centre.
TEST_P(ChartNavigationKeys, KeyDoesItsAction)
{
    const KeyCase &c = GetParam();
    chart.SetMouseAction(maPan);
    chart.SetViewRange(1, 436, 0.2, 724, 0.6);
    QTest::keyClick(&chart, c.key, c.modifiers);
    ExpectXRange(c.xLow, c.xHigh);
    EXPECT_NEAR(chart.Scale1Y()->RangeLow(), c.yLow, Tolerance);
    EXPECT_NEAR(chart.Scale1Y()->RangeHigh(), c.yHigh, Tolerance);
    EXPECT_EQ(zoomPans, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ChartNavigationKeys,
    ::testing::Values(
        KeyCase{"Left", Qt::Key_Left, Qt::NoModifier, 407.2, 695.2, 0.2, 0.6},
        KeyCase{"Right", Qt::Key_Right, Qt::NoModifier, 464.8, 752.8, 0.2, 0.6},
        KeyCase{"Up", Qt::Key_Up, Qt::NoModifier, 436, 724, 0.24, 0.64},
        KeyCase{"Down", Qt::Key_Down, Qt::NoModifier, 436, 724, 0.16, 0.56},
        KeyCase{"Plus", Qt::Key_Plus, Qt::ShiftModifier, 476.32, 683.68, 0.256, 0.544},
        KeyCase{"KeypadPlus", Qt::Key_Plus, Qt::KeypadModifier, 476.32, 683.68, 0.256, 0.544},
        KeyCase{"Equal", Qt::Key_Equal, Qt::NoModifier, 476.32, 683.68, 0.256, 0.544},
        KeyCase{"Minus", Qt::Key_Minus, Qt::NoModifier, 392.8, 767.2, 0.14, 0.66},
        KeyCase{"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, 392.8, 767.2, 0.14, 0.66},
        KeyCase{"Home", Qt::Key_Home, Qt::NoModifier, 380, 780, 0, 1}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST_F(ChartNavigation, KeysStopAtTheLimits)
{
    chart.SetMouseAction(maPan);
    chart.SetViewRange(1, 380, 0.6, 668, 1);
    QTest::keyClick(&chart, Qt::Key_Left);
    QTest::keyClick(&chart, Qt::Key_Up);
    EXPECT_NEAR(chart.Scale1Y()->RangeLow(), 0.6, Tolerance);
    EXPECT_NEAR(chart.Scale1Y()->RangeHigh(), 1, Tolerance);
    ExpectXRange(380, 668);
    chart.SetViewRange(1, 492, 0, 780, 0.4);
    QTest::keyClick(&chart, Qt::Key_Right);
    QTest::keyClick(&chart, Qt::Key_Down);
    ExpectXRange(492, 780);
    EXPECT_NEAR(chart.Scale1Y()->RangeLow(), 0, Tolerance);
    EXPECT_NEAR(chart.Scale1Y()->RangeHigh(), 0.4, Tolerance);
    // 668 - 380 = 288 widened by 1.3 is 374.4 about 524: 336.8 lies below 380, so it moves up.
    chart.SetViewRange(1, 380, 0, 668, 1);
    QTest::keyClick(&chart, Qt::Key_Minus);
    ExpectXRange(380, 754.4);
    QTest::keyClick(&chart, Qt::Key_Minus);
    ExpectXRange(380, 780);
    EXPECT_EQ(zoomPans, 6);
}

TEST_F(ChartNavigation, HorizontalPanningLeavesUpAndDownAlone)
{
    chart.SetViewRange(1, 436, 0.2, 724, 0.6);
    QTest::keyClick(&chart, Qt::Key_Up);
    QTest::keyClick(&chart, Qt::Key_Down);
    EXPECT_NEAR(chart.Scale1Y()->RangeLow(), 0.2, Tolerance);
    EXPECT_NEAR(chart.Scale1Y()->RangeHigh(), 0.6, Tolerance);
    // + zooms x only.
    QTest::keyClick(&chart, Qt::Key_Plus);
    ExpectXRange(476.32, 683.68);
    EXPECT_NEAR(chart.Scale1Y()->RangeHigh(), 0.6, Tolerance);
    EXPECT_EQ(zoomPans, 1);
}

TEST_F(ChartNavigation, ControlKeysAreLeftToShortcuts)
{
    chart.SetViewRange(1, 436, 0, 724, 1);
    QTest::keyClick(&chart, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(&chart, Qt::Key_Plus, Qt::ControlModifier);
    ExpectXRange(436, 724);
    EXPECT_EQ(zoomPans, 0);
}

TEST_F(ChartNavigation, OffByDefaultAndOffAgain)
{
    TDIdazi plain;
    EXPECT_FALSE(plain.WheelZoom());
    EXPECT_FALSE(plain.KeyboardNavigation());
    EXPECT_EQ(plain.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(chart.focusPolicy(), Qt::StrongFocus);

    chart.SetWheelZoom(false);
    chart.SetKeyboardNavigation(false);
    EXPECT_EQ(chart.focusPolicy(), Qt::NoFocus);
    chart.SetViewRange(1, 436, 0, 724, 1);
    EXPECT_FALSE(Notches(400, Notch));
    QTest::keyClick(&chart, Qt::Key_Left);
    QTest::keyClick(&chart, Qt::Key_Home);
    ExpectXRange(436, 724);
    EXPECT_EQ(zoomPans, 0);
}

TEST_F(ChartNavigation, PublishedAsProperties)
{
    TDIdazi plain;
    EXPECT_TRUE(plain.setProperty("WheelZoom", true));
    EXPECT_TRUE(plain.setProperty("KeyboardNavigation", true));
    EXPECT_TRUE(plain.WheelZoom());
    EXPECT_TRUE(plain.KeyboardNavigation());
    EXPECT_EQ(plain.property("WheelZoom").toBool(), true);
}

// The chart takes the focus, shows its frame while it has it, and lets Tab move on.
TEST(ChartNavigationFocus, FrameFollowsTheFocusAndTabMovesOn)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *chart = new TDIdazi;
    chart->setMinimumSize(200, 100);
    auto *edit = new QLineEdit;
    layout->addWidget(chart);
    layout->addWidget(edit);
    chart->SetKeyboardNavigation(true);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    chart->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(chart->hasFocus());
    EXPECT_TRUE(chart->Navigation().FocusFrameShown());
    // The frame is drawn over the control, not into the picture the chart composes.
    const QImage shown = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage composed = chart->ScreenImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), composed.size());
    EXPECT_NE(shown, composed);

    QTest::keyClick(chart, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_FALSE(chart->Navigation().FocusFrameShown());
    EXPECT_EQ(chart->grab().toImage().convertToFormat(QImage::Format_RGB32), composed);
    // And back by Shift+Tab.
    QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(chart->hasFocus());
    EXPECT_TRUE(chart->Navigation().FocusFrameShown());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The range arithmetic on its own

TEST(ViewNavigation, WheelFactorPerNotch)
{
    EXPECT_NEAR(static_cast<double>(TViewNavigation::WheelZoomFactor(120)), 0.72, 1e-15);
    EXPECT_NEAR(static_cast<double>(TViewNavigation::WheelZoomFactor(-120)), 1 / 0.72, 1e-15);
    EXPECT_NEAR(static_cast<double>(TViewNavigation::WheelZoomFactor(240)), 0.5184, 1e-15);
    EXPECT_NEAR(static_cast<double>(TViewNavigation::WheelZoomFactor(0)), 1.0, 0);
}

TEST(ViewNavigation, ReversedAndLogarithmicSpans)
{
    // A reversed axis zooms about its anchor and stays reversed.
    const TNavSpan reversed = TViewNavigation::ZoomAbout({780, 380, false}, 380, 0.5L);
    EXPECT_NEAR(static_cast<double>(reversed.Low), 580, 1e-12);
    EXPECT_NEAR(static_cast<double>(reversed.High), 380, 1e-12);
    // 1..10000 about 100 by a half in log terms: 10..1000.
    const TNavSpan log = TViewNavigation::ZoomAbout({1, 10000, true}, 100, 0.5L);
    EXPECT_NEAR(static_cast<double>(log.Low), 10, 1e-9);
    EXPECT_NEAR(static_cast<double>(log.High), 1000, 1e-9);
    // A tenth of four decades is 10^0.4 each way.
    const TNavSpan panned = TViewNavigation::Pan({1, 10000, true}, 0.1L);
    EXPECT_NEAR(static_cast<double>(panned.Low), std::pow(10.0, 0.4), 1e-9);
    // Fitting a reversed span keeps its direction.
    const TNavSpan fitted = TViewNavigation::FitIntoLimits({400, 300, false}, 380, 780);
    EXPECT_NEAR(static_cast<double>(fitted.Low), 480, 1e-12);
    EXPECT_NEAR(static_cast<double>(fitted.High), 380, 1e-12);
}

// The centred zoom of the + and - keys and of a window's zoom buttons, from 380..668 and from a
// view at the high limit, under both limit rules.
struct CentredZoomCase
{
    const char *name;
    double low, high;
    long double factor;
    TLimitRule rule;
    double newLow, newHigh;
};

void PrintTo(const CentredZoomCase &c, std::ostream *os)
{
    *os << c.name;
}

class ViewNavigationCentred : public ::testing::TestWithParam<CentredZoomCase>
{
};

TEST_P(ViewNavigationCentred, ZoomsAboutTheCentreAndHoldsTheLimitsByTheRule)
{
    const CentredZoomCase &c = GetParam();
    const TNavSpan view =
        TViewNavigation::ZoomCentred({c.low, c.high, false}, c.factor, 1e-10L, {380, 780, c.rule});
    EXPECT_NEAR(static_cast<double>(view.Low), c.newLow, 1e-9);
    EXPECT_NEAR(static_cast<double>(view.High), c.newHigh, 1e-9);
}

// 380..668 widened by 1.3 about 524 is 336.8..711.2: shifted inside it becomes 380..754.4, cut
// on each side 380..711.2. 572.64..780 widened about 676.32 is 541.536..811.104.
INSTANTIATE_TEST_SUITE_P(
    Rules, ViewNavigationCentred,
    ::testing::Values(
        CentredZoomCase{"OutAtLowLimitShift", 380, 668, 1.3L, TLimitRule::Shift, 380, 754.4},
        CentredZoomCase{"OutAtLowLimitClip", 380, 668, 1.3L, TLimitRule::ClipEachSide, 380, 711.2},
        CentredZoomCase{"OutAtHighLimitShift", 572.64, 780, 1.3L, TLimitRule::Shift, 510.432, 780},
        CentredZoomCase{"OutAtHighLimitClip", 572.64, 780, 1.3L, TLimitRule::ClipEachSide, 541.536,
                        780},
        CentredZoomCase{"InsideIn", 380, 780, 0.72L, TLimitRule::ClipEachSide, 436, 724},
        CentredZoomCase{"FullRangeOutClip", 380, 780, 1.3L, TLimitRule::ClipEachSide, 380, 780},
        CentredZoomCase{"FullRangeOutShift", 380, 780, 1.3L, TLimitRule::Shift, 380, 780}),
    [](const ::testing::TestParamInfo<CentredZoomCase> &info) {
        return std::string(info.param.name);
    });

TEST(ViewNavigation, CentredZoomKeepsTheMinimumWidthAboutTheCentre)
{
    // 575..585 at a minimum of 10: a zoom in would give 7.2, so the view stays 10 wide about 580.
    const TNavSpan view = TViewNavigation::ZoomCentred({575, 585, false}, 0.72L, 10, {});
    EXPECT_NEAR(static_cast<double>(view.Low), 575, 1e-12);
    EXPECT_NEAR(static_cast<double>(view.High), 585, 1e-12);
    // Limits that span nothing hold nothing back.
    const TNavSpan free = TViewNavigation::ZoomCentred({380, 780, false}, 2.0L, 0, {});
    EXPECT_NEAR(static_cast<double>(free.Low), 180, 1e-12);
    EXPECT_NEAR(static_cast<double>(free.High), 980, 1e-12);
}

// The pan clamp keeps the width and stops at the edge; the zoom clamp cuts the end.
TEST(ViewNavigation, StoreClampKeepsOrCutsTheWidth)
{
    const TNavSpan panned = TViewNavigation::ClampToLimits({350, 450, false}, 380, 780, true);
    EXPECT_NEAR(static_cast<double>(panned.Low), 380, 1e-12);
    EXPECT_NEAR(static_cast<double>(panned.High), 480, 1e-12);
    const TNavSpan cut = TViewNavigation::ClampToLimits({350, 800, false}, 380, 780, false);
    EXPECT_NEAR(static_cast<double>(cut.Low), 380, 1e-12);
    EXPECT_NEAR(static_cast<double>(cut.High), 780, 1e-12);
}

TEST_F(ChartNavigation, KeysCanCutTheViewAtEachLimitLikeAWindowsButtons)
{
    EXPECT_EQ(chart.ZoomKeyLimitRule(), TLimitRule::Shift);
    chart.SetZoomKeyLimitRule(TLimitRule::ClipEachSide);
    chart.SetViewRange(1, 380, 0, 668, 1);
    QTest::keyClick(&chart, Qt::Key_Minus);
    ExpectXRange(380, 711.2);
    // The wheel keeps shifting the view back inside: only the keys' centred zoom is cut.
    chart.SetViewRange(1, 381, 0, 581, 1);
    Notches(PlotRight, -Notch);
    ExpectXRange(380, 380 + 200 / 0.72);
    EXPECT_EQ(zoomPans, 2);
}
