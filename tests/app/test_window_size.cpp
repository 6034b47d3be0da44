// The spectrum window's size and look: the layout at the design size and larger, the chart drawn
// anew for its new width, full screen with F11, the button and Escape, the size, state and
// projector switch remembered in a settings file of the test's own and reset, the projector's
// thicker lines and larger axis font, and `--size` and `--projector` for pictures.
#include "app/CommandLine.h"
#include "app/WindowLayout.h"
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"
#include "platform/Controls.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

constexpr int Hydrogen = 1;
constexpr int Helium = 2;
constexpr double HydrogenAlpha = 656.28;
constexpr int MidPlotY = 50;
// The chart's margins as the window designs them (left and right of the plot).
constexpr int ChartMarginLeft = 16;
constexpr int ChartMarginRight = 8;
constexpr double ViewLow = 380.0;
constexpr double ViewHigh = 780.0;

// The column of a wavelength at the full view on a chart `chartWidth` pixels wide: the plot runs
// over chartWidth - 16 - 8 pixels from column 16, rounded to the nearest column.
int ColumnAt(double wavelength, int chartWidth)
{
    const double plotWidth = chartWidth - ChartMarginLeft - ChartMarginRight;
    return static_cast<int>(std::nearbyint(ChartMarginLeft + (wavelength - ViewLow) * plotWidth /
                                                                 (ViewHigh - ViewLow)));
}

QRgb Rgb(TColor color)
{
    return ToQColor(color).rgb();
}

// ---------------------------------------------------------------------------------------------
// The layout as a value

struct LayoutCase
{
    const char *Name;
    QSize Client;
    QRect Chart;
    QRect Description;
    QPoint Offset;
};

void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.Name;
}

class Layout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(Layout, GivesTheExtraRoomToTheChartAndSomeToTheDescription)
{
    const LayoutCase &c = GetParam();
    const TWindowLayout layout = WindowLayout(c.Client);
    EXPECT_EQ(layout.Chart, c.Chart);
    EXPECT_EQ(layout.Description, c.Description);
    EXPECT_EQ(layout.ControlOffset, c.Offset);
}

// 1600 x 900 is 813 wider and 641 taller: the description takes 641 / 4 = 160, at most 96, the
// chart the other 545. 1000 x 300: 41 taller, the description 10 of it, the chart 31.
INSTANTIATE_TEST_SUITE_P(
    Sizes, Layout,
    ::testing::Values(
        LayoutCase{"Design", {787, 259}, {0, 0, 785, 121}, {0, 204, 787, 55}, {0, 0}},
        LayoutCase{"Smaller", {600, 200}, {0, 0, 785, 121}, {0, 204, 787, 55}, {0, 0}},
        LayoutCase{"Wider", {1000, 259}, {0, 0, 998, 121}, {0, 204, 1000, 55}, {0, 0}},
        LayoutCase{"ALittleTaller", {1000, 300}, {0, 0, 998, 152}, {0, 235, 1000, 65}, {0, 31}},
        LayoutCase{"Projector", {1600, 900}, {0, 0, 1598, 666}, {0, 749, 1600, 151}, {0, 545}}),
    [](const auto &info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------------------------
// The window

class WindowSize : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsDir.isValid());
        // Never the user's own settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    }

    static void Show(TFrmLumera &window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    static void ShowHydrogenEmission(TFrmLumera &window)
    {
        window.ComboBox1->SetItemIndex(Hydrogen - 1);
        window.RGSpecType->SetItemIndex(0);
        window.Redraw();
    }

    // The design place of every control of the window.
    static std::vector<std::pair<QWidget *, QRect>> DesignPlaces(TFrmLumera &w)
    {
        return {{w.RCSpec, {0, 0, 785, 121}},          {w.Label1, {16, 136, 73, 16}},
                {w.ComboBox1, {16, 152, 145, 24}},     {w.RGSpecType, {176, 136, 185, 57}},
                {w.SBZoomOut, {400, 136, 121, 29}},    {w.SBZoomIn, {528, 136, 121, 29}},
                {w.SpeedButton1, {400, 168, 121, 29}}, {w.SBReset, {528, 168, 121, 29}},
                {w.SpeedButton2, {656, 168, 121, 29}}, {w.Memo1, {0, 204, 787, 55}},
                {w.SBChooser, {656, 136, 121, 29}},    {w.CBStrength, {16, 178, 80, 22}},
                {w.CBDark, {98, 178, 76, 22}},         {w.SBFullScreen, {366, 136, 29, 29}},
                {w.SBProjector, {366, 168, 29, 29}}};
    }

    static void ExpectDesignLayout(TFrmLumera &window)
    {
        EXPECT_EQ(window.size(), QSize(787, 259));
        for (const auto &[control, rect] : DesignPlaces(window))
            EXPECT_EQ(control->geometry(), rect) << control->objectName().toStdString();
        // Every visible control of the window is one of those.
        int controls = 0;
        for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            controls += child->isVisibleTo(&window) ? 1 : 0;
        EXPECT_EQ(controls, static_cast<int>(DesignPlaces(window).size()));
        EXPECT_EQ(window.RCSpec->Geometry().PlotWidth(), 761);
    }

    QString SettingsValue(const QString &key)
    {
        return QSettings(TFrmLumera::SettingsFile(), QSettings::IniFormat).value(key).toString();
    }

    QTemporaryDir settingsDir;
};

TEST_F(WindowSize, AtTheDesignSizeEveryControlSitsWhereTheDesignPutsIt)
{
    TFrmLumera window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    ExpectDesignLayout(window);
    EXPECT_EQ(window.minimumSize(), QSize(787, 259));
    EXPECT_GT(window.maximumWidth(), 787);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Larger and back: the same places again, not shifted by rounding.
    window.resize(1234, 777);
    window.resize(787, 259);
    ExpectDesignLayout(window);
    // Smaller than the design is not possible.
    window.resize(500, 200);
    EXPECT_EQ(window.size(), QSize(787, 259));
}

TEST_F(WindowSize, LargerTheChartGrowsAndTheControlsKeepTheirPlaceAtTheBottomLeft)
{
    TFrmLumera window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    ShowHydrogenEmission(window);
    const int designColumn = ColumnAt(HydrogenAlpha, 785);
    ASSERT_EQ(window.RCSpec->ScreenImage().pixel(designColumn, MidPlotY),
              Rgb(WavelengthToColor(HydrogenAlpha)));

    window.resize(1600, 900);
    const TWindowLayout layout = WindowLayout({1600, 900});
    EXPECT_EQ(window.RCSpec->geometry(), layout.Chart);
    EXPECT_EQ(window.Memo1->geometry(), layout.Description);
    for (const auto &[control, rect] : DesignPlaces(window)) {
        if (control != window.RCSpec && control != window.Memo1) {
            EXPECT_EQ(control->geometry(), rect.translated(0, 545))
                << control->objectName().toStdString();
        }
    }
    // The plot is wider by the chart's extra width: 1598 - 16 - 8.
    EXPECT_EQ(window.RCSpec->Geometry().PlotWidth(), 1574);
    // H-alpha at 16 + 276.28 * 1574 / 400 = 1103.16, no longer at its design column 542.
    const int column = ColumnAt(HydrogenAlpha, 1598);
    EXPECT_EQ(column, 1103);
    const QImage &chart = window.RCSpec->ScreenImage();
    const int y = layout.Chart.height() / 2;
    EXPECT_EQ(chart.pixel(column, y), Rgb(WavelengthToColor(HydrogenAlpha)));
    EXPECT_EQ(chart.pixel(column - 1, y), qRgb(255, 255, 255));
    EXPECT_EQ(chart.pixel(column + 1, y), qRgb(255, 255, 255));
    EXPECT_EQ(chart.pixel(designColumn, y), qRgb(255, 255, 255));
}

// The continuum has a stripe per pixel of the chart: after a resize it is drawn anew for the new
// width, 1598 stripes at the full range (785 at the design size) before helium's dark lines.
TEST_F(WindowSize, AResizeRedrawsTheContinuumForTheNewWidth)
{
    TFrmLumera window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    ASSERT_EQ(window.ComboBox1->ItemIndex() + 1, Helium);
    const int before = window.RCSpec->ItemCount();
    window.resize(1600, 900);
    EXPECT_EQ(window.RCSpec->ItemCount() - before, 2 * (1598 - 785));
    // A colour well inside the plot at every row: no stripe missing.
    const QImage &chart = window.RCSpec->ScreenImage();
    for (int x = 20; x < 1590; x += 97)
        EXPECT_NE(chart.pixel(x, 300), qRgb(255, 255, 255)) << x;
}

TEST_F(WindowSize, F11TheButtonAndEscapeToggleFullScreen)
{
    TFrmLumera window;
    Show(window);
    ASSERT_FALSE(window.FullScreen());
    // Escape means nothing to the window while it is not full screen.
    EXPECT_FALSE(window.ActLeaveFullScreen->isEnabled());

    QTest::keyClick(&window, Qt::Key_F11);
    EXPECT_TRUE(window.FullScreen());
    EXPECT_TRUE(window.SBFullScreen->isChecked());
    EXPECT_TRUE(window.ActFullScreen->isChecked());
    QTest::keyClick(window.ComboBox1, Qt::Key_Escape);
    EXPECT_FALSE(window.FullScreen());
    EXPECT_FALSE(window.SBFullScreen->isChecked());

    window.SBFullScreen->click();
    EXPECT_TRUE(window.FullScreen());
    // The chart, which takes keys of its own, lets F11 through.
    window.RCSpec->setFocus();
    ASSERT_TRUE(WaitFor([&window] { return window.RCSpec->hasFocus(); }));
    QTest::keyClick(window.RCSpec, Qt::Key_F11);
    EXPECT_FALSE(window.FullScreen());
    EXPECT_FALSE(window.ActFullScreen->isChecked());
}

// Maximised the chart fills the screen's width; full screen, then back: maximised again.
TEST_F(WindowSize, LeavingFullScreenReturnsToTheStateBefore)
{
    TFrmLumera window;
    Show(window);
    window.setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(WaitFor([&window] { return window.width() > 787; }));
    EXPECT_EQ(window.RCSpec->geometry(), WindowLayout(window.size()).Chart);
    EXPECT_EQ(window.RCSpec->width(), window.width() - 2);
    window.SetFullScreen(true);
    window.SetFullScreen(false);
    EXPECT_TRUE(window.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_FALSE(window.FullScreen());
}

// Within the test platform's screen of 800 x 600.
constexpr QSize Remembered(795, 480);

TEST_F(WindowSize, SizeStateAndProjectorAreRememberedAndCanBeReset)
{
    {
        TFrmLumera first;
        first.RestoreWindowState();
        Show(first);
        EXPECT_EQ(first.size(), QSize(787, 259));
        first.resize(Remembered);
        first.SBProjector->click();
        first.close();
    }
    EXPECT_EQ(SettingsValue(QStringLiteral("Window/Projector")), QStringLiteral("true"));
    {
        TFrmLumera next;
        next.RestoreWindowState();
        Show(next);
        EXPECT_EQ(next.size(), Remembered);
        EXPECT_TRUE(next.Projector());
        EXPECT_TRUE(next.SBProjector->isChecked());
        EXPECT_EQ(next.RCSpec->geometry(), WindowLayout(Remembered).Chart);
        // Full screen is remembered with the size to return to.
        next.SetFullScreen(true);
        next.close();
    }
    {
        QFile f(TFrmLumera::SettingsFile());
        f.open(QIODevice::ReadOnly);
        printf("%s\n", f.readAll().constData());
    }
    {
        TFrmLumera last;
        last.RestoreWindowState();
        Show(last);
        EXPECT_TRUE(last.FullScreen());
        last.SetFullScreen(false);
        EXPECT_EQ(last.size(), Remembered);
        // Reset from the chart's context menu.
        ASSERT_TRUE(last.RCSpec->actions().contains(last.ActResetWindowSize));
        last.ActResetWindowSize->trigger();
        EXPECT_EQ(last.size(), QSize(787, 259));
        EXPECT_FALSE(last.FullScreen());
        EXPECT_TRUE(SettingsValue(QStringLiteral("Window/Size")).isEmpty());
        ExpectDesignLayout(last);
        // The projector is no part of the size.
        EXPECT_TRUE(last.Projector());
    }
}

// A settings file written by hand or on a larger screen: too small is the smallest size, larger
// than the screen (a projector's) the screen's size, nonsense no size.
TEST_F(WindowSize, ARememberedSizeOutOfBoundsIsMadeValid)
{
    struct Case
    {
        QVariant Stored;
        QSize Expected;
    };
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    ASSERT_TRUE(screen.width() >= Remembered.width() && screen.height() >= Remembered.height());
    for (const Case &c :
         {Case{QSize(300, 100), QSize(787, 259)}, Case{QStringLiteral("wide"), QSize(787, 259)},
          Case{QSize(5000, 3000), screen}, Case{Remembered, Remembered}}) {
        QSettings(TFrmLumera::SettingsFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("Window/Size"), c.Stored);
        TFrmLumera window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.RestoreWindowState();
        window.show();
        EXPECT_EQ(window.size(), c.Expected) << c.Stored.toString().toStdString();
    }
}

// Only the program's window, which restores its state, writes it; any other leaves the file be.
TEST_F(WindowSize, AWindowThatNeverRestoredWritesNothing)
{
    TFrmLumera window;
    Show(window);
    window.resize(1000, 600);
    window.SetProjector(true);
    window.close();
    EXPECT_FALSE(QFile::exists(TFrmLumera::SettingsFile()));
}

// ---------------------------------------------------------------------------------------------
// The projector

// Runs of rows below the plot that hold dark pixels (text), past the axis line and its ticks.
std::vector<int> TextBandHeights(const QImage &chart, int plotBottom)
{
    std::vector<int> heights;
    int run = 0;
    bool pastTicks = false;
    for (int y = plotBottom + 1; y < chart.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < chart.width() && !dark; ++x)
            dark = qGray(chart.pixel(x, y)) < 100;
        if (!pastTicks) {
            pastTicks = !dark;
            continue;
        }
        if (dark) {
            ++run;
        } else if (run > 0) {
            heights.push_back(run);
            run = 0;
        }
    }
    if (run > 0)
        heights.push_back(run);
    return heights;
}

// The width of the run of non-white pixels through column x at row y.
int RunWidth(const QImage &image, int x, int y)
{
    const QRgb white = qRgb(255, 255, 255);
    int left = x;
    int right = x;
    while (left > 0 && image.pixel(left - 1, y) != white)
        --left;
    while (right + 1 < image.width() && image.pixel(right + 1, y) != white)
        ++right;
    return image.pixel(x, y) == white ? 0 : right - left + 1;
}

TEST_F(WindowSize, ProjectorDrawsWiderLinesAndALargerAxisFont)
{
    TFrmLumera window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    ShowHydrogenEmission(window);
    const int column = ColumnAt(HydrogenAlpha, 785);
    const auto measure = [&](int &lineWidth, std::vector<int> &text) {
        const QImage chart = window.RCSpec->ScreenImage();
        lineWidth = RunWidth(chart, column, MidPlotY - 20);
        text = TextBandHeights(chart, window.RCSpec->DataToPixel(1, ViewLow, 0).y());
    };
    int plainWidth = 0;
    std::vector<int> plainText;
    measure(plainWidth, plainText);
    window.SBProjector->click();
    ASSERT_TRUE(window.Projector());
    int projectorWidth = 0;
    std::vector<int> projectorText;
    measure(projectorWidth, projectorText);

    EXPECT_EQ(plainWidth, 1);
    EXPECT_GE(projectorWidth, 2);
    EXPECT_LE(projectorWidth, 4);
    // The tick labels and the axis caption, each taller.
    ASSERT_EQ(plainText.size(), 2u);
    ASSERT_EQ(projectorText.size(), 2u);
    EXPECT_GT(projectorText[0], plainText[0]);
    EXPECT_GT(projectorText[1], plainText[1]);

    // And back: the design look again.
    window.ActProjector->trigger();
    int backWidth = 0;
    std::vector<int> backText;
    measure(backWidth, backText);
    EXPECT_EQ(backWidth, plainWidth);
    EXPECT_EQ(backText, plainText);
}

// ---------------------------------------------------------------------------------------------
// `--size` and `--projector`

struct SizeCase
{
    const char *Name;
    QStringList Arguments;
    bool Valid;
    QSize Size;
    const char *ErrorPart;
};

void PrintTo(const SizeCase &c, std::ostream *os)
{
    *os << c.Name;
}

class SizeOption : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(SizeOption, IsReadOrRefusedWithAReason)
{
    const SizeCase &c = GetParam();
    QString error;
    const std::optional<TCommandLine> commandLine = ParseCommandLine(
        QStringList{QStringLiteral("--screenshot"), QStringLiteral("a.png")} + c.Arguments, error);
    ASSERT_EQ(commandLine.has_value(), c.Valid) << error.toStdString();
    if (!c.Valid) {
        EXPECT_TRUE(error.contains(QLatin1String(c.ErrorPart))) << error.toStdString();
        return;
    }
    ASSERT_TRUE(commandLine->Screenshot);
    EXPECT_EQ(commandLine->Screenshot->Size, c.Size);
}

QStringList Size(const char *value)
{
    return {QStringLiteral("--size"), QLatin1String(value)};
}

INSTANTIATE_TEST_SUITE_P(
    Values, SizeOption,
    ::testing::Values(
        SizeCase{"Default", {}, true, {787, 259}, ""},
        SizeCase{"Projector", Size("1600x900"), true, {1600, 900}, ""},
        SizeCase{"CapitalX", Size("1024X768"), true, {1024, 768}, ""},
        SizeCase{"Smallest", Size("787x259"), true, {787, 259}, ""},
        SizeCase{"Largest", Size("7680x4320"), true, {7680, 4320}, ""},
        SizeCase{"Equals", {QStringLiteral("--size=800x600")}, true, {800, 600}, ""},
        SizeCase{"NarrowerThanTheWindow", Size("786x259"), false, {}, "smaller than"},
        SizeCase{"LowerThanTheWindow", Size("787x258"), false, {}, "smaller than"},
        SizeCase{"Zero", Size("0x0"), false, {}, "smaller than"},
        SizeCase{"TooWide", Size("7681x900"), false, {}, "larger than"},
        SizeCase{"TooHigh", Size("1600x4321"), false, {}, "larger than"},
        SizeCase{"Huge", Size("99999999999x900"), false, {}, "--size needs WIDTHxHEIGHT"},
        SizeCase{"OneNumber", Size("1600"), false, {}, "--size needs WIDTHxHEIGHT"},
        SizeCase{"NoHeight", Size("1600x"), false, {}, "--size needs WIDTHxHEIGHT"},
        SizeCase{"Negative", Size("-800x600"), false, {}, "--size needs WIDTHxHEIGHT"},
        SizeCase{"Spaces", Size("1600 x 900"), false, {}, "--size needs WIDTHxHEIGHT"},
        SizeCase{"Fraction", Size("1600.5x900"), false, {}, "--size needs WIDTHxHEIGHT"},
        SizeCase{"ThreeNumbers", Size("1600x900x2"), false, {}, "--size needs WIDTHxHEIGHT"},
        SizeCase{"Empty", Size(""), false, {}, "--size needs WIDTHxHEIGHT"},
        SizeCase{"Missing", {QStringLiteral("--size")}, false, {}, "size"},
        SizeCase{"TooManyDevicePixels",
                 Size("7680x4320") + QStringList{QStringLiteral("--scale"), QStringLiteral("2")},
                 false,
                 {},
                 "more than"},
        SizeCase{"ScaledWithinBounds",
                 Size("1600x900") + QStringList{QStringLiteral("--scale"), QStringLiteral("4")},
                 true,
                 {1600, 900},
                 ""}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(PictureOptions, SizeAndProjectorDescribeAPicture)
{
    QString error;
    for (const QStringList &arguments :
         {Size("1600x900"), QStringList{QStringLiteral("--projector")}}) {
        EXPECT_FALSE(ParseCommandLine(arguments, error).has_value());
        EXPECT_TRUE(error.contains(QStringLiteral("describes a picture"))) << error.toStdString();
    }
    const std::optional<TCommandLine> commandLine = ParseCommandLine(
        {QStringLiteral("--screenshot"), QStringLiteral("a.png"), QStringLiteral("--projector")},
        error);
    ASSERT_TRUE(commandLine && commandLine->Screenshot);
    EXPECT_TRUE(commandLine->Screenshot->Projector);
}

class SizedPicture : public ::testing::Test
{
protected:
    QImage Run(const QStringList &options, int &exitCode, QString &errors)
    {
        const QString file = dir.filePath(QStringLiteral("shot.png"));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // A picture never reads the user's settings, nor these.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
        process.setProcessEnvironment(env);
        process.start(BinaryPath(QStringLiteral("app/lumera")),
                      QStringList{QStringLiteral("--screenshot"), file} + options);
        EXPECT_TRUE(process.waitForFinished(60000));
        exitCode = process.exitCode();
        errors = QString::fromLocal8Bit(process.readAllStandardError());
        return QImage(file);
    }

    QTemporaryDir dir;
};

TEST_F(SizedPicture, IsTheWindowAtThatSizeWithItsLinesWhereTheWiderPlotPutsThem)
{
    int exitCode = -1;
    QString errors;
    const QImage image =
        Run({QStringLiteral("--element"), QStringLiteral("1"), QStringLiteral("--emission"),
             QStringLiteral("--size"), QStringLiteral("1600x900"), QStringLiteral("--projector")},
            exitCode, errors);
    ASSERT_EQ(exitCode, 0) << errors.toStdString();
    ASSERT_EQ(image.size(), QSize(1600, 900));
    const int column = ColumnAt(HydrogenAlpha, 1598);
    EXPECT_EQ(image.pixel(column, 300), Rgb(WavelengthToColor(HydrogenAlpha)));
    // The projector's line: wider than one pixel, at most four.
    const int width = RunWidth(image, column, 300);
    EXPECT_GE(width, 2);
    EXPECT_LE(width, 4);
}

TEST_F(SizedPicture, ASizeBelowTheWindowsIsRefusedAsABadOption)
{
    int exitCode = -1;
    QString errors;
    const QImage image =
        Run({QStringLiteral("--size"), QStringLiteral("640x480")}, exitCode, errors);
    EXPECT_EQ(exitCode, UsageExitStatus);
    EXPECT_TRUE(errors.contains(QStringLiteral("--size 640x480 is smaller than the window's "
                                               "smallest size 787x259")))
        << errors.toStdString();
    EXPECT_TRUE(image.isNull());
}

} // namespace
