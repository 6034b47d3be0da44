#pragma once
// The spectrum window's chart as the mouse and navigation tests drive it: 785 x 121 with margins
// 16, 8, 20, 40, so the plot runs from x 16 to 777 (761 pixels wide) and from y 20 to 81; the
// wavelength axis shows 380..780, the mouse pans sideways, and OnZoomPan events are counted.
#include "chart/VEX_didazi.h"

#include <gtest/gtest.h>

constexpr int ChartWidth = 785;
constexpr int ChartHeight = 121;
constexpr int PlotLeft = 16;
constexpr int PlotRight = 777;
constexpr int PlotTop = 20;
constexpr int PlotBottom = 81;
constexpr int PlotMiddleY = 50;

class SpectrumChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chart.SetBounds(0, 0, ChartWidth, ChartHeight);
        chart.SetMarginLeft(16);
        chart.SetMarginRight(8);
        chart.SetMarginTop(20);
        chart.SetMarginBottom(40);
        chart.Scale1X()->SetVisible(true);
        chart.SetViewRange(1, 380, 0, 780, 1);
        chart.SetMouseAction(maPanHoriz);
        chart.show();
        chart.OnZoomPan = [this](QObject *sender) {
            EXPECT_EQ(sender, &chart);
            ++zoomPans;
        };
    }

    void ExpectXRange(double low, double high, double tolerance = 1e-9)
    {
        EXPECT_NEAR(chart.Scale1X()->RangeLow(), low, tolerance);
        EXPECT_NEAR(chart.Scale1X()->RangeHigh(), high, tolerance);
    }

    TDIdazi chart;
    int zoomPans = 0;
};
