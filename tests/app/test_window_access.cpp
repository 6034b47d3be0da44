// The spectrum window without a mouse or without sight: what a screen reader is told about the
// chart in English and German and when it changes, the names of every control, the Tab order
// through the window, and the About dialog's keys and links.
#include "app/AboutBox.h"
#include "app/VEX_urllab.h"
#include "app/WindowAccessibility.h"
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"
#include "platform/Controls.h"
#include "tests/app/WindowLanguage.h"
#include "tests/support/TestSupport.h"
#include "translate/Lingovox2000.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int Hydrogen = 1;
constexpr int Helium = 2;
constexpr int MaxTabs = 30;

QString Name(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

QString Description(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Description) : QString();
}

class WindowAccess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void UseLanguage(const QString &file)
    {
        LookUpWindowTextsIn(engine, window, QStringLiteral("lang/") + file);
        engine.TranslateComponent(&window);
        window.Redraw();
    }

    TFrmLumera window;
    TLingovox2000 engine;
};

struct SpeechCase
{
    const char *name;
    const char *language;
    int element;
    bool emission;
    int zoomIns;
    const char *chartName;
    const char *description;
    const char *scaleRange;
};

class ChartSpeech : public WindowAccess, public ::testing::WithParamInterface<SpeechCase>
{
};

} // namespace

// A zoom in keeps 0.72 of the width about the centre 580 nm: 436 to 724 nm, then 476.32 to
// 683.68 nm. The lines are those of the measured data within the view. Helium's strongest He I
// lines are 388.86 and 587.56 nm (500); 447.15 and 706.52 nm (200, a share of 0.4) are strong
// too, 396.47 nm (20, 0.04) medium and 400.93 nm (1, 0.002) faint. Hydrogen's share is against
// 656.28 nm (500000): 486.13 nm 0.36, 434.05 nm 0.18.
TEST_P(ChartSpeech, NameAndDescriptionSayWhatIsShown)
{
    const SpeechCase &c = GetParam();
    UseLanguage(QString::fromLatin1(c.language));
    window.ComboBox1->SetItemIndex(c.element - 1);
    window.RGSpecType->SetItemIndex(c.emission ? 0 : 1);
    window.Redraw();
    for (int i = 0; i < c.zoomIns; ++i)
        window.SBZoomIn->click();
    EXPECT_EQ(Name(window.RCSpec), QString::fromUtf8(c.chartName));
    EXPECT_EQ(Description(window.RCSpec), QString::fromUtf8(c.description));
    QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(window.RCSpec);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->role(), QAccessible::Chart);
    // The wavelength axis is the chart's one shown scale.
    ASSERT_EQ(chart->childCount(), 1);
    EXPECT_EQ(chart->child(0)->text(QAccessible::Description), QString::fromUtf8(c.scaleRange));
    EXPECT_FALSE(chart->child(0)->text(QAccessible::Name).isEmpty());
    EXPECT_FALSE(chart->child(0)->state().invisible);
}

INSTANTIATE_TEST_SUITE_P(
    Views, ChartSpeech,
    ::testing::Values(
        SpeechCase{"HeliumAbsorption", "english.itl", Helium, false, 0,
                   "Helium, absorption spectrum, 380 to 780 nm",
                   "Strongest: He I 388.86 nm, He I 587.56 nm, He I 447.15 nm, He I 706.52 nm; "
                   "Lines in view: He I 381.96 nm (faint); He I 383.37 nm (faint); He I 386.75 nm "
                   "(faint); He I 387.18 nm (faint); He I 388.86 nm (strong); He I 392.65 nm "
                   "(faint); He I 393.59 nm (faint); He I 396.47 nm (medium); He I 400.93 nm "
                   "(faint); He I 402.62 nm (medium); He I 412.08 nm (faint); He I 414.38 nm "
                   "(faint); He I 416.90 nm (faint); He I 438.79 nm (faint); He I 443.76 nm "
                   "(faint); He I 447.15 nm (strong); He I 471.31 nm (medium); He I 492.19 nm "
                   "(medium); He I 501.57 nm (medium); He I 504.77 nm (faint); He I 587.56 nm "
                   "(strong); He I 667.82 nm (medium); He I 706.52 nm (strong); He I 728.13 nm "
                   "(medium)",
                   "380 to 780 nm"},
        SpeechCase{"HydrogenEmission", "english.itl", Hydrogen, true, 0,
                   "Hydrogen, emission spectrum, 380 to 780 nm",
                   "Strongest: H I 656.28 nm, H I 486.13 nm; Lines in view: H I 383.54 nm "
                   "(medium); H I 388.90 nm (medium); H I 397.00 nm (medium); H I 410.17 nm "
                   "(medium); H I 434.05 nm (medium); H I 486.13 nm (strong); H I 656.28 nm "
                   "(strong)",
                   "380 to 780 nm"},
        SpeechCase{"HeliumZoomed", "english.itl", Helium, false, 1,
                   "Helium, absorption spectrum, 436 to 724 nm",
                   "Strongest: He I 587.56 nm, He I 447.15 nm, He I 706.52 nm; Lines in view: He I "
                   "438.79 nm (faint); He I 443.76 nm (faint); He I 447.15 nm (strong); He I "
                   "471.31 nm (medium); He I 492.19 nm (medium); He I 501.57 nm (medium); He I "
                   "504.77 nm (faint); He I 587.56 nm (strong); He I 667.82 nm (medium); He I "
                   "706.52 nm (strong)",
                   "436 to 724 nm"},
        SpeechCase{"HeliumZoomedTwice", "english.itl", Helium, true, 2,
                   "Helium, emission spectrum, 476.3 to 683.7 nm",
                   "Strongest: He I 587.56 nm; Lines in view: He I 492.19 nm (medium); He I 501.57 "
                   "nm (medium); He I 504.77 nm (faint); He I 587.56 nm (strong); He I 667.82 nm "
                   "(medium)",
                   "476.3 to 683.7 nm"},
        SpeechCase{"GermanHydrogenEmission", "german.itl", Hydrogen, true, 0,
                   "Wasserstoff, Emissionsspektrum, 380 bis 780 nm",
                   "Am stärksten: H I 656,28 nm, H I 486,13 nm; Linien im Ausschnitt: H I 383,54 "
                   "nm (mittel); H I 388,90 nm (mittel); H I 397,00 nm (mittel); H I 410,17 nm "
                   "(mittel); H I 434,05 nm (mittel); H I 486,13 nm (stark); H I 656,28 nm (stark)",
                   "380 bis 780 nm"},
        SpeechCase{"GermanHeliumZoomedTwice", "german.itl", Helium, false, 2,
                   "Helium, Absorptionsspektrum, 476,3 bis 683,7 nm",
                   "Am stärksten: He I 587,56 nm; Linien im Ausschnitt: He I 492,19 nm (mittel); "
                   "He I 501,57 nm (mittel); He I 504,77 nm (schwach); He I 587,56 nm (stark); He "
                   "I 667,82 nm (mittel)",
                   "476,3 bis 683,7 nm"}),
    [](const ::testing::TestParamInfo<SpeechCase> &info) { return std::string(info.param.name); });

TEST_F(WindowAccess, AnElementFromThePeriodicTableIsNamedWithItsStrongestLinesFirst)
{
    UseLanguage(QStringLiteral("english.itl"));
    window.RGSpecType->SetItemIndex(0);
    window.ChooseElement(11);
    EXPECT_EQ(Name(window.RCSpec), QStringLiteral("Sodium, emission spectrum, 380 to 780 nm"));
    // The yellow pair of the neutral atom (80000 and 40000) comes first; the ion's lines are
    // strong within their own spectrum and listed with the rest.
    EXPECT_TRUE(Description(window.RCSpec)
                    .startsWith(QStringLiteral("Strongest: Na I 589.00 nm, Na I 589.59 nm; Lines "
                                               "in view: Na II 385.83 nm (strong); ")))
        << Description(window.RCSpec).toStdString();
    EXPECT_TRUE(Description(window.RCSpec).endsWith(QStringLiteral("Na I 589.59 nm (strong)")));
}

TEST_F(WindowAccess, AViewOfFaintLinesOnlyNamesNoStrongest)
{
    UseLanguage(QStringLiteral("english.itl"));
    window.ComboBox1->SetItemIndex(Helium - 1);
    // He I 392.65 and 393.59 nm, both faint.
    window.RCSpec->SetViewRange(1, 390, 0, 395, 1);
    window.Redraw();
    EXPECT_EQ(Description(window.RCSpec),
              QStringLiteral("Lines in view: He I 392.65 nm (faint); He I 393.59 nm (faint)"));
}

// The description under the chart is the window's help: it names every control by its caption,
// and the mouse, wheel, keys, hover and picture shortcuts, in each language.
struct HelpCase
{
    const char *Name;
    const char *Language;
    std::vector<const char *> Ways;
};

void PrintTo(const HelpCase &c, std::ostream *os)
{
    *os << c.Name;
}

class WindowHelp : public WindowAccess, public ::testing::WithParamInterface<HelpCase>
{
};

TEST_P(WindowHelp, NamesEveryWayToUseTheWindow)
{
    UseLanguage(QString::fromLatin1(GetParam().Language));
    const QString help = window.Memo1->toPlainText();
    for (QAbstractButton *control : std::initializer_list<QAbstractButton *>{
             window.SBZoomIn, window.SBZoomOut, window.SBReset, window.SpeedButton1,
             window.SpeedButton2, window.SBChooser, window.CBStrength, window.CBDark,
             window.SBFullScreen, window.SBProjector}) {
        EXPECT_FALSE(control->text().startsWith(QStringLiteral("LX_")));
        EXPECT_TRUE(help.contains(control->text())) << control->text().toStdString();
    }
    for (const char *way : GetParam().Ways)
        EXPECT_TRUE(help.contains(QString::fromUtf8(way))) << way;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WindowHelp,
    ::testing::Values(HelpCase{"English",
                               "english.itl",
                               {"drag", "wheel", "arrow keys", "Left and Right", "Hovering",
                                "Ctrl+C", "Ctrl+S", "context menu", "Tab"}},
                      HelpCase{"German",
                               "german.itl",
                               {"Maus", "Mausrad", "Pfeiltasten", "Links und Rechts", "Hinweis",
                                "Strg+C", "Strg+S", "Kontextmenü", "Tab"}}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(WindowAccess, ViewWithoutLinesSaysSo)
{
    UseLanguage(QStringLiteral("english.itl"));
    window.ComboBox1->SetItemIndex(Hydrogen - 1);
    // Between H I 486.13 and 656.28 nm.
    window.RCSpec->SetViewRange(1, 500, 0, 600, 1);
    window.Redraw();
    EXPECT_EQ(Name(window.RCSpec), QStringLiteral("Hydrogen, absorption spectrum, 500 to 600 nm"));
    EXPECT_EQ(Description(window.RCSpec), QStringLiteral("No lines of the element in view"));
}

namespace {

struct TRecordedEvent
{
    QObject *Object;
    QAccessible::Event Type;
};

// Records what the window announces, in place of handing it to Qt's accessibility (which passes
// it on only while a screen reader listens, never on a platform without one).
class EventRecorder
{
public:
    EventRecorder()
    {
        previous_ = AnnounceAccessibleChange;
        AnnounceAccessibleChange = [this](QAccessibleEvent *event) {
            events.push_back({event->object(), event->type()});
        };
    }
    ~EventRecorder() { AnnounceAccessibleChange = previous_; }
    EventRecorder(const EventRecorder &) = delete;
    EventRecorder &operator=(const EventRecorder &) = delete;

    bool Saw(QObject *object, QAccessible::Event type) const
    {
        for (const TRecordedEvent &e : events)
            if (e.Object == object && e.Type == type)
                return true;
        return false;
    }

    std::vector<TRecordedEvent> events;

private:
    std::function<void(QAccessibleEvent *)> previous_;
};

} // namespace

TEST_F(WindowAccess, ZoomIsAnnouncedAsAChangeOfNameAndDescription)
{
    UseLanguage(QStringLiteral("english.itl"));
    EventRecorder recorder;
    // The chart's own key for zooming in, as a keyboard user would press it.
    window.RCSpec->setFocus();
    QTest::keyClick(window.RCSpec, Qt::Key_Plus);
    ASSERT_LT(window.RCSpec->Scale1X()->RangeHigh() - window.RCSpec->Scale1X()->RangeLow(), 400);
    EXPECT_TRUE(Name(window.RCSpec).startsWith(QStringLiteral("Helium, absorption spectrum, ")));
    EXPECT_NE(Name(window.RCSpec), QStringLiteral("Helium, absorption spectrum, 380 to 780 nm"));
    EXPECT_FALSE(Description(window.RCSpec).contains(QStringLiteral("381.96")));
    EXPECT_TRUE(recorder.Saw(window.RCSpec, QAccessible::NameChanged));
    EXPECT_TRUE(recorder.Saw(window.RCSpec, QAccessible::DescriptionChanged));
}

TEST_F(WindowAccess, EveryControlHasANameFromItsCaption)
{
    UseLanguage(QStringLiteral("english.itl"));
    // The window's own controls and the type's radio buttons; the insides of Qt's controls
    // (scroll bars, viewports) are named by Qt.
    QList<QWidget *> controls = window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    controls << window.RGSpecType->Button(0) << window.RGSpecType->Button(1);
    int checked = 0;
    for (QWidget *widget : controls) {
        if (!widget->isVisibleTo(&window))
            continue;
        ++checked;
        const QString name = Name(widget);
        EXPECT_FALSE(name.trimmed().isEmpty())
            << widget->objectName().toStdString() << " " << widget->metaObject()->className();
        EXPECT_FALSE(name.startsWith(QStringLiteral("LX_"))) << name.toStdString();
    }
    EXPECT_EQ(checked, 17);
    // The drop-down list says its item; its label is named through the label relation.
    EXPECT_EQ(Name(window.ComboBox1), QStringLiteral("Helium"));
    const auto labels =
        QAccessible::queryAccessibleInterface(window.ComboBox1)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->text(QAccessible::Name), QStringLiteral("Element:"));
    EXPECT_EQ(Name(window.RGSpecType), QStringLiteral("Spectrum type"));
    EXPECT_EQ(Name(window.RGSpecType->Button(0)), QStringLiteral("Emission spectrum"));
    EXPECT_EQ(Name(window.SBZoomIn), QStringLiteral("Zoom In"));
    EXPECT_EQ(Name(window.Memo1), QStringLiteral("Description"));
    EXPECT_EQ(Name(window.SBChooser), QStringLiteral("Periodic table..."));
    EXPECT_EQ(Name(window.CBStrength), QStringLiteral("Strength"));
    EXPECT_EQ(Name(window.CBDark), QStringLiteral("Dark"));
    EXPECT_EQ(Name(window.SBFullScreen), QStringLiteral("Full screen"));
    EXPECT_EQ(Name(window.SBProjector), QStringLiteral("Projector"));
    EXPECT_EQ(Description(window.SBProjector),
              QStringLiteral("Thicker lines and larger labels, for a projector or a large screen"));
    EXPECT_EQ(Description(window.CBDark),
              QStringLiteral("Emission lines on black, as a hand spectroscope shows them"));
}

TEST_F(WindowAccess, TabWalksEveryFocusableControlOnceInReadingOrder)
{
    // Zoomed in, so that Zoom Out and Reset are enabled and take part.
    window.SBZoomIn->click();
    window.ComboBox1->setFocus();
    ASSERT_TRUE(WaitFor([this] { return window.ComboBox1->hasFocus(); }));
    const std::vector<QWidget *> expected = {
        window.ComboBox1,    window.CBStrength,   window.CBDark,    window.RGSpecType,
        window.SBFullScreen, window.SBProjector,  window.SBZoomOut, window.SBZoomIn,
        window.SBChooser,    window.SpeedButton1, window.SBReset,   window.SpeedButton2,
        window.Memo1,        window.RCSpec};
    std::vector<QWidget *> walked;
    for (int i = 0; i < MaxTabs; ++i) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // A radio button stands for its group, however many of its buttons Tab visits.
        QWidget *control = focus->parentWidget() == window.RGSpecType ? window.RGSpecType : focus;
        if (!walked.empty() && control == walked.front())
            break;
        if (walked.empty() || control != window.RGSpecType || walked.back() != control)
            walked.push_back(control);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(walked, expected);
}

// A keyboard user starts at the first control of the Tab order, not inside the chart.
TEST_F(WindowAccess, StartsWithTheFocusOnTheElementList)
{
    EXPECT_EQ(QApplication::focusWidget(), window.ComboBox1);
}

// Tab and Shift+Tab enter the type group at its checked button, whichever that is, and leave it
// with the next Tab; the arrow keys move within it and pick the type.
TEST_F(WindowAccess, TabEntersTheTypeGroupAtItsCheckedButton)
{
    for (int checked : {1, 0}) {
        SCOPED_TRACE(checked);
        window.RGSpecType->SetItemIndex(checked);
        QAbstractButton *button = window.RGSpecType->Button(checked);
        // The check box before the group in the Tab order.
        window.CBDark->setFocus();
        ASSERT_TRUE(WaitFor([this] { return window.CBDark->hasFocus(); }));
        QTest::keyClick(window.CBDark, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window.SBFullScreen);
        QTest::keyClick(window.SBFullScreen, Qt::Key_Tab);
        QTest::keyClick(window.SBProjector, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window.SBZoomIn) << "Zoom Out is disabled";
        QTest::keyClick(window.SBZoomIn, Qt::Key_Backtab);
        QTest::keyClick(window.SBProjector, Qt::Key_Backtab);
        QTest::keyClick(window.SBFullScreen, Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), button);
    }
    QAbstractButton *emission = window.RGSpecType->Button(0);
    QTest::keyClick(emission, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), window.RGSpecType->Button(1));
    EXPECT_EQ(window.RGSpecType->ItemIndex(), 1);
    window.CBDark->setFocus();
    ASSERT_TRUE(WaitFor([this] { return window.CBDark->hasFocus(); }));
    QTest::keyClick(window.CBDark, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.RGSpecType->Button(1));
}

// A language file within every limit whose texts for the line list are nothing but placeholders
// would make the description of the chart gigabytes long; it stays within the dictionary's bound.
TEST_F(WindowAccess, DescriptionOfPlaceholderTextsStaysBounded)
{
    const QByteArray placeholders = QByteArray("<%1%>").repeated(6553);
    QByteArray file = "[Readout line]=" + placeholders +
                      "|$$\r\n[Line with strength]=" + placeholders +
                      "|$$\r\n[Lines in view]=" + placeholders + "|$$\r\n";
    QBuffer buffer(&file);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    engine.LoadDictionary(buffer);
    ASSERT_EQ(engine.Keys().size(), 3);
    window.TextLookup = [this](const QString &key, const QStringList &arguments) {
        return engine.Translate(key, arguments);
    };
    window.ComboBox1->SetItemIndex(Hydrogen - 1);
    window.Redraw();
    const QString description = Description(window.RCSpec);
    // The strongest lines come first, then every line in view; together they keep the bound.
    EXPECT_EQ(description.size(), TLingovox2000::MaxTranslatedLength);
    EXPECT_TRUE(description.endsWith(QChar(0x2026)));
    EXPECT_TRUE(description.contains(QStringLiteral("H IH IH I")))
        << description.left(80).toStdString();
}

TEST_F(WindowAccess, EveryActionIsReachableFromTheKeyboard)
{
    // Tab to Zoom In and press Space; the view narrows.
    window.ComboBox1->setFocus();
    ASSERT_TRUE(WaitFor([this] { return window.ComboBox1->hasFocus(); }));
    for (int i = 0; i < MaxTabs && !window.SBZoomIn->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(window.SBZoomIn->hasFocus());
    QTest::keyClick(window.SBZoomIn, Qt::Key_Space);
    EXPECT_DOUBLE_EQ(window.RCSpec->Scale1X()->RangeLow(), 436);
    // Reset is enabled now and reached with Tab; Space shows the whole range again.
    for (int i = 0; i < MaxTabs && !window.SBReset->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(window.SBReset->hasFocus());
    QTest::keyClick(window.SBReset, Qt::Key_Space);
    EXPECT_DOUBLE_EQ(window.RCSpec->Scale1X()->RangeLow(), VisibleLow);
    EXPECT_DOUBLE_EQ(window.RCSpec->Scale1X()->RangeHigh(), VisibleHigh);
    // The element and the type follow the arrow keys.
    window.ComboBox1->setFocus();
    QTest::keyClick(window.ComboBox1, Qt::Key_Down);
    EXPECT_EQ(window.CurrentElement(), Helium + 1);
}

// ---------------------------------------------------------------------------------------------
// About dialog

class AboutKeys : public ::testing::Test
{
protected:
    void Open()
    {
        about.show();
        QApplication::setActiveWindow(&about);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    }

    QWidget *Focus() { return QApplication::focusWidget() ? QApplication::focusWidget() : &about; }

    TFrmAbout about;
};

TEST_F(AboutKeys, EscapeClosesTheDialog)
{
    Open();
    QTest::keyClick(Focus(), Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Rejected);
}

TEST_F(AboutKeys, EnterClosesTheDialogAccepted)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        Open();
        QTest::keyClick(Focus(), key);
        EXPECT_FALSE(about.isVisible()) << key;
        EXPECT_EQ(about.result(), QDialog::Accepted) << key;
    }
}

TEST_F(AboutKeys, LinksAreLinksNamedByTheirCaption)
{
    for (TUrlLab *link : {about.UrlLabVEXSuite, about.UrlLabSimulations, about.UrlLabHomepage}) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(link);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Link);
        EXPECT_EQ(face->text(QAccessible::Name), link->Caption());
        EXPECT_EQ(face->text(QAccessible::Value), link->URL());
        ASSERT_NE(face->actionInterface(), nullptr);
        EXPECT_TRUE(face->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }
}
