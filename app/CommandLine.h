#pragma once
#include "app/measure/Spectrum.h"

#include <memory>
#include <vector>
// The program's command line: its options, read with QCommandLineParser before the application
// object exists, so that asking for help or the version needs no display. Arguments that are no
// options are the host's parameters (for example "/serverhandle=..."), which the host client
// reads itself; they are accepted as they are.
#include "app/AnswersCommand.h"
#include "app/IdentifyCommand.h"

#include <QString>
#include <QStringList>
#include <optional>

// `--screenshot FILE.png [--screenshot-about FILE.png] [--element ELEMENT]
// [--emission|--absorption] [--intensity] [--dark] [--range LOW HIGH] [--scale RATIO]
// [--temperature K] [--velocity KMS] [--sun]`: pictures of the start-up windows, RATIO device
// pixels per pixel.
struct TScreenshotRequest
{
    QString File;      // the window's picture; empty when only the About dialog is asked for
    QString AboutFile; // the About dialog's picture, if asked for
    // Atomic number of the element shown (helium by default).
    int Element = 2;
    bool Emission = false;
    // The view options `--intensity` and `--dark`.
    bool LineStrength = false;
    bool Dark = false;
    bool HasRange = false;
    double Low = 0.0;
    double High = 0.0;
    // Device pixels per pixel of the pictures (`--scale RATIO`).
    double Scale = 1.0;
    // The light source: a glowing body's temperature in K (`--temperature`), the source's radial
    // velocity in km/s (`--velocity`), the Sun in place of the element (`--sun`).
    std::optional<double> Temperature;
    double Velocity = 0.0;
    bool Sun = false;
    // `--compare LIST`: the elements of a stack of bands, top down (the first in place of
    // --element; below the Sun with --sun); empty for one band.
    std::vector<int> Compare;
    // `--measured FILE`: a measured spectrum drawn over the first band, read while the command
    // line is read.
    std::shared_ptr<const Measure::TSpectrum> Measured;
    QString MeasuredFile;
};

// The ratios `--scale` accepts.
constexpr double MinPictureScale = 1.0;
constexpr double MaxPictureScale = 4.0;

// `--list-lines [--lines-csv FILE] [--element ELEMENT] [--range LOW HIGH]`: the lines of an
// element within a range as tab-separated text on standard output, or as CSV into FILE.
struct TLineListRequest
{
    // Atomic number of the element listed (helium by default).
    int Element = 2;
    double Low = 380.0;
    double High = 780.0;
    // `--list-lines`: print the list.
    bool Print = false;
    // `--lines-csv FILE`: write it as CSV; empty when not asked for.
    QString CsvFile;
};

struct TCommandLine
{
    bool Help = false;
    bool Version = false;
    // Set when a picture is asked for; the program then needs no display.
    std::optional<TScreenshotRequest> Screenshot;
    // `--list-elements`: print the elements with visible lines and end.
    bool ListElements = false;
    // Set when a line list is asked for; the program then needs no display.
    std::optional<TLineListRequest> LineList;
    // The value of `--language NAME|FILE` as given; empty when the option is not used.
    QString Language;
    // `--identify FILE [--tolerance NM]`: print the peaks and elements of a measured spectrum.
    std::optional<TIdentifyRequest> Identify;
    // `--answers`: print the answer key of the lesson round `Round` chooses.
    bool Answers = false;
    // `--seed N`, `--level L`, `--count K`: a round of the lesson.
    std::optional<TRoundRequest> Round;
    // Everything that is no option, in order: the host's parameters.
    QStringList Parameters;
};

// Exit status for a command line the program refuses (as for other command-line programs).
constexpr int UsageExitStatus = 2;

// The element `--element` names: 1..6 for the element list's six, or a symbol or an English or
// German name, letter case ignored. Its atomic number; 0 when it names none.
int ElementOptionValue(const QString &value);

// Reads the arguments that follow the program name. On an unknown option or a bad value the
// result is empty and `error` says what is wrong, naming the option.
std::optional<TCommandLine> ParseCommandLine(const QStringList &arguments, QString &error);

// The text of `--help`: a usage line and every option with its description.
QString CommandLineHelp();

// The text of `--version`.
QString VersionText();

// Reads arguments that must ask for a picture (as `ParseCommandLine` does); without a picture
// option the result is empty and `error` says that `--screenshot` needs its file.
std::optional<TScreenshotRequest> ParseScreenshotArguments(const QStringList &arguments,
                                                           QString &error);
