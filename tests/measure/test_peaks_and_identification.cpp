// The peak finder and the line identification on synthetic spectra: lamps of known elements with
// noise and a sloping background, shifted lines, pure noise.
#include "app/measure/LineIdentification.h"
#include "tests/measure/SyntheticSpectrum.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace Measure;
using SyntheticSpectra::Make;
using SyntheticSpectra::TLine;
using SyntheticSpectra::TShape;

TSpectrum FromValues(const std::vector<double> &y)
{
    TSpectrum spectrum;
    for (std::size_t i = 0; i < y.size(); ++i) {
        spectrum.Wavelength.push_back(400.0 + double(i));
        spectrum.Intensity.push_back(y[i]);
    }
    return spectrum;
}

TEST(PeakFinder, NoiseEstimateIgnoresSlopeAndPeaks)
{
    TShape shape;
    shape.Noise = 2;
    shape.Slope = 3;
    const std::vector<TLine> lines = {{450, 500}, {500, 300}, {600, 800}, {700, 200}};
    const TPeakAnalysis analysis = FindPeaks(Make(lines, shape));
    EXPECT_NEAR(analysis.Noise, 2.0, 0.1);
    // Triangular weights 1 2 3 2 1: sqrt(19) / 9 of the raw noise.
    EXPECT_NEAR(analysis.SmoothedNoise, analysis.Noise * std::sqrt(19.0) / 9.0, 1e-12);
}

TEST(PeakFinder, FindsLinesWhereTheyAre)
{
    TShape shape;
    shape.Noise = 2;
    const std::vector<TLine> lines = {{404.66, 400}, {435.83, 150}, {546.08, 900}, {577.0, 60}};
    const TPeakAnalysis analysis = FindPeaks(Make(lines, shape));
    ASSERT_EQ(analysis.Peaks.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(analysis.Peaks[i].Wavelength, lines[i].Wavelength, 0.01);
        // The smoothed peak stands about the line's height above the background.
        EXPECT_NEAR(analysis.Peaks[i].Prominence, lines[i].Height, 0.15 * lines[i].Height);
    }
}

TEST(PeakFinder, PureNoiseHasNoPeaks)
{
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        TShape shape;
        shape.Seed = seed;
        shape.Step = 0.004; // 100,001 samples
        const TPeakAnalysis analysis = FindPeaks(Make({}, shape));
        EXPECT_TRUE(analysis.Peaks.empty())
            << "seed " << seed << ": " << analysis.Peaks.size() << " peaks, the first at "
            << analysis.Peaks.front().Wavelength;
    }
}

TEST(PeakFinder, ProminenceIsTheHeightAboveTheHigherBase)
{
    TPeakOptions exact;
    exact.SmoothingHalfWidth = 0;
    exact.ProminenceInNoise = 0;
    exact.ProminenceShareOfRange = 0;
    // Peaks of 100 and 50 with a dip to 20 between them: the lower one's higher base is 20.
    const TPeakAnalysis analysis = FindPeaks(FromValues({0, 10, 100, 20, 50, 0, 0}), exact);
    ASSERT_EQ(analysis.Peaks.size(), 2u);
    EXPECT_EQ(analysis.Peaks[0].Index, 2u);
    EXPECT_DOUBLE_EQ(analysis.Peaks[0].Prominence, 100);
    EXPECT_EQ(analysis.Peaks[1].Index, 4u);
    EXPECT_DOUBLE_EQ(analysis.Peaks[1].Prominence, 30);
    EXPECT_DOUBLE_EQ(analysis.Peaks[1].Height, 50);
}

TEST(PeakFinder, FlatTopsEndsAndConstantCurves)
{
    TPeakOptions exact;
    exact.SmoothingHalfWidth = 0;
    // A flat top is one peak, at its middle.
    TPeakAnalysis analysis = FindPeaks(FromValues({0, 0, 5, 5, 5, 0, 0}), exact);
    ASSERT_EQ(analysis.Peaks.size(), 1u);
    EXPECT_EQ(analysis.Peaks[0].Index, 3u);
    EXPECT_DOUBLE_EQ(analysis.Peaks[0].Wavelength, 403.0);
    // A rise to the end and a shelf that never falls are no peaks.
    EXPECT_TRUE(FindPeaks(FromValues({0, 1, 2, 3, 4, 5}), exact).Peaks.empty());
    EXPECT_TRUE(FindPeaks(FromValues({0, 1, 5, 5, 5}), exact).Peaks.empty());
    // A constant curve: no noise, no peak, no division by zero.
    analysis = FindPeaks(FromValues(std::vector<double>(50, 7.0)));
    EXPECT_TRUE(analysis.Peaks.empty());
    EXPECT_EQ(analysis.Noise, 0.0);
    // Fewer than three samples.
    EXPECT_TRUE(FindPeaks(FromValues({1, 2})).Peaks.empty());
    EXPECT_TRUE(FindPeaks(TSpectrum()).Peaks.empty());
}

TEST(PeakFinder, NoiseFreeLineIsFoundAtItsCentre)
{
    TShape shape;
    shape.Noise = 0;
    const TPeakAnalysis analysis = FindPeaks(Make({{500.013, 100}}, shape));
    ASSERT_EQ(analysis.Peaks.size(), 1u);
    EXPECT_NEAR(analysis.Peaks[0].Wavelength, 500.013, 0.002);
}

class Identification : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        lines = SyntheticSpectra::ReferenceLinesFrom(std::string(LUMERA_SOURCE_DIR) +
                                                     "/app/data/elements.tsv");
    }

    static std::vector<TReferenceLine> lines;

    static std::string LabelNear(const TIdentification &result, double wavelength)
    {
        for (std::size_t i = 0; i < result.Analysis.Peaks.size(); ++i)
            if (std::fabs(result.Analysis.Peaks[i].Wavelength - wavelength) < 0.05)
                return PeakLineText(lines, result.PeakLine[i]);
        return "(no peak)";
    }

    static std::string Ranking(const TIdentification &result)
    {
        std::string text;
        for (const TElementScore &element : result.Elements)
            text += element.Symbol + " " + std::to_string(element.Score) + "; ";
        return text;
    }
};

std::vector<TReferenceLine> Identification::lines;

TEST_F(Identification, MercuryAndNeonLampRanksBothFirst)
{
    std::vector<TLine> lamp = SyntheticSpectra::LampLines(lines, "Hg I", 1000);
    const std::vector<TLine> neon = SyntheticSpectra::LampLines(lines, "Ne I", 800);
    lamp.insert(lamp.end(), neon.begin(), neon.end());
    TShape shape;
    shape.Seed = 7;
    const TIdentification result = IdentifyLines(Make(lamp, shape), lines);
    ASSERT_GE(result.Elements.size(), 2u) << Ranking(result);
    const std::set<std::string> firstTwo = {result.Elements[0].Symbol, result.Elements[1].Symbol};
    EXPECT_EQ(firstTwo, (std::set<std::string>{"Hg", "Ne"})) << Ranking(result);
    for (const TElementScore &element : {result.Elements[0], result.Elements[1]}) {
        EXPECT_EQ(element.Found, element.StrongLines) << element.Symbol;
        EXPECT_DOUBLE_EQ(element.Score, 1.0) << element.Symbol;
        EXPECT_EQ(element.Spectrum, element.Symbol + " I");
    }
    EXPECT_EQ(LabelNear(result, 546.08), "Hg I 546.08");
    EXPECT_EQ(LabelNear(result, 640.22), "Ne I 640.22");
    EXPECT_EQ(LabelNear(result, 703.24), "Ne I 703.24");
}

TEST_F(Identification, HydrogenShiftedByAThirdOfANanometreIsStillHydrogen)
{
    TShape shape;
    shape.Seed = 11;
    const TIdentification result =
        IdentifyLines(Make(SyntheticSpectra::LampLines(lines, "H I", 1000, 0.3), shape), lines);
    ASSERT_FALSE(result.Elements.empty());
    EXPECT_EQ(result.Elements[0].Symbol, "H") << Ranking(result);
    EXPECT_EQ(result.Elements[0].Found, 5) << "the five strong Balmer lines";
    EXPECT_NEAR(result.Elements[0].MeanDistanceNm, 0.3, 0.02);
    EXPECT_EQ(LabelNear(result, 656.58), "H I 656.28");
}

TEST_F(Identification, ToleranceDecidesHowFarAMatchMayBe)
{
    TShape shape;
    shape.Seed = 12;
    const TSpectrum shifted = Make(SyntheticSpectra::LampLines(lines, "H I", 1000, 0.7), shape);
    const TIdentification strict = IdentifyLines(shifted, lines);
    EXPECT_TRUE(std::none_of(strict.Elements.begin(), strict.Elements.end(),
                             [](const TElementScore &e) { return e.Symbol == "H"; }))
        << Ranking(strict);
    TIdentifyOptions wide;
    wide.ToleranceNm = 1.0;
    const TIdentification loose = IdentifyLines(shifted, lines, wide);
    ASSERT_FALSE(loose.Elements.empty());
    EXPECT_EQ(loose.Elements[0].Symbol, "H") << Ranking(loose);
}

TEST_F(Identification, PureNoiseIdentifiesNothing)
{
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        TShape shape;
        shape.Seed = seed;
        const TIdentification result = IdentifyLines(Make({}, shape), lines);
        EXPECT_TRUE(result.Analysis.Peaks.empty()) << seed;
        EXPECT_TRUE(result.Elements.empty()) << Ranking(result);
    }
}

// A made-up element with four strong lines at 420, 480, 540 and 600 nm; the spectrum shows the
// first three. Where the fourth should be, the spectrum is flat or has a broad band.
TEST(IdentificationRule, StrongLineMissingWhereFlatCostsOneLine)
{
    std::vector<TReferenceLine> lines;
    for (double w : {420.0, 480.0, 540.0, 600.0})
        lines.push_back({99, "Xx", w, "Xx I", 100});
    lines.push_back({99, "Xx", 650.0, "Xx I", 5}); // faint: not counted
    const std::vector<TLine> shown = {{420, 500}, {480, 500}, {540, 500}};
    TShape shape;
    shape.Noise = 2;

    const TIdentification flat = IdentifyLines(Make(shown, shape), lines);
    ASSERT_EQ(flat.Elements.size(), 1u);
    EXPECT_EQ(flat.Elements[0].StrongLines, 4);
    EXPECT_EQ(flat.Elements[0].Found, 3);
    EXPECT_EQ(flat.Elements[0].MissingWhereFlat, 1);
    EXPECT_DOUBLE_EQ(flat.Elements[0].Score, (3.0 - 1.0) / 4.0);

    // A broad band (σ 2 nm) over 600 nm hides the line without a peak inside the tolerance.
    TShape banded = shape;
    std::vector<TLine> withBand = shown;
    Measure::TSpectrum spectrum = Make(withBand, banded);
    for (std::size_t i = 0; i < spectrum.Size(); ++i) {
        const double z = (spectrum.Wavelength[i] - 603.0) / 2.0;
        spectrum.Intensity[i] += 300 * std::exp(-0.5 * z * z);
    }
    const TIdentification band = IdentifyLines(spectrum, lines);
    ASSERT_EQ(band.Elements.size(), 1u);
    EXPECT_EQ(band.Elements[0].MissingWhereFlat, 0);
    EXPECT_DOUBLE_EQ(band.Elements[0].Score, 3.0 / 4.0);
}

TEST(IdentificationRule, OneOrTwoStrongLinesAreTakenAsAShareOfThree)
{
    // An element with one strong line, found: 1/3, below the 0.5 that identifies.
    const std::vector<TReferenceLine> lines = {{98, "Yy", 500.0, "Yy I", 10}};
    TShape shape;
    shape.Noise = 2;
    const TIdentification result = IdentifyLines(Make({{500.0, 400}}, shape), lines);
    EXPECT_EQ(result.Analysis.Peaks.size(), 1u);
    EXPECT_TRUE(result.Elements.empty());
    EXPECT_EQ(result.PeakLine, std::vector<int>{-1}) << "no identified element, no label";
    TIdentifyOptions lenient;
    lenient.MinimumStrongLines = 1;
    const TIdentification single = IdentifyLines(Make({{500.0, 400}}, shape), lines, lenient);
    ASSERT_EQ(single.Elements.size(), 1u);
    EXPECT_EQ(PeakLineText(lines, single.PeakLine[0]), "Yy I 500.00");
}

} // namespace
