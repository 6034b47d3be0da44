// Language files that are no language files: pipes, devices, folders, unreadable, oversized or
// wrongly encoded files are refused at once with a reason, and the dictionary stays empty.
#include "tests/translate/TranslateTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray GoodEntry = "[Zoom In]=Vergr\xF6\xDF"
                             "ern|$$\r\n";

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// `count` entries "[kN]=v|$$".
QByteArray Entries(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "[k" + QByteArray::number(i) + "]=v|$$\r\n";
    return bytes;
}

struct RefusedCase
{
    const char *Name;
    // Puts something at the path that must be refused; may skip the test.
    std::function<void(const QString &path)> Plant;
    const char *Reason; // part of LastError()
};

// Test names show the case's name, not its bytes.
void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.Name;
}

class RefusedLanguageFile : public ::testing::TestWithParam<RefusedCase>
{
protected:
    QString Path() const { return dir.filePath(QStringLiteral("lumera.itl")); }
    QTemporaryDir dir;
};

// A pipe without a writer would block a plain open for ever; /dev/zero would be read without
// end. Each is refused, and a dictionary loaded before is gone (the program runs untranslated).
TEST_P(RefusedLanguageFile, IsRefusedWithItsReasonAndLeavesNoDictionary)
{
    const RefusedCase &c = GetParam();
    ASSERT_TRUE(dir.isValid());
    c.Plant(Path());
    if (::testing::Test::IsSkipped())
        return;
    TLingovox2000 engine;
    LoadBytes(engine, GoodEntry);
    ASSERT_EQ(engine.Keys().size(), 1);

    EXPECT_FALSE(engine.LoadLanguageFile(Path()));
    EXPECT_TRUE(engine.Keys().isEmpty());
    EXPECT_TRUE(engine.Values().isEmpty());
    EXPECT_EQ(engine.Translate(QStringLiteral("Zoom In")), QStringLiteral("Zoom In"));
    EXPECT_TRUE(engine.LastError().contains(QLatin1String(c.Reason)))
        << engine.LastError().toStdString();
    EXPECT_EQ(engine.LastFileName(), Path());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedLanguageFile,
    ::testing::Values(
        RefusedCase{"Fifo",
                    [](const QString &path) {
                        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                    },
                    "not a regular file"},
        RefusedCase{"LinkToDevZero",
                    [](const QString &path) {
                        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
                    },
                    "not a regular file"},
        RefusedCase{"Directory", [](const QString &path) { ASSERT_TRUE(QDir().mkdir(path)); },
                    "not a regular file"},
        // Unreadable for every user, root included.
        RefusedCase{"LinkLoop", [](const QString &path) { ASSERT_TRUE(QFile::link(path, path)); },
                    "symbolic links"},
        RefusedCase{"NoReadPermission",
                    [](const QString &path) {
                        if (::geteuid() == 0)
                            GTEST_SKIP() << "root reads files without read permission";
                        WriteBytes(path, GoodEntry);
                        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
                    },
                    "Permission denied"},
        RefusedCase{"InvalidUtf8",
                    [](const QString &path) {
                        // Marked as UTF-8, then Latin-1 umlauts.
                        WriteBytes(path, "\xEF\xBB\xBF" + GoodEntry);
                    },
                    "not valid UTF-8"},
        // Sparse, so the test writes next to nothing; refused from its size alone.
        RefusedCase{"OversizeFile",
                    [](const QString &path) {
                        WriteBytes(path, GoodEntry);
                        ASSERT_EQ(
                            ::truncate(QFile::encodeName(path).constData(), 200 * 1024 * 1024), 0);
                    },
                    "larger than 4194304 bytes"},
        RefusedCase{"OversizeValue",
                    [](const QString &path) {
                        WriteBytes(path, GoodEntry + "[Description]=" + QByteArray(32769, 'x') +
                                             "|$$\r\n");
                    },
                    "entry 2 has a key or value longer than 32768 bytes"},
        RefusedCase{
            "OversizeKey",
            [](const QString &path) { WriteBytes(path, "[" + QByteArray(32769, 'k') + "]=v|$$"); },
            "entry 1 has a key or value longer than 32768 bytes"},
        RefusedCase{"TooManyEntries", [](const QString &path) { WriteBytes(path, Entries(20001)); },
                    "more than 20000 entries"}),
    [](const ::testing::TestParamInfo<RefusedCase> &info) { return info.param.Name; });

class LanguageFileLimits : public ::testing::Test
{
protected:
    QString Path() const { return dir.filePath(QStringLiteral("lumera.itl")); }
    QTemporaryDir dir;
};

TEST_F(LanguageFileLimits, FileAtEveryLimitIsRead)
{
    const QByteArray longest(32768, 'x');
    WriteBytes(Path(), Entries(19998) + "[" + QByteArray(32768, 'k') + "]=v|$$" +
                           "[Description]=" + longest + "|$$");
    TLingovox2000 engine;
    EXPECT_TRUE(engine.LoadLanguageFile(Path())) << engine.LastError().toStdString();
    EXPECT_TRUE(engine.LastError().isEmpty());
    EXPECT_EQ(engine.Keys().size(), 20000);
    EXPECT_EQ(engine.Translate(QStringLiteral("Description")), QString::fromLatin1(longest));
}

TEST_F(LanguageFileLimits, MissingFileIsNoError)
{
    TLingovox2000 engine;
    LoadBytes(engine, GoodEntry);
    EXPECT_FALSE(engine.LoadLanguageFile(Path()));
    EXPECT_TRUE(engine.LastError().isEmpty());
    EXPECT_TRUE(engine.Keys().isEmpty());
}

// The host hands the file over as a stream; the same limits hold there.
TEST_F(LanguageFileLimits, StreamBeyondTheSizeLimitIsRefused)
{
    TLingovox2000 engine;
    LoadBytes(engine, GoodEntry + QByteArray(TLingovox2000::MaxFileSize, ' '));
    EXPECT_TRUE(engine.Keys().isEmpty());
    EXPECT_TRUE(engine.LastError().contains(QLatin1String("larger than 4194304 bytes")))
        << engine.LastError().toStdString();
    EXPECT_TRUE(engine.LastFileName().isEmpty());

    LoadBytes(engine, GoodEntry);
    EXPECT_TRUE(engine.LastError().isEmpty()) << "a good load clears the error";
    EXPECT_EQ(engine.Keys().size(), 1);
}

TEST_F(LanguageFileLimits, FileStreamNamesItsFile)
{
    WriteBytes(Path(), "\xEF\xBB\xBF\xFF|$$");
    TLingovox2000 engine;
    ASSERT_TRUE(LoadFile(engine, Path()));
    EXPECT_EQ(engine.LastFileName(), Path());
    EXPECT_TRUE(engine.LastError().contains(QLatin1String("not valid UTF-8")));
}

// ---------------------------------------------------------------------------------------------
// Encoding: a UTF-8 byte-order mark means UTF-8, anything else is single-byte.

TEST_F(LanguageFileLimits, ByteOrderMarkMeansUtf8)
{
    WriteBytes(Path(), "\xEF\xBB\xBF[Zoom In]=Vergr\xC3\xB6\xC3\x9F"
                       "ern|$$\r\n[Price]=5 \xE2\x82\xAC|$$\r\n[\xC3\x84rger]=Anger|$$");
    TLingovox2000 engine;
    ASSERT_TRUE(engine.LoadLanguageFile(Path())) << engine.LastError().toStdString();
    EXPECT_EQ(engine.Encoding(), TLingovox2000::TEncoding::Utf8);
    EXPECT_EQ(engine.Translate(QStringLiteral("zoom in")), Utf8("Vergrößern"));
    EXPECT_EQ(engine.Translate(QStringLiteral("Price")), Utf8("5 €"));
    EXPECT_EQ(engine.Translate(Utf8("Ärger")), QStringLiteral("Anger"));
}

TEST_F(LanguageFileLimits, WithoutByteOrderMarkEveryByteIsOneCharacter)
{
    // UTF-8 bytes without the mark: read as two Latin-1 characters each.
    WriteBytes(Path(), "[a]=\xC3\xB6|$$[b]=\xF6|$$");
    TLingovox2000 engine;
    ASSERT_TRUE(engine.LoadLanguageFile(Path()));
    EXPECT_EQ(engine.Encoding(), TLingovox2000::TEncoding::SingleByte);
    EXPECT_EQ(engine.Translate(QStringLiteral("a")), Utf8("Ã¶"));
    EXPECT_EQ(engine.Translate(QStringLiteral("b")), Utf8("ö"));
}

TEST_F(LanguageFileLimits, Utf8FileIsSavedAsUtf8AndReadsBackTheSame)
{
    WriteBytes(Path(), "\xEF\xBB\xBF[Price]=5 \xE2\x82\xAC|$$");
    TLingovox2000 engine;
    ASSERT_TRUE(engine.LoadLanguageFile(Path()));
    engine.SetAutoCreate(true);
    engine.Translate(Utf8("Größe €"));
    const QString saved = dir.filePath(QStringLiteral("saved.itl"));
    engine.SaveMissingEntriesTo(saved);
    EXPECT_EQ(ReadAllBytes(saved), QByteArray("\xEF\xBB\xBF[Gr\xC3\xB6\xC3\x9F"
                                              "e \xE2\x82\xAC]=Gr\xC3\xB6\xC3\x9F"
                                              "e \xE2\x82\xAC|$$\r\n"
                                              "[price]=5 \xE2\x82\xAC|$$\r\n"));
    TLingovox2000 reloaded;
    ASSERT_TRUE(reloaded.LoadLanguageFile(saved));
    EXPECT_EQ(reloaded.Translate(Utf8("GRÖßE €")), Utf8("GRÖßE €")) << "not lower-cased: Ö";
    EXPECT_EQ(reloaded.Translate(Utf8("größe €")), Utf8("Größe €"));
    EXPECT_EQ(reloaded.Translate(QStringLiteral("Price")), Utf8("5 €"));
}

// An entry without "]=" has its value from the second character on: in a UTF-8 file that is the
// second whole character, so the value stays UTF-8 and the saved file reads back the same.
TEST_F(LanguageFileLimits, ValueAfterAFirstCharacterOfSeveralBytesStaysUtf8)
{
    WriteBytes(Path(), "\xEF\xBB\xBF\xE2\x82\xAC"
                       "5|$$");
    TLingovox2000 engine;
    ASSERT_TRUE(engine.LoadLanguageFile(Path()));
    ASSERT_EQ(engine.Values().size(), 1);
    EXPECT_EQ(engine.Values().first(), QByteArray("5"));
    const QString saved = dir.filePath(QStringLiteral("saved.itl"));
    engine.SaveMissingEntriesTo(saved);
    TLingovox2000 reloaded;
    ASSERT_TRUE(reloaded.LoadLanguageFile(saved)) << reloaded.LastError().toStdString();
    EXPECT_EQ(reloaded.Keys(), engine.Keys());
    EXPECT_EQ(reloaded.Values(), engine.Values());
}

// Keys collected before a UTF-8 file is read are written in UTF-8 with the rest.
TEST_F(LanguageFileLimits, MissingEntriesFollowTheEncodingOfTheFileRead)
{
    TLingovox2000 engine;
    engine.SetAutoCreate(true);
    engine.Translate(Utf8("Größe"));
    EXPECT_EQ(engine.MissingEntries(), QByteArrayList({"[Gr\xF6\xDF"
                                                       "e]=Gr\xF6\xDF"
                                                       "e|$$"}));
    LoadBytes(engine, "\xEF\xBB\xBF[a]=b|$$");
    EXPECT_EQ(engine.MissingEntries(), QByteArrayList({"[Gr\xC3\xB6\xC3\x9F"
                                                       "e]=Gr\xC3\xB6\xC3\x9F"
                                                       "e|$$"}));
    engine.Translate(Utf8("größe"));
    EXPECT_EQ(engine.MissingEntries().size(), 1) << "the same key in any case is recorded once";
}

} // namespace
