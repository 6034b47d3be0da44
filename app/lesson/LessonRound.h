#pragma once
// A round of the lesson: a sequence of puzzles made from a seed, a level and a count. The same
// three numbers give the same puzzles on every machine (see SeededRandom.h for the generator).
#include "app/lesson/LessonElements.h"

#include <QString>
#include <cstdint>
#include <vector>

enum class TPuzzleKind { pkEmission, pkAbsorption };

// One unknown spectrum: the element it shows (two different elements at level 3, in the order
// they were drawn) and whether it is shown as emission or absorption.
struct TPuzzle
{
    std::vector<int> Elements;
    TPuzzleKind Kind = TPuzzleKind::pkEmission;

    bool operator==(const TPuzzle &) const = default;
};

struct TRound
{
    std::uint64_t Seed = 0;
    int Level = 1;
    std::vector<TPuzzle> Puzzles;

    bool operator==(const TRound &) const = default;
};

constexpr int DefaultPuzzlesPerRound = 10;
constexpr int MaxPuzzlesPerRound = 100;

// The round of the seed. The generator is SplitMix64 seeded with the seed itself; every puzzle
// takes, in this order, from the level's pool (LevelPool):
//   1. the element at index Below(n) of the pool (n elements);
//   2. at level 3 only, the second element at index i = Below(n - 1), counted with the first
//      element left out (i, or i + 1 when i reaches the first element's index), so the two
//      always differ;
//   3. the kind: Below(2), 0 for emission and 1 for absorption.
// Puzzles are drawn independently of each other, so an element may come again in a round.
// Throws std::invalid_argument for a level outside 1..4, a count outside
// 1..MaxPuzzlesPerRound, or a pool too small for the level (empty, or a single element at
// level 3).
TRound MakeRound(std::uint64_t seed, int level, int count,
                 const std::vector<int> &elementsWithLines);

// The answer key of a round as tab-separated text, one line a puzzle after the header row
// "puzzle\tsymbols\tnames", each line ended by "\n": the puzzle's number from 1, its symbols and
// its English names. The elements of a mixture are ordered by symbol and joined by "+"
// ("Hg+Ne", "Mercury+Neon"). Tabs and line breaks in a looked-up name become spaces, so every
// puzzle stays one row of three fields.
QString AnswerKeyText(const TRound &round, const TElementNaming &naming);
