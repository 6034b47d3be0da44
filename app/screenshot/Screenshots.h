#pragma once
// Pictures of the program's windows as they look at start-up, made without showing anything on
// screen (for headless runs and for checking the start-up texts).
#include "app/AboutBox.h"

#include <QImage>
#include <QString>

// A white picture of `width` x `height` pixels at device pixel ratio `scale`: the size in device
// pixels rounded up.
QImage PictureImage(int width, int height, double scale);

// The client area of an About dialog (TFrmAbout::ClientWidth x ClientHeight at device pixel
// ratio `scale`) as it appears when shown: the show-time link placement runs first.
QImage RenderAboutClientArea(TFrmAbout &about, double scale = 1.0);

// A new About dialog, filled and translated as at start-up, rendered as above.
QImage RenderAboutAtStart(const TAboutLookup &translate,
                          const TComponentTranslator &translateComponent, double scale = 1.0);

// Writes the picture of the dialog to a PNG file; false when the file cannot be written.
bool WriteAboutScreenshot(const QString &file, TFrmAbout &about);
// The same for a new dialog as at start-up.
bool WriteAboutScreenshot(const QString &file, const TAboutLookup &translate,
                          const TComponentTranslator &translateComponent);
