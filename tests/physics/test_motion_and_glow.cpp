// A glowing body's radiance, its peak and colour; a moving source's shift; and the limits of both
// settings, against worked values.
//
// Arithmetic used below: h c / k = 6.62607015e-34 · 299792458 / 1.380649e-23 = 0.014387769 m K.
#include "app/physics/BlackBody.h"
#include "app/physics/Doppler.h"
#include "app/physics/Ranges.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using namespace Physics;

TEST(PlanckRadiance, RatioOfBlueToRedAtTwoTemperatures)
{
    // x = hc / (λ k T). At 3,000 K: x(450) = 0.014387769 / (450e-9 · 3000) = 10.65761,
    // x(650) = 7.37834; B(450)/B(650) = (650/450)^5 · expm1(7.37834) / expm1(10.65761)
    // = 6.289497 · 1599.935 / 42513.76 = 0.23663.
    EXPECT_NEAR(PlanckRadiance(450, 3000) / PlanckRadiance(650, 3000), 0.2366, 5e-5);
    // At 20,000 K: x(450) = 1.598641, x(650) = 1.106751;
    // 6.289497 · expm1(1.106751) / expm1(1.598641) = 6.289497 · 2.024517 / 3.946306 = 3.2258.
    EXPECT_NEAR(PlanckRadiance(450, 20000) / PlanckRadiance(650, 20000), 3.226, 5e-4);
}

TEST(PlanckRadiance, HasItsValueAndLimits)
{
    // 2 h c² / λ⁵ / expm1(x) at 500 nm, 5,772 K: x = 4.985366;
    // 1.191043e-16 / (500e-9)^5 / 145.2572 = 2.623854e13 W/(m² sr m) = 26238.5 W/(m² sr nm).
    EXPECT_NEAR(PlanckRadiance(500, 5772), 26238.5, 0.1);
    // Far in the blue of a cool body exp overflows: the radiance is 0, not NaN.
    EXPECT_EQ(PlanckRadiance(1.0, 1000), 0.0);
}

TEST(WienPeak, OfTheSunAndOfACoolStar)
{
    // b / T: 2.897771955e-3 / 5772 = 502.04e-9 m; / 3000 = 965.92e-9 m (outside the visible).
    EXPECT_EQ(std::lround(WienPeakNm(5772)), 502);
    EXPECT_EQ(std::lround(WienPeakNm(3000)), 966);
    // The peak is where the radiance is greatest.
    const double peak = WienPeakNm(5772);
    EXPECT_GT(PlanckRadiance(peak, 5772), PlanckRadiance(peak - 1, 5772));
    EXPECT_GT(PlanckRadiance(peak, 5772), PlanckRadiance(peak + 1, 5772));
}

TEST(Continuum, ThreeThousandKelvinIsBrightRedAndDarkBlue)
{
    EXPECT_DOUBLE_EQ(ContinuumFactor(780, 3000), 1.0) << "Wien peak at 966 nm, clamped to 780";
    EXPECT_GT(ContinuumFactor(650, 3000), ContinuumFactor(450, 3000));
    // The factor to the power 2.2 is the radiance ratio: 0.23663 between 450 and 650 nm.
    EXPECT_NEAR(std::pow(ContinuumFactor(450, 3000) / ContinuumFactor(650, 3000), DisplayGamma),
                0.2366, 5e-5);
    // (B(380)/B(780))^(1/2.2) at 3,000 K = 0.056205^(1/2.2) = 0.27022.
    EXPECT_NEAR(ContinuumFactor(380, 3000), 0.27022, 5e-5);
}

TEST(Continuum, TwentyThousandKelvinIsTheReverse)
{
    EXPECT_DOUBLE_EQ(ContinuumFactor(380, 20000), 1.0) << "Wien peak at 145 nm, clamped to 380";
    EXPECT_GT(ContinuumFactor(450, 20000), ContinuumFactor(650, 20000));
    // (B(780)/B(380))^(1/2.2) at 20,000 K = 0.102166^(1/2.2) = 0.35456.
    EXPECT_NEAR(ContinuumFactor(780, 20000), 0.35456, 5e-5);
}

TEST(Continuum, PeaksInsideTheVisibleAtTheSun)
{
    EXPECT_DOUBLE_EQ(ContinuumFactor(WienPeakNm(5772), 5772), 1.0);
    for (double w = 380; w <= 780; w += 5) {
        const double factor = ContinuumFactor(w, 5772);
        EXPECT_GT(factor, 0.0) << w;
        EXPECT_LE(factor, 1.0) << w;
    }
}

struct TColourCase
{
    double Kelvin;
    const char *Word;
};

void PrintTo(const TColourCase &c, std::ostream *os)
{
    *os << c.Kelvin << " K";
}

class GlowColourWord : public ::testing::TestWithParam<TColourCase>
{
};

TEST_P(GlowColourWord, NamesTheClassOfTheTemperature)
{
    EXPECT_EQ(Physics::GlowColourWord(GlowColour(GetParam().Kelvin)), GetParam().Word);
}

INSTANTIATE_TEST_SUITE_P(Bounds, GlowColourWord,
                         ::testing::Values(TColourCase{1000, "red"}, TColourCase{3699, "red"},
                                           TColourCase{3700, "orange"}, TColourCase{5199, "orange"},
                                           TColourCase{5200, "yellow-white"},
                                           TColourCase{5772, "yellow-white"},
                                           TColourCase{7499, "yellow-white"},
                                           TColourCase{7500, "white"}, TColourCase{9999, "white"},
                                           TColourCase{10000, "blue-white"},
                                           TColourCase{40000, "blue-white"}),
                         [](const ::testing::TestParamInfo<TColourCase> &info) {
                             return "K" + std::to_string(int(info.param.Kelvin));
                         });

TEST(Doppler, HydrogenAlphaAtThreeThousandKilometresPerSecond)
{
    // β = 3000 / 299792.458 = 0.01000692; sqrt(1.01000692 / 0.98999308) = 1.01005750;
    // 656.28 · 1.01005750 = 662.8805 nm; 656.28 / 1.01005750 = 649.7452 nm.
    EXPECT_NEAR(ShiftedWavelength(656.28, 3000), 662.88, 0.005);
    EXPECT_NEAR(ShiftedWavelength(656.28, -3000), 649.75, 0.005);
    EXPECT_NEAR(RestWavelength(ShiftedWavelength(656.28, 3000), 3000), 656.28, 1e-12);
    EXPECT_DOUBLE_EQ(DopplerFactor(0), 1.0);
    // Approaching and receding are reciprocal.
    EXPECT_NEAR(DopplerFactor(12345) * DopplerFactor(-12345), 1.0, 1e-15);
}

TEST(Doppler, RedshiftAndVelocityAreOneSetting)
{
    // z(3000 km/s) = 1.01005750 - 1 = 0.0100575.
    EXPECT_NEAR(RedshiftFromVelocity(3000), 0.0100575, 5e-8);
    // z = 0.1: (1.21 - 1) / (1.21 + 1) · 299792.458 = 28487.07 km/s.
    EXPECT_NEAR(VelocityFromRedshift(0.1), 28487.07, 0.01);
    for (double v : {-30000.0, -3000.0, -1.0, 0.0, 1.0, 3000.0, 30000.0})
        EXPECT_NEAR(VelocityFromRedshift(RedshiftFromVelocity(v)), v, 1e-8) << v;
}

struct TRangeCase
{
    const char *Name;
    std::optional<TRangeError> (*Check)(double);
    double Value;
    const char *Message; // empty: accepted
};

void PrintTo(const TRangeCase &c, std::ostream *os)
{
    *os << c.Name;
}

class SettingLimits : public ::testing::TestWithParam<TRangeCase>
{
};

TEST_P(SettingLimits, AcceptOrRefuseWithAMessage)
{
    const TRangeCase &c = GetParam();
    const std::optional<TRangeError> error = c.Check(c.Value);
    if (std::string(c.Message).empty()) {
        EXPECT_FALSE(error.has_value()) << error->Message();
        return;
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Message(), c.Message);
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingLimits,
    ::testing::Values(
        TRangeCase{"LowestTemperature", CheckTemperature, 1000, ""},
        TRangeCase{"HighestTemperature", CheckTemperature, 40000, ""},
        TRangeCase{"TooCold", CheckTemperature, 999.5,
                   "the temperature must be from 1000 to 40000 K, not 999.5"},
        TRangeCase{"TooHot", CheckTemperature, 40001,
                   "the temperature must be from 1000 to 40000 K, not 40001"},
        TRangeCase{"TemperatureNaN", CheckTemperature, std::nan(""),
                   "the temperature must be from 1000 to 40000 K, not not a number"},
        TRangeCase{"TemperatureInfinite", CheckTemperature, Infinity,
                   "the temperature must be from 1000 to 40000 K, not inf"},
        TRangeCase{"FastestAway", CheckVelocity, 30000, ""},
        TRangeCase{"FastestTowards", CheckVelocity, -30000, ""},
        TRangeCase{"TooFastAway", CheckVelocity, 30000.5,
                   "the velocity must be from -30000 to 30000 km/s, not 30000.5"},
        TRangeCase{"TooFastTowards", CheckVelocity, -Infinity,
                   "the velocity must be from -30000 to 30000 km/s, not -inf"},
        TRangeCase{"RedshiftOfFastestAway", CheckRedshift, RedshiftFromVelocity(30000), ""},
        TRangeCase{"RedshiftTooLarge", CheckRedshift, 0.2,
                   "the redshift z must be from -0.09552921661 to 0.1056189082, not 0.2"}),
    [](const ::testing::TestParamInfo<TRangeCase> &info) { return std::string(info.param.Name); });

} // namespace
