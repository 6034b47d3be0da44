// The element catalogue handed to the measured-spectrum identification and to the lesson: the
// same lines as the table the catalogue is generated from, names through the language files.
#include "app/CatalogueWiring.h"
#include "app/data/Elements.h"
#include "app/lesson/LessonLevels.h"
#include "app/lesson/LessonRound.h"
#include "tests/support/TestSupport.h"
#include "translate/Lingovox2000.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

constexpr int Hg = 80;

TEST(CatalogueReferenceLines, HoldEveryLineOfAllNinetyTwoElements)
{
    const std::vector<Measure::TReferenceLine> lines = CatalogueReferenceLines();
    std::set<int> elements;
    for (const Measure::TReferenceLine &line : lines)
        elements.insert(line.AtomicNumber);
    EXPECT_EQ(elements.size(), 92u);
    EXPECT_EQ(std::vector<int>(elements.begin(), elements.end()), ElementsWithLines());

    // Line for line the table the catalogue is generated from.
    QFile table(SourcePath(QStringLiteral("app/data/elements.tsv")));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const std::vector<Measure::TReferenceLine> fromTable =
        Measure::ParseReferenceLines(table.readAll().toStdString());
    ASSERT_EQ(lines.size(), fromTable.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].AtomicNumber, fromTable[i].AtomicNumber);
        EXPECT_EQ(lines[i].Symbol, fromTable[i].Symbol);
        EXPECT_DOUBLE_EQ(lines[i].Wavelength, fromTable[i].Wavelength);
        EXPECT_EQ(lines[i].Spectrum, fromTable[i].Spectrum);
        EXPECT_DOUBLE_EQ(lines[i].RelativeIntensity, fromTable[i].RelativeIntensity);
    }
}

TEST(CatalogueLessonLines, MarkTheIonsLinesAndAreEmptyWithoutLines)
{
    const std::vector<TLessonLine> mercury = CatalogueLessonLines(Hg);
    ASSERT_EQ(mercury.size(), ElementLines(Hg).size());
    ASSERT_EQ(mercury.size(), 27u);
    EXPECT_EQ(std::count_if(mercury.begin(), mercury.end(),
                            [](const TLessonLine &line) { return line.Ionic; }),
              2);
    EXPECT_TRUE(std::is_sorted(
        mercury.begin(), mercury.end(),
        [](const TLessonLine &a, const TLessonLine &b) { return a.Wavelength < b.Wavelength; }));
    const auto green = std::find_if(mercury.begin(), mercury.end(), [](const TLessonLine &line) {
        return std::abs(line.Wavelength - 546.07) < 0.02;
    });
    ASSERT_NE(green, mercury.end());
    EXPECT_FALSE(green->Ionic);
    EXPECT_GT(green->Intensity, 0.0);
    for (const int z : {0, 85, 119, -1})
        EXPECT_TRUE(CatalogueLessonLines(z).empty()) << z;
}

TEST(CatalogueNaming, SymbolsFromTheCatalogueNamesInTheChosenLanguage)
{
    TLingovox2000 english;
    const TElementNaming englishNames =
        CatalogueNaming([&english](const QString &key, const QStringList &arguments) {
            return english.Translate(key, arguments);
        });
    EXPECT_EQ(englishNames.Symbol(Hg), QStringLiteral("Hg"));
    EXPECT_EQ(englishNames.Name(Hg), QStringLiteral("Mercury"));
    EXPECT_EQ(englishNames.Symbol(119), QString());

    TLingovox2000 german;
    ASSERT_TRUE(german.LoadLanguageFile(SourcePath(QStringLiteral("lang/german.itl"))));
    const TElementNaming germanNames =
        CatalogueNaming([&german](const QString &key, const QStringList &arguments) {
            return german.Translate(key, arguments);
        });
    EXPECT_EQ(germanNames.Symbol(Hg), QStringLiteral("Hg"));
    EXPECT_EQ(germanNames.Name(Hg), QStringLiteral("Quecksilber"));
    EXPECT_EQ(germanNames.Name(11), QStringLiteral("Natrium"));
}

// Level 4 draws from every element of the catalogue with lines: the 92 of the lesson's own
// fixture, so the round of a seed is the one its tests state (seed 42: He, Ga, K).
TEST(CatalogueLesson, RoundsDrawFromTheCataloguesElements)
{
    EXPECT_EQ(LevelPool(4, ElementsWithLines()).size(), 92u);
    const TRound round = MakeRound(42, 4, 3, ElementsWithLines());
    ASSERT_EQ(round.Puzzles.size(), 3u);
    EXPECT_EQ(round.Puzzles[0].Elements, std::vector<int>{2});
    EXPECT_EQ(round.Puzzles[1].Elements, std::vector<int>{31});
    EXPECT_EQ(round.Puzzles[2].Elements, std::vector<int>{19});
}

} // namespace
