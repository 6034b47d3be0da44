// The date/time format object.
#include "base/DTLabel.h"

TDTLabel::TDTLabel(QObject *parent) : QObject(parent) {}

void TDTLabel::Changed()
{
    if (OnChange)
        OnChange(this);
}

template <typename T> void TDTLabel::ChangeIfDifferent(T &field, T value)
{
    if (field == value)
        return;
    field = value;
    Changed();
}

void TDTLabel::SetTimeFormat(TTimeFormat value)
{
    timeFormat_ = value;
    Changed();
}

void TDTLabel::SetDateSeparator(char value)
{
    ChangeIfDifferent(dateSeparator_, value);
}

void TDTLabel::SetTimeSeparator(char value)
{
    ChangeIfDifferent(timeSeparator_, value);
}

void TDTLabel::SetYearLength(TYearLength value)
{
    ChangeIfDifferent(yearLength_, value);
}

void TDTLabel::SetMonthName(bool value)
{
    ChangeIfDifferent(monthName_, value);
}

void TDTLabel::SetDateOrder(TDateOrder value)
{
    dateOrder_ = value;
    Changed();
}

void TDTLabel::SetDateForTime(TDateForTime value)
{
    ChangeIfDifferent(dateForTime_, value);
}

void TDTLabel::SetOwnerDefaults()
{
    SetTimeFormat(tfHHMMSS);
    SetDateSeparator('-');
    SetTimeSeparator(':');
    SetYearLength(ylYYYY);
    SetMonthName(true);
    SetDateForTime(dtOnePerDay);
    SetDateOrder(doDDMMYY);
}

void TDTLabel::Assign(const QObject *source)
{
    const auto *other = qobject_cast<const TDTLabel *>(source);
    if (!other)
        throw AssignError(source, this);
    timeFormat_ = other->timeFormat_;
    dateSeparator_ = other->dateSeparator_;
    timeSeparator_ = other->timeSeparator_;
    yearLength_ = other->yearLength_;
    monthName_ = other->monthName_;
    dateForTime_ = other->dateForTime_;
    dateOrder_ = other->dateOrder_;
    Changed();
}

