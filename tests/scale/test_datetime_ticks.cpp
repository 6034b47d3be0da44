// Choice of the calendar unit and the tick walks of date/time axes, on tick values and texts.
#include "scale/DateTimeFormat.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Serials count days, so an hour is 1/24 and a second is 1/86400 of one unit.
constexpr double Hour = 1.0 / 24;
constexpr double Second = 1.0 / 86400;

double Serial(int y, int m, int d)
{
    // Whole days from 30 December 1899, always at midnight.
    return QDate(1899, 12, 30).daysTo(QDate(y, m, d));
}

class DateTimeTicksTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(previousLocale); }

    const QLocale previousLocale; // the default before the test pinned its own

    // Ticks fills an axis from the arguments and uses the fixture's settings, so a test changes
    // settings first and then calls Ticks. By default short ticks are on and MinTicks is 3.
    TDateTimeTicks Ticks(double low, double high, bool vertical, bool shortTicks = true,
                         int minTicks = 3) const
    {
        TDateTimeAxis axis;
        axis.RangeLow = low;
        axis.RangeHigh = high;
        axis.MinTicks = minTicks;
        axis.ShortTicks = shortTicks;
        axis.Vertical = vertical;
        return DateTimeTicks(axis, settings);
    }

    // Default-constructed, and never reset between calls inside one test, so a loop that changes a
    // field carries the change into the following cases.
    TDateTimeSettings settings; // the defaults every owner gives its format object
};

std::vector<double> Values(const TDateTimeTicks &t, bool longOnly)
{
    std::vector<double> values;
    // With longOnly, short ticks are skipped; otherwise every tick's value is kept in walk order.
    for (const TDateTimeTick &tick : t.Ticks)
        if (tick.Long || !longOnly)
            values.push_back(tick.Value);
    return values;
}

std::vector<std::string> LongLabels(const TDateTimeTicks &t)
{
    std::vector<std::string> labels;
    // Short ticks are left out whether or not they carry a label.
    for (const TDateTimeTick &tick : t.Ticks)
        if (tick.Long)
            labels.push_back(tick.Label.toStdString());
    return labels;
}

// (value, text) of every date line.
std::vector<std::pair<double, std::string>> DateLines(const TDateTimeTicks &t)
{
    std::vector<std::pair<double, std::string>> lines;
    // Only ticks flagged with HasDateLine count, in walk order.
    for (const TDateTimeTick &tick : t.Ticks)
        if (tick.HasDateLine)
            lines.emplace_back(tick.Value, tick.DateLine.toStdString());
    return lines;
}

void ExpectValues(const std::vector<double> &actual, const std::vector<double> &expected)
{
    // The ASSERT leaves only this helper, so the calling test goes on after a size mismatch.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "tick " << i;
}

// Values first, first + step, ..., up to and including last.
std::vector<double> Every(double first, double step, double last)
{
    std::vector<double> values;
    // Each value is computed as first + k * step rather than summed, so errors do not pile up. The
    // 1e-9 slack keeps last from being lost to rounding: Every(0, 2 * Hour, 1) gives the 13 values
    // 0 through 1.
    for (int k = 0; first + k * step <= last + 1e-9; ++k)
        values.push_back(first + k * step);
    return values;
}

// ---- choice of the unit ----

struct UnitCase
{
    double q;
    bool vertical;
    TDateTimeUnit expected;
};

TEST(DateTimeUnit, ChosenBySpanOfOneInterval)
{
    // The cases come in pairs on either side of each boundary between two units. Horizontal scales
    // never get Hundredths, so a value that gives Hundredths when vertical gives Seconds or
    // BelowSecond when horizontal.
    const UnitCase cases[] = {
        {1.1e-7, true, TDateTimeUnit::BelowSecond},
        {1.2e-7, true, TDateTimeUnit::Hundredths},
        {1.1574074074074073e-05, true, TDateTimeUnit::Hundredths},
        // Horizontal scales have no hundredths; their threshold is a shade lower.
        {1.1574074074074073e-05, false, TDateTimeUnit::Seconds},
        {1.1e-05, false, TDateTimeUnit::BelowSecond},
        {1.2e-05, true, TDateTimeUnit::Seconds},
        {0.0006944444444444445, true, TDateTimeUnit::Seconds},
        {0.00069445, false, TDateTimeUnit::Minutes},
        {0.041667, false, TDateTimeUnit::Minutes},
        {0.0417, true, TDateTimeUnit::Hours},
        {1.0, false, TDateTimeUnit::Hours},
        {1.0001, true, TDateTimeUnit::Days},
        {30, false, TDateTimeUnit::Days},
        {30.01, false, TDateTimeUnit::Months},
        {366, true, TDateTimeUnit::Months},
        {366.1, false, TDateTimeUnit::Years},
    };
    for (const UnitCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "q " << c.q << (c.vertical ? " vertical" : ""));
        EXPECT_EQ(ChooseDateTimeUnit(c.q, c.vertical), c.expected);
    }
}

struct RangeCase
{
    double low;
    double high;
    bool valid;
};

TEST(DateTimeUnit, ValidRanges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // -693593 (1 January of year 1) is the lowest valid low, and 3000000 is the highest valid
    // high. Reversed bounds and NaN at either end are invalid.
    const RangeCase cases[] = {
        {0, 1, true},        {-693593, 0, true}, {-693594, 0, false}, {0, 3000000, true},
        {0, 3000001, false}, {2, 1, false},      {nan, 1, false},     {0, nan, false},
    };
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
        EXPECT_EQ(IsValidDateTimeRange(c.low, c.high), c.valid);
    }
}

TEST_F(DateTimeTicksTest, ReversedRangeShowsTheInvalidTextAndNoTicks)
{
    const TDateTimeTicks horizontal = Ticks(2, 1, false);
    EXPECT_EQ(horizontal.Unit, TDateTimeUnit::Invalid);
    EXPECT_TRUE(horizontal.Ticks.empty());
    EXPECT_EQ(horizontal.Message, QStringList{"invalid DateTime scale"});
    // The message sits at the middle of the reversed range: (2 + 1) / 2 = 1.5.
    EXPECT_DOUBLE_EQ(horizontal.MessageValue, 1.5);

    const TDateTimeTicks vertical = Ticks(2, 1, true);
    EXPECT_TRUE(vertical.Ticks.empty());
    // A vertical scale gets the same message split into one word per line.
    EXPECT_EQ(vertical.Message, (QStringList{"invalid", "DateTime", "scale"}));
}

TEST_F(DateTimeTicksTest, TwoSecondsAreTooShortForAHorizontalScale)
{
    const double low = Serial(2004, 3, 5) + 10 * Hour;
    // Two seconds is too short for a horizontal scale, which has no Hundredths. A vertical scale
    // gets the message only at a far shorter range.
    const TDateTimeTicks t = Ticks(low, low + 2 * Second, false);
    EXPECT_EQ(t.Unit, TDateTimeUnit::BelowSecond);
    EXPECT_TRUE(t.Ticks.empty());
    EXPECT_EQ(t.Message, QStringList{"DateTime range is below 1 second"});

    const TDateTimeTicks vertical = Ticks(low, low + 2e-7 * Second, true);
    EXPECT_EQ(vertical.Message, (QStringList{"DateTime", "range is", "below 1", "second"}));
}

// ---- clock ticks ----

struct ClockStepCase
{
    const char *name;
    TClockRow row;
    double unitsPerDay;
    double q;
    double low;
    double first;
    double longStep;
    double shortStep;
};

TEST(DateTimeClockStep, FirstBoundaryAndSteps)
{
    const double minute = 1.0 / 1440;
    // First is the first step boundary at or after low. From 06:00 the 8-hour grid gives 08:00;
    // from 02:24 (0.1) the 12-hour grid gives 12:00; from 0.3 hour the step stays at least one
    // hour and First becomes 1 hour. Before day 0 the grid still counts from midnight: -0.75 gives
    // -1 + 8 hours, and -1 is itself a boundary.
    const ClockStepCase cases[] = {
        {"8 hours from midnight", TClockRow::Hours, 24, 1.0 / 3, 0, 0, 8 * Hour, 2 * Hour},
        {"8 hours from 06:00", TClockRow::Hours, 24, 1.0 / 3, 0.25, 8 * Hour, 8 * Hour, 2 * Hour},
        {"12 hours for a whole day", TClockRow::Hours, 24, 1, 0.1, 0.5, 12 * Hour, 3 * Hour},
        {"5 minutes from 10:03", TClockRow::MinutesSeconds, 1440, 7 * minute,
         10 * Hour + 3 * minute, 10 * Hour + 5 * minute, 5 * minute, minute},
        {"30 seconds", TClockRow::MinutesSeconds, 86400, 45 * Second, 100 + 20 * Second,
         100 + 30 * Second, 30 * Second, 10 * Second},
        {"half seconds", TClockRow::Hundredths, 8640000, 0.67 * Second, 0.2 * Second, 0.5 * Second,
         0.5 * Second, 0.1 * Second},
        {"at least the smallest step", TClockRow::Hours, 24, 0.01, 0.3 * Hour, Hour, Hour, Hour},
        {"day before day 0", TClockRow::Hours, 24, 1.0 / 3, -0.75, -1 + 8 * Hour, 8 * Hour,
         2 * Hour},
        {"midnight of a day before day 0", TClockRow::Hours, 24, 1.0 / 3, -1, -1, 8 * Hour,
         2 * Hour},
    };
    for (const ClockStepCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TClockStep step = ClockStep(c.row, c.unitsPerDay, c.q, c.low);
        EXPECT_NEAR(step.First, c.first, 1e-12);
        EXPECT_NEAR(step.LongStep, c.longStep, 1e-15);
        EXPECT_NEAR(step.ShortStep, c.shortStep, 1e-15);
    }
}

TEST_F(DateTimeTicksTest, OneDayVerticalInEightHourSteps)
{
    const TDateTimeTicks t = Ticks(0, 1, true);
    EXPECT_EQ(t.Unit, TDateTimeUnit::Hours);
    // 13 ticks every 2 hours, midnight to midnight. Every fourth tick is long, which gives 8-hour
    // long steps.
    ExpectValues(Values(t, false), Every(0, 2 * Hour, 1));
    ExpectValues(Values(t, true), {0, 8 * Hour, 16 * Hour, 1});
    EXPECT_EQ(LongLabels(t), (std::vector<std::string>{"00:00", "08:00", "16:00", "00:00"}));
    for (const TDateTimeTick &tick : t.Ticks) {
        if (!tick.Long) {
            // Short ticks carry neither a label nor a date line.
            EXPECT_TRUE(tick.Label.isEmpty() && !tick.HasDateLine) << tick.Value;
        }
    }
    // One date line per day: at both midnights.
    const auto lines = DateLines(t);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].first, 0, 1e-12);
    EXPECT_EQ(lines[0].second, "30-Dec-1899");
    EXPECT_NEAR(lines[1].first, 1, 1e-12);
    EXPECT_EQ(lines[1].second, "31-Dec-1899");
}

TEST_F(DateTimeTicksTest, OneDayInTwelveHourClock)
{
    settings.TimeFormat = tfAMPM;
    // With tfAMPM, midnight shows as 12am at both ends.
    EXPECT_EQ(LongLabels(Ticks(0, 1, true)),
              (std::vector<std::string>{"12am", "8am", "4pm", "12am"}));
}

TEST_F(DateTimeTicksTest, WithoutShortTicksOnlyLongTicksAreWalked)
{
    const TDateTimeTicks t = Ticks(0, 1, false, false);
    // Without short ticks the walk only visits the four long values.
    ExpectValues(Values(t, false), {0, 8 * Hour, 16 * Hour, 1});
    EXPECT_EQ(LongLabels(t), (std::vector<std::string>{"00:00", "08:00", "16:00", "00:00"}));
}

TEST_F(DateTimeTicksTest, TwoSecondsVerticalInHundredths)
{
    const double low = Serial(2004, 3, 5) + 10 * Hour;
    const TDateTimeTicks t = Ticks(low, low + 2 * Second, true);
    EXPECT_EQ(t.Unit, TDateTimeUnit::Hundredths);
    // 21 ticks 0.1 second apart and long ticks every 0.5 second. As the labels show, whole seconds
    // get two decimals and half seconds three.
    ExpectValues(Values(t, false), Every(low, 0.1 * Second, low + 2 * Second));
    ExpectValues(Values(t, true), Every(low, 0.5 * Second, low + 2 * Second));
    EXPECT_EQ(LongLabels(t), (std::vector<std::string>{"10:00:00.00", "10:00:00.500", "10:00:01.00",
                                                       "10:00:01.500", "10:00:02.00"}));
}

struct DateForTimeCase
{
    TDateForTime mode;
    std::vector<double> at; // values of the ticks with a date line
};

TEST_F(DateTimeTicksTest, DateLinesByDateForTime)
{
    // 02:24 on day 0 to 02:24 on day 1: long ticks at 08:00, 16:00, 00:00.
    const double low = 0.1;
    // dtNone puts no date line. dtOnePedIdazi puts one on the first long tick. dtOnePerDay adds
    // one at each new day (midnight at 1). dtAllTicks puts one on every long tick.
    const DateForTimeCase cases[] = {
        {dtNone, {}},
        {dtOnePedIdazi, {8 * Hour}},
        {dtOnePerDay, {8 * Hour, 1}},
        {dtAllTicks, {8 * Hour, 16 * Hour, 1}},
    };
    for (const DateForTimeCase &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        settings.DateForTime = c.mode;
        const TDateTimeTicks t = Ticks(low, low + 1, true);
        ExpectValues(Values(t, true), {8 * Hour, 16 * Hour, 1});
        std::vector<double> at;
        for (const auto &line : DateLines(t))
            at.push_back(line.first);
        ExpectValues(at, c.at);
    }
}

TEST_F(DateTimeTicksTest, ExactlyOneDateLinePerDrawingOverSeveralDays)
{
    settings.DateForTime = dtOnePedIdazi;
    const double low = Serial(2004, 3, 5) + 5 * Hour;
    // From 05:00 on 5 March to 05:00 on 8 March the long ticks fall at 12:00 and 00:00, six in
    // all. Only the first, 12:00 on 5 March, gets a date line.
    const TDateTimeTicks t = Ticks(low, low + 3, false); // 12-hour steps over 3 days
    const auto lines = DateLines(t);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].first, Serial(2004, 3, 5) + 12 * Hour, 1e-9);
    EXPECT_EQ(lines[0].second, "05-Mar-2004");
    EXPECT_EQ(Values(t, true).size(), 6u);
}

TEST_F(DateTimeTicksTest, ClockTicksBeforeDayZeroAreDatedOnTheLinearTimeLine)
{
    const TDateTimeTicks t = Ticks(-1, 0, true);
    // The hours are counted from midnight of day -1, and the date lines read 29 and 30 December
    // 1899.
    ExpectValues(Values(t, true), {-1, -1 + 8 * Hour, -1 + 16 * Hour, 0});
    EXPECT_EQ(LongLabels(t), (std::vector<std::string>{"00:00", "08:00", "16:00", "00:00"}));
    const auto lines = DateLines(t);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].second, "29-Dec-1899");
    EXPECT_EQ(lines[1].second, "30-Dec-1899");
}

// ---- day ticks ----

TEST_F(DateTimeTicksTest, DayLabelsWithoutYearAndMonthNames)
{
    settings.YearLength = ylNone;
    settings.MonthName = false;
    const double low = Serial(2004, 3, 5);
    const TDateTimeTicks t = Ticks(low, low + 4, false);
    EXPECT_EQ(t.Unit, TDateTimeUnit::Days);
    // One tick per day, both ends included. Without a year or month names the labels read
    // day-month as numbers.
    ExpectValues(Values(t, false), Every(low, 1, low + 4));
    EXPECT_EQ(LongLabels(t),
              (std::vector<std::string>{"05-03", "06-03", "07-03", "08-03", "09-03"}));
}

TEST_F(DateTimeTicksTest, NinetyDaysInFourWeekStepsFromFirstOfJanuary)
{
    const double jan1 = Serial(2004, 1, 1);
    const double low = Serial(2004, 2, 10);
    const double high = low + 90;
    const TDateTimeTicks t = Ticks(low, high, false);
    EXPECT_EQ(t.Unit, TDateTimeUnit::Days);
    // Weekly short ticks on the grid of the 28-day steps counted from 1 January.
    ExpectValues(Values(t, false), Every(jan1 + 6 * 7, 7, high));
    ExpectValues(Values(t, true), {jan1 + 56, jan1 + 84, jan1 + 112});
    EXPECT_EQ(LongLabels(t),
              (std::vector<std::string>{"26-Feb-2004", "25-Mar-2004", "22-Apr-2004"}));

    // Without short ticks only the three 28-day ticks remain.
    ExpectValues(Values(Ticks(low, high, false, false), false), {jan1 + 56, jan1 + 84, jan1 + 112});
}

TEST_F(DateTimeTicksTest, WeekTicksAcrossDayZeroKeepTheirPhase)
{
    // 20 December 1899 to 19 January 1900: 7-day steps counted from 1 January 1899.
    const TDateTimeTicks t = Ticks(-10, 20, false);
    // Daily ticks cover the whole range from -10 to 20. Long ticks every 7 days fall on -6 (24
    // December 1899), 1, 8 and 15.
    ExpectValues(Values(t, false), Every(-10, 1, 20));
    ExpectValues(Values(t, true), {-6, 1, 8, 15});
    EXPECT_EQ(LongLabels(t), (std::vector<std::string>{"24-Dec-1899", "31-Dec-1899", "07-Jan-1900",
                                                       "14-Jan-1900"}));
}

// ---- month ticks ----

TEST_F(DateTimeTicksTest, OneYearInFourMonthSteps)
{
    const double low = Serial(2004, 1, 1);
    const double high = Serial(2005, 1, 1);
    const TDateTimeTicks t = Ticks(low, high, false);
    EXPECT_EQ(t.Unit, TDateTimeUnit::Months);
    ASSERT_EQ(t.Ticks.size(), 13u);
    // One tick on the first of each month, 13 in all with both ends. The long ones are 4 months
    // apart.
    for (int m = 0; m < 13; ++m)
        EXPECT_DOUBLE_EQ(t.Ticks[m].Value, Serial(2004 + m / 12, m % 12 + 1, 1));
    EXPECT_EQ(LongLabels(t),
              (std::vector<std::string>{"Jan-2004", "May-2004", "Sep-2004", "Jan-2005"}));

    // Without short ticks the walk starts on a long-tick month, the first one included.
    const TDateTimeTicks longOnly = Ticks(low, high, false, false);
    ExpectValues(Values(longOnly, false), {low, Serial(2004, 5, 1), Serial(2004, 9, 1), high});
    // Starting on 2 January skips the January 2004 tick. The next long month is May, and the walk
    // ends at January 2005, since May 2005 lies beyond high + 4 days.
    const TDateTimeTicks later = Ticks(low + 1, high + 4, false, false);
    ExpectValues(Values(later, false), {Serial(2004, 5, 1), Serial(2004, 9, 1), high});
}

TEST_F(DateTimeTicksTest, MonthLabelsFollowOrderAndYearLength)
{
    settings.DateOrder = doYYMMDD;
    const double low = Serial(2004, 1, 1);
    // doYYMMDD puts the year before the month name; with ylNone only the name is left.
    EXPECT_EQ(LongLabels(Ticks(low, Serial(2005, 1, 1), true)).front(), "2004-Jan");
    settings.YearLength = ylNone;
    EXPECT_EQ(LongLabels(Ticks(low, Serial(2005, 1, 1), true)).front(), "Jan");
}

// ---- year ticks ----

struct YearCase
{
    const char *name;
    int fromYear;
    int toYear;
    bool shortTicks;
    std::vector<int> years;     // every tick
    std::vector<int> longYears; // the labelled ones
};

TEST_F(DateTimeTicksTest, YearSteps)
{
    // Short ticks are yearly with long ticks every 2 years over 10 years, and decades with long
    // ticks every 20 years over 100. From 1991 the 5-year grid starts at 1995, with long ticks on
    // the decades.
    const YearCase cases[] = {
        {"10 years",
         2000,
         2010,
         true,
         {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010},
         {2000, 2002, 2004, 2006, 2008, 2010}},
        {"10 years, no short ticks",
         2000,
         2010,
         false,
         {2000, 2002, 2004, 2006, 2008, 2010},
         {2000, 2002, 2004, 2006, 2008, 2010}},
        {"100 years",
         1900,
         2000,
         true,
         {1900, 1910, 1920, 1930, 1940, 1950, 1960, 1970, 1980, 1990, 2000},
         {1900, 1920, 1940, 1960, 1980, 2000}},
        {"40 years, step 10",
         1991,
         2031,
         true,
         {1995, 2000, 2005, 2010, 2015, 2020, 2025, 2030},
         {2000, 2010, 2020, 2030}},
    };
    for (const YearCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TDateTimeTicks t =
            Ticks(Serial(c.fromYear, 1, 1), Serial(c.toYear, 1, 1), false, c.shortTicks);
        EXPECT_EQ(t.Unit, TDateTimeUnit::Years);
        std::vector<double> years, longYears;
        std::vector<std::string> labels;
        for (int y : c.years)
            years.push_back(Serial(y, 1, 1));
        for (int y : c.longYears) {
            longYears.push_back(Serial(y, 1, 1));
            labels.push_back(std::to_string(y));
        }
        ExpectValues(Values(t, false), years);
        ExpectValues(Values(t, true), longYears);
        EXPECT_EQ(LongLabels(t), labels);
        for (const TDateTimeTick &tick : t.Ticks) {
            if (!tick.Long) {
                // As in the clock walks, short ticks have no label.
                EXPECT_TRUE(tick.Label.isEmpty());
            }
        }
    }
}

TEST_F(DateTimeTicksTest, FirstYearIsAfterAStartLaterThanFirstOfJanuary)
{
    // A start on 1 June 2000 puts the first tick on 1 January 2001. The long ticks stay on even
    // years.
    const TDateTimeTicks t = Ticks(Serial(2000, 6, 1), Serial(2010, 6, 1), false);
    std::vector<double> years;
    for (int y = 2001; y <= 2010; ++y)
        years.push_back(Serial(y, 1, 1));
    ExpectValues(Values(t, false), years);
    EXPECT_EQ(LongLabels(t), (std::vector<std::string>{"2002", "2004", "2006", "2008", "2010"}));
}

struct YearLabelCase
{
    TYearLength length;
    const char *label;
};

TEST_F(DateTimeTicksTest, YearEightHundredByYearLength)
{
    // ylYYYY labels year 800 as "800", without the padding that "yyyy" gives. ylYY gives "00", and
    // ylNone an empty label, though the tick is still long.
    const YearLabelCase cases[] = {{ylYYYY, "800"}, {ylYY, "00"}, {ylNone, ""}};
    for (const YearLabelCase &c : cases) {
        SCOPED_TRACE(c.label);
        settings.YearLength = c.length;
        const TDateTimeTicks t = Ticks(Serial(790, 1, 1), Serial(830, 1, 1), false);
        auto at800 = std::find_if(t.Ticks.begin(), t.Ticks.end(), [](const TDateTimeTick &k) {
            // Exact comparison works because day serials from Serial are whole numbers.
            return k.Value == Serial(800, 1, 1);
        });
        ASSERT_NE(at800, t.Ticks.end());
        EXPECT_TRUE(at800->Long);
        EXPECT_EQ(at800->Label.toStdString(), c.label);
    }
}

TEST_F(DateTimeTicksTest, WalksEndWithTheYear9999)
{
    // Steps of 50 years walked in tens: 9950 .. 9990, then the year 10000 would follow.
    const TDateTimeTicks years = Ticks(Serial(9950, 1, 1), MaxDateTimeSerial, false);
    EXPECT_EQ(years.Unit, TDateTimeUnit::Years);
    ExpectValues(Values(years, false), {Serial(9950, 1, 1), Serial(9960, 1, 1), Serial(9970, 1, 1),
                                        Serial(9980, 1, 1), Serial(9990, 1, 1)});

    const TDateTimeTicks months = Ticks(Serial(9999, 6, 1), Serial(10000, 6, 1) - 1, true);
    EXPECT_EQ(months.Unit, TDateTimeUnit::Months);
    // The month walk ends on December 9999 even though high lies in the year 10000.
    EXPECT_DOUBLE_EQ(months.Ticks.back().Value, Serial(9999, 12, 1));

    const TDateTimeTicks hours = Ticks(EndOfCalendarSerial - 0.5, EndOfCalendarSerial + 0.5, true);
    // The range runs 12 hours past EndOfCalendarSerial, but the last 2-hour tick lies 2 hours
    // before it.
    ExpectValues(Values(hours, false),
                 Every(EndOfCalendarSerial - 0.5, 2 * Hour, EndOfCalendarSerial - 2 * Hour));
}

TEST_F(DateTimeTicksTest, MinTicksZeroTakesTheWholeRangeAsOneInterval)
{
    const TDateTimeTicks t = Ticks(0, 1, true, false, 0);
    // With MinTicks 0 the whole day counts as one interval, which gives 12-hour long steps: 0,
    // 12:00 and 1.
    ExpectValues(Values(t, true), {0, 12 * Hour, 1});
}

} // namespace
