// The light source of a view: a glowing body's continuum behind an absorption band and the shift
// of a moving source's lines. Without either option every band is the classic one.
#include "app/data/Elements.h"
#include "app/data/SpectralLines.h"
#include "app/physics/BlackBody.h"
#include "app/physics/Doppler.h"
#include "app/views/BandDrawing.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int Hydrogen = 1;
constexpr int Helium = 2;
constexpr int ControlWidth = 785;

TViewDescription View(int z, bool emission)
{
    TViewDescription view;
    view.Band = {z, emission};
    return view;
}

// The brightness of a colour as the eye sorts two of them: its strongest channel.
int Brightness(TColor colour)
{
    return std::max({colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF});
}

TColor StripeNear(const TBandPicture &band, double wavelength)
{
    const auto nearest = std::min_element(
        band.Continuum.begin(), band.Continuum.end(), [&](const auto &a, const auto &b) {
            return std::abs(a.X - wavelength) < std::abs(b.X - wavelength);
        });
    return nearest->Color;
}

TEST(Continuum, WithoutTemperatureOrVelocityTheBandIsTheClassicOne)
{
    for (const bool emission : {false, true}) {
        TViewDescription view = View(Helium, emission);
        view.Temperature.reset();
        view.Velocity = 0.0;
        const TBandPicture band = BuildBand(view, 436.0, 724.0, ControlWidth);
        for (const TBandStroke &stripe : band.Continuum)
            EXPECT_EQ(stripe.Color, WavelengthToColor(stripe.X));
        const auto lines = ElementLines(Helium);
        std::size_t inView = 0;
        for (const TBandStroke &line : band.Lines) {
            EXPECT_EQ(line.X, lines[inView].Wavelength);
            ++inView;
        }
        EXPECT_EQ(inView, lines.size());
    }
}

TEST(Continuum, IsTheRuleColourScaledByTheContinuumFactor)
{
    TViewDescription view = View(Helium, false);
    view.Temperature = 5772.0;
    const TBandPicture band = BuildBand(view, VisibleLow, VisibleHigh, ControlWidth);
    ASSERT_EQ(band.Continuum.size(), 785u);
    for (const TBandStroke &stripe : band.Continuum) {
        const double factor = Physics::ContinuumFactor(stripe.X, 5772.0);
        const TColor rule = WavelengthToColor(stripe.X);
        for (const int shift : {0, 8, 16}) {
            const int expected = static_cast<int>(std::round(((rule >> shift) & 0xFF) * factor));
            ASSERT_EQ((stripe.Color >> shift) & 0xFF, expected) << stripe.X << " nm";
        }
    }
}

TEST(Continuum, ACoolBodyIsBrighterInTheRedAndAHotOneInTheBlue)
{
    TViewDescription cool = View(Helium, false);
    cool.Temperature = 3000.0;
    const TBandPicture coolBand = BuildBand(cool, VisibleLow, VisibleHigh, ControlWidth);
    EXPECT_GT(Brightness(StripeNear(coolBand, 650.0)), Brightness(StripeNear(coolBand, 450.0)));

    TViewDescription hot = View(Helium, false);
    hot.Temperature = 20000.0;
    const TBandPicture hotBand = BuildBand(hot, VisibleLow, VisibleHigh, ControlWidth);
    EXPECT_GT(Brightness(StripeNear(hotBand, 450.0)), Brightness(StripeNear(hotBand, 650.0)));
}

TEST(Continuum, LeavesAnEmissionBandOnItsBackground)
{
    TViewDescription view = View(Hydrogen, true);
    view.Temperature = 3000.0;
    const TBandPicture band = BuildBand(view, VisibleLow, VisibleHigh, ControlWidth);
    EXPECT_TRUE(band.Continuum.empty());
    EXPECT_EQ(band.Background, clWhite);
}

TEST(Continuum, StrongDarkLinesMixTowardsBlackFromTheContinuum)
{
    TViewDescription view = View(Helium, false);
    view.Temperature = 3000.0;
    view.LineStrength = true;
    const TBandPicture band = BuildBand(view, VisibleLow, VisibleHigh, ControlWidth);
    ASSERT_FALSE(band.Lines.empty());
    for (const TBandStroke &line : band.Lines) {
        // Never lighter than the continuum behind it.
        EXPECT_LE(Brightness(line.Color), Brightness(BackgroundColor(view, line.X))) << line.X;
    }
}

struct TShiftCase
{
    std::string Name;
    double Velocity;
    double Expected; // where hydrogen's 656.28 nm lands
};

class HydrogenShift : public ::testing::TestWithParam<TShiftCase>
{
};

TEST_P(HydrogenShift, MovesTheRedLineAndColoursItWhereItLands)
{
    TViewDescription view = View(Hydrogen, true);
    view.Velocity = GetParam().Velocity;
    const TBandPicture band = BuildBand(view, VisibleLow, VisibleHigh, ControlWidth);
    const auto red = std::max_element(band.Lines.begin(), band.Lines.end(),
                                      [](const auto &a, const auto &b) { return a.X < b.X; });
    ASSERT_NE(red, band.Lines.end());
    EXPECT_NEAR(red->X, GetParam().Expected, 0.005);
    EXPECT_EQ(red->Color, WavelengthToColor(red->X));
}

INSTANTIATE_TEST_SUITE_P(Doppler, HydrogenShift,
                         ::testing::Values(TShiftCase{"Receding3000", 3000.0, 662.88},
                                           TShiftCase{"Approaching3000", -3000.0, 649.75},
                                           TShiftCase{"AtRest", 0.0, 656.28}),
                         [](const auto &info) { return info.param.Name; });

TEST(Doppler, LinesShiftedOutOfTheVisibleRangeLeaveTheBand)
{
    // Approaching at 30,000 km/s every wavelength shrinks by about a tenth: hydrogen's violet
    // lines fall below 380 nm, the others stay.
    for (const bool emission : {false, true}) {
        TViewDescription view = View(Hydrogen, emission);
        view.Velocity = -30000.0;
        const TBandPicture band = BuildBand(view, VisibleLow, VisibleHigh, ControlWidth);
        std::size_t staying = 0;
        for (const TElementLine &line : ElementLines(Hydrogen))
            if (Physics::ShiftedWavelength(line.Wavelength, view.Velocity) >= VisibleLow)
                ++staying;
        EXPECT_LT(staying, ElementLines(Hydrogen).size());
        ASSERT_EQ(band.Lines.size(), staying);
        for (const TBandStroke &line : band.Lines)
            EXPECT_TRUE(InVisibleRange(line.X)) << line.X;
    }
}

TEST(ScaleColour, ScalesEveryByteAndRounds)
{
    EXPECT_EQ(ScaleColor(0x00FF8040, 0.5), TColor(0x00804020));
    EXPECT_EQ(ScaleColor(0x00FFFFFF, 0.0), clBlack);
    EXPECT_EQ(ScaleColor(0x00123456, 1.0), TColor(0x00123456));
}

} // namespace
