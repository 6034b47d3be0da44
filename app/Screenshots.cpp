#include "app/Screenshots.h"

QImage RenderAboutAtStart(const TAboutLookup &translate,
                          const TComponentTranslator &translateComponent)
{
    TFrmAbout about;
    FillAboutAtStart(about, translate, translateComponent);
    // Shown off screen, so the show-time placement runs exactly as it does for the user.
    about.setAttribute(Qt::WA_DontShowOnScreen);
    about.show();
    QImage image(TFrmAbout::ClientWidth, TFrmAbout::ClientHeight, QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    image.fill(Qt::white);
    about.render(&image);
    about.hide();
    return image;
}

bool WriteAboutScreenshot(const QString &file, const TAboutLookup &translate,
                          const TComponentTranslator &translateComponent)
{
    return RenderAboutAtStart(translate, translateComponent).save(file, "PNG");
}
