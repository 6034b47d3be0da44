// The program's start-up built in this process: the host client's settings and loading steps,
// the captions of both windows with and without a language file, the icon the language file
// names, and the order of the first showing's steps.
#include "app/AboutBox.h"
#include "app/Startup.h"
#include "app/VEX_urllab.h"
#include "app/screenshot/MainScreenshot.h"
#include "app/ulumera.h"
#include "host/QuorlinDemon.h"
#include "platform/Controls.h"
#include "platform/WindowMessages.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QString HomePageAddress = QStringLiteral("http://www.example.org/lumera-spectrum/");

// Every text of a window a user can read, with the name of the object that shows it.
std::vector<std::pair<QString, QString>> Captions(QWidget &window)
{
    // The list opens with the window's own object name and title; each child's texts follow in the
    // order findChildren returns them, which by default also reaches controls nested inside panels
    // and groups.
    std::vector<std::pair<QString, QString>> texts{{window.objectName(), window.windowTitle()}};
    // Every text of a list is recorded under the same object name, so a combo box or memo adds one
    // pair per item or line.
    const auto add = [&texts](const QObject *object, const QStringList &list) {
        for (const QString &text : list)
            texts.emplace_back(object->objectName(), text);
    };
    for (QWidget *child : window.findChildren<QWidget *>()) {
        // Label, combo box and memo exclude one another through the else-if chain, but the three
        // checks below run on every child, so a widget matching more than one kind adds texts from
        // each match.
        if (auto *label = qobject_cast<QLabel *>(child))
            add(child, {label->text()});
        else if (auto *combo = qobject_cast<TComboBox *>(child))
            add(child, combo->Items());
        else if (auto *memo = qobject_cast<TMemo *>(child))
            add(child, memo->Lines());
        if (auto *group = qobject_cast<TRadioGroup *>(child))
            add(child, group->Items());
        if (auto *box = qobject_cast<QGroupBox *>(child))
            add(child, {box->title()});
        if (auto *button = qobject_cast<QAbstractButton *>(child))
            add(child, {button->text()});
    }
    return texts;
}

// Converted to ARGB32 so that QImage equality with a rendered icon depends only on size and
// pixels, not on the format the file loaded in.
QImage ShippedIcon()
{
    return QImage(SourcePath(QStringLiteral("app/resources/icons/lumera.png")))
        .convertToFormat(QImage::Format_ARGB32);
}

// Renders the icon at 48 by 48 and brings it to the same format as the shipped picture, so the two
// can be compared with ==.
QImage FirstPixmap(const QIcon &icon)
{
    return icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A program directory of its own (program file "lumera", language file beside it) and a private
// message directory, so the client's single-instance lock meets no other test.
class StartupFixture : public ::testing::Test
{
protected:
    // The message-directory variable is saved and then pointed at a "wm" path inside this test's
    // directory. The application icon is cleared, so every test starts from a null icon, which the
    // icon tests' comparisons depend on.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previousMessageDir = qgetenv(WindowMessages::DirectoryVariable);
        qputenv(WindowMessages::DirectoryVariable,
                QFile::encodeName(dir.filePath(QStringLiteral("wm"))));
        QApplication::setWindowIcon(QIcon());
    }

    void TearDown() override
    {
        // The start-up objects are destroyed first, while the variable still names this test's
        // directory, and only then is the environment restored.
        startup.reset();
        QApplication::setWindowIcon(QIcon());
        // An empty saved value counts as unset, so the variable is removed rather than set to an
        // empty string.
        if (previousMessageDir.isEmpty())
            qunsetenv(WindowMessages::DirectoryVariable);
        else
            qputenv(WindowMessages::DirectoryVariable, previousMessageDir);
    }

    // Only the path is used: it is passed as the program file, and the language file "lumera.itl"
    // goes beside it.
    QString ProgramFile() const { return dir.filePath(QStringLiteral("lumera")); }

    // QFile::copy does not overwrite, so this can succeed at most once per test; a second call, or
    // one after WriteLanguageFile, fails the assertion.
    void UseLanguageFile(const QString &shipped)
    {
        ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("lang/") + shipped),
                                dir.filePath(QStringLiteral("lumera.itl"))));
    }

    // WriteOnly truncates the file, so each call replaces what an earlier one wrote, which the
    // lower-casing loop relies on.
    void WriteLanguageFile(const QByteArray &entries)
    {
        QFile file(dir.filePath(QStringLiteral("lumera.itl")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(entries);
    }

    // The same shipped picture is copied under any name, so a test can make either the named file
    // exist or a file of another name.
    void UseIcon(const QString &name)
    {
        ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("app/resources/icons/lumera.png")),
                                dir.filePath(name)));
    }

    // The start-up objects; the modal About dialog is left out unless asked for.
    void Build(bool aboutModal = false, bool singleInstance = false)
    {
        // The program file is the only argument, and the client takes its ProgramFile from it.
        TStartupOptions options;
        options.Arguments = {ProgramFile()};
        options.ShowAboutModally = aboutModal;
        options.SingleInstance = singleInstance;
        // Construction alone runs the loading steps: the main window is already translated
        // afterwards, while the About dialog waits for the first showing.
        startup = std::make_unique<TLumeraStartup>(options);
    }

    // The first showing of the main window, off screen.
    void Show()
    {
        // Both windows are kept off screen before the first show, including the About dialog that
        // the first showing may open.
        startup->FrmLumera().setAttribute(Qt::WA_DontShowOnScreen);
        startup->FrmAbout().setAttribute(Qt::WA_DontShowOnScreen);
        // This show is the first showing, which fills the About dialog, may run it modally, sets
        // up the display and loads the icon.
        startup->FrmLumera().show();
    }

    void Start()
    {
        // Start uses the defaults: no modal About dialog and no single-instance lock.
        Build();
        Show();
    }

    QTemporaryDir dir;
    QByteArray previousMessageDir;
    std::unique_ptr<TLumeraStartup> startup;
};

// ---------------------------------------------------------------------------------------------
// The host client and the creation order

using StartupObjects = StartupFixture;

TEST_F(StartupObjects, ClientSitsOnTheWindowWithTheWindowsSettings)
{
    // Single instance is on here, so the lock must be taken during construction.
    Build(false, true);
    TkdbDemonClient &client = startup->Client();
    EXPECT_EQ(client.parent(), &startup->FrmLumera());
    EXPECT_EQ(startup->FrmLumera().cliDemon, &client);
    EXPECT_EQ(client.objectName(), QStringLiteral("cliDemon"));
    EXPECT_TRUE(client.AutoTranslate());
    EXPECT_FALSE(client.AutoCreateItlFile());
    EXPECT_FALSE(client.MultiStart());
    EXPECT_FALSE(client.UseQuorlinServer());
    EXPECT_EQ(client.ProgramFile(), ProgramFile());
    // The single-instance rule ran: this start holds the lock.
    EXPECT_NE(client.SelfEntity.LockHandle, 0u);
    EXPECT_EQ(startup->FrmLumera().FrmAbout, &startup->FrmAbout());
}

TEST_F(StartupObjects, MainWindowIsTranslatedAtLoadingTheAboutDialogOnlyWhenShown)
{
    // Before the first showing, the main window's button is translated, but the About dialog still
    // has its placeholder title and name.
    UseLanguageFile(QStringLiteral("german.itl"));
    Build();
    EXPECT_EQ(startup->FrmLumera().SpeedButton1->text(), QStringLiteral("Info"));
    EXPECT_EQ(startup->FrmAbout().windowTitle(), QStringLiteral("LX_About"));
    EXPECT_EQ(startup->FrmAbout().LblName->text(), QStringLiteral("App. name"));

    // Showing fills and translates the dialog, then sets up the display with element 2 and
    // emission off.
    Show();
    EXPECT_EQ(startup->FrmAbout().windowTitle(), QStringLiteral("Info"));
    EXPECT_EQ(startup->FrmAbout().LblName->text(), QStringLiteral("Lumera Spectrum"));
    EXPECT_EQ(startup->FrmAbout().LblVersion->text(), QStringLiteral("Version 1.0"));
    // The display set-up followed: helium in absorption.
    EXPECT_EQ(startup->FrmLumera().CurrentElement(), 2);
    EXPECT_FALSE(startup->FrmLumera().EmissionSelected());
}

TEST_F(StartupObjects, FirstShowingWaitsForTheModalAboutDialogBeforeTheDisplaySetUp)
{
    Build(true);
    TFrmLumera &window = startup->FrmLumera();
    // Index 5 reads back as element 6; if the value is still 6 while the dialog is open, the
    // display set-up, which selects 2, has not yet run.
    window.ComboBox1->SetItemIndex(5);
    bool aboutWasOpen = false;
    int elementWhileOpen = 0;
    QString nameWhileOpen;
    // Runs inside the dialog's own loop, so the start-up is still waiting for it.
    QTimer::singleShot(0, &startup->FrmAbout(), [&] {
        aboutWasOpen = startup->FrmAbout().isVisible();
        elementWhileOpen = window.CurrentElement();
        nameWhileOpen = startup->FrmAbout().LblName->text();
        startup->FrmAbout().BButOKClick();
    });
    // This returns only after the timer has closed the dialog.
    Show();
    EXPECT_TRUE(aboutWasOpen);
    EXPECT_EQ(elementWhileOpen, 6) << "display set-up ran before the dialog closed";
    EXPECT_EQ(nameWhileOpen, QStringLiteral("Lumera Spectrum")) << "dialog shown unfilled";
    EXPECT_FALSE(startup->FrmAbout().isVisible());
    EXPECT_EQ(window.CurrentElement(), 2);
}

TEST_F(StartupObjects, LaterShowingsRepeatNeitherTheFillingNorTheModalDialog)
{
    Build(true);
    int opened = 0;
    // One close is scheduled before the first showing, so opened counts modal openings; a repeated
    // opening would raise it past 1.
    const auto closeWhenOpen = [&] {
        QTimer::singleShot(0, &startup->FrmAbout(), [&] {
            ++opened;
            startup->FrmAbout().BButOKClick();
        });
    };
    closeWhenOpen();
    Show();
    ASSERT_EQ(opened, 1);
    // A changed label that survives the second showing proves the dialog was not filled again.
    startup->FrmAbout().LblName->setText(QStringLiteral("changed"));
    // Hiding and showing again delivers another show to the main window, this time not the first.
    startup->FrmLumera().hide();
    startup->FrmLumera().show();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(startup->FrmAbout().LblName->text(), QStringLiteral("changed"));
}

// ---------------------------------------------------------------------------------------------
// Captions with and without a language file

struct LanguageCase
{
    const char *Name;
    const char *File; // shipped language file beside the program, or none
    QString WindowTitle;
    QString AboutTitle;
    QString ZoomIn;
    // Chooses whether the German or the English description and web-site texts are expected.
    bool German;
    // Whether the home-page link is visible; when it is hidden, the two other links sit 8 pixels
    // lower.
    bool HomePage;
};

// Combines the fixture's helpers with a parameter, so each TEST_P gets a fresh directory and
// message directory.
class StartupLanguage : public StartupFixture, public ::testing::WithParamInterface<LanguageCase>
{
};

TEST_P(StartupLanguage, CaptionsAboutTextsAndLinks)
{
    const LanguageCase &c = GetParam();
    // A null File means no language file is placed.
    if (c.File)
        UseLanguageFile(QLatin1String(c.File));
    Start();
    TFrmLumera &window = startup->FrmLumera();
    TFrmAbout &about = startup->FrmAbout();
    EXPECT_EQ(window.windowTitle(), c.WindowTitle);
    EXPECT_EQ(window.SBZoomIn->text(), c.ZoomIn);
    EXPECT_EQ(about.windowTitle(), c.AboutTitle);
    EXPECT_EQ(about.LblName->text(), QStringLiteral("Lumera Spectrum"));
    EXPECT_EQ(about.LblDescription->text(),
              c.German ? AboutDescriptionGerman : AboutDescriptionEnglish);
    EXPECT_EQ(about.LblWebSite->text(), c.German ? AboutWebSiteGerman : AboutWebSiteEnglish);

    // The dialog's placement as every opening of it shows it.
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        about.show();
        EXPECT_EQ(about.UrlLabHomepage->isVisible(), c.HomePage);
        const int shift = c.HomePage ? 0 : 8;
        EXPECT_EQ(about.UrlLabVEXSuite->y(), 8 + shift);
        EXPECT_EQ(about.UrlLabSimulations->y(), 24 + shift);
        about.hide();
    }
    // Without a translation the address is the key itself, and the link stays hidden.
    EXPECT_EQ(about.UrlLabHomepage->URL(),
              c.HomePage ? HomePageAddress : QStringLiteral("HomePageURL"));

    // No caption of either window may still contain "LX_", as the About title does before the
    // first showing.
    for (QWidget *form : {static_cast<QWidget *>(&window), static_cast<QWidget *>(&about)})
        for (const auto &[name, text] : Captions(*form)) {
            SCOPED_TRACE(name.toStdString() + ": " + text.toStdString());
            EXPECT_FALSE(text.contains(QLatin1String("LX_")));
        }
}

// The names become test-name suffixes. The case without a file shows a window title, "Lumera
// Studio", that differs from the translated English one.
INSTANTIATE_TEST_SUITE_P(
    Files, StartupLanguage,
    ::testing::Values(LanguageCase{"None", nullptr, QStringLiteral("Lumera Studio"),
                                   QStringLiteral("About"), QStringLiteral("Zoom In"), false,
                                   false},
                      LanguageCase{"English", "english.itl",
                                   QStringLiteral("Lumera Spectrum - Line Spectra of the Elements"),
                                   QStringLiteral("About"), QStringLiteral("Zoom In"), false, true},
                      LanguageCase{"German", "german.itl",
                                   QStringLiteral("Lumera Spectrum - Linienspektren der Elemente"),
                                   QStringLiteral("Info"), QString::fromUtf8("Vergrößern"), true,
                                   true}),
    [](const ::testing::TestParamInfo<LanguageCase> &info) { return info.param.Name; });

TEST_F(StartupObjects, LanguageNameIsComparedAfterLowerCasing)
{
    // Only a value that lower-cases exactly to "lggerman" selects German: "LGGermany" becomes
    // "lggermany" and stays English.
    const struct
    {
        QByteArray Value;
        bool German;
    } cases[] = {
        {"LGGERMAN", true}, {"lggerman", true}, {"LGGermany", false}, {"LGEnglish", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Value.toStdString());
        // Each round drops the previous start-up objects before the file is rewritten, so every
        // round builds and shows them fresh.
        startup.reset();
        // An entry in the form these tests write: key in brackets, "=", value, then "|$$" and
        // CRLF.
        WriteLanguageFile("[$dlglanguage$]=" + c.Value + "|$$\r\n");
        Start();
        EXPECT_EQ(startup->FrmAbout().LblDescription->text(),
                  c.German ? AboutDescriptionGerman : AboutDescriptionEnglish);
    }
}

// ---------------------------------------------------------------------------------------------
// The icon the language file names

struct IconCase
{
    const char *Name;
    // The parameter for an icon case; an empty LanguageFile means no language file is written.
    QByteArray LanguageFile; // empty: no language file
    const char *IconFile;    // file placed in the work area, or none
    bool Loaded;
};

class StartupIcon : public StartupFixture, public ::testing::WithParamInterface<IconCase>
{
};

TEST_P(StartupIcon, SetsAllThreeIconsOnlyFromAnExistingPicture)
{
    const IconCase &c = GetParam();
    if (!c.LanguageFile.isEmpty())
        WriteLanguageFile(c.LanguageFile);
    if (c.IconFile)
        UseIcon(QLatin1String(c.IconFile));
    Build();
    TFrmLumera &window = startup->FrmLumera();
    TFrmAbout &about = startup->FrmAbout();
    // The dialog has a small icon of its own from its construction.
    const qint64 before[] = {QApplication::windowIcon().cacheKey(), window.windowIcon().cacheKey(),
                             about.windowIcon().cacheKey()};
    // Qt sets WA_SetWindowIcon when setWindowIcon is called on a widget, so the attribute shows
    // whether the main window's icon was touched at all.
    EXPECT_EQ(startup->LoadIcon(), c.Loaded);
    EXPECT_EQ(window.testAttribute(Qt::WA_SetWindowIcon), c.Loaded);
    // On failure, unchanged cache keys show that none of the three icons was replaced, not even
    // with an equal picture.
    if (!c.Loaded) {
        EXPECT_EQ(QApplication::windowIcon().cacheKey(), before[0]);
        EXPECT_EQ(window.windowIcon().cacheKey(), before[1]);
        EXPECT_EQ(about.windowIcon().cacheKey(), before[2]);
        return;
    }
    // On success, all three icons render to the picture that was placed.
    const QImage expected = ShippedIcon();
    EXPECT_EQ(FirstPixmap(QApplication::windowIcon()), expected);
    EXPECT_EQ(FirstPixmap(window.windowIcon()), expected);
    EXPECT_EQ(FirstPixmap(about.windowIcon()), expected);
}

// The named file alone decides. A file named like the key, or a lumera.png when the entry names
// another file, loads nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, StartupIcon,
    ::testing::Values(
        IconCase{"NoLanguageFile", QByteArray(), "AppIconName", false},
        IconCase{"NamedFileMissing", "[AppIconName]=lumera.png|$$\r\n", nullptr, false},
        IconCase{"NamedFileExists", "[AppIconName]=lumera.png|$$\r\n", "lumera.png", true},
        IconCase{"OtherNameExists", "[AppIconName]=spectrum.png|$$\r\n", "spectrum.png", true},
        IconCase{"FileOfAnotherName", "[AppIconName]=spectrum.png|$$\r\n", "lumera.png", false}),
    [](const ::testing::TestParamInfo<IconCase> &info) { return info.param.Name; });

// The named file exists but is the language file itself, not a picture, so loading fails and the
// application icon stays as null as SetUp left it.
TEST_F(StartupObjects, IconFileThatIsNoPictureLeavesTheIconsUnchanged)
{
    WriteLanguageFile("[AppIconName]=lumera.itl|$$\r\n");
    Build();
    EXPECT_FALSE(startup->LoadIcon());
    EXPECT_FALSE(startup->FrmLumera().testAttribute(Qt::WA_SetWindowIcon));
    EXPECT_TRUE(QApplication::windowIcon().isNull());
}

// Here LoadIcon is not called: the first showing alone must set the icon from the German file's
// entry.
TEST_F(StartupObjects, FirstShowingLoadsTheIconOfTheShippedLanguageFile)
{
    UseLanguageFile(QStringLiteral("german.itl"));
    UseIcon(QStringLiteral("lumera.png"));
    Start();
    const QImage expected = ShippedIcon();
    EXPECT_EQ(FirstPixmap(QApplication::windowIcon()), expected);
    EXPECT_EQ(FirstPixmap(startup->FrmAbout().windowIcon()), expected);
}

// ---------------------------------------------------------------------------------------------
// Asking for the About dialog's picture

TEST(AboutScreenshotArguments, AloneOrWithTheWindowPicture)
{
    // File and AboutFile are the expected window and About picture paths; ErrorPart is a text the
    // error must contain.
    const struct
    {
        QStringList Arguments;
        bool Valid;
        QString File;
        QString AboutFile;
        const char *ErrorPart;
    } cases[] = {
        {{"--screenshot-about", "a.png"}, true, "", "a.png", ""},
        {{"--screenshot", "w.png", "--screenshot-about", "a.png", "--element", "1"},
         true,
         "w.png",
         "a.png",
         ""},
        {{"--screenshot", "w.png"}, true, "w.png", "", ""},
        {{"--screenshot-about"}, false, "", "", "--screenshot-about"},
        {{"--screenshot-about", ""}, false, "", "", "--screenshot-about needs"},
        {{"--screenshot", "", "--screenshot-about", "a.png"}, false, "", "", "--screenshot needs"},
        {{"--element", "1"}, false, "", "", "use it with --screenshot"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Arguments.join(QLatin1Char(' ')).toStdString());
        QString error;
        const auto request = ParseScreenshotArguments(c.Arguments, error);
        // A mismatch stops the whole loop, because the request is dereferenced below.
        ASSERT_EQ(request.has_value(), c.Valid) << error.toStdString();
        if (!c.Valid) {
            EXPECT_TRUE(error.contains(QLatin1String(c.ErrorPart))) << error.toStdString();
            continue;
        }
        EXPECT_EQ(request->File, c.File);
        EXPECT_EQ(request->AboutFile, c.AboutFile);
    }
}

// A near-miss option such as "--screenshot-aboutx" is an error, not a prefix match. An empty list
// and plain arguments are valid and ask for no picture.
TEST(AboutScreenshotArguments, EitherOptionChoosesThePictureMode)
{
    const struct
    {
        QStringList Arguments;
        bool Valid;
        bool Wanted;
    } cases[] = {
        {{"--screenshot-about", "a.png"}, true, true},
        {{"--screenshot", "w.png"}, true, true},
        {{"--screenshot-aboutx", "a.png"}, false, false},
        {{}, true, false},
        {{"/serverhandle=00a1", "a-parameter"}, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Arguments.join(QLatin1Char(' ')).toStdString());
        QString error;
        const std::optional<TCommandLine> commandLine = ParseCommandLine(c.Arguments, error);
        ASSERT_EQ(commandLine.has_value(), c.Valid) << error.toStdString();
        if (c.Valid) {
            // The screenshot request is present when either picture option is given.
            EXPECT_EQ(commandLine->Screenshot.has_value(), c.Wanted);
        }
    }
}

} // namespace
