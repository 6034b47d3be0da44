#pragma once
// TCustomTextLabel: the behaviour of a chart's text labels (published as TTextLabel).
#include "base/VEX_vexbase.h"
#include "platform/Canvas.h"

#include <QObject>
#include <QString>
#include <QStringList>

// Behaviour of the chart's text labels: a caption anchored at a point given in data units of a
// layer, in control pixels, or a mix of both (AttachToData). The published class is TTextLabel.
class TCustomTextLabel : public QObject
{
    Q_OBJECT

public:
    // A visible, plain label at (100, 10) in pixels, without caption.
    explicit TCustomTextLabel(QObject *parent = nullptr);

    // Position of the anchor point: data units of Layer or pixels, by AttachToData.
    double PosX() const { return posX_; }
    double PosY() const { return posY_; }
    // The layer whose data units the position uses.
    int Layer() const { return layer_; }
    // Offset of the shadow (mode tlShadow), in pixels, and its colour.
    int ShadowDx() const { return shadowDx_; }
    int ShadowDy() const { return shadowDy_; }
    // Colour of the shadow.
    TColor ColorShadow() const { return colorShadow_; }
    // Horizontal and vertical placement of the text on the anchor point.
    TAlignment Alignment() const { return alignment_; }
    TVerticalAlignment VerticalAlignment() const { return verticalAlignment_; }
    // Which coordinates are data units (the others are pixels).
    TTxtLblAttachMode AttachToData() const { return attachToData_; }
    // Background colour (unless Transparent) and border colour (mode tlBox).
    TColor ColorBkg() const { return colorBkg_; }
    TColor ColorBorder() const { return colorBorder_; }
    // Whether the background is left out.
    bool Transparent() const { return transparent_; }
    // Font of the caption.
    TFont Font() const { return font_; }
    // The text; line feeds separate lines.
    QString Caption() const { return caption_; }
    // Look of the label; tlOff hides it.
    TTxtLblMode Mode() const { return mode_; }
    // Whether the label is drawn.
    bool Visible() const { return visible_; }

    // Every setter notifies once, even when the value is unchanged, except SetLayer with a
    // layer outside 1..16, which is ignored.
    void SetPosX(double value);
    void SetPosY(double value);
    void SetLayer(int value);
    void SetShadowDx(int value);
    void SetShadowDy(int value);
    void SetColorShadow(TColor value);
    void SetAlignment(TAlignment value);
    void SetVerticalAlignment(TVerticalAlignment value);
    void SetAttachToData(TTxtLblAttachMode value);
    void SetColorBkg(TColor value);
    void SetColorBorder(TColor value);
    void SetTransparent(bool value);
    void SetFont(const TFont &value);
    // Control characters other than the line feed become spaces; line feeds separate lines.
    void SetCaption(const QString &value);
    void SetMode(TTxtLblMode value);
    void SetVisible(bool value);

    // The caption split at its line feeds.
    QStringList CaptionLines() const;

    // Copies the settings of another label and notifies once; the owner's notification is kept.
    // Any other source is refused with the generic assignment error.
    void Assign(const QObject *source);

    // Fired after every change; the owning chart repaints.
    TNotifyEvent OnChange;

private:
    void Changed();

    double posX_ = 100.0;
    double posY_ = 10.0;
    int layer_ = 1;
    int shadowDx_ = 0;
    int shadowDy_ = 0;
    TColor colorShadow_ = clGray;
    TAlignment alignment_ = taCenter;
    TVerticalAlignment verticalAlignment_ = vaBottom;
    TTxtLblAttachMode attachToData_ = tlamNone;
    TColor colorBkg_ = clSilver;
    TColor colorBorder_ = clBlack;
    bool transparent_ = false;
    TFont font_;
    QString caption_;
    TTxtLblMode mode_ = tlsimple;
    bool visible_ = true;
};
