#include "app/VEX_urllab.h"

#include "app/UrlLabAccessible.h"
#include "platform/AsciiText.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMouseEvent>

namespace {

// Only blanks count: a tab or a line break around an address is kept, as typed.
QString TrimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// The schemes the desktop is asked to open. Anything else, a local file or program above all, is
// refused: an address comes from a language file, and a click must never run what it names.
bool IsWebOrMailAddress(const QString &url)
{
    const QString lower = AsciiLower(url);
    for (const char *scheme : {"http://", "https://", "mailto:"}) {
        if (lower.startsWith(QLatin1String(scheme)))
            return true;
    }
    return false;
}

Qt::Alignment ToQtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignTop;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignTop;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// Shows the busy cursor on a widget for as long as it lives, then puts back what was there
// (an own cursor or the inherited one).
class TBusyCursor
{
public:
    explicit TBusyCursor(QWidget *widget)
        : widget_(widget), hadOwn_(widget->testAttribute(Qt::WA_SetCursor)),
          saved_(widget->cursor())
    {
        widget_->setCursor(Qt::BusyCursor);
        // Let the new cursor reach the screen before the shell takes its time; user input waits,
        // so a second click cannot run inside this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~TBusyCursor()
    {
        if (hadOwn_)
            widget_->setCursor(saved_);
        else
            widget_->unsetCursor();
    }
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;

private:
    QWidget *widget_;
    bool hadOwn_;
    QCursor saved_;
};

} // namespace

TUrlLab::TUrlLab(QWidget *parent) : QLabel(parent)
{
    InstallUrlLabAccessibility();
    // Captions are shown as they stand: no rich text, no "&" accelerators, no buddy.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAlignment(ToQtAlignment(alignment_));
    setContentsMargins(0, 0, 0, 0);
    setMargin(0);
    setIndent(0);
    ApplyFont();
    fontActive_ = font_;
    normalFont_ = font_;
    ApplyAutoSize();
}

void TUrlLab::SetCaption(const QString &value)
{
    setText(value);
    ApplyAutoSize();
}

void TUrlLab::SetURL(const QString &value)
{
    url_ = TrimBlanks(value);
    RepaintIfVisible();
}

void TUrlLab::SetTaskParams(const QString &value)
{
    taskParams_ = TrimBlanks(value);
    RepaintIfVisible();
}

void TUrlLab::SetFont(const TFont &value)
{
    font_ = value;
    ApplyFont();
    ApplyAutoSize();
}

void TUrlLab::SetFontActive(const TFont &value)
{
    fontActive_ = value;
    RepaintIfVisible();
}

void TUrlLab::SetColor(TColor value)
{
    color_ = value;
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(value));
    setPalette(p);
    setAutoFillBackground(!transparent_);
}

void TUrlLab::SetTransparent(bool value)
{
    transparent_ = value;
    if (value)
        setAutoFillBackground(false);
    update();
}

void TUrlLab::SetAlignment(TAlignment value)
{
    alignment_ = value;
    setAlignment(ToQtAlignment(value));
}

void TUrlLab::SetAutoSize(bool value)
{
    autoSize_ = value;
    ApplyAutoSize();
}

void TUrlLab::SetWordWrap(bool value)
{
    setWordWrap(value);
    ApplyAutoSize();
}

void TUrlLab::Loaded()
{
    normalFont_ = font_;
}

void TUrlLab::Activate()
{
    try {
        Click();
    } catch (const EVEXURLLabError &error) {
        ReportClickError(error);
    }
}

void TUrlLab::Click()
{
    if (!url_.isEmpty()) {
        if (!IsWebOrMailAddress(url_))
            Fail(QStringLiteral("URL of URLLab is invalid"));
        OpenAddress();
    }
    if (OnClick)
        OnClick(this);
}

void TUrlLab::OpenAddress()
{
    TBusyCursor busy(this);
    // A browser that does not come up is the user's to notice; there is nothing to report.
    ShellOpenAddress(url_);
}

void TUrlLab::Fail(const QString &reason) const
{
    const QString message = QStringLiteral("Component \"%1\": %2").arg(objectName(), reason);
    throw EVEXURLLabError(message.toStdString());
}

void TUrlLab::ReportClickError(const EVEXError &error)
{
    if (OnClickError) {
        OnClickError(this, error);
        return;
    }
    QMessageBox::critical(window(), QApplication::applicationDisplayName(),
                          QString::fromStdString(error.what()));
}

void TUrlLab::ApplyFont()
{
    QLabel::setFont(font_.ToQFont());
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(font_.Color));
    setPalette(p);
}

// Like the toolkit's labels: a single line fits its text; a wrapped label keeps its width and
// grows or shrinks to the height of the wrapped text.
void TUrlLab::ApplyAutoSize()
{
    if (!autoSize_)
        return;
    if (wordWrap())
        resize(width(), heightForWidth(width()));
    else
        resize(sizeHint());
}

void TUrlLab::RepaintIfVisible()
{
    if (isVisible())
        update();
}

void TUrlLab::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter(this);
    if (isEnabled())
        SetFont(fontActive_);
}

void TUrlLab::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
    if (isEnabled())
        SetFont(normalFont_);
}

void TUrlLab::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
    }
}

void TUrlLab::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    const QPoint p = event->position().toPoint();
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(p);
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    if (click)
        Activate();
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TUrlLab::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    if (OnMouseMove) {
        const QPoint p = event->position().toPoint();
        OnMouseMove(this, event->modifiers(), p.x(), p.y());
    }
}

void TUrlLab::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (OnDblClick && event->button() == Qt::LeftButton)
        OnDblClick(this);
}

void TUrlLab::contextMenuEvent(QContextMenuEvent *event)
{
    bool handled = false;
    if (OnContextPopup)
        OnContextPopup(this, event->pos(), handled);
    if (handled)
        event->accept();
    else
        QLabel::contextMenuEvent(event);
}
