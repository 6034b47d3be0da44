#include "app/Screenshots.h"

QImage RenderAboutClientArea(TFrmAbout &about)
{
    about.FormShow();
    QImage image(TFrmAbout::ClientWidth, TFrmAbout::ClientHeight, QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    image.fill(Qt::white);
    // Rendering needs no window on screen, so the dialog is never shown (nor its show event run).
    about.render(&image);
    return image;
}

QImage RenderAboutAtStart(const TAboutLookup &translate,
                          const TComponentTranslator &translateComponent)
{
    TFrmAbout about;
    FillAboutAtStart(about, translate, translateComponent);
    return RenderAboutClientArea(about);
}

bool WriteAboutScreenshot(const QString &file, TFrmAbout &about)
{
    return RenderAboutClientArea(about).save(file, "PNG");
}

bool WriteAboutScreenshot(const QString &file, const TAboutLookup &translate,
                          const TComponentTranslator &translateComponent)
{
    return RenderAboutAtStart(translate, translateComponent).save(file, "PNG");
}
