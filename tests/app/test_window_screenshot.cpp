// `lumera --screenshot`: the argument rules, and the program itself run without a display for
// three views whose pictures are checked on pixels.
#include "app/AboutBox.h"
#include "app/screenshot/MainScreenshot.h"
#include "app/ulumera.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Hydrogen and Helium are atomic numbers; they are what `request->Element` holds and what
// `LineCount` and `LineWavelength` take. MidPlotY is a row inside the plot. The dark test treats
// rows 22 to 79 as the plot's height, and every pixel check samples this row.
constexpr int Hydrogen = 1;
constexpr int Helium = 2;
constexpr int MidPlotY = 50;

// ---------------------------------------------------------------------------------------------
// Arguments

struct ArgumentCase
{
    // Name labels the case in ctest. When Valid is false, only ErrorPart is checked, as a
    // substring of the error. Low and High are compared only when HasRange is set.
    const char *Name;
    QStringList Arguments;
    bool Valid;
    int Element;
    bool Emission;
    bool HasRange;
    double Low;
    double High;
    const char *ErrorPart;
};

// Test names in ctest show the case, not its bytes.
void PrintTo(const ArgumentCase &c, std::ostream *os)
{
    *os << c.Name;
}

class ScreenshotArguments : public ::testing::TestWithParam<ArgumentCase>
{
};

TEST_P(ScreenshotArguments, AreReadOrRefusedWithAReason)
{
    // Every valid case names out.png as its file, so the file is checked against that literal
    // rather than stored per case.
    const ArgumentCase &c = GetParam();
    QString error;
    const std::optional<TScreenshotRequest> request = ParseScreenshotArguments(c.Arguments, error);
    // ASSERT ends the case here if the parse result differs from the expectation, so `request` is
    // never dereferenced when empty. The error text is printed to show why.
    ASSERT_EQ(request.has_value(), c.Valid) << error.toStdString();
    if (!c.Valid) {
        EXPECT_TRUE(error.contains(QLatin1String(c.ErrorPart))) << error.toStdString();
        return;
    }
    EXPECT_EQ(request->File, QStringLiteral("out.png"));
    EXPECT_EQ(request->Element, c.Element);
    EXPECT_EQ(request->Emission, c.Emission);
    EXPECT_EQ(request->HasRange, c.HasRange);
    if (c.HasRange) {
        EXPECT_EQ(request->Low, c.Low);
        EXPECT_EQ(request->High, c.High);
    }
}

// QLatin1String maps each byte to one character; every argument in the cases is plain ASCII.
QStringList Args(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *s : list)
        result << QLatin1String(s);
    return result;
}

// ReversedRange shows the parser keeps 600 and 500 in the given order rather than swapping them,
// while EmptyRange shows equal bounds are refused. RangeInfinite shows "inf" gets the same message
// as a missing bound. ElementTooHigh shows the list numbers run from 1 to 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenshotArguments,
    ::testing::Values(
        ArgumentCase{"Defaults", Args({"--screenshot", "out.png"}), true, Helium, false, false, 0,
                     0, ""},
        ArgumentCase{"All",
                     Args({"--element", "1", "--emission", "--screenshot", "out.png", "--range",
                           "500", "600.5"}),
                     true, Hydrogen, true, true, 500, 600.5, ""},
        ArgumentCase{"ReversedRange", Args({"--screenshot", "out.png", "--range", "600", "500"}),
                     true, Helium, false, true, 600, 500, ""},
        ArgumentCase{"NoFile", Args({"--screenshot"}), false, 0, false, false, 0, 0,
                     "--screenshot"},
        ArgumentCase{"ElementTooHigh", Args({"--screenshot", "out.png", "--element", "7"}), false,
                     0, false, false, 0, 0, "1 to 6"},
        ArgumentCase{"ElementUnknown", Args({"--screenshot", "out.png", "--element", "Xx"}), false,
                     0, false, false, 0, 0, "unknown element \"Xx\""},
        ArgumentCase{"BothTypes", Args({"--screenshot", "out.png", "--emission", "--absorption"}),
                     false, 0, false, false, 0, 0, "exclude"},
        ArgumentCase{"RangeMissingHigh", Args({"--screenshot", "out.png", "--range", "500"}), false,
                     0, false, false, 0, 0, "two numbers"},
        ArgumentCase{"RangeNotNumbers", Args({"--screenshot", "out.png", "--range", "500", "nm"}),
                     false, 0, false, false, 0, 0, "\"nm\""},
        ArgumentCase{"RangeInfinite", Args({"--screenshot", "out.png", "--range", "500", "inf"}),
                     false, 0, false, false, 0, 0, "two numbers"},
        ArgumentCase{"EmptyRange", Args({"--screenshot", "out.png", "--range", "500", "500"}),
                     false, 0, false, false, 0, 0, "different"},
        ArgumentCase{"Unknown", Args({"--screenshot", "out.png", "--zoom"}), false, 0, false, false,
                     0, 0, "--zoom"}),
    [](const ::testing::TestParamInfo<ArgumentCase> &info) { return info.param.Name; });

// `--element` takes the list's numbers, symbols and English or German names, whatever their case.
struct ElementNameCase
{
    // Value is UTF-8, so German names with an umlaut such as "molybdän" reach the parser intact.
    // AtomicNumber 0 marks a value that must be refused.
    const char *Name;
    const char *Value;
    int AtomicNumber;
};

void PrintTo(const ElementNameCase &c, std::ostream *os)
{
    *os << c.Name;
}

class ElementOption : public ::testing::TestWithParam<ElementNameCase>
{
};

TEST_P(ElementOption, NamesTheElement)
{
    const ElementNameCase &c = GetParam();
    // ElementOptionValue is checked on its own first, and again through the full argument parse.
    // Both must agree, with 0 for a refused value.
    EXPECT_EQ(ElementOptionValue(QString::fromUtf8(c.Value)), c.AtomicNumber);
    QString error;
    const auto request =
        ParseScreenshotArguments({QStringLiteral("--screenshot"), QStringLiteral("out.png"),
                                  QStringLiteral("--element"), QString::fromUtf8(c.Value)},
                                 error);
    // For a refused value, the error must quote the value itself, e.g. "Xx". For the empty case it
    // must contain the two quotes with nothing between them.
    if (c.AtomicNumber == 0) {
        EXPECT_FALSE(request.has_value());
        EXPECT_TRUE(error.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.Value))))
            << error.toStdString();
        return;
    }
    ASSERT_TRUE(request.has_value()) << error.toStdString();
    EXPECT_EQ(request->Element, c.AtomicNumber);
}

// Numbers are list numbers, not atomic numbers: "5" gives copper (29) and "6" strontium (38). So
// "26" is refused even though iron's atomic number is 26, as the Eisen case shows.
INSTANTIATE_TEST_SUITE_P(
    Values, ElementOption,
    ::testing::Values(
        ElementNameCase{"ListNumberHelium", "2", 2}, ElementNameCase{"ListNumberCopper", "5", 29},
        ElementNameCase{"ListNumberStrontium", "6", 38}, ElementNameCase{"Symbol", "Na", 11},
        ElementNameCase{"SymbolLower", "na", 11}, ElementNameCase{"SymbolOfOneLetter", "He", 2},
        ElementNameCase{"English", "sodium", 11}, ElementNameCase{"EnglishCapitals", "MERCURY", 80},
        ElementNameCase{"German", "Natrium", 11}, ElementNameCase{"GermanLower", "natrium", 11},
        ElementNameCase{"GermanWithUmlaut", "molybdän", 42},
        ElementNameCase{"GermanIron", "Eisen", 26}, ElementNameCase{"UnknownSymbol", "Xx", 0},
        ElementNameCase{"AtomicNumberIsNoListNumber", "26", 0}, ElementNameCase{"Empty", "", 0}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(ScreenshotViewOptions, AreOffUnlessAskedFor)
{
    QString error;
    const auto plain = ParseScreenshotArguments(
        {QStringLiteral("--screenshot"), QStringLiteral("out.png")}, error);
    ASSERT_TRUE(plain.has_value()) << error.toStdString();
    // Neither option defaults to on; a plain request must leave both false.
    EXPECT_FALSE(plain->LineStrength);
    EXPECT_FALSE(plain->Dark);
    const auto both =
        ParseScreenshotArguments({QStringLiteral("--screenshot"), QStringLiteral("out.png"),
                                  QStringLiteral("--intensity"), QStringLiteral("--dark")},
                                 error);
    ASSERT_TRUE(both.has_value()) << error.toStdString();
    EXPECT_TRUE(both->LineStrength);
    EXPECT_TRUE(both->Dark);
    // Without a picture they describe nothing.
    EXPECT_FALSE(ParseCommandLine({QStringLiteral("--dark")}, error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("--dark describes"))) << error.toStdString();
}

// ---------------------------------------------------------------------------------------------
// The program, without a display

// The column of a wavelength at the full view: 380 .. 780 nm over the 761 pixels from column 16
// to column 777, 761 / 400 = 1.9025 pixels per nm, rounded to the nearest column.
int ColumnAtFullRange(double wavelength)
{
    // For 500 nm: 16 + 120 × 1.9025 = 244.3, giving column 244. For 780 nm: 16 + 761 = 777, the
    // last plot column. nearbyint rounds with the current rounding mode, by default to nearest.
    return static_cast<int>(std::nearbyint(16 + (wavelength - 380) * 1.9025));
}

QRgb Rgb(TColor color)
{
    // Colours from WavelengthToColor go through the same ToQColor conversion before comparison
    // with image pixels, so expected and drawn values share one path.
    return ToQColor(color).rgb();
}

class ScreenshotProgram : public ::testing::Test
{
protected:
    // Runs the program with no display and no platform named, as on a bare server.
    QImage Run(const QStringList &options, int &exitCode, QString &errors)
    {
        // EXPECT rather than ASSERT lets the run go on; a missing binary then shows up as a failed
        // start and a null image.
        const QString program = BinaryPath(QStringLiteral("app/lumera"));
        EXPECT_TRUE(QFileInfo(program).isExecutable()) << "build the lumera target first";
        const QString file = dir.filePath(QStringLiteral("shot.png"));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // All three variables are removed, so the program must choose a platform on its own. The
        // test passes only if it can write the picture with no display at all.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(env);
        process.start(program, QStringList{QStringLiteral("--screenshot"), file} + options);
        // A run is allowed up to 60 s; the exit code and stderr are read afterwards either way.
        EXPECT_TRUE(process.waitForFinished(60000));
        exitCode = process.exitCode();
        errors = QString::fromLocal8Bit(process.readAllStandardError());
        // The picture is read back from the temporary directory; a missing or unreadable file
        // yields a null QImage, which callers test with isNull.
        return QImage(file);
    }

    QImage RunOk(const QStringList &options)
    {
        int exitCode = -1;
        QString errors;
        const QImage image = Run(options, exitCode, errors);
        EXPECT_EQ(exitCode, 0) << errors.toStdString();
        // At the default scale the picture has exactly the window's client size; the
        // fractional-scale test takes this as 787 by 259.
        EXPECT_EQ(image.size(), QSize(TFrmLumera::ClientWidth, TFrmLumera::ClientHeight));
        return image;
    }

    QTemporaryDir dir;
};

TEST_F(ScreenshotProgram, HeliumAbsorptionShowsTheRainbowWithDarkLines)
{
    const QImage image = RunOk({});
    ASSERT_FALSE(image.isNull());
    // Lines are numbered from 1 to LineCount inclusive.
    for (int i = 1; i <= LineCount(Helium); ++i) {
        SCOPED_TRACE(LineWavelength(Helium, i));
        // In absorption each helium line at its full-range column must be exactly black, not just
        // dark.
        EXPECT_EQ(image.pixel(ColumnAtFullRange(LineWavelength(Helium, i)), MidPlotY),
                  qRgb(0, 0, 0));
    }
    // Away from the lines the continuum has the colour of its wavelength.
    const int green = 301; // 530 nm: 16 + 150 * 1.9025 = 301.375
    // Loose bounds check the hue without pinning the exact rainbow colour at 530 nm.
    EXPECT_GT(qGreen(image.pixel(green, MidPlotY)), 200);
    EXPECT_LT(qBlue(image.pixel(green, MidPlotY)), 60);
    const int red = 511; // 640 nm: 16 + 260 * 1.9025 = 510.65
    EXPECT_GT(qRed(image.pixel(red, MidPlotY)), 200);
    EXPECT_LT(qGreen(image.pixel(red, MidPlotY)), 60);
}

TEST_F(ScreenshotProgram, HydrogenEmissionShowsItsLinesOnWhite)
{
    const QImage image =
        RunOk({QStringLiteral("--element"), QStringLiteral("1"), QStringLiteral("--emission")});
    ASSERT_FALSE(image.isNull());
    for (int i = 1; i <= LineCount(Hydrogen); ++i) {
        const double w = LineWavelength(Hydrogen, i);
        SCOPED_TRACE(w);
        // Emission lines must carry exactly their wavelength's colour, not an approximation.
        EXPECT_EQ(image.pixel(ColumnAtFullRange(w), MidPlotY), Rgb(WavelengthToColor(w)));
    }
    // 550 nm, 16 + 170 * 1.9025 = 339.4, lies between the lines: white.
    EXPECT_EQ(image.pixel(339, MidPlotY), qRgb(255, 255, 255));
}

TEST_F(ScreenshotProgram, SodiumByItsGermanNameShowsItsYellowPairInTheirColours)
{
    const QImage image = RunOk(
        {QStringLiteral("--element"), QStringLiteral("natrium"), QStringLiteral("--emission")});
    ASSERT_FALSE(image.isNull());
    // 589.00 nm at 16 + 209 x 1.9025 = 413.6, 589.59 nm at 16 + 209.59 x 1.9025 = 414.7.
    EXPECT_EQ(ColumnAtFullRange(589.00), 414);
    EXPECT_EQ(ColumnAtFullRange(589.59), 415);
    for (double w : {589.00, 589.59}) {
        SCOPED_TRACE(w);
        EXPECT_EQ(image.pixel(ColumnAtFullRange(w), MidPlotY), Rgb(WavelengthToColor(w)));
    }
    // 550 nm lies between sodium's lines: white.
    EXPECT_EQ(image.pixel(339, MidPlotY), qRgb(255, 255, 255));
}

// Each channel of `pixel` lies between white and the rule colour `rule`, strictly nearer white.
void ExpectNearerWhite(QRgb pixel, QRgb rule)
{
    using TChannel = int (*)(QRgb);
    // The casts give qRed, qGreen and qBlue one common function-pointer type so they fit one
    // initializer list.
    for (TChannel channel : {TChannel(qRed), TChannel(qGreen), TChannel(qBlue)}) {
        EXPECT_GE(channel(pixel), channel(rule));
        // For a channel where the rule is already 255, the first check forces the pixel to 255
        // too, so no nearness test applies. Otherwise 255 − p < p − r. For r = 0 this needs p ≥
        // 128.
        if (channel(rule) < 255) {
            EXPECT_LT(255 - channel(pixel), channel(pixel) - channel(rule));
        }
    }
    // A pure white pixel would mean the line was not drawn at all, which passes the channel
    // checks, so it is excluded here.
    EXPECT_NE(pixel, qRgb(255, 255, 255));
}

TEST_F(ScreenshotProgram, IntensityDrawsMercurysStrongestLineFullAndItsFaintOnePale)
{
    const QImage image = RunOk({QStringLiteral("--element"), QStringLiteral("Hg"),
                                QStringLiteral("--emission"), QStringLiteral("--intensity")});
    ASSERT_FALSE(image.isNull());
    // Hg I 435.83 nm (intensity 12000) is the neutral atom's strongest line; 554.96 nm has 50.
    EXPECT_EQ(image.pixel(ColumnAtFullRange(435.83), MidPlotY), Rgb(WavelengthToColor(435.83)));
    ExpectNearerWhite(image.pixel(ColumnAtFullRange(554.96), MidPlotY),
                      Rgb(WavelengthToColor(554.96)));
}

TEST_F(ScreenshotProgram, IntensityDrawsStrongAbsorptionLinesBlackAndWideAndFaintOnesLight)
{
    const QImage image =
        RunOk({QStringLiteral("--element"), QStringLiteral("Hg"), QStringLiteral("--intensity")});
    ASSERT_FALSE(image.isNull());
    // Hg I 435.83 nm, the strongest, three pixels wide in black.
    const int strong = ColumnAtFullRange(435.83);
    // The strong line must be black in its column and both neighbours, i.e. three pixels wide.
    for (int x : {strong - 1, strong, strong + 1})
        EXPECT_EQ(image.pixel(x, MidPlotY), qRgb(0, 0, 0)) << x;
    // 554.96 nm, on the floor: the rainbow darkened by a quarter, one pixel wide.
    const int faint = ColumnAtFullRange(554.96);
    const QRgb line = image.pixel(faint, MidPlotY);
    // The pixel two columns away serves as the plain rainbow beside the line.
    const QRgb beside = image.pixel(faint + 2, MidPlotY);
    EXPECT_NE(line, qRgb(0, 0, 0));
    // The faint line must darken the green channel, but by less than half. This brackets the
    // quarter darkening without pinning its exact amount.
    EXPECT_LT(qGreen(line), qGreen(beside));
    EXPECT_GT(qGreen(line), qGreen(beside) / 2);
    // Its neighbours are the rainbow's, which changes by a step or so a pixel.
    for (int x : {faint - 1, faint + 1})
        EXPECT_NEAR(qGreen(image.pixel(x, MidPlotY)), qGreen(beside), 3) << x;
}

TEST_F(ScreenshotProgram, WithoutIntensityMercurysFaintLineIsInFullColour)
{
    const QImage image = RunOk(
        {QStringLiteral("--element"), QStringLiteral("mercury"), QStringLiteral("--emission")});
    ASSERT_FALSE(image.isNull());
    // Without --intensity every line gets full colour, even the one drawn pale in the intensity
    // test.
    EXPECT_EQ(image.pixel(ColumnAtFullRange(554.96), MidPlotY), Rgb(WavelengthToColor(554.96)));
}

TEST_F(ScreenshotProgram, DarkPutsTheEmissionLinesOnBlack)
{
    const QImage image = RunOk({QStringLiteral("--element"), QStringLiteral("1"),
                                QStringLiteral("--emission"), QStringLiteral("--dark")});
    ASSERT_FALSE(image.isNull());
    for (int i = 1; i <= LineCount(Hydrogen); ++i) {
        const double w = LineWavelength(Hydrogen, i);
        SCOPED_TRACE(w);
        EXPECT_EQ(image.pixel(ColumnAtFullRange(w), MidPlotY), Rgb(WavelengthToColor(w)));
    }
    // Between the lines, over the whole height of the plot: black.
    for (int y : {22, MidPlotY, 79})
        EXPECT_EQ(image.pixel(339, y), qRgb(0, 0, 0)) << y;
}

TEST_F(ScreenshotProgram, ZoomedViewSpreadsTheContinuumOverThePlot)
{
    const QImage image =
        RunOk({QStringLiteral("--range"), QStringLiteral("500"), QStringLiteral("600")});
    ASSERT_FALSE(image.isNull());
    // 587.56 nm is a helium line, at 16 + 87.56 * 7.61 = 682.3 of the view 500 .. 600 (761
    // pixels for 100 nm); 500 nm lies at the left edge (16) now, 600 nm at the right (777).
    EXPECT_EQ(image.pixel(682, MidPlotY), qRgb(0, 0, 0));
    // Sampling two pixels inside the plot edges keeps clear of its border. Green above red at the
    // left and red above green at the right show that 500 nm and 600 nm now sit at the edges.
    const int left = 16 + 2;
    const int right = 777 - 2;
    EXPECT_GT(qGreen(image.pixel(left, MidPlotY)), qRed(image.pixel(left, MidPlotY)));
    EXPECT_GT(qRed(image.pixel(right, MidPlotY)), qGreen(image.pixel(right, MidPlotY)));
}

TEST_F(ScreenshotProgram, ScaleTwoWritesTwiceThePixelsWithLinesTwoPixelsWide)
{
    int exitCode = -1;
    QString errors;
    const QString about = dir.filePath(QStringLiteral("about.png"));
    // One run writes both pictures: --screenshot-about adds the about box as a second file at the
    // same scale.
    const QImage image = Run({QStringLiteral("--element"), QStringLiteral("1"),
                              QStringLiteral("--emission"), QStringLiteral("--scale"),
                              QStringLiteral("2"), QStringLiteral("--screenshot-about"), about},
                             exitCode, errors);
    ASSERT_EQ(exitCode, 0) << errors.toStdString();
    // 1574 by 518 is twice 787 by 259.
    EXPECT_EQ(image.size(), QSize(1574, 518));
    EXPECT_EQ(QImage(about).size(), QSize(2 * TFrmAbout::ClientWidth, 2 * TFrmAbout::ClientHeight));
    // Each hydrogen line covers the two device columns of its logical one, in its colour.
    for (int i = 1; i <= LineCount(Hydrogen); ++i) {
        const double w = LineWavelength(Hydrogen, i);
        SCOPED_TRACE(w);
        // Logical column c covers device columns 2c and 2c + 1. The white at 2c − 1 and 2c + 2
        // shows each line is exactly two device pixels wide.
        const int column = 2 * ColumnAtFullRange(w);
        EXPECT_EQ(image.pixel(column, 2 * MidPlotY), Rgb(WavelengthToColor(w)));
        EXPECT_EQ(image.pixel(column + 1, 2 * MidPlotY), Rgb(WavelengthToColor(w)));
        EXPECT_EQ(image.pixel(column - 1, 2 * MidPlotY), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(column + 2, 2 * MidPlotY), qRgb(255, 255, 255));
    }
}

TEST_F(ScreenshotProgram, FractionalScaleRoundsThePictureUp)
{
    int exitCode = -1;
    QString errors;
    // A fractional scale is accepted and rounded up, not down: 983.75 becomes 984.
    const QImage image = Run({QStringLiteral("--scale"), QStringLiteral("1.25")}, exitCode, errors);
    ASSERT_EQ(exitCode, 0) << errors.toStdString();
    // 787 x 1.25 = 983.75 and 259 x 1.25 = 323.75.
    EXPECT_EQ(image.size(), QSize(984, 324));
}

TEST_F(ScreenshotProgram, BadArgumentsAreReportedWithNonZeroStatus)
{
    int exitCode = 0;
    QString errors;
    // Element 0 is outside the list numbers 1 to 6. The run must fail, name the option in stderr
    // and leave no picture behind.
    const QImage image = Run({QStringLiteral("--element"), QStringLiteral("0")}, exitCode, errors);
    EXPECT_NE(exitCode, 0);
    EXPECT_TRUE(errors.contains(QLatin1String("--element"))) << errors.toStdString();
    EXPECT_TRUE(image.isNull());
}

TEST_F(ScreenshotProgram, AnUnwritableFileIsAFailure)
{
    // Unlike Run, this names the offscreen platform itself, so the failure can come only from the
    // missing directory "no", not from the platform.
    const QString program = BinaryPath(QStringLiteral("app/lumera"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(program,
                  {QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("no/x.png"))});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardError())
                    .contains(QLatin1String("cannot write")));
}

// ---------------------------------------------------------------------------------------------
// Writing the picture: whatever fails, the file there before stays, and the program says why
// with status 1.

class PictureWriting : public ::testing::Test
{
protected:
    struct TRun
    {
        // -1 stays only if the run is never recorded; Run always sets it.
        int ExitCode = -1;
        QString Errors;
    };

    // Runs `lumera --screenshot FILE` with no display; `child` runs in the program's process
    // before it starts (a file-size limit, say).
    TRun Run(const QStringList &arguments, const std::function<void()> &child = {},
             const QProcessEnvironment &environment = ProgramEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        // A child modifier runs in the child after fork and before exec, so a limit set there
        // binds only the program, not the test process.
        if (child)
            process.setChildProcessModifier(child);
        process.start(BinaryPath(QStringLiteral("app/lumera")), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        TRun run;
        run.ExitCode =
            process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -process.exitCode();
        run.Errors = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

    // Unlike ScreenshotProgram, this fixture names the offscreen platform, so the checks fall on
    // writing the file, not on finding a platform.
    static QProcessEnvironment ProgramEnvironment()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    // Every file a test makes lives in `dir`, which QTemporaryDir removes with its contents at the
    // end of each test.
    QString Path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, which then differs from OldPicture.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The content is compared byte for byte after a run, so any overwrite or truncation shows.
const QByteArray OldPicture = "\x89PNG\r\n\x1a\n the picture of an earlier run";

// A full disk (here a file-size limit, under which a write fails as on a full disk): the
// earlier picture stays whole, no partial file is left, the status is 1 with the reason.
TEST_F(PictureWriting, FullDiskKeepsTheEarlierPicture)
{
    const QString shot = Path(QStringLiteral("shot.png"));
    // The earlier picture must exist before the run for the test to show it survives.
    QFile old(shot);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(OldPicture);
    old.close();
    const TRun run = Run({QStringLiteral("--screenshot"), shot}, [] {
        // The picture is expected to exceed 1024 bytes, so the write must fail. The error must
        // carry the system's text for EFBIG, the error a write past this limit gives.
        rlimit limit = {1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(run.ExitCode, 1) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QLatin1String("cannot write the picture")))
        << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << run.Errors.toStdString();
    EXPECT_EQ(ReadBytes(shot), OldPicture);
    // Hidden files are listed too, so a leftover hidden temporary file would also fail the test;
    // only shot.png may remain.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"shot.png"}));
}

struct PlantedTarget
{
    const char *Name;
    // Plant makes the object at the target name before the run. Reason is the substring the
    // program's stderr must contain.
    std::function<void(const QString &target)> Plant;
    const char *Reason;
};

void PrintTo(const PlantedTarget &c, std::ostream *os)
{
    *os << c.Name;
}

class PictureOverPlantedTarget : public PictureWriting,
                                 public ::testing::WithParamInterface<PlantedTarget>
{
};

// What stands at the name is refused and stays: a pipe (as a device, which root would otherwise
// have replaced with a picture), a link, a read-only file.
TEST_P(PictureOverPlantedTarget, IsRefusedAndKept)
{
    const PlantedTarget &c = GetParam();
    const QString shot = Path(QStringLiteral("shot.png"));
    // If Plant does not succeed, the lstat below fails too, so the case cannot go on with nothing
    // planted.
    c.Plant(shot);
    struct stat before = {};
    // lstat, not stat, examines the object itself. For the link that matters: its target does not
    // exist, and the link itself is what must stay.
    ASSERT_EQ(::lstat(QFile::encodeName(shot).constData(), &before), 0);
    const TRun run = Run({QStringLiteral("--screenshot"), shot});
    EXPECT_EQ(run.ExitCode, 1) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QLatin1String(c.Reason))) << run.Errors.toStdString();
    struct stat after = {};
    ASSERT_EQ(::lstat(QFile::encodeName(shot).constData(), &after), 0);
    // Same inode, type and size after the run show the object was neither replaced, written
    // through nor truncated.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PictureOverPlantedTarget,
    ::testing::Values(
        PlantedTarget{"Pipe",
                      [](const QString &target) {
                          // The FIFO stands for any name that is not a regular file.
                          ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
                      },
                      "not a regular file"},
        PlantedTarget{"Link",
                      [](const QString &target) {
                          // The link points at shot.png.elsewhere, which does not exist; a write
                          // through the link would create that file.
                          ASSERT_TRUE(QFile::link(target + QStringLiteral(".elsewhere"), target));
                      },
                      "symbolic link"},
        PlantedTarget{"ReadOnlyFile",
                      [](const QString &target) {
                          QFile file(target);
                          ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                          file.write(OldPicture);
                          file.close();
                          // Mode 0444 takes away the write bits; the old contents must stay as
                          // they were.
                          ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
                      },
                      "read-only"}),
    [](const ::testing::TestParamInfo<PlantedTarget> &info) { return info.param.Name; });

// A file name that is no valid UTF-8 would be written under another name (with U+FFFD in it)
// and reported as done; it is refused and nothing is written.
TEST_F(PictureWriting, NameThatIsNoValidTextIsRefused)
{
    QProcess process;
    process.setProcessEnvironment(ProgramEnvironment());
    process.setWorkingDirectory(dir.path());
    // QProcess passes arguments as text, so the raw byte is made by the shell. printf's octal
    // escape yields a byte that is not valid UTF-8, and "$0" takes the binary path given as the
    // next argument.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("exec \"$0\" --screenshot \"$(printf 'shot\\377.png')\""),
                   BinaryPath(QStringLiteral("app/lumera"))});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QLatin1String("not valid text"))) << errors.toStdString();
    // The working directory was empty before the run, so an empty one afterwards shows no file was
    // written under any name.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// A picture run is reached by nobody: it needs no message directory, so one that cannot be used
// (or that another user took) does not stop it, and none is made.
TEST_F(PictureWriting, PictureNeedsNoMessageDirectory)
{
    const QString shot = Path(QStringLiteral("shot.png"));
    for (const QString &messages :
         {Path(QStringLiteral("not-made")), Path(QStringLiteral("a-file"))}) {
        SCOPED_TRACE(messages.toStdString());
        // The second path is made a regular file, so a directory of that name cannot be created
        // there; the first path does not exist at all.
        if (messages.endsWith(QLatin1String("a-file"))) {
            QFile file(messages);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QProcessEnvironment env = ProgramEnvironment();
        env.insert(QStringLiteral("LUMERA_WM_DIR"), messages);
        const TRun run = Run({QStringLiteral("--screenshot"), shot}, {}, env);
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        EXPECT_FALSE(QImage(shot).isNull());
        // Neither path may have become a directory, so the picture run made no message directory.
        EXPECT_FALSE(QFileInfo(messages).isDir());
        // The picture is removed so the next pass must write a fresh one for its isNull check to
        // mean anything.
        QFile::remove(shot);
    }
}

// ---------------------------------------------------------------------------------------------
// The buttons of a picture's view

// Pixels of a button's face darker than the grey of a disabled caption: an enabled caption's.
int BlackPixels(const QImage &image, QRect button)
{
    // QRect's right() and bottom() are inclusive, so a 121 by 29 button spans columns 400 to 520
    // and rows 136 to 164.
    int count = 0;
    for (int y = button.top(); y <= button.bottom(); ++y)
        for (int x = button.left(); x <= button.right(); ++x)
            if (qGray(image.pixel(x, y)) < 48)
                ++count;
    return count;
}

// A picture of a zoomed view shows Zoom Out and Reset enabled, as the window has them after that
// view; the start-up view shows them disabled. Zoom In, enabled in both, looks the same in both.
TEST(ScreenshotButtons, FollowThePicturesView)
{
    // Fixed button rectangles in the window's own pixels at scale 1; a layout change would need
    // new values here.
    const QRect zoomOut(400, 136, 121, 29);
    const QRect zoomIn(528, 136, 121, 29);
    const QRect reset(528, 168, 121, 29);
    // The default request stands for the start-up view; only the range is set before the second
    // render.
    TScreenshotRequest request;
    // Both renders are converted to one format so that pixel reads and the equality of copied
    // rectangles compare like with like.
    const QImage startUp = RenderMainWindow(request).convertToFormat(QImage::Format_RGB32);
    request.HasRange = true;
    request.Low = 450;
    request.High = 480;
    const QImage zoomed = RenderMainWindow(request).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(startUp.size(), zoomed.size());
    EXPECT_EQ(BlackPixels(startUp, zoomOut), 0);
    EXPECT_EQ(BlackPixels(startUp, reset), 0);
    EXPECT_GT(BlackPixels(zoomed, zoomOut), 20);
    EXPECT_GT(BlackPixels(zoomed, reset), 20);
    // Zoom In must look identical in both pictures, so the view changes only the other two
    // buttons.
    EXPECT_EQ(zoomed.copy(zoomIn), startUp.copy(zoomIn));
    EXPECT_GT(BlackPixels(zoomed, zoomIn), 20);
}

} // namespace
