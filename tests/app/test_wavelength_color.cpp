/*
 * Tests the wavelength-to-colour conversion and the spectral line table. Each wavelength case goes
 * through WavelengthToRGB for its three bytes and through WavelengthToColor for the packed value,
 * and both must agree. ChannelByte is checked against a directly computed 0.8 power, scaled to 255
 * and rounded, over a dense grid and around every rounding step. Each element's row must hold its
 * measured lines in ascending order inside VisibleLow..VisibleHigh, with zeros after them. Indexes
 * outside an element or its lines must give zero, an empty spectrum and zero intensity.
 */
#include "app/ulumera.h"
#include "tests/app/MeasuredLines.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One expected conversion: a wavelength in nm and the red, green and blue bytes it must give.
struct ColourCase
{
    double w;
    int red, green, blue;
};

// PrintToString calls this when building test names, so a case is named by its wavelength alone.
void PrintTo(const ColourCase &c, std::ostream *os)
{
    *os << c.w << " nm";
}

class WavelengthColourTest : public ::testing::TestWithParam<ColourCase>
{
};

TEST_P(WavelengthColourTest, GivesTheExpectedBytes)
{
    const ColourCase c = GetParam();
    // Starting at 1 rather than 0 makes a channel the function never writes fail the cases that
    // expect 0.
    std::uint8_t r = 1, g = 1, b = 1;
    WavelengthToRGB(c.w, r, g, b);
    EXPECT_EQ(r, c.red);
    EXPECT_EQ(g, c.green);
    EXPECT_EQ(b, c.blue);
    // TColor keeps red in the low byte: 486.13 nm gives 0 + 239 * 256 + 255 * 65536 = 0xFFEF00.
    EXPECT_EQ(WavelengthToColor(c.w), c.red + c.green * 256 + c.blue * 65536);
}

INSTANTIATE_TEST_SUITE_P(
    BandsAndEdges, WavelengthColourTest,
    ::testing::Values(ColourCase{379.9, 0, 0, 0}, ColourCase{781.0, 0, 0, 0},
                      ColourCase{380.0, 97, 0, 97}, ColourCase{383.5, 108, 0, 113},
                      // 439.9 still lies in the violet band (t = 439); 440.0 starts the blue one,
                      // where green is exactly 0.
                      ColourCase{439.9, 2, 0, 255}, ColourCase{440.0, 0, 0, 255},
                      ColourCase{486.13, 0, 239, 255}, ColourCase{510.0, 0, 255, 0},
                      ColourCase{580.0, 255, 255, 0}, ColourCase{600.0, 255, 190, 0},
                      ColourCase{656.28, 255, 0, 0},
                      // The intensity falls off from t = 701 on, not from w = 700.
                      ColourCase{700.5, 255, 0, 0}, ColourCase{701.0, 253, 0, 0},
                      ColourCase{750.0, 161, 0, 0}, ColourCase{780.0, 97, 0, 0},
                      ColourCase{780.9, 95, 0, 0}, ColourCase{-500.0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ColourCase> &info) {
        // Test names may hold only letters, digits and underscores, so "486.13 nm" becomes
        // "486_13_nm" and "-500 nm" becomes "M500_nm".
        std::string name = ::testing::PrintToString(info.param);
        std::replace(name.begin(), name.end(), '.', '_');
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '-', 'M');
        return name;
    });

TEST(WavelengthColour, TColorPacksRedInTheLowByte)
{
    EXPECT_EQ(WavelengthToColor(486.13), 0x00FFEF00);
    EXPECT_EQ(WavelengthToColor(656.28), 255);
}

TEST(ChannelByte, ZeroLevelIsZeroWhateverTheFactor)
{
    EXPECT_EQ(ChannelByte(0.0, 1.0), 0);
    EXPECT_EQ(ChannelByte(0.0, 0.5), 0);
    EXPECT_EQ(ChannelByte(1.0, 1.0), 255);
    // A factor of 0 darkens even a full level to 0.
    EXPECT_EQ(ChannelByte(1.0, 0.0), 0);
}

// The byte is looked up among the steps of the gamma curve: it must be the byte the power gives,
// everywhere in 0..1 and right at every step, one rounding either side.
TEST(ChannelByte, IsTheRoundedPowerEverywhere)
{
    const auto power = [](double x) {
        return static_cast<int>(std::nearbyint(std::pow(x, 0.8) * 255.0));
    };
    // Samples (0, 1] in steps of 2.5e-6, with 0 itself left to the zero-level test.
    for (int i = 1; i <= 400000; ++i) {
        const double x = i / 400000.0;
        ASSERT_EQ(ChannelByte(x, 1.0), power(x)) << x;
    }
    for (int b = 0; b < 255; ++b) {
        // Raising the midpoint between bytes b and b + 1 to 1.25 undoes the 0.8 power, which gives
        // the input at which rounding moves from b to b + 1.
        double x = std::pow((b + 0.5) / 255.0, 1.25);
        // Steps back four representable doubles so that the nine checks below straddle the switch
        // point.
        for (int k = 0; k < 4; ++k)
            x = std::nextafter(x, 0.0);
        for (int k = 0; k < 9; ++k, x = std::nextafter(x, 2.0))
            ASSERT_EQ(ChannelByte(x, 1.0), power(x)) << b << " " << k;
    }
    // Level and factor meet as a product: the wavelength's ramps and the falling intensity.
    for (const double w : {380.0, 383.5, 419.99, 700.5, 701.0, 779.99})
        for (int i = 1; i <= 1000; ++i)
            ASSERT_EQ(ChannelByte(i / 1000.0, (w - 370.0) / 420.0),
                      power(i / 1000.0 * ((w - 370.0) / 420.0)));
}

// Each element's row against what the measured data say, with well-known lines by value.
struct TableCase
{
    const char *Name;
    int Element;
    int Count;
    double First, Last;
    std::vector<double> KnownLines;
};

void PrintTo(const TableCase &c, std::ostream *os)
{
    *os << c.Name;
}

class SpectralLineTableTest : public ::testing::TestWithParam<TableCase>
{
};

TEST_P(SpectralLineTableTest, RowHoldsTheMeasuredLinesInAscendingOrder)
{
    const TableCase c = GetParam();
    const int e = c.Element;
    // ASSERT rather than EXPECT, because the loops below index the row up to c.Count.
    ASSERT_EQ(LineCount(e), c.Count);
    EXPECT_EQ(LineWavelength(e, 1), c.First);
    EXPECT_EQ(LineWavelength(e, c.Count), c.Last);
    for (int i = 1; i <= LineCount(e); ++i) {
        SCOPED_TRACE(LineWavelength(e, i));
        EXPECT_GE(LineWavelength(e, i), VisibleLow);
        EXPECT_LE(LineWavelength(e, i), VisibleHigh);
        if (i > 1) {
            EXPECT_GT(LineWavelength(e, i), LineWavelength(e, i - 1));
        }
    }
    // Slots after the element's last line, up to MaxLinesPerElement, must hold 0.0.
    for (int i = LineCount(e) + 1; i <= MaxLinesPerElement; ++i)
        EXPECT_EQ(SpectralLineTable[e][i], 0.0);
    // Line indexes start at 1, so slot 0 of each row is skipped.
    const double *row = SpectralLineTable[e] + 1;
    for (double known : c.KnownLines)
        EXPECT_NE(std::find(row, row + c.Count, known), row + c.Count) << known << " nm missing";
}

INSTANTIATE_TEST_SUITE_P(
    Elements, SpectralLineTableTest,
    ::testing::Values(TableCase{"Hydrogen", 1, 7, 383.54, 656.28, {486.13, 656.28}},
                      TableCase{"Helium", 2, 24, 381.96, 728.13, {587.56, 706.52}},
                      TableCase{"Lithium", 3, 10, 391.53, 670.78, {670.78, 610.36}},
                      TableCase{"Beryllium", 4, 30, 381.35, 779.2, {457.27}},
                      TableCase{"Copper", 5, 30, 386.05, 578.21, {510.55, 515.32, 521.82}},
                      TableCase{"Strontium", 6, 27, 407.77, 730.94, {460.73}}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(SpectralLineTable, IsTheMeasuredDataFileLineForLine)
{
    for (int e = 1; e <= ElementCount; ++e) {
        const std::vector<TMeasuredLine> measured = MeasuredLines(e);
        // Equal sizes keep measured[i - 1] in range for every i.
        ASSERT_EQ(static_cast<size_t>(LineCount(e)), measured.size()) << "element " << e;
        for (int i = 1; i <= LineCount(e); ++i) {
            const TMeasuredLine &line = measured[static_cast<size_t>(i - 1)];
            SCOPED_TRACE(line.Wavelength);
            EXPECT_EQ(LineWavelength(e, i), line.Wavelength);
            // The spectrum comes back as a char pointer and is read as Latin-1 to compare it with
            // the QString.
            EXPECT_EQ(QString::fromLatin1(LineSpectrum(e, i)), line.Spectrum);
            EXPECT_EQ(LineIntensity(e, i), line.Intensity);
        }
    }
}

TEST(SpectralLineTable, KnowsWhatEachLineIs)
{
    // Strontium's blue-violet resonance line is the neutral atom's strongest; its first two lines
    // come from the ion.
    EXPECT_STREQ(LineSpectrum(6, 3), "Sr I");
    EXPECT_EQ(LineWavelength(6, 3), 460.73);
    EXPECT_EQ(LineIntensity(6, 3), 29000);
    EXPECT_STREQ(LineSpectrum(6, 1), "Sr II");
    EXPECT_STREQ(LineSpectrum(1, 7), "H I");
    EXPECT_EQ(LineIntensity(1, 7), 500000);
}

TEST(SpectralLineTable, LinesAnElementDoesNotHaveAreEmpty)
{
    struct Outside
    {
        int Element, Line;
    };
    for (Outside o : {Outside{0, 1}, Outside{7, 1}, Outside{-1, 1}, Outside{1, 0}, Outside{1, 8},
                      Outside{6, 28}, Outside{6, MaxLinesPerElement + 1}}) {
        SCOPED_TRACE(testing::Message() << o.Element << "/" << o.Line);
        EXPECT_EQ(LineWavelength(o.Element, o.Line), 0.0);
        EXPECT_STREQ(LineSpectrum(o.Element, o.Line), "");
        EXPECT_EQ(LineIntensity(o.Element, o.Line), 0);
    }
    EXPECT_EQ(LineCount(0), 0);
    EXPECT_EQ(LineCount(7), 0);
}

} // namespace
