#include "app/AboutBox.h"
#include "app/MainScreenshot.h"
#include "app/ulumera.h"
#include "platform/Fonts.h"

#include <QApplication>

int main(int argc, char **argv)
{
    const bool screenshot = WantsScreenshot(argc, argv);
    if (screenshot)
        ChooseScreenshotPlatform();
    QApplication app(argc, argv);
    RegisterFontSubstitutes();
    if (screenshot)
        return RunScreenshot(app.arguments().mid(1));

    TFrmLumera window;
    TFrmAbout about(&window);
    window.FrmAbout = &about;
    window.show();
    return app.exec();
}
