// The spectrum window's two ways to zoom about the centre, the Zoom In / Zoom Out buttons and the
// chart's + / - keys, give the same view from every state: inside the visible window, at either
// limit, at the full range and at the axis' minimum width.
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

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

} // namespace
