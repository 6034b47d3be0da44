#pragma once
// `lumera --screenshot FILE.png [--element ELEMENT] [--emission|--absorption] [--intensity]
// [--dark] [--range LOW HIGH] [--temperature K] [--velocity KMS] [--sun] [--size WxH]
// [--projector]`: a picture of the spectrum window as it appears after start-up at the given
// client size, made without a display. The whole start-up runs
// (host client, language file, translation, icon) except that the About dialog is not shown;
// `--screenshot-about FILE.png`, alone or with
// `--screenshot`, writes a picture of the About dialog's client area as the start-up leaves it.
// With `--quiz --seed N --level L` the window shows the first puzzle of that lesson round: the
// unknown spectrum above an empty comparison band, in the puzzle's own type unless `--emission` or
// `--absorption` chooses one.
#include "app/CommandLine.h"

#include <QImage>
#include <QString>

// The window's client area (at the requested device pixel ratio, chart at the top left) after
// start-up with the requested element, type, view options and view. Raises EDocenta when the host
// client cannot load.
QImage RenderMainWindow(const TScreenshotRequest &request, const QString &languageFile = {});

// Renders and writes the requested pictures, the start-up reading `languageFile` (empty: the
// automatic choice); messages go to standard error. Returns the exit status.
int RunScreenshot(const TScreenshotRequest &request, const QString &languageFile = {});

// Pictures are made on the offscreen platform, unless the caller named one.
void ChooseScreenshotPlatform();
