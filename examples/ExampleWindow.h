#pragma once
// The end of every example's main(): show the window and run it until it is closed, or, with
// "--picture FILE", write what the window shows into a PNG file and leave at once (this is how
// the examples are tried without a display: QT_QPA_PLATFORM=offscreen).
#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QWidget>
#include <cstdio>

inline int RunExample(QApplication &app, QWidget &window)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption picture(
        QStringLiteral("picture"), QStringLiteral("Write the window into <file> (PNG) and leave."),
        QStringLiteral("file"));
    parser.addOption(picture);
    parser.process(app);

    window.show();
    if (!parser.isSet(picture))
        return app.exec();

    QCoreApplication::processEvents();
    const QString file = parser.value(picture);
    if (!window.grab().toImage().save(file, "PNG")) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
