#include "app/QtTranslations.h"

#include "platform/AsciiText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// The language file names its language as "LG" and the language's English name.
struct TLanguageName
{
    const char *Name;
    const char *Code;
};
constexpr TLanguageName LanguageNames[] = {
    {"lgenglish", ""},   {"lggerman", "de"},  {"lgfrench", "fr"},    {"lgspanish", "es"},
    {"lgitalian", "it"}, {"lgdutch", "nl"},   {"lgpolish", "pl"},    {"lgczech", "cs"},
    {"lgdanish", "da"},  {"lgswedish", "sv"}, {"lgfinnish", "fi"},   {"lghungarian", "hu"},
    {"lgslovak", "sk"},  {"lgrussian", "ru"}, {"lgukrainian", "uk"}, {"lgportuguese", "pt"},
};

// The catalogue of the widgets, dialogs and key names this program uses.
const QString BaseCatalogue = QStringLiteral("qtbase");

// The translator installed by the last call; owned by the application object.
QPointer<QTranslator> installed;

} // namespace

QString QtLanguageCode(const QString &dlgLanguage)
{
    const QString name = AsciiLower(dlgLanguage);
    for (const TLanguageName &language : LanguageNames)
        if (name == QLatin1String(language.Name))
            return QString::fromLatin1(language.Code);
    return QString();
}

bool InstallQtTranslations(const QString &dlgLanguage)
{
    return InstallQtTranslations(dlgLanguage, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool InstallQtTranslations(const QString &dlgLanguage, const QString &folder)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return false;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    const QString code = QtLanguageCode(dlgLanguage);
    if (code.isEmpty())
        return true;
    auto *translator = new QTranslator(application);
    if (!translator->load(BaseCatalogue + QLatin1Char('_') + code, folder)) {
        // Without Qt's translations installed its texts stay English: no reason to stop.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}
