// Writing the language file, and the language files shipped with the program.
#include "tests/support/TestSupport.h"
#include "tests/translate/TranslateTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>

namespace {

class LanguageFileTest : public ::testing::Test
{
protected:
    QString PathOf(const QString &name) const { return Dir.filePath(name); }
    QTemporaryDir Dir;
};

TEST_F(LanguageFileTest, WritesMissingEntriesThenTheDictionaryWithCrLf)
{
    TLingovox2000 engine;
    LoadBytes(engine, "[Zoom In]=Vergr\xF6\xDF"
                      "ern|$$\r\n[Element]=Element|$$");
    engine.SetAutoCreate(true);
    engine.Translate(QStringLiteral("Zoom In"));
    engine.Translate(QStringLiteral("Missing <%1%>"), {QStringLiteral("x")});
    engine.SaveMissingEntriesTo(PathOf("out.itl"));
    EXPECT_EQ(ReadAllBytes(PathOf("out.itl")), QByteArray("[Missing <%1%>]=Missing <%1%>|$$\r\n"
                                                          "[zoom in]=Vergr\xF6\xDF"
                                                          "ern|$$\r\n"
                                                          "[element]=Element|$$\r\n"));
}

// Everything that was read comes back on the next load: the entries after the missing ones are
// the old dictionary, values with line breaks, backslash-n and the application name included.
TEST_F(LanguageFileTest, SaveAndReloadGiveTheSameDictionary)
{
    const QByteArray original = "[Zoom\r\n  In]=Vergr\xF6\xDF"
                                "ern|$$\r\n"
                                "[two lines]=Line one\\nLine two|$$\r\n"
                                "[wrapped]=a value written\r\nover two lines|$$\r\n"
                                "[title]=<%APPNAME%> - Spectrum|$$\r\n"
                                "[Exit]=first|$$[exit]=second|$$";
    TLingovox2000 engine(QStringLiteral("Lumera"));
    LoadBytes(engine, original);
    engine.SetAutoCreate(true);
    engine.Translate(QStringLiteral("Reset"));
    engine.Translate(QStringLiteral("Zoom In"));
    engine.Translate(QStringLiteral("About"));
    engine.SaveMissingEntriesTo(PathOf("round.itl"));

    TLingovox2000 reloaded(QStringLiteral("Lumera"));
    ASSERT_TRUE(LoadFile(reloaded, PathOf("round.itl")));
    EXPECT_EQ(reloaded.Keys(), QByteArrayList({"reset", "about"}) + engine.Keys());
    EXPECT_EQ(reloaded.Values(), QByteArrayList({"Reset", "About"}) + engine.Values());
    EXPECT_EQ(reloaded.Translate(QStringLiteral("two lines")),
              QStringLiteral("Line one\r\nLine two"));
    EXPECT_EQ(reloaded.Translate(QStringLiteral("title")), QStringLiteral("Lumera - Spectrum"));
}

TEST_F(LanguageFileTest, SavingTwiceWritesTheSameFile)
{
    TLingovox2000 engine;
    LoadBytes(engine, "[a]=1|$$");
    engine.SetAutoCreate(true);
    engine.Translate(QStringLiteral("b"));
    engine.SaveMissingEntriesTo(PathOf("first.itl"));
    engine.SaveMissingEntriesTo(PathOf("second.itl"));
    EXPECT_EQ(ReadAllBytes(PathOf("second.itl")), ReadAllBytes(PathOf("first.itl")));
    EXPECT_EQ(engine.MissingEntries().size(), 1);
}

TEST_F(LanguageFileTest, UnwritablePathIsReportedWithItsName)
{
    TLingovox2000 engine;
    const QString path = PathOf("no such directory/lumera.itl");
    try {
        engine.SaveMissingEntriesTo(path);
        FAIL() << "no error reported";
    } catch (const ELingovoxFileError &error) {
        EXPECT_NE(std::string(error.what()).find(path.toStdString()), std::string::npos)
            << error.what();
    }
}

// Limits the size of files this process may write, and restores the limit afterwards.
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};

TEST_F(LanguageFileTest, FailedWriteLeavesThePreviousFileIntact)
{
    const QByteArray previous = "[keep]=me|$$\r\n";
    {
        QFile file(PathOf("lumera.itl"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(previous);
    }
    TLingovox2000 engine;
    LoadBytes(engine, "[a]=" + QByteArray(4096, 'v') + "|$$");
    {
        const TFileSizeLimit limit(1024);
        EXPECT_THROW(engine.SaveMissingEntriesTo(PathOf("lumera.itl")), ELingovoxFileError);
    }
    EXPECT_EQ(ReadAllBytes(PathOf("lumera.itl")), previous);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"lumera.itl"}))
        << "no temporary file left behind";
}

// Runs the body with the process's current directory set to the given one.
class TCurrentDirectory
{
public:
    explicit TCurrentDirectory(const QString &path) : saved_(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~TCurrentDirectory() { QDir::setCurrent(saved_); }

private:
    QString saved_;
};

TEST_F(LanguageFileTest, FileIsNamedAfterTheProgram)
{
    EXPECT_EQ(TLingovox2000::LanguageFileName(), QStringLiteral("test_translate.itl"));
    const TCurrentDirectory current(Dir.path());
    EXPECT_EQ(QFileInfo(TLingovox2000::LanguageFilePath()),
              QFileInfo(PathOf("test_translate.itl")));
}

TEST_F(LanguageFileTest, DestructionSavesOnlyWithAutoCreate)
{
    const TCurrentDirectory current(Dir.path());
    for (bool autoCreate : {false, true}) {
        SCOPED_TRACE(autoCreate);
        QFile::remove(TLingovox2000::LanguageFileName());
        {
            TLingovox2000 engine;
            engine.SetAutoCreate(autoCreate);
            engine.Translate(QStringLiteral("Zoom In"));
        }
        EXPECT_EQ(ReadAllBytes(TLingovox2000::LanguageFileName()),
                  autoCreate ? QByteArray("[Zoom In]=Zoom In|$$\r\n") : QByteArray());
    }
}

TEST_F(LanguageFileTest, DestructionSurvivesAnUnwritableDirectory)
{
    const QString gone = PathOf("gone");
    ASSERT_TRUE(QDir().mkpath(gone));
    const TCurrentDirectory current(gone);
    ASSERT_TRUE(QDir(gone).removeRecursively());
    auto engine = std::make_unique<TLingovox2000>();
    engine->SetAutoCreate(true);
    engine->Translate(QStringLiteral("Zoom In"));
    EXPECT_THROW(engine->SaveMissingEntries(), ELingovoxFileError);
    EXPECT_NO_THROW(engine.reset());
}

// --- the shipped language files ---

// Every key the two windows carry after "LX_", and the keys the program looks up itself.
const char *const WindowKeys[] = {
    "Lumera Studio", "Element",  "Hydrogen",    "Helium",     "Lithium",  "Beryllium", "Copper",
    "Strontium",     "SpecType", "Emission",    "Absorption", "Zoom Out", "Zoom In",   "About",
    "Reset",         "Exit",     "Description", "Wavelength", "OK",       "HomePage",
};
const char *const ProgramKeys[] = {"AppIconName", "Lumera Spectrum", "HomePageURL", "$dlglanguage$",
                                   "The language file <%1%> was not used: <%2%>"};
// The keys of the window's readout and of copying and saving its picture.
const char *const InteractionKeys[] = {
    "Copy picture", "Save picture...",   "Readout wavelength",           "Readout line",
    "Save picture", "Picture not saved", "Picture could not be written", "PNG images"};

// What the window tells screen readers.
const char *const AccessibilityKeys[] = {"Chart name",  "Emission name",   "Absorption name",
                                         "View number", "Lines in view",   "No lines in view",
                                         "Scale range", "Description name"};

// The About dialog's link captions and rights notice.
const char *const AboutKeys[] = {"VEX chart components", "Simulations for textbooks",
                                 "All rights reserved."};

// The hints of the mystery-spectrum lesson.
const char *const LessonKeys[] = {
    "Hint strongest line",  "Hint strongest lines", "Hint line count",
    "Hint one line",        "Hint first rows",      "Hint not first rows",
    "Hint first rows both", "Hint first rows one",  "Hint first rows neither"};

// The periodic table, the view options and the strength of lines.
const char *const ElementViewKeys[] = {
    "Periodic table...", "Periodic table tip", "Periodic table",
    "Chooser cell",      "No visible lines",   "Cancel",
    "Strength",          "Strength tip",       "Dark",
    "Dark tip",          "Line with strength", "Strength strong",
    "Strength medium",   "Strength faint",     "Strongest lines"};

// The descriptions of the command line's text commands in --help.
const char *const CommandLineKeys[] = {"Help identify", "Help tolerance", "Help answers",
                                       "Help seed",     "Help level",     "Help count"};

// The line list: its window, columns and actions.
const char *const LineListKeys[] = {"Line list",
                                    "Copy lines",
                                    "Save lines...",
                                    "Save lines",
                                    "CSV files",
                                    "Lines not saved",
                                    "Lines could not be written",
                                    "Line wavelength",
                                    "Line spectrum",
                                    "Line intensity",
                                    "Line strength",
                                    "Line energy",
                                    "Line frequency",
                                    "Line wavenumber",
                                    "Line transition"};

// The light source: a glowing body, a moving source, the Sun.
const char *const CompareKeys[] = {
    "Compare spectra...",
    "Compare spectra",
    "Open measured spectrum...",
    "Open measured spectrum",
    "Measured spectrum files",
    "Remove measured spectrum",
    "Add band",
    "Remove band",
    "Bands compared",
    "Band element",
    "Band type",
    "Tolerance",
    "Identify lines",
    "Identification",
    "Compare message name",
    "Band emission",
    "Band absorption",
    "Empty band",
    "Stack full",
    "Peak unmatched",
    "Peak matched",
    "Nothing identified",
    "Element identified",
    "No measured spectrum",
    "Band said",
    "Measured said",
    "Wavelength said",
};

const char *const LightSourceKeys[] = {
    "Light source...",
    "Light source",
    "Glowing body",
    "Temperature unit",
    "Velocity",
    "Velocity unit",
    "Redshift",
    "The Sun",
    "Temperature slider",
    "Temperature field",
    "Velocity slider",
    "Velocity field",
    "Redshift field",
    "Wien readout name",
    "Light source message name",
    "Wien peak",
    "Glow red",
    "Glow orange",
    "Glow yellow-white",
    "Glow white",
    "Glow blue-white",
    "Temperature out of range",
    "Velocity out of range",
    "Redshift out of range",
    "Not a number",
    "Sun said",
    "Temperature said",
    "Velocity said",
    "Readout shifted line",
    "Shifted wavelength",
    "Sun name",
};

// The name keys of the 118 elements, as the element data give them; the six of the element list
// are window keys.
QStringList ElementNameKeys()
{
    QStringList keys;
    QFile file(SourcePath(QStringLiteral("app/data/periodic.tsv")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    file.readLine(); // the header
    while (!file.atEnd()) {
        const QString key = QString::fromUtf8(file.readLine()).split('\t').value(2);
        if (!std::count_if(std::begin(WindowKeys), std::end(WindowKeys),
                           [&key](const char *window) { return key == QLatin1String(window); }))
            keys << key;
    }
    EXPECT_EQ(keys.size(), 112);
    return keys;
}

class ShippedLanguageFileTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadFile(Engine, SourcePath(QString::fromLatin1(GetParam()))));
        Engine.SetAutoCreate(true);
    }
    TLingovox2000 Engine;
};

TEST_P(ShippedLanguageFileTest, TranslatesEveryKeyOnce)
{
    for (const char *key : WindowKeys) {
        SCOPED_TRACE(key);
        const QString text = Engine.Translate(QString::fromLatin1(key));
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.startsWith(QStringLiteral("LX_")));
    }
    for (const char *key : ProgramKeys)
        Engine.Translate(QString::fromLatin1(key));
    for (const char *key : InteractionKeys)
        Engine.Translate(QString::fromLatin1(key));
    for (const char *key : AccessibilityKeys)
        Engine.Translate(QString::fromLatin1(key));
    for (const char *key : LessonKeys)
        Engine.Translate(QString::fromLatin1(key));
    for (const char *key : AboutKeys)
        Engine.Translate(QString::fromLatin1(key));
    for (const char *key : ElementViewKeys)
        Engine.Translate(QString::fromLatin1(key));
    for (const char *key : CommandLineKeys)
        Engine.Translate(QString::fromLatin1(key));
    for (const char *key : LineListKeys)
        Engine.Translate(QString::fromLatin1(key));
    for (const char *key : LightSourceKeys)
        Engine.Translate(QString::fromLatin1(key));
    for (const char *key : CompareKeys)
        Engine.Translate(QString::fromLatin1(key));
    const QStringList names = ElementNameKeys();
    for (const QString &key : names)
        Engine.Translate(key);
    EXPECT_TRUE(Engine.MissingEntries().isEmpty()) << Engine.MissingEntries().join(' ').data();
    EXPECT_EQ(Engine.Keys().size(),
              std::size(WindowKeys) + std::size(ProgramKeys) + std::size(InteractionKeys) +
                  std::size(AccessibilityKeys) + std::size(LessonKeys) + std::size(AboutKeys) +
                  std::size(ElementViewKeys) + std::size(CommandLineKeys) +
                  std::size(LineListKeys) + std::size(LightSourceKeys) +
                  std::size(CompareKeys) + names.size())
        << "one entry per key";
}

TEST_P(ShippedLanguageFileTest, HomePageLinkCanBeOpened)
{
    // The link is shown only when its caption is translated, and opens only http:// addresses.
    EXPECT_NE(Engine.Translate(QStringLiteral("HomePage")), QStringLiteral("HomePage"));
    EXPECT_TRUE(Engine.Translate(QStringLiteral("HomePageURL")).startsWith("http://"));
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedLanguageFileTest,
                         ::testing::Values("lang/english.itl", "lang/german.itl"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             const std::string path = info.param;
                             return path.substr(5, path.size() - 9);
                         });

TEST(ShippedLanguageFile, GermanIsLatin1AndSelectsGermanTexts)
{
    TLingovox2000 engine;
    ASSERT_TRUE(LoadFile(engine, SourcePath(QStringLiteral("lang/german.itl"))));
    EXPECT_EQ(engine.Translate(QStringLiteral("$dlglanguage$")).toLower(),
              QStringLiteral("lggerman"));
    EXPECT_EQ(engine.Translate(QStringLiteral("Zoom In")), Utf8("Vergrößern"));
    EXPECT_EQ(engine.Translate(QStringLiteral("Reset")), Utf8("Zurücksetzen"));
    EXPECT_EQ(engine.Translate(QStringLiteral("Wavelength")), Utf8("Wellenlänge"));
}

TEST(ShippedLanguageFile, EnglishDoesNotSelectGerman)
{
    TLingovox2000 engine;
    ASSERT_TRUE(LoadFile(engine, SourcePath(QStringLiteral("lang/english.itl"))));
    EXPECT_NE(engine.Translate(QStringLiteral("$dlglanguage$")).toLower(),
              QStringLiteral("lggerman"));
    EXPECT_EQ(engine.Translate(QStringLiteral("Zoom In")), QStringLiteral("Zoom In"));
}

} // namespace
