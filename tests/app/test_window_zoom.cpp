// The spectrum window's two ways to zoom about the centre, the Zoom In / Zoom Out buttons and the
// chart's + / - keys, give the same view from every state: inside the visible window, at either
// limit, at the full range and at the axis' minimum width. Every way of zooming stops at the
// narrowest view, where the axis labels still differ from each other.
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"
#include "scale/VEX_Scale.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ZoomCase
{
    const char *name;
    double low, high;
    double minRange; // 0: the axis' own
};

void PrintTo(const ZoomCase &c, std::ostream *os)
{
    *os << c.name;
}

class WindowZoom : public ::testing::TestWithParam<ZoomCase>
{
protected:
    void SetUp() override
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        if (GetParam().minRange > 0)
            Chart().Scale1X()->SetMinRange(GetParam().minRange);
    }

    TDIdazi &Chart() { return *window.RCSpec; }

    struct TView
    {
        double low, high;
    };

    TView ShowAndDo(const std::function<void()> &action)
    {
        Chart().SetViewRange(1, GetParam().low, 0, GetParam().high, 1);
        action();
        return {Chart().Scale1X()->RangeLow(), Chart().Scale1X()->RangeHigh()};
    }

    TFrmLumera window;
};

TEST_P(WindowZoom, KeysAndButtonsGiveTheSameView)
{
    const TView keyIn = ShowAndDo([this] { QTest::keyClick(&Chart(), Qt::Key_Plus); });
    const TView buttonIn = ShowAndDo([this] { window.SBZoomInClick(); });
    EXPECT_EQ(keyIn.low, buttonIn.low);
    EXPECT_EQ(keyIn.high, buttonIn.high);

    const TView keyOut = ShowAndDo([this] { QTest::keyClick(&Chart(), Qt::Key_Minus); });
    const TView buttonOut = ShowAndDo([this] { window.SBZoomOutClick(); });
    EXPECT_EQ(keyOut.low, buttonOut.low);
    EXPECT_EQ(keyOut.high, buttonOut.high);
    // Both stay inside the visible window.
    EXPECT_GE(keyOut.low, VisibleLow);
    EXPECT_LE(keyOut.high, VisibleHigh);
}

// 380..668 is the view a wheel notch at the left edge leaves; from there the buttons' rule cuts
// the widened view at 380 and keeps 711.2 (the keys used to shift it to 754.4).
INSTANTIATE_TEST_SUITE_P(
    Views, WindowZoom,
    ::testing::Values(ZoomCase{"Inside", 436, 724, 0}, ZoomCase{"AtLowLimit", 380, 668, 0},
                      ZoomCase{"AtHighLimit", 572.64, 780, 0}, ZoomCase{"FullRange", 380, 780, 0},
                      ZoomCase{"AtMinimumWidth", 575, 585, 10}),
    [](const ::testing::TestParamInfo<ZoomCase> &info) { return std::string(info.param.name); });

TEST(WindowZoomRule, MinusAtTheLowLimitCutsLikeTheButton)
{
    TFrmLumera window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.RCSpec->SetViewRange(1, 380, 0, 668, 1);
    QTest::keyClick(window.RCSpec, Qt::Key_Minus);
    EXPECT_NEAR(window.RCSpec->Scale1X()->RangeLow(), 380, 1e-9);
    EXPECT_NEAR(window.RCSpec->Scale1X()->RangeHigh(), 711.2, 1e-9);
}

// ---------------------------------------------------------------------------------------------
// The narrowest view

constexpr int Notch = 120;
constexpr int PlotMiddleX = 396;
constexpr int PlotMiddleY = 50;

void WheelNotchIn(TDIdazi &chart)
{
    const QPointF at(PlotMiddleX, PlotMiddleY);
    QWheelEvent event(at, chart.mapToGlobal(at), QPoint(), QPoint(0, Notch), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &event);
}

struct LimitCase
{
    const char *name;
    // One step of the control towards a narrower view.
    void (*zoomIn)(TFrmLumera &window);
};

void PrintTo(const LimitCase &c, std::ostream *os)
{
    *os << c.name;
}

class ShownWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.RCSpec->setFocus();
    }

    double Low() { return window.RCSpec->Scale1X()->RangeLow(); }
    double High() { return window.RCSpec->Scale1X()->RangeHigh(); }

    TFrmLumera window;
};

class WindowZoomLimit : public ShownWindow, public ::testing::WithParamInterface<LimitCase>
{
};

// 400 x 0.72^19 is about 0.8 nm: twenty steps reach the limit from the full range whatever the
// control. At the limit Zoom In is disabled and neither the button's handler nor the + key nor the
// wheel changes the view by a single bit; Zoom Out enables Zoom In again.
TEST_P(WindowZoomLimit, StopsAtTheNarrowestViewAndDisablesZoomIn)
{
    constexpr int Steps = 20;
    for (int i = 0; i < Steps; ++i)
        GetParam().zoomIn(window);
    const double width = High() - Low();
    EXPECT_GE(width, TFrmLumera::MinViewWidth);
    EXPECT_LT(width, TFrmLumera::MinViewWidth * (1 + 1e-9));
    EXPECT_FALSE(window.SBZoomIn->isEnabled());
    EXPECT_TRUE(window.SBZoomOut->isEnabled());
    EXPECT_TRUE(window.SBReset->isEnabled());

    const double low = Low();
    const double high = High();
    window.SBZoomInClick();
    QTest::keyClick(window.RCSpec, Qt::Key_Plus);
    WheelNotchIn(*window.RCSpec);
    EXPECT_EQ(Low(), low);
    EXPECT_EQ(High(), high);
    EXPECT_FALSE(window.SBZoomIn->isEnabled());

    window.SBZoomOutClick();
    EXPECT_GT(High() - Low(), TFrmLumera::MinViewWidth * 1.2);
    EXPECT_TRUE(window.SBZoomIn->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Controls, WindowZoomLimit,
    ::testing::Values(LimitCase{"ZoomInButton", [](TFrmLumera &w) { w.SBZoomIn->click(); }},
                      LimitCase{"PlusKey",
                                [](TFrmLumera &w) { QTest::keyClick(w.RCSpec, Qt::Key_Plus); }},
                      LimitCase{"Wheel", [](TFrmLumera &w) { WheelNotchIn(*w.RCSpec); }}),
    [](const ::testing::TestParamInfo<LimitCase> &info) { return std::string(info.param.name); });

struct RangeCase
{
    const char *name;
    double low, high;           // asked for
    double shownLow, shownHigh; // shown
    bool zoomIn, zoomedOut;     // Zoom In enabled; Zoom Out and Reset enabled
};

void PrintTo(const RangeCase &c, std::ostream *os)
{
    *os << c.name;
}

class WindowRange : public ShownWindow, public ::testing::WithParamInterface<RangeCase>
{
};

// A picture's range is the window's own view: cut at the visible window, at least 1 nm wide, with
// the buttons as the window sets them after such a view.
TEST_P(WindowRange, ShowsTheViewAsTheWindowWouldWithItsButtons)
{
    const RangeCase &c = GetParam();
    window.ShowWavelengths(c.low, c.high);
    EXPECT_NEAR(Low(), c.shownLow, 1e-9);
    EXPECT_NEAR(High(), c.shownHigh, 1e-9);
    EXPECT_GE(std::fabs(High() - Low()), TFrmLumera::MinViewWidth);
    EXPECT_EQ(window.SBZoomIn->isEnabled(), c.zoomIn);
    EXPECT_EQ(window.SBZoomOut->isEnabled(), c.zoomedOut);
    EXPECT_EQ(window.SBReset->isEnabled(), c.zoomedOut);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, WindowRange,
    ::testing::Values(RangeCase{"Zoomed", 450, 480, 450, 480, true, true},
                      RangeCase{"Whole", 380, 780, 380, 780, true, false},
                      RangeCase{"BeyondTheVisibleWindow", 300, 900, 380, 780, true, false},
                      RangeCase{"CutAtTheLowEnd", 370, 400, 380, 400, true, true},
                      RangeCase{"NarrowerThanTheLimit", 580, 580.2, 579.6, 580.6, false, true},
                      RangeCase{"NarrowAtTheEdge", 379.5, 380.2, 380, 381, false, true},
                      RangeCase{"OutsideTheVisibleWindow", 800, 900, 779, 780, false, true}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

// The axis labels of every view from the full range down to the narrowest: at least two, each
// different from the one before, none in exponent form ("5.8E+02 nm" used to stand for all three
// labels of a view 0.0007 nm wide).
TEST_F(ShownWindow, AxisLabelsDifferAtEveryWidthDownToTheNarrowestView)
{
    constexpr double Centre = 580.3;
    std::vector<double> widths;
    for (double width = 400; width > TFrmLumera::MinViewWidth; width *= 0.93)
        widths.push_back(width);
    widths.push_back(TFrmLumera::MinViewWidth);
    for (const double width : widths) {
        window.ShowWavelengths(Centre - width / 2, Centre + width / 2);
        window.RCSpec->UpdateChart();
        const QStringList labels = window.RCSpec->XAxis(1).LabelTexts();
        const std::string view = std::to_string(width) + " nm wide";
        ASSERT_GE(labels.size(), 2) << view;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            EXPECT_FALSE(labels[i].contains(QLatin1Char('E')))
                << view << ": " << labels[i].toStdString();
            if (i > 0)
                EXPECT_NE(labels[i], labels[i - 1]) << view;
        }
    }
}

} // namespace
