#pragma once
// TCrossHair: one crosshair of a chart.
#include "base/VEX_vexbase.h"

#include <QObject>
#include <QString>

// One crosshair of the chart: a horizontal line, a vertical line or both through a point given
// in data units of a layer.
class TCrossHair : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double PosX READ PosX WRITE SetPosX)
    Q_PROPERTY(double PosY READ PosY WRITE SetPosY)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Layer READ Layer WRITE SetLayer)
    Q_PROPERTY(TCrossHMode Mode READ Mode WRITE SetMode)
    Q_PROPERTY(TPenStyle LineType READ LineType WRITE SetLineType)
    Q_PROPERTY(int LineWid READ LineWid WRITE SetLineWid)

public:
    // A black, solid, one pixel wide crosshair that is off, at (0, 0) of layer 1.
    explicit TCrossHair(QObject *parent = nullptr);

    // Position in data units of Layer.
    double PosX() const { return posX_; }
    double PosY() const { return posY_; }
    // Colour of the lines.
    TColor Color() const { return color_; }
    // The layer whose data units PosX and PosY are.
    int Layer() const { return layer_; }
    // Which lines are drawn.
    TCrossHMode Mode() const { return mode_; }
    // Line style and width in pixels.
    TPenStyle LineType() const { return lineType_; }
    int LineWid() const { return lineWid_; }

    // Every setter notifies once, even when the value is unchanged.
    void SetPosX(double value);
    void SetPosY(double value);
    void SetColor(TColor value);
    // Limited to the layers 1..16.
    void SetLayer(int value);
    void SetMode(TCrossHMode value);
    void SetLineType(TPenStyle value);
    void SetLineWid(int value);

    // Copies the settings of another crosshair and notifies once; the owner's notification is
    // kept. Any other source is refused with the generic assignment error.
    void Assign(const QObject *source);

    // Fired after every change; the owning chart repaints.
    TNotifyEvent OnChange;

private:
    void Changed();

    double posX_ = 0.0;
    double posY_ = 0.0;
    TColor color_ = clBlack;
    TCrossHMode mode_ = chOff;
    TPenStyle lineType_ = psSolid;
    int lineWid_ = 1;
    int layer_ = 1;
};
