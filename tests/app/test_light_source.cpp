// The light source beyond the element's lamp: the command line's --temperature, --velocity and
// --sun with their pictures, and the window's "Light source" tool window with its refusals, its
// readout and what it tells screen readers.
#include "app/CommandLine.h"
#include "app/LightSourcePanel.h"
#include "app/screenshot/MainScreenshot.h"
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"
#include "platform/Controls.h"
#include "tests/app/PictureOptions.h"
#include "tests/app/WindowLanguage.h"
#include "tests/support/TestSupport.h"
#include "translate/Lingovox2000.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

constexpr int MidPlotY = 50;

// ---------------------------------------------------------------------------------------------
// The options

struct TOptionCase
{
    std::string Name;
    QStringList Arguments;
    // Empty: accepted.
    const char *ErrorPart;
};

class LightSourceOptions : public ::testing::TestWithParam<TOptionCase>
{
};

TEST_P(LightSourceOptions, AreReadOrRefusedWithTheRange)
{
    ReadPictureOptions(GetParam().Arguments, GetParam().ErrorPart);
}

INSTANTIATE_TEST_SUITE_P(
    Picture, LightSourceOptions,
    ::testing::Values(
        TOptionCase{"TemperatureLowest", {"--temperature", "1000"}, nullptr},
        TOptionCase{"TemperatureHighest", {"--temperature", "40000"}, nullptr},
        TOptionCase{"TemperatureTooHot",
                    {"--temperature", "50000"},
                    "--temperature: the temperature must be from 1000 to 40000 K, not 50000"},
        TOptionCase{"TemperatureTooCool", {"--temperature", "999"}, "from 1000 to 40000 K"},
        TOptionCase{
            "TemperatureNoNumber", {"--temperature", "hot"}, "--temperature needs a number"},
        TOptionCase{"VelocityApproaching", {"--velocity", "-3000"}, nullptr},
        TOptionCase{"VelocityTooFast", {"--velocity", "30001"}, "from -30000 to 30000 km/s"},
        TOptionCase{"VelocityInfinite", {"--velocity", "inf"}, "--velocity needs a number"},
        TOptionCase{"SunWithRange", {"--sun", "--range", "380", "500"}, nullptr},
        TOptionCase{"SunIsNoEmission", {"--sun", "--emission"}, "--sun and --emission exclude"},
        TOptionCase{"SunIsNoElement", {"--sun", "--element", "1"}, "--sun and --element exclude"}),
    [](const auto &info) { return info.param.Name; });

TEST(LightSourceOptions, AreKeptInTheRequestAndDescribeOnlyPictures)
{
    QString error;
    const auto request = ParseScreenshotArguments(
        {QStringLiteral("--screenshot"), QStringLiteral("out.png"), QStringLiteral("--velocity"),
         QStringLiteral("-2500.5"), QStringLiteral("--temperature"), QStringLiteral("3000"),
         QStringLiteral("--sun")},
        error);
    ASSERT_TRUE(request.has_value()) << error.toStdString();
    EXPECT_EQ(request->Temperature, std::optional<double>(3000.0));
    EXPECT_EQ(request->Velocity, -2500.5);
    EXPECT_TRUE(request->Sun);
    const auto plain = ParseScreenshotArguments(
        {QStringLiteral("--screenshot"), QStringLiteral("out.png")}, error);
    ASSERT_TRUE(plain.has_value());
    EXPECT_FALSE(plain->Temperature.has_value());
    EXPECT_EQ(plain->Velocity, 0.0);
    EXPECT_FALSE(plain->Sun);
    EXPECT_FALSE(ParseCommandLine({QStringLiteral("--sun")}, error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("--sun describes a picture"))) << error.toStdString();
}

TEST(LightSourceProgram, RefusesAnOutOfRangeValueWithStatusTwoAndTheMessage)
{
    QTemporaryDir dir;
    const QString program = BinaryPath(QStringLiteral("app/lumera"));
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << "build the lumera target first";
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("--temperature"), QStringLiteral("50000")},
          QStringList{QStringLiteral("--velocity"), QStringLiteral("-40000")}}) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(program, QStringList{QStringLiteral("--screenshot"),
                                           dir.filePath(QStringLiteral("x.png"))} +
                                   arguments);
        ASSERT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitCode(), UsageExitStatus);
        EXPECT_TRUE(
            QString::fromLocal8Bit(process.readAllStandardError()).contains("must be from"));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.png"))));
    }
}

// ---------------------------------------------------------------------------------------------
// The pictures

// The column of a wavelength in a view from low to high: 761 plot pixels from column 16.
int Column(double wavelength, double low = 380.0, double high = 780.0)
{
    return static_cast<int>(std::nearbyint(16 + (wavelength - low) * 761 / (high - low)));
}

int Brightness(QRgb pixel)
{
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
}

TScreenshotRequest Request(int element, bool emission)
{
    TScreenshotRequest request;
    request.File = QStringLiteral("unused.png");
    request.Element = element;
    request.Emission = emission;
    return request;
}

TEST(LightSourcePicture, HydrogenReceding3000KmsHasItsRedLineAt662_88)
{
    TScreenshotRequest request = Request(1, true);
    request.Velocity = 3000.0;
    const QImage image = RenderMainWindow(request);
    EXPECT_EQ(image.pixel(Column(662.88), MidPlotY), ToQColor(WavelengthToColor(662.88)).rgb());
    EXPECT_EQ(image.pixel(Column(656.28), MidPlotY), qRgb(255, 255, 255));
}

TEST(LightSourcePicture, ACoolBodyIsBrighterInTheRedAndAHotOneInTheBlue)
{
    TScreenshotRequest request = Request(1, false);
    request.Temperature = 3000.0;
    const QImage cool = RenderMainWindow(request);
    EXPECT_GT(Brightness(cool.pixel(Column(650), MidPlotY)),
              Brightness(cool.pixel(Column(450), MidPlotY)));
    request.Temperature = 20000.0;
    const QImage hot = RenderMainWindow(request);
    EXPECT_GT(Brightness(hot.pixel(Column(450), MidPlotY)),
              Brightness(hot.pixel(Column(650), MidPlotY)));
}

// Dark pixels at the top of the plot (rows 21 to 45, above the Sun's band) about a column: a
// letter drawn there.
int DarkPixelsAbove(const QImage &image, int column)
{
    int dark = 0;
    for (int x = column - 5; x <= column + 5; ++x)
        for (int y = 21; y < 46; ++y)
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    return dark;
}

TEST(LightSourcePicture, TheSunShowsItsDarkLinesLettered)
{
    TScreenshotRequest request = Request(2, false);
    request.Sun = true;
    const QImage image = RenderMainWindow(request);
    for (const double wavelength : {589.00, 589.59, 656.28, 486.13, 518.36}) {
        SCOPED_TRACE(wavelength);
        EXPECT_EQ(image.pixel(Column(wavelength), MidPlotY), qRgb(0, 0, 0));
        // Beside the line the continuum shines.
        EXPECT_GT(Brightness(image.pixel(Column(wavelength) + 4, MidPlotY)), 100);
    }
    // C stands above hydrogen's line on white, where no letter stands the plot is white.
    EXPECT_GT(DarkPixelsAbove(image, Column(656.28)), 0);
    EXPECT_EQ(DarkPixelsAbove(image, Column(670)), 0);
    EXPECT_EQ(image.pixel(Column(670), 30), qRgb(255, 255, 255));

    request.HasRange = true;
    request.Low = 380.0;
    request.High = 500.0;
    const QImage violet = RenderMainWindow(request);
    for (const double wavelength : {396.85, 393.37}) {
        SCOPED_TRACE(wavelength);
        EXPECT_EQ(violet.pixel(Column(wavelength, 380, 500), MidPlotY), qRgb(0, 0, 0));
        EXPECT_GT(Brightness(violet.pixel(Column(wavelength, 380, 500) + 4, MidPlotY)), 30);
    }
}

// ---------------------------------------------------------------------------------------------
// The tool window

class LightSourceWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LookUpWindowTextsIn(engine, window, QStringLiteral("lang/english.itl"));
        window.show();
        window.SelectElement(1);
        window.RGSpecType->SetItemIndex(0);
        window.Redraw();
        window.ShowLightSourcePanel();
        ASSERT_NE(window.LightSourcePanel(), nullptr);
    }

    TLightSourcePanel &Panel() { return *window.LightSourcePanel(); }

    void Type(QLineEdit *field, const QString &text)
    {
        field->setText(text);
        field->editingFinished();
    }

    TLingovox2000 engine;
    TFrmLumera window;
};

TEST_F(LightSourceWindow, OpensBesideTheWindowWhoseLayoutStays)
{
    EXPECT_TRUE(Panel().isWindow());
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_EQ(window.size(), QSize(TFrmLumera::ClientWidth, TFrmLumera::ClientHeight));
    EXPECT_EQ(Panel().windowTitle(), QStringLiteral("Light source"));
    // Ctrl+T and the chart's context menu both open it.
    const auto actions = window.RCSpec->actions();
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [](const QAction *action) {
        return action->objectName() == QLatin1String("ActLightSource") &&
               action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_T);
    }));
    // No two of the chart's actions answer the same keys.
    QList<QKeySequence> shortcuts;
    for (const QAction *action : actions) {
        if (action->shortcut().isEmpty())
            continue;
        EXPECT_FALSE(shortcuts.contains(action->shortcut()))
            << action->objectName().toStdString() << ": "
            << action->shortcut().toString().toStdString();
        shortcuts << action->shortcut();
    }
    for (QWidget *control :
         {static_cast<QWidget *>(Panel().CBTemperature),
          static_cast<QWidget *>(Panel().SLTemperature),
          static_cast<QWidget *>(Panel().EDTemperature), static_cast<QWidget *>(Panel().SLVelocity),
          static_cast<QWidget *>(Panel().EDVelocity), static_cast<QWidget *>(Panel().EDRedshift),
          static_cast<QWidget *>(Panel().CBSun)}) {
        EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << control->objectName().toStdString();
        const bool named =
            !control->accessibleName().isEmpty() || !control->property("text").toString().isEmpty();
        EXPECT_TRUE(named) << control->objectName().toStdString();
    }
}

TEST_F(LightSourceWindow, FieldsRefuseValuesOutOfRangeWithAMessage)
{
    Type(Panel().EDTemperature, QStringLiteral("50000"));
    EXPECT_EQ(Panel().Message(),
              QStringLiteral("The temperature must be from 1000 to 40000 K, not 50000"));
    EXPECT_FALSE(window.LightSource().Temperature.has_value());
    EXPECT_FALSE(window.CurrentView().Temperature.has_value());
    EXPECT_EQ(Panel().EDTemperature->text(), QStringLiteral("5772"));

    Type(Panel().EDVelocity, QStringLiteral("-31000"));
    EXPECT_EQ(Panel().Message(),
              QStringLiteral("The velocity must be from -30000 to 30000 km/s, not -31000"));
    EXPECT_EQ(window.LightSource().Velocity, 0.0);

    Type(Panel().EDRedshift, QStringLiteral("0.2"));
    EXPECT_TRUE(Panel().Message().startsWith(QStringLiteral("The redshift z must be from")))
        << Panel().Message().toStdString();
    EXPECT_EQ(window.LightSource().Velocity, 0.0);

    Type(Panel().EDVelocity, QStringLiteral("fast"));
    EXPECT_EQ(Panel().Message(), QStringLiteral("\"fast\" is not a number"));
    EXPECT_EQ(Panel().EDVelocity->text(), QStringLiteral("0"));

    // A slider cannot leave its range: the value stops at the limit.
    Panel().SLVelocity->setValue(99999);
    EXPECT_EQ(window.LightSource().Velocity, 30000.0);
    Panel().SLTemperature->setValue(0);
    EXPECT_EQ(window.LightSource().Temperature, std::optional<double>(1000.0));
    EXPECT_TRUE(Panel().Message().isEmpty());
}

TEST_F(LightSourceWindow, AcceptedValuesRedrawAndShowTheWienPeakAndColour)
{
    Type(Panel().EDTemperature, QStringLiteral("3000"));
    EXPECT_TRUE(Panel().Message().isEmpty());
    EXPECT_TRUE(Panel().CBTemperature->isChecked());
    EXPECT_EQ(window.CurrentView().Temperature, std::optional<double>(3000.0));
    EXPECT_EQ(Panel().LBPeak->text(), QStringLiteral("Wien peak 966 nm, red"));
    EXPECT_EQ(Panel().SLTemperature->value(), 3000);
    Panel().CBTemperature->setChecked(false);
    EXPECT_FALSE(window.CurrentView().Temperature.has_value());

    Type(Panel().EDVelocity, QStringLiteral("3000"));
    EXPECT_EQ(window.CurrentView().Velocity, 3000.0);
    EXPECT_EQ(Panel().EDRedshift->text(), QStringLiteral("0.01006"));
    EXPECT_EQ(Panel().SLVelocity->value(), 3000);
    // The redshift is the same setting: z = 0.01 is 2,983 km/s.
    Type(Panel().EDRedshift, QStringLiteral("0.01"));
    EXPECT_NEAR(window.CurrentView().Velocity, 2982.9, 0.1);

    Panel().CBSun->setChecked(true);
    EXPECT_TRUE(window.CurrentView().Sun);
    EXPECT_TRUE(
        window.RCSpec->accessibleName().startsWith(QStringLiteral("The Sun, absorption spectrum")))
        << window.RCSpec->accessibleName().toStdString();
    EXPECT_EQ(Panel().LBPeak->text(), QStringLiteral("Wien peak 502 nm, yellow-white"));
}

TEST_F(LightSourceWindow, ReadoutAndScreenReadersHearTheShiftAndTheGlow)
{
    Type(Panel().EDVelocity, QStringLiteral("3000"));
    Type(Panel().EDTemperature, QStringLiteral("3000"));
    const int x = window.RCSpec->DataToPixel(1, 662.88, 0).x();
    const QString readout = window.ReadoutText(x);
    EXPECT_TRUE(readout.contains(QStringLiteral("656.28"))) << readout.toStdString();
    EXPECT_TRUE(readout.contains(QStringLiteral("seen at 662.88 nm"))) << readout.toStdString();
    const QString description = window.RCSpec->accessibleDescription();
    EXPECT_TRUE(description.contains(QStringLiteral("Glowing at 3000 K, Wien peak 966 nm, red")))
        << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("moving at 3000 km/s")))
        << description.toStdString();
}

} // namespace
