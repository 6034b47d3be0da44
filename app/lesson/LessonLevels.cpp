#include "app/lesson/LessonLevels.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

constexpr int HighestAtomicNumber = 118;

// H, He, Li, Be, Cu, Sr: the elements of the spectrum window's list, in its order.
constexpr int ClassicElements[] = {1, 2, 3, 4, 29, 38};

// The elements of common discharge lamps and flame tests:
// H, He, Ne, Ar, Kr, Xe, Hg (lamps), Na, K, Li, Ca, Sr, Ba, Cu (flames).
constexpr int LampAndFlameElements[] = {1, 2, 10, 18, 36, 54, 80, 11, 19, 3, 20, 38, 56, 29};

// The one table of the levels.
const TLessonLevel Levels[] = {
    {1, ClassicElements, 1},
    {2, LampAndFlameElements, 1},
    {3, LampAndFlameElements, 2},
    {4, {}, 1},
};

} // namespace

bool IsLessonLevel(int level)
{
    return level >= FirstLessonLevel && level <= LastLessonLevel;
}

const TLessonLevel &LessonLevel(int level)
{
    if (!IsLessonLevel(level))
        throw std::invalid_argument("There is no lesson level " + std::to_string(level) +
                                    "; the levels are 1 to 4");
    return Levels[level - FirstLessonLevel];
}

std::vector<int> LevelPool(int level, const std::vector<int> &elementsWithLines)
{
    const TLessonLevel &row = LessonLevel(level);
    std::vector<int> pool;
    if (row.Elements.empty()) {
        for (const int z : elementsWithLines)
            if (z >= 1 && z <= HighestAtomicNumber)
                pool.push_back(z);
        std::sort(pool.begin(), pool.end());
        pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
        return pool;
    }
    for (const int z : row.Elements)
        if (std::find(elementsWithLines.begin(), elementsWithLines.end(), z) !=
            elementsWithLines.end())
            pool.push_back(z);
    return pool;
}

int ClassicListElement(int position)
{
    return position >= 1 && position <= int(std::size(ClassicElements))
               ? ClassicElements[position - 1]
               : 0;
}

int ClassicListPosition(int atomicNumber)
{
    const auto *found =
        std::find(std::begin(ClassicElements), std::end(ClassicElements), atomicNumber);
    return found == std::end(ClassicElements) ? 0 : int(found - std::begin(ClassicElements)) + 1;
}
