#include "app/AnswersCommand.h"

#include "app/CatalogueWiring.h"
#include "app/CommandLine.h"
#include "app/data/Elements.h"
#include "app/lesson/LessonLevels.h"
#include "translate/Lingovox2000.h"

#include <QTextStream>
#include <stdexcept>

namespace {

// A whole number in decimal digits only (no sign, no spaces), at most `maximum`.
bool ReadWholeNumber(const QString &text, std::uint64_t maximum, std::uint64_t &value)
{
    if (text.isEmpty() || text.size() > 20)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    bool ok = false;
    value = text.toULongLong(&ok, 10);
    return ok && value <= maximum;
}

} // namespace

bool ReadRoundSeed(const QString &text, TRoundRequest &request, QString &error)
{
    if (!ReadWholeNumber(text, UINT64_MAX, request.Seed)) {
        error = QStringLiteral("--seed must be a whole number from 0 to %1, not \"%2\"")
                    .arg(UINT64_MAX)
                    .arg(text);
        return false;
    }
    request.HasSeed = true;
    return true;
}

bool ReadRoundLevel(const QString &text, TRoundRequest &request, QString &error)
{
    std::uint64_t level = 0;
    if (!ReadWholeNumber(text, LastLessonLevel, level) || !IsLessonLevel(int(level))) {
        error = QStringLiteral("--level must be %1 to %2, not \"%3\"")
                    .arg(FirstLessonLevel)
                    .arg(LastLessonLevel)
                    .arg(text);
        return false;
    }
    request.Level = int(level);
    return true;
}

bool ReadRoundCount(const QString &text, TRoundRequest &request, QString &error)
{
    std::uint64_t count = 0;
    if (!ReadWholeNumber(text, MaxPuzzlesPerRound, count) || count < 1) {
        error =
            QStringLiteral("--count must be 1 to %1, not \"%2\"").arg(MaxPuzzlesPerRound).arg(text);
        return false;
    }
    request.Count = int(count);
    return true;
}

QString AnswerKeyOfRound(const TRoundRequest &request, const TTextLookup &text)
{
    return AnswerKeyText(MakeRound(request.Seed, request.Level, request.Count, ElementsWithLines()),
                         CatalogueNaming(text));
}

int RunAnswers(const TRoundRequest &request, const QString &languageFile)
{
    TLingovox2000 engine;
    if (!languageFile.isEmpty())
        engine.LoadLanguageFile(languageFile);
    try {
        QTextStream(stdout) << AnswerKeyOfRound(
            request, [&engine](const QString &key, const QStringList &arguments) {
                return engine.Translate(key, arguments);
            });
    } catch (const std::invalid_argument &error) {
        QTextStream(stderr) << "lumera: " << error.what() << "\n";
        return UsageExitStatus;
    }
    return 0;
}
