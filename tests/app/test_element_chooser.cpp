// Every element through the periodic table: the dialog's cells, names in both languages and
// keyboard moves, and the window showing the element picked, by keyboard alone.
#include "app/ElementChooser.h"
#include "app/ElementNames.h"
#include "app/data/Elements.h"
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"
#include "platform/Controls.h"
#include "tests/support/TestSupport.h"
#include "translate/Lingovox2000.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

constexpr int Helium = 2;
constexpr int Iron = 26;
constexpr int MaxTabs = 30;

// A translation engine over one of the shipped language files.
class Language
{
public:
    explicit Language(const char *file)
    {
        QFile language(SourcePath(QStringLiteral("lang/") + QLatin1String(file)));
        EXPECT_TRUE(language.open(QIODevice::ReadOnly)) << file;
        engine_->LoadDictionary(language);
    }
    TTextLookup Lookup() const
    {
        TLingovox2000 *engine = engine_.get();
        return [engine](const QString &key, const QStringList &arguments) {
            return engine->Translate(key, arguments);
        };
    }

private:
    std::shared_ptr<TLingovox2000> engine_ = std::make_shared<TLingovox2000>();
};

struct NameCase
{
    const char *Name;
    int Z;
    const char *English;
    const char *German;
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.Name;
}

class ElementNames : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(ElementNames, ComeFromBothLanguageFiles)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(ElementName(c.Z, Language("english.itl").Lookup()), QString::fromUtf8(c.English));
    EXPECT_EQ(ElementName(c.Z, Language("german.itl").Lookup()), QString::fromUtf8(c.German));
    EXPECT_EQ(FindElementByName(QString::fromUtf8(c.English)), c.Z);
    EXPECT_EQ(FindElementByName(QString::fromUtf8(c.German).toUpper()), c.Z);
}

INSTANTIATE_TEST_SUITE_P(Sample, ElementNames,
                         ::testing::Values(NameCase{"Hydrogen", 1, "Hydrogen", "Wasserstoff"},
                                           NameCase{"Sodium", 11, "Sodium", "Natrium"},
                                           NameCase{"Potassium", 19, "Potassium", "Kalium"},
                                           NameCase{"Iron", 26, "Iron", "Eisen"},
                                           NameCase{"Copper", 29, "Copper", "Kupfer"},
                                           NameCase{"Molybdenum", 42, "Molybdenum", "Molybdän"},
                                           NameCase{"Mercury", 80, "Mercury", "Quecksilber"},
                                           NameCase{"Astatine", 85, "Astatine", "Astat"},
                                           NameCase{"Oganesson", 118, "Oganesson", "Oganesson"}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(ElementNames, OutsideTheTableThereIsNone)
{
    EXPECT_TRUE(ElementName(0, Language("english.itl").Lookup()).isEmpty());
    EXPECT_TRUE(ElementName(119, Language("english.itl").Lookup()).isEmpty());
    EXPECT_EQ(FindElementByName(QStringLiteral("Xx")), 0);
    EXPECT_EQ(FindElementByName(QStringLiteral("  ")), 0);
}

// ---------------------------------------------------------------------------------------------
// The dialog

class ChooserDialog : public ::testing::Test
{
protected:
    void Open(int current, const char *language = "english.itl")
    {
        language_ = std::make_unique<Language>(language);
        chooser = std::make_unique<TElementChooser>(current, language_->Lookup());
        chooser->OnPick = [this](int z) { picks.push_back(z); };
        chooser->show();
        QApplication::setActiveWindow(chooser.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(chooser.get()));
    }

    int FocusedElement() const
    {
        for (int z = 1; z <= PeriodicElementCount; ++z)
            if (chooser->Cell(z)->hasFocus())
                return z;
        return 0;
    }

    void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    std::unique_ptr<Language> language_;
    std::unique_ptr<TElementChooser> chooser;
    std::vector<int> picks;
};

TEST_F(ChooserDialog, EveryCellShowsSymbolAndNumberAndOnlyElementsWithLinesAreEnabled)
{
    Open(Helium);
    int enabled = 0;
    for (int z = 1; z <= PeriodicElementCount; ++z) {
        QPushButton *cell = chooser->Cell(z);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(),
                  QStringLiteral("%1\n%2").arg(QLatin1String(FindElement(z)->Symbol)).arg(z));
        EXPECT_EQ(cell->isEnabled(), HasVisibleLines(z)) << z;
        enabled += cell->isEnabled();
    }
    EXPECT_EQ(enabled, 92);
    EXPECT_EQ(chooser->Cell(0), nullptr);
    EXPECT_EQ(chooser->Cell(119), nullptr);
    // Iron sits right of manganese in its row, cerium under it in the lanthanide row.
    EXPECT_LT(chooser->Cell(25)->x(), chooser->Cell(Iron)->x());
    EXPECT_EQ(chooser->Cell(25)->y(), chooser->Cell(Iron)->y());
    EXPECT_GT(chooser->Cell(58)->y(), chooser->Cell(88)->y());
    EXPECT_EQ(FocusedElement(), Helium);
}

TEST_F(ChooserDialog, CellsAreNamedInTheLanguageOfTheCaptions)
{
    Open(Helium, "german.itl");
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Periodensystem der Elemente"));
    EXPECT_EQ(chooser->Cell(Iron)->toolTip(), QStringLiteral("Eisen"));
    EXPECT_EQ(chooser->Cell(Iron)->accessibleName(), QStringLiteral("Eisen (Fe, 26)"));
    EXPECT_EQ(chooser->Cell(85)->toolTip(),
              QStringLiteral("Astat: keine sichtbaren Linien in den Daten"));
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(chooser->Cell(Iron));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Eisen (Fe, 26)"));
}

struct MoveCase
{
    const char *Name;
    int From;
    Qt::Key Key;
    int To;
};

void PrintTo(const MoveCase &c, std::ostream *os)
{
    *os << c.Name;
}

class ChooserMoves : public ChooserDialog, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(ChooserMoves, ArrowKeysGoToTheNextEnabledCell)
{
    const MoveCase &c = GetParam();
    Open(c.From);
    ASSERT_EQ(FocusedElement(), c.From);
    Press(c.Key);
    EXPECT_EQ(FocusedElement(), c.To);
    EXPECT_TRUE(picks.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ChooserMoves,
    ::testing::Values(MoveCase{"RightAlongTheRow", 25, Qt::Key_Right, 26},
                      MoveCase{"LeftAlongTheRow", 26, Qt::Key_Left, 25},
                      // Astatine has no lines: from polonium the next is radon.
                      MoveCase{"RightOverADisabledCell", 84, Qt::Key_Right, 86},
                      // Beryllium to boron over the empty middle of period 2.
                      MoveCase{"RightOverTheGap", 4, Qt::Key_Right, 5},
                      MoveCase{"RightAtTheEndStays", 36, Qt::Key_Right, 36},
                      MoveCase{"DownInTheSameColumn", 26, Qt::Key_Down, 44},
                      // Hydrogen is alone in its row; helium below is neon.
                      MoveCase{"DownToTheNearestColumn", 2, Qt::Key_Down, 10},
                      // Iron has no neighbour in period 3's column 8: the nearest is magnesium
                      // (column 2) or aluminium (column 13); aluminium is nearer.
                      MoveCase{"UpToTheNearestColumn", 26, Qt::Key_Up, 13},
                      MoveCase{"UpAtTheTopStays", 1, Qt::Key_Up, 1},
                      MoveCase{"HomeStartsTheRow", 26, Qt::Key_Home, 19},
                      MoveCase{"EndClosesTheRow", 26, Qt::Key_End, 36}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(ChooserDialog, EnterPicksAndEscapePicksNothing)
{
    Open(Iron);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_TRUE(picks.empty());
    EXPECT_EQ(chooser->Picked(), 0);
    Open(Iron);
    Press(Qt::Key_Return);
    EXPECT_EQ(picks, std::vector<int>{Iron});
    EXPECT_EQ(chooser->Picked(), Iron);
    EXPECT_EQ(chooser->result(), QDialog::Accepted);
}

// ---------------------------------------------------------------------------------------------
// The window

class WindowChooser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.TextLookup = english.Lookup();
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    Language english{"english.itl"};
    TFrmLumera window;
};

TEST_F(WindowChooser, PicksIronByKeyboardAlone)
{
    window.RGSpecType->SetItemIndex(0);
    window.Redraw();
    window.ComboBox1->setFocus();
    ASSERT_TRUE(WaitFor([this] { return window.ComboBox1->hasFocus(); }));
    for (int i = 0; i < MaxTabs && !window.SBChooser->hasFocus(); ++i)
        Press(Qt::Key_Tab);
    ASSERT_TRUE(window.SBChooser->hasFocus());
    Press(Qt::Key_Space);
    ASSERT_TRUE(WaitFor([this] { return window.Chooser() && window.Chooser()->isVisible(); }));
    TElementChooser *chooser = window.Chooser();
    ASSERT_TRUE(WaitFor([chooser] { return chooser->Cell(Helium)->hasFocus(); }));
    // Helium, neon, argon, krypton down the noble gases, then ten to the left along period 4.
    for (int i = 0; i < 3; ++i)
        Press(Qt::Key_Down);
    ASSERT_TRUE(chooser->Cell(36)->hasFocus());
    for (int i = 0; i < 10; ++i)
        Press(Qt::Key_Left);
    ASSERT_TRUE(chooser->Cell(Iron)->hasFocus());
    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitFor([this] { return window.Chooser() == nullptr; }));

    EXPECT_EQ(window.CurrentAtomicNumber(), Iron);
    EXPECT_EQ(window.ComboBox1->count(), ElementCount + 1);
    EXPECT_EQ(window.ComboBox1->currentText(), QStringLiteral("Iron"));
    // Iron's 30 lines in emission, still at the full view.
    EXPECT_EQ(window.RCSpec->ItemCount(), 2 * 30);
    EXPECT_EQ(window.RCSpec->Item(1).X1, 381.58);
    EXPECT_DOUBLE_EQ(window.RCSpec->Scale1X()->RangeLow(), VisibleLow);
}

TEST_F(WindowChooser, TheExtraEntryIsReplacedAndTheListedSixKeepTheirPlaces)
{
    window.ChooseElement(11);
    window.ChooseElement(80);
    EXPECT_EQ(window.ComboBox1->count(), ElementCount + 1);
    EXPECT_EQ(window.ComboBox1->currentText(), QStringLiteral("Mercury"));
    // Copper is one of the list's six: picked there, the extra entry stays for the keyboard.
    window.ChooseElement(29);
    EXPECT_EQ(window.ComboBox1->ItemIndex(), 4);
    EXPECT_EQ(window.CurrentAtomicNumber(), 29);
    window.ComboBox1->setFocus();
    QTest::keyClick(window.ComboBox1, Qt::Key_End);
    EXPECT_EQ(window.CurrentAtomicNumber(), 80);
    // The list shows what is drawn: the absorption spectrum's last dark line is mercury's last.
    EXPECT_EQ(window.RCSpec->Item(window.RCSpec->ItemCount() - 1).X1,
              ElementLines(80).back().Wavelength);
    // No element 0: nothing changes.
    window.ChooseElement(0);
    EXPECT_EQ(window.CurrentAtomicNumber(), 80);
}

TEST_F(WindowChooser, ViewOptionsRedrawWhenClickedAndKeepTheElementAndView)
{
    window.ChooseElement(80);
    window.RGSpecType->SetItemIndex(0);
    window.Redraw();
    window.CBDark->click();
    EXPECT_EQ(window.RCSpec->ChartColor(), clBlack);
    EXPECT_TRUE(window.CurrentView().Dark);
    window.CBStrength->click();
    EXPECT_TRUE(window.CurrentView().LineStrength);
    EXPECT_EQ(window.CurrentAtomicNumber(), 80);
    // Strongest last: the last line drawn is one of full weight, in its rule colour.
    const TDisplayItem &last = window.RCSpec->Item(window.RCSpec->ItemCount() - 1);
    EXPECT_EQ(last.Color, WavelengthToColor(last.X1));
    window.CBDark->click();
    window.CBStrength->click();
    EXPECT_EQ(window.RCSpec->ChartColor(), clWhite);
    EXPECT_EQ(window.CurrentView(), (TViewDescription{{80, true}, false, false}));
}

} // namespace

namespace {

// A window closed with its periodic table open, or with a table that closed but is not deleted
// yet, takes the table with it without the table reaching back into the window.
TEST(WindowChooserLifetime, TheWindowMayGoWithItsTableOpenOrJustClosed)
{
    for (const bool closeFirst : {false, true}) {
        auto window = std::make_unique<TFrmLumera>();
        window->show();
        window->SBChooserClick();
        ASSERT_NE(window->Chooser(), nullptr);
        if (closeFirst) {
            window->Chooser()->close(); // deleted later, with the window
            EXPECT_NE(window->Chooser(), nullptr) << "not deleted before the event loop runs";
        }
        window.reset();
    }
}

} // namespace
