#include "app/lesson/LessonRound.h"

#include "app/lesson/LessonLevels.h"
#include "app/lesson/SeededRandom.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

TPuzzle MakePuzzle(TSplitMix64 &random, const std::vector<int> &pool, int elementsPerPuzzle)
{
    TPuzzle puzzle;
    const std::uint64_t first = random.Below(pool.size());
    puzzle.Elements.push_back(pool[first]);
    if (elementsPerPuzzle == 2) {
        std::uint64_t second = random.Below(pool.size() - 1);
        if (second >= first)
            ++second;
        puzzle.Elements.push_back(pool[second]);
    }
    puzzle.Kind = random.Below(2) == 0 ? TPuzzleKind::pkEmission : TPuzzleKind::pkAbsorption;
    return puzzle;
}

// A field of the answer key: one line, no tabs.
QString Field(QString text)
{
    for (QChar &c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return text;
}

} // namespace

TRound MakeRound(std::uint64_t seed, int level, int count,
                 const std::vector<int> &elementsWithLines)
{
    const TLessonLevel &row = LessonLevel(level);
    if (count < 1 || count > MaxPuzzlesPerRound)
        throw std::invalid_argument("A round has 1 to " + std::to_string(MaxPuzzlesPerRound) +
                                    " puzzles, not " + std::to_string(count));
    const std::vector<int> pool = LevelPool(level, elementsWithLines);
    if (int(pool.size()) < row.ElementsPerPuzzle)
        throw std::invalid_argument("Level " + std::to_string(level) + " needs at least " +
                                    std::to_string(row.ElementsPerPuzzle) +
                                    " elements with lines, the data have " +
                                    std::to_string(pool.size()));

    TRound round;
    round.Seed = seed;
    round.Level = level;
    TSplitMix64 random(seed);
    for (int i = 0; i < count; ++i)
        round.Puzzles.push_back(MakePuzzle(random, pool, row.ElementsPerPuzzle));
    return round;
}

QString AnswerKeyText(const TRound &round, const TElementNaming &naming)
{
    QString text = QStringLiteral("puzzle\tsymbols\tnames\n");
    int number = 0;
    for (const TPuzzle &puzzle : round.Puzzles) {
        std::vector<std::pair<QString, QString>> elements;
        for (const int z : puzzle.Elements)
            elements.emplace_back(Field(naming.Symbol(z)), Field(naming.Name(z)));
        std::sort(elements.begin(), elements.end());
        QStringList symbols, names;
        for (const auto &[symbol, name] : elements) {
            symbols << symbol;
            names << name;
        }
        text += QString::number(++number) + QLatin1Char('\t') + symbols.join(QLatin1Char('+')) +
                QLatin1Char('\t') + names.join(QLatin1Char('+')) + QLatin1Char('\n');
    }
    return text;
}
