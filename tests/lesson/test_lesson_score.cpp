// Playing a round: judging answers, points, hints and the matching of lines for the feedback.
#include "app/lesson/LessonHints.h"
#include "app/lesson/LessonScore.h"
#include "tests/lesson/LessonFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <stdexcept>

namespace {

constexpr int H = 1, He = 2, Ne = 10, Na = 11, Ar = 18, Cu = 29, Hg = 80;
constexpr auto Emission = TPuzzleKind::pkEmission;

// Lines of hydrogen, sodium and mercury as the data give them (wavelength, intensity, ion).
const std::map<int, std::vector<TLessonLine>> FixtureLines = {
    {H,
     {{383.50, 30000, false},
      {388.90, 70000, false},
      {397.00, 30000, false},
      {410.17, 70000, false},
      {434.05, 90000, false},
      {486.13, 180000, false},
      {656.28, 500000, false}}},
    {Na,
     {{385.83, 500, true},
      {387.13, 300, true},
      {388.18, 420, false},
      {391.79, 160, false},
      {411.37, 300, true},
      {412.31, 250, true},
      {423.33, 250, true},
      {443.23, 310, false},
      {507.12, 270, false},
      {589.00, 80000, false},
      {589.59, 40000, false}}},
    {Hg, {{380.17, 50, false},      {382.04, 50, false},      {390.64, 40, false},
          {404.66, 12000, false},   {407.78, 1000, false},    {410.81, 70, false},
          {433.92, 50, false},      {434.75, 150, false},     {435.83, 12000, false},
          {496.01, 100, false},     {512.06, 70, false},      {535.40, 130, false},
          {538.46, 50, false},      {546.08, 6000, false},    {554.96, 50, false},
          {567.58, 600, false},     {567.71, 20000000, true}, {576.96, 1000, false},
          {579.07, 900, false},     {580.38, 400, false},     {585.93, 130, false},
          {614.95, 25000000, true}, {623.44, 50, false},      {671.63, 600, false},
          {690.75, 1000, false},    {708.19, 1000, false},    {709.19, 800, false}}},
};

std::vector<TLessonLine> LinesOfFixture(int z)
{
    const auto found = FixtureLines.find(z);
    return found == FixtureLines.end() ? std::vector<TLessonLine>{} : found->second;
}

const TPuzzle Single{{Hg}, Emission};
const TPuzzle Mixture{{Hg, Ne}, Emission};

// --- judging ---

struct TJudgeCase
{
    const char *Name;
    TPuzzle Puzzle;
    std::vector<int> Named;
    TVerdict Verdict;
};

void PrintTo(const TJudgeCase &c, std::ostream *os)
{
    *os << c.Name;
}

class JudgeAnswerTest : public ::testing::TestWithParam<TJudgeCase>
{
};

TEST_P(JudgeAnswerTest, GivesTheVerdict)
{
    EXPECT_EQ(JudgeAnswer(GetParam().Puzzle, GetParam().Named), GetParam().Verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, JudgeAnswerTest,
    ::testing::Values(TJudgeCase{"SingleRight", Single, {Hg}, TVerdict::vdRight},
                      TJudgeCase{"SingleWrong", Single, {Ne}, TVerdict::vdWrong},
                      TJudgeCase{"SingleNamedTwice", Single, {Hg, Hg}, TVerdict::vdRight},
                      TJudgeCase{"SingleWithAnExtra", Single, {Hg, Ne}, TVerdict::vdWrong},
                      TJudgeCase{"MixtureRight", Mixture, {Hg, Ne}, TVerdict::vdRight},
                      TJudgeCase{"MixtureRightInOtherOrder", Mixture, {Ne, Hg}, TVerdict::vdRight},
                      TJudgeCase{"MixtureOneAlone", Mixture, {Ne}, TVerdict::vdPartial},
                      TJudgeCase{"MixtureOneAndAWrongOne", Mixture, {Hg, Ar}, TVerdict::vdPartial},
                      TJudgeCase{"MixtureOneNamedTwice", Mixture, {Hg, Hg}, TVerdict::vdPartial},
                      TJudgeCase{"MixtureBothWrong", Mixture, {Ar, Cu}, TVerdict::vdWrong},
                      TJudgeCase{"MixtureBothAndAThird", Mixture, {Hg, Ne, Ar}, TVerdict::vdWrong}),
    [](const ::testing::TestParamInfo<TJudgeCase> &info) { return std::string(info.param.Name); });

TEST(JudgeAnswer, OnlyAnswersThePuzzleCanTakeAreValid)
{
    EXPECT_TRUE(IsValidAnswer(Single, {Hg}));
    EXPECT_TRUE(IsValidAnswer(Single, {Hg, Hg}));
    EXPECT_FALSE(IsValidAnswer(Single, {}));
    EXPECT_FALSE(IsValidAnswer(Single, {Hg, Ne}));
    EXPECT_FALSE(IsValidAnswer(Single, {0}));
    EXPECT_FALSE(IsValidAnswer(Single, {119}));
    EXPECT_TRUE(IsValidAnswer(Mixture, {Hg, Ar}));
    EXPECT_TRUE(IsValidAnswer(Mixture, {118}));
    EXPECT_FALSE(IsValidAnswer(Mixture, {Hg, Ne, Ar}));
}

// --- scoring ---

TRound RoundOf(std::vector<TPuzzle> puzzles, int level = 2)
{
    TRound round;
    round.Seed = 1;
    round.Level = level;
    round.Puzzles = std::move(puzzles);
    return round;
}

TEST(LessonScore, RightAnswerScoresFullPoints)
{
    TLessonScore score(RoundOf({Single, {{Na}, Emission}}));
    EXPECT_EQ(score.Answer({Hg}), TVerdict::vdRight);
    EXPECT_EQ(score.PuzzlePoints(), RightPoints);
    EXPECT_EQ(score.Points(), 4);
    EXPECT_EQ(score.RightAnswers(), 1);
    EXPECT_EQ(score.Attempts(), 1);
    EXPECT_EQ(score.GivenAnswer(), std::vector<int>{Hg});
    EXPECT_EQ(score.MaxPoints(), 8);
}

TEST(LessonScore, WrongAnswerScoresNothingButCountsAsAnAttempt)
{
    TLessonScore score(RoundOf({Single}));
    EXPECT_EQ(score.Answer({Na}), TVerdict::vdWrong);
    EXPECT_EQ(score.Points(), 0);
    EXPECT_EQ(score.RightAnswers(), 0);
    EXPECT_EQ(score.PartialAnswers(), 0);
    EXPECT_EQ(score.Attempts(), 1);
}

TEST(LessonScore, NamingOneOfAMixtureScoresPartialPoints)
{
    TLessonScore score(RoundOf({Mixture, Mixture, Mixture}, 3));
    EXPECT_EQ(score.Answer({Ne, Cu}), TVerdict::vdPartial);
    EXPECT_EQ(score.PuzzlePoints(), PartialPoints);
    ASSERT_TRUE(score.Next());
    EXPECT_EQ(score.Answer({Hg, Ne}), TVerdict::vdRight);
    ASSERT_TRUE(score.Next());
    score.TakeHint();
    EXPECT_EQ(score.Answer({Hg}), TVerdict::vdPartial);
    EXPECT_EQ(score.PuzzlePoints(), PartialPoints - HintCost);
    EXPECT_EQ(score.Points(), 2 + 4 + 1);
    EXPECT_EQ(score.PartialAnswers(), 2);
    EXPECT_EQ(score.RightAnswers(), 1);
    EXPECT_EQ(score.Attempts(), 3);
    EXPECT_FALSE(score.Next());
    EXPECT_TRUE(score.Finished());
}

TEST(LessonScore, EachHintCostsAPointOfItsPuzzle)
{
    TLessonScore score(RoundOf({Single, Single}));
    EXPECT_EQ(score.TakeHint(), THintKind::hkStrongestLine);
    EXPECT_EQ(score.TakeHint(), THintKind::hkLineCount);
    EXPECT_EQ(score.HintsShown(),
              (std::vector<THintKind>{THintKind::hkStrongestLine, THintKind::hkLineCount}));
    EXPECT_EQ(score.Answer({Hg}), TVerdict::vdRight);
    EXPECT_EQ(score.Points(), RightPoints - 2 * HintCost);
    EXPECT_EQ(score.HintsTaken(), 2);
    // After the answer a hint is neither given nor charged.
    EXPECT_EQ(score.TakeHint(), std::nullopt);
    EXPECT_EQ(score.HintsTaken(), 2);

    // Hints start again from the first on the next puzzle, and run out after the last kind.
    ASSERT_TRUE(score.Next());
    EXPECT_TRUE(score.HintsShown().empty());
    EXPECT_EQ(score.TakeHint(), THintKind::hkStrongestLine);
    EXPECT_EQ(score.TakeHint(), THintKind::hkLineCount);
    EXPECT_EQ(score.TakeHint(), THintKind::hkFirstRows);
    EXPECT_EQ(score.TakeHint(), std::nullopt);
    EXPECT_EQ(score.HintsTaken(), 5);
    EXPECT_EQ(score.Answer({Hg}), TVerdict::vdRight);
    EXPECT_EQ(score.PuzzlePoints(), RightPoints - 3 * HintCost);
    EXPECT_EQ(score.Points(), 2 + 1);
}

TEST(LessonScore, HintsNeverTakeAPuzzleBelowZero)
{
    TLessonScore score(RoundOf({Mixture, Mixture}, 3));
    while (score.TakeHint()) {
    }
    EXPECT_EQ(score.Answer({Hg, Cu}), TVerdict::vdPartial);
    EXPECT_EQ(score.PuzzlePoints(), 0);
    score.Next();
    EXPECT_EQ(score.Answer({Hg, Ne}), TVerdict::vdRight);
    EXPECT_EQ(score.Points(), RightPoints) << "the first puzzle takes nothing from the second";
    EXPECT_EQ(score.HintsTaken(), HintKindCount);
}

TEST(LessonScore, APuzzleTakesOneValidAnswer)
{
    TLessonScore score(RoundOf({Single, Single}));
    EXPECT_EQ(score.Answer({}), std::nullopt);
    EXPECT_EQ(score.Answer({Hg, Ne}), std::nullopt);
    EXPECT_EQ(score.Attempts(), 0) << "an answer the puzzle cannot take is no attempt";
    EXPECT_FALSE(score.Answered());
    EXPECT_EQ(score.Answer({Na}), TVerdict::vdWrong);
    EXPECT_TRUE(score.Answered());
    EXPECT_EQ(score.Answer({Hg}), std::nullopt) << "no second try after the feedback";
    EXPECT_EQ(score.Attempts(), 1);
    EXPECT_EQ(score.RightAnswers(), 0);
}

TEST(LessonScore, SkippingAndTheEndOfTheRound)
{
    TLessonScore score(RoundOf({Single, {{Na}, Emission}}));
    score.TakeHint();
    ASSERT_TRUE(score.Next()) << "a puzzle may be left unanswered";
    EXPECT_EQ(score.CurrentIndex(), 1);
    EXPECT_EQ(score.CurrentPuzzle().Elements, std::vector<int>{Na});
    EXPECT_EQ(score.Answer({Na}), TVerdict::vdRight);
    EXPECT_EQ(score.Points(), RightPoints);
    EXPECT_EQ(score.Attempts(), 1);
    EXPECT_EQ(score.HintsTaken(), 1);

    EXPECT_FALSE(score.Next());
    EXPECT_TRUE(score.Finished());
    EXPECT_FALSE(score.Next());
    EXPECT_EQ(score.CurrentIndex(), 2);
    EXPECT_EQ(score.TakeHint(), std::nullopt);
    EXPECT_EQ(score.Answer({Na}), std::nullopt);
    EXPECT_FALSE(score.Answered());
    EXPECT_TRUE(score.GivenAnswer().empty());
    EXPECT_TRUE(score.HintsShown().empty());
    EXPECT_EQ(score.PuzzlePoints(), 0);
    EXPECT_THROW(score.CurrentPuzzle(), std::logic_error);
    EXPECT_EQ(score.HintsTaken(), 1);
}

TEST(LessonScore, ARoundWithoutPuzzlesIsOverAtOnce)
{
    TLessonScore score(RoundOf({}));
    EXPECT_TRUE(score.Finished());
    EXPECT_EQ(score.MaxPoints(), 0);
    EXPECT_EQ(score.TakeHint(), std::nullopt);
}

// --- hint texts ---

struct THintCase
{
    const char *Name;
    THintKind Kind;
    TPuzzle Puzzle;
    THintText Text;
};

void PrintTo(const THintCase &c, std::ostream *os)
{
    *os << c.Name;
}

class HintTextTest : public ::testing::TestWithParam<THintCase>
{
};

TEST_P(HintTextTest, GivesKeyAndArguments)
{
    EXPECT_EQ(HintText(GetParam().Kind, GetParam().Puzzle, LinesOfFixture), GetParam().Text);
}

THintCase Hint(const char *name, THintKind kind, std::vector<int> elements, const char *key,
               QStringList arguments = {})
{
    return {name, kind, {std::move(elements), Emission}, {QString::fromLatin1(key), arguments}};
}

// Mercury: the ion's 614.95 nm line has the highest number but is not comparable with the atom's;
// of the atom's lines 404.66 and 435.83 nm tie, and the shorter one is given.
INSTANTIATE_TEST_SUITE_P(
    Hints, HintTextTest,
    ::testing::Values(
        Hint("StrongestOfHydrogen", THintKind::hkStrongestLine, {H}, "Hint strongest line",
             {"656", "28"}),
        Hint("StrongestOfMercuryIsOfTheAtom", THintKind::hkStrongestLine, {Hg},
             "Hint strongest line", {"404", "66"}),
        Hint("StrongestOfAMixtureAscending", THintKind::hkStrongestLine, {Na, H},
             "Hint strongest lines", {"589", "00", "656", "28"}),
        Hint("CountOfSodium", THintKind::hkLineCount, {Na}, "Hint line count", {"11"}),
        Hint("CountOfAMixture", THintKind::hkLineCount, {H, Hg}, "Hint line count", {"34"}),
        Hint("FirstRowsArgon", THintKind::hkFirstRows, {Ar}, "Hint first rows"),
        Hint("NotFirstRowsPotassium", THintKind::hkFirstRows, {19}, "Hint not first rows"),
        Hint("FirstRowsBoth", THintKind::hkFirstRows, {H, Na}, "Hint first rows both"),
        Hint("FirstRowsOne", THintKind::hkFirstRows, {Hg, Ne}, "Hint first rows one"),
        Hint("FirstRowsNeither", THintKind::hkFirstRows, {Hg, Cu}, "Hint first rows neither")),
    [](const ::testing::TestParamInfo<THintCase> &info) { return std::string(info.param.Name); });

TEST(HintText, OneLineAndMissingLines)
{
    const TLineLookup oneLine = [](int) { return std::vector<TLessonLine>{{500.0, 1, true}}; };
    EXPECT_EQ(HintText(THintKind::hkLineCount, Single, oneLine),
              (THintText{QStringLiteral("Hint one line"), {}}));
    EXPECT_EQ(HintText(THintKind::hkStrongestLine, Single, oneLine),
              (THintText{QStringLiteral("Hint strongest line"), {"500", "00"}}))
        << "an element with ionic lines only still has a strongest line";
    EXPECT_THROW(HintText(THintKind::hkStrongestLine, {{He}, Emission}, LinesOfFixture),
                 std::invalid_argument);
}

// --- matching lines for the feedback ---

TEST(MatchLines, AnswerOfTheRightElementMatchesEveryLine)
{
    const std::vector<double> mixture = LinesOf({Na, H}, LinesOfFixture);
    ASSERT_EQ(mixture.size(), 18u);
    const TLineMatch match = MatchLines(mixture, LinesOf({H, Na}, LinesOfFixture));
    EXPECT_EQ(match.Matched.size(), 18u);
    EXPECT_TRUE(match.Missing.empty());
    EXPECT_TRUE(match.Extra.empty());
}

TEST(MatchLines, SortsMatchedMissingAndExtraLines)
{
    // The unknown is sodium and hydrogen; the answer hydrogen and mercury.
    const TLineMatch match =
        MatchLines(LinesOf({Na, H}, LinesOfFixture), LinesOf({H, Hg}, LinesOfFixture));
    EXPECT_EQ(match.Matched.size(), 7u);
    EXPECT_EQ(match.Missing, LinesOf({Na}, LinesOfFixture));
    EXPECT_EQ(match.Extra, LinesOf({Hg}, LinesOfFixture));
}

TEST(MatchLines, PairsWithinTheToleranceOnce)
{
    const std::vector<double> unknown{500.00, 501.00, 510.00, 600.00};
    const std::vector<double> answer{599.96, 500.04, 501.10, 520.00};
    const TLineMatch match = MatchLines(unknown, answer);
    EXPECT_EQ(match.Matched,
              (std::vector<std::pair<double, double>>{{500.00, 500.04}, {600.00, 599.96}}));
    EXPECT_EQ(match.Missing, (std::vector<double>{501.00, 510.00}));
    EXPECT_EQ(match.Extra, (std::vector<double>{501.10, 520.00}));

    // One answer line near two unknown lines pairs with one of them only.
    const TLineMatch shared = MatchLines({500.00, 500.04}, {500.02}, 0.05);
    EXPECT_EQ(shared.Matched.size(), 1u);
    EXPECT_EQ(shared.Missing.size(), 1u);
    EXPECT_TRUE(shared.Extra.empty());

    // A wider tolerance pairs the 0.1 nm neighbours as well.
    EXPECT_EQ(MatchLines(unknown, answer, 0.2).Matched.size(), 3u);
}

TEST(MatchLines, UnusableToleranceAndWavelengthsAreHandled)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double tolerance : {-1.0, nan}) {
        const TLineMatch match = MatchLines({500.0, 500.01}, {500.0, 500.02}, tolerance);
        EXPECT_EQ(match.Matched, (std::vector<std::pair<double, double>>{{500.0, 500.0}}));
        EXPECT_EQ(match.Missing, std::vector<double>{500.01});
        EXPECT_EQ(match.Extra, std::vector<double>{500.02});
    }
    const TLineMatch match =
        MatchLines({nan, 400.0, std::numeric_limits<double>::infinity()}, {400.0, nan});
    EXPECT_EQ(match.Matched, (std::vector<std::pair<double, double>>{{400.0, 400.0}}));
    EXPECT_TRUE(match.Missing.empty());
    EXPECT_TRUE(match.Extra.empty());
    EXPECT_EQ(MatchLines({}, {}), TLineMatch{});
}

} // namespace
