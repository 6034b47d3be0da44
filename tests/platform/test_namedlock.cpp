#include "platform/NamedLock.h"
#include "platform/WindowMessages.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class NamedLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp_.isValid());
        directory_ = temp_.path() + QStringLiteral("/wm");
        qputenv(WindowMessages::DirectoryVariable, QFile::encodeName(directory_));
    }
    void TearDown() override { qunsetenv(WindowMessages::DirectoryVariable); }

    QTemporaryDir temp_;
    QString directory_;
};

} // namespace

TEST_F(NamedLockTest, SecondHolderIsRefusedUntilRelease)
{
    TNamedLock first(QStringLiteral("DC_program"));
    TNamedLock second(QStringLiteral("DC_program"));
    TNamedLock other(QStringLiteral("DC_other"));
    ASSERT_EQ(first.TryAcquire(), TNamedLock::TResult::Acquired);
    EXPECT_NE(first.Handle(), 0u);
    EXPECT_EQ(second.TryAcquire(), TNamedLock::TResult::HeldElsewhere);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_EQ(second.Handle(), 0u);
    EXPECT_EQ(other.TryAcquire(), TNamedLock::TResult::Acquired);

    first.Release();
    EXPECT_EQ(first.Handle(), 0u);
    EXPECT_EQ(second.TryAcquire(), TNamedLock::TResult::Acquired);
}

TEST_F(NamedLockTest, LockDiesWithItsProcess)
{
    const QString name = QStringLiteral("DC_crashing");
    // Each probe releases its lock at once, so that it never keeps the holder from locking.
    const auto probe = [&] { return TNamedLock(name).TryAcquire(); };
    ASSERT_EQ(probe(), TNamedLock::TResult::Acquired);
    const QString file = directory_ + QLatin1Char('/') + TNamedLock::FileNameFor(name);

    QProcess holder;
    // The shell waits for flock to end before it says "locked" and replaces itself by sleep, so
    // after the word the killed process is the only holder of the lock: no helper that might
    // still hold it outlives the kill.
    holder.start(QStringLiteral("sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("exec 9>\"$0\"; flock -x 9 && echo locked && exec sleep 60"),
                  file});
    ASSERT_TRUE(holder.waitForStarted(5000));
    QByteArray said;
    ASSERT_TRUE(WaitFor([&] {
        holder.waitForReadyRead(50);
        said += holder.readAllStandardOutput();
        return said.contains("locked");
    }));
    EXPECT_EQ(probe(), TNamedLock::TResult::HeldElsewhere);
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(5000));
    EXPECT_EQ(probe(), TNamedLock::TResult::Acquired);
}

TEST_F(NamedLockTest, AnyNameMapsToOnePlainFile)
{
    const struct
    {
        const char *Name;
        const char *File;
    } cases[] = {{"DC_lumera", "lock-DC_lumera"},
                 {"DC_sim.exe", "lock-DC_sim.exe"},
                 {"DC_a/b", "lock-DC_a%2Fb"},
                 {"DC_..", "lock-DC_.."},
                 {"DC_x y%", "lock-DC_x%20y%25"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TNamedLock::FileNameFor(QString::fromUtf8(c.Name)), QLatin1String(c.File));
    }
}

TEST_F(NamedLockTest, UnusableDirectoryFailsWithReason)
{
    const QString file = temp_.filePath(QStringLiteral("notadir"));
    QFile(file).open(QIODevice::WriteOnly);
    qputenv(WindowMessages::DirectoryVariable, QFile::encodeName(file));
    TNamedLock lock(QStringLiteral("DC_x"));
    EXPECT_EQ(lock.TryAcquire(), TNamedLock::TResult::Failed);
    EXPECT_FALSE(lock.ErrorString().isEmpty());
}

// While held, the lock's directory carries a shared lock, which keeps cleaners of shared folders
// away from it; it goes with the lock.
TEST_F(NamedLockTest, HeldLockKeepsItsDirectoryLocked)
{
    TNamedLock lock(QStringLiteral("DC_kept"));
    ASSERT_EQ(lock.TryAcquire(), TNamedLock::TResult::Acquired);
    const int directory =
        ::open(QFile::encodeName(directory_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(directory, 0);
    EXPECT_NE(::flock(directory, LOCK_EX | LOCK_NB), 0);
    lock.Release();
    EXPECT_EQ(::flock(directory, LOCK_EX | LOCK_NB), 0);
    ::close(directory);
}

// The holder leaves a note for those who find the lock held; it goes with the holder. A note is
// read only from a regular file and never through a link (a pipe there would block a read).
TEST_F(NamedLockTest, HolderNoteIsReadByOthersAndGoesWithTheHolder)
{
    TNamedLock holder(QStringLiteral("DC_program"));
    TNamedLock later(QStringLiteral("DC_program"));
    EXPECT_FALSE(holder.SetNote("early")) << "no note without the lock";
    EXPECT_EQ(later.Note(), QByteArray());
    ASSERT_EQ(holder.TryAcquire(), TNamedLock::TResult::Acquired);
    EXPECT_TRUE(holder.SetNote("1a2b3c4d"));
    EXPECT_TRUE(holder.SetNote("5e6f"));
    EXPECT_EQ(later.TryAcquire(), TNamedLock::TResult::HeldElsewhere);
    EXPECT_EQ(later.Note(), QByteArray("5e6f"));
    EXPECT_FALSE(holder.SetNote(QByteArray(TNamedLock::MaxNoteSize + 1, 'x')));
    holder.Release();
    EXPECT_EQ(later.Note(), QByteArray());

    const QString file = directory_ + QLatin1Char('/') + TNamedLock::FileNameFor("DC_fifo");
    const QString fifo = temp_.path() + QStringLiteral("/fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, file));
    EXPECT_EQ(TNamedLock(QStringLiteral("DC_fifo")).Note(), QByteArray());
}
