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
#include <vector>

namespace {

constexpr int Helium = 2;
constexpr int Lithium = 3;
constexpr int StripesAtFullRange = 785;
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

    // The continuum of the current view: stripes one step apart from one step above the low end
    // up to the first that reaches the high end (785 or, by rounding, 786 of them), then the
    // element's lines in black.
    void ExpectAbsorption(int element)
    {
        const auto lines = Lines();
        const size_t dark = static_cast<size_t>(LineCount(element));
        ASSERT_GT(lines.size(), dark + 1);
        const size_t stripes = lines.size() - dark;
        EXPECT_GE(stripes, static_cast<size_t>(StripesAtFullRange));
        EXPECT_LE(stripes, static_cast<size_t>(StripesAtFullRange + 1));
        const double step = (High() - Low()) / StripesAtFullRange;
        EXPECT_NEAR(lines[0].first, Low() + step, 1e-9);
        EXPECT_NEAR(lines[1].first - lines[0].first, step, 1e-9);
        EXPECT_GE(lines[stripes - 1].first, High());
        EXPECT_LT(lines[stripes - 2].first, High());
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
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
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
    const double step = 400.0 / 785;
    double x = 380;
    for (int i = 0; i < StripesAtFullRange; ++i) {
        x += step;
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(lines[static_cast<size_t>(i)].first, x);
        EXPECT_EQ(lines[static_cast<size_t>(i)].second, WavelengthToColor(x));
    }
    EXPECT_GT(lines[StripesAtFullRange - 1].first, 780.0);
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
    ExpectAbsorption(Helium);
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
                ExpectAbsorption(element);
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
    // The display list was rebuilt for the panned view.
    EXPECT_NEAR(Lines()[0].first, 380 + width / 785, 1e-9);
}

TEST_F(SpectrumWindow, ExitButtonClosesTheWindow)
{
    ASSERT_TRUE(window.isVisible());
    window.SpeedButton2->click();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
