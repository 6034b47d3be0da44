// Qt's own texts follow the language of the program's language file: the standard dialogs'
// buttons and the names of shortcut keys are German with the German file, English otherwise.
#include "app/QtTranslations.h"
#include "app/Startup.h"
#include "platform/WindowMessages.h"
#include "tests/support/TestSupport.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

QString CopyShortcutName()
{
    return QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText);
}

// A caption without its keyboard mnemonic marks, for comparing and printing.
std::string Plain(QString caption)
{
    return caption.remove(QLatin1Char('&')).toStdString();
}

QString ButtonText(QDialogButtonBox::StandardButton which)
{
    QDialogButtonBox box(which);
    return box.button(which)->text();
}

QString QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

// Qt's German translation comes with the system's translation package, not with the program.
bool GermanQtTranslationInstalled()
{
    return QFile::exists(QtTranslationsFolder() + QStringLiteral("/qtbase_de.qm"));
}

#define REQUIRE_GERMAN_QT_TRANSLATION()                                                            \
    if (!GermanQtTranslationInstalled())                                                           \
    GTEST_SKIP() << "Qt's German translation (package qt6-translations-l10n) is not installed in " \
                 << QtTranslationsFolder().toStdString()

// Every test leaves Qt speaking English, as the next one expects.
class QtTranslations : public ::testing::Test
{
protected:
    void TearDown() override { InstallQtTranslations(QStringLiteral("LGEnglish")); }
};

TEST(QtLanguageCode, FromTheLanguageFilesLanguageValue)
{
    struct Case
    {
        const char *value;
        const char *code;
    };
    const std::vector<Case> cases = {
        {"LGGerman", "de"}, {"lggerman", "de"}, {"LGGERMAN", "de"},    {"LGFrench", "fr"},
        {"LGEnglish", ""},  {"", ""},           {"$dlglanguage$", ""}, {"LGGerman ", ""},
        {"German", ""},     {"LGKlingon", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(QtLanguageCode(QString::fromLatin1(c.value)), QString::fromLatin1(c.code));
    }
}

TEST_F(QtTranslations, GermanShortcutNamesAndDialogButtonsThenEnglishAgain)
{
    REQUIRE_GERMAN_QT_TRANSLATION();
    ASSERT_EQ(CopyShortcutName(), QStringLiteral("Ctrl+C"));
    ASSERT_EQ(ButtonText(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));

    ASSERT_TRUE(InstallQtTranslations(QStringLiteral("LGGerman")));
    EXPECT_EQ(CopyShortcutName(), QStringLiteral("Strg+C"));
    EXPECT_EQ(ButtonText(QDialogButtonBox::Cancel), QStringLiteral("Abbrechen"));
    EXPECT_EQ(ButtonText(QDialogButtonBox::Save), QStringLiteral("Speichern"));
    // Installing the same language again replaces the translation rather than stacking it.
    ASSERT_TRUE(InstallQtTranslations(QStringLiteral("lggerman")));
    EXPECT_EQ(CopyShortcutName(), QStringLiteral("Strg+C"));

    EXPECT_TRUE(InstallQtTranslations(QStringLiteral("LGEnglish")));
    EXPECT_EQ(CopyShortcutName(), QStringLiteral("Ctrl+C"));
    EXPECT_EQ(ButtonText(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));
}

TEST_F(QtTranslations, GermanSaveDialog)
{
    REQUIRE_GERMAN_QT_TRANSLATION();
    ASSERT_TRUE(InstallQtTranslations(QStringLiteral("LGGerman")));
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(Plain(dialog.labelText(QFileDialog::LookIn)), "Suchen in:");
    EXPECT_EQ(Plain(dialog.labelText(QFileDialog::Accept)), "Speichern");
    EXPECT_EQ(Plain(dialog.labelText(QFileDialog::Reject)), "Abbrechen");
}

TEST_F(QtTranslations, LanguageWithoutQtTranslationLeavesQtEnglish)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_FALSE(InstallQtTranslations(QStringLiteral("LGGerman"), empty.path()));
    EXPECT_EQ(CopyShortcutName(), QStringLiteral("Ctrl+C"));
    EXPECT_TRUE(InstallQtTranslations(QStringLiteral("LGKlingon")));
    EXPECT_EQ(CopyShortcutName(), QStringLiteral("Ctrl+C"));
}

// Sets an environment variable for the life of the object, then gives it its old value back.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QByteArray &value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name_, value);
    }
    ~ScopedVariable()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *name_;
    bool had_;
    QByteArray old_;
};

// The start-up installs Qt's translation of the language file it chose. Its host client keeps
// its messages in a folder of the test's own.
class StartupQtLanguage : public QtTranslations, public ::testing::WithParamInterface<const char *>
{
protected:
    void TearDown() override
    {
        startup.reset();
        QtTranslations::TearDown();
    }

    QTemporaryDir dir;
    ScopedVariable messages{WindowMessages::DirectoryVariable,
                            QFile::encodeName(dir.filePath(QStringLiteral("wm")))};
    std::unique_ptr<TLumeraStartup> startup;
};

TEST_P(StartupQtLanguage, ShortcutNamesFollowTheLanguageFile)
{
    REQUIRE_GERMAN_QT_TRANSLATION();
    ASSERT_TRUE(dir.isValid());
    const QString file = QString::fromLatin1(GetParam());
    // Qt starts German, so the English file has something to undo.
    ASSERT_TRUE(InstallQtTranslations(QStringLiteral("LGGerman")));
    TStartupOptions options;
    options.Arguments = {dir.filePath(QStringLiteral("lumera"))};
    options.ShowAboutModally = false;
    options.SingleInstance = false;
    options.LanguageFile = SourcePath(QStringLiteral("lang/") + file);
    startup = std::make_unique<TLumeraStartup>(options);
    EXPECT_EQ(CopyShortcutName(), file == QLatin1String("german.itl") ? QStringLiteral("Strg+C")
                                                                      : QStringLiteral("Ctrl+C"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartupQtLanguage, ::testing::Values("german.itl", "english.itl"),
    [](const ::testing::TestParamInfo<const char *> &info) {
        return QString::fromLatin1(info.param).section(QLatin1Char('.'), 0, 0).toStdString();
    });

} // namespace
