// The pattern language of date/time labels, the serial conversion and the label patterns.
#include "scale/DateTimeFormat.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

constexpr double MsPerDay = 86400000.0;

// Serial of a calendar date and clock time, computed with QDate alone.
double Serial(int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0)
{
    // Days are counted from 30 December 1899, so that date is serial 0, 31 December 1899 is 1 and
    // 29 December 1899 is -1.
    const double day = QDate(1899, 12, 30).daysTo(QDate(y, m, d));
    // The clock time is summed to milliseconds before dividing, so 12:00 gives 43,200,000 /
    // 86,400,000 = 0.5 and the fraction never carries into the day part.
    return day + ((h * 60 + n) * 60 + s) * 1000.0 / MsPerDay + ms / MsPerDay;
}

// Labels use the month names of the default locale; every test pins it.
class DateTimeFormatTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(previousLocale); }

    // The member is default-constructed before SetUp runs, so it holds the default locale as it
    // was before the test pinned English (US), and TearDown restores exactly that.
    const QLocale previousLocale; // the default before the test pinned its own
};

struct FormatCase
{
    const char *pattern;
    double serial;
    const char *expected;
};

TEST_F(DateTimeFormatTest, PatternElements)
{
    // Both stamps have single-digit fields, so padding is visible: 08:30:15.250 in March and
    // 20:05:07.050 in November.
    const double morning = Serial(2004, 3, 5, 8, 30, 15, 250);
    const double evening = Serial(2004, 11, 25, 20, 5, 7, 50);
    // As the cases show, "zz" prints milliseconds with at least two digits and three when needed
    // (250, 50, 05), and "yyyy" pads year 800 to four digits.
    const FormatCase cases[] = {
        {"yyyy", morning, "2004"},
        {"yy", morning, "04"},
        {"mm", morning, "03"},
        {"m", morning, "3"},
        {"mmm", morning, "Mar"},
        {"mmm", evening, "Nov"},
        {"dd", morning, "05"},
        {"d", morning, "5"},
        {"hh", morning, "08"},
        {"h", morning, "8"},
        {"nn", evening, "05"},
        {"ss", evening, "07"},
        {"zz", morning, "250"},
        {"zz", evening, "50"},
        {"zz", Serial(2004, 3, 5, 0, 0, 0, 5), "05"},
        {"dd.mm.yyyy hh:nn:ss", morning, "05.03.2004 08:30:15"},
        {"ss.zz", morning, "15.250"},
        // Letters inside quotes are text, not elements.
        {"dd\"mm\"", morning, "05mm"},
        {"hh'h'", morning, "08h"},
        {"yyyy", Serial(800, 7, 1), "0800"},
        {"yy", Serial(1905, 7, 1), "05"},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.pattern);
        // The result is turned into std::string so that a failure prints both sides as readable
        // text.
        EXPECT_EQ(FormatStamp(QString::fromLatin1(c.pattern), c.serial).toStdString(), c.expected);
    }
}

TEST_F(DateTimeFormatTest, HalfDayTurnsTheHourBeforeItIntoTwelveHourForm)
{
    // An am/pm marker after the hour turns it into 12-hour form: hour 0 becomes 12am, 12 becomes
    // 12pm and 13 becomes 1pm. The case of the marker follows the pattern, and "a/p" gives a
    // single letter.
    const FormatCase cases[] = {
        {"ham/pm", Serial(2004, 3, 5, 0), "12am"},
        {"ham/pm", Serial(2004, 3, 5, 8), "8am"},
        {"ham/pm", Serial(2004, 3, 5, 12), "12pm"},
        {"ham/pm", Serial(2004, 3, 5, 13), "1pm"},
        {"ham/pm", Serial(2004, 3, 5, 23), "11pm"},
        {"hh:nnam/pm", Serial(2004, 3, 5, 13, 7), "01:07pm"},
        {"h:nnAM/PM", Serial(2004, 3, 5, 9, 30), "9:30AM"},
        {"ha/p", Serial(2004, 3, 5, 15), "3p"},
        // The half of the day before the hour leaves the hour alone.
        {"am/pm h", Serial(2004, 3, 5, 15), "pm 15"},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatStamp(QString::fromLatin1(c.pattern), c.serial).toStdString(), c.expected);
    }
}

TEST_F(DateTimeFormatTest, DotStaysADotInALocaleWithDecimalComma)
{
    // German writes a decimal comma, but the dot in the pattern must still come out as a dot.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatStamp("hh:nn:ss.zz", Serial(2004, 3, 5, 8, 30, 15, 250)), "08:30:15.250");
}

TEST_F(DateTimeFormatTest, MonthNamesComeFromTheDefaultLocale)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    const QString march = FormatStamp("mmm", Serial(2004, 3, 5));
    EXPECT_EQ(march, german.monthName(3, QLocale::ShortFormat));
    // This guards against month names that come from a fixed English table rather than the locale.
    EXPECT_NE(march, "Mar");
}

struct SerialCase
{
    double linear;
    double platform;
};

TEST_F(DateTimeFormatTest, NegativeSerialsAreConvertedToTheToolkitsConvention)
{
    // A negative platform serial keeps the whole day and subtracts the time of day. Linear -1.75
    // is day -2 plus 0.25 (06:00), so it becomes -2 - 0.25 = -2.25. Values within a hair of a
    // whole day snap to that day.
    const SerialCase cases[] = {
        {-1.75, -2.25}, // 6 o'clock on day -2
        {-0.5, -1.5},   // noon on day -1
        {-1.0, -1.0},
        {-2.9, -3.1},
        {0.5, 0.5},
        {1e-9, 0.0},
        {-1e-9, 0.0},
        // A hair below a whole day is that day's midnight, not the day before.
        {-1.0 - 1e-10, -1.0},
    };
    for (const SerialCase &c : cases) {
        SCOPED_TRACE(c.linear);
        EXPECT_NEAR(PlatformSerial(c.linear), c.platform, 1e-12);
    }
}

TEST_F(DateTimeFormatTest, NegativeSerialsAreLabelledOnTheLinearTimeLine)
{
    // With serial 0 on 30 December 1899, -1.75 is 28 December at 06:00, and -0.25 is 29 December
    // at 18:00. -693593 is the first day of year 1.
    const FormatCase cases[] = {
        {"dd-mm-yyyy hh:nn", -1.75, "28-12-1899 06:00"},
        {"dd-mm-yyyy hh:nn", -0.25, "29-12-1899 18:00"},
        {"dd-mm-yyyy hh:nn", -1.0 - 1e-10, "29-12-1899 00:00"},
        {"dd-mm-yyyy hh:nn", -693593.0, "01-01-0001 00:00"},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(FormatStamp(QString::fromLatin1(c.pattern), c.serial).toStdString(), c.expected);
    }
}

TEST_F(DateTimeFormatTest, TimeRoundsToTheMillisecondAndCarriesIntoTheNextDay)
{
    // 1 - 1e-10 rounds up to a whole millisecond and carries into the next day, serial 1, which is
    // 31 December.
    EXPECT_EQ(FormatStamp("dd hh:nn:ss.zzz", 1.0 - 1e-10), "31 00:00:00.000");
    // 0.4 ms rounds down and 0.6 ms rounds up, so only the second stamp shows .001.
    EXPECT_EQ(FormatStamp("hh:nn:ss.zzz", Serial(2004, 3, 5, 8, 0, 0) + 0.4 / MsPerDay),
              "08:00:00.000");
    EXPECT_EQ(FormatStamp("hh:nn:ss.zzz", Serial(2004, 3, 5, 8, 0, 0) + 0.6 / MsPerDay),
              "08:00:00.001");
}

TEST_F(DateTimeFormatTest, ValuesWithoutACalendarDateGiveAnEmptyText)
{
    // Neither NaN nor infinity has a calendar date, so both give an empty text instead of a
    // garbage date.
    EXPECT_EQ(FormatStamp("dd-mm-yyyy", std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(FormatStamp("dd-mm-yyyy", std::numeric_limits<double>::infinity()), "");
}

struct DatePatternCase
{
    bool monthName;
    TYearLength yearLength;
    TDateOrder order;
    char separator;
    const char *expected; // 5 March 2004
};

TEST_F(DateTimeFormatTest, DatePatternOrdersAndYearLengths)
{
    // Every case formats 5 March 2004. Year length ylNone drops the year, and the order decides
    // where the month name or number goes.
    const DatePatternCase cases[] = {
        {true, ylYYYY, doDDMMYY, '-', "05-Mar-2004"},
        {true, ylYYYY, doMMDDYY, '-', "Mar-05-2004"},
        {true, ylYYYY, doYYMMDD, '-', "2004-Mar-05"},
        {false, ylYY, doMMDDYY, '/', "03/05/04"},
        {false, ylYY, doDDMMYY, '/', "05/03/04"},
        {false, ylYYYY, doYYMMDD, '.', "2004.03.05"},
        {false, ylNone, doDDMMYY, '-', "05-03"},
        {false, ylNone, doMMDDYY, '-', "03-05"},
        {true, ylNone, doYYMMDD, '-', "Mar-05"},
        // Separators are literal even when they are letters of the pattern language or quotes.
        {true, ylNone, doDDMMYY, 'd', "05dMar"},
        {false, ylYYYY, doDDMMYY, '"', "05\"03\"2004"},
        {false, ylYYYY, doDDMMYY, '\'', "05'03'2004"},
        // A separator of character 0 (a format object no owner has set up) is left out.
        {false, ylYYYY, doDDMMYY, '\0', "05032004"},
    };
    for (const DatePatternCase &c : cases) {
        SCOPED_TRACE(c.expected);
        const QString pattern = DatePattern(c.monthName, c.yearLength, c.order, c.separator);
        EXPECT_EQ(FormatStamp(pattern, Serial(2004, 3, 5)).toStdString(), c.expected);
    }
}

TEST_F(DateTimeFormatTest, MonthPatternByOrderAndYear)
{
    TDateTimeSettings settings;
    // Default settings put the month name before a four-digit year. With doYYMMDD and ylYY the
    // year comes first as two digits. With no year and no month name, only the month number is
    // left.
    EXPECT_EQ(FormatStamp(MonthPattern(settings), Serial(2004, 3, 1)), "Mar-2004");
    settings.DateOrder = doYYMMDD;
    settings.YearLength = ylYY;
    EXPECT_EQ(FormatStamp(MonthPattern(settings), Serial(2004, 3, 1)), "04-Mar");
    settings.YearLength = ylNone;
    settings.MonthName = false;
    EXPECT_EQ(FormatStamp(MonthPattern(settings), Serial(2004, 3, 1)), "03");
}

struct ClockCase
{
    TDateTimeUnit unit;
    TTimeFormat format;
    const char *expected; // 20:05:07.250
};

TEST_F(DateTimeFormatTest, ClockPatternsForEveryUnitAndStyle)
{
    const double stamp = Serial(2004, 3, 5, 20, 5, 7, 250);
    // All cases format 20:05:07.250. Hours and Minutes both give hours and minutes in tfHHMMSS.
    // tfHHhMM puts an 'h' after the hour. tfAMPM uses a 12-hour hour with a dot before the
    // seconds.
    const ClockCase cases[] = {
        {TDateTimeUnit::Hours, tfHHMMSS, "20:05"},
        {TDateTimeUnit::Minutes, tfHHMMSS, "20:05"},
        {TDateTimeUnit::Seconds, tfHHMMSS, "20:05:07"},
        {TDateTimeUnit::Hundredths, tfHHMMSS, "20:05:07.250"},
        {TDateTimeUnit::Hours, tfHHhMM, "20h"},
        {TDateTimeUnit::Minutes, tfHHhMM, "20h05"},
        {TDateTimeUnit::Seconds, tfHHhMM, "20h05:07"},
        {TDateTimeUnit::Hundredths, tfHHhMM, "20h05:07.250"},
        {TDateTimeUnit::Hours, tfAMPM, "8pm"},
        {TDateTimeUnit::Minutes, tfAMPM, "8:05pm"},
        {TDateTimeUnit::Seconds, tfAMPM, "8:05.07pm"},
        {TDateTimeUnit::Hundredths, tfAMPM, "8:05.07.250pm"},
    };
    for (const ClockCase &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatStamp(ClockPattern(c.unit, c.format, ':'), stamp).toStdString(),
                  c.expected);
    }
    // The separator argument replaces every ':' of the 24-hour pattern, even with a letter of the
    // pattern language.
    EXPECT_EQ(FormatStamp(ClockPattern(TDateTimeUnit::Seconds, tfHHMMSS, 'h'), stamp), "20h05h07");
}

} // namespace
