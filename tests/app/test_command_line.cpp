// The program's command line, tried on the program itself without a display: help and version,
// refused options and values, the host's parameters, and a start without a display.
#include "app/CommandLine.h"
#include "tests/app/ProgramRun.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

class CommandLineProgram : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    TRun Run(const QStringList &arguments) { return RunProgram(arguments, dir.filePath("wm")); }
    QString Path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
};

TEST_F(CommandLineProgram, HelpListsEveryOptionAndEndsWithoutADisplay)
{
    for (const char *help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const TRun run = Run({QLatin1String(help)});
        ASSERT_FALSE(run.Crashed) << run.Err.toStdString();
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.startsWith(QLatin1String("Usage: lumera"))) << run.Out.toStdString();
        for (const char *option : {"--help", "--version", "--screenshot", "--screenshot-about",
                                   "--element", "--emission", "--absorption", "--intensity",
                                   "--dark", "--list-elements", "--range", "--language"}) {
            SCOPED_TRACE(option);
            EXPECT_TRUE(run.Out.contains(QLatin1String(option) + QLatin1Char(' ')));
        }
        EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
    }
}

TEST_F(CommandLineProgram, VersionIsPrintedWithoutADisplay)
{
    for (const char *version : {"--version", "-v"}) {
        SCOPED_TRACE(version);
        const TRun run = Run({QLatin1String(version)});
        ASSERT_FALSE(run.Crashed) << run.Err.toStdString();
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Out, QStringLiteral("Lumera Spectrum 1.0.0\n"));
    }
}

// One line per element with visible lines: number, symbol and name in the captions' language.
struct ElementListCase
{
    const char *Name;
    const char *Language;
    std::vector<const char *> SampleLines;
};

void PrintTo(const ElementListCase &c, std::ostream *os)
{
    *os << c.Name;
}

class ElementList : public CommandLineProgram, public ::testing::WithParamInterface<ElementListCase>
{
};

TEST_P(ElementList, PrintsEveryElementWithLinesInTheChosenLanguage)
{
    const ElementListCase &c = GetParam();
    const TRun run = Run({QStringLiteral("--list-elements"), QStringLiteral("--language"),
                          QString::fromLatin1(c.Language)});
    ASSERT_FALSE(run.Crashed) << run.Err.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
    const QStringList lines = run.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 92);
    EXPECT_EQ(lines.first().split(QLatin1Char('\t')).size(), 3);
    for (const char *line : c.SampleLines)
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    // Astatine has no visible lines in the data.
    EXPECT_FALSE(run.Out.contains(QStringLiteral("\tAt\t")));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ElementList,
    ::testing::Values(ElementListCase{"English",
                                      "english",
                                      {"1\tH\tHydrogen", "11\tNa\tSodium", "26\tFe\tIron",
                                       "80\tHg\tMercury", "95\tAm\tAmericium"}},
                      ElementListCase{"German",
                                      "german",
                                      {"1\tH\tWasserstoff", "11\tNa\tNatrium", "26\tFe\tEisen",
                                       "42\tMo\tMolybdän", "80\tHg\tQuecksilber"}}),
    [](const auto &info) { return std::string(info.param.Name); });

struct RefusalCase
{
    const char *Name;
    QStringList Arguments;
    const char *Message; // a part of the program's line on standard error
};

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.Name;
}

class RefusedCommandLine : public CommandLineProgram,
                           public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(RefusedCommandLine, EndsWithStatusTwoAndSaysWhy)
{
    const RefusalCase &c = GetParam();
    QStringList arguments = c.Arguments;
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());
    const TRun run = Run(arguments);
    ASSERT_FALSE(run.Crashed) << run.Err.toStdString();
    EXPECT_EQ(run.ExitCode, UsageExitStatus) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.startsWith(QLatin1String("lumera: ") + QLatin1String(c.Message)))
        << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QLatin1String("lumera --help"))) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Path("shot.png"))) << "nothing is written";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommandLine,
    ::testing::Values(
        RefusalCase{"UnknownLongOption", {"--zoom"}, "unknown option \"--zoom\""},
        RefusalCase{"UnknownShortOption", {"-z"}, "unknown option \"-z\""},
        RefusalCase{"UnknownOneLetterLongOption", {"--x"}, "unknown option \"--x\""},
        RefusalCase{"UnknownOneLetterLongOptionWithValue", {"--x=1"}, "unknown option \"--x\""},
        RefusalCase{"UnknownOptionWithPicture",
                    {"--screenshot", "@/shot.png", "--colour"},
                    "unknown option \"--colour\""},
        RefusalCase{"MissingValue", {"--screenshot"}, "Missing value after '--screenshot'"},
        RefusalCase{"ElementOutOfRange",
                    {"--screenshot", "@/shot.png", "--element", "0"},
                    "--element: unknown element \"0\""},
        RefusalCase{"UnknownElementSymbol",
                    {"--screenshot", "@/shot.png", "--element", "Xx"},
                    "--element: unknown element \"Xx\""},
        RefusalCase{"ElementWithoutLines",
                    {"--screenshot", "@/shot.png", "--element", "astatine"},
                    "--element: \"astatine\" has no visible lines"},
        RefusalCase{"ElementWithoutPicture", {"--element", "natrium"}, "--element describes"},
        RefusalCase{"RangeNotANumber",
                    {"--screenshot", "@/shot.png", "--range", "400", "blue"},
                    "--range needs two numbers, not \"400\" \"blue\""},
        RefusalCase{"BothSpectrumTypes",
                    {"--screenshot", "@/shot.png", "--emission", "--absorption"},
                    "--emission and --absorption exclude each other"},
        RefusalCase{"PictureOptionWithoutPicture", {"--element", "3"}, "--element describes"},
        RefusalCase{"ScaleBelowOne",
                    {"--screenshot", "@/shot.png", "--scale", "0.5"},
                    "--scale must be a number from 1 to 4, not \"0.5\""},
        RefusalCase{"ScaleAboveFour",
                    {"--screenshot", "@/shot.png", "--scale", "4.5"},
                    "--scale must be a number from 1 to 4, not \"4.5\""},
        RefusalCase{"ScaleNotANumber",
                    {"--screenshot", "@/shot.png", "--scale", "2x"},
                    "--scale must be a number from 1 to 4, not \"2x\""},
        RefusalCase{"ScaleNotFinite",
                    {"--screenshot", "@/shot.png", "--scale", "nan"},
                    "--scale must be a number from 1 to 4, not \"nan\""},
        RefusalCase{"ScaleWithoutPicture", {"--scale", "2"}, "--scale describes"},
        RefusalCase{"UnknownLanguage", {"--language", "klingon"}, "--language: \"klingon\""}),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return info.param.Name; });

TEST_F(CommandLineProgram, WithoutADisplayTheWindowIsRefusedInOneLine)
{
    // The host's parameters are no options: they reach the display check, not the refusal.
    for (const QStringList &arguments :
         {QStringList{},
          QStringList{QStringLiteral("/serverhandle=00a1"), QStringLiteral("a-parameter")}}) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const TRun run = Run(arguments);
        ASSERT_FALSE(run.Crashed) << run.Err.toStdString();
        EXPECT_EQ(run.ExitCode, UsageExitStatus);
        EXPECT_EQ(run.Err.count(QLatin1Char('\n')), 1) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.startsWith(QLatin1String("lumera: no display")))
            << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(QLatin1String("DISPLAY")));
    }
}

TEST_F(CommandLineProgram, ADisplayThatCannotBeOpenedEndsTheProgramWithoutAbort)
{
    // No X server listens on this display number.
    const TRun run = RunProgram({}, dir.filePath(QStringLiteral("wm")), QStringLiteral(":987"));
    ASSERT_FALSE(run.Crashed) << run.Err.toStdString();
    EXPECT_EQ(run.ExitCode, UsageExitStatus);
    EXPECT_TRUE(run.Err.contains(QLatin1String("lumera: cannot open the display")))
        << run.Err.toStdString();
}

TEST_F(CommandLineProgram, HostParametersGoAlongWithAPicture)
{
    const TRun run = Run({QStringLiteral("/serverhandle=00a1"), QStringLiteral("--screenshot"),
                          Path("shot.png"), QStringLiteral("a-parameter")});
    ASSERT_FALSE(run.Crashed) << run.Err.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(QFileInfo(Path("shot.png")).size() > 0);
}

// ---------------------------------------------------------------------------------------------
// The parser on its own

TEST(CommandLine, ParametersKeepTheirOrderAndAfterTwoDashesAnythingIsOne)
{
    QString error;
    const auto commandLine =
        ParseCommandLine({QStringLiteral("first"), QStringLiteral("/serverhandle=00B2"),
                          QStringLiteral("--language"), QStringLiteral("de"), QStringLiteral("--"),
                          QStringLiteral("--not-an-option"), QStringLiteral("-x")},
                         error);
    ASSERT_TRUE(commandLine.has_value()) << error.toStdString();
    EXPECT_EQ(commandLine->Parameters,
              QStringList({QStringLiteral("first"), QStringLiteral("/serverhandle=00B2"),
                           QStringLiteral("--not-an-option"), QStringLiteral("-x")}));
    EXPECT_EQ(commandLine->Language, QStringLiteral("de"));
    EXPECT_FALSE(commandLine->Screenshot.has_value());
}

TEST(CommandLine, RangeTakesNegativeAndReversedValuesAndTheLastOneCounts)
{
    QString error;
    const auto request = ParseScreenshotArguments(
        {QStringLiteral("--screenshot"), QStringLiteral("a.png"), QStringLiteral("--range"),
         QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("--range"), QStringLiteral("700"),
         QStringLiteral("-5.5")},
        error);
    ASSERT_TRUE(request.has_value()) << error.toStdString();
    EXPECT_TRUE(request->HasRange);
    EXPECT_EQ(request->Low, 700.0);
    EXPECT_EQ(request->High, -5.5);
}

} // namespace

TEST(CommandLine, ScaleTakesFractionsAndDefaultsToOne)
{
    QString error;
    const auto plain =
        ParseCommandLine({QStringLiteral("--screenshot"), QStringLiteral("a.png")}, error);
    ASSERT_TRUE(plain && plain->Screenshot) << error.toStdString();
    EXPECT_EQ(plain->Screenshot->Scale, 1.0);
    for (const char *text : {"1", "1.25", "1.5", "2", "4"}) {
        const auto parsed =
            ParseCommandLine({QStringLiteral("--screenshot"), QStringLiteral("a.png"),
                              QStringLiteral("--scale"), QLatin1String(text)},
                             error);
        ASSERT_TRUE(parsed && parsed->Screenshot) << text << " " << error.toStdString();
        EXPECT_EQ(parsed->Screenshot->Scale, QString::fromLatin1(text).toDouble()) << text;
    }
}
