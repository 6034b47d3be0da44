// The walk over components and their published properties.
#include "platform/Controls.h"
#include "tests/support/TestSupport.h"
#include "tests/translate/StandIns.h"
#include "tests/translate/TranslateTestSupport.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QMetaProperty>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

using standin::TComponent;

class FormWalkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadBytes(Engine, "[Zoom In]=Vergr\xF6\xDF"
                          "ern|$$[A]=Eins|$$[B]=Zwei|$$"
                          "[Wavelength]=Wellenl\xE4nge|$$[Column]=Spalte|$$");
    }
    TLingovox2000 Engine;
    TComponent Component;
};

TEST_F(FormWalkTest, StringPropertyWithThePrefixIsTranslated)
{
    struct TCase
    {
        const char *Caption;
        QString Expected;
    };
    const TCase cases[] = {
        {"LX_Zoom In", Utf8("Vergrößern")},
        {"LX_ZOOM IN", Utf8("Vergrößern")},
        {"LX_Unknown text", "Unknown text"},
        {"LX_", ""},
        {"lx_Zoom In", "lx_Zoom In"},
        {"Lx_Zoom In", "Lx_Zoom In"},
        {"Zoom In", "Zoom In"},
        {"LX", "LX"},
        {"", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Caption);
        Component.SetCaption(QString::fromLatin1(c.Caption));
        Engine.TranslateObject(&Component);
        EXPECT_EQ(Component.Caption(), c.Expected);
    }
}

TEST_F(FormWalkTest, PrefixAloneBecomesTheTranslationOfTheEmptyKey)
{
    LoadBytes(Engine, "[]=empty key|$$");
    Component.SetCaption(QStringLiteral("LX_"));
    Engine.TranslateObject(&Component);
    EXPECT_EQ(Component.Caption(), QStringLiteral("empty key"));
}

TEST_F(FormWalkTest, EveryMarkedStringPropertyIsTranslatedButNeverTheName)
{
    Component.setObjectName(QStringLiteral("LX_Zoom In"));
    Component.SetHint(QStringLiteral("LX_A"));
    Component.SetFixedForTest(QStringLiteral("LX_B"));
    Engine.TranslateObject(&Component);
    EXPECT_EQ(Component.objectName(), QStringLiteral("LX_Zoom In"));
    EXPECT_EQ(Component.Hint(), QStringLiteral("Eins"));
    EXPECT_EQ(Component.Fixed(), QStringLiteral("LX_B")) << "read-only property";
}

TEST_F(FormWalkTest, StringListLinesAreTranslatedFromTheLastToTheFirst)
{
    Component.SetLines({"LX_A", "plain", "LX_B", "lx_B"});
    Engine.TranslateObject(&Component);
    EXPECT_EQ(Component.Lines(), QStringList({"Eins", "plain", "Zwei", "lx_B"}));

    // The order shows in the missing entries.
    Engine.SetAutoCreate(true);
    Component.SetLines({"LX_first", "LX_second"});
    Engine.TranslateObject(&Component);
    EXPECT_EQ(Engine.MissingEntries(), QByteArrayList({"[second]=second|$$", "[first]=first|$$"}));
}

TEST_F(FormWalkTest, ScalePropertyObjectsAreSearchedOtherObjectsAreNot)
{
    Component.Scale1X()->SetCaption(QStringLiteral("LX_Wavelength"));
    Component.Font()->SetFaceName(QStringLiteral("LX_A"));
    Engine.TranslateComponent(&Component);
    EXPECT_EQ(Component.Scale1X()->Caption(), Utf8("Wellenlänge"));
    EXPECT_EQ(Component.Font()->FaceName(), QStringLiteral("LX_A"))
        << "a nested object that is neither a collection nor scale properties";
}

// The walk goes by the class's TranslatedInside mark, not by its name.
TEST_F(FormWalkTest, ObjectsAreSearchedByTheirMarkNotTheirClassName)
{
    EXPECT_GE(standin::TScalePropsHoriz::staticMetaObject.indexOfClassInfo("TranslatedInside"), 0)
        << "the mark is inherited";
    unmarked::THolder holder;
    holder.Settings()->SetCaption(QStringLiteral("LX_Wavelength"));
    Engine.TranslateComponent(&holder);
    EXPECT_EQ(holder.Settings()->Caption(), QStringLiteral("LX_Wavelength"));
}

TEST_F(FormWalkTest, CollectionItemsAreTranslatedFromTheFirst)
{
    Engine.SetAutoCreate(true);
    standin::TColumn *first = Component.AddColumn(QStringLiteral("LX_Column"));
    standin::TColumn *second = Component.AddColumn(QStringLiteral("LX_one"));
    standin::TColumn *third = Component.AddColumn(QStringLiteral("LX_two"));
    Engine.TranslateObject(&Component);
    EXPECT_EQ(first->Title(), QStringLiteral("Spalte"));
    EXPECT_EQ(second->Title(), QStringLiteral("one"));
    EXPECT_EQ(third->Title(), QStringLiteral("two"));
    EXPECT_EQ(Engine.MissingEntries(), QByteArrayList({"[one]=one|$$", "[two]=two|$$"}));
}

TEST_F(FormWalkTest, WalkReachesEveryOwnedComponent)
{
    auto *child = new TComponent(&Component);
    auto *grandChild = new TComponent(child);
    Component.SetCaption(QStringLiteral("LX_A"));
    child->SetCaption(QStringLiteral("LX_B"));
    grandChild->SetCaption(QStringLiteral("LX_Zoom In"));
    grandChild->Scale1X()->SetCaption(QStringLiteral("LX_Wavelength"));
    Engine.TranslateComponent(&Component);
    EXPECT_EQ(Component.Caption(), QStringLiteral("Eins"));
    EXPECT_EQ(child->Caption(), QStringLiteral("Zwei"));
    EXPECT_EQ(grandChild->Caption(), Utf8("Vergrößern"));
    EXPECT_EQ(grandChild->Scale1X()->Caption(), Utf8("Wellenlänge"));
}

TEST_F(FormWalkTest, ObjectOnlyTranslatesItsOwnProperties)
{
    auto *child = new TComponent(&Component);
    child->SetCaption(QStringLiteral("LX_B"));
    Engine.TranslateObject(&Component);
    EXPECT_EQ(child->Caption(), QStringLiteral("LX_B"));
}

TEST_F(FormWalkTest, SkippedObjectKeepsItsTextsButItsComponentsAreVisited)
{
    auto *child = new TComponent(&Component);
    Component.SetCaption(QStringLiteral("LX_A"));
    child->SetCaption(QStringLiteral("LX_B"));
    QList<QObject *> asked;
    Engine.OnTranslateObject = [&](TLingovox2000 *sender, QObject *object, bool &translate) {
        EXPECT_EQ(sender, &Engine);
        asked.append(object);
        translate = object != &Component;
    };
    Engine.TranslateComponent(&Component);
    EXPECT_EQ(Component.Caption(), QStringLiteral("LX_A"));
    EXPECT_EQ(child->Caption(), QStringLiteral("Zwei"));
    ASSERT_GE(asked.size(), 2);
    EXPECT_EQ(asked.at(0), &Component);
    EXPECT_TRUE(asked.contains(child));
}

TEST_F(FormWalkTest, SecondWalkChangesNothing)
{
    Engine.SetAutoCreate(true);
    Component.SetCaption(QStringLiteral("LX_Missing"));
    Component.SetLines({"LX_A", "LX_Other"});
    Engine.TranslateComponent(&Component);
    const QString caption = Component.Caption();
    const QStringList lines = Component.Lines();
    const QByteArrayList missing = Engine.MissingEntries();
    Engine.TranslateComponent(&Component);
    EXPECT_EQ(Component.Caption(), caption);
    EXPECT_EQ(Component.Lines(), lines);
    EXPECT_EQ(Engine.MissingEntries(), missing);
}

// --- a window of real controls, translated from the shipped language files ---

// Every QString and QStringList property of the object and of everything below it.
void ForEachText(QObject *object, const std::function<void(QObject *, const char *, QString)> &f)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (qstrcmp(property.name(), "objectName") == 0)
            continue;
        const QVariant value = property.read(object);
        if (property.metaType().id() == QMetaType::QString)
            f(object, property.name(), value.toString());
        else if (property.metaType().id() == QMetaType::QStringList)
            for (const QString &line : value.toStringList())
                f(object, property.name(), line);
    }
    for (QObject *child : object->children())
        ForEachText(child, f);
}

struct TWindow
{
    TWindow()
    {
        Form.setWindowTitle(QStringLiteral("LX_Lumera Studio"));
        auto *layout = new QVBoxLayout(&Form);
        Element = new QLabel(QStringLiteral("LX_Element"), &Form);
        Element->setObjectName(QStringLiteral("Label1"));
        Elements = new TComboBox(&Form);
        Elements->SetItems({"LX_Hydrogen", "LX_Helium", "LX_Lithium", "LX_Beryllium", "LX_Copper",
                            "LX_Strontium"});
        Elements->SetItemIndex(1);
        SpecType = new TRadioGroup(&Form);
        SpecType->setTitle(QStringLiteral("LX_SpecType"));
        SpecType->SetItems({"LX_Emission", "LX_Absorption"});
        SpecType->SetItemIndex(1);
        for (const char *caption :
             {"LX_Zoom Out", "LX_Zoom In", "LX_About", "LX_Reset", "LX_Exit", "LX_OK"}) {
            auto *button = new QToolButton(&Form);
            button->setText(QString::fromLatin1(caption));
            Buttons.append(button);
            layout->addWidget(button);
        }
        Memo = new TMemo(&Form);
        Memo->setReadOnly(true);
        Memo->SetLines({"LX_Description"});
        layout->addWidget(Element);
        layout->addWidget(Elements);
        layout->addWidget(SpecType);
        layout->addWidget(Memo);
    }

    QWidget Form;
    QLabel *Element;
    TComboBox *Elements;
    TRadioGroup *SpecType;
    QList<QToolButton *> Buttons;
    TMemo *Memo;
};

struct TLanguageCase
{
    const char *File;
    const char *ZoomIn;
    QStringList Elements;
    QStringList SpecTypes;
};

class WindowTranslationTest : public ::testing::TestWithParam<TLanguageCase>
{
};

TEST_P(WindowTranslationTest, EveryCaptionIsTranslated)
{
    TLingovox2000 engine;
    ASSERT_TRUE(LoadFile(engine, SourcePath(QString::fromLatin1(GetParam().File))));
    engine.SetAutoCreate(true);
    TWindow window;
    engine.TranslateComponent(&window.Form);

    ForEachText(&window.Form, [](QObject *object, const char *property, const QString &text) {
        EXPECT_FALSE(text.startsWith(QStringLiteral("LX_")))
            << object->metaObject()->className() << "." << property << " = " << text.toStdString();
    });
    EXPECT_TRUE(engine.MissingEntries().isEmpty()) << engine.MissingEntries().join(' ').data();
    EXPECT_EQ(window.Buttons.at(1)->text(), Utf8(GetParam().ZoomIn));
    EXPECT_EQ(window.Elements->Items(), GetParam().Elements);
    EXPECT_EQ(window.Elements->ItemIndex(), 1);
    EXPECT_EQ(window.SpecType->Items(), GetParam().SpecTypes);
    EXPECT_EQ(window.SpecType->Button(0)->text(), GetParam().SpecTypes.at(0));
    EXPECT_EQ(window.SpecType->ItemIndex(), 1);
    EXPECT_EQ(window.Element->objectName(), QStringLiteral("Label1"));
    ASSERT_FALSE(window.Memo->Lines().isEmpty());
    EXPECT_GT(window.Memo->Lines().first().size(), 100) << "the description text";
}

INSTANTIATE_TEST_SUITE_P(
    LanguageFiles, WindowTranslationTest,
    ::testing::Values(
        TLanguageCase{"lang/german.itl",
                      "Vergrößern",
                      {"Wasserstoff", "Helium", "Lithium", "Beryllium", "Kupfer", "Strontium"},
                      {"Emissionsspektrum", "Absorptionsspektrum"}},
        TLanguageCase{"lang/english.itl",
                      "Zoom In",
                      {"Hydrogen", "Helium", "Lithium", "Beryllium", "Copper", "Strontium"},
                      {"Emission spectrum", "Absorption spectrum"}}),
    [](const ::testing::TestParamInfo<TLanguageCase> &info) {
        return QFileInfo(QString::fromLatin1(info.param.File)).baseName().toStdString();
    });

} // namespace
