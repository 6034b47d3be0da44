#pragma once
// Base unit of the component library: enumerations shared by the chart and the scales, the
// date/time format object, and (with the chart's attachments) the crosshair and the text label
// base class.
#include "platform/Canvas.h"
#include "platform/Colors.h"

#include <QObject>
#include <QString>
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

// The toolkit's generic refusal of an assignment between unrelated classes.
class EConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Builds the generic assignment error: "Cannot assign a <source> to a <target>".
EConvertError AssignError(const QObject *source, const QObject *target);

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

    TTimeFormat timeFormat_ = tfHHMMSS;
    char dateSeparator_ = 0;
    char timeSeparator_ = 0;
    TYearLength yearLength_ = ylNone;
    bool monthName_ = false;
    TDateOrder dateOrder_ = doMMDDYY;
    TDateForTime dateForTime_ = dtNone;
};
