#include "app/lesson/LessonScore.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <stdexcept>

namespace {

constexpr int HighestAtomicNumber = 118;

} // namespace

bool IsValidAnswer(const TPuzzle &puzzle, const std::vector<int> &named)
{
    const std::set<int> different(named.begin(), named.end());
    if (different.empty() || different.size() > puzzle.Elements.size())
        return false;
    return *different.begin() >= 1 && *different.rbegin() <= HighestAtomicNumber;
}

TVerdict JudgeAnswer(const TPuzzle &puzzle, const std::vector<int> &named)
{
    const std::set<int> answer(named.begin(), named.end());
    const std::set<int> expected(puzzle.Elements.begin(), puzzle.Elements.end());
    if (answer == expected)
        return TVerdict::vdRight;
    const auto rightOnes =
        std::count_if(answer.begin(), answer.end(), [&](int z) { return expected.count(z) != 0; });
    const bool mixture = expected.size() > 1;
    if (mixture && rightOnes > 0 && answer.size() <= expected.size())
        return TVerdict::vdPartial;
    return TVerdict::vdWrong;
}

TLessonScore::TLessonScore(TRound round) : round_(std::move(round)), states_(round_.Puzzles.size())
{
}

bool TLessonScore::Finished() const
{
    return current_ >= int(round_.Puzzles.size());
}

const TPuzzle &TLessonScore::CurrentPuzzle() const
{
    if (Finished())
        throw std::logic_error("The round is over: there is no current puzzle");
    return round_.Puzzles[current_];
}

std::optional<THintKind> TLessonScore::TakeHint()
{
    if (Finished() || Answered() || states_[current_].Hints >= HintKindCount)
        return std::nullopt;
    ++hints_;
    return THintKind(states_[current_].Hints++);
}

std::vector<THintKind> TLessonScore::HintsShown() const
{
    std::vector<THintKind> shown;
    if (!Finished())
        for (int i = 0; i < states_[current_].Hints; ++i)
            shown.push_back(THintKind(i));
    return shown;
}

std::optional<TVerdict> TLessonScore::Answer(const std::vector<int> &named)
{
    if (Finished() || Answered() || !IsValidAnswer(CurrentPuzzle(), named))
        return std::nullopt;
    TPuzzleState &state = states_[current_];
    state.Verdict = JudgeAnswer(CurrentPuzzle(), named);
    state.Answer = named;
    ++attempts_;
    if (state.Verdict == TVerdict::vdRight)
        ++right_;
    else if (state.Verdict == TVerdict::vdPartial)
        ++partial_;
    return state.Verdict;
}

bool TLessonScore::Answered() const
{
    return !Finished() && states_[current_].Verdict.has_value();
}

const std::vector<int> &TLessonScore::GivenAnswer() const
{
    static const std::vector<int> none;
    return Finished() ? none : states_[current_].Answer;
}

bool TLessonScore::Next()
{
    if (Finished())
        return false;
    ++current_;
    return !Finished();
}

int TLessonScore::PointsOf(const TPuzzleState &state)
{
    if (!state.Verdict)
        return 0;
    const int base = *state.Verdict == TVerdict::vdRight     ? RightPoints
                     : *state.Verdict == TVerdict::vdPartial ? PartialPoints
                                                             : 0;
    return std::max(0, base - HintCost * state.Hints);
}

int TLessonScore::Points() const
{
    return std::accumulate(states_.begin(), states_.end(), 0,
                           [](int sum, const TPuzzleState &s) { return sum + PointsOf(s); });
}

int TLessonScore::PuzzlePoints() const
{
    return Finished() ? 0 : PointsOf(states_[current_]);
}
