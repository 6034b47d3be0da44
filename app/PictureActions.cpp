// Copying and saving the chart's picture.
#include "app/PictureActions.h"

#include "chart/VEX_didazi.h"
#include "platform/SafeFile.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMessageBox>
#include <QStandardPaths>
#include <QWidget>
#include <utility>

namespace {

const QString DialogCaptionKey = QStringLiteral("Save picture");
const QString FilterKey = QStringLiteral("PNG images");
const QString FailureCaptionKey = QStringLiteral("Picture not saved");
const QString FailureTextKey = QStringLiteral("Picture could not be written");
const QString PngPattern = QStringLiteral(" (*.png)");
const QString PngSuffix = QStringLiteral("png");
const QString SuggestedName = QStringLiteral("spectrum.png");

QString AskWithDialog(QWidget *parent, const QString &caption, const QString &filter)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QFileDialog dialog(parent, caption, QDir(folder).filePath(SuggestedName), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(PngSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void WarnWithMessageBox(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox::warning(parent, caption, text);
}

QAction *MakeAction(QObject *owner, const char *name, const char *caption,
                    QKeySequence::StandardKey key)
{
    auto *action = new QAction(QLatin1String(caption), owner);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

} // namespace

TPictureActions::TPictureActions(QWidget *window, TCustomDIdazi *chart, TTextLookup text)
    : QObject(window), AskFileName(AskWithDialog), ReportError(WarnWithMessageBox), window_(window),
      chart_(chart), text_(std::move(text)),
      copyAction_(MakeAction(this, "ActCopyPicture", "LX_Copy picture", QKeySequence::Copy)),
      saveAction_(MakeAction(this, "ActSavePicture", "LX_Save picture...", QKeySequence::Save))
{
    setObjectName(QStringLiteral("PictureActions"));
    connect(copyAction_, &QAction::triggered, this, [this] { CopyPicture(); });
    connect(saveAction_, &QAction::triggered, this, [this] { SavePicture(); });
    window_->addAction(copyAction_);
    window_->addAction(saveAction_);
    chart_->addAction(copyAction_);
    chart_->addAction(saveAction_);
    chart_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

QImage TPictureActions::Picture() const
{
    return chart_->ScreenImage();
}

void TPictureActions::CopyPicture()
{
    QGuiApplication::clipboard()->setImage(Picture());
}

bool TPictureActions::SavePicture()
{
    const QString path =
        AskFileName(window_, text_(DialogCaptionKey, {}), text_(FilterKey, {}) + PngPattern);
    if (path.isEmpty())
        return false;
    QString reason;
    if (WritePicture(path, reason))
        return true;
    ReportError(window_, text_(FailureCaptionKey, {}),
                text_(FailureTextKey, {QDir::toNativeSeparators(path), reason}));
    return false;
}

bool TPictureActions::WritePicture(const QString &path, QString &reason) const
{
    // The whole file in memory first: the writer below checks every step of getting it onto the
    // disk (a save file's commit may report success on a full disk).
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, PngSuffix.toLatin1());
    if (!writer.write(Picture())) {
        reason = writer.errorString();
        return false;
    }
    reason = WriteFileSafely(path, bytes);
    return reason.isEmpty();
}
