#include "app/screenshot/Screenshots.h"

#include "app/screenshot/PngFile.h"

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
    return WritePng(RenderAboutClientArea(about), file);
}

bool WriteAboutScreenshot(const QString &file, const TAboutLookup &translate,
                          const TComponentTranslator &translateComponent)
{
    return WritePng(RenderAboutAtStart(translate, translateComponent), file);
}
