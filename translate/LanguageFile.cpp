// Writing the language file of collected missing keys.
#include "platform/OwnFile.h"
#include "translate/Lingovox2000.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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
    // A UTF-8 dictionary is written back as UTF-8, marked so that it is read as such again.
    QByteArray contents =
        encoding_ == TEncoding::Utf8 ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray();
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

// The file goes through a temporary in the target's folder that is renamed over the target only
// when everything is on disk, so a failure leaves the previous file as it was (see WriteOwnFile).
void TLingovox2000::SaveMissingEntriesTo(const QString &path) const
{
    const QString error = WriteOwnFile(path, LanguageFileContents());
    if (!error.isEmpty())
        ThrowWriteError(path, error);
}
