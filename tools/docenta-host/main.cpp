// docenta-host: a stand-in for the textbook viewer, for tests and demonstrations.
#include "HostStandIn.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

namespace {

THostOptions ParseOptions(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in for the textbook viewer."));
    parser.addHelpOption();
    const QCommandLineOption suffix(QStringLiteral("suffix"),
                                    QStringLiteral("Suffix of the window class and name."),
                                    QStringLiteral("text"));
    const QCommandLineOption registry(QStringLiteral("registry"),
                                      QStringLiteral("Registry file to write ViewerHandle into."),
                                      QStringLiteral("file"));
    const QCommandLineOption files(QStringLiteral("files"),
                                   QStringLiteral("Directory whose files are served."),
                                   QStringLiteral("directory"));
    const QCommandLineOption settings(QStringLiteral("settings"),
                                      QStringLiteral("File of Name=Value parameters."),
                                      QStringLiteral("file"));
    const QCommandLineOption silent(QStringLiteral("silent"),
                                    QStringLiteral("Never answer a request."));
    const QCommandLineOption late(QStringLiteral("late-replies"),
                                  QStringLiteral("Send replies this many milliseconds late."),
                                  QStringLiteral("ms"));
    const QCommandLineOption entity(QStringLiteral("entity"),
                                    QStringLiteral("A known program: handle:lock:exe:title."),
                                    QStringLiteral("record"));
    const QCommandLineOption quiet(QStringLiteral("quiet"),
                                   QStringLiteral("Report only readiness, not every request."));
    const QCommandLineOption allowExecute(
        QStringLiteral("allow-execute"),
        QStringLiteral("Start the programs that clients ask for (for tests only)."));
    parser.addOptions(
        {suffix, registry, files, settings, silent, late, entity, quiet, allowExecute});
    parser.process(app);

    THostOptions options;
    options.Suffix = parser.value(suffix);
    options.RegistryFile = parser.value(registry);
    options.FilesDirectory = parser.value(files);
    options.SettingsFile = parser.value(settings);
    options.Silent = parser.isSet(silent);
    options.LateReplyMs = parser.isSet(late) ? parser.value(late).toInt() : -1;
    options.Entities = parser.values(entity);
    options.Quiet = parser.isSet(quiet);
    options.AllowExecute = parser.isSet(allowExecute);
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    THostStandIn host(ParseOptions(app));
    QString error;
    if (!host.Start(&error)) {
        std::fprintf(stderr, "docenta-host: %s\n", qPrintable(error));
        return 1;
    }
    // Commands arrive on standard input, one per line; its end ends the stand-in.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof(buffer));
        if (got <= 0) {
            input.setEnabled(false);
            QCoreApplication::exit(0);
            return;
        }
        pending.append(buffer, got);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            host.RunCommand(line);
        }
    });
    return app.exec();
}
