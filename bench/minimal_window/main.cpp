// The floor of the start-up benchmark: a Qt Widgets program that opens a window of the spectrum
// window's size, paints it once and ends. Given a file name, it also writes its painted window
// there as a PNG picture the way a careful program saves (a temporary file flushed to the disk,
// renamed over the target, the folder flushed), the floor of a start-up that saves its picture.
#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool WriteDurably(const QString &file, const QByteArray &data)
{
    const QByteArray target = QFile::encodeName(file);
    const QByteArray temporary = target + ".tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, data.constData(), size_t(data.size())) == data.size() &&
                         ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written ||
        std::rename(temporary.constData(), target.constData()) != 0)
        return false;
    const int folder = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

class TPaintOnce : public QWidget
{
public:
    explicit TPaintOnce(QString file) : file_(std::move(file)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Lumera Spectrum"));
        QMetaObject::invokeMethod(this, &TPaintOnce::Finish, Qt::QueuedConnection);
    }

private:
    void Finish()
    {
        if (!file_.isEmpty()) {
            QImage image(size(), QImage::Format_RGB32);
            render(&image);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            if (!image.save(&buffer, "PNG") || !WriteDurably(file_, bytes)) {
                QCoreApplication::exit(1);
                return;
            }
        }
        QCoreApplication::quit();
    }

    QString file_;
};

constexpr int WindowWidth = 787;
constexpr int WindowHeight = 259;

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    TPaintOnce window(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    window.resize(WindowWidth, WindowHeight);
    window.show();
    return QApplication::exec();
}
