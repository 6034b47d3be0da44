// The lesson's generator against the published SplitMix64 outputs, and its bounded draw.
#include "app/lesson/SeededRandom.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace {

TEST(SplitMix64, GivesThePublishedOutputs)
{
    struct TReference
    {
        std::uint64_t Seed;
        std::uint64_t Outputs[5];
    };
    const TReference references[] = {
        {1234567,
         {6457827717110365317u, 3203168211198807973u, 9817491932198370423u, 4593380528125082431u,
          16408922859458223821u}},
        {0,
         {0xE220A8397B1DCDAFu, 0x6E789E6AA1B965F4u, 0x06C45D188009454Fu, 0xF88BB8A8724C81ECu,
          0x1B39896A51A8749Bu}},
    };
    for (const TReference &reference : references) {
        TSplitMix64 random(reference.Seed);
        for (const std::uint64_t expected : reference.Outputs)
            EXPECT_EQ(random.Next(), expected) << "seed " << reference.Seed;
    }
}

TEST(SplitMix64, BelowIsTheRemainderOfAnAcceptedValue)
{
    // 9817491932198370423 mod 6 = 3, 4593380528125082431 mod 14 = 3 (worked out from the
    // reference outputs above; both values are far above the rejection thresholds 4 and 2).
    TSplitMix64 random(1234567);
    random.Next();
    random.Next();
    EXPECT_EQ(random.Below(6), 3u);
    EXPECT_EQ(random.Below(14), 3u);
}

TEST(SplitMix64, BelowRejectsValuesUnderTheThreshold)
{
    // For the bound 2^63 + 1 the threshold 2^64 mod bound is 2^63 - 1, so the first two outputs
    // of seed 1234567 (both below it) are rejected and the third gives
    // 9817491932198370423 - (2^63 + 1) = 594119895343594614. Taking the remainder of the first
    // value instead would give 6457827717110365317, a value the fair draw must not favour.
    TSplitMix64 random(1234567);
    EXPECT_EQ(random.Below((std::uint64_t{1} << 63) + 1), 594119895343594614u);
    EXPECT_EQ(random.Next(), 4593380528125082431u) << "exactly three values were used";
}

TEST(SplitMix64, BelowOneIsAlwaysZeroAndBelowZeroIsRefused)
{
    TSplitMix64 random(7);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(random.Below(1), 0u);
    EXPECT_THROW(random.Below(0), std::invalid_argument);
}

TEST(SplitMix64, BelowReachesEveryValueOfASmallRange)
{
    TSplitMix64 random(42);
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 200; ++i) {
        const std::uint64_t value = random.Below(14);
        ASSERT_LT(value, 14u);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 14u);
}

} // namespace
