// The Sun's band: its continuum with the Fraunhofer lines and their letters, and the layout that
// keeps letters from being drawn over each other.
#include "app/data/Fraunhofer.h"
#include "app/data/SpectralLines.h"
#include "app/physics/BlackBody.h"
#include "app/views/BandDrawing.h"
#include "app/views/LabelLayout.h"
#include "chart/VEX_didazi.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int ControlWidth = 785;

TViewDescription Sun()
{
    TViewDescription view;
    view.Sun = true;
    return view;
}

bool HasLineAt(const TBandPicture &band, double wavelength)
{
    return std::any_of(band.Lines.begin(), band.Lines.end(),
                       [&](const TBandStroke &line) { return line.X == wavelength; });
}

TEST(Fraunhofer, TableIsTheDataFileInAscendingOrder)
{
    const auto lines = FraunhoferLines();
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), [](const auto &a, const auto &b) {
        return a.Wavelength < b.Wavelength;
    }));
    EXPECT_STREQ(lines.front().Letter, "L");
    EXPECT_DOUBLE_EQ(lines.front().Wavelength, 382.04);
    EXPECT_STREQ(lines.back().Letter, "A");
    EXPECT_STREQ(lines.back().Origin, "O2");
}

TEST(SunBand, IsTheContinuumAt5772KWithEveryFraunhoferLineBlack)
{
    const TBandPicture band = BuildBand(Sun(), VisibleLow, VisibleHigh, ControlWidth);
    ASSERT_EQ(band.Continuum.size(), 785u);
    for (const TBandStroke &stripe : band.Continuum) {
        EXPECT_EQ(stripe.Color, ScaleColor(WavelengthToColor(stripe.X),
                                           Physics::ContinuumFactor(stripe.X, SunTemperature)));
    }
    for (const double wavelength : {589.00, 589.59, 656.28, 486.13, 518.36, 396.85, 393.37})
        EXPECT_TRUE(HasLineAt(band, wavelength)) << wavelength;
    ASSERT_EQ(band.Lines.size(), FraunhoferLines().size());
    for (const TBandStroke &line : band.Lines)
        EXPECT_EQ(line.Color, clBlack);
    ASSERT_EQ(band.Labels.size(), FraunhoferLines().size());
    EXPECT_STREQ(band.Labels.front().Text, "L");
}

TEST(SunBand, LabelsOnlyTheLinesInTheViewAndShiftsWithTheVelocity)
{
    TViewDescription view = Sun();
    view.Velocity = 3000.0;
    const TBandPicture band = BuildBand(view, 640.0, 700.0, ControlWidth);
    std::vector<std::string> letters;
    for (const TBandLabel &label : band.Labels)
        letters.push_back(label.Text);
    // C (656.28 nm) lands at 662.88 nm; B (686.72) at 693.6; a (627.66) at 634 leaves the view.
    EXPECT_EQ(letters, (std::vector<std::string>{"C", "B"}));
    EXPECT_NEAR(band.Labels.front().X, 662.88, 0.005);
}

TEST(SunBand, MainLettersComeBeforeGroupsAndSmallLetters)
{
    const TBandPicture band = BuildBand(Sun(), VisibleLow, VisibleHigh, ControlWidth);
    auto priority = [&](const char *letter) {
        for (const TBandLabel &label : band.Labels)
            if (std::strcmp(label.Text, letter) == 0)
                return label.Priority;
        return -1;
    };
    EXPECT_LT(priority("C"), priority("D2"));
    EXPECT_LT(priority("D2"), priority("b1"));
    EXPECT_LT(priority("C"), priority("G'"));
    EXPECT_LT(priority("h"), priority("b1"));
}

struct TLayoutCase
{
    std::string Name;
    std::vector<TLabelBox> Labels;
    int Rows;
    std::vector<int> Expected;
};

class LabelLayout : public ::testing::TestWithParam<TLayoutCase>
{
};

TEST_P(LabelLayout, StacksOrThinsOverlappingLabels)
{
    EXPECT_EQ(LayOutLabels(GetParam().Labels, GetParam().Rows, 2.0), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LabelLayout,
    ::testing::Values(
        TLayoutCase{"ApartShareTheFirstRow", {{10, 8, 0}, {30, 8, 0}}, 1, {0, 0}},
        TLayoutCase{"GapTooSmallIsAnOverlap", {{10, 8, 0}, {19, 8, 0}}, 1, {0, ThinnedLabel}},
        TLayoutCase{"GapJustEnoughFits", {{10, 8, 0}, {20, 8, 0}}, 1, {0, 0}},
        TLayoutCase{
            "OverlapGoesUpARow", {{10, 8, 0}, {12, 8, 0}, {14, 8, 0}}, 2, {0, 1, ThinnedLabel}},
        TLayoutCase{"ImportantLabelWinsTheRow", {{10, 8, 2}, {12, 8, 0}}, 1, {ThinnedLabel, 0}},
        TLayoutCase{"EqualPrioritiesKeepTheOrder", {{12, 8, 1}, {10, 8, 1}}, 1, {0, ThinnedLabel}},
        TLayoutCase{"ThinnedLabelLeavesRoomForLaterOnes",
                    {{10, 8, 0}, {16, 8, 0}, {22, 8, 0}},
                    1,
                    {0, ThinnedLabel, 0}},
        TLayoutCase{"NoRowsThinsEverything", {{10, 8, 0}}, 0, {ThinnedLabel}},
        TLayoutCase{"NoLabels", {}, 1, {}}),
    [](const auto &info) { return info.param.Name; });

// The letters in a real chart: every one shown lies above the band, and no two in a row overlap.
TEST(SunInChart, LettersAboveThePlotNeverOverlap)
{
    TDIdazi chart;
    chart.resize(ControlWidth, 121);
    chart.SetMarginTop(20);
    chart.SetViewRange(1, VisibleLow, 0, VisibleHigh, 1);
    DrawView(chart, Sun());
    std::map<double, std::vector<std::pair<int, int>>> rows;
    const QFontMetrics metrics(chart.Font().ToQFont());
    for (int n = 1; n <= TCustomDIdazi::TextLabelCount; ++n) {
        const TTextLabel &label = *chart.TextLabels(n);
        if (label.Mode() == tlOff || !label.Visible())
            continue;
        const int centre = chart.TextLabelAnchor(label).x();
        const int width = metrics.horizontalAdvance(label.Caption());
        rows[label.PosY()].push_back({centre - width / 2, centre + width / 2});
    }
    ASSERT_EQ(rows.size(), 2u) << "K and H stack";
    std::size_t shown = 0;
    for (auto &[y, spans] : rows) {
        shown += spans.size();
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 1; i < spans.size(); ++i)
            EXPECT_LT(spans[i - 1].second, spans[i].first) << "row at " << y;
    }
    EXPECT_GE(shown, 10u);
    // The band stands below the letters: its lines stop short of the plot's top.
    const int bandTop = chart.DataToPixel(1, 0, chart.Item(1).Y1).y();
    const int plotTop = chart.DataToPixel(1, 0, 1).y();
    EXPECT_GT(rows.begin()->first, plotTop + 8) << "the upper row lies inside the plot";
    EXPECT_GE(bandTop, static_cast<int>(rows.rbegin()->first));

    // Back to an element: the letters go.
    DrawView(chart, TViewDescription{});
    for (int n = 1; n <= TCustomDIdazi::TextLabelCount; ++n)
        EXPECT_EQ(chart.TextLabels(n)->Mode(), tlOff) << n;
}

} // namespace
