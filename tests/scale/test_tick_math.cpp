// Tick spacing, tick walks and label texts of numeric, logarithmic and time axes.
#include "scale/TickMath.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

std::vector<double> ToDoubles(const std::vector<long double> &values)
{
    return {values.begin(), values.end()};
}

void ExpectValues(const std::vector<double> &actual, const std::vector<double> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i], expected[i], 1e-9 * std::max(1.0, std::fabs(expected[i])));
    }
}

std::vector<double> Range(double from, double to, double step)
{
    std::vector<double> values;
    const int n = static_cast<int>(std::lround((to - from) / step));
    for (int i = 0; i <= n; ++i)
        values.push_back(from + i * step);
    return values;
}

} // namespace

struct SpacingCase
{
    int MinTicks;
    double Low, High;
    double First, Distance;
    int SubCount;
};

TEST(TickMathSpacing, FollowsTheOneTwoFiveRule)
{
    const SpacingCase cases[] = {
        {3, 380, 780, 400, 100, 5},  // the wavelength axis: quotient 133.3
        {3, 500, 600, 500, 20, 4},   // quotient 33.3: a 2-step with quarter short steps
        {3, 0, 15, 0, 2, 4},         // quotient exactly 5 takes the smaller step 2
        {3, 0, 6, 0, 1, 5},          // quotient exactly 2 takes step 1
        {3, 0, 30, 0, 10, 5},        // quotient exactly 10 gives 10
        {2, 0, 1000, 0, 200, 4},     // quotient exactly 5 x 10^2
        {3, 0, 0.015, 0, 0.002, 4},  // quotient exactly 5 x 10^-3
        {3, 0, 0.006, 0, 0.001, 5},  // quotient exactly 2 x 10^-3
        {3, 0, 0.03, 0, 0.01, 5},    // quotient exactly 10^-2
        {3, 0, 0.021, 0, 0.005, 5},  // quotient 0.007: a 5-step
        {3, 0, 1, 0, 0.2, 4},        // quotient 0.333
        {3, 780, 380, 700, -100, 5}, // reversed range walks downward
        {3, 100, 0, 100, -20, 4},    // reversed, First on the high start
        {3, -7, 13, -5, 5, 5},       // negative start: first multiple at or after Low
        {0, 0.5, 5.5, 1, 1, 5},      // one tick per unit, short span: fifths
        {0, 0, 100, 0, 1, 1},        // one tick per unit, long span: no short ticks
        {0, 5, -5, 5, -1, 5},        // one tick per unit, reversed
        {10, 0, 1e-6, 0, 1e-7, 5},   // small magnitudes
        {3, 1e6, 4e6, 1e6, 1e6, 5},  // large magnitudes: quotient exactly 10^6
    };
    for (const SpacingCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.MinTicks << " " << c.Low << ".." << c.High);
        const TTickSpacing s = CalcTickSpacing(c.MinTicks, c.Low, c.High);
        EXPECT_NEAR(static_cast<double>(s.Distance), c.Distance, std::fabs(c.Distance) * 1e-12);
        EXPECT_NEAR(static_cast<double>(s.First), c.First, std::fabs(c.Distance) * 1e-9);
        EXPECT_EQ(s.SubCount, c.SubCount);
    }
}

TEST(TickMathSpacing, EmptyAndUnusableRangesGiveNoDistance)
{
    const TTickSpacing same = CalcTickSpacing(3, 5, 5);
    EXPECT_EQ(same.Distance, 0);
    EXPECT_EQ(same.First, 5);
    EXPECT_EQ(same.SubCount, 1);
    EXPECT_EQ(CalcTickSpacing(3, 0, INFINITY).Distance, 0);
    EXPECT_EQ(CalcTickSpacing(3, NAN, 1).Distance, 0);
    EXPECT_TRUE(LongTickWalk(same, 5).empty());
    EXPECT_TRUE(ShortTickWalk(same, 5, 5).empty());
}

TEST(TickMathSpacing, HugeOffsetWithUnitStepsEnds)
{
    // Adding one unit no longer changes 1e30; the search for the first tick must still end.
    const TTickSpacing s = CalcTickSpacing(0, 1e30, 2e30);
    EXPECT_EQ(s.Distance, 1);
    const std::vector<long double> ticks = LongTickWalk(s, 2e30);
    EXPECT_LE(static_cast<int>(ticks.size()), MaxTickWalk);
}

TEST(TickMathWalk, WavelengthAxisLongAndShortTicks)
{
    const TTickSpacing s = CalcTickSpacing(3, 380, 780);
    ExpectValues(ToDoubles(LongTickWalk(s, 780)), {400, 500, 600, 700});
    ExpectValues(ToDoubles(ShortTickWalk(s, 380, 780)), Range(380, 780, 20));
}

TEST(TickMathWalk, ReversedRangeWalksDownward)
{
    const TTickSpacing s = CalcTickSpacing(3, 780, 380);
    ExpectValues(ToDoubles(LongTickWalk(s, 380)), {700, 600, 500, 400});
    ExpectValues(ToDoubles(ShortTickWalk(s, 780, 380)), Range(780, 380, -20));
}

TEST(TickMathWalk, EndToleranceIsOneThousandthOfAStep)
{
    // 0..1.0009: the tick at 1.2 is not reached; 0..0.9999 still reaches 1.0 within 0.001 * 0.2.
    ExpectValues(ToDoubles(LongTickWalk(CalcTickSpacing(3, 0, 1.0009), 1.0009)),
                 {0, 0.2, 0.4, 0.6, 0.8, 1.0});
    ExpectValues(ToDoubles(LongTickWalk(CalcTickSpacing(3, 0, 0.9999), 0.9999)),
                 {0, 0.2, 0.4, 0.6, 0.8, 1.0});
    ExpectValues(ToDoubles(LongTickWalk(CalcTickSpacing(3, 0, 0.99), 0.99)),
                 {0, 0.2, 0.4, 0.6, 0.8});
}

TEST(TickMathWalk, NoLongTickBeyondTheRange)
{
    // One tick per unit over 0.2..0.7: the first whole number, 1, is off the axis.
    const TTickSpacing s = CalcTickSpacing(0, 0.2L, 0.7L);
    EXPECT_TRUE(LongTickWalk(s, 0.7L).empty());
    ExpectValues(ToDoubles(ShortTickWalk(s, 0.2L, 0.7L)), {0.2, 0.4, 0.6});
}

TEST(TickMathWalk, ZeroToOneHasTwentyOneShortTicks)
{
    const TTickSpacing s = CalcTickSpacing(3, 0, 1);
    ExpectValues(ToDoubles(ShortTickWalk(s, 0, 1)), Range(0, 1, 0.05));
}

TEST(TickMathWalk, AbsurdTickCountsAreBounded)
{
    const TTickSpacing s = CalcTickSpacing(0, 0, 1e12);
    EXPECT_EQ(static_cast<int>(LongTickWalk(s, 1e12).size()), MaxTickWalk);
    EXPECT_EQ(static_cast<int>(ShortTickWalk(s, 0, 1e12).size()), MaxTickWalk);
}

TEST(TickMathText, NumberToText)
{
    struct Case
    {
        long double Value;
        int Decimals;
        const char *Text;
    };
    const Case cases[] = {
        {400, 0, "400"},
        {0.25L, 2, "0.25"},
        {-1.5L, 2, "-1.50"},
        {1234.5678L, 3, "1234.568"},
        {0, 3, "0.000"},
        {-0.0001L, 2, "0.00"}, // rounds to zero: no sign
        {1234, -1, " 1.2E+03"},
        {-0.0005L, -1, "-5.0E-04"},
        {0, -1, " 0.0E+00"},
        {1e150L, -1, "********"},
        {-1e-120L, -1, "********"},
        {9.96L, -1, " 1.0E+01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(NumberToText(c.Value, c.Decimals), QString::fromLatin1(c.Text));
    }
}

// A language's decimal separator stands where the point would, in fixed and in exponent form;
// it never turns up in a whole number, and the exponent form's overflow stays all stars.
TEST(TickMathText, NumberToTextWithAnotherSeparator)
{
    struct Case
    {
        long double Value;
        int Decimals;
        const char *Text;
    };
    const Case cases[] = {
        {615, 1, "615,0"},      {-1.5L, 2, "-1,50"},      {400, 0, "400"},
        {1234, -1, " 1,2E+03"}, {1e150L, -1, "********"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(NumberToText(c.Value, c.Decimals, QLatin1Char(',')), QString::fromLatin1(c.Text));
    }
}

// The label settings carry the separator to every numeric label, the zero of a huge span too;
// a logarithmic label trims its zeros up to that separator.
TEST(TickMathText, LabelsUseTheSettingsSeparator)
{
    TLabelSettings settings{
        610, 620, -2, ftNum, QStringLiteral("& nm"), QString(), QLatin1Char(',')};
    EXPECT_EQ(LinearTickLabel(settings, AutoDecimals(-2, 620, 610), 612, 1),
              QStringLiteral("612,0 nm"));
    settings = {0, 1e6, -2, ftNum, QString(), QString(), QLatin1Char(',')};
    EXPECT_EQ(LinearTickLabel(settings, AutoDecimals(-2, 1e6, 0), 1e-16L, 0),
              QStringLiteral("0,0"));
    TLogTick tick;
    tick.Value = 0.05;
    tick.DecadeValue = 0.01;
    tick.Multiplier = 5;
    tick.Labelled = true;
    EXPECT_EQ(LogTickText(tick, 3, -2, QLatin1Char(',')), QStringLiteral("0,05"));
}

TEST(TickMathText, AutoDecimals)
{
    struct Case
    {
        int DecPlaces;
        double High, Low;
        int Expected;
    };
    const Case cases[] = {
        {-2, 780, 380, 0}, {-2, 50, 0, 0},   {-2, 10, 0, 1},      {-2, 3, 0, 2},   {-2, 0.1, 0, 3},
        {-3, 10, 0, 1},    {-2, 1e6, 0, -1}, {-2, 0.0001, 0, -1}, {-2, 100, 0, 0}, {-2, 0, 3, 2},
        {4, 1e9, 0, 4},    {-1, 1, 0, -1},   {0, 10, 0, 0},       {-2, 99, 0, 0},  {-2, 1e-3, 0, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.DecPlaces << " " << c.Low << ".." << c.High);
        EXPECT_EQ(AutoDecimals(c.DecPlaces, c.High, c.Low), c.Expected);
    }
}

TEST(TickMathText, LogAutoDecimals)
{
    struct Case
    {
        int DecPlaces;
        double A, B;
        int Expected;
    };
    const Case cases[] = {
        {-2, 1, 1000, 0}, {-2, 1000, 1, 0},     {-2, 0.01, 100, 3},  {-2, 0.5, 10, 1},
        {-2, 1, 1e7, -1}, {-2, 1, 1.00001, -1}, {-3, 0.01, 100, -3}, {2, 0.01, 100, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.DecPlaces << " " << c.A << " " << c.B);
        EXPECT_EQ(LogAutoDecimals(c.DecPlaces, c.A, c.B), c.Expected);
    }
}

TEST(TickMathText, ApplyInscript)
{
    const char *cases[][3] = {
        {"400", "& nm", "400 nm"}, {"400", "x=", "x=400"}, {"5", "[&]", "[5]"},
        {"", "& nm", ""},          {"7", "", "7"},         {"7", "a&b&c", "a7b&c"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c[2]);
        EXPECT_EQ(ApplyInscript(QString::fromLatin1(c[0]), QString::fromLatin1(c[1])),
                  QString::fromLatin1(c[2]));
    }
}

TEST(TickMathText, UserTickItem)
{
    struct Case
    {
        const char *List;
        int N;
        const char *Expected;
    };
    const Case cases[] = {
        {"a|b|c", 1, "a"}, {"a|b|c", 2, "b"}, {"a|b|c", 3, "c"}, {"a|b|c", 4, "c"},
        {"a|b|", 3, ""},   {"a|b|", 9, ""},   {"a|b|c", 0, ""},  {"a|b|c", -1, ""},
        {"", 1, ""},       {"one", 1, "one"}, {"one", 2, "one"}, {"|x", 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.List << " " << c.N);
        EXPECT_EQ(UserTickItem(QString::fromLatin1(c.List), c.N), QString::fromLatin1(c.Expected));
    }
}

TEST(TickMathText, LinearTickLabel)
{
    struct Case
    {
        double Low, High;
        int DecPlaces;
        TFigType LabelType;
        const char *Inscript;
        const char *UserText;
        long double Value;
        int Index;
        const char *Expected;
    };
    const Case cases[] = {
        {380, 780, -2, ftNum, "& nm", "", 400, 0, "400 nm"},
        {380, 780, -2, ftNum, "& nm", "", 700, 3, "700 nm"},
        {0, 100, -2, ftNum, "", "", 1e-16L, 0, "0"},   // counts as exactly zero
        {0, 1e6, -2, ftNum, "", "", 1e-16L, 0, "0.0"}, // span above 100000, auto -1
        {0, 1e6, 0, ftNum, "", "", 1e-16L, 0, "0"},    // same with DecPlaces 0
        {0, 1e6, -2, ftNum, "", "", 500000, 1, " 5.0E+05"},
        {0, 10, 0, ftNum, "", "", 2.5L, 0, ""}, // not a whole number
        {0, 10, 0, ftNum, "", "", 3.0000001L, 0, "3"},
        {0, 1e18, 0, ftNum, "", "", 123456789012345678.0L, 0, "12345678901234"},
        {0, 10, 0, ftNum, "[&]", "", 5, 0, "[5]"},
        {0, 10, 0, ftNum, "[&]", "", 2.5L, 0, ""}, // empty text gets no inscript
        {0, 10, -2, ftUserText, "& nm", "a|b|c", 2, 1, "b"},
        {0, 10, -2, ftUserText, "", "a|b|", 4, 2, ""},
        {0, 10, -2, ftNoFigs, "", "", 4, 2, ""},
        {0, 10, -1, ftNum, "", "", 1234, 0, " 1.2E+03"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Expected);
        const TLabelSettings settings{c.Low,
                                      c.High,
                                      c.DecPlaces,
                                      c.LabelType,
                                      QString::fromLatin1(c.Inscript),
                                      QString::fromLatin1(c.UserText)};
        const int d = AutoDecimals(c.DecPlaces, c.High, c.Low);
        EXPECT_EQ(LinearTickLabel(settings, d, c.Value, c.Index), QString::fromLatin1(c.Expected));
    }
}

struct LogCase
{
    double Low, High;
    int MinTicks;
    bool ShortTicks;
    std::vector<double> Values;
    std::vector<double> Labelled;
};

TEST(TickMathLog, DecadeWalks)
{
    const std::vector<LogCase> cases = {
        // 3 decades, 3 > 3.5 is false: decade ticks only
        {1, 1000, 3, true, {1, 10, 100, 1000}, {1, 10, 100, 1000}},
        // 4 > 3.5: inner ticks, 2 and 5 labelled
        {1,
         1000,
         4,
         true,
         {1,  2,  3,  4,  5,   6,   7,   8,   9,   10,  20,  30,  40,  50,
          60, 70, 80, 90, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000},
         {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}},
        {1,
         100,
         3,
         true,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
         {1, 2, 5, 10, 20, 50, 100}},
        // without short ticks the unlabelled inner ticks are left out
        {1, 100, 4, false, {1, 2, 5, 10, 20, 50, 100}, {1, 2, 5, 10, 20, 50, 100}},
        // a range not starting on a decade
        {3, 3000, 3, true, {10, 100, 1000}, {10, 100, 1000}},
        // reversed ranges walk the same values
        {1000, 1, 3, true, {1, 10, 100, 1000}, {1, 10, 100, 1000}},
    };
    for (const LogCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Low << ".." << c.High << " MinTicks " << c.MinTicks);
        const double decades = LogDecades(c.Low, c.High);
        const auto ticks = LogTickWalk(c.Low, c.High, c.MinTicks > decades + 0.5, c.ShortTicks);
        std::vector<double> values;
        std::vector<double> labelled;
        for (const TLogTick &t : ticks) {
            values.push_back(t.Value);
            if (t.Labelled)
                labelled.push_back(t.Value);
        }
        ExpectValues(values, c.Values);
        ExpectValues(labelled, c.Labelled);
    }
}

TEST(TickMathLog, LabelTexts)
{
    struct Case
    {
        double Low, High;
        int DecPlaces;
        bool ShowInner;
        std::vector<const char *> Texts; // of the labelled ticks, in walk order
    };
    const std::vector<Case> cases = {
        {0.01, 100, -3, true, {"-2", "", "", "-1", "", "", "0", "", "", "1", "", "", "2"}},
        {0.01,
         100,
         -2,
         true,
         {"0.01", "0.02", "0.05", "0.1", "0.2", "0.5", "1", "2", "5", "10", "20", "50", "100"}},
        {1, 1000, -2, false, {"1", "10", "100", "1000"}},
        {1, 1000, 1, false, {"1.0", "10.0", "100.0", "1000.0"}}, // trimmed only when automatic
        {1,
         1e8,
         -2,
         false,
         {" 1.0E+00", " 1.0E+01", " 1.0E+02", " 1.0E+03", " 1.0E+04", " 1.0E+05", " 1.0E+06",
          " 1.0E+07", " 1.0E+08"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Low << ".." << c.High << " " << c.DecPlaces);
        const int d = LogAutoDecimals(c.DecPlaces, c.Low, c.High);
        std::vector<QString> texts;
        for (const TLogTick &t : LogTickWalk(c.Low, c.High, c.ShowInner, false))
            texts.push_back(LogTickText(t, d, c.DecPlaces));
        ASSERT_EQ(texts.size(), c.Texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(texts[i], QString::fromLatin1(c.Texts[i])) << i;
    }
}

TEST(TickMathTime, StepChoice)
{
    struct Case
    {
        double Low, High;
        int MinTicks;
        bool Valid;
        int Index;
        double StepLong, StepShort, First;
    };
    const Case cases[] = {
        {0, 3600, 3, true, 21, 1200, 200, 0},      {0, 0.01, 3, true, 2, 0.002, 0.0005, 0},
        {0, 3 * 86400.0, 3, false, 0, 0, 0, 0}, // a day per interval: numeric instead
        {0, 0.002, 3, false, 0, 0, 0, 0},       // below a millisecond
        {0, 3600, 0, false, 0, 0, 0, 0},        // one tick per unit has no time steps
        {90, 3690, 3, true, 21, 1200, 200, 0},  // first boundary at or before RangeLow
        {3600, 0, 3, true, 21, -1200, -200, 4800},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Low << ".." << c.High);
        const TTimeTickPlan plan = TimeTickPlan(c.MinTicks, c.Low, c.High);
        ASSERT_EQ(plan.Valid, c.Valid);
        if (!c.Valid)
            continue;
        EXPECT_EQ(plan.Index, c.Index);
        EXPECT_NEAR(static_cast<double>(plan.StepLong), c.StepLong, 1e-12);
        EXPECT_NEAR(static_cast<double>(plan.StepShort), c.StepShort, 1e-12);
        EXPECT_NEAR(static_cast<double>(plan.First), c.First, 1e-9);
    }
}

namespace {

// The long ticks a time plan yields inside its range.
std::vector<double> LongTimeTicks(const TTimeTickPlan &plan)
{
    std::vector<double> values;
    for (long long k = 0; k <= plan.Count; ++k) {
        const long double v = plan.First + k * plan.StepShort;
        if (IsLongTimeTick(v, plan.StepLong) && plan.Inside(v))
            values.push_back(static_cast<double>(v));
    }
    return values;
}

} // namespace

TEST(TickMathTime, LongTicksReachBothEnds)
{
    ExpectValues(LongTimeTicks(TimeTickPlan(3, 0, 3600)), {0, 1200, 2400, 3600});
    // A reversed axis keeps its first tick and its last.
    ExpectValues(LongTimeTicks(TimeTickPlan(3, 3600, 0)), {3600, 2400, 1200, 0});
    // A start far before zero must not run out of steps before RangeHigh.
    ExpectValues(LongTimeTicks(TimeTickPlan(3, -3600, 3600)), {-3600, -1800, 0, 1800, 3600});
}

TEST(TickMathTime, SecondsToText)
{
    struct Case
    {
        double Seconds;
        bool Ms;
        const char *Text;
    };
    const Case cases[] = {
        {5415, false, " 01:30:15"},
        {-2.25, true, "-00:00:02.250"},
        {0, false, " 00:00:00"},
        {1200, false, " 00:20:00"},
        {3600, false, " 01:00:00"},
        {0.002, true, " 00:00:00.002"},
        {360000, false, " 100:00:00"},
        {2.9999999999, true, " 00:00:03.000"},
        {0.9999999999, false, " 00:00:01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(SecondsToText(c.Seconds, c.Ms), QString::fromLatin1(c.Text));
    }
}
