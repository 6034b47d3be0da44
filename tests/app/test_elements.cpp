// The element catalogue against the measured data file: every element with lines, their counts,
// first and last lines and well-known lines by value, the six listed elements unchanged, the
// periodic table's cells, and the strength of a line within its spectrum.
#include "app/data/Elements.h"
#include "tests/app/MeasuredLines.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>

namespace {

TEST(ElementCatalogue, HoldsEveryElementOfTheDataLineForLine)
{
    const TMeasuredData &data = MeasuredData();
    ASSERT_EQ(data.Lines.size(), 92u);
    EXPECT_EQ(ElementsWithLines().size(), 92u);
    size_t total = 0;
    for (const auto &[z, measured] : data.Lines) {
        SCOPED_TRACE(testing::Message() << "element " << z);
        const TElementRecord *element = FindElement(z);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->AtomicNumber, z);
        EXPECT_EQ(QString::fromLatin1(element->Symbol), data.Symbols.at(z));
        const auto lines = ElementLines(z);
        ASSERT_EQ(lines.size(), measured.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].Wavelength, measured[i].Wavelength);
            EXPECT_EQ(QString::fromLatin1(lines[i].Spectrum), measured[i].Spectrum);
            EXPECT_EQ(lines[i].RelativeIntensity, measured[i].Intensity);
        }
        total += lines.size();
    }
    EXPECT_EQ(total, 2302u);
    // Elements the data have nothing for are in the table, without lines.
    for (int z : {85, 87, 94, 96, 118}) {
        EXPECT_FALSE(HasVisibleLines(z)) << z;
        EXPECT_NE(FindElement(z), nullptr) << z;
    }
}

struct KnownElementCase
{
    const char *Name;
    int Z;
    const char *Symbol;
    const char *NameKey;
    size_t Count;
    double First, Last, Known;
};

void PrintTo(const KnownElementCase &c, std::ostream *os)
{
    *os << c.Name;
}

class KnownElement : public ::testing::TestWithParam<KnownElementCase>
{
};

TEST_P(KnownElement, HasItsCountEndsAndAWellKnownLine)
{
    const KnownElementCase &c = GetParam();
    const TElementRecord *element = FindElement(c.Z);
    ASSERT_NE(element, nullptr);
    EXPECT_STREQ(element->Symbol, c.Symbol);
    EXPECT_STREQ(element->NameKey, c.NameKey);
    const auto lines = ElementLines(c.Z);
    ASSERT_EQ(lines.size(), c.Count);
    EXPECT_EQ(lines.front().Wavelength, c.First);
    EXPECT_EQ(lines.back().Wavelength, c.Last);
    bool found = false;
    for (const TElementLine &line : lines)
        found = found || line.Wavelength == c.Known;
    EXPECT_TRUE(found) << c.Known << " nm missing";
}

INSTANTIATE_TEST_SUITE_P(
    Elements, KnownElement,
    ::testing::Values(KnownElementCase{"Sodium", 11, "Na", "Sodium", 11, 385.83, 589.59, 589.00},
                      KnownElementCase{"Mercury", 80, "Hg", "Mercury", 27, 380.17, 709.19, 546.08},
                      KnownElementCase{"Neon", 10, "Ne", "Neon", 22, 421.96, 754.40, 640.22},
                      KnownElementCase{"Iron", 26, "Fe", "Iron", 30, 381.58, 649.50, 404.58},
                      KnownElementCase{"Hydrogen", 1, "H", "Hydrogen", 7, 383.54, 656.28, 486.13},
                      KnownElementCase{"Strontium", 38, "Sr", "Strontium", 27, 407.77, 730.94,
                                       460.73}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(ElementCatalogue, TheListedSixAreTheLineTableUnchanged)
{
    const std::pair<int, int> listed[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 29}, {6, 38}};
    for (const auto &[element, z] : listed) {
        SCOPED_TRACE(testing::Message() << "element " << element);
        EXPECT_EQ(ClassicAtomicNumber(element), z);
        EXPECT_EQ(ClassicElementNumber(z), element);
        const auto lines = ElementLines(z);
        ASSERT_EQ(static_cast<int>(lines.size()), LineCount(element));
        for (int i = 1; i <= LineCount(element); ++i) {
            EXPECT_EQ(lines[i - 1].Wavelength, LineWavelength(element, i));
            EXPECT_STREQ(lines[i - 1].Spectrum, LineSpectrum(element, i));
            EXPECT_EQ(lines[i - 1].RelativeIntensity, LineIntensity(element, i));
        }
    }
    EXPECT_EQ(ClassicAtomicNumber(0), 0);
    EXPECT_EQ(ClassicAtomicNumber(7), 0);
    EXPECT_EQ(ClassicElementNumber(11), 0);
}

TEST(ElementCatalogue, EveryElementHasItsOwnCellOfThePeriodicTable)
{
    std::set<std::pair<int, int>> cells;
    for (int z = 1; z <= PeriodicElementCount; ++z) {
        const TElementRecord &element = *FindElement(z);
        EXPECT_GE(element.Row, 1);
        EXPECT_LE(element.Row, PeriodicRows);
        EXPECT_GE(element.Column, 1);
        EXPECT_LE(element.Column, PeriodicColumns);
        EXPECT_TRUE(cells.insert({element.Row, element.Column}).second) << element.Symbol;
    }
    struct Cell
    {
        int Z, Row, Column;
    };
    // Helium over the noble gases, iron in group 8, lanthanum in group 3 with cerium opening the
    // lanthanide row, thorium the actinide row, oganesson closing period 7.
    for (Cell c : {Cell{2, 1, 18}, Cell{26, 4, 8}, Cell{57, 6, 3}, Cell{58, 9, 4}, Cell{71, 9, 17},
                   Cell{72, 6, 4}, Cell{90, 10, 4}, Cell{118, 7, 18}}) {
        EXPECT_EQ(FindElement(c.Z)->Row, c.Row) << c.Z;
        EXPECT_EQ(FindElement(c.Z)->Column, c.Column) << c.Z;
    }
    EXPECT_EQ(FindElement(0), nullptr);
    EXPECT_EQ(FindElement(119), nullptr);
    EXPECT_TRUE(ElementLines(0).empty());
}

TEST(ElementCatalogue, SymbolsAreFoundWhateverTheirCase)
{
    EXPECT_EQ(FindElementBySymbol("Na")->AtomicNumber, 11);
    EXPECT_EQ(FindElementBySymbol("na")->AtomicNumber, 11);
    EXPECT_EQ(FindElementBySymbol("HG")->AtomicNumber, 80);
    EXPECT_EQ(FindElementBySymbol("h")->AtomicNumber, 1);
    EXPECT_EQ(FindElementBySymbol("Xx"), nullptr);
    EXPECT_EQ(FindElementBySymbol(""), nullptr);
    EXPECT_EQ(FindElementBySymbol("Nab"), nullptr);
}

TEST(LineStrength, IsRelativeToTheStrongestLineOfTheSameSpectrum)
{
    const auto mercury = ElementLines(80);
    auto strength = [&](double wavelength) {
        for (size_t i = 0; i < mercury.size(); ++i)
            if (mercury[i].Wavelength == wavelength)
                return RelativeStrength(mercury, i);
        ADD_FAILURE() << wavelength << " nm missing";
        return -1.0;
    };
    // Hg I 435.83 nm (12000) is the neutral atom's strongest; 554.96 nm has 50 of it. The ion's
    // lines are measured on another scale: 567.71 nm (20000000) against Hg II 614.95 nm
    // (25000000).
    EXPECT_EQ(strength(435.83), 1.0);
    EXPECT_DOUBLE_EQ(strength(554.96), 50.0 / 12000.0);
    EXPECT_DOUBLE_EQ(strength(567.71), 0.8);
    EXPECT_EQ(strength(614.95), 1.0);
    EXPECT_EQ(RelativeStrength(mercury, mercury.size()), 0.0);
    // Helium's 383.37 nm has intensity 0 in its source.
    const auto helium = ElementLines(2);
    EXPECT_EQ(RelativeStrength(helium, 1), 0.0);
}

TEST(LineStrength, SpectraNameTheirIonisationStage)
{
    EXPECT_EQ(IonisationStage("Na I"), 1);
    EXPECT_EQ(IonisationStage("Sr II"), 2);
    EXPECT_EQ(IonisationStage("Na"), 0);
    EXPECT_EQ(IonisationStage("Na IV"), 0);
}

} // namespace
