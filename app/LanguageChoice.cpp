#include "app/LanguageChoice.h"

#include "platform/ProgramFile.h"

#include <QFileInfo>

namespace {

struct TShippedLanguage
{
    const char *Name;
    const char *Code;
};

const TShippedLanguage ShippedLanguages[] = {{"english", "en"}, {"german", "de"}};
const QString LanguageFolder = QStringLiteral("lang/");
const QString DefaultLanguage = QStringLiteral("english");

bool IsReadableFile(const QString &file)
{
    const QFileInfo info(file);
    return info.isFile() && info.isReadable();
}

// The language part of a locale name: "de" of "de_AT.UTF-8@euro".
QString LanguageCodeOf(const QString &locale)
{
    qsizetype end = locale.size();
    for (const QChar separator : {QLatin1Char('_'), QLatin1Char('.'), QLatin1Char('@')}) {
        const qsizetype at = locale.indexOf(separator);
        if (at >= 0 && at < end)
            end = at;
    }
    return locale.left(end).toLower();
}

QString ShippedNameOf(const QString &nameOrCode)
{
    const QString lowered = nameOrCode.toLower();
    for (const TShippedLanguage &language : ShippedLanguages)
        if (lowered == QLatin1String(language.Name) || lowered == QLatin1String(language.Code))
            return QLatin1String(language.Name);
    return QString();
}

bool IsCLocale(const QString &locale)
{
    const QString code = LanguageCodeOf(locale);
    return code == QLatin1String("c") || code == QLatin1String("posix");
}

} // namespace

QString SystemEnvironment(const QString &name)
{
    return qEnvironmentVariable(name.toLatin1().constData());
}

QStringList ShippedLanguageNames()
{
    QStringList names;
    for (const TShippedLanguage &language : ShippedLanguages)
        names << QLatin1String(language.Name);
    return names;
}

QString ShippedLanguageFile(const QString &programFile, const QString &name)
{
    const QString shipped = ShippedNameOf(name);
    if (shipped.isEmpty())
        return QString();
    return DirectoryOf(programFile) + LanguageFolder + shipped + QStringLiteral(".itl");
}

std::optional<QString> LanguageOptionFile(const QString &programFile, const QString &value,
                                          QString &error)
{
    const QString shipped = ShippedLanguageFile(programFile, value);
    if (!shipped.isEmpty()) {
        if (IsReadableFile(shipped))
            return shipped;
        error = QStringLiteral("--language %1: the language file \"%2\" is missing")
                    .arg(value, shipped);
        return std::nullopt;
    }
    if (IsReadableFile(value))
        return QFileInfo(value).absoluteFilePath();
    error = QStringLiteral("--language: \"%1\" is neither a language (%2) nor a readable file")
                .arg(value, ShippedLanguageNames().join(QStringLiteral(", ")));
    return std::nullopt;
}

QString LocaleLanguage(const TEnvironmentLookup &environment)
{
    QString locale;
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environment(QLatin1String(variable));
        if (!locale.isEmpty())
            break;
    }
    if (!IsCLocale(locale)) {
        const QStringList preferred =
            environment(QStringLiteral("LANGUAGE")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
        for (const QString &entry : preferred) {
            const QString name = ShippedNameOf(LanguageCodeOf(entry));
            if (!name.isEmpty())
                return name;
        }
    }
    return ShippedNameOf(LanguageCodeOf(locale));
}

QString ChooseLanguageFile(const QString &programFile, const TEnvironmentLookup &environment)
{
    const QString beside = ReplaceProgramExtension(programFile, QStringLiteral("itl"));
    if (QFileInfo::exists(beside))
        return beside;
    const QString language = LocaleLanguage(environment);
    if (!language.isEmpty()) {
        const QString file = ShippedLanguageFile(programFile, language);
        if (IsReadableFile(file))
            return file;
    }
    const QString fallback = ShippedLanguageFile(programFile, DefaultLanguage);
    return IsReadableFile(fallback) ? fallback : QString();
}
