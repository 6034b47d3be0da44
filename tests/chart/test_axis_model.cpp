// Each axis of a layer is one TAxisModel: the published scale properties read and write it,
// a view change stores its range through the properties' own store rules, and the chart's
// drawing takes it laid out on the chart.
#include "chart/VEX_didazi.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

TEST(ScalePropsModel, PublishedPropertiesAreTheModel)
{
    TScalePropsHoriz props;
    props.SetRangeLow(380);
    props.SetRangeHigh(780);
    props.SetCaption(QStringLiteral("nm"));
    props.SetColorScale(clRed);
    props.SetLabelType(ftTime);
    props.DateFormat()->SetDateSeparator('/');
    props.SetMinRange(0.5);
    const TAxisModel &m = props.Model();
    EXPECT_EQ(m.RangeLow, 380);
    EXPECT_EQ(m.RangeHigh, 780);
    EXPECT_EQ(m.Caption, QStringLiteral("nm"));
    EXPECT_EQ(m.ColorScale, clRed);
    EXPECT_EQ(m.DecPlaces, 4) << "time labels set four decimals";
    EXPECT_EQ(m.DateFormat.DateSeparator, '/') << "the date format object is read through";
    EXPECT_EQ(m.ScaleType, props.ScaleTypeCode());
    EXPECT_EQ(m.MinRange, 0.5) << "the narrowest range is the model's";
    EXPECT_TRUE(m.Transparent) << "a chart's axis draws onto the chart's picture";
    EXPECT_EQ(m.FrameStyle, fsNone);

    TScalePropsHoriz copy;
    copy.SetScaleLocation(slTop);
    copy.Assign(&props);
    EXPECT_EQ(copy.Model().Caption, QStringLiteral("nm"));
    EXPECT_EQ(copy.Model().RangeHigh, 780);
    EXPECT_EQ(copy.MinRange(), 0.5);
    EXPECT_EQ(copy.Model().ScaleType, props.ScaleTypeCode()) << "same orientation: placement too";
}

struct TStoreCase
{
    const char *Name;
    bool Logarithmic;
    long double Low, High;
    double ExpectLow, ExpectHigh;
};

// Cases print as their names.
void PrintTo(const TStoreCase &c, std::ostream *os)
{
    *os << c.Name;
}

class StoreRange : public ::testing::TestWithParam<TStoreCase>
{
};

// The props start at 1..100 with MinRange 0.5.
TEST_P(StoreRange, KeepsTheStoreRules)
{
    const TStoreCase &c = GetParam();
    TScalePropsVert props;
    props.SetRangeLow(1);
    props.SetRangeHigh(100);
    props.SetMinRange(0.5);
    props.SetLoadingFlag(false);
    props.SetLogarithmic(c.Logarithmic);
    int notified = 0;
    props.OnChange = [&](QObject *) { ++notified; };
    props.StoreRange(c.Low, c.High);
    EXPECT_EQ(props.RangeLow(), c.ExpectLow);
    EXPECT_EQ(props.RangeHigh(), c.ExpectHigh);
    EXPECT_EQ(props.Model().RangeLow, c.ExpectLow);
    EXPECT_EQ(notified, 0) << "a stored range is not a property change";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreRange,
    ::testing::Values(TStoreCase{"LinearTaken", false, -5, 20, -5, 20},
                      TStoreCase{"NarrowerThanMinRangeRefused", false, 3, 3.25L, 1, 100},
                      TStoreCase{"ReversedTaken", false, 50, 10, 50, 10},
                      TStoreCase{"LogBothEndsTaken", true, 0.01L, 1000, 0.01, 1000},
                      TStoreCase{"LogLowEndRefusedAlone", true, -4, 1000, 1, 1000},
                      TStoreCase{"LogHighEndRefusedAlone", true, 2, 1e-200L, 2, 100}),
    [](const ::testing::TestParamInfo<TStoreCase> &info) { return info.param.Name; });

// The chart draws each axis from its properties' model laid out on the chart: range, look and
// placement come from the properties, the rectangle and margins from the chart's geometry.
TEST(ChartAxisModel, DrawnAxisIsThePropertiesModelLaidOut)
{
    TDIdazi chart;
    chart.SetBounds(0, 0, 400, 250);
    chart.XScaleProps(3)->SetCaption(QStringLiteral("Energy"));
    chart.SetViewRange(3, 380, -1, 780, 1);
    for (int n : {1, 3}) {
        const TAxisModel &props = chart.XScaleProps(n)->Model();
        const TAxisModel &drawn = chart.XAxis(n).Model();
        EXPECT_EQ(drawn.RangeLow, props.RangeLow) << n;
        EXPECT_EQ(drawn.RangeHigh, props.RangeHigh) << n;
        EXPECT_EQ(drawn.Caption, props.Caption) << n;
        EXPECT_EQ(drawn.ColorScale, props.ColorScale) << n;
        EXPECT_EQ(drawn.ScaleType, props.ScaleType) << n;
        EXPECT_EQ(drawn.Width, 400) << n;
        EXPECT_EQ(drawn.Height, 250) << n;
        EXPECT_EQ(drawn.MarginLeft, chart.MarginLeft()) << n;
    }
    EXPECT_EQ(chart.XAxis(3).Model().RangeLow, 380);
    EXPECT_EQ(chart.YAxis(3).Model().RangeHigh, 1);
}

} // namespace
