#pragma once
// Fixtures of the host tests: a private message directory and registry file per test, the host
// stand-in and the small test client as processes driven through their standard streams.
#include "host/QuorlinDemon.h"
#include "platform/Registry.h"
#include "platform/WindowMessages.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Upper bound of a wait on another process; generous, since test machines can be busy.
constexpr int ProcessBound = 20000;

// A program started for a test whose standard output is read line by line.
class TDrivenProcess
{
public:
    ~TDrivenProcess() { Stop(); }

    bool Start(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        process_.setProcessEnvironment(environment);
        process_.start(program, arguments);
        return process_.waitForStarted(ProcessBound);
    }

    // Waits until a line starting with the prefix has come (or came earlier); returns it.
    QString WaitForLine(const QString &prefix, int timeoutMs = ProcessBound)
    {
        QString found;
        WaitFor(
            [&] {
                ReadLines();
                for (const QString &line : lines_)
                    if (line.startsWith(prefix)) {
                        found = line;
                        return true;
                    }
                return false;
            },
            timeoutMs);
        return found;
    }

    bool HasLine(const QString &prefix)
    {
        ReadLines();
        for (const QString &line : lines_)
            if (line.startsWith(prefix))
                return true;
        return false;
    }

    bool WaitForExit(int timeoutMs = ProcessBound)
    {
        return WaitFor([&] { return process_.state() == QProcess::NotRunning; }, timeoutMs);
    }

    void Command(const QString &line) { process_.write((line + QLatin1Char('\n')).toUtf8()); }

    // The host stand-in ends when its input closes; a test client is terminated.
    void Stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.closeWriteChannel();
        if (!WaitForExit(300))
            process_.terminate();
        if (!WaitForExit(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }

    QProcess &Process() { return process_; }
    QString StandardError() { return QString::fromUtf8(process_.readAllStandardError()); }

private:
    void ReadLines()
    {
        pending_ += process_.readAllStandardOutput();
        qsizetype end;
        while ((end = pending_.indexOf('\n')) >= 0) {
            lines_ << QString::fromUtf8(pending_.left(end));
            pending_.remove(0, end + 1);
        }
    }

    QProcess process_;
    QByteArray pending_;
    QStringList lines_;
};

// Private directory, registry file and files of one test.
class HostTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp_.isValid());
        qputenv(WindowMessages::DirectoryVariable, QFile::encodeName(Path(QStringLiteral("wm"))));
        qputenv(TRegistry::FileVariable, QFile::encodeName(Path(QStringLiteral("registry.ini"))));
        WindowMessages::SetSendTimeout(ProcessBound);
    }

    void TearDown() override
    {
        host_.Stop();
        qunsetenv(WindowMessages::DirectoryVariable);
        qunsetenv(TRegistry::FileVariable);
    }

    QString Path(const QString &relative) const { return temp_.filePath(relative); }

    void WriteFile(const QString &relative, const QByteArray &bytes)
    {
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Starts the stand-in with its window suffix; extra arguments select its behaviour.
    void StartHost(const QStringList &extra = {}) { StartHostIn(host_, extra); }
    void StartHostIn(TDrivenProcess &host, const QStringList &extra = {})
    {
        ASSERT_TRUE(
            host.Start(BinaryPath(QStringLiteral("tools/docenta-host/docenta-host")),
                       QStringList{QStringLiteral("--suffix"), QStringLiteral("t1")} + extra));
        ASSERT_FALSE(host.WaitForLine(QStringLiteral("ready")).isEmpty())
            << host.StandardError().toStdString();
    }

    // A command line whose program file lies in the test directory.
    QStringList Arguments(const QStringList &rest = {}) const
    {
        return QStringList{Path(QStringLiteral("sim"))} + rest;
    }

    QTemporaryDir temp_;
    TDrivenProcess host_;
};
