#pragma once
// Playing a round: answers, hints and the score.
//
// Points (the most a round can give is RightPoints a puzzle):
// - a right answer, every element of the puzzle named and no other: RightPoints (4);
// - at level 3, naming one of the two elements (alone, or with a wrong second):
//   PartialPoints (2);
// - a wrong answer: 0;
// - every hint taken on a puzzle costs HintCost (1) of that puzzle's points, which never fall
//   below 0.
// A puzzle takes one answer; the feedback then shows the unknown's lines against the answer's,
// and the learner goes on to the next puzzle. A puzzle left without an answer scores 0 and is not
// an attempt.
#include "app/lesson/LessonHints.h"
#include "app/lesson/LessonRound.h"

#include <optional>
#include <vector>

constexpr int RightPoints = 4;
constexpr int PartialPoints = 2;
constexpr int HintCost = 1;

enum class TVerdict { vdRight, vdPartial, vdWrong };

// Whether the named elements answer the puzzle. Repeats in `named` count once. Only a mixture
// can be answered in part: with one of its elements named (and at most one wrong element).
TVerdict JudgeAnswer(const TPuzzle &puzzle, const std::vector<int> &named);

// Whether `named` is an answer the puzzle takes: at least one element, atomic numbers 1..118, and
// no more different elements than the puzzle mixes.
bool IsValidAnswer(const TPuzzle &puzzle, const std::vector<int> &named);

class TLessonScore
{
public:
    explicit TLessonScore(TRound round);

    const TRound &Round() const { return round_; }
    // Index (from 0) of the puzzle being played; the number of puzzles once the round is over.
    int CurrentIndex() const { return current_; }
    bool Finished() const;
    // The puzzle being played; must not be called once the round is over.
    const TPuzzle &CurrentPuzzle() const;

    // The next hint for the current puzzle, counted and charged; none once all hints of the
    // puzzle are taken, after its answer or at the end of the round (nothing is charged then).
    std::optional<THintKind> TakeHint();
    // The hints taken so far on the current puzzle, in the order given.
    std::vector<THintKind> HintsShown() const;

    // Answers the current puzzle. None (and nothing counted) when the round is over, the puzzle
    // was answered already, or the answer is not valid for it (IsValidAnswer).
    std::optional<TVerdict> Answer(const std::vector<int> &named);
    bool Answered() const;
    // The answer given to the current puzzle (empty before it is answered).
    const std::vector<int> &GivenAnswer() const;

    // Goes on to the next puzzle (an unanswered one scores 0); false once the round is over.
    bool Next();

    int Points() const;
    int MaxPoints() const { return RightPoints * int(round_.Puzzles.size()); }
    int RightAnswers() const { return right_; }
    int PartialAnswers() const { return partial_; }
    int Attempts() const { return attempts_; }
    int HintsTaken() const { return hints_; }
    // The points the current puzzle has given (0 before its answer).
    int PuzzlePoints() const;

private:
    struct TPuzzleState
    {
        int Hints = 0;
        std::optional<TVerdict> Verdict;
        std::vector<int> Answer;
    };
    static int PointsOf(const TPuzzleState &state);

    TRound round_;
    std::vector<TPuzzleState> states_;
    int current_ = 0;
    int right_ = 0;
    int partial_ = 0;
    int attempts_ = 0;
    int hints_ = 0;
};
