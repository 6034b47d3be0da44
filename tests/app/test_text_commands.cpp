// The commands that print text and end, tried on the program itself: `--identify` on measured
// spectra written here (a lamp of known elements, pure noise, files the reader refuses) and
// `--answers` against the rounds the lesson's own tests state.
#include "app/CatalogueWiring.h"
#include "tests/app/ProgramRun.h"
#include "tests/measure/SyntheticSpectrum.h"
#include "translate/Lingovox2000.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

using SyntheticSpectra::TLine;
using SyntheticSpectra::TShape;

// Each test gets its own temporary directory. Files from Write and WriteSpectrum live in it and
// are deleted with the fixture, and Run passes a path inside it as RunProgram's second argument.
class TextCommand : public ::testing::Test
{
protected:
    // Every path below comes from this directory, so the test stops here if it could not be
    // created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    TRun Run(const QStringList &arguments) { return RunProgram(arguments, dir.filePath("wm")); }
    // Writes the bytes under the given name, truncating any earlier file of that name, and returns
    // the full path for the command line. The QFile closes as it leaves scope, so the bytes are on
    // disk before the program runs; a failed open is only recorded, and the path is still
    // returned.
    QString Write(const char *name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // A spectrum as a two-column text file, the way a spectrometer program writes it.
    QString WriteSpectrum(const char *name, const std::vector<TLine> &lines, TShape shape = {})
    {
        // The lines and the shape are turned into samples by SyntheticSpectra::Make; this method
        // only formats them.
        const Measure::TSpectrum spectrum = SyntheticSpectra::Make(lines, shape);
        // A comment line and a column-name line come before the data, so the program's reader has
        // to skip both. Each sample becomes wavelength with three decimals, a tab, and intensity
        // with two decimals, so 546.08 is written as "546.080".
        QByteArray text = "# synthetic lamp\nwavelength_nm\tintensity\n";
        for (std::size_t i = 0; i < spectrum.Size(); ++i)
            text += QByteArray::number(spectrum.Wavelength[i], 'f', 3) + '\t' +
                    QByteArray::number(spectrum.Intensity[i], 'f', 2) + '\n';
        return Write(name, text);
    }

    QTemporaryDir dir;
};

// The two tables of `--identify`: the rows of each below its header.
struct TIdentifyTables
{
    // Rows of the peak table, each split at tabs into wavelength, height and line label.
    QList<QStringList> Peaks;
    // Rows of the element table, each split into rank, symbol and score.
    QList<QStringList> Elements;
};

// Expects exactly one blank line between the two tables. Splitting on "\n\n" must give two blocks;
// otherwise a failure is recorded and empty tables are returned, so callers find no rows instead
// of indexing past the end.
TIdentifyTables ReadTables(const QString &out)
{
    TIdentifyTables tables;
    const QStringList blocks = out.split(QStringLiteral("\n\n"));
    EXPECT_EQ(blocks.size(), 2) << out.toStdString();
    if (blocks.size() != 2)
        return tables;
    // The blank-line split already consumed the newline that ended the peak block, so a plain
    // split leaves no empty row there. The element block still ends in "\n", so its trailing empty
    // piece is skipped.
    const QStringList peaks = blocks[0].split(QLatin1Char('\n'));
    const QStringList elements = blocks[1].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(peaks.first(), QStringLiteral("wavelength_nm\theight\tline"));
    EXPECT_EQ(elements.first(), QStringLiteral("rank\tsymbol\tscore"));
    // Checked on the whole output because SkipEmptyParts above would hide a missing final newline.
    EXPECT_TRUE(out.endsWith(QLatin1Char('\n')));
    // mid(1) skips the header; every data row must have exactly three cells.
    for (const QString &row : peaks.mid(1)) {
        tables.Peaks << row.split(QLatin1Char('\t'));
        EXPECT_EQ(tables.Peaks.last().size(), 3) << row.toStdString();
    }
    for (const QString &row : elements.mid(1)) {
        tables.Elements << row.split(QLatin1Char('\t'));
        EXPECT_EQ(tables.Elements.last().size(), 3) << row.toStdString();
    }
    return tables;
}

// Returns the symbol column in rank order. value(1) yields an empty string for a short row rather
// than reading out of range.
QStringList RankedSymbols(const TIdentifyTables &tables)
{
    QStringList symbols;
    for (const QStringList &row : tables.Elements)
        symbols << row.value(1);
    return symbols;
}

TEST_F(TextCommand, MercuryAndNeonLampListsHgAndNeFirst)
{
    const std::vector<Measure::TReferenceLine> reference = CatalogueReferenceLines();
    std::vector<TLine> lamp = SyntheticSpectra::LampLines(reference, "Hg I", 1000);
    const std::vector<TLine> neon = SyntheticSpectra::LampLines(reference, "Ne I", 800);
    lamp.insert(lamp.end(), neon.begin(), neon.end());
    const TRun run = Run({QStringLiteral("--identify"), WriteSpectrum("hg_ne.txt", lamp)});
    ASSERT_FALSE(run.Crashed) << run.Err.toStdString();
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();

    const TIdentifyTables tables = ReadTables(run.Out);
    // The top two symbols are compared as a set, so either mercury or neon may rank first.
    ASSERT_GE(tables.Elements.size(), 2);
    EXPECT_EQ((std::set<QString>{tables.Elements[0][1], tables.Elements[1][1]}),
              (std::set<QString>{QStringLiteral("Hg"), QStringLiteral("Ne")}))
        << run.Out.toStdString();
    // Ranks count from 1, scores fall.
    for (int i = 0; i < tables.Elements.size(); ++i) {
        // Ranks must read 1, 2, 3 and so on in row order.
        EXPECT_EQ(tables.Elements[i][0], QString::number(i + 1));
        if (i > 0) {
            // Scores may tie but never rise down the table.
            EXPECT_LE(tables.Elements[i][2].toDouble(), tables.Elements[i - 1][2].toDouble());
        }
    }
    // Mercury's green line is a peak of its own, labelled with its line; peaks by wavelength.
    bool green = false;
    // previous starts at 0, so the first wavelength must be positive. The strict comparison means
    // no two peaks share a wavelength.
    double previous = 0;
    for (const QStringList &peak : tables.Peaks) {
        const double wavelength = peak[0].toDouble();
        EXPECT_GT(wavelength, previous);
        previous = wavelength;
        EXPECT_GT(peak[1].toDouble(), 0.0);
        // A line label is the species followed by the catalogue wavelength. The peak carrying it
        // must lie within 0.02 nm of that wavelength.
        if (peak[2] == QStringLiteral("Hg I 546.08")) {
            green = true;
            EXPECT_NEAR(wavelength, 546.08, 0.02);
        }
    }
    EXPECT_TRUE(green) << run.Out.toStdString();
}

// Checks that the default match misses lines shifted by 0.9 nm and that --tolerance 1.2 catches
// them.
TEST_F(TextCommand, ToleranceWidensTheMatch)
{
    // Hydrogen's lines 0.9 nm off, as from a badly calibrated spectrometer.
    const std::vector<TLine> lamp =
        SyntheticSpectra::LampLines(CatalogueReferenceLines(), "H I", 1000, 0.9);
    const QString file = WriteSpectrum("hydrogen_shifted.txt", lamp);
    // With the default tolerance, hydrogen must be missing from the ranking entirely, not just
    // ranked low.
    const TRun strict = Run({QStringLiteral("--identify"), file});
    ASSERT_EQ(strict.ExitCode, 0) << strict.Err.toStdString();
    EXPECT_FALSE(RankedSymbols(ReadTables(strict.Out)).contains(QStringLiteral("H")))
        << strict.Out.toStdString();
    // 1.2 is larger than the 0.9 nm shift, so hydrogen's shifted lines match again and hydrogen
    // must rank first.
    const TRun wide = Run(
        {QStringLiteral("--identify"), file, QStringLiteral("--tolerance"), QStringLiteral("1.2")});
    ASSERT_EQ(wide.ExitCode, 0) << wide.Err.toStdString();
    EXPECT_EQ(RankedSymbols(ReadTables(wide.Out)).value(0), QStringLiteral("H"))
        << wide.Out.toStdString();
}

// An empty line list leaves only what Make produces from the default shape. An empty result is not
// an error: exit 0, both headers, and no rows in either table.
TEST_F(TextCommand, PureNoiseIdentifiesNothing)
{
    const TRun run = Run({QStringLiteral("--identify"), WriteSpectrum("noise.txt", {})});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // Exact text: the peak header, one blank line, the element header, and a final newline.
    EXPECT_EQ(run.Out, QStringLiteral("wavelength_nm\theight\tline\n\nrank\tsymbol\tscore\n"));
}

// A file the reader refuses: the usage status, the reader's message naming file, line and
// reason, nothing on standard output.
struct TRefusedFile
{
    // Used both as the file name and as the test name.
    const char *Name;
    // QByteArray rather than a C string, so a case can hold NUL bytes.
    QByteArray Bytes;
    // The message after "lumera: <path>".
    const char *Message;
};

// Makes gtest print only the case name instead of the raw bytes, which include binary data.
void PrintTo(const TRefusedFile &c, std::ostream *os)
{
    *os << c.Name;
}

class RefusedSpectrum : public TextCommand, public ::testing::WithParamInterface<TRefusedFile>
{
};

// The file path is absolute inside the temporary directory, and the expected message is built from
// it, so the whole standard-error text must match exactly.
TEST_P(RefusedSpectrum, ExitsWithTheReadersReason)
{
    const TRefusedFile &c = GetParam();
    const QString path = Write(c.Name, c.Bytes);
    const TRun run = Run({QStringLiteral("--identify"), path});
    ASSERT_FALSE(run.Crashed) << run.Err.toStdString();
    // 2 is the usage status that every refusal in this file expects.
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Err, QStringLiteral("lumera: ") + path + QLatin1String(c.Message) + "\n");
    EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedSpectrum,
    ::testing::Values(TRefusedFile{"Empty", "", ": is empty"},
                      TRefusedFile{
                          "DecimalComma", "400;1\n401;2\n402,5;3\n",
                          ", line 3: \"402,5\" is not a number (numbers need a decimal point)"},
                      TRefusedFile{"NotFinite", "400 1\n401 nan\n402 3\n",
                                   ", line 2: \"nan\" is not a finite number"},
                      TRefusedFile{"TwoPoints", "400 1\n401 2\n400 3\n",
                                   ": has only 2 different wavelengths; at least 3 are needed"},
                      TRefusedFile{"Binary", QByteArray("400 1\n\0\1\2", 9),
                                   ", line 2: holds binary data, not text"}),
    [](const ::testing::TestParamInfo<TRefusedFile> &info) {
        // Test names come from the case names, for example
        // RefusedSpectrum.ExitsWithTheReadersReason/Empty.
        return std::string(info.param.Name);
    });

// The temporary directory itself is used as the folder. For the missing file, only the prefix is
// fixed, because the text after "cannot be read: " is the system's reason.
TEST_F(TextCommand, FolderAndMissingFileAreRefused)
{
    const TRun folder = Run({QStringLiteral("--identify"), dir.path()});
    EXPECT_EQ(folder.ExitCode, 2);
    EXPECT_EQ(folder.Err, QStringLiteral("lumera: ") + dir.path() +
                              ": is not a regular file (a folder, pipe or device)\n");
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const TRun none = Run({QStringLiteral("--identify"), missing});
    EXPECT_EQ(none.ExitCode, 2);
    EXPECT_TRUE(none.Err.startsWith(QStringLiteral("lumera: ") + missing + ": cannot be read: "))
        << none.Err.toStdString();
}

// The answer key of seed 7 at level 3, as the lesson's own tests state it.
const char *const SeedSevenLevelThree = "puzzle\tsymbols\tnames\n"
                                        "1\tCa+Li\tCalcium+Lithium\n"
                                        "2\tAr+Sr\tArgon+Strontium\n"
                                        "3\tBa+Na\tBarium+Sodium\n"
                                        "4\tCu+Na\tCopper+Sodium\n"
                                        "5\tHg+Na\tMercury+Sodium\n";

// With seed 7, level 3 and count 5, the output must equal the lesson's key character for
// character.
TEST_F(TextCommand, AnswersPrintTheRoundsKey)
{
    const TRun run = Run({QStringLiteral("--answers"), QStringLiteral("--seed"),
                          QStringLiteral("7"), QStringLiteral("--level"), QStringLiteral("3"),
                          QStringLiteral("--count"), QStringLiteral("5")});
    ASSERT_FALSE(run.Crashed) << run.Err.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, QLatin1String(SeedSevenLevelThree));
    EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();

    // The options come in a different order, with --answers in the middle, and must still be
    // accepted. At level 2 each row shows a single symbol.
    const TRun single =
        Run({QStringLiteral("--seed"), QStringLiteral("1234567"), QStringLiteral("--level"),
             QStringLiteral("2"), QStringLiteral("--answers"), QStringLiteral("--count"),
             QStringLiteral("3")});
    EXPECT_EQ(single.ExitCode, 0) << single.Err.toStdString();
    EXPECT_EQ(
        single.Out,
        QStringLiteral("puzzle\tsymbols\tnames\n1\tHe\tHelium\n2\tAr\tArgon\n3\tCu\tCopper\n"));
}

// With no --count there are ten puzzles: 11 rows including the header. The first five must equal
// the count-5 key, so a larger count extends the same sequence rather than starting a different
// one.
TEST_F(TextCommand, AnswersHaveTenPuzzlesByDefaultAndNamesInTheChosenLanguage)
{
    const TRun run = Run({QStringLiteral("--answers"), QStringLiteral("--seed"),
                          QStringLiteral("7"), QStringLiteral("--level"), QStringLiteral("3")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QStringList rows = run.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(rows.size(), 11);
    EXPECT_TRUE(run.Out.startsWith(QLatin1String(SeedSevenLevelThree)));
    // section(0, 0) takes the puzzle number before the first tab; the last row must be 10.
    EXPECT_EQ(rows.last().section(QLatin1Char('\t'), 0, 0), QStringLiteral("10"));

    // In German only the names column changes. Header and symbols stay the same, and names spelled
    // alike in both languages, such as Calcium, are unchanged.
    const TRun german =
        Run({QStringLiteral("--answers"), QStringLiteral("--seed"), QStringLiteral("7"),
             QStringLiteral("--level"), QStringLiteral("3"), QStringLiteral("--count"),
             QStringLiteral("5"), QStringLiteral("--language"), QStringLiteral("german")});
    ASSERT_EQ(german.ExitCode, 0) << german.Err.toStdString();
    EXPECT_EQ(german.Out, QStringLiteral("puzzle\tsymbols\tnames\n"
                                         "1\tCa+Li\tCalcium+Lithium\n"
                                         "2\tAr+Sr\tArgon+Strontium\n"
                                         "3\tBa+Na\tBarium+Natrium\n"
                                         "4\tCu+Na\tKupfer+Natrium\n"
                                         "5\tHg+Na\tQuecksilber+Natrium\n"));
}

// The language files carry the descriptions --help gives the text commands' options, so that a
// translated help has them; the English captions are the help's words.
TEST_F(TextCommand, HelpDescriptionsAreTheEnglishCaptions)
{
    // --help is a text command too and must exit 0.
    const TRun run = Run({QStringLiteral("--help")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // The help wraps its descriptions: compare with the line breaks and indents made spaces.
    const QString help = run.Out.simplified();
    // Loads the English language file from the source tree through SourcePath.
    TLingovox2000 english;
    ASSERT_TRUE(english.LoadLanguageFile(SourcePath(QStringLiteral("lang/english.itl"))));
    for (const char *key : {"Help identify", "Help tolerance", "Help answers", "Help seed",
                            "Help level", "Help count", "Help quiz"}) {
        SCOPED_TRACE(key);
        // A caption equal to its key is treated as an entry that was not found.
        const QString caption = english.Translate(QLatin1String(key));
        EXPECT_NE(caption, QLatin1String(key));
        EXPECT_TRUE(help.contains(caption.simplified())) << caption.toStdString();
    }
    EXPECT_TRUE(english.MissingEntries().isEmpty());
}

// A command line the text commands refuse: the usage status and a message naming the option.
struct TRefusedCommand
{
    // Both the test name and the PrintTo output.
    const char *Name;
    // Command-line words; the word SPECTRUM is replaced by the path of the written spectrum.
    std::vector<const char *> Arguments;
    // A substring the error message must contain, usually the option at fault.
    const char *Mentions;
};

// Prints only the case name in gtest messages.
void PrintTo(const TRefusedCommand &c, std::ostream *os)
{
    *os << c.Name;
}

class RefusedTextCommand : public TextCommand, public ::testing::WithParamInterface<TRefusedCommand>
{
};

// Uses a valid three-wavelength spectrum, so only the options can cause the refusal.
TEST_P(RefusedTextCommand, ExitsWithTheUsageStatus)
{
    const TRefusedCommand &c = GetParam();
    QStringList arguments;
    for (const char *argument : c.Arguments)
        arguments << QString::fromLatin1(argument).replace(QStringLiteral("SPECTRUM"),
                                                           dir.filePath("spectrum.txt"));
    // The file is written before Run, and the arguments already point to its path.
    Write("spectrum.txt", "400 1\n401 2\n402 3\n");
    const TRun run = Run(arguments);
    ASSERT_FALSE(run.Crashed) << run.Err.toStdString();
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();
    // The message must start with "lumera: " and mention the option; the rest of the wording is
    // free.
    EXPECT_TRUE(run.Err.startsWith(QStringLiteral("lumera: "))) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QLatin1String(c.Mentions))) << run.Err.toStdString();
}

// SeedTooLarge uses 18446744073709551616, which is 2^64, one more than the largest unsigned 64-bit
// value. --count accepts 1 to 100 and --tolerance is refused at 0 and at 11. --answers and
// --identify exclude each other, and --screenshot is refused next to --identify.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RefusedTextCommand,
    ::testing::Values(
        TRefusedCommand{"AnswersWithoutSeed", {"--answers", "--level", "2"}, "--seed N"},
        TRefusedCommand{"AnswersWithoutLevel", {"--answers", "--seed", "5"}, "--level 1 to 4"},
        TRefusedCommand{"NegativeSeed", {"--answers", "--seed", "-1", "--level", "1"}, "--seed"},
        TRefusedCommand{"SeedNoNumber", {"--answers", "--seed", "x7", "--level", "1"}, "--seed"},
        TRefusedCommand{"SeedTooLarge",
                        {"--answers", "--seed", "18446744073709551616", "--level", "1"},
                        "--seed"},
        TRefusedCommand{"LevelZero", {"--answers", "--seed", "1", "--level", "0"}, "--level"},
        TRefusedCommand{"LevelFive", {"--answers", "--seed", "1", "--level", "5"}, "--level"},
        TRefusedCommand{
            "CountZero", {"--answers", "--seed", "1", "--level", "1", "--count", "0"}, "--count"},
        TRefusedCommand{"CountTooLarge",
                        {"--answers", "--seed", "1", "--level", "1", "--count", "101"},
                        "--count"},
        TRefusedCommand{"SeedWithoutAnswers", {"--seed", "1", "--level", "1"}, "--answers"},
        TRefusedCommand{
            "ToleranceZero", {"--identify", "SPECTRUM", "--tolerance", "0"}, "--tolerance"},
        TRefusedCommand{
            "ToleranceTooLarge", {"--identify", "SPECTRUM", "--tolerance", "11"}, "--tolerance"},
        TRefusedCommand{
            "ToleranceNoNumber", {"--identify", "SPECTRUM", "--tolerance", "nan"}, "--tolerance"},
        TRefusedCommand{"ToleranceWithoutIdentify", {"--tolerance", "1"}, "--identify"},
        TRefusedCommand{"IdentifyWithAnswers",
                        {"--identify", "SPECTRUM", "--answers", "--seed", "1", "--level", "1"},
                        "exclude each other"},
        TRefusedCommand{"IdentifyWithPicture",
                        {"--identify", "SPECTRUM", "--screenshot", "out.png"},
                        "--screenshot"}),
    [](const ::testing::TestParamInfo<TRefusedCommand> &info) {
        // Test names come from the case names.
        return std::string(info.param.Name);
    });

} // namespace
