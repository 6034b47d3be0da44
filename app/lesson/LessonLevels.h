#pragma once
// The lesson's levels: which elements a puzzle of each level may show.
#include <span>
#include <vector>

constexpr int FirstLessonLevel = 1;
constexpr int LastLessonLevel = 4;

struct TLessonLevel
{
    int Level;
    // The elements of the level by atomic number, in a fixed order; empty for "every element
    // that has visible lines".
    std::span<const int> Elements;
    // How many different elements one puzzle mixes (the learner names all of them).
    int ElementsPerPuzzle;
};

bool IsLessonLevel(int level);

// The level's row of the table; throws std::invalid_argument for a level outside 1..4.
const TLessonLevel &LessonLevel(int level);

// The elements a puzzle of the level draws from: the level's elements that are among
// elementsWithLines, in the level's order; for level 4 all of elementsWithLines (atomic numbers
// 1..118 only), ascending and without repeats, whatever order the caller gives them in.
std::vector<int> LevelPool(int level, const std::vector<int> &elementsWithLines);

// The element list of the spectrum window numbers the classic six elements 1..6 (hydrogen,
// helium, lithium, beryllium, copper, strontium): the atomic number of a position, and the
// position of an atomic number (0 for an element not on the list).
int ClassicListElement(int position);
int ClassicListPosition(int atomicNumber);
