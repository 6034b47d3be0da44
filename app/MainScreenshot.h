#pragma once
// `lumera --screenshot FILE.png [--element 1..6] [--emission|--absorption] [--range LOW HIGH]`:
// a picture of the spectrum window as it appears after start-up, made without a display. The
// whole start-up runs (host client, language file, translation, icon) except that the About
// dialog is not shown; `--screenshot-about FILE.png`, alone or with `--screenshot`, writes a
// picture of the About dialog's client area as the start-up leaves it.
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

class TFrmLumera;

struct TScreenshotRequest
{
    QString File;      // the window's picture; empty when only the About dialog is asked for
    QString AboutFile; // the About dialog's picture, if asked for
    int Element = 2;
    bool Emission = false;
    bool HasRange = false;
    double Low = 0.0;
    double High = 0.0;
};

// True when the program's arguments ask for a screenshot (checked before the application object
// exists, to pick the platform).
bool WantsScreenshot(int argc, char **argv);

// Reads the arguments that follow the program name. On a bad argument the result is empty and
// `error` says what is wrong.
std::optional<TScreenshotRequest> ParseScreenshotArguments(const QStringList &arguments,
                                                           QString &error);

// The window's client area (device pixel ratio 1, chart at the top left) after start-up with the
// requested element, type and view. Raises EDocenta when the host client cannot load.
QImage RenderMainWindow(const TScreenshotRequest &request);

// Parses, renders and writes the PNG; messages go to standard error. Returns the exit status.
int RunScreenshot(const QStringList &arguments);

// Without a display the offscreen platform is chosen, unless the caller named one.
void ChooseScreenshotPlatform();
