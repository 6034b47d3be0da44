#pragma once
// Date/time labelling of an axis, free of widgets: the pattern language the labels are written
// in, the conversion of date serials, the choice of the calendar unit by the span one tick
// interval covers, and the tick walks for each unit. The walks return plain lists of ticks, so
// the horizontal and the vertical drawer (and tests) consume the same values and texts.
//
// A date serial is a double whose integer part counts days from 30 December 1899 (day 0) and
// whose fraction is the time of day (0.5 = noon), on one linear time line: for values below
// zero the day is Floor(v) and the time of day v - Floor(v).
#include "base/VEX_vexbase.h"
#include "base/DTLabel.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The seven settings of a TDTLabel as a plain value.
struct TDateTimeSettings
{
    TTimeFormat TimeFormat = tfHHMMSS;
    char DateSeparator = '-';
    char TimeSeparator = ':';
    TYearLength YearLength = ylYYYY;
    bool MonthName = true;
    TDateOrder DateOrder = doDDMMYY;
    TDateForTime DateForTime = dtOnePerDay;

    static TDateTimeSettings FromLabel(const TDTLabel &label);
    // Gives a TDTLabel these settings through its setters.
    void ApplyTo(TDTLabel &label) const;
};

// ---- Serials and the pattern language -------------------------------------------------------

// Day 0 of the serial time line.
QDate SerialEpoch();
// Serial of midnight at the start of a calendar date.
double DateToSerial(const QDate &date);

// Converts a serial of the linear time line into the convention for days before
// day 0 of the platform the date serials come from, where the integer part (truncated toward zero)
// is the day and the absolute value of the fraction the time of day: -1.75 (6 o'clock on day -2)
// becomes -2.25.
double PlatformSerial(double linear);

// A serial in that platform's convention broken into calendar date and time of day, rounded to
// the millisecond (a time that rounds up to 24:00 is midnight of the next day).
struct TStamp
{
    QDate Date;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
};
TStamp DecodePlatformSerial(double serial);

// The calendar date and time a label of the linear serial v shows.
TStamp DecodeStamp(double v);

// Writes a decoded stamp by a pattern. Elements: text in double (or single) quotes is copied;
// yyyy four-digit year, yy two-digit year; m/mm month number without/with a leading zero, mmm
// the locale's abbreviated month name, mmmm its full name; d/dd day of month; h/hh hour; n/nn
// minutes; s/ss seconds; z milliseconds, zz at least two digits, zzz three digits; am/pm (or
// a/p) the half of the day, which puts an hour before it into the 12-hour form. Any other
// character, the "." included, stands for itself whatever the locale.
QString FormatDecoded(const QString &pattern, const TStamp &stamp);

// Label text of the linear serial v: near-zero values count as 0, negative values are converted
// by PlatformSerial, then the pattern is applied.
QString FormatStamp(const QString &pattern, double v);

// ---- Patterns ----------------------------------------------------------------------------------

// A separator character as a quoted literal of the pattern language (empty for character 0).
QString QuotedSeparator(char separator);

// Date pattern of a date line or a day label; without a year the year and its separator are
// left out (and year-first order falls back to month-first).
QString DatePattern(bool monthName, TYearLength yearLength, TDateOrder dateOrder,
                    char dateSeparator);
QString DatePattern(const TDateTimeSettings &settings);

// Pattern of month labels: month and year, or the month alone without a year.
QString MonthPattern(const TDateTimeSettings &settings);

// The unit a date/time axis is labelled in, chosen by the span of one tick interval. Invalid
// and BelowSecond draw a message instead of ticks.
enum class TDateTimeUnit : std::uint8_t {
    Invalid,
    BelowSecond,
    Hundredths,
    Seconds,
    Minutes,
    Hours,
    Days,
    Months,
    Years
};

// Pattern of clock labels (Hundredths, Seconds, Minutes, Hours) for a clock style.
QString ClockPattern(TDateTimeUnit unit, TTimeFormat timeFormat, char timeSeparator);

// ---- Choice of the unit --------------------------------------------------------------------

// Serials accepted on a date/time axis: 1 January of year 1 up to this upper bound.
constexpr double MinDateTimeSerial = -693593.0;
constexpr double MaxDateTimeSerial = 3000000.0;
// First serial past the last year labels are written for (1 January 10000).
constexpr double EndOfCalendarSerial = 2958466.0;

// The range in the axis direction; RangeHigh below RangeLow is not a date/time range.
bool IsValidDateTimeRange(double rangeLow, double rangeHigh);

// Days one tick interval has to cover. MinTicks 0 (one tick per unit on numeric axes) asks for
// the whole range as one interval here, so the coarsest fitting unit is chosen.
double DaysPerInterval(double rangeLow, double rangeHigh, int minTicks);

// Unit for q days per interval; horizontal axes have no hundredths.
TDateTimeUnit ChooseDateTimeUnit(double q, bool vertical);

// The lines of the message an axis shows instead of ticks: one line on a horizontal axis, one
// word group per line on a vertical one. Empty for units that have ticks.
QStringList DateTimeMessage(TDateTimeUnit unit, bool vertical);

// ---- Ticks ---------------------------------------------------------------------------------

// One row of the clock step tables: long steps and their short steps, in units of the row.
enum class TClockRow : std::uint8_t { Hours, MinutesSeconds, Hundredths };

struct TClockStep
{
    double First = 0;     // first clock boundary of the long step at or after the range start
    double LongStep = 0;  // days
    double ShortStep = 0; // days
};

// Step of clock ticks for q days per interval on a row with unitsPerDay units a day; the first
// tick counts from midnight of RangeLow's day.
TClockStep ClockStep(TClockRow row, double unitsPerDay, double q, double rangeLow);

// Units per day and row of a clock unit (Hundredths, Seconds, Minutes, Hours).
double ClockUnitsPerDay(TDateTimeUnit unit);
TClockRow ClockRowOf(TDateTimeUnit unit);

struct TDateTimeTick
{
    double Value = 0;
    bool Long = false;
    QString Label; // text beside a long tick (empty for short ticks)
    bool HasDateLine = false;
    QString DateLine; // date written one line further out than a clock label
};

struct TDateTimeTicks
{
    TDateTimeUnit Unit = TDateTimeUnit::Invalid;
    QStringList Message;              // set for Invalid and BelowSecond
    double MessageValue = 0;          // where the message is centred: the middle of the range
    std::vector<TDateTimeTick> Ticks; // in walk order; every tick is drawn and recorded once
};

struct TDateTimeAxis
{
    double RangeLow = 0;
    double RangeHigh = 1;
    int MinTicks = 3;
    bool ShortTicks = true;
    bool Vertical = false;
};

// All ticks, labels and date lines of one drawing of a date/time axis.
TDateTimeTicks DateTimeTicks(const TDateTimeAxis &axis, const TDateTimeSettings &settings);
