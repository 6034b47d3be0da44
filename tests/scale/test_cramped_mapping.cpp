// A scale with no room between its margins: every value maps to the middle of the control.
#include "scale/VEX_Scale.h"

#include <gtest/gtest.h>

namespace {

struct CrampedCase
{
    TScaleType Type;
    int Width;
    int Height;
    double Offset; // exact middle of the control along the axis
    int Pixel;     // the middle rounded, halves to even
};

} // namespace

// A scale with no room between its margins puts every value on the exact middle of the
// control; for an odd extent that middle lies between two pixels and is rounded to even.
TEST(CrampedScale, MapsEveryValueToTheExactMiddle)
{
    const CrampedCase cases[] = {
        {sctXB, 39, 100, 19.5, 20}, {sctXT, 41, 100, 20.5, 20}, {sctXB, 40, 100, 20, 20},
        {sctYL, 100, 39, 19.5, 20}, {sctYR, 100, 41, 20.5, 20}, {sctYL, 100, 40, 20, 20},
    };
    for (const CrampedCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Type << " " << c.Width << "x" << c.Height);
        TScale s;
        s.SetScaleType(c.Type);
        s.SetBounds(0, 0, c.Width, c.Height);
        EXPECT_EQ(s.PixelFactor(), 0.0);
        EXPECT_EQ(s.PixelOffset(), c.Offset);
        EXPECT_EQ(s.ValueToPixel(-1e6), c.Pixel);
        EXPECT_EQ(s.ValueToPixel(37.5), c.Pixel);
    }
}
