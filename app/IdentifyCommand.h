#pragma once
// `--identify FILE [--tolerance NM]`: reads a measured spectrum, finds its peaks, matches them
// against every element's lines in the catalogue and prints what it finds as two tab-separated
// tables, each with its header row, separated by one empty row:
//   wavelength_nm  height  line        one row a peak, by wavelength: the peak's position (nm, two
//                                      decimals), the smoothed intensity there (six significant
//                                      digits) and the line it is matched to ("Hg I 546.08"), empty
//                                      when no identified element has a line there;
//   rank  symbol  score                the identified elements, best first (score with three
//                                      decimals); no rows when nothing is identified.
// The rules are those of app/measure/LineIdentification.h.
#include "app/measure/LineIdentification.h"

#include <QString>
#include <vector>

// The tolerances `--tolerance` accepts, nm, and the default.
constexpr double MinIdentifyTolerance = 0.01;
constexpr double MaxIdentifyTolerance = 10.0;
constexpr double DefaultIdentifyTolerance = 0.5;

struct TIdentifyRequest
{
    // Empty when only `--tolerance` was given.
    QString File;
    double ToleranceNm = DefaultIdentifyTolerance;
};

// Reads the value of `--tolerance`; false with `error` set for one that is no number or out of
// range.
bool ReadIdentifyTolerance(const QString &text, double &tolerance, QString &error);

// The two tables of an identification against `lines`.
QString IdentificationText(const Measure::TIdentification &identification,
                           const std::vector<Measure::TReferenceLine> &lines);

// Runs the command: the tables on standard output and 0, or the reader's message (file, line,
// reason) on standard error and the usage status for a file it refuses.
int RunIdentify(const TIdentifyRequest &request);
