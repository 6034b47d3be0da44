#include "platform/ProgramFile.h"

#include <QCoreApplication>

namespace {

qsizetype FileNameStart(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype backslash = path.lastIndexOf(QLatin1Char('\\'));
    return qMax(slash, backslash) + 1;
}

} // namespace

QString ProgramFilePath()
{
    return QCoreApplication::applicationFilePath();
}

QString ReplaceProgramExtension(const QString &path, const QString &extension)
{
    const qsizetype start = FileNameStart(path);
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > start ? path.left(dot) : path;
    return stem + QLatin1Char('.') + extension;
}

QString FileNameOf(const QString &path)
{
    return path.mid(FileNameStart(path));
}

QString DirectoryOf(const QString &path)
{
    return path.left(FileNameStart(path));
}
