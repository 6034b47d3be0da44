#pragma once
// Copying and saving the chart's picture: "Copy picture" (Ctrl+C) puts the chart as shown on the
// clipboard as an image, "Save picture..." (Ctrl+S) asks for a PNG file and writes it, and
// reports a failed write in a message box with the file and the reason. Both are actions of the
// window (for the shortcuts) and of the chart (for its context menu); their captions are "LX_"
// texts, so the window's translation reaches them.
//
// The file dialog and the message box are hooks, so that a caller (a test) can answer them
// without a modal dialog.
#include "app/WavelengthReadout.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;
class TCustomDIdazi;

class TPictureActions : public QObject
{
public:
    // (parent, caption, name filter) -> the chosen file, empty when the user cancelled.
    using TAskFileName =
        std::function<QString(QWidget *parent, const QString &caption, const QString &filter)>;
    // (parent, caption, text): tells the user what went wrong.
    using TReportError =
        std::function<void(QWidget *parent, const QString &caption, const QString &text)>;

    // Adds the actions to `window` and to `chart`, whose context menu shows them.
    TPictureActions(QWidget *window, TCustomDIdazi *chart, TTextLookup text);

    QAction *CopyAction() const { return copyAction_; }
    QAction *SaveAction() const { return saveAction_; }

    // The chart's picture as it is shown.
    QImage Picture() const;
    void CopyPicture();
    // Asks for the file and writes the picture; a failure is reported through ReportError.
    // Returns whether a file was written (false also when the user cancelled).
    bool SavePicture();
    // Writes the picture as PNG to `path`, replacing the file only when the whole picture has
    // been written. On failure `reason` says why.
    bool WritePicture(const QString &path, QString &reason) const;

    // A save dialog for PNG files unless replaced.
    TAskFileName AskFileName;
    // A warning message box unless replaced.
    TReportError ReportError;

private:
    QWidget *window_;
    TCustomDIdazi *chart_;
    TTextLookup text_;
    QAction *copyAction_;
    QAction *saveAction_;
};
