#pragma once
// TDTLabel: the settings of date/time tick labels, owned by every scale and every chart
// scale-properties object.
#include "base/VEX_vexbase.h"

#include <QObject>
#include <QString>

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
