#include "app/CommandLine.h"

#include "app/ElementNames.h"
#include "app/data/Elements.h"
#include "app/data/SpectralLines.h"
#include "app/lesson/LessonLevels.h"
#include "app/measure/SpectrumReader.h"
#include "app/views/ViewDescription.h"
#include "app/physics/Ranges.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

const QString ProgramName = QStringLiteral("lumera");
const QString ProgramTitle = QStringLiteral("Lumera Spectrum");

// What one option does with its value (empty for an option without one). Returns false and
// sets `error` when the value is bad.
using TOptionReader =
    std::function<bool(const QString &value, TCommandLine &commandLine, QString &error)>;

struct TOptionDefinition
{
    QStringList Names;
    QString Description;
    QString ValueName; // empty: the option takes no value
    // Values that follow the option as separate arguments; more than one are handed to the
    // reader joined by a space.
    int ValueCount = 1;
    // The option describes a picture and needs --screenshot or --screenshot-about.
    bool ForPicture = false;
    TOptionReader Read;
    // The option also describes the line list (`--element`, `--range`).
    bool ForLineList = false;
};

TScreenshotRequest &Picture(TCommandLine &commandLine)
{
    if (!commandLine.Screenshot)
        commandLine.Screenshot.emplace();
    return *commandLine.Screenshot;
}

TIdentifyRequest &Identify(TCommandLine &commandLine)
{
    if (!commandLine.Identify)
        commandLine.Identify.emplace();
    return *commandLine.Identify;
}

TRoundRequest &Round(TCommandLine &commandLine)
{
    if (!commandLine.Round)
        commandLine.Round.emplace();
    return *commandLine.Round;
}

bool ReadNumber(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

bool ReadPictureFile(const QString &option, const QString &value, QString &file, QString &error)
{
    if (value.isEmpty()) {
        error = QStringLiteral("%1 needs the name of the PNG file to write").arg(option);
        return false;
    }
    file = value;
    return true;
}

bool ReadElement(const QString &text, TCommandLine &commandLine, QString &error)
{
    const int z = ElementOptionValue(text);
    if (z == 0) {
        error = QStringLiteral("--element: unknown element \"%1\"; it takes 1 to %2, an element "
                               "symbol or an English or German name")
                    .arg(text)
                    .arg(ElementCount);
        return false;
    }
    if (!HasVisibleLines(z)) {
        error = QStringLiteral("--element: \"%1\" has no visible lines in the data").arg(text);
        return false;
    }
    Picture(commandLine).Element = z;
    return true;
}

bool ReadRange(const QString &value, TCommandLine &commandLine, QString &error)
{
    const QStringList parts = value.split(QLatin1Char(' '));
    if (parts.size() != 2) {
        error = QStringLiteral("--range needs two numbers, LOW and HIGH");
        return false;
    }
    TScreenshotRequest &request = Picture(commandLine);
    if (!ReadNumber(parts[0], request.Low) || !ReadNumber(parts[1], request.High)) {
        error =
            QStringLiteral("--range needs two numbers, not \"%1\" \"%2\"").arg(parts[0], parts[1]);
        return false;
    }
    if (request.Low == request.High) {
        error = QStringLiteral("--range needs two different numbers");
        return false;
    }
    request.HasRange = true;
    return true;
}

bool ReadScale(const QString &text, TCommandLine &commandLine, QString &error)
{
    double scale = 0.0;
    if (!ReadNumber(text, scale) || scale < MinPictureScale || scale > MaxPictureScale) {
        error = QStringLiteral("--scale must be a number from %1 to %2, not \"%3\"")
                    .arg(MinPictureScale)
                    .arg(MaxPictureScale)
                    .arg(text);
        return false;
    }
    Picture(commandLine).Scale = scale;
    return true;
}

bool ReadLinesCsv(const QString &value, TCommandLine &commandLine, QString &error)
{
    if (value.isEmpty()) {
        error = QStringLiteral("--lines-csv needs the name of the CSV file to write");
        return false;
    }
    // --list-lines comes first in the list of options, so the request may exist already.
    if (!commandLine.LineList)
        commandLine.LineList.emplace();
    commandLine.LineList->CsvFile = value;
    return true;
}

// A light-source setting: a number within the limits the physics gives it, else its message.
bool ReadSetting(const QString &option, const QString &text,
                 std::optional<Physics::TRangeError> (*check)(double), double &value,
                 QString &error)
{
    if (!ReadNumber(text, value)) {
        error = QStringLiteral("%1 needs a number, not \"%2\"").arg(option, text);
        return false;
    }
    if (const auto refused = check(value)) {
        error = QStringLiteral("%1: %2").arg(option, QString::fromStdString(refused->Message()));
        return false;
    }
    return true;
}

bool ReadTemperature(const QString &text, TCommandLine &commandLine, QString &error)
{
    double kelvin = 0.0;
    if (!ReadSetting(QStringLiteral("--temperature"), text, Physics::CheckTemperature, kelvin,
                     error))
        return false;
    Picture(commandLine).Temperature = kelvin;
    return true;
}

bool ReadVelocity(const QString &text, TCommandLine &commandLine, QString &error)
{
    return ReadSetting(QStringLiteral("--velocity"), text, Physics::CheckVelocity,
                       Picture(commandLine).Velocity, error);
}

bool ReadCompare(const QString &text, TCommandLine &commandLine, QString &error)
{
    const QStringList names = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (names.isEmpty() || names.size() > MaxBands) {
        error = QStringLiteral("--compare takes 1 to %1 elements separated by commas, such as "
                               "H,He,Na, not \"%2\"")
                    .arg(MaxBands)
                    .arg(text);
        return false;
    }
    std::vector<int> bands;
    for (const QString &name : names) {
        const int z = ElementOptionValue(name.trimmed());
        if (z == 0 || !HasVisibleLines(z)) {
            error = z == 0 ? QStringLiteral("--compare: unknown element \"%1\"").arg(name)
                           : QStringLiteral("--compare: \"%1\" has no visible lines in the data")
                                 .arg(name);
            return false;
        }
        bands.push_back(z);
    }
    Picture(commandLine).Compare = bands;
    return true;
}

bool ReadMeasured(const QString &file, TCommandLine &commandLine, QString &error)
{
    const Measure::TReadResult read =
        Measure::ReadSpectrumFile(QFile::encodeName(file).toStdString());
    if (read.Error) {
        error = QString::fromLocal8Bit(read.Error->Message());
        return false;
    }
    TScreenshotRequest &request = Picture(commandLine);
    request.Measured = std::make_shared<const Measure::TSpectrum>(read.Spectrum);
    request.MeasuredFile = file;
    return true;
}

bool ReadSpectrumType(bool emission, TCommandLine &commandLine)
{
    // Both types at once are refused once every option is read.
    Picture(commandLine).Emission = emission;
    return true;
}

// Every option of the program, in the order `--help` lists them. A new option is one entry
// here (and, where it needs one, a field of TCommandLine).
const std::vector<TOptionDefinition> &Options()
{
    static const std::vector<TOptionDefinition> options = {
        {{QStringLiteral("screenshot")},
         QStringLiteral("Write a picture of the window as it appears after start-up to "
                        "FILE.png and end; needs no display."),
         QStringLiteral("FILE.png"),
         1,
         false,
         [](const QString &value, TCommandLine &commandLine, QString &error) {
             return ReadPictureFile(QStringLiteral("--screenshot"), value,
                                    Picture(commandLine).File, error);
         }},
        {{QStringLiteral("screenshot-about")},
         QStringLiteral("Write a picture of the About dialog as the start-up leaves it to "
                        "FILE.png, alone or with --screenshot."),
         QStringLiteral("FILE.png"),
         1,
         false,
         [](const QString &value, TCommandLine &commandLine, QString &error) {
             return ReadPictureFile(QStringLiteral("--screenshot-about"), value,
                                    Picture(commandLine).AboutFile, error);
         }},
        {{QStringLiteral("element")},
         QStringLiteral(
             "Element shown in the picture or listed: 1 to %1 for the element list's six, or any "
             "element by symbol or English or German name, such as Na, sodium or "
             "Natrium (default 2, helium).")
             .arg(ElementCount),
         QStringLiteral("ELEMENT"),
         1,
         true,
         ReadElement,
         true},
        {{QStringLiteral("emission")},
         QStringLiteral("Show the emission spectrum in the picture."),
         QString(),
         0,
         true,
         [](const QString &, TCommandLine &commandLine, QString &) {
             return ReadSpectrumType(true, commandLine);
         }},
        {{QStringLiteral("absorption")},
         QStringLiteral("Show the absorption spectrum in the picture (the default)."),
         QString(),
         0,
         true,
         [](const QString &, TCommandLine &commandLine, QString &) {
             return ReadSpectrumType(false, commandLine);
         }},
        {{QStringLiteral("intensity")},
         QStringLiteral("Draw each line in the picture as strong as it is measured: weaker lines "
                        "paler (in absorption lighter and narrower)."),
         QString(),
         0,
         true,
         [](const QString &, TCommandLine &commandLine, QString &) {
             Picture(commandLine).LineStrength = true;
             return true;
         }},
        {{QStringLiteral("dark")},
         QStringLiteral("Draw the emission lines in the picture on black."),
         QString(),
         0,
         true,
         [](const QString &, TCommandLine &commandLine, QString &) {
             Picture(commandLine).Dark = true;
             return true;
         }},
        {{QStringLiteral("temperature")},
         QStringLiteral("Show the absorption spectrum in the picture on the continuous spectrum "
                        "of a body glowing at K kelvin, %1 to %2.")
             .arg(Physics::LowestTemperature)
             .arg(Physics::HighestTemperature),
         QStringLiteral("K"),
         1,
         true,
         ReadTemperature},
        {{QStringLiteral("velocity")},
         QStringLiteral("Shift every line of the picture as seen from a source moving at KMS km/s "
                        "along the line of sight, %1 to %2; positive is away (redshift).")
             .arg(Physics::LowestVelocity)
             .arg(Physics::HighestVelocity),
         QStringLiteral("KMS"),
         1,
         true,
         ReadVelocity},
        {{QStringLiteral("sun")},
         QStringLiteral("Show the Sun in the picture: its continuous spectrum at 5772 K with the "
                        "Fraunhofer dark lines and their letters, in place of an element."),
         QString(),
         0,
         true,
         [](const QString &, TCommandLine &commandLine, QString &) {
             Picture(commandLine).Sun = true;
             return true;
         }},
        {{QStringLiteral("compare")},
         QStringLiteral("Stack the spectra of up to %1 elements in the picture, top down, on one "
                        "wavelength axis, such as H,He,Na (in place of --element; below the Sun "
                        "with --sun); each band takes --emission or --absorption.")
             .arg(MaxBands),
         QStringLiteral("LIST"),
         1,
         true,
         ReadCompare},
        {{QStringLiteral("measured")},
         QStringLiteral("Draw the measured spectrum of FILE (wavelength in nm and intensity, "
                        "two columns) as a curve over the picture's first band."),
         QStringLiteral("FILE"),
         1,
         true,
         ReadMeasured},
        {{QStringLiteral("list-elements")},
         QStringLiteral("Print every element that has visible lines (atomic number, symbol and "
                        "name in the language of the captions, tab-separated) and end."),
         QString(),
         0,
         false,
         [](const QString &, TCommandLine &commandLine, QString &) {
             commandLine.ListElements = true;
             return true;
         }},
        {{QStringLiteral("range")},
         QStringLiteral("Wavelengths in nm at the left and right edge of the picture's view, or "
                        "the range of the line list (default 380 780)."),
         QStringLiteral("LOW HIGH"),
         2,
         true,
         ReadRange,
         true},
        {{QStringLiteral("scale")},
         QStringLiteral("Device pixels per pixel of the pictures, %1 to %2, fractions allowed "
                        "(default 1): sharp pictures for projectors and worksheets.")
             .arg(MinPictureScale)
             .arg(MaxPictureScale),
         QStringLiteral("RATIO"),
         1,
         true,
         ReadScale},
        {{QStringLiteral("list-lines")},
         QStringLiteral("Print the lines of --element within --range, one a line with a header "
                        "row, tab-separated: wavelength in air (nm), spectrum, relative intensity, "
                        "strength, photon energy (eV), frequency (THz), wavenumber (1/cm) and "
                        "hydrogen's transition; then end."),
         QString(),
         0,
         false,
         [](const QString &, TCommandLine &commandLine, QString &) {
             if (!commandLine.LineList)
                 commandLine.LineList.emplace();
             commandLine.LineList->Print = true;
             return true;
         }},
        {{QStringLiteral("lines-csv")},
         QStringLiteral("Write the same line list as CSV (UTF-8, decimal point) to FILE and end."),
         QStringLiteral("FILE"),
         1,
         false,
         ReadLinesCsv},
        {{QStringLiteral("language")},
         QStringLiteral("Language of the captions: english, german (or en, de), or a language "
                        "file. Without it the language file beside the program is used, else "
                        "the language of the user's locale."),
         QStringLiteral("NAME|FILE"),
         1,
         false,
         [](const QString &value, TCommandLine &commandLine, QString &error) {
             if (value.isEmpty()) {
                 error = QStringLiteral("--language needs a language name or a file");
                 return false;
             }
             commandLine.Language = value;
             return true;
         }},
        {{QStringLiteral("identify")},
         QStringLiteral("Find the peaks of the measured spectrum in FILE (two columns, wavelength "
                        "in nm and intensity), match them against every element's lines, print "
                        "the peaks and the elements found as tab-separated tables and end."),
         QStringLiteral("FILE"),
         1,
         false,
         [](const QString &value, TCommandLine &commandLine, QString &error) {
             if (value.isEmpty()) {
                 error = QStringLiteral("--identify needs the name of a spectrum file");
                 return false;
             }
             Identify(commandLine).File = value;
             return true;
         }},
        {{QStringLiteral("tolerance")},
         QStringLiteral("How far in nm a peak may lie from a line it is matched to, with "
                        "--identify: %1 to %2 (default %3).")
             .arg(MinIdentifyTolerance)
             .arg(MaxIdentifyTolerance)
             .arg(DefaultIdentifyTolerance),
         QStringLiteral("NM"),
         1,
         false,
         [](const QString &value, TCommandLine &commandLine, QString &error) {
             return ReadIdentifyTolerance(value, Identify(commandLine).ToleranceNm, error);
         }},
        {{QStringLiteral("answers")},
         QStringLiteral("Print the answer key of the lesson round --seed and --level choose "
                        "(puzzle, symbols and names, tab-separated) and end."),
         QString(),
         0,
         false,
         [](const QString &, TCommandLine &commandLine, QString &) {
             commandLine.Answers = true;
             return true;
         }},
        {{QStringLiteral("seed")},
         QStringLiteral("The number a lesson round is made from: the same number gives the same "
                        "puzzles on every computer."),
         QStringLiteral("N"),
         1,
         false,
         [](const QString &value, TCommandLine &commandLine, QString &error) {
             return ReadRoundSeed(value, Round(commandLine), error);
         }},
        {{QStringLiteral("level")},
         QStringLiteral("Level of the lesson round: 1 the element list's six, 2 lamp and flame "
                        "elements, 3 mixtures of two of them, 4 every element."),
         QStringLiteral("L"),
         1,
         false,
         [](const QString &value, TCommandLine &commandLine, QString &error) {
             return ReadRoundLevel(value, Round(commandLine), error);
         }},
        {{QStringLiteral("count")},
         QStringLiteral("Puzzles in the lesson round, 1 to %1 (default %2).")
             .arg(MaxPuzzlesPerRound)
             .arg(DefaultPuzzlesPerRound),
         QStringLiteral("K"),
         1,
         false,
         [](const QString &value, TCommandLine &commandLine, QString &error) {
             return ReadRoundCount(value, Round(commandLine), error);
         }},
    };
    return options;
}

QCommandLineOption ToQtOption(const TOptionDefinition &definition)
{
    QCommandLineOption option(definition.Names, definition.Description);
    if (!definition.ValueName.isEmpty())
        option.setValueName(definition.ValueName);
    return option;
}

// Options whose value is more than one argument (`--range LOW HIGH`) get them joined into one,
// which the parser can read. Everything after "--" is left alone.
QStringList JoinMultiValueOptions(const QStringList &arguments)
{
    QStringList joined;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        joined << argument;
        if (argument == QLatin1String("--")) {
            joined << arguments.mid(i + 1);
            break;
        }
        for (const TOptionDefinition &definition : Options()) {
            if (definition.ValueCount < 2 || !definition.Names.contains(argument.mid(
                                                 argument.startsWith(QLatin1String("--")) ? 2 : 1)))
                continue;
            if (i + definition.ValueCount < arguments.size()) {
                joined << arguments.mid(i + 1, definition.ValueCount).join(QLatin1Char(' '));
                i += definition.ValueCount;
            }
            break;
        }
    }
    return joined;
}

QCommandLineParser &SetUp(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("%1: the line spectra of chemical elements.").arg(ProgramTitle));
    // Not the parser's own help option: that one also offers the toolkit's options, which this
    // program does not take.
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help and end.")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("Show the version and end.")));
    for (const TOptionDefinition &definition : Options())
        parser.addOption(ToQtOption(definition));
    parser.addPositionalArgument(QStringLiteral("parameters"),
                                 QStringLiteral("Parameters handed over by the host viewer."),
                                 QStringLiteral("[parameters...]"));
    return parser;
}

// The option as it was written: "-x", "--x" or "--name" (the parser names it without dashes).
QString UnknownOptionMessage(const QString &name, const QStringList &arguments)
{
    const QString longForm = QStringLiteral("--") + name;
    bool writtenLong = false;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--"))
            break;
        writtenLong =
            writtenLong || argument == longForm || argument.startsWith(longForm + QLatin1Char('='));
    }
    const QString dashes =
        name.size() == 1 && !writtenLong ? QStringLiteral("-") : QStringLiteral("--");
    return QStringLiteral("unknown option \"%1%2\"").arg(dashes, name);
}

bool CheckPictureOptions(const QCommandLineParser &parser, const TCommandLine &commandLine,
                         QString &error)
{
    const bool picture = parser.isSet(QStringLiteral("screenshot")) ||
                         parser.isSet(QStringLiteral("screenshot-about"));
    const bool lineList =
        parser.isSet(QStringLiteral("list-lines")) || parser.isSet(QStringLiteral("lines-csv"));
    if (picture && lineList) {
        error = QStringLiteral("--list-lines and --lines-csv do not go with --screenshot or "
                               "--screenshot-about");
        return false;
    }
    if (parser.isSet(QStringLiteral("emission")) && parser.isSet(QStringLiteral("absorption"))) {
        error = QStringLiteral("--emission and --absorption exclude each other");
        return false;
    }
    if (parser.isSet(QStringLiteral("compare")) && parser.isSet(QStringLiteral("element"))) {
        error = QStringLiteral("--compare and --element exclude each other");
        return false;
    }
    if (parser.isSet(QStringLiteral("compare")) && parser.isSet(QStringLiteral("sun")) &&
        commandLine.Screenshot &&
        commandLine.Screenshot->Compare.size() >= static_cast<std::size_t>(MaxBands)) {
        error = QStringLiteral("--compare takes at most %1 elements below the Sun")
                    .arg(MaxBands - 1);
        return false;
    }
    // The Sun is an absorption spectrum of its own.
    for (const char *other : {"emission", "element"}) {
        if (parser.isSet(QStringLiteral("sun")) && parser.isSet(QLatin1String(other))) {
            error = QStringLiteral("--sun and --%1 exclude each other").arg(QLatin1String(other));
            return false;
        }
    }
    for (const TOptionDefinition &definition : Options()) {
        if (definition.ForPicture && !picture && !(lineList && definition.ForLineList) &&
            parser.isSet(definition.Names.first())) {
            error = QStringLiteral("--%1 describes a picture: use it with --screenshot or "
                                   "--screenshot-about")
                        .arg(definition.Names.first());
            return false;
        }
    }
    return true;
}

// The options of the commands that print text: each with what it needs, none with a picture.
bool CheckTextCommands(const TCommandLine &commandLine, QString &error)
{
    QString message;
    if (commandLine.Identify && commandLine.Identify->File.isEmpty())
        message = QStringLiteral("--tolerance goes with --identify FILE");
    else if (commandLine.Round && !commandLine.Answers)
        message = QStringLiteral("--seed, --level and --count choose a lesson round: use them with "
                                 "--answers");
    else if (commandLine.Answers && !(commandLine.Round && commandLine.Round->HasSeed))
        message = QStringLiteral("--answers needs the round's number: --seed N");
    else if (commandLine.Answers && commandLine.Round->Level == 0)
        message = QStringLiteral("--answers needs the round's level: --level %1 to %2")
                      .arg(FirstLessonLevel)
                      .arg(LastLessonLevel);
    else if (commandLine.Identify && commandLine.Answers)
        message = QStringLiteral("--identify and --answers exclude each other");
    else if ((commandLine.Identify || commandLine.Answers) && commandLine.Screenshot)
        message =
            QStringLiteral("--%1 prints text: use it without --screenshot")
                .arg(commandLine.Identify ? QStringLiteral("identify") : QStringLiteral("answers"));
    if (message.isEmpty())
        return true;
    error = message;
    return false;
}

// --element and --range are read into the picture's request; for a line list they are its own.
void TakeLineListOptions(TCommandLine &commandLine)
{
    if (!commandLine.LineList || !commandLine.Screenshot)
        return;
    const TScreenshotRequest &read = *commandLine.Screenshot;
    commandLine.LineList->Element = read.Element;
    if (read.HasRange) {
        commandLine.LineList->Low = std::min(read.Low, read.High);
        commandLine.LineList->High = std::max(read.Low, read.High);
    }
    commandLine.Screenshot.reset();
}

} // namespace

int ElementOptionValue(const QString &value)
{
    bool number = false;
    const int element = value.toInt(&number);
    if (number)
        return ClassicAtomicNumber(element);
    return FindElementByName(value);
}

std::optional<TCommandLine> ParseCommandLine(const QStringList &arguments, QString &error)
{
    QCommandLineParser parser;
    SetUp(parser);
    if (!parser.parse(QStringList{ProgramName} + JoinMultiValueOptions(arguments))) {
        const QStringList unknown = parser.unknownOptionNames();
        error = unknown.isEmpty() ? parser.errorText()
                                  : UnknownOptionMessage(unknown.first(), arguments);
        return std::nullopt;
    }
    TCommandLine commandLine;
    commandLine.Help = parser.isSet(QStringLiteral("help"));
    commandLine.Version = parser.isSet(QStringLiteral("version"));
    commandLine.Parameters = parser.positionalArguments();
    for (const TOptionDefinition &definition : Options()) {
        const QString name = definition.Names.first();
        if (!parser.isSet(name))
            continue;
        // A value option given twice: the last one counts, as usual.
        const QString value =
            definition.ValueName.isEmpty() ? QString() : parser.values(name).last();
        if (!definition.Read(value, commandLine, error))
            return std::nullopt;
    }
    if (!CheckPictureOptions(parser, commandLine, error))
        return std::nullopt;
    if (!CheckTextCommands(commandLine, error))
        return std::nullopt;
    TakeLineListOptions(commandLine);
    return commandLine;
}

QString CommandLineHelp()
{
    QCommandLineParser parser;
    const QString text = SetUp(parser).helpText();
    // Without an application object the parser knows no program name for its usage line.
    return QStringLiteral("Usage: %1 [options] [parameters...]").arg(ProgramName) +
           text.mid(text.indexOf(QLatin1Char('\n')));
}

QString VersionText()
{
    return QStringLiteral("%1 %2\n").arg(ProgramTitle, QStringLiteral(LUMERA_VERSION));
}

std::optional<TScreenshotRequest> ParseScreenshotArguments(const QStringList &arguments,
                                                           QString &error)
{
    const std::optional<TCommandLine> commandLine = ParseCommandLine(arguments, error);
    if (!commandLine)
        return std::nullopt;
    if (!commandLine->Screenshot) {
        error = QStringLiteral("--screenshot needs the name of the PNG file to write");
        return std::nullopt;
    }
    return commandLine->Screenshot;
}
