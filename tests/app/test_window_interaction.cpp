// The spectrum window's classroom interaction, driven by synthetic wheel, key and mouse events:
// the wheel and the keys on the spectrum with the buttons following the view, the readout under
// the mouse in English and German, and copying and saving the chart's picture.
#include "app/PictureActions.h"
#include "app/WavelengthReadout.h"
#include "app/data/Elements.h"
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"
#include "platform/Controls.h"
#include "scale/VEX_Scale.h"
#include "tests/app/WindowLanguage.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"
#include "translate/Lingovox2000.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr int Strontium = 6;
constexpr int Notch = 120;
constexpr int PlotMiddleY = 50;
// Below the plot, over the wavelength axis.
constexpr int BelowPlotY = 100;
constexpr double Tolerance = 1e-9;

// At the full range a pixel is 400 / 761 nm: Sr I 460.73 nm lies at pixel 16 + 80.73 x 761 / 400
// = 169.6, drawn at 170. Three pixels further it is still named; four pixels further (174) the
// wavelength 380 + 158 x 400 / 761 = 463.05 nm is shown. Pixel 370 shows 380 + 354 x 400 / 761 =
// 566.07 nm, 14 nm from the nearest strontium line.
constexpr int SrLinePixel = 170;
constexpr int BetweenLinesPixel = 370;

QImage Rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

class WindowInteraction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    TDIdazi &Chart() { return *window.RCSpec; }
    double Low() { return Chart().Scale1X()->RangeLow(); }
    double High() { return Chart().Scale1X()->RangeHigh(); }

    void ExpectView(double low, double high)
    {
        EXPECT_NEAR(Low(), low, Tolerance);
        EXPECT_NEAR(High(), high, Tolerance);
    }

    void ExpectButtons(bool enabled)
    {
        EXPECT_EQ(window.SBZoomOut->isEnabled(), enabled);
        EXPECT_EQ(window.SBReset->isEnabled(), enabled);
        EXPECT_TRUE(window.SBZoomIn->isEnabled());
    }

    void Wheel(int x, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF p(x, PlotMiddleY);
        QWheelEvent event(p, Chart().mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Chart(), &event);
    }

    void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(p), Chart().mapToGlobal(QPointF(p)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&Chart(), &event);
    }

    void Move(QPoint p, Qt::MouseButtons buttons = Qt::NoButton)
    {
        Mouse(QEvent::MouseMove, p, Qt::NoButton, buttons);
    }

    // The first stripe of the continuum lies one step (a 785th of the view) above its low end:
    // the display list was rebuilt for the view shown.
    void ExpectRebuiltForView()
    {
        ASSERT_GT(Chart().ItemCount(), 2);
        EXPECT_NEAR(Chart().Item(1).X1, Low() + (High() - Low()) / 785, 1e-9);
    }

    void UseLanguage(const char *file)
    {
        LookUpWindowTextsIn(engine, window, QString::fromLatin1(file));
    }

    TFrmLumera window;
    TLingovox2000 engine;
};

TEST_F(WindowInteraction, ChartTakesWheelAndKeysAndTheButtonsFollow)
{
    EXPECT_TRUE(Chart().WheelZoom());
    EXPECT_TRUE(Chart().KeyboardNavigation());
    ExpectButtons(false);

    // A notch at the left edge keeps 380 there and narrows the view to 0.72 of 400.
    Wheel(16, Notch);
    ExpectView(380, 668);
    ExpectButtons(true);
    ExpectRebuiltForView();
    Wheel(777, -Notch);
    ExpectView(380, 780);
    ExpectButtons(false);
    ExpectRebuiltForView();

    // + zooms about the centre as the Zoom In button does, Left pans a tenth, Home resets.
    QTest::keyClick(&Chart(), Qt::Key_Plus);
    ExpectView(436, 724);
    ExpectButtons(true);
    QTest::keyClick(&Chart(), Qt::Key_Left);
    ExpectView(407.2, 695.2);
    ExpectRebuiltForView();
    // The window pans only sideways: Up changes nothing.
    QTest::keyClick(&Chart(), Qt::Key_Up);
    ExpectView(407.2, 695.2);
    QTest::keyClick(&Chart(), Qt::Key_Home);
    ExpectView(380, 780);
    ExpectButtons(false);
}

TEST_F(WindowInteraction, ButtonsKeepTheirOwnRulesAndFollowEveryOtherChange)
{
    // 436..724, 392.8..767.2, 380..780: the click that reaches the full range leaves Zoom Out
    // enabled, as the buttons always did.
    window.SBZoomInClick();
    window.SBZoomOutClick();
    window.SBZoomOutClick();
    ExpectView(380, 780);
    EXPECT_TRUE(window.SBZoomOut->isEnabled());
    EXPECT_TRUE(window.SBReset->isEnabled());
    // Any other change of the view, even one that stops at the limits, sets them by the view.
    Wheel(400, -Notch);
    ExpectButtons(false);
    // A drag pan of a narrowed view keeps them enabled.
    Wheel(400, Notch);
    Move(QPoint(400, PlotMiddleY));
    Mouse(QEvent::MouseButtonPress, QPoint(400, PlotMiddleY), Qt::LeftButton, Qt::LeftButton);
    Move(QPoint(400, PlotMiddleY), Qt::LeftButton);
    Move(QPoint(380, PlotMiddleY), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPoint(380, PlotMiddleY), Qt::LeftButton, Qt::NoButton);
    ExpectButtons(true);
}

TEST_F(WindowInteraction, ChartTakesTheFocusOnAClick)
{
    window.ComboBox1->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(Chart().Navigation().FocusFrameShown());
    QTest::mouseClick(&Chart(), Qt::LeftButton, Qt::NoModifier, QPoint(400, PlotMiddleY));
    EXPECT_TRUE(Chart().hasFocus());
    EXPECT_TRUE(Chart().Navigation().FocusFrameShown());
    QTest::keyClick(&Chart(), Qt::Key_Plus);
    ExpectView(436, 724);
}

// ---------------------------------------------------------------------------------------------
// Readout

struct ReadoutCase
{
    const char *name;
    const char *language;
    int pixel;
    const char *text;
};

class WindowReadout : public WindowInteraction, public ::testing::WithParamInterface<ReadoutCase>
{
};

TEST_P(WindowReadout, NamesTheLineOrTheWavelengthUnderTheCursor)
{
    const ReadoutCase &c = GetParam();
    UseLanguage(c.language);
    window.ComboBox1->SetItemIndex(Strontium - 1);
    EXPECT_EQ(window.ReadoutText(c.pixel), QString::fromUtf8(c.text));
    // The same through the mouse.
    Move(QPoint(c.pixel, PlotMiddleY));
    EXPECT_TRUE(window.Readout().Shown());
    EXPECT_EQ(window.Readout().Text(), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, WindowReadout,
    ::testing::Values(
        ReadoutCase{"EnglishOnLine", "lang/english.itl", SrLinePixel, "Sr I 460.73 nm (strong)"},
        ReadoutCase{"EnglishThreeAway", "lang/english.itl", SrLinePixel + 3,
                    "Sr I 460.73 nm (strong)"},
        ReadoutCase{"EnglishFourAway", "lang/english.itl", SrLinePixel + 4, "463.0 nm"},
        ReadoutCase{"EnglishBetween", "lang/english.itl", BetweenLinesPixel, "566.1 nm"},
        ReadoutCase{"GermanOnLine", "lang/german.itl", SrLinePixel, "Sr I 460,73 nm (stark)"},
        ReadoutCase{"GermanBetween", "lang/german.itl", BetweenLinesPixel, "566,1 nm"}),
    [](const ::testing::TestParamInfo<ReadoutCase> &info) { return std::string(info.param.name); });

// Strong from a share of 0.3 of the spectrum's strongest line, medium from 0.03, faint below.
TEST(LineReadout, NamesTheLinesStrengthInWords)
{
    const auto text = [](const QString &key, const QStringList &arguments) {
        static TLingovox2000 engine;
        static const bool loaded = [] {
            QFile file(SourcePath(QStringLiteral("lang/english.itl")));
            return file.open(QIODevice::ReadOnly) && (engine.LoadDictionary(file), true);
        }();
        EXPECT_TRUE(loaded);
        return engine.Translate(key, arguments);
    };
    const auto mercury = ElementLines(80);
    auto readout = [&](double wavelength) {
        for (size_t i = 0; i < mercury.size(); ++i)
            if (mercury[i].Wavelength == wavelength)
                return LineReadoutText(80, i, text);
        return QString();
    };
    // Hg I against 435.83 nm (12000): 407.78 nm has 1000 (0.083), 554.96 nm 50 (0.004).
    EXPECT_EQ(readout(435.83), QStringLiteral("Hg I 435.83 nm (strong)"));
    EXPECT_EQ(readout(407.78), QStringLiteral("Hg I 407.78 nm (medium)"));
    EXPECT_EQ(readout(554.96), QStringLiteral("Hg I 554.96 nm (faint)"));
    EXPECT_TRUE(LineReadoutText(80, mercury.size(), text).isEmpty());
}

TEST_F(WindowInteraction, ReadoutFollowsTheMouseAndGivesWayToDrags)
{
    UseLanguage("lang/english.itl");
    window.ComboBox1->SetItemIndex(Strontium - 1);
    Move(QPoint(BetweenLinesPixel, PlotMiddleY));
    ASSERT_TRUE(window.Readout().Shown());
    Move(QPoint(SrLinePixel, PlotMiddleY));
    EXPECT_EQ(window.Readout().Text(), QStringLiteral("Sr I 460.73 nm (strong)"));
    // Over the axis, below the plot: no readout.
    Move(QPoint(SrLinePixel, BelowPlotY));
    EXPECT_FALSE(window.Readout().Shown());
    Move(QPoint(SrLinePixel, PlotMiddleY));
    EXPECT_TRUE(window.Readout().Shown());
    // A press and the drag after it hide it; the next move without a button shows it again.
    Mouse(QEvent::MouseButtonPress, QPoint(SrLinePixel, PlotMiddleY), Qt::LeftButton,
          Qt::LeftButton);
    EXPECT_FALSE(window.Readout().Shown());
    Move(QPoint(SrLinePixel + 10, PlotMiddleY), Qt::LeftButton);
    EXPECT_FALSE(window.Readout().Shown());
    Mouse(QEvent::MouseButtonRelease, QPoint(SrLinePixel + 10, PlotMiddleY), Qt::LeftButton,
          Qt::NoButton);
    Move(QPoint(SrLinePixel, PlotMiddleY));
    EXPECT_TRUE(window.Readout().Shown());
    // A notch about the line keeps it under the cursor, and the readout is renewed for the new
    // view: the wavelength is now read to the narrower pixels, the line still named.
    Wheel(SrLinePixel, Notch);
    EXPECT_EQ(window.Readout().Text(), QStringLiteral("Sr I 460.73 nm (strong)"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&Chart(), &leave);
    EXPECT_FALSE(window.Readout().Shown());
}

TEST_F(WindowInteraction, ReadoutAndPictureCaptionsComeFromTheLanguageFile)
{
    UseLanguage("lang/german.itl");
    engine.TranslateComponent(&window);
    EXPECT_EQ(window.PictureActions->CopyAction()->text(), QStringLiteral("Bild kopieren"));
    EXPECT_EQ(window.PictureActions->SaveAction()->text(), QStringLiteral("Bild speichern..."));
    // The chart's context menu offers both.
    EXPECT_EQ(Chart().contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(Chart().actions().contains(window.PictureActions->CopyAction()));
    EXPECT_TRUE(Chart().actions().contains(window.PictureActions->SaveAction()));
}

struct AxisLanguageCase
{
    const char *language;
    QChar separator;
    QChar other;
};

void PrintTo(const AxisLanguageCase &c, std::ostream *os)
{
    *os << c.language;
}

class WindowAxisLanguage : public WindowInteraction,
                           public ::testing::WithParamInterface<AxisLanguageCase>
{
};

// The axis writes its numbers as the readout does: with the decimal comma in German. A view of
// 610 to 620 nm has a label every 2 nm with one decimal.
TEST_P(WindowAxisLanguage, LabelsWriteTheLanguagesDecimalSeparator)
{
    const AxisLanguageCase &c = GetParam();
    UseLanguage(c.language);
    window.ShowWavelengths(610, 620);
    window.Redraw();
    Chart().UpdateChart();
    const QStringList labels = Chart().XAxis(1).LabelTexts();
    ASSERT_GE(labels.size(), 2);
    EXPECT_EQ(labels.first(), QStringLiteral("610") + c.separator + QStringLiteral("0 nm"));
    for (const QString &label : labels) {
        EXPECT_TRUE(label.contains(c.separator)) << label.toStdString();
        EXPECT_FALSE(label.contains(c.other)) << label.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WindowAxisLanguage,
    ::testing::Values(AxisLanguageCase{"lang/english.itl", QLatin1Char('.'), QLatin1Char(',')},
                      AxisLanguageCase{"lang/german.itl", QLatin1Char(','), QLatin1Char('.')}),
    [](const ::testing::TestParamInfo<AxisLanguageCase> &info) {
        return info.param.separator == QLatin1Char(',') ? std::string("German")
                                                        : std::string("English");
    });

// ---------------------------------------------------------------------------------------------
// Copy and save

TEST_F(WindowInteraction, CtrlCPutsTheChartAsShownOnTheClipboard)
{
    Wheel(300, Notch);
    QApplication::clipboard()->clear();
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), Chart().size());
    EXPECT_EQ(Rgb(copied), Rgb(Chart().ScreenImage()));
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WindowSave : public WindowInteraction
{
protected:
    void SetUp() override
    {
        WindowInteraction::SetUp();
        ASSERT_TRUE(scratch.isValid());
        UseLanguage("lang/english.itl");
        TPictureActions &actions = *window.PictureActions;
        actions.AskFileName = [this](QWidget *, const QString &caption, const QString &filter,
                                     const QString &suggested) {
            askedCaption = caption;
            askedFilter = filter;
            askedName = suggested;
            return answer;
        };
        actions.ReportError = [this](QWidget *, const QString &caption, const QString &text) {
            reports.push_back({caption, text});
        };
    }

    QTemporaryDir scratch;
    QString answer;
    QString askedCaption;
    QString askedFilter;
    QString askedName;
    std::vector<std::pair<QString, QString>> reports;
};

TEST_F(WindowSave, CtrlSWritesThePictureAsPng)
{
    answer = scratch.filePath(QStringLiteral("spectrum.png"));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(askedCaption, QStringLiteral("Save Picture"));
    EXPECT_EQ(askedFilter, QStringLiteral("PNG images (*.png)"));
    EXPECT_TRUE(reports.empty());
    QFile file(answer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    file.close();
    EXPECT_EQ(Rgb(QImage(answer)), Rgb(Chart().ScreenImage()));
}

TEST_F(WindowSave, FailedWriteIsReportedWithPathAndReason)
{
    // A folder that does not exist cannot be written into, not even by root.
    answer = scratch.filePath(QStringLiteral("missing/spectrum.png"));
    EXPECT_FALSE(window.PictureActions->SavePicture());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, QStringLiteral("Picture not saved"));
    const QString prefix =
        QStringLiteral("The picture could not be written to ") + answer + QStringLiteral(": ");
    EXPECT_TRUE(reports[0].second.startsWith(prefix)) << reports[0].second.toStdString();
    EXPECT_GT(reports[0].second.size(), prefix.size());
    EXPECT_FALSE(QFileInfo::exists(answer));
}

// On a full disk (here: a file-size limit, which fails a write as a full disk does) the picture
// saved before stays whole and the user is told why.
TEST_F(WindowSave, FullDiskKeepsTheOldPictureAndTellsTheUser)
{
    answer = scratch.filePath(QStringLiteral("spectrum.png"));
    ASSERT_TRUE(window.PictureActions->SavePicture());
    const QByteArray before = ReadBytes(answer);
    ASSERT_GT(before.size(), 1024);
    bool saved = true;
    {
        const TFileSizeLimit full(1024);
        ASSERT_TRUE(full.Applied());
        saved = window.PictureActions->SavePicture();
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, QStringLiteral("Picture not saved"));
    EXPECT_TRUE(reports[0].second.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << reports[0].second.toStdString();
    EXPECT_EQ(ReadBytes(answer), before);
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"spectrum.png"}));
}

// In a folder others may write into, someone plants "spectrum.png" as a link to a file of the
// user: the save refuses it and that file stays as it was.
TEST_F(WindowSave, PlantedLinkIsRefusedAndItsTargetKept)
{
    const QString victim = scratch.filePath(QStringLiteral("thesis.txt"));
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("months of work\n");
    file.close();
    answer = scratch.filePath(QStringLiteral("spectrum.png"));
    ASSERT_TRUE(QFile::link(victim, answer));
    EXPECT_FALSE(window.PictureActions->SavePicture());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].second.contains(QLatin1String("symbolic link")))
        << reports[0].second.toStdString();
    EXPECT_EQ(ReadBytes(victim), QByteArray("months of work\n"));
    EXPECT_TRUE(QFileInfo(answer).isSymLink());
}

TEST_F(WindowSave, CancelledDialogWritesAndReportsNothing)
{
    answer.clear();
    EXPECT_FALSE(window.PictureActions->SavePicture());
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(QDir(scratch.path()).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Pictures with a caption, and the name the save dialog suggests

// The rows of `image` from `top` on that hold a pixel darker than mid-grey.
int DarkRows(const QImage &image, int top)
{
    int rows = 0;
    for (int y = top; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

// With caption: the chart as shown on top, pixel for pixel, and under it a white row with the
// text of what is shown, in the saved file as on the clipboard. Without it, the chart alone.
TEST_F(WindowSave, WithCaptionTheTextOfWhatIsShownStandsUnderThePicture)
{
    Wheel(300, Notch);
    const QImage chart = Rgb(Chart().ScreenImage());
    EXPECT_EQ(Rgb(window.PictureActions->Picture()), chart);
    EXPECT_FALSE(window.PictureActions->CaptionAction()->isChecked());

    window.PictureActions->CaptionAction()->trigger();
    const QImage captioned = Rgb(window.PictureActions->Picture());
    ASSERT_EQ(captioned.width(), chart.width());
    ASSERT_GT(captioned.height(), chart.height() + QFontMetrics(window.font()).height());
    EXPECT_EQ(captioned.copy(0, 0, chart.width(), chart.height()), chart);
    // The row's text: dark pixels over several rows, starting near the left edge, on white.
    EXPECT_GE(DarkRows(captioned, chart.height()), 5);
    EXPECT_EQ(captioned.pixel(captioned.width() - 1, captioned.height() - 1), qRgb(255, 255, 255));
    int firstDark = captioned.width();
    for (int y = chart.height(); y < captioned.height(); ++y)
        for (int x = 0; x < firstDark; ++x)
            if (qGray(captioned.pixel(x, y)) < 128)
                firstDark = x;
    EXPECT_LT(firstDark, 12);

    answer = scratch.filePath(QStringLiteral("captioned.png"));
    ASSERT_TRUE(window.PictureActions->SavePicture());
    EXPECT_EQ(Rgb(QImage(answer)), captioned);
    QApplication::clipboard()->clear();
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Rgb(QApplication::clipboard()->image()), captioned);
}

// Another view gives another caption: the text row follows what is shown.
TEST_F(WindowSave, TheCaptionFollowsTheView)
{
    window.PictureActions->CaptionAction()->setChecked(true);
    const QImage before = Rgb(window.PictureActions->Picture());
    window.ChooseElement(1); // hydrogen
    const QImage after = Rgb(window.PictureActions->Picture());
    const int chartHeight = Chart().ScreenImage().height();
    EXPECT_NE(before.copy(0, chartHeight, before.width(), before.height() - chartHeight),
              after.copy(0, chartHeight, after.width(), after.height() - chartHeight));
}

struct FileNameCase
{
    const char *name;
    const char *language;
    int element; // atomic number; 0: the Sun
    bool emission;
    const char *file;
};

void PrintTo(const FileNameCase &c, std::ostream *os)
{
    *os << c.name;
}

class WindowSaveName : public WindowSave, public ::testing::WithParamInterface<FileNameCase>
{
};

// The dialog suggests a file named after the element (its English name, plain ASCII in every
// language) and the type.
TEST_P(WindowSaveName, TheDialogSuggestsTheElementAndType)
{
    const FileNameCase &c = GetParam();
    UseLanguage(c.language);
    engine.TranslateComponent(&window);
    window.RGSpecType->SetItemIndex(c.emission ? 0 : 1);
    if (c.element == 0)
        window.SetLightSource({std::nullopt, 0.0, true});
    else
        window.ChooseElement(c.element);
    answer.clear();
    window.PictureActions->SavePicture();
    EXPECT_EQ(askedName, QString::fromLatin1(c.file));
    EXPECT_EQ(window.PictureActions->SuggestedFileName(), QString::fromLatin1(c.file));
}

INSTANTIATE_TEST_SUITE_P(
    Views, WindowSaveName,
    ::testing::Values(
        FileNameCase{"HeliumAbsorption", "lang/english.itl", 2, false, "helium-absorption.png"},
        FileNameCase{"HydrogenEmission", "lang/english.itl", 1, true, "hydrogen-emission.png"},
        FileNameCase{"GermanStaysAscii", "lang/german.itl", 30, true, "zinc-emission.png"},
        FileNameCase{"TheSun", "lang/english.itl", 0, false, "sun.png"}),
    [](const ::testing::TestParamInfo<FileNameCase> &info) {
        return std::string(info.param.name);
    });

TEST(PictureFileName, StemKeepsLowerCaseAsciiLettersDigitsAndSingleHyphens)
{
    struct Case
    {
        const char *text;
        const char *stem;
    };
    const Case cases[] = {
        {"Helium absorption", "helium-absorption"},
        {"  Fe II, 2 bands -- ", "fe-ii-2-bands"},
        {"../../etc/passwd", "etc-passwd"},
        {"", ""},
        {"***", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileNameStem(QString::fromLatin1(c.text)), QString::fromLatin1(c.stem)) << c.text;
    // Letters beyond ASCII are no part of a name: "Wärme" gives "w-rme".
    EXPECT_EQ(FileNameStem(QString::fromUtf8("W\xc3\xa4rme")), QStringLiteral("w-rme"));
}

} // namespace
