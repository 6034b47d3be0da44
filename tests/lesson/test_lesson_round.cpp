// Rounds of the lesson: the puzzles a seed gives, the levels' element lists and the answer key.
#include "app/lesson/LessonLevels.h"
#include "app/lesson/LessonRound.h"
#include "tests/lesson/LessonFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace {

constexpr int H = 1, He = 2, Li = 3, Be = 4, Ne = 10, Na = 11, Ar = 18, K = 19, Ca = 20, Ga = 31,
              Cu = 29, Kr = 36, Sr = 38, Xe = 54, Ba = 56, Hg = 80;
constexpr auto Emission = TPuzzleKind::pkEmission;
constexpr auto Absorption = TPuzzleKind::pkAbsorption;

TRound RoundOfTheData(std::uint64_t seed, int level, int count)
{
    return MakeRound(seed, level, count, AtomicNumbersOfTheData());
}

// The first puzzles of three seeds, worked out once by running the generator and checked by hand
// from the generator's outputs (x mod n is the draw Below(n); no value here falls under a
// rejection threshold, which is 2^64 mod n: 2 for n = 14, 3 for n = 13, 16 for n = 92, 0 for
// n = 2).
//
// Level 2 draws from H He Ne Ar Kr Xe Hg Na K Li Ca Sr Ba Cu (indices 0..13).
// Seed 1234567, the published SplitMix64 outputs:
//   6457827717110365317 mod 14 = 1 -> He;   3203168211198807973 mod 2 = 1 -> absorption
//   9817491932198370423 mod 14 = 3 -> Ar;   4593380528125082431 mod 2 = 1 -> absorption
//   16408922859458223821 mod 14 = 13 -> Cu; 7804594928223864054 mod 2 = 0 -> emission
TEST(LessonRound, FirstPuzzlesOfSeed1234567AtLevel2)
{
    const TRound round = RoundOfTheData(1234567, 2, 3);
    EXPECT_EQ(round.Puzzles,
              (std::vector<TPuzzle>{{{He}, Absorption}, {{Ar}, Absorption}, {{Cu}, Emission}}));
}

// Level 3, the same pool; the second element's index counts the pool without the first.
// Seed 0, the published outputs 0xE220A8397B1DCDAF, 0x6E789E6AA1B965F4, ...:
//   16294208416658607535 mod 14 = 9 -> Li; 7960286522194355700 mod 13 = 0 -> index 0 -> H;
//   487617019471545679 mod 2 = 1 -> absorption
//   17909611376780542444 mod 14 = 4 -> Kr; 1961750202426094747 mod 13 = 4 -> 4 reaches Kr's
//   index, so index 5 -> Xe; 6038094601263162090 mod 2 = 0 -> emission
TEST(LessonRound, FirstPuzzlesOfSeed0AtLevel3)
{
    const TRound round = RoundOfTheData(0, 3, 2);
    EXPECT_EQ(round.Puzzles, (std::vector<TPuzzle>{{{Li, H}, Absorption}, {{Kr, Xe}, Emission}}));
}

// Level 4 draws from the 92 elements of the data in ascending order (index 1 = He,
// 18 = K, 30 = Ga). Seed 42, outputs of an independent implementation of the reference code:
//   13679457532755275413 mod 92 = 1 -> He;  2949826092126892291 mod 2 = 1 -> absorption
//   5139283748462763858 mod 92 = 30 -> Ga;  6349198060258255764 mod 2 = 0 -> emission
//   701532786141963250 mod 92 = 18 -> K;    16015981125662989062 mod 2 = 0 -> emission
TEST(LessonRound, FirstPuzzlesOfSeed42AtLevel4)
{
    const TRound round = RoundOfTheData(42, 4, 3);
    EXPECT_EQ(round.Puzzles,
              (std::vector<TPuzzle>{{{He}, Absorption}, {{Ga}, Emission}, {{K}, Emission}}));
}

TEST(LessonRound, TheSameSeedGivesTheSameRound)
{
    for (int level = FirstLessonLevel; level <= LastLessonLevel; ++level) {
        SCOPED_TRACE(level);
        const TRound first = RoundOfTheData(20261213, level, 10);
        EXPECT_EQ(first, RoundOfTheData(20261213, level, 10));
        EXPECT_EQ(first.Seed, 20261213u);
        EXPECT_EQ(first.Level, level);
        EXPECT_EQ(first.Puzzles.size(), 10u);
    }
}

TEST(LessonRound, TheRoundDoesNotDependOnTheOrderOfTheElementList)
{
    std::vector<int> reversed = AtomicNumbersOfTheData();
    std::reverse(reversed.begin(), reversed.end());
    for (int level = FirstLessonLevel; level <= LastLessonLevel; ++level)
        EXPECT_EQ(MakeRound(5, level, 10, reversed), RoundOfTheData(5, level, 10)) << level;
}

TEST(LessonRound, TwentySeedsAtLevel4GiveAtLeastTenElements)
{
    std::set<int> elements;
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
        elements.insert(RoundOfTheData(seed, 4, 1).Puzzles.front().Elements.front());
    EXPECT_GE(elements.size(), 10u);
}

TEST(LessonRound, BothKindsAndEveryElementOfALevelComeUp)
{
    std::set<int> elements;
    std::set<TPuzzleKind> kinds;
    for (const TPuzzle &puzzle : RoundOfTheData(99, 2, MaxPuzzlesPerRound).Puzzles) {
        elements.insert(puzzle.Elements.begin(), puzzle.Elements.end());
        kinds.insert(puzzle.Kind);
    }
    EXPECT_EQ(elements, (std::set<int>{H, He, Ne, Ar, Kr, Xe, Hg, Na, K, Li, Ca, Sr, Ba, Cu}));
    EXPECT_EQ(kinds.size(), 2u);
}

TEST(LessonRound, Level3NeverPairsAnElementWithItself)
{
    const std::set<int> level2(LessonLevel(2).Elements.begin(), LessonLevel(2).Elements.end());
    for (std::uint64_t seed = 0; seed < 300; ++seed)
        for (const TPuzzle &puzzle : RoundOfTheData(seed, 3, 20).Puzzles) {
            ASSERT_EQ(puzzle.Elements.size(), 2u);
            ASSERT_NE(puzzle.Elements[0], puzzle.Elements[1]) << "seed " << seed;
            ASSERT_TRUE(level2.count(puzzle.Elements[0]) && level2.count(puzzle.Elements[1]));
        }
    // With only two elements of the level in the data, every puzzle mixes exactly those two.
    for (const TPuzzle &puzzle : MakeRound(3, 3, 20, {Hg, Ne}).Puzzles)
        EXPECT_EQ(std::set<int>(puzzle.Elements.begin(), puzzle.Elements.end()),
                  (std::set<int>{Hg, Ne}));
}

TEST(LessonLevels, PoolsFollowTheTableAndTheData)
{
    const std::vector<int> all = AtomicNumbersOfTheData();
    EXPECT_EQ(LevelPool(1, all), (std::vector<int>{H, He, Li, Be, Cu, Sr}));
    const std::vector<int> lampAndFlame{H, He, Ne, Ar, Kr, Xe, Hg, Na, K, Li, Ca, Sr, Ba, Cu};
    EXPECT_EQ(LevelPool(2, all), lampAndFlame);
    EXPECT_EQ(LevelPool(3, all), lampAndFlame);
    EXPECT_EQ(LevelPool(4, all), all);
    // Only elements the data have lines for are ever asked; level 4 ignores impossible numbers
    // and repeats.
    EXPECT_EQ(LevelPool(1, {Sr, 5, H, Kr}), (std::vector<int>{H, Sr}));
    EXPECT_EQ(LevelPool(4, {7, 0, -3, 119, 7, 2}), (std::vector<int>{2, 7}));
}

TEST(LessonLevels, ClassicListNumbersTheSixElements)
{
    const int classic[] = {H, He, Li, Be, Cu, Sr};
    for (int position = 1; position <= 6; ++position) {
        EXPECT_EQ(ClassicListElement(position), classic[position - 1]);
        EXPECT_EQ(ClassicListPosition(classic[position - 1]), position);
    }
    EXPECT_EQ(ClassicListElement(0), 0);
    EXPECT_EQ(ClassicListElement(7), 0);
    EXPECT_EQ(ClassicListPosition(Na), 0);
}

struct TBadRound
{
    const char *Name;
    int Level;
    int Count;
    std::vector<int> Elements;
};

void PrintTo(const TBadRound &c, std::ostream *os)
{
    *os << c.Name;
}

class LessonRoundRefuses : public ::testing::TestWithParam<TBadRound>
{
};

TEST_P(LessonRoundRefuses, WithAClearError)
{
    const TBadRound &bad = GetParam();
    EXPECT_THROW(MakeRound(1, bad.Level, bad.Count, bad.Elements), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, LessonRoundRefuses,
    ::testing::Values(TBadRound{"LevelZero", 0, 5, {H, He}}, TBadRound{"LevelFive", 5, 5, {H}},
                      TBadRound{"NoPuzzles", 1, 0, {H}},
                      TBadRound{"TooManyPuzzles", 1, MaxPuzzlesPerRound + 1, {H}},
                      TBadRound{"NoElementOfTheLevel", 1, 5, {Na, Kr}},
                      TBadRound{"NoElementsAtAll", 4, 5, {}},
                      TBadRound{"OneElementForAMixture", 3, 5, {Hg, Be}}),
    [](const ::testing::TestParamInfo<TBadRound> &info) { return std::string(info.param.Name); });

TEST(LessonAnswerKey, SeedSevenAtLevel3)
{
    // Seed 7, level 3: Li+Ca emission, Ar+Sr, Ba+Na absorption, Na+Cu, Hg+Na emission (drawn in
    // that order); the key orders each mixture by symbol.
    EXPECT_EQ(AnswerKeyText(RoundOfTheData(7, 3, 5), FixtureNaming()),
              QStringLiteral("puzzle\tsymbols\tnames\n"
                             "1\tCa+Li\tCalcium+Lithium\n"
                             "2\tAr+Sr\tArgon+Strontium\n"
                             "3\tBa+Na\tBarium+Sodium\n"
                             "4\tCu+Na\tCopper+Sodium\n"
                             "5\tHg+Na\tMercury+Sodium\n"));
}

TEST(LessonAnswerKey, OneElementAPuzzleAndNamesKeptOnOneRow)
{
    const TRound round = RoundOfTheData(1234567, 2, 3);
    EXPECT_EQ(
        AnswerKeyText(round, FixtureNaming()),
        QStringLiteral("puzzle\tsymbols\tnames\n1\tHe\tHelium\n2\tAr\tArgon\n3\tCu\tCopper\n"));
    const TElementNaming broken{FixtureSymbol, [](int) { return QStringLiteral("Bad\tname\r\n"); }};
    EXPECT_EQ(AnswerKeyText(round, broken).split(QLatin1Char('\n')).at(1),
              QStringLiteral("1\tHe\tBad name  "));
}

} // namespace
