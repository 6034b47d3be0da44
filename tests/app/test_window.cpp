// The spectrum window, built and shown headless: the first drawing, the display list of emission
// and absorption spectra, the pixels they give, the zoom buttons and their states, and the
// redraws that element, type and mouse ask for.
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"
#include "platform/Controls.h"
#include "tests/app/MeasuredLines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <vector>

namespace {

constexpr int Helium = 2;
constexpr int Lithium = 3;
constexpr int StripesAtFullRange = 785;
constexpr int StripesAfterZoomIn = 786;
// Every line or stripe is a pen move and a line in the display list.
constexpr int ItemsPerLine = 2;

class SpectrumWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
    }

    TDIdazi &Chart() { return *window.RCSpec; }
    double Low() { return Chart().Scale1X()->RangeLow(); }
    double High() { return Chart().Scale1X()->RangeHigh(); }

    // The x of every line (the first point of each move/line pair) with its colour.
    std::vector<std::pair<double, TColor>> Lines()
    {
        std::vector<std::pair<double, TColor>> lines;
        for (int i = 0; i + 1 < Chart().ItemCount(); i += ItemsPerLine) {
            const TDisplayItem &move = Chart().Item(i);
            const TDisplayItem &line = Chart().Item(i + 1);
            EXPECT_EQ(move.X1, line.X1);
            EXPECT_EQ(move.Y1, 0.0);
            EXPECT_EQ(line.Y1, 1.0);
            lines.emplace_back(line.X1, line.Color);
        }
        return lines;
    }

    // The continuum of the view 436 .. 724 after one Zoom In, then the element's lines in
    // black. The step is 288 / 785 = 0.36687898...; added up 785 times in doubles it ends a hair
    // below 724 (723.99999999997), so one more stripe is drawn, at 724.3668...: 786 stripes.
    void ExpectAbsorptionAfterZoomIn(int element)
    {
        ASSERT_EQ(Low(), 436.0);
        ASSERT_EQ(High(), 724.0);
        const auto lines = Lines();
        const size_t dark = static_cast<size_t>(LineCount(element));
        constexpr size_t stripes = StripesAfterZoomIn;
        ASSERT_EQ(lines.size(), stripes + dark);
        EXPECT_NEAR(lines[0].first, 436.3668789808917, 1e-9);
        EXPECT_NEAR(lines[1].first - lines[0].first, 0.36687898089171973, 1e-9);
        EXPECT_NEAR(lines[stripes - 2].first, 723.9999999999727, 1e-9);
        EXPECT_LT(lines[stripes - 2].first, 724.0);
        EXPECT_NEAR(lines[stripes - 1].first, 724.3668789808644, 1e-9);
        for (size_t i = 0; i < dark; ++i) {
            EXPECT_EQ(lines[stripes + i].first, LineWavelength(element, static_cast<int>(i) + 1));
            EXPECT_EQ(lines[stripes + i].second, clBlack);
        }
    }

    void ExpectView(double low, double high)
    {
        EXPECT_NEAR(Low(), low, 1e-9);
        EXPECT_NEAR(High(), high, 1e-9);
    }

    struct Buttons
    {
        bool ZoomOut;
        bool Reset;
    };
    void ExpectButtons(Buttons expected)
    {
        EXPECT_TRUE(window.SBZoomIn->isEnabled());
        EXPECT_EQ(window.SBZoomOut->isEnabled(), expected.ZoomOut);
        EXPECT_EQ(window.SBReset->isEnabled(), expected.Reset);
    }

    // A mid-plot row of what the chart shows.
    QRgb ScreenPixel(int x) { return Chart().ScreenImage().pixel(x, 50); }

    TFrmLumera window;
};

TEST_F(SpectrumWindow, ComponentsSitWhereTheWindowPutsThem)
{
    EXPECT_EQ(window.size(), QSize(TFrmLumera::ClientWidth, TFrmLumera::ClientHeight));
    // The design size is the smallest; the window may grow (tests/app/test_window_size.cpp).
    EXPECT_EQ(window.minimumSize(), window.size());
    EXPECT_EQ(Chart().geometry(), QRect(0, 0, 785, 121));
    EXPECT_EQ(window.ComboBox1->geometry(), QRect(16, 152, 145, 24));
    EXPECT_EQ(window.RGSpecType->geometry(), QRect(176, 136, 185, 57));
    EXPECT_EQ(window.SBZoomOut->geometry(), QRect(400, 136, 121, 29));
    EXPECT_EQ(window.SpeedButton2->geometry(), QRect(656, 168, 121, 29));
    EXPECT_EQ(window.Memo1->geometry(), QRect(0, 204, 787, 55));
    EXPECT_TRUE(window.Memo1->isReadOnly());
    EXPECT_EQ(window.ComboBox1->Items().size(), ElementCount);
    EXPECT_EQ(window.RGSpecType->Items(),
              QStringList({QStringLiteral("LX_Emission"), QStringLiteral("LX_Absorption")}));
    EXPECT_FALSE(window.SBReset->icon().isNull());
    EXPECT_FALSE(window.SpeedButton1->icon().isNull());
    EXPECT_FALSE(window.SpeedButton2->icon().isNull());
    EXPECT_EQ(Chart().MouseAction(), maPanHoriz);
    EXPECT_FALSE(Chart().MouseCursorFixed());
    EXPECT_FALSE(Chart().Loading());
    EXPECT_EQ(Chart().Geometry().PlotWidth(), 761);
}

TEST_F(SpectrumWindow, StartsWithHeliumAbsorptionAtTheFullRange)
{
    EXPECT_EQ(window.ComboBox1->ItemIndex(), 1);
    EXPECT_EQ(window.RGSpecType->ItemIndex(), 1);
    ExpectView(380, 780);
    ExpectButtons({false, false});
    EXPECT_DOUBLE_EQ(static_cast<double>(Chart().RangeLimitXLow()), 380.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(Chart().RangeLimitXHigh()), 780.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(Chart().RangeLimitYHigh()), 1.0);
}

TEST_F(SpectrumWindow, HeliumAbsorptionIsAContinuumThenBlackLines)
{
    const std::vector<TMeasuredLine> helium = MeasuredLines(Helium);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), StripesAtFullRange + helium.size());
    // Stripes 400 / 785 = 0.50955414... nm apart from one step above 380; the 785th lands a
    // rounding error above 780 (780.0000000000102) and is the last. Each has the colour of its
    // own wavelength.
    EXPECT_NEAR(lines[0].first, 380.50955414012736, 1e-9);
    EXPECT_NEAR(lines[392].first, 580.2547770700614, 1e-9);
    EXPECT_NEAR(lines[StripesAtFullRange - 2].first, 779.4904458598828, 1e-9);
    EXPECT_NEAR(lines[StripesAtFullRange - 1].first, 780.0000000000102, 1e-9);
    EXPECT_GT(lines[StripesAtFullRange - 1].first, 780.0);
    for (int i = 0; i < StripesAtFullRange; ++i) {
        SCOPED_TRACE(i);
        const auto &stripe = lines[static_cast<size_t>(i)];
        if (i > 0) {
            EXPECT_NEAR(stripe.first - lines[static_cast<size_t>(i) - 1].first, 0.50955414012738853,
                        1e-9);
        }
        EXPECT_EQ(stripe.second, WavelengthToColor(stripe.first));
    }
    for (size_t i = 0; i < helium.size(); ++i) {
        const auto &line = lines[StripesAtFullRange + i];
        EXPECT_EQ(line.first, helium[i].Wavelength);
        EXPECT_EQ(line.second, clBlack);
    }
    // On screen: a line's column is black, the rainbow between them is coloured.
    const int column = Chart().DataToPixel(1, helium.front().Wavelength, 0.5).x();
    EXPECT_EQ(ScreenPixel(column), qRgb(0, 0, 0));
    const int green = Chart().DataToPixel(1, 530, 0.5).x();
    bool blackNear = false;
    for (const TMeasuredLine &line : helium)
        blackNear |= std::abs(Chart().DataToPixel(1, line.Wavelength, 0).x() - green) < 2;
    ASSERT_FALSE(blackNear);
    EXPECT_GT(qGreen(ScreenPixel(green)), 200);
}

TEST_F(SpectrumWindow, LithiumEmissionShowsItsMeasuredLinesInTheirColours)
{
    window.ComboBox1->SetItemIndex(Lithium - 1);
    window.RGSpecType->SetItemIndex(0);
    window.Redraw();
    const std::vector<TMeasuredLine> lithium = MeasuredLines(Lithium);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), lithium.size());
    // Lines closer than a pixel share a column; the one drawn last shows there.
    std::map<int, TColor> columns;
    for (size_t i = 0; i < lithium.size(); ++i) {
        const double w = lithium[i].Wavelength;
        SCOPED_TRACE(w);
        EXPECT_EQ(lines[i].first, w);
        EXPECT_EQ(lines[i].second, WavelengthToColor(w));
        columns[Chart().DataToPixel(1, w, 0.5).x()] = WavelengthToColor(w);
    }
    for (const auto &[column, colour] : columns)
        EXPECT_EQ(ScreenPixel(column) & 0xFFFFFF, ToQColor(colour).rgb() & 0xFFFFFF) << column;
    // Everything else across the plot is the white plot area.
    const TChartGeometry g = Chart().Geometry();
    int coloured = 0;
    for (int x = g.PlotLeft() + 1; x < g.PlotRight(); ++x) {
        if (ScreenPixel(x) != qRgb(255, 255, 255)) {
            ++coloured;
            EXPECT_TRUE(columns.count(x)) << "unexpected colour at column " << x;
        }
    }
    EXPECT_EQ(coloured, static_cast<int>(columns.size()));
}

// The zoom rules from the full range, as sequences of button clicks.
TEST_F(SpectrumWindow, ZoomSequences)
{
    struct Step
    {
        const char *Click;
        double Low;
        double High;
        Buttons After;
    };
    const std::vector<Step> steps = {
        {"in", 436, 724, {true, true}},
        {"in", 476.32, 683.68, {true, true}},
        {"reset", 380, 780, {false, false}},
        {"in", 436, 724, {true, true}},
        {"out", 392.8, 767.2, {true, true}},
        // Reaching the full range leaves Zoom Out enabled; the click that changes nothing greys it.
        {"out", 380, 780, {true, true}},
        {"out", 380, 780, {false, true}},
        {"reset", 380, 780, {false, false}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(std::string(step.Click) + " to " + std::to_string(step.Low));
        const QString click = QLatin1String(step.Click);
        if (click == QLatin1String("in"))
            window.SBZoomIn->click();
        else if (click == QLatin1String("out"))
            window.SBZoomOut->click();
        else
            window.SBReset->click();
        ExpectView(step.Low, step.High);
        ExpectButtons(step.After);
    }
}

TEST_F(SpectrumWindow, ZoomOutAfterPanToTheRightLimitClipsOnlyTheHighSide)
{
    window.SBZoomIn->click();
    window.SBZoomIn->click();
    Chart().SetViewRange(1, 572.64, 0, 780, 1); // where a pan to the right limit ends
    window.SBZoomOut->click();
    ExpectView(541.536, 780);
}

TEST_F(SpectrumWindow, ZoomClickRepaintsOnceAndRefreshesTheDataTwice)
{
    const int paints = Chart().PaintCount();
    const int refreshes = Chart().DataRefreshCount();
    window.SBZoomIn->click();
    EXPECT_EQ(Chart().PaintCount() - paints, 1);
    EXPECT_EQ(Chart().DataRefreshCount() - refreshes, 2);
}

TEST_F(SpectrumWindow, ContinuumFollowsTheViewWithFinerSteps)
{
    window.SBZoomIn->click();
    ExpectView(436, 724);
    ExpectAbsorptionAfterZoomIn(Helium);
}

TEST_F(SpectrumWindow, ElementAndTypeChangesKeepRangeAndButtons)
{
    window.SBZoomIn->click();
    for (int element = 1; element <= ElementCount; ++element) {
        for (int type = 0; type <= 1; ++type) {
            SCOPED_TRACE(element * 10 + type);
            window.ComboBox1->SetItemIndex(element - 1);
            window.ComboBox1Change(window.ComboBox1);
            window.RGSpecType->SetItemIndex(type);
            window.RGSpecTypeClick(window.RGSpecType);
            ExpectView(436, 724);
            ExpectButtons({true, true});
            if (type == 0)
                EXPECT_EQ(Lines().size(), static_cast<size_t>(LineCount(element)));
            else
                ExpectAbsorptionAfterZoomIn(element);
        }
    }
}

TEST_F(SpectrumWindow, UserPicksOfElementAndTypeRedraw)
{
    window.RGSpecType->Button(0)->click();
    EXPECT_EQ(Lines().size(), static_cast<size_t>(LineCount(Helium)));
    window.ComboBox1->setCurrentIndex(0);
    emit window.ComboBox1->activated(0);
    EXPECT_EQ(Lines().size(), static_cast<size_t>(LineCount(1)));
}

TEST_F(SpectrumWindow, MouseReleaseRedrawsAndADragPansWithinTheWindow)
{
    const int refreshes = Chart().DataRefreshCount();
    QTest::mouseClick(&Chart(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 50));
    EXPECT_EQ(Chart().DataRefreshCount() - refreshes, 2);

    window.SBZoomIn->click();
    window.SBZoomIn->click();
    const double width = High() - Low();
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(p), Chart().mapToGlobal(QPointF(p)), b, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&Chart(), &event);
    };
    send(QEvent::MouseButtonPress, {100, 50}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {100, 50}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, {700, 50}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {700, 50}, Qt::LeftButton, Qt::NoButton);
    // Dragged right as far as the view goes: it stops at 380 with its width.
    ExpectView(380, 380 + width);
    ExpectButtons({true, true});
    // The display list was rebuilt for the panned view 380 .. 587.36: the first stripe one
    // step of 207.36 / 785 above 380.
    EXPECT_NEAR(width, 207.36, 1e-9);
    EXPECT_NEAR(Lines()[0].first, 380.26415286624206, 1e-9);
}

struct ReleaseCase
{
    const char *Name;
    QPoint At;
    Qt::MouseButton Button;
};

// Test names in ctest show the case, not its bytes.
void PrintTo(const ReleaseCase &c, std::ostream *os)
{
    *os << c.Name;
}

class SpectrumWindowRelease : public SpectrumWindow,
                              public ::testing::WithParamInterface<ReleaseCase>
{
};

// Any button released anywhere over the chart redraws, even when nothing was panned: an
// absorption redraw refreshes the data twice (continuum, then the dark lines) and rebuilds the
// display list. The display list is emptied first, so only a redraw can bring it back.
TEST_P(SpectrumWindowRelease, RedrawsWhereverOnTheChart)
{
    const ReleaseCase &c = GetParam();
    Chart().ClearItems();
    ASSERT_EQ(Chart().ItemCount(), 0);
    const int refreshes = Chart().DataRefreshCount();
    QTest::mouseClick(&Chart(), c.Button, Qt::NoModifier, c.At);
    EXPECT_EQ(Chart().DataRefreshCount() - refreshes, 2);
    EXPECT_EQ(Lines().size(), StripesAtFullRange + static_cast<size_t>(LineCount(Helium)));
    ExpectView(380, 780);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SpectrumWindowRelease,
    ::testing::Values(ReleaseCase{"LeftInThePlot", {300, 50}, Qt::LeftButton},
                      ReleaseCase{"LeftInTheTopLeftCorner", {2, 2}, Qt::LeftButton},
                      ReleaseCase{"LeftOverTheScale", {400, 105}, Qt::LeftButton},
                      ReleaseCase{"LeftInTheRightMargin", {781, 60}, Qt::LeftButton},
                      ReleaseCase{"RightInThePlot", {500, 40}, Qt::RightButton},
                      ReleaseCase{"MiddleOverTheScale", {200, 110}, Qt::MiddleButton}),
    [](const ::testing::TestParamInfo<ReleaseCase> &info) { return info.param.Name; });

TEST_F(SpectrumWindow, ExitButtonClosesTheWindow)
{
    ASSERT_TRUE(window.isVisible());
    window.SpeedButton2->click();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
