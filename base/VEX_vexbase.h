#pragma once
// Base unit of the component library: errors, the layer-number check and the enumerations shared
// by the chart and the scales. Its objects have headers of their own: the date/time format object
// (base/DTLabel.h), the crosshair (base/CrossHair.h) and the text label base class
// (base/CustomTextLabel.h).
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
