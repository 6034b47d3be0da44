#include "app/LanguageFileReport.h"

#include "translate/Lingovox2000.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTextStream>

namespace {

const QString ProblemKey = QStringLiteral("The language file <%1%> was not used: <%2%>");
const QString HostFileName = QStringLiteral("from the host");

} // namespace

QString LanguageFileProblem(TLingovox2000 &engine)
{
    if (engine.LastError().isEmpty())
        return QString();
    const QString file =
        engine.LastFileName().isEmpty()
            ? HostFileName
            : QLatin1Char('"') + QDir::toNativeSeparators(engine.LastFileName()) + QLatin1Char('"');
    return engine.Translate(ProblemKey, {file, engine.LastError()});
}

void ReportLanguageFileProblem(TLingovox2000 &engine, bool messageBox)
{
    const QString message = LanguageFileProblem(engine);
    if (message.isEmpty())
        return;
    QTextStream(stderr) << "lumera: " << message << "\n";
    if (messageBox)
        QMessageBox::warning(nullptr, QApplication::applicationDisplayName(), message);
}
