// text-compare: draws random text scenes through the canvas and through a plain painter and
// reports every scene whose two pictures differ.
//
//   text-compare [--first SEED] [--count N] [--out FOLDER]
//
// Seeds run from --first (0) for --count scenes (1000); with --out, the two pictures of every
// differing scene are written there as <seed>-canvas.png and <seed>-painter.png. The exit status
// is 1 when any scene differs, 2 for a bad argument.
#include "platform/Fonts.h"
#include "tools/text-compare/TextScenes.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterFontSubstitutes();

    unsigned long long first = 0;
    unsigned long long count = 1000;
    QString out;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        bool ok = i + 1 < args.size();
        if (ok && arg == QStringLiteral("--first"))
            first = args[++i].toULongLong(&ok);
        else if (ok && arg == QStringLiteral("--count"))
            count = args[++i].toULongLong(&ok);
        else if (ok && arg == QStringLiteral("--out"))
            out = args[++i];
        else
            ok = false;
        if (!ok || first > 0xFFFFFFFFull || count > 0x100000000ull - first) {
            std::fprintf(stderr, "usage: text-compare [--first SEED] [--count N] [--out FOLDER]\n");
            return 2;
        }
    }
    if (!out.isEmpty() && !QDir().mkpath(out)) {
        std::fprintf(stderr, "text-compare: cannot make the folder %s\n", qPrintable(out));
        return 2;
    }

    unsigned long long differing = 0;
    for (unsigned long long seed = first; seed < first + count; ++seed) {
        const TTextScene scene = TextScenes::MakeScene(static_cast<std::uint32_t>(seed));
        const QImage canvas = TextScenes::DrawThroughCanvas(scene);
        const QImage painter = TextScenes::DrawThroughPainter(scene);
        const int pixels = TextScenes::DifferingPixels(canvas, painter);
        if (pixels == 0)
            continue;
        ++differing;
        std::printf("%s: %d pixels differ\n", qPrintable(TextScenes::Describe(scene)), pixels);
        if (!out.isEmpty()) {
            const QString stem = QDir(out).filePath(QString::number(seed));
            canvas.save(stem + QStringLiteral("-canvas.png"));
            painter.save(stem + QStringLiteral("-painter.png"));
        }
    }
    std::printf("%llu scenes from seed %llu: %llu differ\n", count, first, differing);
    return differing == 0 ? 0 : 1;
}
