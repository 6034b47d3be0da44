#include "platform/Fonts.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    RegisterFontSubstitutes();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Lumera Spectrum"));
    window.resize(795, 600);
    window.show();
    return app.exec();
}
