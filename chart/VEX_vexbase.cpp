/*
 * Builds the generic assignment error and implements the date/time label settings object. Each
 * setter stores its value and then calls Changed, which passes the change to OnChange when a
 * callback is set. SetOwnerDefaults runs the setters one after another, so it can notify once per
 * setting. Assign writes the fields directly and notifies only once.
 */
#include "chart/VEX_vexbase.h"

#include <QMetaObject>

EConvertError AssignError(const QObject *source, const QObject *target)
{
    // A null pointer is never dereferenced; it appears as "nil" in the message.
    const char *sourceName = source ? source->metaObject()->className() : "nil";
    const char *targetName = target ? target->metaObject()->className() : "nil";
    return EConvertError(std::string("Cannot assign a ") + sourceName + " to a " + targetName);
}

// ---------------------------------------------------------------------------------------------
// TDTLabel

TDTLabel::TDTLabel(QObject *parent) : QObject(parent) {}

void TDTLabel::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TDTLabel::SetTimeFormat(TTimeFormat value)
{
    timeFormat_ = value;
    Changed();
}

void TDTLabel::SetDateSeparator(char value)
{
    if (value == dateSeparator_)
        return;
    dateSeparator_ = value;
    Changed();
}

void TDTLabel::SetTimeSeparator(char value)
{
    if (value == timeSeparator_)
        return;
    timeSeparator_ = value;
    Changed();
}

void TDTLabel::SetYearLength(TYearLength value)
{
    if (value == yearLength_)
        return;
    yearLength_ = value;
    Changed();
}

void TDTLabel::SetMonthName(bool value)
{
    if (value == monthName_)
        return;
    monthName_ = value;
    Changed();
}

void TDTLabel::SetDateOrder(TDateOrder value)
{
    dateOrder_ = value;
    Changed();
}

void TDTLabel::SetDateForTime(TDateForTime value)
{
    if (value == dateForTime_)
        return;
    dateForTime_ = value;
    Changed();
}

void TDTLabel::SetOwnerDefaults()
{
    // Each setter notifies on its own. On a freshly constructed object all seven calls notify,
    // because every default here differs from the initial field values (zero separators, ylNone,
    // false, dtNone).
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
    // qobject_cast also yields null for a null source, so a null source is refused with the same
    // error and is named "nil".
    const auto *other = qobject_cast<const TDTLabel *>(source);
    if (!other)
        throw AssignError(source, this);
    // The fields bypass the setters, so the copy notifies exactly once, even when no setting
    // differed.
    timeFormat_ = other->timeFormat_;
    dateSeparator_ = other->dateSeparator_;
    timeSeparator_ = other->timeSeparator_;
    yearLength_ = other->yearLength_;
    monthName_ = other->monthName_;
    dateForTime_ = other->dateForTime_;
    dateOrder_ = other->dateOrder_;
    Changed();
}
