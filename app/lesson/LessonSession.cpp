#include "app/lesson/LessonSession.h"

#include <algorithm>
#include <stdexcept>

TLessonSession::TLessonSession(TRound round, TLineLookup lines)
    : score_(std::move(round)), lines_(std::move(lines))
{
    if (score_.Round().Puzzles.empty())
        throw std::invalid_argument("a lesson needs at least one puzzle");
}

int TLessonSession::PuzzleNumber() const
{
    return std::min(score_.CurrentIndex() + 1, PuzzleCount());
}

int TLessonSession::ElementsToName() const
{
    return Finished() ? 0 : int(score_.CurrentPuzzle().Elements.size());
}

bool TLessonSession::PuzzleEmission() const
{
    return !Finished() && score_.CurrentPuzzle().Kind == TPuzzleKind::pkEmission;
}

TBandDescription TLessonSession::UnknownBand(bool emission) const
{
    TBandDescription band;
    band.Emission = emission;
    band.Unknown = true;
    band.AtomicNumber = 0;
    if (Finished())
        return band;
    const std::vector<int> &elements = score_.CurrentPuzzle().Elements;
    band.AtomicNumber = elements.front();
    band.MixedWith = elements.size() > 1 ? elements[1] : 0;
    return band;
}

TBandDescription TLessonSession::ComparisonBand(int candidate, bool emission) const
{
    const std::vector<int> named = Named(candidate);
    TBandDescription band;
    band.Emission = emission;
    band.AtomicNumber = named.empty() ? 0 : named.front();
    band.MixedWith = named.size() > 1 ? named[1] : 0;
    return band;
}

bool TLessonSession::Keep(int candidate)
{
    if (Finished() || score_.Answered() || ElementsToName() < 2)
        return false;
    kept_ = candidate > 0 ? candidate : 0;
    return true;
}

std::vector<int> TLessonSession::Named(int candidate) const
{
    std::vector<int> named;
    for (const int z : {kept_, candidate})
        if (z > 0 && std::find(named.begin(), named.end(), z) == named.end())
            named.push_back(z);
    return named;
}

bool TLessonSession::CanAnswer(int candidate) const
{
    return !Finished() && !score_.Answered() &&
           IsValidAnswer(score_.CurrentPuzzle(), Named(candidate));
}

std::optional<TLessonFeedback> TLessonSession::Answer(int candidate)
{
    if (!CanAnswer(candidate))
        return std::nullopt;
    const std::vector<int> named = Named(candidate);
    const std::optional<TVerdict> verdict = score_.Answer(named);
    if (!verdict)
        return std::nullopt;
    TLessonFeedback feedback;
    feedback.Verdict = *verdict;
    feedback.Named = named;
    feedback.Match =
        MatchLines(LinesOf(score_.CurrentPuzzle().Elements, lines_), LinesOf(named, lines_));
    feedback.Points = score_.PuzzlePoints();
    feedback_ = feedback;
    return feedback_;
}

bool TLessonSession::HintsLeft() const
{
    return !Finished() && !score_.Answered() && int(hints_.size()) < HintKindCount;
}

std::optional<THintText> TLessonSession::TakeHint()
{
    if (!HintsLeft())
        return std::nullopt;
    const std::optional<THintKind> kind = score_.TakeHint();
    if (!kind)
        return std::nullopt;
    hints_.push_back(HintText(*kind, score_.CurrentPuzzle(), lines_));
    return hints_.back();
}

bool TLessonSession::Next()
{
    if (Finished())
        return false;
    score_.Next();
    kept_ = 0;
    hints_.clear();
    feedback_.reset();
    return true;
}
