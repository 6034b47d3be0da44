#pragma once
// Base unit of the component library: enumerations shared by the chart and the scales, the
// date/time format object, and (with the chart's attachments) the crosshair and the text label
// base class.
#include "platform/Canvas.h"
#include "platform/Colors.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

// Errors callers can make are reported with exceptions of the library's own classes.
class EVEXError : public std::runtime_error
{
public:
    explicit EVEXError(const std::string &message) : std::runtime_error(message) {}
};

class EVEXDIdaziError : public EVEXError
{
public:
    using EVEXError::EVEXError;
};

class EVEXURLLabError : public EVEXError
{
public:
    using EVEXError::EVEXError;
};

// The component library's generic refusal of an assignment between unrelated classes.
class EConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Builds the generic assignment error: "Cannot assign a <source> to a <target>".
EConvertError AssignError(const QObject *source, const QObject *target);

// Number of data coordinate systems (layers) of a chart, numbered 1 to 16; display items,
// crosshairs and text labels each name one of them.
constexpr int ChartLayerCount = 16;

enum TScaleType : std::uint8_t { sctXB, sctXT, sctYL, sctYR };
enum TFigType : std::uint8_t { ftNoFigs, ftNum, ftTime, ftDateTime, ftUserText };
enum TFrameStyle : std::uint8_t { fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved };
enum TColorScheme : std::uint8_t { csBWG, csSystem };
enum TTimeFormat : std::uint8_t { tfHHMMSS, tfHHhMM, tfAMPM };
enum TYearLength : std::uint8_t { ylNone, ylYY, ylYYYY };
enum TDateOrder : std::uint8_t { doMMDDYY, doDDMMYY, doYYMMDD };
enum TDateForTime : std::uint8_t { dtNone, dtOnePedIdazi, dtOnePerDay, dtAllTicks };
enum TCrossHMode : std::uint8_t { chOff, chHoriz, chVert, chBoth };
enum TTxtLblAttachMode : std::uint8_t { tlamNone, tlamXOnly, tlamYOnly, tlamBoth };
enum TTxtLblMode : std::uint8_t { tlOff, tlsimple, tlBox, tlUnderline, tlShadow };
enum TVerticalAlignment : std::uint8_t { vaTop, vaCenter, vaBottom };
enum TMouseActMode : std::uint8_t {
    maNone,
    maPan,
    maPanHoriz,
    maPanVert,
    maRubberBand,
    maZoom,
    maZoomWind,
    maZoomWindPos,
    maZoomDrag,
    maDragCrossH,
    maDragLabel,
    maRotate,
    maRotAndZoom,
    maRotXOnly,
    maRotZOnly
};
enum TShadowStyle : std::uint8_t { ssFlying, ssBox };
enum TTextBkg : std::uint8_t { tbClear, tbSolid };
enum TBkgFill : std::uint8_t { bfSimple, bfStretch, bfTile };

using TNotifyEvent = std::function<void(QObject *sender)>;

// Date/time tick label settings, owned by every scale and every chart scale-properties object.
class TDTLabel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TTimeFormat TimeFormat READ TimeFormat WRITE SetTimeFormat)
    Q_PROPERTY(char DateSeparator READ DateSeparator WRITE SetDateSeparator)
    Q_PROPERTY(char TimeSeparator READ TimeSeparator WRITE SetTimeSeparator)
    Q_PROPERTY(TYearLength YearLength READ YearLength WRITE SetYearLength)
    Q_PROPERTY(bool MonthName READ MonthName WRITE SetMonthName)
    Q_PROPERTY(TDateOrder DateOrder READ DateOrder WRITE SetDateOrder)
    Q_PROPERTY(TDateForTime DateForTime READ DateForTime WRITE SetDateForTime)

public:
    explicit TDTLabel(QObject *parent = nullptr);

    TTimeFormat TimeFormat() const { return timeFormat_; }
    char DateSeparator() const { return dateSeparator_; }
    char TimeSeparator() const { return timeSeparator_; }
    TYearLength YearLength() const { return yearLength_; }
    bool MonthName() const { return monthName_; }
    TDateOrder DateOrder() const { return dateOrder_; }
    TDateForTime DateForTime() const { return dateForTime_; }

    // TimeFormat and DateOrder notify on every call; the others only when the value changes.
    void SetTimeFormat(TTimeFormat value);
    void SetDateSeparator(char value);
    void SetTimeSeparator(char value);
    void SetYearLength(TYearLength value);
    void SetMonthName(bool value);
    void SetDateOrder(TDateOrder value);
    void SetDateForTime(TDateForTime value);

    // The settings every owner gives its own instance right after creating it.
    void SetOwnerDefaults();

    // Copies the seven settings of another TDTLabel, then notifies once; any other source is
    // refused with the generic assignment error.
    void Assign(const QObject *source);

    TNotifyEvent OnChange;

private:
    void Changed();
    // Stores a setting and notifies, unless it already has that value.
    template <typename T> void ChangeIfDifferent(T &field, T value);

    TTimeFormat timeFormat_ = tfHHMMSS;
    char dateSeparator_ = 0;
    char timeSeparator_ = 0;
    TYearLength yearLength_ = ylNone;
    bool monthName_ = false;
    TDateOrder dateOrder_ = doMMDDYY;
    TDateForTime dateForTime_ = dtNone;
};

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
    explicit TCrossHair(QObject *parent = nullptr);

    double PosX() const { return posX_; }
    double PosY() const { return posY_; }
    TColor Color() const { return color_; }
    int Layer() const { return layer_; }
    TCrossHMode Mode() const { return mode_; }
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

// Behaviour of the chart's text labels: a caption anchored at a point given in data units of a
// layer, in control pixels, or a mix of both (AttachToData). The published class is TTextLabel.
class TCustomTextLabel : public QObject
{
    Q_OBJECT

public:
    explicit TCustomTextLabel(QObject *parent = nullptr);

    double PosX() const { return posX_; }
    double PosY() const { return posY_; }
    int Layer() const { return layer_; }
    int ShadowDx() const { return shadowDx_; }
    int ShadowDy() const { return shadowDy_; }
    TColor ColorShadow() const { return colorShadow_; }
    TAlignment Alignment() const { return alignment_; }
    TVerticalAlignment VerticalAlignment() const { return verticalAlignment_; }
    TTxtLblAttachMode AttachToData() const { return attachToData_; }
    TColor ColorBkg() const { return colorBkg_; }
    TColor ColorBorder() const { return colorBorder_; }
    bool Transparent() const { return transparent_; }
    TFont Font() const { return font_; }
    QString Caption() const { return caption_; }
    TTxtLblMode Mode() const { return mode_; }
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
