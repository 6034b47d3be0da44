#include "scale/DateTimeFormat.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace {

constexpr double MsPerDay = 86400000.0;
constexpr long long MsPerDayInt = 86400000;

// Serials closer than this (a little under a millisecond) count as the same instant: it absorbs
// the rounding of tick arithmetic at both ends of a walk.
constexpr double SerialTolerance = 1e-8;

// Serials far beyond any calendar are not decoded at all.
constexpr double DecodableSerial = 1e9;

// Spans of one tick interval, in days, at which the unit changes.
constexpr double VerticalBelowSecond = 1.1574074074074074e-07; // a hundredth of a second
constexpr double VerticalHundredths = 1.1574074074074073e-05;  // one second
constexpr double VerticalSeconds = 0.0006944444444444445;      // one minute
constexpr double HorizontalBelowSecond = 1.1574e-05;
constexpr double HorizontalSeconds = 0.00069444;
constexpr double MinutesLimit = 0.041667; // one hour
constexpr double HoursLimit = 1;
constexpr double DaysLimit = 30;
constexpr double MonthsLimit = 366;

constexpr double DaysPerMonth = 30.4375;
constexpr double DaysPerYear = 365.25;
constexpr int LastYear = 9999;

struct TStepRow
{
    std::array<int, 6> Long;
    std::array<int, 6> Short;
};

constexpr TStepRow HoursRow{{1, 2, 3, 6, 8, 12}, {1, 1, 1, 2, 2, 3}};
constexpr TStepRow MinutesSecondsRow{{1, 2, 5, 10, 20, 30}, {1, 1, 1, 2, 5, 10}};
constexpr TStepRow HundredthsRow{{1, 2, 5, 10, 20, 50}, {1, 1, 1, 5, 10, 10}};
constexpr TStepRow DaysRow{{1, 2, 3, 7, 14, 28}, {1, 1, 1, 1, 7, 7}};
constexpr std::array<int, 5> MonthSteps{1, 2, 3, 4, 6};

const TStepRow &StepRow(TClockRow row)
{
    switch (row) {
    case TClockRow::Hours:
        return HoursRow;
    case TClockRow::MinutesSeconds:
        return MinutesSecondsRow;
    case TClockRow::Hundredths:
        break;
    }
    return HundredthsRow;
}

// Index of the largest step not above x; the first one when none fits.
template <std::size_t N> std::size_t LargestStepIndex(const std::array<int, N> &steps, double x)
{
    std::size_t index = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (steps[i] <= x)
            index = i;
    return index;
}

// Round with halves to even, as Round does on the platform the date formats come from.
long long RoundEven(double v)
{
    return static_cast<long long>(std::nearbyint(v));
}

// Remainder that is never negative, so day and month phases agree on both sides of day 0.
long long PositiveMod(long long a, long long b)
{
    const long long r = a % b;
    return r < 0 ? r + b : r;
}

// Calendar date of the day a linear serial falls on.
QDate SerialDate(double v)
{
    return SerialEpoch().addDays(static_cast<qint64>(std::floor(v)));
}

QString Padded(int value, int digits)
{
    return QString::number(value).rightJustified(digits, QLatin1Char('0'));
}

// ---- Pattern language ----

enum class TTokenKind : std::uint8_t {
    Literal,
    Year,
    Month,
    Day,
    Hour,
    Minute,
    Second,
    Millisecond,
    HalfDay
};

struct TToken
{
    TTokenKind Kind = TTokenKind::Literal;
    int Count = 0; // letters in the element
    QString Text;  // literal text, or the am/pm element as written
};

TTokenKind LetterKind(QChar lower)
{
    switch (lower.unicode()) {
    case 'y':
        return TTokenKind::Year;
    case 'm':
        return TTokenKind::Month;
    case 'd':
        return TTokenKind::Day;
    case 'h':
        return TTokenKind::Hour;
    case 'n':
        return TTokenKind::Minute;
    case 's':
        return TTokenKind::Second;
    case 'z':
        return TTokenKind::Millisecond;
    default:
        return TTokenKind::Literal;
    }
}

// Length of an "am/pm" or "a/p" element starting at the position, 0 when there is none.
qsizetype HalfDayLength(const QString &pattern, qsizetype at)
{
    for (const QLatin1StringView element : {QLatin1StringView("am/pm"), QLatin1StringView("a/p")})
        if (QStringView(pattern).mid(at, element.size()).compare(element, Qt::CaseInsensitive) == 0)
            return element.size();
    return 0;
}

std::vector<TToken> Tokenize(const QString &pattern)
{
    std::vector<TToken> tokens;
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    while (i < n) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            qsizetype end = pattern.indexOf(c, i + 1);
            if (end < 0)
                end = n;
            tokens.push_back({TTokenKind::Literal, 0, pattern.mid(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        if (const qsizetype length = HalfDayLength(pattern, i)) {
            tokens.push_back({TTokenKind::HalfDay, 0, pattern.mid(i, length)});
            i += length;
            continue;
        }
        const QChar lower = c.toLower();
        const TTokenKind kind = LetterKind(lower);
        if (kind == TTokenKind::Literal) {
            tokens.push_back({TTokenKind::Literal, 0, QString(c)});
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && pattern[end].toLower() == lower)
            ++end;
        tokens.push_back({kind, static_cast<int>(end - i), QString()});
        i = end;
    }
    return tokens;
}

bool HalfDayFollows(const std::vector<TToken> &tokens, std::size_t from)
{
    for (std::size_t i = from + 1; i < tokens.size(); ++i)
        if (tokens[i].Kind == TTokenKind::HalfDay)
            return true;
    return false;
}

// "am/pm" gives its first or second half as written; "a/p" likewise one letter.
QString HalfDayText(const QString &element, int hour)
{
    const qsizetype half = (element.size() - 1) / 2;
    return hour < 12 ? element.left(half) : element.mid(half + 1, half);
}

QString YearText(int year, int count)
{
    if (count >= 3)
        return Padded(year, 4);
    return Padded(static_cast<int>(PositiveMod(year, 100)), 2);
}

QString MonthText(const QDate &date, int count)
{
    switch (count) {
    case 1:
        return QString::number(date.month());
    case 2:
        return Padded(date.month(), 2);
    case 3:
        return QLocale().monthName(date.month(), QLocale::ShortFormat);
    default:
        return QLocale().monthName(date.month(), QLocale::LongFormat);
    }
}

QString DayText(const QDate &date, int count)
{
    switch (count) {
    case 1:
        return QString::number(date.day());
    case 2:
        return Padded(date.day(), 2);
    case 3:
        return QLocale().dayName(date.dayOfWeek(), QLocale::ShortFormat);
    default:
        return QLocale().dayName(date.dayOfWeek(), QLocale::LongFormat);
    }
}

QString HourText(int hour, int count, bool twelveHour)
{
    if (twelveHour) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    return count >= 2 ? Padded(hour, 2) : QString::number(hour);
}

QString MillisecondText(int ms, int count)
{
    return Padded(ms, count >= 3 ? 3 : count);
}

} // namespace

void TDateTimeSettings::ApplyTo(TDTLabel &label) const
{
    label.SetTimeFormat(TimeFormat);
    label.SetDateSeparator(DateSeparator);
    label.SetTimeSeparator(TimeSeparator);
    label.SetYearLength(YearLength);
    label.SetMonthName(MonthName);
    label.SetDateForTime(DateForTime);
    label.SetDateOrder(DateOrder);
}

TDateTimeSettings TDateTimeSettings::FromLabel(const TDTLabel &label)
{
    TDateTimeSettings s;
    s.TimeFormat = label.TimeFormat();
    s.DateSeparator = label.DateSeparator();
    s.TimeSeparator = label.TimeSeparator();
    s.YearLength = label.YearLength();
    s.MonthName = label.MonthName();
    s.DateOrder = label.DateOrder();
    s.DateForTime = label.DateForTime();
    return s;
}

// ---- Serials ----

QDate SerialEpoch()
{
    return QDate(1899, 12, 30);
}

double DateToSerial(const QDate &date)
{
    return static_cast<double>(SerialEpoch().daysTo(date));
}

double PlatformSerial(double linear)
{
    if (std::fabs(linear) < SerialTolerance)
        return 0;
    if (linear >= 0)
        return linear;
    const double fraction = linear - std::trunc(linear);
    if (fraction <= -SerialTolerance)
        return std::floor(linear) - fraction - 1;
    // Within rounding noise below a whole day: that day at midnight. (Floor would name the day
    // before, a whole day too early.)
    return std::trunc(linear);
}

TStamp DecodePlatformSerial(double serial)
{
    TStamp stamp;
    if (!std::isfinite(serial) || std::fabs(serial) > DecodableSerial)
        return stamp;
    const double day = std::trunc(serial);
    long long ms = std::llround(std::fabs(serial - day) * MsPerDay);
    qint64 dayIndex = static_cast<qint64>(day);
    if (ms >= MsPerDayInt) {
        ++dayIndex;
        ms -= MsPerDayInt;
    }
    stamp.Date = SerialEpoch().addDays(dayIndex);
    stamp.Hour = static_cast<int>(ms / 3600000);
    stamp.Minute = static_cast<int>(ms / 60000 % 60);
    stamp.Second = static_cast<int>(ms / 1000 % 60);
    stamp.Millisecond = static_cast<int>(ms % 1000);
    return stamp;
}

TStamp DecodeStamp(double v)
{
    return DecodePlatformSerial(PlatformSerial(v));
}

QString FormatDecoded(const QString &pattern, const TStamp &stamp)
{
    if (!stamp.Date.isValid())
        return QString();
    const std::vector<TToken> tokens = Tokenize(pattern);
    QString text;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TToken &t = tokens[i];
        switch (t.Kind) {
        case TTokenKind::Literal:
            text += t.Text;
            break;
        case TTokenKind::Year:
            text += YearText(stamp.Date.year(), t.Count);
            break;
        case TTokenKind::Month:
            text += MonthText(stamp.Date, t.Count);
            break;
        case TTokenKind::Day:
            text += DayText(stamp.Date, t.Count);
            break;
        case TTokenKind::Hour:
            text += HourText(stamp.Hour, t.Count, HalfDayFollows(tokens, i));
            break;
        case TTokenKind::Minute:
            text += t.Count >= 2 ? Padded(stamp.Minute, 2) : QString::number(stamp.Minute);
            break;
        case TTokenKind::Second:
            text += t.Count >= 2 ? Padded(stamp.Second, 2) : QString::number(stamp.Second);
            break;
        case TTokenKind::Millisecond:
            text += MillisecondText(stamp.Millisecond, t.Count);
            break;
        case TTokenKind::HalfDay:
            text += HalfDayText(t.Text, stamp.Hour);
            break;
        }
    }
    return text;
}

QString FormatStamp(const QString &pattern, double v)
{
    return FormatDecoded(pattern, DecodeStamp(v));
}

// ---- Patterns ----

QString QuotedSeparator(char separator)
{
    if (separator == 0)
        return QString();
    const QChar c = QChar::fromLatin1(separator);
    // A double quote cannot stand inside double quotes; single quotes carry it instead.
    const QChar quote = separator == '"' ? QLatin1Char('\'') : QLatin1Char('"');
    return QString(quote) + c + quote;
}

QString DatePattern(bool monthName, TYearLength yearLength, TDateOrder dateOrder,
                    char dateSeparator)
{
    const QString m = monthName ? QStringLiteral("mmm") : QStringLiteral("mm");
    const QString d = QStringLiteral("dd");
    const QString s = QuotedSeparator(dateSeparator);
    if (yearLength == ylNone)
        return dateOrder == doDDMMYY ? d + s + m : m + s + d;
    const QString y = yearLength == ylYY ? QStringLiteral("yy") : QStringLiteral("yyyy");
    switch (dateOrder) {
    case doMMDDYY:
        return m + s + d + s + y;
    case doDDMMYY:
        return d + s + m + s + y;
    case doYYMMDD:
        break;
    }
    return y + s + m + s + d;
}

QString DatePattern(const TDateTimeSettings &settings)
{
    return DatePattern(settings.MonthName, settings.YearLength, settings.DateOrder,
                       settings.DateSeparator);
}

QString MonthPattern(const TDateTimeSettings &settings)
{
    const QString m = settings.MonthName ? QStringLiteral("mmm") : QStringLiteral("mm");
    if (settings.YearLength == ylNone)
        return m;
    const QString y = settings.YearLength == ylYY ? QStringLiteral("yy") : QStringLiteral("yyyy");
    const QString s = QuotedSeparator(settings.DateSeparator);
    return settings.DateOrder == doYYMMDD ? y + s + m : m + s + y;
}

QString ClockPattern(TDateTimeUnit unit, TTimeFormat timeFormat, char timeSeparator)
{
    const QString s = QuotedSeparator(timeSeparator);
    const QString ampm = QStringLiteral("am/pm");
    switch (timeFormat) {
    case tfHHMMSS:
        switch (unit) {
        case TDateTimeUnit::Hours:
        case TDateTimeUnit::Minutes:
            return "hh" + s + "nn";
        case TDateTimeUnit::Seconds:
            return "hh" + s + "nn" + s + "ss";
        default:
            return "hh" + s + "nn" + s + "ss.zz";
        }
    case tfHHhMM:
        switch (unit) {
        case TDateTimeUnit::Hours:
            return QStringLiteral("h\"h\"");
        case TDateTimeUnit::Minutes:
            return QStringLiteral("h\"h\"nn");
        case TDateTimeUnit::Seconds:
            return "h\"h\"nn" + s + "ss";
        default:
            return "h\"h\"nn" + s + "ss.zz";
        }
    case tfAMPM:
        break;
    }
    switch (unit) {
    case TDateTimeUnit::Hours:
        return "h" + ampm;
    case TDateTimeUnit::Minutes:
        return "h" + s + "nn" + ampm;
    case TDateTimeUnit::Seconds:
        return "h" + s + "nn\".\"ss" + ampm;
    default:
        return "h" + s + "nn\".\"ss.zz" + ampm;
    }
}

// ---- Choice of the unit ----

bool IsValidDateTimeRange(double rangeLow, double rangeHigh)
{
    // Written so that NaN bounds are invalid too.
    return rangeHigh >= rangeLow && rangeLow >= MinDateTimeSerial && rangeHigh <= MaxDateTimeSerial;
}

double DaysPerInterval(double rangeLow, double rangeHigh, int minTicks)
{
    return (rangeHigh - rangeLow) / (minTicks > 0 ? minTicks : 1);
}

TDateTimeUnit ChooseDateTimeUnit(double q, bool vertical)
{
    if (vertical) {
        if (q <= VerticalBelowSecond)
            return TDateTimeUnit::BelowSecond;
        if (q <= VerticalHundredths)
            return TDateTimeUnit::Hundredths;
        if (q <= VerticalSeconds)
            return TDateTimeUnit::Seconds;
    } else {
        if (q <= HorizontalBelowSecond)
            return TDateTimeUnit::BelowSecond;
        if (q <= HorizontalSeconds)
            return TDateTimeUnit::Seconds;
    }
    if (q <= MinutesLimit)
        return TDateTimeUnit::Minutes;
    if (q <= HoursLimit)
        return TDateTimeUnit::Hours;
    if (q <= DaysLimit)
        return TDateTimeUnit::Days;
    if (q <= MonthsLimit)
        return TDateTimeUnit::Months;
    return TDateTimeUnit::Years;
}

QStringList DateTimeMessage(TDateTimeUnit unit, bool vertical)
{
    if (unit == TDateTimeUnit::Invalid)
        return vertical ? QStringList{"invalid", "DateTime", "scale"}
                        : QStringList{"invalid DateTime scale"};
    if (unit == TDateTimeUnit::BelowSecond)
        return vertical ? QStringList{"DateTime", "range is", "below 1", "second"}
                        : QStringList{"DateTime range is below 1 second"};
    return {};
}

// ---- Clock ticks ----

double ClockUnitsPerDay(TDateTimeUnit unit)
{
    switch (unit) {
    case TDateTimeUnit::Hundredths:
        return 8640000;
    case TDateTimeUnit::Seconds:
        return 86400;
    case TDateTimeUnit::Minutes:
        return 1440;
    default:
        return 24;
    }
}

TClockRow ClockRowOf(TDateTimeUnit unit)
{
    switch (unit) {
    case TDateTimeUnit::Hundredths:
        return TClockRow::Hundredths;
    case TDateTimeUnit::Seconds:
    case TDateTimeUnit::Minutes:
        return TClockRow::MinutesSeconds;
    default:
        return TClockRow::Hours;
    }
}

TClockStep ClockStep(TClockRow row, double unitsPerDay, double q, double rangeLow)
{
    const TStepRow &steps = StepRow(row);
    const std::size_t i = LargestStepIndex(steps.Long, unitsPerDay * q);
    const double step = steps.Long[i];
    const double day = std::floor(rangeLow);
    // Counted from midnight; a start a hair past a boundary still gets that boundary.
    const double timeOfDay = rangeLow - day;
    double p = std::ceil(unitsPerDay * (timeOfDay - SerialTolerance));
    const double rest = std::fmod(p, step);
    if (rest != 0)
        p += step - rest;
    TClockStep result;
    result.First = day + p / unitsPerDay;
    result.LongStep = step / unitsPerDay;
    result.ShortStep = steps.Short[i] / unitsPerDay;
    return result;
}

namespace {

bool WantsDateLine(TDateForTime mode, int dayOfMonth, int lastDay)
{
    switch (mode) {
    case dtNone:
        return false;
    case dtOnePedIdazi:
        return lastDay == -1;
    case dtOnePerDay:
        return dayOfMonth != lastDay;
    case dtAllTicks:
        break;
    }
    return true;
}

bool WalkGoesOn(double v, double rangeHigh)
{
    return v - rangeHigh < SerialTolerance && v < EndOfCalendarSerial;
}

// Visits first + k * advance for k = 0, 1, ... from the first value inside the axis range on,
// while the walk goes on.
template <typename Visit>
void WalkSteps(double first, double advance, const TDateTimeAxis &axis, Visit visit)
{
    for (long long k = 0;; ++k) {
        const double v = first + static_cast<double>(k) * advance;
        if (!WalkGoesOn(v, axis.RangeHigh))
            break;
        if (v < axis.RangeLow - SerialTolerance)
            continue;
        visit(v);
    }
}

void WalkClock(const TDateTimeAxis &axis, const TDateTimeSettings &settings, double q,
               TDateTimeTicks &out)
{
    const TClockStep step =
        ClockStep(ClockRowOf(out.Unit), ClockUnitsPerDay(out.Unit), q, axis.RangeLow);
    double first = step.First;
    if (axis.ShortTicks) {
        int back = 0;
        while (step.First - back * step.ShortStep > axis.RangeLow + SerialTolerance)
            ++back;
        first = step.First - back * step.ShortStep;
    }
    const double advance = axis.ShortTicks ? step.ShortStep : step.LongStep;
    const QString clock = ClockPattern(out.Unit, settings.TimeFormat, settings.TimeSeparator);
    const QString date = DatePattern(settings);
    int lastDay = -1;
    WalkSteps(first, advance, axis, [&](double v) {
        TDateTimeTick tick;
        tick.Value = v;
        const double inLongSteps = v / step.LongStep;
        tick.Long = !axis.ShortTicks || std::fabs(inLongSteps - std::nearbyint(inLongSteps)) <= 0.1;
        if (tick.Long) {
            tick.Label = FormatStamp(clock, v);
            const int dayOfMonth = DecodeStamp(v).Date.day();
            if (WantsDateLine(settings.DateForTime, dayOfMonth, lastDay)) {
                tick.HasDateLine = true;
                tick.DateLine = FormatStamp(date, v);
                lastDay = dayOfMonth;
            }
        }
        out.Ticks.push_back(tick);
    });
}

void WalkDays(const TDateTimeAxis &axis, const TDateTimeSettings &settings, double q,
              TDateTimeTicks &out)
{
    const std::size_t i = LargestStepIndex(DaysRow.Long, q);
    const long long step = DaysRow.Long[i];
    const double shortStep = DaysRow.Short[i];
    // Steps are counted from 1 January of the start's year.
    const double jan1 = DateToSerial(QDate(SerialDate(axis.RangeLow).year(), 1, 1));
    const double first =
        jan1 + static_cast<double>(step) * std::floor(std::floor(axis.RangeLow - jan1) / step);
    const long long phaseDay = RoundEven(first);
    const double advance = axis.ShortTicks ? shortStep : static_cast<double>(step);
    const QString pattern = DatePattern(settings);
    WalkSteps(first, advance, axis, [&](double v) {
        TDateTimeTick tick;
        tick.Value = v;
        tick.Long = !axis.ShortTicks || PositiveMod(RoundEven(v) - phaseDay, step) == 0;
        if (tick.Long)
            tick.Label = FormatStamp(pattern, v);
        out.Ticks.push_back(tick);
    });
}

void AdvanceMonth(int &year, int &month, int by)
{
    month += by;
    while (month > 12) {
        month -= 12;
        ++year;
    }
}

void WalkMonths(const TDateTimeAxis &axis, const TDateTimeSettings &settings, TDateTimeTicks &out)
{
    const double qm = DaysPerInterval(axis.RangeLow, axis.RangeHigh, axis.MinTicks) / DaysPerMonth;
    const int step = MonthSteps[LargestStepIndex(MonthSteps, qm)];
    const QDate start = SerialDate(axis.RangeLow);
    int year = start.year();
    int month = start.month();
    // Long ticks fall on the months 1, 1 + step, ...; without short ticks the walk starts on one.
    if (step > 1 && !axis.ShortTicks)
        while (month % step != 1)
            AdvanceMonth(year, month, 1);
    const int advance = axis.ShortTicks ? 1 : step;
    const QString pattern = MonthPattern(settings);
    while (year <= LastYear) {
        const double v = DateToSerial(QDate(year, month, 1));
        if (!WalkGoesOn(v, axis.RangeHigh))
            break;
        if (v >= axis.RangeLow - SerialTolerance) {
            TDateTimeTick tick;
            tick.Value = v;
            tick.Long = !(axis.ShortTicks && step > 1 && month % step != 1);
            if (tick.Long)
                tick.Label = FormatStamp(pattern, v);
            out.Ticks.push_back(tick);
        }
        AdvanceMonth(year, month, advance);
    }
}

QString YearLabel(TYearLength length, double v)
{
    switch (length) {
    case ylNone:
        return QString();
    case ylYY:
        return FormatStamp(QStringLiteral("yy"), v);
    case ylYYYY:
        break;
    }
    QString text = FormatStamp(QStringLiteral("yyyy"), v);
    while (text.size() > 1 && text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    return text;
}

void WalkYears(const TDateTimeAxis &axis, const TDateTimeSettings &settings, TDateTimeTicks &out)
{
    const double a =
        std::max(1.0, DaysPerInterval(axis.RangeLow, axis.RangeHigh, axis.MinTicks) / DaysPerYear);
    const double e = std::log10(a);
    const double mantissa = std::pow(10.0, e - std::trunc(e));
    const int factor = mantissa >= 5 ? 5 : mantissa >= 2 ? 2 : 1;
    const long long step = RoundEven(std::trunc(std::pow(10.0, std::trunc(e))) * factor);
    long long walk = step;
    if (axis.ShortTicks && step > 1)
        walk = RoundEven(static_cast<double>(step) / (factor == 5 ? 5 : 2));

    const int startYear = SerialDate(axis.RangeLow).year();
    long long year = (startYear + walk - 1) / walk * walk;
    if (year == startYear && axis.RangeLow > DateToSerial(QDate(startYear, 1, 1)) + SerialTolerance)
        year += walk;
    for (; year <= LastYear; year += walk) {
        const double v = DateToSerial(QDate(static_cast<int>(year), 1, 1));
        if (!WalkGoesOn(v, axis.RangeHigh))
            break;
        TDateTimeTick tick;
        tick.Value = v;
        tick.Long = !axis.ShortTicks || year % step == 0;
        if (tick.Long)
            tick.Label = YearLabel(settings.YearLength, v);
        out.Ticks.push_back(tick);
    }
}

} // namespace

TDateTimeTicks DateTimeTicks(const TDateTimeAxis &axis, const TDateTimeSettings &settings)
{
    TDateTimeTicks out;
    // Halved first, so that absurd bounds cannot overflow to infinity.
    out.MessageValue = axis.RangeLow / 2 + axis.RangeHigh / 2;
    if (!IsValidDateTimeRange(axis.RangeLow, axis.RangeHigh)) {
        out.Unit = TDateTimeUnit::Invalid;
        out.Message = DateTimeMessage(out.Unit, axis.Vertical);
        return out;
    }
    const double q = DaysPerInterval(axis.RangeLow, axis.RangeHigh, axis.MinTicks);
    out.Unit = ChooseDateTimeUnit(q, axis.Vertical);
    switch (out.Unit) {
    case TDateTimeUnit::Invalid:
    case TDateTimeUnit::BelowSecond:
        out.Message = DateTimeMessage(out.Unit, axis.Vertical);
        break;
    case TDateTimeUnit::Hundredths:
    case TDateTimeUnit::Seconds:
    case TDateTimeUnit::Minutes:
    case TDateTimeUnit::Hours:
        WalkClock(axis, settings, q, out);
        break;
    case TDateTimeUnit::Days:
        WalkDays(axis, settings, q, out);
        break;
    case TDateTimeUnit::Months:
        WalkMonths(axis, settings, out);
        break;
    case TDateTimeUnit::Years:
        WalkYears(axis, settings, out);
        break;
    }
    return out;
}
