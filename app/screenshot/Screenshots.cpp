#include "app/screenshot/Screenshots.h"

#include "app/screenshot/PngFile.h"

#include <cmath>

QImage PictureImage(int width, int height, double scale)
{
    QImage image(static_cast<int>(std::ceil(width * scale)),
                 static_cast<int>(std::ceil(height * scale)), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    return image;
}

QImage RenderAboutClientArea(TFrmAbout &about, double scale)
{
    about.FormShow();
    QImage image = PictureImage(TFrmAbout::ClientWidth, TFrmAbout::ClientHeight, scale);
    // Rendering needs no window on screen, so the dialog is never shown (nor its show event run).
    about.render(&image);
    return image;
}

QImage RenderAboutAtStart(const TAboutLookup &translate,
                          const TComponentTranslator &translateComponent, double scale)
{
    TFrmAbout about;
    FillAboutAtStart(about, translate, translateComponent);
    return RenderAboutClientArea(about, scale);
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
