#pragma once
// A lesson as the window plays it, without widgets: the round's score, the type the unknown is
// shown as, the element the learner keeps for a mixture, the hints shown, the feedback of the
// last answer and the step to the next puzzle.
//
// The candidate the learner tries is the window's (its element list or the periodic table); the
// session is handed it when it builds the comparison band or takes the answer. At level 3 the
// learner names two elements: one kept with Keep(), the other the candidate.
#include "app/lesson/LessonHints.h"
#include "app/lesson/LessonScore.h"
#include "app/views/ViewDescription.h"

#include <optional>
#include <vector>

// What the learner is told after an answer.
struct TLessonFeedback
{
    TVerdict Verdict = TVerdict::vdWrong;
    // The elements named, as given (kept element first at level 3).
    std::vector<int> Named;
    // The unknown's lines against the lines of the elements named.
    TLineMatch Match;
    // The points the puzzle gave.
    int Points = 0;
};

class TLessonSession
{
public:
    // Throws std::invalid_argument for a round without puzzles.
    TLessonSession(TRound round, TLineLookup lines);

    const TLessonScore &Score() const { return score_; }
    const TRound &Round() const { return score_.Round(); }
    bool Finished() const { return score_.Finished(); }
    // The puzzle being played (from 1) and how many the round has.
    int PuzzleNumber() const;
    int PuzzleCount() const { return int(Round().Puzzles.size()); }
    // The elements the current puzzle mixes (1, or 2 at level 3).
    int ElementsToName() const;

    // The unknown band of the current puzzle: its element(s), marked unknown, in the type given
    // (at the start of a puzzle, the puzzle's own type). An empty band once the round is over.
    TBandDescription UnknownBand(bool emission) const;
    // The comparison band: the candidate (0: none) with the kept element mixed in, in the type
    // given; an empty band (atomic number 0) while nothing is tried.
    TBandDescription ComparisonBand(int candidate, bool emission) const;
    // Whether the current puzzle is shown as emission when it starts.
    bool PuzzleEmission() const;

    // At level 3: keeps the candidate as one of the two elements named (a candidate of 0 lets go
    // of the kept one). False, and nothing kept, at the other levels, after the answer or once
    // the round is over.
    bool Keep(int candidate);
    int Kept() const { return kept_; }

    // The elements the answer with this candidate names: the kept element and the candidate,
    // repeats and zeros left out.
    std::vector<int> Named(int candidate) const;
    // Whether the answer with this candidate would be taken now.
    bool CanAnswer(int candidate) const;
    // Answers with the candidate (and the kept element); none when it is not taken.
    std::optional<TLessonFeedback> Answer(int candidate);
    // The feedback of the current puzzle, once answered.
    const std::optional<TLessonFeedback> &Feedback() const { return feedback_; }

    // The next hint of the current puzzle, counted and charged; none when none is left.
    std::optional<THintText> TakeHint();
    // The hints shown on the current puzzle, in order.
    const std::vector<THintText> &Hints() const { return hints_; }
    bool HintsLeft() const;

    // Goes on to the next puzzle (an unanswered one scores 0): no kept element, no hints, no
    // feedback. False once the round is over.
    bool Next();

private:
    TLessonScore score_;
    TLineLookup lines_;
    int kept_ = 0;
    std::vector<THintText> hints_;
    std::optional<TLessonFeedback> feedback_;
};
