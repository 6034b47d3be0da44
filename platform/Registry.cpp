#include "platform/Registry.h"

#include "platform/WindowMessages.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString NormalKey(QString key)
{
    key = key.trimmed().toLower();
    while (key.startsWith(QLatin1Char('\\')))
        key.remove(0, 1);
    while (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    return key;
}

// The section name of a line "[...]", or a null string for any other line.
QString SectionOf(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('[')) &&
        trimmed.endsWith(QLatin1Char(']')))
        return NormalKey(trimmed.mid(1, trimmed.size() - 2));
    return QString();
}

QStringList LinesOf(const QByteArray &contents)
{
    QByteArray text = contents;
    text.replace("\r\n", "\n");
    return QString::fromUtf8(text).split(QLatin1Char('\n'));
}

QStringList ReadLines(const QString &file)
{
    // Only a regular file, opened without waiting (a pipe of that name would block for ever).
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info;
    QFile in;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    return LinesOf(in.readAll());
}

// The file as FilePath() names it, but a message directory is never made for reading: where
// there is none, there is no file either.
QString ExistingFilePath()
{
    const QByteArray overridden = qgetenv(TRegistry::FileVariable);
    if (!overridden.isEmpty())
        return QFile::decodeName(overridden);
    QString directory;
    if (!WindowMessages::FindDirectory(&directory))
        return QString();
    return directory + QStringLiteral("/registry.ini");
}

} // namespace

QString TRegistry::FilePath()
{
    const QByteArray overridden = qgetenv(FileVariable);
    if (!overridden.isEmpty())
        return QFile::decodeName(overridden);
    QString directory;
    QString error;
    if (!WindowMessages::EnsureDirectory(&directory, &error))
        return QString();
    return directory + QStringLiteral("/registry.ini");
}

bool TRegistry::OpenKeyReadOnly(const QString &key)
{
    return OpenKeyIn(ReadLines(ExistingFilePath()), key);
}

bool TRegistry::OpenKeyFromBytes(const QByteArray &contents, const QString &key)
{
    return OpenKeyIn(LinesOf(contents), key);
}

bool TRegistry::OpenKeyIn(const QStringList &lines, const QString &key)
{
    open_ = false;
    values_.clear();
    const QString wanted = NormalKey(key);
    QString current;
    bool inSection = false;
    for (const QString &line : lines) {
        const QString section = SectionOf(line);
        if (!section.isNull()) {
            current = section;
            inSection = current == wanted;
            open_ = open_ || inSection;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inSection || equals <= 0)
            continue;
        const QString name = line.left(equals).trimmed().toLower();
        if (!values_.contains(name))
            values_.insert(name, line.mid(equals + 1).trimmed());
    }
    return open_;
}

QString TRegistry::ReadString(const QString &name) const
{
    return values_.value(name.toLower());
}

bool TRegistry::ValueExists(const QString &name) const
{
    return values_.contains(name.toLower());
}

bool TRegistry::WriteString(const QString &file, const QString &key, const QString &name,
                            const QString &value)
{
    QStringList lines = ReadLines(file);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    const QString wanted = NormalKey(key);
    const QString entry = name + QLatin1Char('=') + value;
    qsizetype sectionStart = -1;
    qsizetype sectionEnd = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString section = SectionOf(lines[i]);
        if (section.isNull())
            continue;
        if (sectionStart >= 0) {
            sectionEnd = i;
            break;
        }
        if (section == wanted)
            sectionStart = i;
    }
    if (sectionStart < 0) {
        lines << QStringLiteral("[%1]").arg(key) << entry;
    } else {
        bool replaced = false;
        for (qsizetype i = sectionStart + 1; i < sectionEnd && !replaced; ++i) {
            const qsizetype equals = lines[i].indexOf(QLatin1Char('='));
            if (equals > 0 &&
                lines[i].left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
                lines[i] = entry;
                replaced = true;
            }
        }
        if (!replaced)
            lines.insert(sectionEnd, entry);
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return out.commit();
}
