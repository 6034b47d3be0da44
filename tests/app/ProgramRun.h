#pragma once
// Running the built program as a user would from a shell, for the command-line tests.
#include "platform/WindowMessages.h"
#include "tests/support/TestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

struct TRun
{
    int ExitCode = -1;
    bool Crashed = true;
    QString Out;
    QString Err;
};

// Runs the built program with no display and no platform named, as on a bare server.
inline TRun RunProgram(const QStringList &arguments, const QString &messageDir,
                       const QString &display = QString())
{
    constexpr int ProcessBoundMs = 120000;
    const QString program = BinaryPath(QStringLiteral("app/lumera"));
    EXPECT_TRUE(QFileInfo(program).isExecutable()) << "build the lumera target first";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(variable));
    env.remove(QStringLiteral("XDG_SESSION_TYPE"));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QLatin1String(WindowMessages::DirectoryVariable), messageDir);
    // The window's remembered size and look from settings beside the messages, never the user's.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), messageDir + QStringLiteral("-config"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    TRun run;
    if (!process.waitForFinished(ProcessBoundMs)) {
        process.kill();
        process.waitForFinished(ProcessBoundMs);
        ADD_FAILURE() << "the program did not end";
        return run;
    }
    run.Crashed = process.exitStatus() != QProcess::NormalExit;
    run.ExitCode = process.exitCode();
    run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}
