#pragma once
// What the lesson tells the learner about an unknown spectrum: the hints, and the matching of the
// unknown's lines against the lines of an answer for the feedback view.
//
// Texts are returned as language-file keys with their arguments, for the caller's translator;
// a wavelength is two arguments, the whole nanometres and the hundredths, so that each language
// writes its own decimal separator.
#include "app/lesson/LessonElements.h"
#include "app/lesson/LessonRound.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// The hints of a puzzle, in the order they are given.
enum class THintKind { hkStrongestLine, hkLineCount, hkFirstRows };
constexpr int HintKindCount = 3;

// The last element of the first three rows (periods) of the periodic table: argon.
constexpr int FirstRowsLastElement = 18;

struct THintText
{
    QString Key;
    QStringList Arguments;

    bool operator==(const THintText &) const = default;
};

// The hint of the kind for the puzzle:
// - strongest line: "Hint strongest line" (whole, hundredths) for one element, "Hint strongest
//   lines" (two wavelengths, ascending) for a mixture. An element's strongest line is its line
//   of highest intensity among the lines of the neutral atom, among all its lines when it has no
//   neutral ones (intensities of atom and ion are not comparable); a tie goes to the shorter
//   wavelength. Throws std::invalid_argument for an element without lines.
// - line count: "Hint line count" (the number of lines of the unknown spectrum, all elements
//   together), "Hint one line" for a single line.
// - first rows: "Hint first rows" / "Hint not first rows" for one element; "Hint first rows
//   both" / "Hint first rows one" / "Hint first rows neither" for a mixture.
THintText HintText(THintKind kind, const TPuzzle &puzzle, const TLineLookup &lines);

// The wavelengths of all lines of the elements, ascending (a line two elements share is listed
// once for each).
std::vector<double> LinesOf(const std::vector<int> &elements, const TLineLookup &lines);

// The unknown's lines matched against an answer's lines.
struct TLineMatch
{
    std::vector<std::pair<double, double>> Matched; // (unknown, answer), ascending
    std::vector<double> Missing;                    // lines of the unknown the answer does not have
    std::vector<double> Extra;                      // lines of the answer the unknown does not have

    bool operator==(const TLineMatch &) const = default;
};

// Lines closer than this are one line in the data, so the feedback treats them as the same line.
constexpr double DefaultMatchTolerance = 0.05;

// Pairs each line of the unknown with at most one line of the answer at most `tolerance` nm away
// (a negative or NaN tolerance counts as 0); wavelengths that are not finite are left out. Both
// lists are taken in ascending order and paired from the short end: the shortest unpaired lines of
// the two are paired when they are close enough, else the shorter one is left alone. On a line this
// pairs as many lines as any pairing can, and two equal lists pair completely, line by line.
TLineMatch MatchLines(std::vector<double> unknown, std::vector<double> answer,
                      double tolerance = DefaultMatchTolerance);
