// The floor of the start-up benchmark: a Qt Widgets program that opens a window of the spectrum
// window's size, paints it once and ends.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class TPaintOnce : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Lumera Spectrum"));
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
};

constexpr int WindowWidth = 787;
constexpr int WindowHeight = 259;

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    TPaintOnce window;
    window.resize(WindowWidth, WindowHeight);
    window.show();
    return QApplication::exec();
}
