#include "app/AboutBox.h"
#include "app/VEX_urllab.h"
#include "app/screenshot/Screenshots.h"
#include "tests/support/PictureSupport.h"
#include "tests/support/TestSupport.h"
#include "translate/Lingovox2000.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMetaProperty>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A translation engine as the host client holds it: with no language file, with one of the
// shipped files, or with a few entries written for the test.
class Language
{
public:
    static Language None() { return Language(QByteArray()); }
    static Language File(const QString &name)
    {
        QFile file(SourcePath(QStringLiteral("lang/") + name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return Language(file.readAll());
    }
    static Language Entries(const QByteArray &entries) { return Language(entries); }

    QString Translate(const QString &key) const { return engine_->Translate(key); }
    TAboutLookup Lookup() const
    {
        return [engine = engine_](const QString &key) { return engine->Translate(key); };
    }
    TComponentTranslator Walk() const
    {
        return [engine = engine_](QObject *component) { engine->TranslateComponent(component); };
    }

private:
    explicit Language(QByteArray content) : engine_(std::make_shared<TLingovox2000>())
    {
        QBuffer buffer(&content);
        buffer.open(QIODevice::ReadOnly);
        engine_->LoadDictionary(buffer);
    }
    std::shared_ptr<TLingovox2000> engine_;
};

// The dialog as the main window leaves it at start-up, shown off screen.
class AboutAtStart : public ::testing::Test
{
protected:
    void Start(const Language &language)
    {
        FillAboutAtStart(about, language.Lookup(), language.Walk());
        about.setAttribute(Qt::WA_DontShowOnScreen);
    }

    void Open()
    {
        about.show();
        ASSERT_TRUE(about.isVisible());
    }

    TFrmAbout about;
};

TEST_F(AboutAtStart, WithoutLanguageFileShowsKeysEnglishAndHidesHomePage)
{
    Start(Language::None());
    Open();
    EXPECT_EQ(about.LblName->text(), QStringLiteral("Lumera Spectrum"));
    EXPECT_EQ(about.LblVersion->text(), QStringLiteral("Version 1.0"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.BButOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(about.UrlLabHomepage->Caption(), QStringLiteral("HomePage"));
    EXPECT_FALSE(about.UrlLabHomepage->isVisible());
    EXPECT_TRUE(about.UrlLabVEXSuite->isVisible());
    EXPECT_TRUE(about.UrlLabSimulations->isVisible());
    EXPECT_EQ(about.LblWebSite->text(), AboutWebSiteEnglish);
    EXPECT_EQ(about.LblDescription->text(), AboutDescriptionEnglish);
    EXPECT_EQ(about.LblCopyright->text(),
              QString::fromUtf8("Copyright © 2026 Lumera Learning Media. All rights reserved."));
    EXPECT_EQ(about.UrlLabVEXSuite->Caption(), QStringLiteral("VEX chart components"));
    EXPECT_EQ(about.UrlLabSimulations->Caption(), QStringLiteral("Simulations for textbooks"));
    for (QObject *o : about.findChildren<QObject *>()) {
        const QMetaObject *meta = o->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QVariant value = meta->property(i).read(o);
            if (value.typeId() == QMetaType::QString) {
                EXPECT_FALSE(value.toString().startsWith(QLatin1String("LX_")))
                    << o->objectName().toStdString() << "." << meta->property(i).name();
            }
        }
    }
}

TEST_F(AboutAtStart, LinksMoveDownOnceHoweverOftenTheDialogOpens)
{
    Start(Language::None());
    for (int opening = 1; opening <= 4; ++opening) {
        SCOPED_TRACE(opening);
        Open();
        EXPECT_EQ(about.UrlLabVEXSuite->geometry().topLeft(), QPoint(152, 16));
        EXPECT_EQ(about.UrlLabSimulations->geometry().topLeft(), QPoint(152, 32));
        about.BButOKClick();
        EXPECT_FALSE(about.isVisible());
    }
}

TEST_F(AboutAtStart, GermanLanguageFileGivesGermanTextsAndTheHomePage)
{
    const Language german = Language::File(QStringLiteral("german.itl"));
    Start(german);
    Open();
    EXPECT_EQ(about.LblName->text(), german.Translate(QStringLiteral("Lumera Spectrum")));
    EXPECT_EQ(about.windowTitle(), german.Translate(QStringLiteral("About")));
    EXPECT_NE(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.BButOK->text(), german.Translate(QStringLiteral("OK")));
    EXPECT_EQ(about.LblWebSite->text(), AboutWebSiteGerman);
    EXPECT_EQ(about.LblDescription->text(), AboutDescriptionGerman);
    EXPECT_TRUE(about.UrlLabHomepage->isVisible());
    EXPECT_EQ(about.UrlLabHomepage->Caption(), german.Translate(QStringLiteral("HomePage")));
    EXPECT_NE(about.UrlLabHomepage->Caption(), QStringLiteral("HomePage"));
    EXPECT_EQ(about.UrlLabHomepage->URL(), german.Translate(QStringLiteral("HomePageURL")));
    EXPECT_TRUE(about.UrlLabHomepage->URL().startsWith(QLatin1String("http://")));
    EXPECT_EQ(about.UrlLabVEXSuite->geometry().topLeft(), QPoint(152, 8));
    EXPECT_EQ(about.UrlLabSimulations->geometry().topLeft(), QPoint(152, 24));
    EXPECT_EQ(about.UrlLabHomepage->geometry().topLeft(), QPoint(152, 40));
}

// Every text of the dialog a user reads, by the name of the object that shows it.
std::vector<std::pair<QString, QString>> ShownTexts(TFrmAbout &about)
{
    std::vector<std::pair<QString, QString>> texts{{about.objectName(), about.windowTitle()}};
    for (QLabel *label : about.findChildren<QLabel *>())
        if (label->isVisibleTo(&about))
            texts.emplace_back(label->objectName(), label->text());
    for (QPushButton *button : about.findChildren<QPushButton *>())
        texts.emplace_back(button->objectName(), button->text());
    return texts;
}

TEST(AboutGerman, ShowsNoEnglishTextThatTheLanguageFileTranslates)
{
    const Language english = Language::File(QStringLiteral("english.itl"));
    const Language german = Language::File(QStringLiteral("german.itl"));
    TFrmAbout englishAbout;
    TFrmAbout germanAbout;
    for (auto [about, language] : {std::pair{&englishAbout, &english}, {&germanAbout, &german}}) {
        FillAboutAtStart(*about, language->Lookup(), language->Walk());
        about->setAttribute(Qt::WA_DontShowOnScreen);
        about->show();
    }
    // The same in both languages: the program's name, the version line, the empty author line,
    // and the OK button.
    const QStringList sameInBoth = {QStringLiteral("LblName"), QStringLiteral("LblVersion"),
                                    QStringLiteral("LblAuthor"), QStringLiteral("BButOK")};
    const auto englishTexts = ShownTexts(englishAbout);
    const auto germanTexts = ShownTexts(germanAbout);
    ASSERT_EQ(germanTexts.size(), englishTexts.size());
    for (std::size_t i = 0; i < germanTexts.size(); ++i) {
        const auto &[name, text] = germanTexts[i];
        SCOPED_TRACE(name.toStdString() + ": " + text.toStdString());
        ASSERT_EQ(englishTexts[i].first, name);
        EXPECT_FALSE(text.contains(QLatin1String("LX_")));
        if (!sameInBoth.contains(name)) {
            EXPECT_NE(text, englishTexts[i].second) << "left in English";
        }
    }
    EXPECT_EQ(
        germanAbout.LblCopyright->text(),
        QString::fromUtf8("Copyright © 2026 Lumera Learning Media. Alle Rechte vorbehalten."));
    EXPECT_EQ(englishAbout.LblCopyright->text(),
              QString::fromUtf8("Copyright © 2026 Lumera Learning Media. All rights reserved."));
    EXPECT_EQ(germanAbout.UrlLabSimulations->Caption(),
              QString::fromUtf8("Simulationen für Lehrbücher"));
}

TEST_F(AboutAtStart, EnglishLanguageFileKeepsEnglishTextsWithTheHomePage)
{
    const Language english = Language::File(QStringLiteral("english.itl"));
    Start(english);
    Open();
    EXPECT_EQ(about.LblDescription->text(), AboutDescriptionEnglish);
    EXPECT_EQ(about.LblWebSite->text(), AboutWebSiteEnglish);
    EXPECT_TRUE(about.UrlLabHomepage->isVisible());
    EXPECT_EQ(about.UrlLabVEXSuite->y(), 8);
}

TEST(AboutLanguage, GermanOnlyForTheGermanValueInAnyLetterCase)
{
    struct Case
    {
        QByteArray entries;
        bool german;
    };
    const std::vector<Case> cases = {
        {"[$dlglanguage$]=LGGerman|$$", true},
        {"[$dlglanguage$]=lggerman|$$", true},
        {"[$DlgLanguage$]=LGGERMAN|$$", true},
        {"[$dlglanguage$]=LGEnglish|$$", false},
        {"[$dlglanguage$]=LGGerman |$$", false},
        {"[$dlglanguage$]=|$$", false},
        {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entries.toStdString());
        TFrmAbout about;
        const Language language = Language::Entries(c.entries);
        FillAboutAtStart(about, language.Lookup(), language.Walk());
        EXPECT_EQ(about.LblDescription->text(),
                  c.german ? AboutDescriptionGerman : AboutDescriptionEnglish);
        EXPECT_EQ(about.LblWebSite->text(), c.german ? AboutWebSiteGerman : AboutWebSiteEnglish);
    }
}

TEST_F(AboutAtStart, PlacementFollowsTheHomePageCaptionAtEveryShowing)
{
    Start(Language::File(QStringLiteral("german.itl")));
    const std::vector<std::pair<QString, int>> captions = {{QStringLiteral("HomePage"), 8},
                                                           {QStringLiteral("Startseite"), 0},
                                                           {QStringLiteral("HomePage"), 8}};
    for (const auto &[caption, shift] : captions) {
        SCOPED_TRACE(caption.toStdString());
        about.UrlLabHomepage->SetCaption(caption);
        Open();
        EXPECT_EQ(about.UrlLabHomepage->isVisible(), shift == 0);
        EXPECT_EQ(about.UrlLabVEXSuite->y(), 8 + shift);
        EXPECT_EQ(about.UrlLabSimulations->y(), 24 + shift);
        about.hide();
    }
}

TEST_F(AboutAtStart, OkButtonClosesTheDialogAccepted)
{
    Start(Language::None());
    Open();
    QTest::mouseClick(about.BButOK, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST(AboutLayout, ComponentsSitWhereTheDialogPlacesThem)
{
    TFrmAbout about;
    struct Case
    {
        const char *name;
        const char *parent;
        QRect geometry;
    };
    const std::vector<Case> cases = {
        {"Panel1", "FrmAbout", QRect(8, 10, 529, 127)},
        {"LblName", "Panel1", QRect(8, 12, 513, 34)},
        {"LblVersion", "Panel1", QRect(8, 50, 513, 16)},
        {"LblAuthor", "Panel1", QRect(8, 74, 513, 16)},
        {"LblCopyright", "Panel1", QRect(8, 100, 513, 16)},
        {"LblDescription", "FrmAbout", QRect(8, 152, 529, 65)},
        {"Panel2", "FrmAbout", QRect(8, 224, 529, 65)},
        {"LblWebSite", "Panel2", QRect(8, 8, 135, 49)},
        {"UrlLabVEXSuite", "Panel2", QRect(152, 8, 369, 16)},
        {"UrlLabSimulations", "Panel2", QRect(152, 24, 369, 16)},
        {"UrlLabHomepage", "Panel2", QRect(152, 40, 369, 16)},
        {"BButOK", "FrmAbout", QRect(424, 296, 113, 33)},
    };
    EXPECT_EQ(about.size(), QSize(543, 332));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto *widget = about.findChild<QWidget *>(QLatin1String(c.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), c.geometry);
        EXPECT_EQ(widget->parent()->objectName(), QLatin1String(c.parent));
    }
    EXPECT_EQ(about.LblName->palette().color(QPalette::WindowText), ToQColor(clMaroon));
    EXPECT_EQ(about.LblDescription->palette().color(QPalette::WindowText), ToQColor(clMaroon));
    EXPECT_TRUE(about.LblName->font().bold() && about.LblName->font().italic());
    EXPECT_EQ(about.LblName->font().pixelSize(), 30);
    for (TUrlLab *link : {about.UrlLabVEXSuite, about.UrlLabSimulations, about.UrlLabHomepage}) {
        SCOPED_TRACE(link->objectName().toStdString());
        EXPECT_EQ(link->Font().Color, clBlue);
        EXPECT_EQ(link->FontActive().Color, clRed);
        EXPECT_TRUE(link->FontActive().Underline);
        EXPECT_EQ(link->NormalFont(), link->Font());
    }
}

TEST(AboutTexts, WrappedTextsFitTheirLabelsInBothLanguages)
{
    TFrmAbout about;
    for (const QString &language : {QString(), AboutGermanLanguage}) {
        about.SetLanguageTexts(language);
        for (QLabel *label : {about.LblWebSite, about.LblDescription}) {
            SCOPED_TRACE((language + QLatin1Char(' ') + label->objectName()).toStdString());
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
            EXPECT_GE(label->font().pixelSize(), 9);
            EXPECT_LE(label->font().pixelSize(), 13);
        }
    }
    // A text that fits at the design size keeps it, also after a longer one made it smaller.
    about.LblWebSite->setFixedWidth(400);
    about.SetLanguageTexts(AboutGermanLanguage);
    EXPECT_EQ(about.LblWebSite->font().pixelSize(), 13);
}

TEST(AboutTexts, SingleLineTextsFitTheirLabels)
{
    for (const QString &file :
         {QString(), QStringLiteral("english.itl"), QStringLiteral("german.itl")}) {
        const Language language = file.isEmpty() ? Language::None() : Language::File(file);
        TFrmAbout about;
        FillAboutAtStart(about, language.Lookup(), language.Walk());
        for (QLabel *label : {static_cast<QLabel *>(about.UrlLabVEXSuite),
                              static_cast<QLabel *>(about.UrlLabSimulations),
                              static_cast<QLabel *>(about.UrlLabHomepage), about.LblCopyright}) {
            SCOPED_TRACE((file + QLatin1Char(' ') + label->objectName()).toStdString());
            EXPECT_FALSE(label->text().isEmpty());
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
        }
    }
    TFrmAbout about;
    for (TUrlLab *link : {about.UrlLabVEXSuite, about.UrlLabSimulations}) {
        SCOPED_TRACE(link->objectName().toStdString());
        EXPECT_TRUE(link->URL().startsWith(QLatin1String("http://")));
    }
}

// Rows of the picture that hold link-blue ink inside the link column of the lower panel.
std::vector<int> BlueRows(const QImage &image)
{
    const QRgb blue = ToQColor(clBlue).rgb();
    std::vector<int> rows;
    for (int y = 224; y < 289; ++y)
        for (int x = 8 + 152; x < 8 + 152 + 369; ++x)
            if (image.pixel(x, y) == blue) {
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST(AboutScreenshot, WithoutLanguageFileTwoLinksFromTop16)
{
    const Language none = Language::None();
    const QImage image = RenderAboutAtStart(none.Lookup(), none.Walk());
    ASSERT_EQ(image.size(), QSize(543, 332));
    EXPECT_EQ(image.devicePixelRatio(), 1.0);
    const std::vector<int> rows = BlueRows(image);
    ASSERT_FALSE(rows.empty());
    // Panel2 starts at 224: the links occupy 240..271, nothing of the hidden third below.
    EXPECT_GE(rows.front(), 224 + 16);
    EXPECT_LT(rows.back(), 224 + 48);
    const QRgb maroon = ToQColor(clMaroon).rgb();
    EXPECT_TRUE(CountColor(image, maroon, QRect(16, 22, 513, 34)) > 0) << "name line";
    EXPECT_TRUE(CountColor(image, maroon, QRect(8, 152, 529, 65)) > 0) << "description";
}

TEST(AboutScreenshot, GermanShowsTheHomePageLinkAndOtherTexts)
{
    const Language none = Language::None();
    const Language german = Language::File(QStringLiteral("german.itl"));
    const QImage english = RenderAboutAtStart(none.Lookup(), none.Walk());
    const QImage image = RenderAboutAtStart(german.Lookup(), german.Walk());
    const std::vector<int> rows = BlueRows(image);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.front(), 224 + 16);
    EXPECT_GE(rows.back(), 224 + 40) << "home-page link drawn";
    // The description and the web-site line are drawn in the other language.
    for (const QRect &area : {QRect(8, 152, 529, 65), QRect(16, 232, 135, 49)}) {
        SCOPED_TRACE(area.y());
        EXPECT_TRUE(english.copy(area) != image.copy(area));
    }
}

TEST(AboutScreenshot, PictureOfAnExistingDialogIsWhatTheUserSees)
{
    const Language german = Language::File(QStringLiteral("german.itl"));
    TFrmAbout about;
    FillAboutAtStart(about, german.Lookup(), german.Walk());
    const QImage picture = RenderAboutClientArea(about);
    EXPECT_FALSE(about.isVisible());

    about.setAttribute(Qt::WA_DontShowOnScreen);
    about.show();
    const QImage shown = about.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(picture == shown);
}

TEST(AboutScreenshot, WritesThePictureAsPng)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Language german = Language::File(QStringLiteral("german.itl"));
    const QString file = dir.filePath(QStringLiteral("about.png"));
    ASSERT_TRUE(WriteAboutScreenshot(file, german.Lookup(), german.Walk()));
    const QImage written(file);
    const QImage rendered = RenderAboutAtStart(german.Lookup(), german.Walk());
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), rendered);
    EXPECT_FALSE(WriteAboutScreenshot(dir.filePath(QStringLiteral("missing/about.png")),
                                      german.Lookup(), german.Walk()));
}

} // namespace
