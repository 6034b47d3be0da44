#pragma once
// Pictures of the program's windows as they look at start-up, made without showing anything on
// screen (for headless runs and for checking the start-up texts).
#include "app/AboutBox.h"

#include <QImage>
#include <QString>

// The client area of an About dialog (TFrmAbout::ClientWidth x ClientHeight, device pixel ratio
// 1) as it appears when shown: the show-time link placement runs first.
QImage RenderAboutClientArea(TFrmAbout &about);

// A new About dialog, filled and translated as at start-up, rendered as above.
QImage RenderAboutAtStart(const TAboutLookup &translate,
                          const TComponentTranslator &translateComponent);

// Writes the picture of the dialog to a PNG file; false when the file cannot be written.
bool WriteAboutScreenshot(const QString &file, TFrmAbout &about);
// The same for a new dialog as at start-up.
bool WriteAboutScreenshot(const QString &file, const TAboutLookup &translate,
                          const TComponentTranslator &translateComponent);
