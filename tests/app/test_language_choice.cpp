// Which language file the program reads without a host: the command line's, the file beside the
// program, the shipped file of the user's locale, the shipped English file. The rules on their
// own, then each step of the order on the program itself, in a program folder of its own.
#include "app/LanguageChoice.h"
#include "app/ulumera.h"
#include "platform/WindowMessages.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int ProcessBoundMs = 120000;

TEnvironmentLookup Environment(const QMap<QString, QString> &variables)
{
    return [variables](const QString &name) { return variables.value(name); };
}

struct LocaleCase
{
    const char *Name;
    QMap<QString, QString> Variables;
    const char *Language; // the shipped language, "" for none
};

void PrintTo(const LocaleCase &c, std::ostream *os)
{
    *os << c.Name;
}

class LocaleLanguages : public ::testing::TestWithParam<LocaleCase>
{
};

TEST_P(LocaleLanguages, PickTheShippedLanguageOfTheLocale)
{
    const LocaleCase &c = GetParam();
    EXPECT_EQ(LocaleLanguage(Environment(c.Variables)), QLatin1String(c.Language));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleLanguages,
    ::testing::Values(
        LocaleCase{"Nothing", {}, ""},
        LocaleCase{"GermanLang", {{"LANG", "de_DE.UTF-8"}}, "german"},
        LocaleCase{"AustrianWithModifier", {{"LANG", "de_AT@euro"}}, "german"},
        LocaleCase{"EnglishLang", {{"LANG", "en_US.UTF-8"}}, "english"},
        LocaleCase{"OtherLanguage", {{"LANG", "fr_FR.UTF-8"}}, ""},
        LocaleCase{"LcAllBeforeLang", {{"LC_ALL", "de_CH.UTF-8"}, {"LANG", "en_GB"}}, "german"},
        LocaleCase{
            "LcMessagesBeforeLang", {{"LC_MESSAGES", "en_GB"}, {"LANG", "de_DE.UTF-8"}}, "english"},
        LocaleCase{
            "LcAllBeforeLcMessages", {{"LC_ALL", "en_GB"}, {"LC_MESSAGES", "de_DE"}}, "english"},
        LocaleCase{"LanguageListFirstShippedEntry",
                   {{"LANGUAGE", "fr:de_DE:en"}, {"LANG", "en_US.UTF-8"}},
                   "german"},
        LocaleCase{"LanguageListWithoutShippedEntryFallsToLocale",
                   {{"LANGUAGE", "fr:it"}, {"LANG", "de_DE.UTF-8"}},
                   "german"},
        LocaleCase{"LanguageIgnoredUnderC", {{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}, ""},
        LocaleCase{"LanguageIgnoredUnderPosix", {{"LANGUAGE", "de"}, {"LC_ALL", "POSIX"}}, ""},
        LocaleCase{"UpperCaseCode", {{"LANG", "DE_de"}}, "german"}),
    [](const ::testing::TestParamInfo<LocaleCase> &info) { return info.param.Name; });

TEST(LanguageOption, NamesAndCodesGiveTheShippedFilesOtherValuesAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("lang")));
    const QString program = dir.filePath(QStringLiteral("lumera"));
    const QString german = dir.filePath(QStringLiteral("lang/german.itl"));
    const QString own = dir.filePath(QStringLiteral("own.itl"));
    for (const QString &file : {german, own}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const char *name : {"german", "German", "de", "DE"}) {
        SCOPED_TRACE(name);
        QString error;
        EXPECT_EQ(LanguageOptionFile(program, QLatin1String(name), error), german);
    }
    QString error;
    EXPECT_EQ(LanguageOptionFile(program, own, error), own);

    // English is a shipped language whose file is missing here; "own" is no file.
    EXPECT_FALSE(LanguageOptionFile(program, QStringLiteral("en"), error).has_value());
    EXPECT_TRUE(error.contains(QLatin1String("missing"))) << error.toStdString();
    EXPECT_FALSE(LanguageOptionFile(program, QStringLiteral("own"), error).has_value());
    EXPECT_TRUE(error.contains(QLatin1String("\"own\""))) << error.toStdString();
    EXPECT_FALSE(LanguageOptionFile(program, dir.path(), error).has_value()) << "a folder";
}

// ---------------------------------------------------------------------------------------------
// The order, on the program itself

// Distinct files at every step of the order: each names the program differently, which the
// About dialog's name line shows.
class LanguageOrder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(BinaryPath(QStringLiteral("app/lumera")), Path("lumera")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("lang")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("wm")));
        WriteNamingFile(Path("lang/english.itl"), "E");
        WriteNamingFile(Path("lang/german.itl"), "GGG");
        WriteNamingFile(Path("own.itl"), "OOOOO");
    }

    QString Path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    static void WriteNamingFile(const QString &file, const char *name)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Lumera Spectrum]=") + name + "|$$\r\n");
    }

    // The About dialog's picture of a run with these arguments and locale variables.
    QImage About(QStringList arguments, const QMap<QString, QString> &locale)
    {
        const QString picture = dir.filePath(QStringLiteral("about-%1.png").arg(++runs));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            env.remove(QLatin1String(variable));
        for (auto it = locale.begin(); it != locale.end(); ++it)
            env.insert(it.key(), it.value());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QLatin1String(WindowMessages::DirectoryVariable), Path("wm"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.path());
        process.start(Path("lumera"), arguments << QStringLiteral("--screenshot-about") << picture);
        EXPECT_TRUE(process.waitForFinished(ProcessBoundMs));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QImage(picture).convertToFormat(QImage::Format_RGB32);
    }

    // The picture when the file is named on the command line, which no other step overrides.
    QImage Reference(const char *file)
    {
        return About({QStringLiteral("--language"), Path(file)}, {{"LANG", "de_DE.UTF-8"}});
    }

    QTemporaryDir dir;
    int runs = 0;
};

TEST_F(LanguageOrder, EachStepPicksItsFile)
{
    const QImage english = Reference("lang/english.itl");
    const QImage german = Reference("lang/german.itl");
    const QImage own = Reference("own.itl");
    ASSERT_FALSE(english.isNull());
    ASSERT_TRUE(english != german && german != own && own != english)
        << "the files must draw differently";

    const QMap<QString, QString> germanLocale{{"LANG", "de_DE.UTF-8"}};
    // Shipped languages by name or code, before the locale.
    EXPECT_TRUE(About({QStringLiteral("--language"), QStringLiteral("en")}, germanLocale) ==
                english);
    EXPECT_TRUE(About({QStringLiteral("--language"), QStringLiteral("german")},
                      {{"LANG", "en_US.UTF-8"}}) == german);
    // The locale's shipped file, else English.
    EXPECT_TRUE(About({}, germanLocale) == german);
    EXPECT_TRUE(About({}, {{"LANGUAGE", "fr:de"}, {"LANG", "en_US.UTF-8"}}) == german);
    EXPECT_TRUE(About({}, {{"LANG", "fr_FR.UTF-8"}}) == english);
    EXPECT_TRUE(About({}, {}) == english);

    // The file beside the program comes before the locale, and the command line before it.
    ASSERT_TRUE(QFile::copy(Path("own.itl"), Path("lumera.itl")));
    EXPECT_TRUE(About({}, germanLocale) == own);
    EXPECT_TRUE(About({QStringLiteral("--language"), QStringLiteral("de")}, germanLocale) ==
                german);
}

TEST_F(LanguageOrder, ARelativeFileIsReadFromTheWorkingDirectory)
{
    EXPECT_TRUE(About({QStringLiteral("--language"), QStringLiteral("own.itl")}, {}) ==
                Reference("own.itl"));
}

} // namespace
