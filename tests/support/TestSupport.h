#pragma once
// Small helpers shared by the test executables.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <string>

// Path of a file in the source tree (fixtures, language files).
inline QString SourcePath(const QString &relative)
{
    return QStringLiteral(LUMERA_SOURCE_DIR "/") + relative;
}

// Path of a file in the build tree (built programs such as docenta-host).
inline QString BinaryPath(const QString &relative)
{
    return QStringLiteral(LUMERA_BINARY_DIR "/") + relative;
}

// A test name for a language file's path: "lang/german.itl" gives "german".
inline std::string LanguageFileTestName(const char *path)
{
    return QString::fromLatin1(path).section(QLatin1Char('/'), 1).section(QLatin1Char('.'), 0, 0)
        .toStdString();
}

// Processes events until the condition holds or the bound runs out; returns the condition.
inline bool WaitFor(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
