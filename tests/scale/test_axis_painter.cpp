// The axis model and its painter without a widget: a painter over a model draws what the
// TScale holding that model draws, and a whole model handed to a TScale obeys the rules of the
// single setters.
#include "scale/ScalePainter.h"
#include "scale/VEX_Scale.h"

#include <gtest/gtest.h>
#include <ostream>
#include <set>

namespace {

void Clear(TBitmap &bitmap)
{
    TCanvas &c = bitmap.Canvas();
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.FillRect(QRect(0, 0, bitmap.Width(), bitmap.Height()));
}

struct TPainterCase
{
    const char *Name;
    TScaleType Type;
    TFigType Labels;
    bool Logarithmic;
    bool Transparent;
};

// Cases print as their names.
void PrintTo(const TPainterCase &c, std::ostream *os)
{
    *os << c.Name;
}

class AxisPainter : public ::testing::TestWithParam<TPainterCase>
{
};

// The same axis drawn by a TScale and by a painter over a copy of its model, each onto a
// white bitmap at an offset, with the caption and a frame: the pictures and the tick records
// agree.
TEST_P(AxisPainter, DrawsWhatTheScaleDraws)
{
    const TPainterCase &c = GetParam();
    TScale scale;
    scale.SetPaintLocked(true);
    scale.SetEmbedded(true);
    scale.SetBounds(0, 0, 260, 150);
    scale.SetScaleType(c.Type);
    scale.SetRangeLow(c.Labels == ftDateTime ? 46000 : 2);
    scale.SetRangeHigh(c.Labels == ftDateTime ? 46003 : 2000);
    scale.SetLabelType(c.Labels);
    scale.SetLogarithmic(c.Logarithmic);
    scale.SetTransparent(c.Transparent);
    scale.SetColorBackGnd(clYellow);
    scale.SetCaption(QStringLiteral("Wavelength"));
    scale.SetCaptionAnchor(uaSclCenter);
    TBitmap fromScale;
    fromScale.SetSize(300, 180);
    Clear(fromScale);
    scale.SetTargetCanvas(&fromScale.Canvas(), 11, 7);
    scale.ForcePaint();
    fromScale.Canvas().Release();

    TBitmap fromPainter;
    fromPainter.SetSize(300, 180);
    Clear(fromPainter);
    const TAxisModel model = scale.Model();
    TScaleLabelCache labels;
    TTickRecord ticks;
    std::set<double> tickEvents;
    const TScaleTickDrawnEvent noted = [&](QObject *, TCanvas *&, TScaleType, double value, int,
                                           int) { tickEvents.insert(value); };
    TScalePainter(model, labels, ticks, {nullptr, &noted}).Paint(fromPainter.Canvas(), 11, 7);
    fromPainter.Canvas().Release();

    EXPECT_EQ(fromPainter.Image(), fromScale.Image());
    EXPECT_EQ(ticks.All(), scale.TickPositions());
    EXPECT_GT(ticks.Count, 2);
    const std::vector<double> recorded = ticks.All();
    EXPECT_EQ(tickEvents, std::set<double>(recorded.begin(), recorded.end()))
        << "every drawn tick is reported and recorded";
}

INSTANTIATE_TEST_SUITE_P(
    Axes, AxisPainter,
    ::testing::Values(TPainterCase{"BottomLinear", sctXB, ftNum, false, true},
                      TPainterCase{"TopLogarithmic", sctXT, ftNum, true, false},
                      TPainterCase{"LeftLinearOpaque", sctYL, ftNum, false, false},
                      TPainterCase{"RightDateTime", sctYR, ftDateTime, false, true}),
    [](const ::testing::TestParamInfo<TPainterCase> &info) { return info.param.Name; });

TEST(AxisModel, MappingFollowsRangeSizeAndMargins)
{
    TAxisModel m;
    m.Width = 420;
    m.MarginLeft = 10;
    m.MarginRight = 9;
    m.RangeLow = 380;
    m.RangeHigh = 780;
    m.ComputeMapping();
    // 420 - 10 - 9 - 1 = 400 pixels for 400 nm.
    EXPECT_EQ(m.PixelFactor, 1.0);
    EXPECT_EQ(m.ValueToPixel(380), 10);
    EXPECT_EQ(m.ValueToPixel(780), 410);
    EXPECT_EQ(m.AxisPosition(5, 3), 3 + 400 - 20 - 1) << "sctXB: the bottom margin";
    m.ScaleType = sctYL;
    m.Height = 220;
    m.MarginTop = 10;
    m.MarginBottom = 9;
    m.ComputeMapping();
    // 220 - 10 - 9 - 1 = 200 pixels; the top end of a vertical axis is RangeHigh.
    EXPECT_EQ(m.ValueToPixel(780), 10);
    EXPECT_EQ(m.ValueToPixel(380), 210);
    EXPECT_EQ(m.AxisPosition(5, 3), 5 + 10);
}

// A whole model handed over is held to the rules the single setters keep.
TEST(ScaleSetModel, KeepsTheRulesOfTheSingleSetters)
{
    TScale scale;
    TAxisModel m = scale.Model();
    m.MinTicks = 40;
    m.DecPlaces = 2;
    m.LabelType = ftTime;
    m.RangeLow = 5;
    m.RangeHigh = 5;
    m.Width = 300;
    m.DateFormat.DateSeparator = '/';
    scale.SetModel(m);
    EXPECT_EQ(scale.MinTicks(), 10) << "at most ten ticks";
    EXPECT_EQ(scale.DecPlaces(), 4) << "time labels have four decimals";
    EXPECT_EQ(scale.RangeLow(), 6) << "an empty range shows reversed over one unit";
    EXPECT_EQ(scale.RangeHigh(), 5);
    EXPECT_EQ(scale.Width(), 300);
    EXPECT_EQ(scale.DateFormat()->DateSeparator(), '/');
    m.LabelType = ftDateTime;
    m.Logarithmic = true;
    m.RangeLow = 10;
    m.RangeHigh = 1000;
    scale.SetModel(m);
    EXPECT_FALSE(scale.Logarithmic()) << "date/time labels are linear";
    EXPECT_EQ(scale.ValueToPixel(10), 20);
    EXPECT_EQ(scale.ValueToPixel(1000), 279);
}

} // namespace
