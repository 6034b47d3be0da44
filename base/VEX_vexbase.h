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
    // An error with the given message.
    explicit EVEXError(const std::string &message) : std::runtime_error(message) {}
};

class EVEXDIdaziError : public EVEXError
{
public:
    // An error of the chart with the given message.
    using EVEXError::EVEXError;
};

class EVEXURLLabError : public EVEXError
{
public:
    // An error of the hyperlink label with the given message.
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

// A layer number as callers give it, with the chart's one policy for numbers outside
// 1..ChartLayerCount: such a number names no layer. Whatever would change a layer ignores it,
// and a question whether a layer is visible, enabled or joined answers "no" for it. Only the
// published answers that must name a layer (and always did) fall back to one, each by the rule
// written here: the data-to-pixel mapping, display items and a crosshair's Layer take the nearest
// layer, the scale property accessors take layer 1.
class TLayerIndex
{
public:
    static constexpr int Count = ChartLayerCount;

    // Whether the number names a layer.
    static constexpr bool Valid(int layer) { return layer >= 1 && layer <= Count; }
    // The nearest layer: below 1 gives 1, above Count gives Count.
    static constexpr int Nearest(int layer)
    {
        return layer < 1 ? 1 : (layer > Count ? Count : layer);
    }
    // The layer itself, or layer 1 for a number that names none.
    static constexpr int OrFirst(int layer) { return Valid(layer) ? layer : 1; }
};

// Orientation of a scale and the side its ticks point to: horizontal (sctXB, sctXT) or
// vertical (sctYL, sctYR).
enum TScaleType : std::uint8_t { sctXB, sctXT, sctYL, sctYR };
// What tick labels show: nothing, numbers, time of day (seconds as h:mm:ss), date/time
// (day serials) or texts of the caller's (UserTickText).
enum TFigType : std::uint8_t { ftNoFigs, ftNum, ftTime, ftDateTime, ftUserText };
// Frame around a stand-alone scale.
enum TFrameStyle : std::uint8_t { fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved };
// Colours of a scale's frame: black, white and grey, or the system's.
enum TColorScheme : std::uint8_t { csBWG, csSystem };
// Time of day in date/time labels: 13:45:00, 13h45 or 1:45 PM.
enum TTimeFormat : std::uint8_t { tfHHMMSS, tfHHhMM, tfAMPM };
// Year in date/time labels: none, two or four digits.
enum TYearLength : std::uint8_t { ylNone, ylYY, ylYYYY };
// Order of month, day and year in date/time labels.
enum TDateOrder : std::uint8_t { doMMDDYY, doDDMMYY, doYYMMDD };
// Where date/time labels also show the date: nowhere, once per axis, once per day, or at
// every tick.
enum TDateForTime : std::uint8_t { dtNone, dtOnePedIdazi, dtOnePerDay, dtAllTicks };
// Lines of a crosshair: none, horizontal, vertical or both.
enum TCrossHMode : std::uint8_t { chOff, chHoriz, chVert, chBoth };
// Which coordinates of a text label are data units of its layer (the others are
// pixels): none, x, y or both.
enum TTxtLblAttachMode : std::uint8_t { tlamNone, tlamXOnly, tlamYOnly, tlamBoth };
// Look of a text label: off, plain text, boxed, underlined or with a shadow.
enum TTxtLblMode : std::uint8_t { tlOff, tlsimple, tlBox, tlUnderline, tlShadow };
// Vertical placement of a text on its anchor point.
enum TVerticalAlignment : std::uint8_t { vaTop, vaCenter, vaBottom };
// What a drag with the left mouse button does in a chart (see
// TCustomDIdazi::MouseAction); maZoom and the rotation values do nothing.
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
// Look of a chart's shadow.
enum TShadowStyle : std::uint8_t { ssFlying, ssBox };
// Background of text items: clear or solid.
enum TTextBkg : std::uint8_t { tbClear, tbSolid };
// How a background image fills the plot: as it is, stretched or tiled.
enum TBkgFill : std::uint8_t { bfSimple, bfStretch, bfTile };

// An event that only names its sender.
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
    // The plain settings; owners apply SetOwnerDefaults.
    explicit TDTLabel(QObject *parent = nullptr);

    // How the time of day is written.
    TTimeFormat TimeFormat() const { return timeFormat_; }
    // Character between the parts of a date.
    char DateSeparator() const { return dateSeparator_; }
    // Character between hours, minutes and seconds.
    char TimeSeparator() const { return timeSeparator_; }
    // How many digits of the year are shown.
    TYearLength YearLength() const { return yearLength_; }
    // Whether the month is written as a name instead of a number.
    bool MonthName() const { return monthName_; }
    // Order of month, day and year.
    TDateOrder DateOrder() const { return dateOrder_; }
    // Which ticks also show the date.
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

    // Fired after every change; the owning scale redraws.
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
