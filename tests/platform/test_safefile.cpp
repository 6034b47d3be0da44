// The one writer of every file the program writes: whatever fails, the target keeps its old
// contents; it never writes through a link or over something that is not a regular file.
#include "platform/OwnFile.h"
#include "platform/SafeFile.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray OldContents = "the file as it was before\n";

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

mode_t ModeOf(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

class SafeFile : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const QString &name) const { return dir.filePath(name); }
    QString Target() const { return Path(QStringLiteral("picture.png")); }
    QStringList Listing() const
    {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    QTemporaryDir dir;
};

TEST_F(SafeFile, CreatesAndReplacesKeepingThePermissions)
{
    EXPECT_EQ(WriteFileSafely(Target(), "first"), QString());
    EXPECT_EQ(ReadAll(Target()), QByteArray("first"));
    ASSERT_EQ(::chmod(QFile::encodeName(Target()).constData(), 0640), 0);
    EXPECT_EQ(WriteFileSafely(Target(), "second"), QString());
    EXPECT_EQ(ReadAll(Target()), QByteArray("second"));
    EXPECT_EQ(ModeOf(Target()) & 07777, 0640u);
    EXPECT_EQ(Listing(), QStringList({"picture.png"})) << "no temporary left";
}

// A disk that fills up while the file is written: the write fails with the reason, the old
// file keeps every byte, and no temporary is left.
TEST_F(SafeFile, FullDiskKeepsTheOldFileAndSaysWhy)
{
    WriteBytes(Target(), OldContents);
    const QByteArray picture(64 * 1024, 'p');
    QString error;
    {
        const TFileSizeLimit full(1024);
        ASSERT_TRUE(full.Applied());
        error = WriteFileSafely(Target(), picture);
    }
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(ReadAll(Target()), OldContents);
    EXPECT_EQ(Listing(), QStringList({"picture.png"}));

    // A new file is not made at all.
    const QString fresh = Path(QStringLiteral("fresh.png"));
    {
        const TFileSizeLimit full(1024);
        error = WriteFileSafely(fresh, picture);
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

struct RefusedTarget
{
    const char *Name;
    // Puts something at the target's name (a file victim.txt of the user is beside it).
    std::function<void(const QString &target, const QString &folder)> Plant;
    const char *Reason; // part of the returned reason
};

void PrintTo(const RefusedTarget &c, std::ostream *os)
{
    *os << c.Name;
}

class RefusedSafeFileTarget : public SafeFile, public ::testing::WithParamInterface<RefusedTarget>
{
};

// Whatever stands at the name stays as it was, and nothing is written anywhere.
TEST_P(RefusedSafeFileTarget, IsRefusedAndLeftAsItWas)
{
    const RefusedTarget &c = GetParam();
    WriteBytes(Path(QStringLiteral("victim.txt")), OldContents);
    c.Plant(Target(), dir.path());
    const QFileInfo before(Target());
    const mode_t mode = ModeOf(Target());
    const QStringList listing = Listing();

    const QString error = WriteFileSafely(Target(), "new picture");
    EXPECT_TRUE(error.contains(QLatin1String(c.Reason))) << error.toStdString();
    EXPECT_EQ(ModeOf(Target()), mode);
    EXPECT_EQ(Listing(), listing);
    EXPECT_EQ(ReadAll(Path(QStringLiteral("victim.txt"))), OldContents);
    if (before.isFile() && !before.isSymLink()) {
        EXPECT_EQ(ReadAll(Target()), OldContents);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedSafeFileTarget,
    ::testing::Values(
        RefusedTarget{"LinkToAFileOfTheUser",
                      [](const QString &target, const QString &folder) {
                          ASSERT_TRUE(QFile::link(folder + QStringLiteral("/victim.txt"), target));
                      },
                      "symbolic link"},
        RefusedTarget{"DanglingLink",
                      [](const QString &target, const QString &folder) {
                          ASSERT_TRUE(QFile::link(folder + QStringLiteral("/made.txt"), target));
                      },
                      "symbolic link"},
        RefusedTarget{"Pipe",
                      [](const QString &target, const QString &) {
                          ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
                      },
                      "not a regular file"},
        RefusedTarget{
            "Folder",
            [](const QString &target, const QString &) { ASSERT_TRUE(QDir().mkdir(target)); },
            "not a regular file"},
        RefusedTarget{"ReadOnlyFile",
                      [](const QString &target, const QString &) {
                          WriteBytes(target, OldContents);
                          ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
                      },
                      "read-only"}),
    [](const ::testing::TestParamInfo<RefusedTarget> &info) { return info.param.Name; });

// A device: as root a rename would have replaced the device node with a picture.
TEST_F(SafeFile, DeviceIsRefused)
{
    const QString error = WriteFileSafely(QStringLiteral("/dev/null"), "new picture");
    EXPECT_TRUE(error.contains(QLatin1String("not a regular file"))) << error.toStdString();
    EXPECT_TRUE(S_ISCHR(ModeOf(QStringLiteral("/dev/null"))));
}

// U+FFFD stands for bytes that were no valid text: the name meant is not the one written.
TEST_F(SafeFile, NameThatWasNoValidTextIsRefused)
{
    const QString target =
        Path(QStringLiteral("bad") + QChar(QChar::ReplacementCharacter) + QStringLiteral(".png"));
    const QString error = WriteFileSafely(target, "new picture");
    EXPECT_TRUE(error.contains(QLatin1String("not valid text"))) << error.toStdString();
    EXPECT_TRUE(Listing().isEmpty());
}

struct FolderCase
{
    const char *Name;
    mode_t Mode;
    const char *Reason; // empty: written
};

void PrintTo(const FolderCase &c, std::ostream *os)
{
    *os << c.Name;
}

class OwnFileFolder : public SafeFile, public ::testing::WithParamInterface<FolderCase>
{
};

// A file the program writes on its own goes only into a folder nobody else may change: a user
// of the folder's group could swap the temporary before the rename, like any user in a folder
// writable by all; the sticky bit forbids that.
TEST_P(OwnFileFolder, IsUsedOnlyWhenNobodyElseMayChangeIt)
{
    const FolderCase &c = GetParam();
    const QString folder = Path(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.Mode), 0);
    const QString target = folder + QStringLiteral("/lumera.itl");
    const QString error = WriteOwnFile(target, "[a]=b|$$");
    if (*c.Reason == '\0') {
        EXPECT_EQ(error, QString());
        EXPECT_EQ(ReadAll(target), QByteArray("[a]=b|$$"));
    } else {
        EXPECT_TRUE(error.contains(QLatin1String(c.Reason))) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, OwnFileFolder,
    ::testing::Values(FolderCase{"Private", 0700, ""}, FolderCase{"ReadableByAll", 0755, ""},
                      FolderCase{"WritableByTheGroup", 0770, "users of its group"},
                      FolderCase{"WritableByTheGroupReadableByAll", 0775, "users of its group"},
                      FolderCase{"WritableByAll", 0777, "every user"},
                      FolderCase{"GroupWritableSticky", 01770, ""},
                      FolderCase{"WritableByAllSticky", 01777, ""}),
    [](const ::testing::TestParamInfo<FolderCase> &info) { return info.param.Name; });

} // namespace
