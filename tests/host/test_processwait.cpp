// Waiting for a process: its exit code when it is our child, its end only when it is not.
#include "host/QuorlinDemon.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(ProcessWait, OwnChildGivesItsExitCode)
{
    for (int code : {0, 7, 255}) {
        SCOPED_TRACE(code);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(code);
        qint32 exitCode = -100;
        ASSERT_TRUE(WaitForProcessEnd(child, &exitCode));
        EXPECT_EQ(exitCode, code);
    }
}

TEST(ProcessWait, OtherProcessIsWaitedForWithoutExitCode)
{
    QTemporaryDir temp;
    const QString marker = temp.filePath(QStringLiteral("ended"));
    // The shell starts a process in the background and ends at once, so the process we wait
    // for is not our child.
    QProcess shell;
    shell.start(QStringLiteral("sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("(sleep 0.3; touch \"$0\"; exit 4) >/dev/null 2>&1 & echo $!"),
                 marker});
    ASSERT_TRUE(shell.waitForFinished(20000));
    const qint64 pid = shell.readAllStandardOutput().trimmed().toLongLong();
    ASSERT_GT(pid, 0);

    qint32 exitCode = 0;
    ASSERT_TRUE(WaitForProcessEnd(pid, &exitCode));
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_EQ(exitCode, TkdbDemonClient::ExitCodeUnknown);
}

TEST(ProcessWait, ProcessAlreadyGoneCountsAsEnded)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    qint32 exitCode = 0;
    EXPECT_TRUE(WaitForProcessEnd(child, &exitCode));
    EXPECT_EQ(exitCode, TkdbDemonClient::ExitCodeUnknown);
}

TEST(ProcessWait, NoProcessIdentifierCannotBeWaitedFor)
{
    qint32 exitCode = 0;
    for (qint64 pid : {0LL, -1LL})
        EXPECT_FALSE(WaitForProcessEnd(pid, &exitCode)) << pid;
}
