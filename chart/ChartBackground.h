#pragma once
// What the chart shows behind its data: an image file or a coloured band (TBakGndImg).
#include "base/VEX_vexbase.h"
#include "platform/Colors.h"

#include <QObject>
#include <QString>
#include <cstdint>

// The coloured band behind the data (TBakGndImg::AreaMode): none, the part left of, right of,
// above or below a value, a vertical or horizontal stripe between two values, or a rectangle.
enum TBGAreaMode : std::uint8_t {
    bamNone,
    bamLeft,
    bamRight,
    bamTop,
    bamBottom,
    bamVStripe,
    bamHStripe,
    bamRect
};

// What is shown behind the data: an image file, or a coloured band in data units of layer 1.
class TBakGndImg : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(bool IncludePath READ IncludePath WRITE SetIncludePath)
    Q_PROPERTY(TBkgFill FillMode READ FillMode WRITE SetFillMode)
    Q_PROPERTY(TBGAreaMode AreaMode READ AreaMode WRITE SetAreaMode)
    Q_PROPERTY(TColor AreaColor READ AreaColor WRITE SetAreaColor)
    Q_PROPERTY(double AreaLeft READ AreaLeft WRITE SetAreaLeft)
    Q_PROPERTY(double AreaRight READ AreaRight WRITE SetAreaRight)
    Q_PROPERTY(double AreaTop READ AreaTop WRITE SetAreaTop)
    Q_PROPERTY(double AreaBottom READ AreaBottom WRITE SetAreaBottom)

public:
    // AreaColor after construction (light grey).
    static constexpr TColor DefaultAreaColor = 0xDDDDDD;

    // No image and no band.
    explicit TBakGndImg(QObject *parent = nullptr);

    // The image file shown behind the data; empty for none.
    QString Name() const { return name_; }
    // Whether Name keeps its folder.
    bool IncludePath() const { return includePath_; }
    // How the image fills the plot: as it is, stretched or tiled.
    TBkgFill FillMode() const { return fillMode_; }
    // The coloured band shown instead of an image, in data units of layer 1.
    TBGAreaMode AreaMode() const { return areaMode_; }
    // Colour of the band.
    TColor AreaColor() const { return areaColor_; }
    // Edges of the band in data units of layer 1 (which of them count depends on
    // AreaMode).
    double AreaLeft() const { return areaLeft_; }
    double AreaRight() const { return areaRight_; }
    double AreaTop() const { return areaTop_; }
    double AreaBottom() const { return areaBottom_; }

    // Without IncludePath only the file-name part is kept.
    void SetName(const QString &value);
    // Switching it off cuts the current name to its file-name part at once.
    void SetIncludePath(bool value);
    void SetFillMode(TBkgFill value);
    void SetAreaMode(TBGAreaMode value);
    void SetAreaColor(TColor value);
    void SetAreaLeft(double value);
    void SetAreaRight(double value);
    void SetAreaTop(double value);
    void SetAreaBottom(double value);

    // Copies the settings of another TBakGndImg and notifies once; any other source is refused
    // with the generic assignment error.
    void Assign(const QObject *source);

    // The file-name part of a path: everything after the last '/' or '\'.
    static QString FileNamePart(const QString &path);

    // Not published: the owner's change handler.
    TNotifyEvent OnChange;

private:
    void Changed();

    QString name_;
    bool includePath_ = false;
    TBkgFill fillMode_ = bfStretch;
    TBGAreaMode areaMode_ = bamNone;
    TColor areaColor_ = DefaultAreaColor;
    double areaLeft_ = -1.0;
    double areaRight_ = 1.0;
    double areaTop_ = 1.0;
    double areaBottom_ = -1.0;
};
