// Build step: the program's icon in the raster sizes desktops look for, each drawn from the
// scalable icon at its own size (so small sizes stay sharp and large ones are not scaled up).
// Usage: lumera-icon-sizes ICON.svg OUTPUT-DIR SIZE...; writes
// OUTPUT-DIR/SIZExSIZE/apps/lumera.png. With OUTPUT-DIR ending in ".png" and one size, writes that
// single file instead.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    if (argc < 4) {
        err << "usage: lumera-icon-sizes ICON.svg OUTPUT-DIR SIZE...\n";
        return 2;
    }
    QSvgRenderer icon(QString::fromLocal8Bit(argv[1]));
    if (!icon.isValid()) {
        err << "lumera-icon-sizes: cannot read " << argv[1] << "\n";
        return 1;
    }
    const QString target = QString::fromLocal8Bit(argv[2]);
    const bool singleFile = target.endsWith(QLatin1String(".png"));
    if (singleFile && argc != 4) {
        err << "lumera-icon-sizes: one size for one file\n";
        return 2;
    }
    const QDir output(target);
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLatin1(argv[i]).toInt(&ok);
        if (!ok || size <= 0 || size > 4096) {
            err << "lumera-icon-sizes: bad size " << argv[i] << "\n";
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            icon.render(&painter, QRectF(0, 0, size, size));
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString file =
            singleFile ? target : output.filePath(folder + QStringLiteral("/lumera.png"));
        if ((!singleFile && !output.mkpath(folder)) ||
            !image.convertToFormat(QImage::Format_ARGB32).save(file, "PNG")) {
            err << "lumera-icon-sizes: cannot write the " << size << " pixel icon\n";
            return 1;
        }
    }
    return 0;
}
