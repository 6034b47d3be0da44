#pragma once
// Which elements a measured spectrum shows: its peaks (PeakFinder.h) matched against reference
// lines, and the elements ranked.
//
// The rule, for each spectrum of each element (Hg I and Hg II are judged apart, since their
// relative intensities are not comparable and an ionic spectrum needs a hotter source):
// - Its lines considered are those within the measured wavelength range; its strong lines those
//   with at least 10 % of the relative intensity of its strongest line there.
// - Matching: each strong line takes the nearest peak within the tolerance (default 0.5 nm) that
//   no other line of the same spectrum took, nearest pairs first; a peak thus counts once for a
//   spectrum, so a crowd of lines cannot be "found" by one broad peak.
// - A strong line without a peak is missing where the spectrum is flat when the smoothed curve
//   within the tolerance of it varies by less than the peak threshold: there the line would have
//   been seen. A missing line beside other structure (a blend, a broad band) costs nothing.
// - Score = (found − missing where flat) / max(strong lines, 3): the share of the strong lines
//   found, penalised by those missing where the spectrum is flat; with fewer than three strong
//   lines the share is taken of three, so that one or two chance coincidences never make an
//   element.
// - An element's score is the better of its spectra's. Elements scoring at least 0.5 are
//   identified, ranked by score, then by more lines found, then by the smaller mean distance of
//   their matches, then by atomic number.
// Each peak is labelled with the line matched to it by the highest-ranked identified element
// that matched it (none when no identified element did).
#include "app/measure/PeakFinder.h"
#include "app/measure/ReferenceLines.h"

#include <string>
#include <vector>

namespace Measure {

struct TIdentifyOptions
{
    double ToleranceNm = 0.5;
    double StrongShare = 0.1;
    int MinimumStrongLines = 3;
    double MinimumScore = 0.5;
    TPeakOptions Peaks;
};

struct TElementScore
{
    int AtomicNumber = 0;
    std::string Symbol;
    // The spectrum that scored best, "Hg I".
    std::string Spectrum;
    double Score = 0;
    int StrongLines = 0;
    int Found = 0;
    int MissingWhereFlat = 0;
    double MeanDistanceNm = 0;
};

struct TIdentification
{
    TPeakAnalysis Analysis;
    // For each peak of Analysis.Peaks, the index of its line in the reference lines, or -1.
    std::vector<int> PeakLine;
    // The identified elements, best first.
    std::vector<TElementScore> Elements;
};

TIdentification IdentifyLines(const TSpectrum &spectrum, const std::vector<TReferenceLine> &lines,
                              const TIdentifyOptions &options = {});

// "Hg I 546.08" for a peak's line (two decimals, as the reference gives them); empty for -1.
std::string PeakLineText(const std::vector<TReferenceLine> &lines, int index);

} // namespace Measure
