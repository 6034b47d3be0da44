#pragma once
// Pictures of the program's windows as they look at start-up, written without showing anything
// on screen (for headless runs and for checking the start-up texts).
#include "app/AboutBox.h"

#include <QImage>
#include <QString>

// The About dialog's client area (TFrmAbout::ClientWidth x ClientHeight, device pixel ratio 1),
// filled and translated as at start-up, after its show-time link placement.
QImage RenderAboutAtStart(const TAboutLookup &translate,
                          const TComponentTranslator &translateComponent);

// Writes RenderAboutAtStart to a PNG file; false when the file cannot be written.
bool WriteAboutScreenshot(const QString &file, const TAboutLookup &translate,
                          const TComponentTranslator &translateComponent);
