// Writing the language file of collected missing keys.
#include "translate/Lingovox2000.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QByteArray LineEnd = QByteArrayLiteral("\r\n");

[[noreturn]] void ThrowWriteError(const QString &path, const QString &reason)
{
    throw ELingovoxFileError(QStringLiteral("Cannot write language file \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(path), reason)
                                 .toStdString());
}

} // namespace

QString TLingovox2000::LanguageFileName()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const qsizetype dot = program.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? program.left(dot) : program;
    return stem + QStringLiteral(".itl");
}

QString TLingovox2000::LanguageFilePath()
{
    return QDir::current().filePath(LanguageFileName());
}

// The missing keys first, each with itself as placeholder text, then every dictionary entry.
// Dictionary values are written as they stood in the file, so line breaks, backslash-n and
// "<%APPNAME%>" survive a save and a later load gives the same dictionary again.
QByteArray TLingovox2000::LanguageFileContents() const
{
    QByteArray contents;
    for (const QByteArray &entry : missingEntries_)
        contents += entry + LineEnd;
    for (qsizetype i = 0; i < keys_.size(); ++i)
        contents += '[' + keys_.at(i) + "]=" + rawValues_.at(i) + "|$$" + LineEnd;
    return contents;
}

void TLingovox2000::SaveMissingEntries() const
{
    SaveMissingEntriesTo(LanguageFilePath());
}

// QSaveFile writes a temporary file in the target's directory and renames it over the target
// only when everything was written, so a failure leaves the previous file as it was. Its own
// check misses a short write (a full disk or a file size limit can cut the data off without an
// error), so the size on disk is compared before the rename.
void TLingovox2000::SaveMissingEntriesTo(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        ThrowWriteError(path, file.errorString());
    const QByteArray contents = LanguageFileContents();
    const bool written =
        file.write(contents) == contents.size() && file.flush() && file.size() == contents.size();
    if (!written) {
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("the data was not written completely");
        file.cancelWriting();
        ThrowWriteError(path, reason);
    }
    if (!file.commit())
        ThrowWriteError(path, file.errorString());
}
