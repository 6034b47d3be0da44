// A line's numbers (air and vacuum wavelength, photon energy, frequency, wavenumber) and
// hydrogen's transitions, against worked values.
//
// Arithmetic used below (CODATA 2018 exact constants):
//   h c / e = 6.62607015e-34 · 299792458 / 1.602176634e-19 = 1239.841984 eV nm
//   R_H = R∞ / (1 + me/mp) = 10973731.568160 / (1 + 1/1836.15267343) = 10967758.340 1/m
#include "app/physics/Constants.h"
#include "app/physics/Hydrogen.h"
#include "app/physics/Photon.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace Physics;

// A value as the window shows it: rounded to `decimals` decimals.
double Shown(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

struct TLineCase
{
    const char *Name;
    double AirNm;
    double VacuumNm, EnergyEv, FrequencyTHz, WavenumberPerCm;
};

void PrintTo(const TLineCase &c, std::ostream *os)
{
    *os << c.Name;
}

class LineNumbers : public ::testing::TestWithParam<TLineCase>
{
};

TEST_P(LineNumbers, AreTheWorkedValuesAsShown)
{
    const TLineCase &c = GetParam();
    const TPhotonNumbers numbers = PhotonNumbersFromAir(c.AirNm);
    EXPECT_DOUBLE_EQ(numbers.AirNm, c.AirNm);
    EXPECT_DOUBLE_EQ(Shown(numbers.VacuumNm, WavelengthDecimals), c.VacuumNm);
    EXPECT_DOUBLE_EQ(Shown(numbers.EnergyEv, EnergyDecimals), c.EnergyEv);
    EXPECT_DOUBLE_EQ(Shown(numbers.FrequencyTHz, FrequencyDecimals), c.FrequencyTHz);
    EXPECT_DOUBLE_EQ(Shown(numbers.WavenumberPerCm, WavenumberDecimals), c.WavenumberPerCm);
}

TEST_P(LineNumbers, VacuumGoesBackToTheSameAirWavelength)
{
    const double air = GetParam().AirNm;
    EXPECT_NEAR(VacuumToAir(AirToVacuum(air)), air, 1e-12);
    EXPECT_GT(AirToVacuum(air), air) << "air slows light, so its wavelengths are shorter";
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, LineNumbers,
    ::testing::Values(
        // H α, 656.28 nm in air. s = 1000/656.4613 = 1.523320 1/µm, s² = 2.320504;
        // n - 1 = 8.34254e-5 + 2.406147e-2/127.679496 + 1.5998e-4/36.579496 = 2.762508e-4;
        // λvac = 656.28 · 1.0002762508 = 656.4613 nm;
        // E = 1239.841984 / 656.4613 = 1.888675 eV; ν = 299792458 / 656.4613e-9 = 456.6796 THz;
        // ν̃ = 1e7 / 656.4613 = 15233.19 1/cm.
        TLineCase{"HydrogenAlpha", 656.28, 656.46, 1.8887, 456.68, 15233},
        // Na D2, 589.00 nm: n - 1 = 2.770823e-4, λvac = 589.1632 nm; E = 1239.841984 / 589.1632 =
        // 2.104412 eV; ν = 508.8445 THz; ν̃ = 16973.22 1/cm.
        TLineCase{"SodiumD2", 589.00, 589.16, 2.1044, 508.84, 16973},
        // The blue end, 380.00 nm: n - 1 = 2.839247e-4, λvac = 380.1079 nm; E = 3.261816 eV;
        // ν = 788.7036 THz; ν̃ = 26308.32 1/cm.
        TLineCase{"BlueEnd", 380.00, 380.11, 3.2618, 788.70, 26308},
        // The red end, 780.00 nm: n - 1 = 2.751763e-4, λvac = 780.2146 nm; E = 1.589104 eV;
        // ν = 384.2436 THz; ν̃ = 12816.99 1/cm.
        TLineCase{"RedEnd", 780.00, 780.21, 1.5891, 384.24, 12817}),
    [](const ::testing::TestParamInfo<TLineCase> &info) { return std::string(info.param.Name); });

TEST(AirAndVacuum, BelowTwoHundredNanometresWavelengthsAreVacuumOnes)
{
    EXPECT_DOUBLE_EQ(AirToVacuum(121.57), 121.57);
    EXPECT_DOUBLE_EQ(VacuumToAir(121.57), 121.57);
    EXPECT_DOUBLE_EQ(AirToVacuum(199.99), 199.99);
    EXPECT_GT(AirToVacuum(200.0), 200.0);
    // NaN is carried through rather than turned into a number.
    EXPECT_TRUE(std::isnan(AirToVacuum(std::nan(""))));
}

TEST(AirAndVacuum, FarInfraredStaysConsistent)
{
    // n tends to 1 + 8.34254e-5 + 2.406147e-2/130 + 1.5998e-4/38.9 = 1.000272626 for long waves.
    EXPECT_NEAR(AirRefractiveIndex(1e6), 1.000272626, 1e-9);
    EXPECT_NEAR(VacuumToAir(AirToVacuum(10000.0)), 10000.0, 1e-9);
}

TEST(Constants, RydbergOfHydrogenCarriesTheReducedMass)
{
    // 10973731.568160 / (1 + 1/1836.15267343) = 10967758.34028 1/m.
    EXPECT_NEAR(RydbergHydrogen, 10967758.3403, 1e-3);
}

TEST(Constants, WienConstantIsHcOverKTimesTheRootOfItsEquation)
{
    // x = 5 (1 - e^-x) has the root 4.965114231744276; h c / (k x) = 2.8977719552e-3 m K.
    double x = 5.0;
    for (int i = 0; i < 60; ++i)
        x = 5.0 * (1.0 - std::exp(-x));
    EXPECT_NEAR(x, 4.965114231744276, 1e-14);
    EXPECT_NEAR(Planck * SpeedOfLight / (Boltzmann * x), WienDisplacement, 1e-12);
}

struct TBalmerCase
{
    const char *Name;
    int Upper;
    double ComputedAirNm; // the Rydberg formula, converted to air
    double MeasuredAirNm; // NIST ASD, air
};

void PrintTo(const TBalmerCase &c, std::ostream *os)
{
    *os << c.Name;
}

class BalmerLine : public ::testing::TestWithParam<TBalmerCase>
{
};

TEST_P(BalmerLine, ComesFromTheRydbergFormulaAndMatchesBack)
{
    const TBalmerCase &c = GetParam();
    const THydrogenTransition transition{c.Upper, 2};
    EXPECT_NEAR(HydrogenAirWavelength(transition), c.ComputedAirNm, 5e-5);
    // Fine structure and the Lamb shift, which the formula leaves out, stay below 0.01 nm.
    EXPECT_NEAR(HydrogenAirWavelength(transition), c.MeasuredAirNm, 0.01);
    EXPECT_EQ(MatchHydrogenTransition(c.MeasuredAirNm, 0.02), transition);
    EXPECT_EQ(HydrogenLineName(transition), c.Name);
    EXPECT_EQ(HydrogenTransitionText(transition), std::to_string(c.Upper) + " \u2192 2");
}

// λvac = 1e9 / (R_H (1/4 - 1/n²)), then to air as above. For H α:
// 1e9 / (10967758.340 · 5/36) = 656.46961 nm vacuum, / 1.00027625 = 656.28831 nm air.
INSTANTIATE_TEST_SUITE_P(SevenVisible, BalmerLine,
                         ::testing::Values(TBalmerCase{"Balmer \u03b1", 3, 656.28831, 656.2790},
                                           TBalmerCase{"Balmer \u03b2", 4, 486.13798, 486.1350},
                                           TBalmerCase{"Balmer \u03b3", 5, 434.05099, 434.0472},
                                           TBalmerCase{"Balmer \u03b4", 6, 410.17774, 410.1734},
                                           TBalmerCase{"Balmer \u03b5", 7, 397.01127, 397.0075},
                                           TBalmerCase{"Balmer \u03b6", 8, 388.90882, 388.9049},
                                           TBalmerCase{"Balmer \u03b7", 9, 383.54226, 383.5384}),
                         [](const ::testing::TestParamInfo<TBalmerCase> &info) {
                             return "Upper" + std::to_string(info.param.Upper);
                         });

TEST(HydrogenSeries, OtherSeriesAndNamesBeyondTheGreekLetters)
{
    // Lyman α: 1e9 / (10967758.340 · 3/4) = 121.56845 nm, a vacuum wavelength (below 200 nm).
    EXPECT_NEAR(HydrogenVacuumWavelength({2, 1}), 121.56845, 5e-5);
    EXPECT_DOUBLE_EQ(HydrogenAirWavelength({2, 1}), HydrogenVacuumWavelength({2, 1}));
    // Paschen α: 1e9 / (10967758.340 · 7/144) = 1875.6274 nm vacuum, 1875.1154 nm air.
    EXPECT_NEAR(HydrogenAirWavelength({4, 3}), 1875.1154, 5e-4);
    EXPECT_EQ(HydrogenLineName({4, 3}), "Paschen \u03b1");
    EXPECT_EQ(HydrogenLineName({12, 2}), "Balmer \u03ba");
    EXPECT_EQ(HydrogenLineName({15, 2}), "Balmer 15");
    EXPECT_EQ(HydrogenLineName({9, 7}), "");
    EXPECT_EQ(HydrogenSeriesName(6), "Humphreys");
    EXPECT_EQ(HydrogenSeriesName(0), "");
}

TEST(HydrogenSeries, NoTransitionWhereHydrogenHasNoLine)
{
    EXPECT_EQ(MatchHydrogenTransition(500.00, 0.5), std::nullopt);
    EXPECT_EQ(MatchHydrogenTransition(656.20, 0.05), std::nullopt) << "0.088 nm away";
    // Near the Balmer limit (364.6 nm) the nearest of the crowded lines wins.
    EXPECT_EQ(MatchHydrogenTransition(HydrogenAirWavelength({20, 2}) + 0.001, 0.02),
              (THydrogenTransition{20, 2}));
}

} // namespace
