// Matching peaks against reference lines and ranking the elements.
#include "app/measure/LineIdentification.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>

namespace Measure {

namespace {

struct TMatch
{
    double Distance;
    int Line; // index into the reference lines
    int Peak; // index into the peaks
};

struct TSpectrumScore
{
    TElementScore Score;
    std::vector<TMatch> Matches;
};

// Whether the smoothed curve within [low, high] varies by less than the peak threshold; false
// where there is no sample to tell.
bool FlatBetween(const TSpectrum &spectrum, const TPeakAnalysis &analysis, double low, double high)
{
    const auto &w = spectrum.Wavelength;
    const std::size_t from = std::lower_bound(w.begin(), w.end(), low) - w.begin();
    const std::size_t to = std::upper_bound(w.begin(), w.end(), high) - w.begin();
    if (from >= to)
        return false;
    const auto [lowest, highest] =
        std::minmax_element(analysis.Smoothed.begin() + from, analysis.Smoothed.begin() + to);
    return *highest - *lowest < analysis.Threshold;
}

TSpectrumScore ScoreSpectrum(const TSpectrum &spectrum, const TPeakAnalysis &analysis,
                             const std::vector<double> &peakWavelengths,
                             const std::vector<TReferenceLine> &lines,
                             const std::vector<int> &members, const TIdentifyOptions &options)
{
    TSpectrumScore result;
    const double low = spectrum.Wavelength.front();
    const double high = spectrum.Wavelength.back();
    double strongest = 0;
    bool any = false;
    for (int i : members) {
        if (lines[i].Wavelength >= low && lines[i].Wavelength <= high) {
            strongest = std::max(strongest, lines[i].RelativeIntensity);
            any = true;
        }
    }
    if (!any)
        return result;
    std::vector<int> strong;
    for (int i : members)
        if (lines[i].Wavelength >= low && lines[i].Wavelength <= high &&
            lines[i].RelativeIntensity >= options.StrongShare * strongest)
            strong.push_back(i);

    std::vector<TMatch> candidates;
    for (int i : strong) {
        const double w = lines[i].Wavelength;
        auto p = std::lower_bound(peakWavelengths.begin(), peakWavelengths.end(),
                                  w - options.ToleranceNm);
        for (; p != peakWavelengths.end() && *p <= w + options.ToleranceNm; ++p)
            candidates.push_back({std::fabs(*p - w), i, int(p - peakWavelengths.begin())});
    }
    std::sort(candidates.begin(), candidates.end(), [](const TMatch &a, const TMatch &b) {
        return std::tie(a.Distance, a.Line, a.Peak) < std::tie(b.Distance, b.Line, b.Peak);
    });
    std::vector<int> linesTaken, peaksTaken;
    double distances = 0;
    for (const TMatch &match : candidates) {
        if (std::find(linesTaken.begin(), linesTaken.end(), match.Line) != linesTaken.end() ||
            std::find(peaksTaken.begin(), peaksTaken.end(), match.Peak) != peaksTaken.end())
            continue;
        linesTaken.push_back(match.Line);
        peaksTaken.push_back(match.Peak);
        distances += match.Distance;
        result.Matches.push_back(match);
    }

    TElementScore &score = result.Score;
    score.StrongLines = int(strong.size());
    score.Found = int(result.Matches.size());
    for (int i : strong) {
        if (std::find(linesTaken.begin(), linesTaken.end(), i) == linesTaken.end() &&
            FlatBetween(spectrum, analysis, lines[i].Wavelength - options.ToleranceNm,
                        lines[i].Wavelength + options.ToleranceNm))
            ++score.MissingWhereFlat;
    }
    score.Score = double(score.Found - score.MissingWhereFlat) /
                  double(std::max(score.StrongLines, options.MinimumStrongLines));
    score.MeanDistanceNm = score.Found > 0 ? distances / score.Found : 0;
    return result;
}

bool RanksBefore(const TElementScore &a, const TElementScore &b)
{
    if (a.Score != b.Score)
        return a.Score > b.Score;
    if (a.Found != b.Found)
        return a.Found > b.Found;
    if (a.MeanDistanceNm != b.MeanDistanceNm)
        return a.MeanDistanceNm < b.MeanDistanceNm;
    return a.AtomicNumber < b.AtomicNumber;
}

} // namespace

TIdentification IdentifyLines(const TSpectrum &spectrum, const std::vector<TReferenceLine> &lines,
                              const TIdentifyOptions &options)
{
    TIdentification result;
    result.Analysis = FindPeaks(spectrum, options.Peaks);
    const std::vector<TPeak> &peaks = result.Analysis.Peaks;
    result.PeakLine.assign(peaks.size(), -1);
    if (peaks.empty())
        return result;
    std::vector<double> peakWavelengths;
    peakWavelengths.reserve(peaks.size());
    for (const TPeak &peak : peaks)
        peakWavelengths.push_back(peak.Wavelength);

    std::map<std::pair<int, std::string>, std::vector<int>> spectra;
    for (int i = 0; i < int(lines.size()); ++i)
        spectra[{lines[i].AtomicNumber, lines[i].Spectrum}].push_back(i);

    // The best spectrum of each element, with its matches.
    std::map<int, TSpectrumScore> elements;
    for (const auto &[key, members] : spectra) {
        TSpectrumScore scored =
            ScoreSpectrum(spectrum, result.Analysis, peakWavelengths, lines, members, options);
        scored.Score.AtomicNumber = key.first;
        scored.Score.Symbol = lines[members.front()].Symbol;
        scored.Score.Spectrum = key.second;
        auto found = elements.find(key.first);
        if (found == elements.end())
            elements.emplace(key.first, std::move(scored));
        else if (RanksBefore(scored.Score, found->second.Score))
            found->second = std::move(scored);
    }

    std::vector<const TSpectrumScore *> identified;
    for (const auto &[z, scored] : elements)
        if (scored.Score.Score >= options.MinimumScore)
            identified.push_back(&scored);
    std::sort(identified.begin(), identified.end(),
              [](const TSpectrumScore *a, const TSpectrumScore *b) {
                  return RanksBefore(a->Score, b->Score);
              });
    for (const TSpectrumScore *scored : identified) {
        result.Elements.push_back(scored->Score);
        for (const TMatch &match : scored->Matches)
            if (result.PeakLine[match.Peak] < 0)
                result.PeakLine[match.Peak] = match.Line;
    }
    return result;
}

std::string PeakLineText(const std::vector<TReferenceLine> &lines, int index)
{
    if (index < 0 || index >= int(lines.size()))
        return {};
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", lines[index].Wavelength);
    return lines[index].Spectrum + ' ' + number;
}

} // namespace Measure
