// Build step: the program's icon in the sizes desktops look for, scaled from the one picture.
// Usage: lumera-icon-sizes ICON.png OUTPUT-DIR SIZE...; writes
// OUTPUT-DIR/SIZExSIZE/apps/lumera.png.
#include <QDir>
#include <QImage>
#include <QTextStream>

int main(int argc, char **argv)
{
    QTextStream err(stderr);
    if (argc < 4) {
        err << "usage: lumera-icon-sizes ICON.png OUTPUT-DIR SIZE...\n";
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        err << "lumera-icon-sizes: cannot read " << argv[1] << "\n";
        return 1;
    }
    const QDir output(QString::fromLocal8Bit(argv[2]));
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLatin1(argv[i]).toInt(&ok);
        if (!ok || size <= 0) {
            err << "lumera-icon-sizes: bad size " << argv[i] << "\n";
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QImage scaled =
            icon.size() == QSize(size, size)
                ? icon
                : icon.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!output.mkpath(folder) ||
            !scaled.save(output.filePath(folder + QStringLiteral("/lumera.png")), "PNG")) {
            err << "lumera-icon-sizes: cannot write the " << size << " pixel icon\n";
            return 1;
        }
    }
    return 0;
}
