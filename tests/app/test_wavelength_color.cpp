#include "app/ulumera.h"

#include <gtest/gtest.h>

namespace {

struct ColourCase
{
    double w;
    int red, green, blue;
};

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
    std::uint8_t r = 1, g = 1, b = 1;
    WavelengthToRGB(c.w, r, g, b);
    EXPECT_EQ(r, c.red);
    EXPECT_EQ(g, c.green);
    EXPECT_EQ(b, c.blue);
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
                      ColourCase{780.9, 95, 0, 0}, ColourCase{-500.0, 0, 0, 0}));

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
    EXPECT_EQ(ChannelByte(1.0, 0.0), 0);
}

TEST(SpectralLineTable, CountsAndBoundsOfEveryElement)
{
    const int expected[] = {0, 7, 23, 4, 18, 30, 30};
    for (int e = 1; e <= ElementCount; ++e) {
        SCOPED_TRACE(e);
        ASSERT_EQ(LineCount(e), expected[e]);
        for (int i = 1; i <= LineCount(e); ++i) {
            EXPECT_GE(LineWavelength(e, i), VisibleLow);
            EXPECT_LE(LineWavelength(e, i), VisibleHigh);
            if (i > 1) {
                EXPECT_GT(LineWavelength(e, i), LineWavelength(e, i - 1));
            }
        }
        for (int i = LineCount(e) + 1; i <= MaxLinesPerElement; ++i)
            EXPECT_EQ(SpectralLineTable[e][i], 0.0);
    }
    EXPECT_EQ(LineWavelength(1, 1), 383.5);
    EXPECT_EQ(LineWavelength(1, 7), 656.28);
    EXPECT_EQ(LineWavelength(5, 30), 779.295);
    EXPECT_EQ(LineCount(0), 0);
    EXPECT_EQ(LineCount(7), 0);
}

} // namespace
