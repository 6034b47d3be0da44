#include "app/ElementNames.h"

#include "app/data/Elements.h"
#include "translate/Lingovox2000.h"

#include <QFile>
#include <QTextStream>

// Outside any namespace: the resource initialiser is declared where it is used.
static void InitShippedLanguages()
{
    // The language files live in a static library, so they are registered by hand.
    static const bool registered = [] {
        Q_INIT_RESOURCE(ElementNames);
        return true;
    }();
    (void)registered;
}

namespace {

// The names of the shipped language other than English, the one the keys are written in.
const QStringList &GermanNames()
{
    static const QStringList names = [] {
        InitShippedLanguages();
        TLingovox2000 german;
        QFile file(QStringLiteral(":/lang/german.itl"));
        if (file.open(QIODevice::ReadOnly))
            german.LoadDictionary(file);
        QStringList read{QString()};
        for (int z = 1; z <= PeriodicElementCount; ++z)
            read << german.Translate(QString::fromLatin1(FindElement(z)->NameKey));
        return read;
    }();
    return names;
}

} // namespace

QString ElementName(int z, const TTextLookup &text)
{
    const TElementRecord *element = FindElement(z);
    return element ? text(QString::fromLatin1(element->NameKey), {}) : QString();
}

int FindElementByName(const QString &name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return 0;
    if (const TElementRecord *bySymbol = FindElementBySymbol(wanted.toStdString()))
        return bySymbol->AtomicNumber;
    for (int z = 1; z <= PeriodicElementCount; ++z) {
        if (wanted.compare(QString::fromLatin1(FindElement(z)->NameKey), Qt::CaseInsensitive) ==
                0 ||
            wanted.compare(GermanNames().at(z), Qt::CaseInsensitive) == 0)
            return z;
    }
    return 0;
}

QString ElementListText(const TTextLookup &text)
{
    QString list;
    for (int z : ElementsWithLines())
        list += QStringLiteral("%1\t%2\t%3\n")
                    .arg(z)
                    .arg(QString::fromLatin1(FindElement(z)->Symbol), ElementName(z, text));
    return list;
}

int PrintElementList(const QString &languageFile)
{
    TLingovox2000 engine;
    if (!languageFile.isEmpty())
        engine.LoadLanguageFile(languageFile);
    QTextStream(stdout) << ElementListText(
        [&engine](const QString &key, const QStringList &arguments) {
            return engine.Translate(key, arguments);
        });
    return 0;
}
