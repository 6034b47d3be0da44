// The scoped paint batch: the paint lock is given back however a batch of changes ends, and an
// error inside a batch never leaves the chart unable to paint.
#include "chart/ChartMouse.h"
#include "chart/ChartPaintBatch.h"
#include "chart/VEX_didazi.h"
#include "tests/chart/SpectrumChartTest.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using PaintBatch = SpectrumChartTest;

TEST_F(PaintBatch, EndingABatchPaintsOnceAndOnlyWhenTheChartWasUnlocked)
{
    ASSERT_FALSE(chart.PaintLocked());
    const int before = chart.PaintCount();
    {
        const TPaintBatch batch(chart);
        EXPECT_TRUE(chart.PaintLocked());
        chart.SetViewRange(1, 400, 0, 700, 1);
        chart.SetViewRange(1, 420, 0, 680, 1);
        EXPECT_EQ(chart.PaintCount(), before) << "nothing is drawn inside the batch";
    }
    EXPECT_FALSE(chart.PaintLocked());
    EXPECT_EQ(chart.PaintCount(), before + 1);

    // A batch that restores leaves painting to its caller; a batch inside a locked chart
    // leaves it locked.
    {
        const TPaintBatch batch(chart, TPaintBatch::TEnd::Restore);
        chart.SetViewRange(1, 400, 0, 700, 1);
    }
    EXPECT_FALSE(chart.PaintLocked());
    EXPECT_EQ(chart.PaintCount(), before + 1);
    chart.SetPaintLocked(true);
    {
        const TPaintBatch batch(chart);
    }
    EXPECT_TRUE(chart.PaintLocked());
    EXPECT_EQ(chart.PaintCount(), before + 1);
}

TEST_F(PaintBatch, AnExceptionInsideABatchRestoresTheLockWithoutPainting)
{
    const int before = chart.PaintCount();
    EXPECT_THROW(
        {
            const TPaintBatch batch(chart);
            chart.SetViewRange(1, 400, 0, 700, 1);
            throw std::runtime_error("half-made change");
        },
        std::runtime_error);
    EXPECT_FALSE(chart.PaintLocked());
    EXPECT_EQ(chart.PaintCount(), before) << "a half-made change is not drawn";
    chart.SetViewRange(1, 420, 0, 680, 1);
    EXPECT_EQ(chart.PaintCount(), before + 1) << "the chart paints again";
}

// A rubber band reports each layer while the chart holds its paint lock; a handler that joins
// layers wrongly makes the joining table throw from inside that locked section.
TEST_F(PaintBatch, LockIsReleasedAfterTheJoiningTableThrows)
{
    chart.SetMouseAction(maRubberBand);
    chart.OnRubberBand = [this](QObject *, int, double, double, double, double) {
        chart.JointLayers()->SetXControlledBy(2, TCustomDIdazi::LayerCount + 1);
    };
    TChartMouse mouse(chart);
    mouse.MouseDown(mbLeft, ssLeft, 200, PlotMiddleY - 10);
    mouse.MouseMove(ssLeft, 400, PlotMiddleY + 10);
    EXPECT_THROW(mouse.MouseUp(mbLeft, 0, 400, PlotMiddleY + 10), EVEXDIdaziError);
    EXPECT_FALSE(chart.PaintLocked()) << "the error left the chart locked";
    EXPECT_EQ(chart.JointLayers()->XControlledBy(2), 2) << "the refused join changed nothing";

    const int before = chart.PaintCount();
    chart.OnRubberBand = nullptr;
    chart.SetViewRange(1, 420, 0, 680, 1);
    EXPECT_EQ(chart.PaintCount(), before + 1);
    ExpectXRange(420, 680);
}

} // namespace
