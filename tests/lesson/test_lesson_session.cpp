// Playing a round as the window does: the bands it shows, keeping one element of a mixture, the
// answer with its feedback, hints, and the step to the next puzzle.
#include "app/lesson/LessonSession.h"
#include "tests/lesson/LessonFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Small spectra: element z has lines at 400 + z and 600 + z nm, so two elements share none.
std::vector<TLessonLine> FixtureLines(int z)
{
    return {{400.0 + z, 10, false}, {600.0 + z, 5, false}};
}

TRound RoundOf(int level, std::vector<TPuzzle> puzzles)
{
    return {7, level, std::move(puzzles)};
}

const TPuzzle HeliumAbsorption{{2}, TPuzzleKind::pkAbsorption};
const TPuzzle NeonEmission{{10}, TPuzzleKind::pkEmission};
const TPuzzle MercuryNeon{{80, 10}, TPuzzleKind::pkEmission};

TEST(LessonSession, ShowsTheUnknownAboveAnEmptyComparisonBandInThePuzzlesType)
{
    TLessonSession session(RoundOf(1, {HeliumAbsorption, NeonEmission}), FixtureLines);
    EXPECT_EQ(session.PuzzleNumber(), 1);
    EXPECT_EQ(session.PuzzleCount(), 2);
    EXPECT_FALSE(session.PuzzleEmission());
    const TBandDescription unknown = session.UnknownBand(false);
    EXPECT_EQ(unknown.AtomicNumber, 2);
    EXPECT_TRUE(unknown.Unknown);
    EXPECT_FALSE(unknown.Emission);
    // The learner switched the type: both bands follow.
    EXPECT_TRUE(session.UnknownBand(true).Emission);
    const TBandDescription empty = session.ComparisonBand(0, true);
    EXPECT_EQ(empty.AtomicNumber, 0);
    EXPECT_FALSE(empty.Unknown);
    const TBandDescription tried = session.ComparisonBand(3, true);
    EXPECT_EQ(tried.AtomicNumber, 3);
    EXPECT_TRUE(tried.Emission);
    EXPECT_FALSE(tried.Unknown);
    // Keeping is for mixtures only.
    EXPECT_FALSE(session.Keep(3));
    EXPECT_EQ(session.Kept(), 0);
}

TEST(LessonSession, ARightAndAWrongAnswerGiveTheirFeedbackAndScore)
{
    TLessonSession session(RoundOf(1, {HeliumAbsorption, NeonEmission}), FixtureLines);
    EXPECT_FALSE(session.CanAnswer(0));
    EXPECT_FALSE(session.Answer(0).has_value());
    EXPECT_EQ(session.Score().Attempts(), 0);

    const auto right = session.Answer(2);
    ASSERT_TRUE(right.has_value());
    EXPECT_EQ(right->Verdict, TVerdict::vdRight);
    EXPECT_EQ(right->Points, RightPoints);
    EXPECT_EQ(right->Match.Matched.size(), 2u);
    EXPECT_TRUE(right->Match.Missing.empty());
    EXPECT_TRUE(right->Match.Extra.empty());
    // One answer a puzzle.
    EXPECT_FALSE(session.CanAnswer(3));
    EXPECT_FALSE(session.Answer(3).has_value());
    EXPECT_FALSE(session.TakeHint().has_value());

    ASSERT_TRUE(session.Next());
    EXPECT_FALSE(session.Feedback().has_value());
    EXPECT_TRUE(session.PuzzleEmission());
    const auto wrong = session.Answer(3);
    ASSERT_TRUE(wrong.has_value());
    EXPECT_EQ(wrong->Verdict, TVerdict::vdWrong);
    EXPECT_EQ(wrong->Match.Missing, (std::vector<double>{410.0, 610.0}));
    EXPECT_EQ(wrong->Match.Extra, (std::vector<double>{403.0, 603.0}));
    EXPECT_TRUE(wrong->Match.Matched.empty());

    ASSERT_TRUE(session.Next());
    EXPECT_TRUE(session.Finished());
    EXPECT_FALSE(session.Next());
    EXPECT_EQ(session.PuzzleNumber(), 2);
    EXPECT_EQ(session.UnknownBand(true).AtomicNumber, 0);
    EXPECT_EQ(session.Score().Points(), RightPoints);
    EXPECT_EQ(session.Score().RightAnswers(), 1);
    EXPECT_EQ(session.Score().Attempts(), 2);
}

TEST(LessonSession, AMixtureIsNamedWithAKeptElementAndTheCandidate)
{
    TLessonSession session(RoundOf(3, {MercuryNeon, MercuryNeon}), FixtureLines);
    EXPECT_EQ(session.ElementsToName(), 2);
    const TBandDescription unknown = session.UnknownBand(true);
    EXPECT_EQ(unknown.AtomicNumber, 80);
    EXPECT_EQ(unknown.MixedWith, 10);
    ASSERT_TRUE(session.Keep(10));
    // The same element twice is one element.
    EXPECT_EQ(session.Named(10), std::vector<int>{10});
    const TBandDescription both = session.ComparisonBand(29, true);
    EXPECT_EQ(both.AtomicNumber, 10);
    EXPECT_EQ(both.MixedWith, 29);
    // Neon and copper: one of the two, partial credit; copper's lines are extra, mercury's missing.
    const auto partial = session.Answer(29);
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->Verdict, TVerdict::vdPartial);
    EXPECT_EQ(partial->Points, PartialPoints);
    EXPECT_EQ(partial->Named, (std::vector<int>{10, 29}));
    EXPECT_EQ(partial->Match.Matched.size(), 2u);
    EXPECT_EQ(partial->Match.Missing, (std::vector<double>{480.0, 680.0}));
    EXPECT_EQ(partial->Match.Extra, (std::vector<double>{429.0, 629.0}));
    EXPECT_FALSE(session.Keep(80));

    // The next puzzle starts with nothing kept.
    ASSERT_TRUE(session.Next());
    EXPECT_EQ(session.Kept(), 0);
    ASSERT_TRUE(session.Keep(80));
    const auto right = session.Answer(10);
    ASSERT_TRUE(right.has_value());
    EXPECT_EQ(right->Verdict, TVerdict::vdRight);
    EXPECT_EQ(session.Score().Points(), PartialPoints + RightPoints);
    EXPECT_EQ(session.Score().PartialAnswers(), 1);
}

TEST(LessonSession, HintsComeOneAtATimeAndCostAPointEach)
{
    TLessonSession session(RoundOf(1, {NeonEmission, NeonEmission}), FixtureLines);
    std::vector<QString> keys;
    while (const auto hint = session.TakeHint())
        keys.push_back(hint->Key);
    EXPECT_EQ(keys, (std::vector<QString>{QStringLiteral("Hint strongest line"),
                                          QStringLiteral("Hint line count"),
                                          QStringLiteral("Hint first rows")}));
    EXPECT_FALSE(session.HintsLeft());
    EXPECT_EQ(session.Hints().size(), 3u);
    EXPECT_EQ(session.Hints().front().Arguments,
              (QStringList{QStringLiteral("410"), QStringLiteral("00")}));
    EXPECT_EQ(session.Answer(10)->Points, RightPoints - 3 * HintCost);
    // The hints stay with their puzzle.
    ASSERT_TRUE(session.Next());
    EXPECT_TRUE(session.Hints().empty());
    EXPECT_TRUE(session.HintsLeft());
    EXPECT_EQ(session.Score().HintsTaken(), 3);
}

TEST(LessonSession, RefusesARoundWithoutPuzzles)
{
    EXPECT_THROW(TLessonSession(RoundOf(1, {}), FixtureLines), std::invalid_argument);
}

} // namespace
