// Copying and saving the chart's picture.
#include "app/PictureActions.h"

#include "chart/VEX_didazi.h"
#include "platform/SafeFile.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMessageBox>
#include <QPainter>
#include <QStandardPaths>
#include <QWidget>
#include <QtMath>
#include <utility>

namespace {

const QString DialogCaptionKey = QStringLiteral("Save picture");
const QString FilterKey = QStringLiteral("PNG images");
const QString FailureCaptionKey = QStringLiteral("Picture not saved");
const QString FailureTextKey = QStringLiteral("Picture could not be written");
const QString PngPattern = QStringLiteral(" (*.png)");
const QString PngSuffix = QStringLiteral("png");
const QString FallbackStem = QStringLiteral("spectrum");
// Space between the caption and the edges of its row, in pixels.
constexpr int CaptionMargin = 4;

QString AskWithDialog(QWidget *parent, const QString &caption, const QString &filter,
                      const QString &suggested)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QFileDialog dialog(parent, caption, QDir(folder).filePath(suggested), filter);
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

QAction *MakeSwitch(QObject *owner, const char *name, const char *caption)
{
    auto *action = new QAction(QLatin1String(caption), owner);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    return action;
}

bool PlainAscii(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

QAction *MakeAction(QObject *owner, const char *name, const char *caption, const QKeySequence &key)
{
    auto *action = new QAction(QLatin1String(caption), owner);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

QImage CaptionedPicture(const QImage &picture, const QString &caption, const QFont &font)
{
    const qreal ratio = picture.devicePixelRatio();
    const QFontMetrics metrics(font);
    const int width = qRound(picture.width() / ratio);
    const int height = qRound(picture.height() / ratio);
    const int row = metrics.height() + 2 * CaptionMargin;
    QImage captioned(picture.width(), picture.height() + qCeil(row * ratio), QImage::Format_RGB32);
    captioned.setDevicePixelRatio(ratio);
    captioned.fill(Qt::white);
    QPainter painter(&captioned);
    painter.drawImage(QPoint(0, 0), picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRect text(CaptionMargin, height + CaptionMargin, width - 2 * CaptionMargin,
                     metrics.height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(caption, Qt::ElideRight, text.width()));
    return captioned;
}

QString FileNameStem(const QString &text)
{
    QString stem;
    bool gap = false;
    for (const QChar c : text.toLower()) {
        if (PlainAscii(c)) {
            if (gap && !stem.isEmpty())
                stem += QLatin1Char('-');
            stem += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return stem;
}

TPictureActions::TPictureActions(QWidget *window, TCustomDIdazi *chart, TTextLookup text,
                                 TDescribe describe)
    : QObject(window), AskFileName(AskWithDialog), ReportError(WarnWithMessageBox), window_(window),
      chart_(chart), text_(std::move(text)), describe_(std::move(describe)),
      copyAction_(MakeAction(this, "ActCopyPicture", "LX_Copy picture", QKeySequence::Copy)),
      saveAction_(MakeAction(this, "ActSavePicture", "LX_Save picture...", QKeySequence::Save)),
      captionAction_(MakeSwitch(this, "ActPictureCaption", "LX_With caption"))
{
    setObjectName(QStringLiteral("PictureActions"));
    connect(copyAction_, &QAction::triggered, this, [this] { CopyPicture(); });
    connect(saveAction_, &QAction::triggered, this, [this] { SavePicture(); });
    for (QWidget *owner : {window_, static_cast<QWidget *>(chart_)}) {
        owner->addAction(copyAction_);
        owner->addAction(saveAction_);
        owner->addAction(captionAction_);
    }
    chart_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

QImage TPictureActions::Picture() const
{
    const QImage shown = chart_->ScreenImage();
    if (!captionAction_->isChecked() || !describe_)
        return shown;
    return CaptionedPicture(shown, describe_().Caption, window_->font());
}

QString TPictureActions::SuggestedFileName() const
{
    QString stem = describe_ ? FileNameStem(describe_().FileStem) : QString();
    if (stem.isEmpty())
        stem = FallbackStem;
    return stem + QLatin1Char('.') + PngSuffix;
}

void TPictureActions::CopyPicture()
{
    QGuiApplication::clipboard()->setImage(Picture());
}

bool TPictureActions::SavePicture()
{
    const QString path = AskFileName(window_, text_(DialogCaptionKey, {}),
                                     text_(FilterKey, {}) + PngPattern, SuggestedFileName());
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
