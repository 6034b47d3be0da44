// The element table the identification is tried with, and hydrogen's lines in it against the
// Rydberg formula.
#include "app/measure/ReferenceLines.h"
#include "app/physics/Hydrogen.h"
#include "tests/measure/SyntheticSpectrum.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace Measure;

const std::string TablePath = std::string(LUMERA_SOURCE_DIR) + "/app/data/elements.tsv";

TEST(ReferenceLines, TheTableHasEveryElementsLines)
{
    const std::vector<TReferenceLine> lines = SyntheticSpectra::ReferenceLinesFrom(TablePath);
    ASSERT_EQ(lines.size(), 2302u);
    std::set<int> elements;
    for (const TReferenceLine &line : lines)
        elements.insert(line.AtomicNumber);
    EXPECT_EQ(elements.size(), 92u);
    EXPECT_EQ(lines.front().Symbol, "H");
    EXPECT_EQ(lines.front().Spectrum, "H I");
    EXPECT_DOUBLE_EQ(lines.front().RelativeIntensity, 30000);
}

TEST(ReferenceLines, RowsWithoutTheColumnsAreSkipped)
{
    const std::vector<TReferenceLine> lines =
        ParseReferenceLines("z\tsymbol\twavelength_air_nm\tspectrum\trelative_intensity\tsource\r\n"
                            "11\tNa\t589.00\tNa I\t80000\tASD\r\n"
                            "11\tNa\t589.59\n"            // too few columns
                            "x\tNa\t589.59\tNa I\t1\n"    // no atomic number
                            "11\tNa\tnan\tNa I\t1\n"      // no wavelength
                            "11\t\t589.59\tNa I\t40000\n" // no symbol
                            "11\tNa\t589.59\tNa I\t40000");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].Wavelength, 589.00);
    EXPECT_DOUBLE_EQ(lines[1].Wavelength, 589.59);
    EXPECT_EQ(lines[1].Spectrum, "Na I");
}

// The seven Balmer lines of the table (383.54 .. 656.28 nm) lie within 0.02 nm of the Rydberg
// formula's transitions 9..3 -> 2, and each is matched back to its transition (n = 9: the
// measured line is 383.538 nm, the formula gives 383.542 nm).
TEST(ReferenceLines, HydrogenLinesAreTheBalmerTransitions)
{
    std::vector<double> hydrogen;
    for (const TReferenceLine &line : SyntheticSpectra::ReferenceLinesFrom(TablePath))
        if (line.AtomicNumber == 1)
            hydrogen.push_back(line.Wavelength);
    ASSERT_EQ(hydrogen.size(), 7u);
    for (std::size_t i = 0; i < hydrogen.size(); ++i) {
        const Physics::THydrogenTransition transition{9 - int(i), 2};
        EXPECT_NEAR(hydrogen[i], Physics::HydrogenAirWavelength(transition), 0.02) << hydrogen[i];
        EXPECT_EQ(Physics::MatchHydrogenTransition(hydrogen[i], 0.02), transition) << hydrogen[i];
    }
}

} // namespace
