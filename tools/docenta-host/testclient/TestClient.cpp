// docenta-testclient: a minimal program carrying the host client, used by the host tests to
// exercise what only a separate process can show (single instance, quitting, start-up errors).
//
// Settings come from the environment so that the command line is exactly the parameters:
// DOCENTA_TEST_TITLE (application title), DOCENTA_TEST_USE_SERVER, DOCENTA_TEST_MULTISTART,
// DOCENTA_TEST_REFUSE_QUIT (each "1" to set). Events are reported on standard output.
#include "host/QuorlinDemon.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>

namespace {

void Report(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

bool Flag(const char *name)
{
    return qgetenv(name) == "1";
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QByteArray title = qgetenv("DOCENTA_TEST_TITLE");
    QApplication::setApplicationDisplayName(title.isEmpty() ? QStringLiteral("Docenta Test Client")
                                                            : QString::fromUtf8(title));
    QWidget window;
    try {
        auto *client = new TkdbDemonClient(&window);
        client->SetUseQuorlinServer(Flag("DOCENTA_TEST_USE_SERVER"));
        client->SetMultiStart(Flag("DOCENTA_TEST_MULTISTART"));
        client->SetAutoTranslate(false);
        client->OnParamsChange = [client](QObject *) {
            Report(QStringLiteral("params %1").arg(client->Params().mid(1).join(QLatin1Char('|'))));
        };
        client->OnQuitMsgReceived = [](QObject *, bool serverDown, bool &allowQuit) {
            allowQuit = !Flag("DOCENTA_TEST_REFUSE_QUIT");
            Report(QStringLiteral("quit-received %1 %2").arg(int(serverDown)).arg(int(allowQuit)));
        };
        client->Loaded();
    } catch (const EDocenta &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    window.show();
    Report(QStringLiteral("shown"));
    const int code = app.exec();
    Report(QStringLiteral("ended"));
    return code;
}
