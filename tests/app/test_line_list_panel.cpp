// The line list beside the spectrum window: its rows follow zoom, pan, element and type; a row
// selected marks its line on the chart and names it in the readout, a click on a line selects its
// row; the keyboard and a screen reader reach every cell; copy and save give the numbers back; the
// German list writes a decimal comma; whether the list is shown is remembered.
#include "app/LineListPanel.h"
#include "app/data/Elements.h"
#include "app/lines/LineRows.h"
#include "app/lines/LineText.h"
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"
#include "platform/Controls.h"
#include "tests/app/WindowLanguage.h"
#include "tests/support/TestSupport.h"
#include "translate/Lingovox2000.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int H = 1, He = 2, Na = 11;
constexpr int PlotMiddleY = 50;

class LineListPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsDir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        UseLanguage("lang/english.itl");
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void UseLanguage(const char *file)
    {
        LookUpWindowTextsIn(engine, window, QString::fromLatin1(file));
    }

    TDIdazi &Chart() { return *window.RCSpec; }
    QTableWidget &Table() { return *window.LineList()->Table(); }

    QString Cell(int row, TLineColumn column)
    {
        const QTableWidgetItem *item = Table().item(row, int(column));
        return item ? item->text() : QString();
    }

    // The wavelength column as shown.
    QStringList ShownWavelengths()
    {
        QStringList shown;
        for (int r = 0; r < Table().rowCount(); ++r)
            shown << Cell(r, TLineColumn::Wavelength);
        return shown;
    }

    // The lines of element z the data give within low..high, as the list writes them.
    static QStringList DataWavelengths(int z, double low, double high)
    {
        QStringList expected;
        for (const TElementLine &line : ElementLines(z))
            if (line.Wavelength >= low && line.Wavelength <= high)
                expected << QString::number(line.Wavelength, 'f', 2);
        return expected;
    }

    void ExpectRowsOfView(int z)
    {
        const double low = Chart().Scale1X()->RangeLow();
        const double high = Chart().Scale1X()->RangeHigh();
        SCOPED_TRACE(testing::Message() << "element " << z << ", " << low << " to " << high);
        EXPECT_EQ(window.CurrentAtomicNumber(), z);
        EXPECT_EQ(ShownWavelengths(), DataWavelengths(z, low, high));
    }

    void ClickChart(int x)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const QPointF p(x, PlotMiddleY);
            QMouseEvent event(type, p, Chart().mapToGlobal(p), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&Chart(), &event);
        }
    }

    // Every row of a tab- or comma-separated list after its header, split into fields.
    static QList<QStringList> Parse(const QString &text, QChar separator)
    {
        QStringList lines =
            text.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
        EXPECT_FALSE(lines.isEmpty());
        if (!lines.isEmpty())
            EXPECT_TRUE(lines.takeFirst().startsWith(QStringLiteral("wavelength_air_nm")));
        QList<QStringList> rows;
        for (const QString &line : lines)
            rows << line.split(separator);
        return rows;
    }

    // The parsed rows hold the numbers of the list's rows.
    void ExpectSameNumbers(const QList<QStringList> &parsed)
    {
        const std::vector<TLineRow> &rows = window.LineList()->Rows();
        ASSERT_EQ(std::size_t(parsed.size()), rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const QStringList &fields = parsed[qsizetype(r)];
            ASSERT_EQ(fields.size(), 8);
            EXPECT_NEAR(fields[0].toDouble(), rows[r].AirNm, 0.005);
            EXPECT_EQ(fields[1].toStdString(), rows[r].Spectrum);
            EXPECT_EQ(fields[2].toInt(), rows[r].RelativeIntensity);
            EXPECT_NEAR(fields[4].toDouble(), rows[r].Photon.EnergyEv, 0.00005);
            EXPECT_NEAR(fields[5].toDouble(), rows[r].Photon.FrequencyTHz, 0.005);
            EXPECT_NEAR(fields[6].toDouble(), rows[r].Photon.WavenumberPerCm, 0.5);
        }
    }

    QTemporaryDir settingsDir;
    TFrmLumera window;
    TLingovox2000 engine;
};

TEST_F(LineListPanel, IsHiddenAtStartAndTheChartUnmarked)
{
    // Not even built until it is first asked for.
    EXPECT_FALSE(window.LineListBuilt());
    EXPECT_FALSE(window.LineList()->isVisible());
    EXPECT_FALSE(window.ActLineList->isChecked());
    EXPECT_EQ(Chart().CrossHair1()->Mode(), chOff);
    EXPECT_EQ(window.size(), QSize(TFrmLumera::ClientWidth, TFrmLumera::ClientHeight));
    // The chart's context menu offers the list and its export.
    const QList<QAction *> actions = Chart().actions();
    for (QAction *action : {window.ActLineList, window.ActCopyLines, window.ActSaveLines})
        EXPECT_TRUE(actions.contains(action)) << action->objectName().toStdString();
}

// Hidden (never even built), the list is not rebuilt on every redraw, yet Copy lines gives the
// element and view shown.
TEST_F(LineListPanel, HiddenListCopiesTheLinesShown)
{
    // Copied before the list was ever built.
    ASSERT_FALSE(window.LineListBuilt());
    window.ChooseElement(Na);
    QApplication::clipboard()->clear();
    window.ActCopyLines->trigger();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("589.00\tNa I"))) << copied.toStdString();
    EXPECT_FALSE(copied.contains(QStringLiteral("He I"))) << copied.toStdString();
}

TEST_F(LineListPanel, FollowsZoomPanElementAndType)
{
    window.ActLineList->trigger();
    ASSERT_TRUE(window.LineList()->isVisible());
    EXPECT_EQ(window.size(), QSize(TFrmLumera::ClientWidth, TFrmLumera::ClientHeight));
    ExpectRowsOfView(He);
    EXPECT_EQ(Table().rowCount(), 24);

    window.SBZoomInClick(); // 436..724
    ExpectRowsOfView(He);
    EXPECT_EQ(ShownWavelengths().first(), QStringLiteral("438.79"));

    // A pan as the chart reports it.
    Chart().SetViewRange(1, 480, 0, 768, 1);
    window.RCSpecZoomPan(&Chart());
    ExpectRowsOfView(He);
    EXPECT_EQ(ShownWavelengths().first(), QStringLiteral("492.19"));

    window.ChooseElement(Na);
    ExpectRowsOfView(Na);
    EXPECT_TRUE(ShownWavelengths().contains(QStringLiteral("589.00")));

    window.RGSpecType->SetItemIndex(0);
    window.RGSpecTypeClick(window.RGSpecType);
    ExpectRowsOfView(Na);

    window.ComboBox1->SetItemIndex(0);
    window.ComboBox1Change(window.ComboBox1);
    ExpectRowsOfView(H);
    EXPECT_EQ(ShownWavelengths(),
              (QStringList{QStringLiteral("486.13"), QStringLiteral("656.28")}));
    EXPECT_EQ(Cell(1, TLineColumn::Transition), QStringLiteral("3 \u2192 2, Balmer \u03b1"));

    window.SBResetClick();
    ExpectRowsOfView(H);
    EXPECT_EQ(Table().rowCount(), 7);
}

TEST_F(LineListPanel, SelectedRowMarksItsLineAndMovesTheReadoutThere)
{
    window.ChooseElement(H);
    window.ActLineList->trigger();
    const QImage unmarked = Chart().ScreenImage();
    ASSERT_EQ(Table().rowCount(), 7);

    window.LineList()->SelectRow(6);
    EXPECT_EQ(Chart().CrossHair1()->Mode(), chVert);
    EXPECT_EQ(Chart().CrossHair1()->PosX(), 656.28);
    EXPECT_EQ(Table().currentRow(), 6);
    EXPECT_TRUE(window.Readout().Shown());
    EXPECT_EQ(window.Readout().Text(), QStringLiteral("H I 656.28 nm (strong)"));
    // The mark is drawn: the column of the line changed.
    const int x = Chart().LayerMapping(1).DataToPixelX(656.28);
    const QImage marked = Chart().ScreenImage();
    bool changed = false;
    for (int y = 0; y < marked.height(); ++y)
        changed = changed || marked.pixel(x, y) != unmarked.pixel(x, y);
    EXPECT_TRUE(changed);

    // The selection stays while its line is in view, and goes with it.
    window.SBZoomInClick(); // 436..724: Hα is the second row
    EXPECT_EQ(window.LineList()->SelectedRow(), 1u);
    EXPECT_EQ(Chart().CrossHair1()->Mode(), chVert);
    Chart().SetViewRange(1, 380, 0, 600, 1);
    window.RCSpecZoomPan(&Chart());
    EXPECT_FALSE(window.LineList()->SelectedRow().has_value());
    EXPECT_EQ(Chart().CrossHair1()->Mode(), chOff);

    // Hiding the list takes the mark away.
    window.LineList()->SelectRow(0);
    EXPECT_EQ(Chart().CrossHair1()->Mode(), chVert);
    window.ActLineList->trigger();
    EXPECT_FALSE(window.LineList()->isVisible());
    EXPECT_EQ(Chart().CrossHair1()->Mode(), chOff);
}

TEST_F(LineListPanel, ClickOnALineOfTheChartSelectsItsRow)
{
    window.ChooseElement(Na);
    window.ActLineList->trigger();
    const std::vector<TLineRow> &rows = window.LineList()->Rows();
    std::size_t yellow = rows.size();
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].AirNm == 589.00)
            yellow = r;
    ASSERT_LT(yellow, rows.size());
    // 589.00 and 589.59 nm share a pixel at the full range: the nearer (the lower) is taken.
    ClickChart(Chart().LayerMapping(1).DataToPixelX(589.00));
    EXPECT_EQ(window.LineList()->SelectedRow(), yellow);
    EXPECT_EQ(Chart().CrossHair1()->PosX(), 589.00);

    // A click far from every line changes nothing.
    ClickChart(Chart().LayerMapping(1).DataToPixelX(700.0));
    EXPECT_EQ(window.LineList()->SelectedRow(), yellow);
}

TEST_F(LineListPanel, KeyboardAndScreenReaderReachEveryCell)
{
    window.ChooseElement(H);
    window.ActLineList->trigger();
    Table().setFocus();
    QTest::keyClick(&Table(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Table().currentRow(), 0);
    EXPECT_EQ(Chart().CrossHair1()->PosX(), 383.54);
    QTest::keyClick(&Table(), Qt::Key_Down);
    EXPECT_EQ(Table().currentRow(), 1);
    EXPECT_EQ(Chart().CrossHair1()->PosX(), 388.90);
    QTest::keyClick(&Table(), Qt::Key_Right);
    EXPECT_EQ(Table().currentColumn(), 1);

    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&Table());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Line list"));
    EXPECT_EQ(table->tableInterface()->rowCount(), 7);
    EXPECT_EQ(table->tableInterface()->columnCount(), 8);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 8; ++c) {
            QAccessibleInterface *cell = table->tableInterface()->cellAt(r, c);
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(cell->text(QAccessible::Name)
                            .startsWith(Table().horizontalHeaderItem(c)->text() + ": "))
                << r << " " << c;
        }
    EXPECT_EQ(table->tableInterface()->cellAt(6, int(TLineColumn::Energy))->text(QAccessible::Name),
              QStringLiteral("Energy (eV): 1.8887"));
}

TEST_F(LineListPanel, CopiedAndSavedListsGiveTheNumbersBack)
{
    window.ChooseElement(Na);
    window.ActLineList->trigger();
    window.SBZoomInClick();
    QApplication::clipboard()->clear();
    window.ActCopyLines->trigger();
    ExpectSameNumbers(Parse(QApplication::clipboard()->text(), QLatin1Char('\t')));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sodium.csv"));
    QString caption, filter;
    window.LineList()->AskFileName = [&](QWidget *, const QString &c, const QString &f) {
        caption = c;
        filter = f;
        return path;
    };
    QStringList errors;
    window.LineList()->ReportError = [&](QWidget *, const QString &c, const QString &t) {
        errors << c << t;
    };
    QTest::mouseClick(window.LineList()->SaveButton(), Qt::LeftButton);
    EXPECT_EQ(caption, QStringLiteral("Save Lines"));
    EXPECT_EQ(filter, QStringLiteral("CSV files (*.csv)"));
    EXPECT_TRUE(errors.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ExpectSameNumbers(Parse(QString::fromUtf8(file.readAll()), QLatin1Char(',')));

    // A file that cannot be written is reported, nothing is left behind.
    const QString nowhere = dir.filePath(QStringLiteral("missing/sodium.csv"));
    window.LineList()->AskFileName = [&](QWidget *, const QString &, const QString &) {
        return nowhere;
    };
    EXPECT_FALSE(window.LineList()->SaveLines());
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0], QStringLiteral("Lines not saved"));
    EXPECT_TRUE(errors[1].contains(QStringLiteral("missing"))) << errors[1].toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(LineListPanel, GermanListShowsADecimalCommaAndCopiesAPoint)
{
    UseLanguage("lang/german.itl");
    window.ChooseElement(H);
    window.ActLineList->trigger();
    ASSERT_EQ(Table().rowCount(), 7);
    EXPECT_EQ(Table().horizontalHeaderItem(int(TLineColumn::Energy))->text(),
              QStringLiteral("Energie (eV)"));
    EXPECT_EQ(Cell(6, TLineColumn::Wavelength), QStringLiteral("656,28"));
    EXPECT_EQ(Cell(6, TLineColumn::Energy), QStringLiteral("1,8887"));
    EXPECT_EQ(Cell(6, TLineColumn::Frequency), QStringLiteral("456,68"));
    EXPECT_EQ(Cell(6, TLineColumn::Wavenumber), QStringLiteral("15233"));
    EXPECT_EQ(Cell(6, TLineColumn::Strength), engine.Translate(QStringLiteral("Strength strong")));
    window.ActCopyLines->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(
        QStringLiteral("656.28\tH I\t500000\tstrong\t1.8887\t456.68\t15233\t3 \u2192 2")));
}

TEST_F(LineListPanel, ShownStateIsRemembered)
{
    window.ActLineList->trigger();
    {
        TFrmLumera next;
        next.RestoreLineList();
        EXPECT_TRUE(next.LineList()->isVisible());
        EXPECT_TRUE(next.ActLineList->isChecked());
        // Closing the list's own window hides it and is remembered too.
        next.LineList()->close();
        EXPECT_FALSE(next.ActLineList->isChecked());
    }
    TFrmLumera last;
    last.RestoreLineList();
    EXPECT_FALSE(last.LineListBuilt());
    EXPECT_FALSE(last.ActLineList->isChecked());
}

} // namespace

namespace {

// A moving source: each line where it is seen, with its rest wavelength beside it; the files keep
// one wavelength column, the one seen.
TEST_F(LineListPanel, AMovingSourceListsTheSeenAndTheRestWavelength)
{
    window.SetLightSource({std::nullopt, 3000.0, false});
    window.ChooseElement(1);
    window.ActLineList->trigger();
    const QStringList shown = ShownWavelengths();
    EXPECT_TRUE(shown.contains(QStringLiteral("662.88 (at rest 656.28)"))) << shown.join(' ').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("491.02 (at rest 486.13)"))) << shown.join(' ').toStdString();
    QApplication::clipboard()->clear();
    window.ActCopyLines->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("\n662.88\tH I")));

    window.SetLightSource({});
    window.Redraw();
    EXPECT_TRUE(ShownWavelengths().contains(QStringLiteral("656.28")));
}

} // namespace
