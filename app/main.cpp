// The whole program: the command line, then a picture on request or the application with its
// start-up and message loop.
#include "app/CommandLine.h"
#include "app/ElementNames.h"
#include "app/LanguageChoice.h"
#include "app/LineListFile.h"
#include "app/Startup.h"
#include "app/screenshot/MainScreenshot.h"
#include "app/ulumera.h"
#include "host/QuorlinDemon.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>
#include <csignal>
#include <cstdlib>
#include <memory>

namespace {

// The program file before the application object exists (which would otherwise say it).
QString ProgramFileOfProcess()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QStringList ArgumentsAfterProgramName(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int RefuseCommandLine(const QString &error)
{
    QTextStream(stderr) << "lumera: " << error << "\n"
                        << "Try 'lumera --help' for more information.\n";
    return UsageExitStatus;
}

// A window needs a display, unless a platform is named explicitly (such as "offscreen").
bool CanOpenWindows()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QtMessageHandler previousMessageHandler = nullptr;

// The toolkit ends the process with abort() (and a core dump) when it cannot open the display
// it is pointed at; this handler ends it with the program's line and the usage status instead.
void EndOnFatalMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        if (previousMessageHandler)
            previousMessageHandler(type, context, message);
        else
            QTextStream(stderr) << qFormatLogMessage(type, context, message) << "\n";
        return;
    }
    QTextStream(stderr) << "lumera: cannot open the display: "
                        << message.section(QLatin1Char('\n'), 0, 0) << "\n";
    std::_Exit(UsageExitStatus);
}

int RunWindow(const QString &languageFile, const TCommandLine &commandLine)
{
    TStartupOptions options;
    options.LanguageFile = languageFile;
    std::unique_ptr<TLumeraStartup> startup;
    try {
        startup = std::make_unique<TLumeraStartup>(options);
    } catch (const EDocenta &error) {
        ReportStartupError(QString::fromStdString(error.what()), ShowsWindows());
        return 1;
    }
    // The size, state and projector switch of the last run.
    startup->FrmLumera().RestoreWindowState();
    startup->FrmLumera().show();
    // A quit that came before the message loop runs (during the About dialog) ends here.
    if (startup->ClientGone())
        return 0;
    startup->FrmLumera().RestoreLineList();
    if (commandLine.Quiz) {
        TFrmLumera &window = startup->FrmLumera();
        window.ShowLessonPanel();
        if (const auto &round = commandLine.Round; round && round->HasSeed)
            window.StartLesson(round->Seed, round->Level, round->Count);
    }
    return QApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    // A write beyond the file-size limit fails with an error the writer reports (the old file
    // stays) instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QString error;
    const std::optional<TCommandLine> commandLine =
        ParseCommandLine(ArgumentsAfterProgramName(argc, argv), error);
    if (!commandLine)
        return RefuseCommandLine(error);
    if (commandLine->Help) {
        QTextStream(stdout) << CommandLineHelp();
        return 0;
    }
    if (commandLine->Version) {
        QTextStream(stdout) << VersionText();
        return 0;
    }
    if (commandLine->LineList)
        return RunLineList(*commandLine->LineList);
    QString languageFile;
    if (!commandLine->Language.isEmpty()) {
        const std::optional<QString> file =
            LanguageOptionFile(ProgramFileOfProcess(), commandLine->Language, error);
        if (!file)
            return RefuseCommandLine(error);
        languageFile = *file;
    }
    if (commandLine->Identify)
        return RunIdentify(*commandLine->Identify);
    if (commandLine->Answers)
        return RunAnswers(*commandLine->Round, languageFile);
    if (commandLine->ListElements)
        return PrintElementList(languageFile.isEmpty()
                                    ? ChooseLanguageFile(ProgramFileOfProcess(), SystemEnvironment)
                                    : languageFile);

    if (commandLine->Screenshot) {
        ChooseScreenshotPlatform();
    } else if (!CanOpenWindows()) {
        QTextStream(stderr) << "lumera: no display to open the window on (neither DISPLAY nor "
                               "WAYLAND_DISPLAY is set); --screenshot FILE.png needs none\n";
        return UsageExitStatus;
    }
    previousMessageHandler = qInstallMessageHandler(EndOnFatalMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(previousMessageHandler);
    RegisterFontSubstitutes();
    if (commandLine->Screenshot)
        return RunScreenshot(*commandLine->Screenshot, languageFile);
    return RunWindow(languageFile, *commandLine);
}
