#include "base/VEX_vexbase.h"
#include "base/DTLabel.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace {

// Counts OnChange calls of a TDTLabel.
struct Counted
{
    TDTLabel label;
    int changes = 0;
    Counted()
    {
        label.OnChange = [this](QObject *sender) {
            EXPECT_EQ(sender, &label);
            ++changes;
        };
    }
};

TEST(DTLabel, NewObjectIsAllZero)
{
    const TDTLabel label;
    EXPECT_EQ(label.TimeFormat(), tfHHMMSS);
    EXPECT_EQ(label.YearLength(), ylNone);
    EXPECT_EQ(label.DateOrder(), doMMDDYY);
    EXPECT_EQ(label.DateForTime(), dtNone);
    EXPECT_FALSE(label.MonthName());
    EXPECT_EQ(label.DateSeparator(), 0);
    EXPECT_EQ(label.TimeSeparator(), 0);
}

// A new object has no change handler: every setter then changes its value and calls nothing
// (calling the empty handler would throw).
TEST(DTLabel, SettersWorkWithoutAChangeHandler)
{
    TDTLabel label;
    ASSERT_FALSE(label.OnChange);
    label.SetTimeFormat(tfAMPM);
    EXPECT_EQ(label.TimeFormat(), tfAMPM);
    label.SetDateOrder(doYYMMDD);
    EXPECT_EQ(label.DateOrder(), doYYMMDD);
    label.SetDateSeparator('/');
    EXPECT_EQ(label.DateSeparator(), '/');
    label.SetTimeSeparator('.');
    EXPECT_EQ(label.TimeSeparator(), '.');
    label.SetYearLength(ylYY);
    EXPECT_EQ(label.YearLength(), ylYY);
    label.SetMonthName(true);
    EXPECT_TRUE(label.MonthName());
    label.SetDateForTime(dtAllTicks);
    EXPECT_EQ(label.DateForTime(), dtAllTicks);
    label.SetOwnerDefaults();
    EXPECT_EQ(label.DateSeparator(), '-');
    EXPECT_EQ(label.DateForTime(), dtOnePerDay);
}

TEST(DTLabel, OwnerDefaults)
{
    TDTLabel label;
    label.SetOwnerDefaults();
    EXPECT_EQ(label.TimeFormat(), tfHHMMSS);
    EXPECT_EQ(label.DateSeparator(), '-');
    EXPECT_EQ(label.TimeSeparator(), ':');
    EXPECT_EQ(label.YearLength(), ylYYYY);
    EXPECT_TRUE(label.MonthName());
    EXPECT_EQ(label.DateForTime(), dtOnePerDay);
    EXPECT_EQ(label.DateOrder(), doDDMMYY);
}

// Which setters notify when the value does not change.
TEST(DTLabel, UnchangedValuesNotifyOnlyForTimeFormatAndDateOrder)
{
    struct Case
    {
        const char *name;
        std::function<void(TDTLabel &)> set;
        int expected;
    };
    const Case cases[] = {
        {"TimeFormat", [](TDTLabel &l) { l.SetTimeFormat(l.TimeFormat()); }, 1},
        {"DateOrder", [](TDTLabel &l) { l.SetDateOrder(l.DateOrder()); }, 1},
        {"DateSeparator", [](TDTLabel &l) { l.SetDateSeparator(l.DateSeparator()); }, 0},
        {"TimeSeparator", [](TDTLabel &l) { l.SetTimeSeparator(l.TimeSeparator()); }, 0},
        {"YearLength", [](TDTLabel &l) { l.SetYearLength(l.YearLength()); }, 0},
        {"MonthName", [](TDTLabel &l) { l.SetMonthName(l.MonthName()); }, 0},
        {"DateForTime", [](TDTLabel &l) { l.SetDateForTime(l.DateForTime()); }, 0},
        {"DateSeparator changed", [](TDTLabel &l) { l.SetDateSeparator('/'); }, 1},
        {"YearLength changed", [](TDTLabel &l) { l.SetYearLength(ylYY); }, 1},
        {"MonthName changed", [](TDTLabel &l) { l.SetMonthName(false); }, 1},
        {"DateForTime changed", [](TDTLabel &l) { l.SetDateForTime(dtAllTicks); }, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Counted t;
        t.label.SetOwnerDefaults();
        t.changes = 0;
        c.set(t.label);
        EXPECT_EQ(t.changes, c.expected);
    }
}

TEST(DTLabel, AssignCopiesAllSevenSettingsAndNotifiesOnce)
{
    TDTLabel source;
    source.SetTimeFormat(tfAMPM);
    source.SetDateSeparator('.');
    source.SetTimeSeparator('h');
    source.SetYearLength(ylYY);
    source.SetMonthName(true);
    source.SetDateOrder(doYYMMDD);
    source.SetDateForTime(dtAllTicks);

    Counted target;
    target.label.Assign(&source);
    EXPECT_EQ(target.changes, 1);
    EXPECT_EQ(target.label.TimeFormat(), tfAMPM);
    EXPECT_EQ(target.label.DateSeparator(), '.');
    EXPECT_EQ(target.label.TimeSeparator(), 'h');
    EXPECT_EQ(target.label.YearLength(), ylYY);
    EXPECT_TRUE(target.label.MonthName());
    EXPECT_EQ(target.label.DateOrder(), doYYMMDD);
    EXPECT_EQ(target.label.DateForTime(), dtAllTicks);
}

TEST(DTLabel, AssignFromAnotherClassIsRefused)
{
    Counted target;
    QObject other;
    try {
        target.label.Assign(&other);
        FAIL() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_STREQ(e.what(), "Cannot assign a QObject to a TDTLabel");
    }
    EXPECT_THROW(target.label.Assign(nullptr), EConvertError);
    EXPECT_EQ(target.changes, 0);
    EXPECT_EQ(target.label.DateSeparator(), 0);
}

TEST(DTLabel, PublishedPropertiesAreReachableByName)
{
    TDTLabel label;
    label.SetOwnerDefaults();
    EXPECT_EQ(label.property("MonthName").toBool(), true);
    EXPECT_TRUE(label.setProperty("MonthName", false));
    EXPECT_FALSE(label.MonthName());
}

} // namespace
