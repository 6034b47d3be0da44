// One band of a view: with the default options exactly the window's classic drawing; with line
// strength each line weighted by its relative intensity, the stronger drawn last; dark emission
// on black; and the band's display list in a chart.
#include "app/data/Elements.h"
#include "app/data/SpectralLines.h"
#include "app/views/BandDrawing.h"
#include "app/views/LineStrength.h"
#include "chart/VEX_didazi.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int Helium = 2;
constexpr int Sodium = 11;
constexpr int Mercury = 80;
constexpr int Astatine = 85;
constexpr int ControlWidth = 785;

TViewDescription View(int z, bool emission, bool strength = false, bool dark = false)
{
    TViewDescription view;
    view.Band = {z, emission};
    view.LineStrength = strength;
    view.Dark = dark;
    return view;
}

const TBandStroke *StrokeAt(const TBandPicture &band, double wavelength)
{
    for (const TBandStroke &line : band.Lines)
        if (line.X == wavelength)
            return &line;
    return nullptr;
}

TEST(Band, DefaultEmissionIsEveryLineInItsRuleColourOnWhiteInOrder)
{
    const TBandPicture band = BuildBand(View(Sodium, true), VisibleLow, VisibleHigh, ControlWidth);
    EXPECT_EQ(band.Background, clWhite);
    EXPECT_TRUE(band.Continuum.empty());
    const auto lines = ElementLines(Sodium);
    ASSERT_EQ(band.Lines.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(band.Lines[i],
                  (TBandStroke{lines[i].Wavelength, WavelengthToColor(lines[i].Wavelength), 1}));
    }
}

TEST(Band, DefaultAbsorptionIsTheRainbowWithBlackLines)
{
    const TBandPicture band = BuildBand(View(Helium, false), VisibleLow, VisibleHigh, ControlWidth);
    // One stripe per pixel of the control, the first one step above the low end, the last just
    // above 780 nm.
    ASSERT_EQ(band.Continuum.size(), 785u);
    const double step = 400.0 / ControlWidth;
    EXPECT_DOUBLE_EQ(band.Continuum.front().X, VisibleLow + step);
    EXPECT_GT(band.Continuum.back().X, VisibleHigh);
    EXPECT_EQ(band.Continuum[100].Color, WavelengthToColor(band.Continuum[100].X));
    ASSERT_EQ(band.Lines.size(), static_cast<size_t>(LineCount(Helium)));
    for (int i = 1; i <= LineCount(Helium); ++i)
        EXPECT_EQ(band.Lines[i - 1], (TBandStroke{LineWavelength(Helium, i), clBlack, 1}));
}

TEST(Band, DarkPutsOnlyEmissionOnBlack)
{
    const TBandPicture emission =
        BuildBand(View(Sodium, true, false, true), VisibleLow, VisibleHigh, ControlWidth);
    EXPECT_EQ(emission.Background, clBlack);
    EXPECT_EQ(StrokeAt(emission, 589.00)->Color, WavelengthToColor(589.00));
    // The rainbow covers the plot: an absorption band keeps the chart's white behind it.
    EXPECT_EQ(BuildBand(View(Sodium, false, false, true), 500, 600, ControlWidth).Background,
              clWhite);
}

TEST(Band, StrengthWeighsEmissionLinesTowardsTheBackgroundAndDrawsTheStrongestLast)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        const TBandPicture band =
            BuildBand(View(Mercury, true, true, dark), VisibleLow, VisibleHigh, ControlWidth);
        const TColor background = dark ? clBlack : clWhite;
        ASSERT_EQ(band.Lines.size(), ElementLines(Mercury).size());
        // Hg I 435.83 nm is the strongest of its spectrum: full colour. 554.96 nm (50 of 12000)
        // sits on the floor.
        EXPECT_EQ(StrokeAt(band, 435.83)->Color, WavelengthToColor(435.83));
        EXPECT_EQ(StrokeAt(band, 554.96)->Color,
                  MixColor(background, WavelengthToColor(554.96), StrengthFloor));
        EXPECT_EQ(StrokeAt(band, 554.96)->Width, 1);
        // Weights never fall as the drawing goes on.
        const auto lines = ElementLines(Mercury);
        auto weightOf = [&](double x) {
            for (size_t i = 0; i < lines.size(); ++i)
                if (lines[i].Wavelength == x)
                    return LineWeight(RelativeStrength(lines, i));
            return -1.0;
        };
        for (size_t i = 1; i < band.Lines.size(); ++i)
            EXPECT_LE(weightOf(band.Lines[i - 1].X), weightOf(band.Lines[i].X)) << i;
        EXPECT_EQ(weightOf(band.Lines.back().X), 1.0);
    }
}

TEST(Band, StrengthMakesStrongAbsorptionLinesDarkerAndWider)
{
    const TBandPicture band =
        BuildBand(View(Mercury, false, true), VisibleLow, VisibleHigh, ControlWidth);
    const TBandStroke *strong = StrokeAt(band, 435.83);
    const TBandStroke *faint = StrokeAt(band, 554.96);
    ASSERT_TRUE(strong && faint);
    EXPECT_EQ(strong->Color, clBlack);
    EXPECT_EQ(strong->Width, 3);
    EXPECT_EQ(faint->Width, 1);
    EXPECT_EQ(faint->Color, MixColor(WavelengthToColor(554.96), clBlack, StrengthFloor));
    EXPECT_NE(faint->Color, clBlack);
}

TEST(Band, AnElementWithoutLinesShowsNone)
{
    EXPECT_TRUE(
        BuildBand(View(Astatine, true), VisibleLow, VisibleHigh, ControlWidth).Lines.empty());
    EXPECT_EQ(
        BuildBand(View(Astatine, false), VisibleLow, VisibleHigh, ControlWidth).Continuum.size(),
        785u);
}

struct WeightCase
{
    const char *Name;
    double Share;
    double Weight;
    TLineStrengthClass Class;
};

void PrintTo(const WeightCase &c, std::ostream *os)
{
    *os << c.Name;
}

class LineWeightTable : public ::testing::TestWithParam<WeightCase>
{
};

// Weight 1 + log10(r) / 3, floor 0.25; strong from r = 0.3, medium from r = 0.03.
TEST_P(LineWeightTable, FollowsTheLogarithmOfTheShare)
{
    const WeightCase &c = GetParam();
    EXPECT_NEAR(LineWeight(c.Share), c.Weight, 1e-12);
    EXPECT_EQ(LineStrengthClass(c.Share), c.Class);
}

INSTANTIATE_TEST_SUITE_P(
    Shares, LineWeightTable,
    ::testing::Values(
        WeightCase{"Strongest", 1.0, 1.0, TLineStrengthClass::Strong},
        WeightCase{"Half", 0.5, 1.0 + std::log10(0.5) / 3, TLineStrengthClass::Strong},
        WeightCase{"StrongThreshold", 0.3, 1.0 + std::log10(0.3) / 3, TLineStrengthClass::Strong},
        WeightCase{"JustBelowStrong", 0.2999, 1.0 + std::log10(0.2999) / 3,
                   TLineStrengthClass::Medium},
        WeightCase{"Tenth", 0.1, 2.0 / 3.0, TLineStrengthClass::Medium},
        WeightCase{"MediumThreshold", 0.03, 1.0 + std::log10(0.03) / 3, TLineStrengthClass::Medium},
        WeightCase{"Hundredth", 0.01, 1.0 / 3.0, TLineStrengthClass::Faint},
        WeightCase{"OnTheFloor", 0.004, StrengthFloor, TLineStrengthClass::Faint},
        WeightCase{"Zero", 0.0, StrengthFloor, TLineStrengthClass::Faint},
        WeightCase{"Negative", -1.0, StrengthFloor, TLineStrengthClass::Faint},
        WeightCase{"NotANumber", std::nan(""), StrengthFloor, TLineStrengthClass::Faint}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(LineStrengthColours, MixChannelByChannel)
{
    EXPECT_EQ(MixColor(clWhite, clBlack, 0.0), clWhite);
    EXPECT_EQ(MixColor(clWhite, clBlack, 1.0), clBlack);
    // 255 + (0 - 255) x 0.25 = 191.25 in each channel.
    EXPECT_EQ(MixColor(clWhite, clBlack, 0.25), 0xBFBFBF);
    // Red stays, green and blue move a quarter of the way from 0 to 255 (63.75).
    EXPECT_EQ(MixColor(clRed, clWhite, 0.25), 0x4040FF);
    EXPECT_EQ(MixColor(clRed, clWhite, 2.0), clWhite);
    EXPECT_EQ(AbsorptionLineWidth(1.0), 3);
    EXPECT_EQ(AbsorptionLineWidth(0.9), 3);
    EXPECT_EQ(AbsorptionLineWidth(0.6), 2);
    EXPECT_EQ(AbsorptionLineWidth(StrengthFloor), 1);
}

TEST(BandInChart, AbsorptionIsContinuumThenLinesAndTheLineWidthIsRestored)
{
    TDIdazi chart;
    chart.SetBounds(0, 0, ControlWidth, 121);
    chart.Scale1X()->SetRangeHigh(VisibleHigh);
    chart.Scale1X()->SetRangeLow(VisibleLow);
    chart.SetLineWidth(1);
    DrawView(chart, View(Mercury, false, true));
    const size_t lines = ElementLines(Mercury).size();
    ASSERT_EQ(chart.ItemCount(), static_cast<int>(2 * (785 + lines)));
    const TDisplayItem &firstStripe = chart.Item(1);
    EXPECT_EQ(firstStripe.LineWidth, 1);
    const TDisplayItem &lastLine = chart.Item(chart.ItemCount() - 1);
    EXPECT_EQ(lastLine.Y1, 1.0);
    EXPECT_EQ(lastLine.Color, clBlack);
    EXPECT_EQ(lastLine.LineWidth, 3);
    EXPECT_EQ(chart.LineWidth(), 1);
    EXPECT_EQ(chart.ChartColor(), clWhite);
    DrawView(chart, View(Mercury, true, false, true));
    EXPECT_EQ(chart.ChartColor(), clBlack);
    EXPECT_EQ(chart.ItemCount(), static_cast<int>(2 * lines));
    DrawView(chart, View(Mercury, true));
    EXPECT_EQ(chart.ChartColor(), clWhite);
}

// Thick lines for a projector: two pixels wider, at most four; the continuum's stripes stay one
// pixel wide. Mercury in absorption by strength has lines 1, 2 and 3 pixels wide.
TEST(BandInChart, ThickLinesAreTwoPixelsWiderUpToFourAndTheContinuumStaysThin)
{
    TDIdazi chart;
    chart.SetBounds(0, 0, ControlWidth, 121);
    chart.Scale1X()->SetRangeHigh(VisibleHigh);
    chart.Scale1X()->SetRangeLow(VisibleLow);
    for (const bool strength : {false, true}) {
        SCOPED_TRACE(strength);
        TViewDescription view = View(Mercury, false, strength);
        const TBandPicture plain = BuildBand(view, VisibleLow, VisibleHigh, ControlWidth);
        view.ThickLines = true;
        DrawView(chart, view);
        const size_t stripes = plain.Continuum.size();
        ASSERT_EQ(chart.ItemCount(), static_cast<int>(2 * (stripes + plain.Lines.size())));
        for (size_t i = 0; i < stripes; ++i)
            ASSERT_EQ(chart.Item(static_cast<int>(2 * i + 1)).LineWidth, 1) << i;
        for (size_t i = 0; i < plain.Lines.size(); ++i) {
            const int expected = std::min(plain.Lines[i].Width + 2, 4);
            EXPECT_EQ(chart.Item(static_cast<int>(2 * (stripes + i) + 1)).LineWidth, expected)
                << plain.Lines[i].X;
        }
    }
    TBandPicture widths;
    for (int width : {1, 2, 3})
        widths.Lines.push_back({500.0, clBlack, width});
    ThickenLines(widths);
    EXPECT_EQ(widths.Lines[0].Width, 3);
    EXPECT_EQ(widths.Lines[1].Width, 4);
    EXPECT_EQ(widths.Lines[2].Width, 4);
}

TEST(ViewDescription, DefaultsToHeliumAbsorptionWithoutOptions)
{
    const TViewDescription view;
    EXPECT_EQ(view, View(Helium, false));
    EXPECT_FALSE(view == View(Helium, false, true));
    EXPECT_FALSE(view == View(Helium, false, false, true));
}

} // namespace
