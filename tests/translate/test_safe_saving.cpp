// Saving the collected keys where another user may have prepared the place: a planted link, a
// file or folder of someone else, and the temporaries of a writer that died before its rename.
#include "platform/OwnFile.h"
#include "tests/translate/TranslateTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A user id that is not ours: "nobody" as seen by root; a non-root test cannot give files away.
constexpr uid_t OtherUser = 65534;

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

std::string SaveError(const TLingovox2000 &engine, const QString &path)
{
    try {
        engine.SaveMissingEntriesTo(path);
    } catch (const ELingovoxFileError &error) {
        return error.what();
    }
    return {};
}

// A process id that names no process: a child that has ended and been collected.
pid_t EndedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

class SafeSaving : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        LoadBytes(engine, "[Zoom In]=Zoom In|$$");
        engine.SetAutoCreate(true);
        engine.Translate(QStringLiteral("Reset"));
    }
    QString Path(const QString &name) const { return dir.filePath(name); }
    QString Target() const { return Path(QStringLiteral("lumera.itl")); }
    QStringList Listing() const
    {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    QTemporaryDir dir;
    TLingovox2000 engine;
};

TEST_F(SafeSaving, PlantedLinkIsRefusedAndItsTargetUntouched)
{
    const QByteArray victim = "a file of the user that the link points at\n";
    WriteBytes(Path(QStringLiteral("victim.txt")), victim);
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("victim.txt")), Target()));

    const std::string error = SaveError(engine, Target());
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    EXPECT_NE(error.find(Target().toStdString()), std::string::npos) << error;
    EXPECT_EQ(ReadAllBytes(Path(QStringLiteral("victim.txt"))), victim);
    EXPECT_TRUE(QFileInfo(Target()).isSymLink());
    EXPECT_EQ(Listing(), QStringList({"lumera.itl", "victim.txt"})) << "no temporary left";
}

// A link to a file that does not exist yet would create that file wherever it points.
TEST_F(SafeSaving, DanglingLinkIsRefusedAndCreatesNothing)
{
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("created-through-link")), Target()));
    EXPECT_NE(SaveError(engine, Target()).find("symbolic link"), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("created-through-link"))));
}

TEST_F(SafeSaving, OtherUsersFileIsRefusedAndKept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can create a file of another user";
    const QByteArray theirs = "[their]=file|$$";
    WriteBytes(Target(), theirs);
    ASSERT_EQ(::chown(QFile::encodeName(Target()).constData(), OtherUser, OtherUser), 0);
    const std::string error = SaveError(engine, Target());
    EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
    EXPECT_EQ(ReadAllBytes(Target()), theirs);
}

TEST_F(SafeSaving, FolderOfAnotherUserIsRefused)
{
    QString folder;
    if (::geteuid() == 0) {
        folder = Path(QStringLiteral("theirs"));
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), OtherUser, OtherUser), 0);
    } else {
        // Writable by everyone, owned by root.
        folder = QStringLiteral("/tmp");
    }
    const QString target =
        folder + QStringLiteral("/lumera-save-test-%1.itl").arg(qint64(::getpid()));
    const std::string error = SaveError(engine, target);
    EXPECT_NE(error.find("folder belongs to another user"), std::string::npos) << error;
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(SafeSaving, FolderEveryUserMayChangeIsRefusedUnlessSticky)
{
    const QString folder = Path(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString target = folder + QStringLiteral("/lumera.itl");
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const std::string error = SaveError(engine, target);
    EXPECT_NE(error.find("can be changed by every user"), std::string::npos) << error;
    EXPECT_FALSE(QFileInfo::exists(target));

    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
    EXPECT_EQ(SaveError(engine, target), "");
    EXPECT_TRUE(QFileInfo::exists(target));
}

TEST_F(SafeSaving, NonRegularTargetIsRefused)
{
    ASSERT_TRUE(QDir().mkdir(Target()));
    const std::string error = SaveError(engine, Target());
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_TRUE(QFileInfo(Target()).isDir());
}

TEST_F(SafeSaving, ReplacedFileKeepsItsPermissions)
{
    WriteBytes(Target(), "[old]=file|$$");
    ASSERT_TRUE(QFile::setPermissions(Target(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup));
    EXPECT_EQ(SaveError(engine, Target()), "");
    EXPECT_EQ(ReadAllBytes(Target()), QByteArray("[Reset]=Reset|$$\r\n[zoom in]=Zoom In|$$\r\n"));
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(Target()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A writer killed between writing its temporary and the rename leaves the temporary behind; the
// next save removes it. The temporary of a writer still running stays, and so do other files.
TEST_F(SafeSaving, StrayTemporariesOfEndedWritersAreRemoved)
{
    const QString prefix = OwnFileTemporaryPrefix(QStringLiteral("lumera.itl"));
    const QString stray = prefix + QString::number(EndedProcessId()) + QStringLiteral("-k1x");
    const QString malformed = prefix + QStringLiteral("junk");
    const QString running = prefix + QString::number(::getppid()) + QStringLiteral("-k2y");
    const QString otherFile =
        OwnFileTemporaryPrefix(QStringLiteral("other.itl")) + QStringLiteral("1-abc");
    for (const QString &name : {stray, malformed, running, otherFile})
        WriteBytes(Path(name), "half written");

    EXPECT_EQ(SaveError(engine, Target()), "");
    QStringList expected = {QStringLiteral("lumera.itl"), running, otherFile};
    expected.sort();
    EXPECT_EQ(Listing(), expected);
}

TEST_F(SafeSaving, DestructorReportsAFailedSaveOnStandardError)
{
    const QByteArray victim = "keep me\n";
    WriteBytes(Path(QStringLiteral("victim.txt")), victim);
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString target = TLingovox2000::LanguageFilePath();
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("victim.txt")), target));
    ::testing::internal::CaptureStderr();
    {
        TLingovox2000 dying;
        dying.SetAutoCreate(true);
        dying.Translate(QStringLiteral("Reset"));
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    QDir::setCurrent(saved);
    EXPECT_NE(errors.find("Cannot write language file"), std::string::npos) << errors;
    EXPECT_NE(errors.find("symbolic link"), std::string::npos) << errors;
    EXPECT_EQ(ReadAllBytes(Path(QStringLiteral("victim.txt"))), victim);
}

} // namespace
