#pragma once
// Copying and saving the chart's picture: "Copy picture" (Ctrl+C) puts the chart as shown on the
// clipboard as an image, "Save picture..." (Ctrl+S) asks for a PNG file and writes it, and
// reports a failed write in a message box with the file and the reason. "With caption", a
// switch, writes what the picture shows (element, type and range) in a row under the chart in
// both, for a picture pasted into a worksheet. All three are actions of the window (for the
// shortcuts) and of the chart (for its context menu); their captions are "LX_" texts, so the
// window's translation reaches them. The save dialog suggests a file named after what is shown
// ("helium-absorption.png").
//
// The file dialog and the message box are hooks, so that a caller (a test) can answer them
// without a modal dialog.
#include "app/WavelengthReadout.h"

#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QKeySequence;
class QWidget;
class TCustomDIdazi;

// An action of a window: named, with an "LX_" caption the window's translation reaches and a
// shortcut that holds while the window is active. The caller adds it where it is offered.
QAction *MakeAction(QObject *owner, const char *name, const char *caption, const QKeySequence &key);

class TPictureActions : public QObject
{
public:
    // (parent, caption, name filter, suggested file name) -> the chosen file, empty when the user
    // cancelled.
    using TAskFileName = std::function<QString(QWidget *parent, const QString &caption,
                                               const QString &filter, const QString &suggested)>;
    // (parent, caption, text): tells the user what went wrong.
    using TReportError =
        std::function<void(QWidget *parent, const QString &caption, const QString &text)>;

    // What the picture shows: the text of its caption and the stem of its file name.
    struct TSubject
    {
        QString Caption;
        QString FileStem;
    };
    using TDescribe = std::function<TSubject()>;

    // Adds the actions to `window` and to `chart`, whose context menu shows them; `describe`
    // says what the chart shows.
    TPictureActions(QWidget *window, TCustomDIdazi *chart, TTextLookup text, TDescribe describe);

    QAction *CopyAction() const { return copyAction_; }
    QAction *SaveAction() const { return saveAction_; }
    // Checkable, off at creation.
    QAction *CaptionAction() const { return captionAction_; }

    // The chart's picture as it is shown, with the caption row under it when "With caption" is
    // on.
    QImage Picture() const;
    // The file name the save dialog suggests: the subject's stem, ASCII letters, digits and
    // hyphens only, with ".png"; "spectrum.png" when nothing of the stem is left.
    QString SuggestedFileName() const;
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
    TDescribe describe_;
    QAction *copyAction_;
    QAction *saveAction_;
    QAction *captionAction_;
};

// `picture` with a row under it, as wide as the picture, holding `caption` in `font` in black on
// white (cut with an ellipsis when it is wider than the picture); the picture's device pixel
// ratio is kept.
QImage CaptionedPicture(const QImage &picture, const QString &caption, const QFont &font);

// A file name stem of lower-case ASCII letters, digits and single hyphens from `text`: every run
// of other characters becomes one hyphen, none at either end ("Helium, absorption" gives
// "helium-absorption").
QString FileNameStem(const QString &text);
