// Spectra compared on one wavelength axis, and a measured spectrum brought in: the stacked picture
// puts every element's lines in its own band at the column of their wavelength, a zoom moves all
// bands alike, the readout and the screen reader name each band's lines, the tool window adds and
// removes bands from the keyboard, and a measured file is drawn, refused with its reason or
// identified.
#include "app/CatalogueWiring.h"
#include "app/CommandLine.h"
#include "app/ComparePanel.h"
#include "app/data/Elements.h"
#include "app/data/SpectralLines.h"
#include "app/screenshot/MainScreenshot.h"
#include "app/ulumera.h"
#include "app/views/BandDrawing.h"
#include "chart/VEX_didazi.h"
#include "platform/Controls.h"
#include "tests/app/PictureOptions.h"
#include "tests/app/WindowLanguage.h"
#include "tests/measure/SyntheticSpectrum.h"
#include "tests/support/TestSupport.h"
#include "translate/Lingovox2000.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

constexpr int Hydrogen = 1;
constexpr int Helium = 2;
constexpr int Sodium = 11;
constexpr int Mercury = 80;
// Columns left of this may hold a band's caption.
constexpr int ClearOfCaptions = 110;

// The columns of a chart picture's row that are not white, right of the captions.
std::set<int> InkColumns(const QImage &image, int y, int plotRight)
{
    std::set<int> columns;
    for (int x = ClearOfCaptions; x < plotRight; ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255))
            columns.insert(x);
    return columns;
}

// The columns at which the chart puts element z's lines within its view.
std::set<int> LineColumns(const TDIdazi &chart, int z, int plotRight)
{
    std::set<int> columns;
    const double low = chart.Scale1X()->RangeLow();
    const double high = chart.Scale1X()->RangeHigh();
    for (const TElementLine &line : ElementLines(z)) {
        if (line.Wavelength < low || line.Wavelength > high)
            continue;
        const int x = chart.DataToPixel(1, line.Wavelength, 0).x();
        if (x >= ClearOfCaptions && x < plotRight)
            columns.insert(x);
    }
    return columns;
}

class CompareWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LookUpWindowTextsIn(engine, window, QStringLiteral("lang/english.itl"));
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    TDIdazi &Chart() { return *window.RCSpec; }

    // Hydrogen above helium and sodium, all in emission.
    void ShowStack()
    {
        window.SetCompareBands({{Helium, true}, {Sodium, true}});
        window.RGSpecType->SetItemIndex(0);
        window.ChooseElement(Hydrogen);
    }

    int PlotRight() { return Chart().DataToPixel(1, Chart().Scale1X()->RangeHigh(), 0).x(); }

    // The middle row of band k, found through the window's own band lookup.
    int MiddleOf(int band)
    {
        const int top = Chart().DataToPixel(FirstBandLayer + band, 0, 1).y();
        const int bottom = Chart().DataToPixel(FirstBandLayer + band, 0, 0).y();
        return (top + bottom) / 2;
    }

    void ExpectEachBandShowsItsElement(const char *when)
    {
        const QImage image = Chart().grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int bands[] = {Hydrogen, Helium, Sodium};
        for (int k = 0; k < 3; ++k) {
            const int y = MiddleOf(k);
            EXPECT_EQ(window.BandAtRow(y), k) << when;
            const std::set<int> expected = LineColumns(Chart(), bands[k], PlotRight());
            EXPECT_FALSE(expected.empty()) << when << ", band " << k;
            EXPECT_EQ(InkColumns(image, y, PlotRight()), expected) << when << ", band " << k;
        }
    }

    TLingovox2000 engine;
    TFrmLumera window;
};

TEST_F(CompareWindow, EachBandHasItsElementsLinesAtTheColumnsOfTheirWavelengths)
{
    ShowStack();
    EXPECT_EQ(window.CurrentView().BandCount(), 3);
    ExpectEachBandShowsItsElement("full range");
    // The bands are layers whose x follows layer 1: one mapping for every band.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Chart().DataToPixel(FirstBandLayer + k, 589.0, 0).x(),
                  Chart().DataToPixel(1, 589.0, 0).x());
}

// The stacked picture is built under one lock and drawn by the one paint that ends it: the items
// are not drawn a second time by a data refresh.
TEST_F(CompareWindow, AStackedRedrawDrawsItsItemsOnce)
{
    ShowStack();
    const int paints = Chart().PaintCount();
    const int refreshes = Chart().DataRefreshCount();
    window.Redraw();
    EXPECT_EQ(Chart().PaintCount() - paints, 1);
    EXPECT_EQ(Chart().DataRefreshCount() - refreshes, 0);
    ExpectEachBandShowsItsElement("after a redraw");
}

TEST_F(CompareWindow, AZoomByKeysOrButtonsMovesEveryBandAlike)
{
    ShowStack();
    Chart().setFocus();
    QTest::keyClick(&Chart(), Qt::Key_Plus);
    ASSERT_LT(Chart().Scale1X()->RangeHigh() - Chart().Scale1X()->RangeLow(), 400.0);
    ExpectEachBandShowsItsElement("after +");
    window.SBZoomIn->click();
    ExpectEachBandShowsItsElement("after Zoom In");
    QTest::keyClick(&Chart(), Qt::Key_Home);
    ExpectEachBandShowsItsElement("after Home");
}

TEST_F(CompareWindow, ReadoutAndScreenReaderNameEachBandsLines)
{
    ShowStack();
    const int sodiumD = Chart().DataToPixel(1, 589.00, 0).x();
    EXPECT_TRUE(window.ReadoutText(sodiumD, MiddleOf(2)).startsWith(QStringLiteral("Na I 589.00 nm")))
        << window.ReadoutText(sodiumD, MiddleOf(2)).toStdString();
    const int heliumD3 = Chart().DataToPixel(1, 587.56, 0).x();
    EXPECT_TRUE(window.ReadoutText(heliumD3, MiddleOf(1)).startsWith(QStringLiteral("He I 587.56 nm")));
    // Hydrogen has no line there: its band names the wavelength.
    EXPECT_EQ(window.ReadoutText(heliumD3, MiddleOf(0)), QStringLiteral("587.6 nm"));
    const QString description = Chart().accessibleDescription();
    EXPECT_TRUE(description.contains(QStringLiteral("He emission: "))) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("Na emission: "))) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("Na I 589.00 nm"))) << description.toStdString();
}

TEST_F(CompareWindow, TheToolWindowAddsAndRemovesBandsFromTheKeyboard)
{
    QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
    TComparePanel *panel = window.ComparePanel();
    ASSERT_NE(panel, nullptr);
    panel->CBElement->setCurrentIndex(panel->CBElement->findData(Sodium));
    panel->CBType->setCurrentIndex(0);
    panel->BTAdd->setFocus();
    QTest::keyClick(panel->BTAdd, Qt::Key_Space);
    ASSERT_EQ(window.CompareBands().size(), 1u);
    EXPECT_EQ(window.CompareBands().front(), (TBandDescription{Sodium, true}));
    EXPECT_EQ(window.CurrentView().BandCount(), 2);
    // Three more at most: the button goes grey and a fourth extra band is refused.
    QTest::keyClick(panel->BTAdd, Qt::Key_Space);
    QTest::keyClick(panel->BTAdd, Qt::Key_Space);
    EXPECT_EQ(window.CompareBands().size(), 3u);
    EXPECT_FALSE(panel->BTAdd->isEnabled());
    panel->AddBand();
    EXPECT_EQ(window.CompareBands().size(), 3u);
    EXPECT_FALSE(panel->Message().isEmpty());
    panel->LWBands->setCurrentRow(0);
    panel->BTRemove->setFocus();
    for (int n = 0; n < 3; ++n)
        QTest::keyClick(panel->BTRemove, Qt::Key_Space);
    EXPECT_TRUE(window.CompareBands().empty());
    EXPECT_EQ(window.CurrentView().BandCount(), 1);
    // Back to one band: no captions are left on the chart.
    for (int n = 1; n <= TCustomDIdazi::TextLabelCount; ++n)
        EXPECT_FALSE(Chart().TextLabels(n)->Visible()) << n;
}

// A mercury lamp's lines as a spectrometer would record them, written as two columns.
QString WriteMercurySpectrum(const QTemporaryDir &dir)
{
    const Measure::TSpectrum spectrum = SyntheticSpectra::Make(
        SyntheticSpectra::LampLines(CatalogueReferenceLines(), "Hg I", 2000), {});
    QString text = QStringLiteral("# wavelength_nm, counts\n");
    for (std::size_t i = 0; i < spectrum.Size(); ++i)
        text += QStringLiteral("%1,%2\n").arg(spectrum.Wavelength[i], 0, 'f', 3)
                    .arg(spectrum.Intensity[i], 0, 'f', 2);
    const QString path = dir.filePath(QStringLiteral("mercury.csv"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toLatin1());
    return path;
}

TEST_F(CompareWindow, AMeasuredSpectrumIsDrawnOverTheBandAndItsLinesIdentified)
{
    QTemporaryDir dir;
    const QString path = WriteMercurySpectrum(dir);
    window.RGSpecType->SetItemIndex(0);
    window.ChooseElement(Hydrogen);
    ASSERT_EQ(window.OpenMeasured(path), QString());
    ASSERT_NE(window.Measured(), nullptr);
    EXPECT_EQ(window.CurrentView().Measured.get(), window.Measured());
    // The curve is black over the white band: at the mercury green line it rises to the top.
    const QImage image = Chart().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int green = Chart().DataToPixel(1, 546.07, 0).x();
    const int top = Chart().DataToPixel(FirstBandLayer, 0, 1).y();
    const int bottom = Chart().DataToPixel(FirstBandLayer, 0, 0).y();
    int blackInGreenColumn = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int y = top; y <= top + (bottom - top) / 4; ++y)
            blackInGreenColumn += image.pixel(green + dx, y) == qRgb(0, 0, 0);
    EXPECT_GT(blackInGreenColumn, 0) << "the curve's peak reaches the band's top";
    EXPECT_TRUE(Chart().accessibleDescription().contains(QStringLiteral("mercury.csv")));

    ASSERT_TRUE(window.IdentifyMeasured(0.5));
    TComparePanel *panel = window.ComparePanel();
    ASSERT_FALSE(panel->IdentifiedElements().empty());
    EXPECT_EQ(panel->IdentifiedElements().front(), Mercury);
    // Picking the element shows its reference lines under the curve.
    panel->LWResults->setFocus();
    QTest::keyClick(panel->LWResults, Qt::Key_Return);
    EXPECT_EQ(window.CurrentAtomicNumber(), Mercury);
}

TEST_F(CompareWindow, ARefusedFileNamesItselfAndLeavesTheViewAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    window.ChooseElement(Sodium);
    const TViewDescription before = window.CurrentView();
    const int items = Chart().ItemCount();
    const QString message = window.OpenMeasured(path);
    EXPECT_TRUE(message.contains(QStringLiteral("empty.txt"))) << message.toStdString();
    EXPECT_EQ(window.CurrentView(), before);
    EXPECT_EQ(Chart().ItemCount(), items);
    EXPECT_FALSE(window.IdentifyMeasured(0.5)) << "nothing to identify";
}

// ---------------------------------------------------------------------------------------------
// The command line

struct TCompareOption
{
    std::string Name;
    QStringList Arguments;
    std::vector<int> Bands;
    // Empty: accepted.
    const char *ErrorPart;
};

class CompareOptions : public ::testing::TestWithParam<TCompareOption>
{
};

TEST_P(CompareOptions, AreReadOrRefused)
{
    const auto request = ReadPictureOptions(GetParam().Arguments, GetParam().ErrorPart);
    if (request)
        EXPECT_EQ(request->Compare, GetParam().Bands);
}

INSTANTIATE_TEST_SUITE_P(
    Picture, CompareOptions,
    ::testing::Values(
        TCompareOption{"Symbols", {"--compare", "H,He,Na"}, {1, 2, 11}, nullptr},
        TCompareOption{"NamesAndNumbers", {"--compare", "mercury,Neon"}, {80, 10}, nullptr},
        TCompareOption{"BelowTheSun", {"--sun", "--compare", "Na,H"}, {11, 1}, nullptr},
        TCompareOption{"FiveAreTooMany", {"--compare", "H,He,Li,Na,K"}, {}, "1 to 4 elements"},
        TCompareOption{"FourBelowTheSun", {"--sun", "--compare", "H,He,Li,Na"}, {}, "below the Sun"},
        TCompareOption{"Unknown", {"--compare", "H,Xy"}, {}, "unknown element \"Xy\""},
        TCompareOption{"NoLines", {"--compare", "H,At"}, {}, "no visible lines"},
        TCompareOption{"WithElement", {"--compare", "H,He", "--element", "Na"}, {}, "exclude"},
        TCompareOption{"MeasuredMissing", {"--measured", "/nonexistent/x.csv"}, {}, "x.csv"}),
    [](const auto &info) { return info.param.Name; });

TEST(ComparePicture, StacksTheBandsAndDrawsTheMeasuredCurveOverTheFirst)
{
    QTemporaryDir dir;
    QString error;
    const auto request = ParseScreenshotArguments(
        {QStringLiteral("--screenshot"), QStringLiteral("out.png"), QStringLiteral("--compare"),
         QStringLiteral("Hg,Na"), QStringLiteral("--emission"), QStringLiteral("--measured"),
         WriteMercurySpectrum(dir)},
        error);
    ASSERT_TRUE(request.has_value()) << error.toStdString();
    const QImage image = RenderMainWindow(*request).convertToFormat(QImage::Format_RGB32);
    // Two bands with a grey rule between them, in the plot from row 20 to row 80.
    int rules = 0;
    for (int y = 20; y < 81; ++y)
        rules += image.pixel(500, y) == qRgb(0x80, 0x80, 0x80);
    EXPECT_GT(rules, 0);
    // The upper band holds the black curve, the lower none.
    int blackAbove = 0, blackBelow = 0;
    for (int y = 21; y < 80; ++y)
        for (int x = ClearOfCaptions; x < 777; ++x)
            (y < 50 ? blackAbove : blackBelow) += image.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_GT(blackAbove, 200);
    EXPECT_EQ(blackBelow, 0);
}

// A learner finds sodium's D lines in the Sun: the element's band below the Sun's has its dark
// lines in the same columns as the Sun's.
TEST(ComparePicture, AnElementUnderTheSunSharesItsDarkLinesColumns)
{
    QString error;
    const auto request = ParseScreenshotArguments(
        {QStringLiteral("--screenshot"), QStringLiteral("out.png"), QStringLiteral("--sun"),
         QStringLiteral("--compare"), QStringLiteral("Na")},
        error);
    ASSERT_TRUE(request.has_value()) << error.toStdString();
    const QImage image = RenderMainWindow(*request).convertToFormat(QImage::Format_RGB32);
    // The plot runs from row 20 to 80; the Sun's letters take its top, the sodium band its foot.
    const int sodiumRow = 76;
    for (const double line : {589.00, 589.59}) {
        const int x = static_cast<int>(std::nearbyint(16 + (line - 380) * 761 / 400));
        EXPECT_EQ(image.pixel(x, sodiumRow), qRgb(0, 0, 0)) << line;
        int sunBlack = 0;
        for (int y = 40; y < 60; ++y)
            sunBlack += image.pixel(x, y) == qRgb(0, 0, 0);
        EXPECT_GT(sunBlack, 0) << line;
    }
    // Hydrogen's red line is the Sun's C but no line of sodium.
    const int c = static_cast<int>(std::nearbyint(16 + (656.28 - 380) * 761 / 400));
    EXPECT_NE(image.pixel(c, sodiumRow), qRgb(0, 0, 0));
}

} // namespace
