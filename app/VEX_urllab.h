#pragma once
// TUrlLab: a label that behaves like a web link. It shows FontActive while the mouse is over it
// and, when clicked, opens its URL (a web or mail address) through the desktop. It never starts
// a program: the address may come from a language file, which must not be able to run anything.
#include "base/VEX_vexbase.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"

#include <QLabel>
#include <QString>
#include <functional>

class TUrlLab : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString URL READ URL WRITE SetURL)
    Q_PROPERTY(QString TaskParams READ TaskParams WRITE SetTaskParams)
    Q_PROPERTY(TFont Font READ Font WRITE SetFont)
    Q_PROPERTY(TFont FontActive READ FontActive WRITE SetFontActive)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    using TMouseEvent = std::function<void(QObject *sender, Qt::MouseButton button,
                                           Qt::KeyboardModifiers shift, int x, int y)>;
    using TMouseMoveEvent =
        std::function<void(QObject *sender, Qt::KeyboardModifiers shift, int x, int y)>;
    using TContextPopupEvent =
        std::function<void(QObject *sender, const QPoint &mousePos, bool &handled)>;
    using TErrorEvent = std::function<void(QObject *sender, const EVEXError &error)>;

    explicit TUrlLab(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &value);

    QString URL() const { return url_; }
    // Stored without leading and trailing blanks.
    void SetURL(const QString &value);

    // Parameters for a program named by URL. Kept for designs that set it; since no program is
    // ever started, nothing uses it. Stored without leading and trailing blanks.
    QString TaskParams() const { return taskParams_; }
    void SetTaskParams(const QString &value);

    // The font the label shows, colour included.
    TFont Font() const { return font_; }
    void SetFont(const TFont &value);

    TFont FontActive() const { return fontActive_; }
    void SetFontActive(const TFont &value);

    // The font put back when the mouse leaves; taken from Font when loading ends.
    TFont NormalFont() const { return normalFont_; }

    TColor Color() const { return color_; }
    void SetColor(TColor value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool WordWrap() const { return wordWrap(); }
    void SetWordWrap(bool value);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value) { setEnabled(value); }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool value) { setVisible(value); }

    // The owner calls this once its design-time values are all set.
    void Loaded();

    // Opens the URL through the desktop when it is an "http://", "https://" or "mailto:" address
    // (scheme in any case), then fires OnClick. Any other URL throws EVEXURLLabError
    // "Component "name": URL of URLLab is invalid" and OnClick is not fired. An address the
    // desktop cannot open is not reported. An empty URL only fires OnClick.
    void Click();
    // Clicks as the user does (mouse, keyboard, screen reader): an error goes to OnClickError
    // or a message box instead of being thrown.
    void Activate();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TContextPopupEvent OnContextPopup;
    // A click made with the mouse has no caller to catch its error: it goes here, or to a
    // message box when this is not assigned.
    TErrorEvent OnClickError;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void OpenAddress();
    [[noreturn]] void Fail(const QString &reason) const;
    void ReportClickError(const EVEXError &error);
    void ApplyFont();
    void ApplyAutoSize();
    void RepaintIfVisible();

    QString url_;
    QString taskParams_;
    TFont fontActive_;
    TFont normalFont_;
    TFont font_;
    TColor color_ = clBtnFace;
    bool transparent_ = false;
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool pressed_ = false;
};
