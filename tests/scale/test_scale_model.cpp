// TScale as a component: property rules, mapping, tick record, assignment, painting control.
#include "scale/VEX_Scale.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A scale as a chart holds it: embedded, locked, drawing onto a bitmap of its own size.
class EmbeddedScale : public ::testing::Test
{
protected:
    // Locking comes first, so none of the later setters draws and each test starts with paints at
    // zero. The handler runs once per render, so the tests use paints as a count of redraws.
    void SetUp() override
    {
        scale.SetPaintLocked(true);
        scale.SetEmbedded(true);
        scale.SetTargetCanvas(&bitmap.Canvas(), 0, 0);
        scale.SetTransparent(true);
        scale.OnBeforeScaleRendered = [this](QObject *, TCanvas *) { ++paints; };
    }

    // The scale draws into this 200 by 100 bitmap at offset 0,0, not into a window of its own.
    TBitmap bitmap{200, 100};
    TScale scale;
    int paints = 0;
};

} // namespace

// These are a freshly constructed scale's settings, before any setter or Loaded() call.
TEST(ScaleModel, DefaultsAtCreation)
{
    TScale s;
    EXPECT_EQ(s.RangeLow(), 0.0);
    EXPECT_EQ(s.RangeHigh(), 100.0);
    EXPECT_FALSE(s.Logarithmic());
    EXPECT_EQ(s.ScaleType(), sctXB);
    EXPECT_EQ(s.LabelType(), ftNum);
    // A value of -2 means automatic: AutoDecimals then picks the number of decimals from the
    // range.
    EXPECT_EQ(s.DecPlaces(), -2);
    EXPECT_EQ(s.MinTicks(), 3);
    EXPECT_EQ(s.NumTicks(), 0);
    EXPECT_TRUE(s.ShortTicks());
    EXPECT_TRUE(s.ShowBaseLine());
    EXPECT_EQ(s.CaptionPosX(), 4);
    EXPECT_EQ(s.CaptionPosY(), 4);
    EXPECT_EQ(s.CaptionAlignment(), taCenter);
    EXPECT_EQ(s.CaptionAnchor(), uaSclTopLft);
    EXPECT_EQ(s.MarginTop(), 20);
    EXPECT_EQ(s.MarginLeft(), 20);
    EXPECT_EQ(s.ColorScale(), clBlack);
    EXPECT_EQ(s.ColorBackGnd(), clBtnFace);
    EXPECT_EQ(s.FrameStyle(), fsLowered);
    EXPECT_FALSE(s.Transparent());
    EXPECT_EQ(s.Width(), 400);
    EXPECT_EQ(s.Height(), 400);
    EXPECT_TRUE(s.PaintLocked());
    // While StreamLoading is true, SetLogarithmic accepts the flag unchecked; Loaded() turns this
    // off.
    EXPECT_TRUE(s.StreamLoading());
    EXPECT_FALSE(s.Embedded());
    EXPECT_EQ(s.DateFormat()->DateSeparator(), '-');
    EXPECT_EQ(s.DateFormat()->DateOrder(), doDDMMYY);
    EXPECT_TRUE(s.DateFormat()->MonthName());
    // The mapping of the default range was computed: 0 on MarginLeft, 100 on W - 21.
    EXPECT_EQ(s.ValueToPixel(0), 20);
    // Worked number: the pixels run from 20 to 379 over 0..100, which gives a factor of 3.59 per
    // unit, so 100 lands on 20 + 359.
    EXPECT_EQ(s.ValueToPixel(100), 379);
}

// Setting both ends to the same value moves the end set last by one, away from the other end. Low
// 5 then High 5 gives 6..5; High 5 then Low 5 gives 5..6.
TEST(ScaleModel, EmptyRangeIsWidenedByOne)
{
    TScale s;
    s.SetRangeLow(5);
    s.SetRangeHigh(5);
    EXPECT_EQ(s.RangeHigh(), 5);
    EXPECT_EQ(s.RangeLow(), 6); // reversed, the high end stays where it was put
    s.SetRangeHigh(5);
    s.SetRangeLow(5);
    EXPECT_EQ(s.RangeLow(), 5);
    EXPECT_EQ(s.RangeHigh(), 6);
}

// DecPlaces is clamped to -3..12. MinTicks is either 0 or a value in 2..10, so negatives and 1
// both become 2. Margins only lose their negative part and have no upper limit.
TEST(ScaleModel, ClampedProperties)
{
    struct Case
    {
        int Given;
        int DecPlaces;
        int MinTicks;
        int Margin;
    };
    const Case cases[] = {
        {-10, -3, 2, 0}, {-3, -3, 2, 0},   {-1, -1, 2, 0},   {0, 0, 0, 0},     {1, 1, 2, 1},
        {5, 5, 5, 5},    {11, 11, 10, 11}, {12, 12, 10, 12}, {99, 12, 10, 99},
    };
    TScale s;
    // A single scale is reused for all cases. Each case sets every checked property, so the
    // results do not depend on the previous case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Given);
        s.SetDecPlaces(c.Given);
        s.SetMinTicks(c.Given);
        s.SetMarginTop(c.Given);
        s.SetMarginBottom(c.Given);
        s.SetMarginLeft(c.Given);
        s.SetMarginRight(c.Given);
        EXPECT_EQ(s.DecPlaces(), c.DecPlaces);
        EXPECT_EQ(s.MinTicks(), c.MinTicks);
        EXPECT_EQ(s.MarginTop(), c.Margin);
        EXPECT_EQ(s.MarginBottom(), c.Margin);
        EXPECT_EQ(s.MarginLeft(), c.Margin);
        EXPECT_EQ(s.MarginRight(), c.Margin);
    }
}

// Once loading ends, logarithmic mode needs a positive RangeLow and a numeric label type.
TEST(ScaleModel, LogarithmicIsCheckedOnlyAfterLoading)
{
    TScale s;
    s.SetRangeLow(0);
    s.SetLogarithmic(true); // a chart's scale: still streaming, accepted without checks
    EXPECT_TRUE(s.Logarithmic());
    s.SetLogarithmic(false);
    // Loaded() ends streaming, and every later SetLogarithmic is checked against the current range
    // and label type.
    s.Loaded();
    EXPECT_FALSE(s.StreamLoading());
    s.SetLogarithmic(true);
    EXPECT_FALSE(s.Logarithmic()) << "RangeLow 0 cannot be logarithmic";
    s.SetRangeLow(1);
    s.SetLabelType(ftDateTime);
    s.SetLogarithmic(true);
    EXPECT_FALSE(s.Logarithmic()) << "date/time axes are never logarithmic";
    s.SetLabelType(ftNum);
    s.SetLogarithmic(true);
    EXPECT_TRUE(s.Logarithmic());
    // Changing the label type to date/time clears a logarithmic flag that was already set.
    s.SetLabelType(ftDateTime);
    EXPECT_FALSE(s.Logarithmic());
}

// Time labels force four decimals, even when the setting was automatic -2.
TEST(ScaleModel, TimeLabelsSetFourDecimals)
{
    TScale s;
    s.SetDecPlaces(-2);
    s.SetLabelType(ftTime);
    EXPECT_EQ(s.DecPlaces(), 4);
}

TEST(ScaleModel, ColorSchemeChoosesFrameColours)
{
    TScale s;
    s.SetColorScheme(csSystem);
    EXPECT_EQ(s.FrameShadowColor(), clBtnShadow);
    EXPECT_EQ(s.FrameLightColor(), clBtnHighlight);
    s.SetColorScheme(csBWG);
    EXPECT_EQ(s.FrameShadowColor(), clGray);
    EXPECT_EQ(s.FrameLightColor(), clWhite);
    EXPECT_EQ(s.FrameLineColor(), clBlack);
}

// This is one row of the mapping table: a scale type and size, a range, the log flag, the value to
// map and the expected pixel.
struct MappingCase
{
    TScaleType Type;
    int Width, Height;
    double Low, High;
    bool Log;
    double Value;
    int Pixel;
};

TEST(ScaleModel, ValueToPixel)
{
    // Worked example: at width 440 with margins of 20, the range 380..780 spans pixels 20..419, a
    // factor of 399/400. So 600 maps to 20 + 220 * 0.9975 = 239.45, and 400 maps to 39.95; the
    // results are rounded to 239 and 40. On the log rows, width 241 gives 200 pixels for two
    // decades, so 10 falls on 120.
    const MappingCase cases[] = {
        // horizontal: Low on MarginLeft, High on W - MarginRight - 1
        {sctXT, 440, 100, 380, 780, false, 380, 20},
        {sctXT, 440, 100, 380, 780, false, 780, 419},
        {sctXT, 440, 100, 380, 780, false, 400, 40},
        {sctXT, 440, 100, 380, 780, false, 600, 239},
        {sctXB, 440, 100, 780, 380, false, 780, 20}, // reversed
        // vertical: High on MarginTop, Low on H - MarginBottom - 1
        {sctYL, 100, 241, 0, 200, false, 200, 20},
        {sctYL, 100, 241, 0, 200, false, 0, 220},
        {sctYR, 100, 241, 0, 200, false, 100, 120},
        // logarithmic
        {sctXB, 241, 100, 1, 100, true, 10, 120},
        {sctXB, 241, 100, 1, 100, true, 100, 220},
        {sctYL, 100, 241, 1, 100, true, 10, 120},
        {sctYL, 100, 241, 1, 100, true, 1, 220},
        // values a logarithmic axis cannot show go beyond its low end
        {sctXB, 241, 100, 1, 100, true, 0, 0},
        {sctXB, 241, 100, 100, 1, true, -5, 241},
        {sctYL, 100, 241, 1, 100, true, 0, 241},
        {sctYL, 100, 241, 100, 1, true, 1e-200, 0},
        // far outside: clamped to the integer range
        {sctXB, 440, 100, 0, 1, false, 1e300, 2147483647},
        {sctXB, 440, 100, 0, 1, false, -1e300, -2147483647},
        // narrower than the margins: everything in the middle
        {sctXB, 40, 100, 0, 1, false, 0.7, 20},
        {sctYL, 100, 41, 0, 1, false, 0.7, 20},
    };
    for (const MappingCase &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Type << " " << c.Low << ".." << c.High << " v " << c.Value);
        TScale s;
        s.SetScaleType(c.Type);
        // The bounds are set before the range so that each range setter computes the mapping from
        // the final size.
        s.SetBounds(0, 0, c.Width, c.Height);
        s.SetRangeLow(c.Low);
        s.SetRangeHigh(c.High);
        // The scale is still streaming here, so logarithmic mode is accepted without the RangeLow
        // check. This is what lets reversed ranges such as 100..1 be tested.
        s.SetLogarithmic(c.Log);
        EXPECT_EQ(s.ValueToPixel(c.Value), c.Pixel);
    }
}

// In log mode, a range end at zero or below leaves the factor and offset computed for the last
// valid range, 1..100.
TEST(ScaleModel, LogMappingWithNonPositiveBoundKeepsTheOldFactors)
{
    TScale s;
    s.SetRangeLow(1);
    s.SetRangeHigh(100);
    s.SetLogarithmic(true);
    const double factor = s.PixelFactor();
    const double offset = s.PixelOffset();
    s.SetRangeLow(-1); // accepted while streaming; the mapping cannot follow
    EXPECT_EQ(s.PixelFactor(), factor);
    EXPECT_EQ(s.PixelOffset(), offset);
}

// BeginLoading suspends the mapping until Loaded() runs. Until then the default 0..100 mapping
// over 400 pixels still holds, which puts 380 at 20 + 380 * 3.59 = 1384, not 20.
TEST(ScaleModel, MappingWaitsForLoaded)
{
    TScale s;
    s.BeginLoading();
    s.SetBounds(0, 0, 440, 100);
    s.SetRangeLow(380);
    s.SetRangeHigh(780);
    EXPECT_NE(s.ValueToPixel(380), 20) << "mapping must not be computed while loading";
    s.Loaded();
    EXPECT_EQ(s.ValueToPixel(380), 20);
    EXPECT_EQ(s.ValueToPixel(780), 419);
}

TEST_F(EmbeddedScale, TickRecordHoldsAtMost250Values)
{
    // One tick per unit over 0..1000 with short ticks: 1001 short and 1001 long ticks.
    scale.SetBounds(0, 0, 200, 100);
    // MinTicks 0 asks for one tick per unit, so 0..1000 produces 1001 long ticks.
    scale.SetMinTicks(0);
    scale.SetRangeLow(0);
    scale.SetRangeHigh(1000);
    int drawn = 0;
    // The handler sees every tick drawn, long and short, even though the record is capped.
    scale.OnScaleTickDrawn = [&](QObject *, TCanvas *&, TScaleType, double, int, int) { ++drawn; };
    scale.ForcePaint();
    EXPECT_EQ(drawn, 2002);
    // TickPosition is 1-based: positions 1..250 hold the first 250 recorded values, 0 to 249.
    // Index 0 and any index past the record read as 0.
    EXPECT_EQ(scale.NumTicks(), MaxTickPositions);
    EXPECT_EQ(scale.TickPosition(1), 0.0);
    EXPECT_EQ(scale.TickPosition(250), 249.0);
    EXPECT_EQ(scale.TickPosition(0), 0.0);
    EXPECT_EQ(scale.TickPosition(251), 0.0);
    EXPECT_EQ(scale.TickPositions().size(), 250u);
}

// With short ticks off, only long ticks are recorded, and the first one sits on RangeLow, 10.
TEST_F(EmbeddedScale, TickPositionOutsideTheRecordIsZero)
{
    scale.SetRangeLow(10);
    scale.SetRangeHigh(20);
    scale.SetShortTicks(false);
    scale.ForcePaint();
    ASSERT_GT(scale.NumTicks(), 0);
    EXPECT_EQ(scale.TickPosition(1), 10.0);
    EXPECT_EQ(scale.TickPosition(0), 0.0);
    EXPECT_EQ(scale.TickPosition(scale.NumTicks() + 1), 0.0);
    EXPECT_EQ(scale.TickPosition(-3), 0.0);
}

// ForcePaint draws once even though the scale is locked, then leaves it locked.
TEST_F(EmbeddedScale, LockedScalePaintsOnlyWhenForced)
{
    scale.SetRangeHigh(50);
    scale.SetCaption(QStringLiteral("x"));
    EXPECT_EQ(paints, 0);
    scale.ForcePaint();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(scale.PaintLocked()) << "ForcePaint restores the lock";
    // Unlocking counts as a change and draws at once.
    scale.SetPaintLocked(false);
    EXPECT_EQ(paints, 2) << "unlocking redraws";
    scale.SetRangeHigh(60);
    EXPECT_EQ(paints, 3) << "every setter ends in a redraw";
    // A setter that receives the value the scale already holds returns without drawing.
    scale.SetShortTicks(true); // unchanged: no redraw
    EXPECT_EQ(paints, 3);
}

// Even a forced paint is skipped while the published Visible flag is false.
TEST_F(EmbeddedScale, InvisibleScaleDoesNotPaint)
{
    scale.SetVisible(false);
    scale.ForcePaint();
    EXPECT_EQ(paints, 0);
    scale.SetVisible(true);
    scale.ForcePaint();
    EXPECT_EQ(paints, 1);
}

// SetDateFormat copies the given settings into the scale's own TDTLabel. Later edits made through
// DateFormat() notify the scale, and each one redraws it.
TEST_F(EmbeddedScale, DateFormatChangeRedraws)
{
    scale.SetPaintLocked(false);
    paints = 0;
    TDTLabel other;
    other.SetOwnerDefaults();
    other.SetDateSeparator('/');
    scale.SetDateFormat(&other);
    EXPECT_EQ(scale.DateFormat()->DateSeparator(), '/');
    EXPECT_NE(scale.DateFormat(), &other) << "the scale keeps its own object";
    EXPECT_EQ(paints, 1);
    scale.DateFormat()->SetTimeFormat(tfAMPM);
    EXPECT_EQ(paints, 2);
}

// An embedded scale leaves its Qt widget hidden, even after show(), while its own Visible flag
// stays true. Since it has no window, showing it never unlocks painting.
TEST(ScaleEmbedding, EmbeddedScaleNeverShowsAsChildWindow)
{
    QWidget chart;
    chart.resize(300, 200);
    auto *scale = new TScale(&chart);
    scale->SetPaintLocked(true);
    scale->SetEmbedded(true);
    scale->SetVisible(true);
    chart.show();
    EXPECT_FALSE(scale->isVisible());
    scale->show();
    EXPECT_FALSE(scale->isVisible());
    EXPECT_TRUE(scale->Visible()) << "the published flag is the scale's own";
    EXPECT_TRUE(scale->PaintLocked()) << "a scale without a window stays locked";
}

// A stand-alone scale starts locked and unlocks once its window is shown. SetVisible(false) hides
// the widget as well as clearing the flag.
TEST(ScaleEmbedding, StandAloneScaleUnlocksWhenShown)
{
    QWidget form;
    form.resize(300, 200);
    auto *scale = new TScale(&form);
    EXPECT_TRUE(scale->PaintLocked());
    form.show();
    EXPECT_TRUE(scale->isVisible());
    EXPECT_FALSE(scale->PaintLocked());
    scale->SetVisible(false);
    EXPECT_FALSE(scale->isVisible());
    EXPECT_FALSE(scale->Visible());
}

// The source gets a non-default value for nearly every property, so each copied field can be told
// apart from dest's defaults.
TEST(ScaleAssign, CopiesSettingsButNotFontOrEmbedding)
{
    TScale source;
    TBitmap target(10, 10);
    source.SetRangeLow(380);
    source.SetRangeHigh(780);
    source.SetScaleType(sctYR);
    source.SetLabelType(ftUserText);
    source.SetDecPlaces(3);
    source.SetMinTicks(7);
    source.SetShortTicks(false);
    source.SetShowBaseLine(false);
    source.SetScaleInscript(QStringLiteral("& nm"));
    source.SetUserTickText(QStringLiteral("a|b"));
    source.SetCaption(QStringLiteral("Wavelength"));
    source.SetCaptionPosX(7);
    source.SetCaptionPosY(9);
    source.SetCaptionAlignment(taRightJustify);
    source.SetCaptionAnchor(uaSclBotRgt);
    source.SetMarginTop(1);
    source.SetMarginBottom(2);
    source.SetMarginLeft(3);
    source.SetMarginRight(4);
    source.SetColorScale(clRed);
    source.SetColorBackGnd(clAqua);
    source.SetColorScheme(csSystem);
    source.SetFrameStyle(fsRaised);
    source.SetTransparent(true);
    source.DateFormat()->SetTimeFormat(tfAMPM);
    source.SetTargetCanvas(&target.Canvas(), 5, 6);
    // The source is unlocked here so that dest, which starts locked, shows that the lock state is
    // copied as well.
    source.SetPaintLocked(false);
    source.SetEmbedded(true);
    TFont font;
    font.Height = -20;
    source.SetFont(font);
    bool tickHandlerCalled = false;
    source.OnScaleTickDrawn = [&](QObject *, TCanvas *&, TScaleType, double, int, int) {
        tickHandlerCalled = true;
    };

    TScale dest;
    dest.SetPaintLocked(true);
    int notified = 0;
    // This counts change notifications from dest's own date format; Assign is expected to fill it
    // without raising any.
    dest.DateFormat()->OnChange = [&](QObject *) { ++notified; };
    dest.Assign(&source);
    EXPECT_EQ(dest.RangeLow(), 380);
    EXPECT_EQ(dest.RangeHigh(), 780);
    EXPECT_EQ(dest.ScaleType(), sctYR);
    EXPECT_EQ(dest.LabelType(), ftUserText);
    EXPECT_EQ(dest.DecPlaces(), 3);
    EXPECT_EQ(dest.MinTicks(), 7);
    EXPECT_FALSE(dest.ShortTicks());
    EXPECT_FALSE(dest.ShowBaseLine());
    EXPECT_EQ(dest.ScaleInscript(), QStringLiteral("& nm"));
    EXPECT_EQ(dest.UserTickText(), QStringLiteral("a|b"));
    EXPECT_EQ(dest.Caption(), QStringLiteral("Wavelength"));
    EXPECT_EQ(dest.CaptionPosX(), 7);
    EXPECT_EQ(dest.CaptionPosY(), 9);
    EXPECT_EQ(dest.CaptionAlignment(), taRightJustify);
    EXPECT_EQ(dest.CaptionAnchor(), uaSclBotRgt);
    EXPECT_EQ(dest.MarginTop(), 1);
    EXPECT_EQ(dest.MarginBottom(), 2);
    EXPECT_EQ(dest.MarginLeft(), 3);
    EXPECT_EQ(dest.MarginRight(), 4);
    EXPECT_EQ(dest.ColorScale(), clRed);
    EXPECT_EQ(dest.ColorBackGnd(), clAqua);
    EXPECT_EQ(dest.ColorScheme(), csSystem);
    EXPECT_EQ(dest.FrameShadowColor(), clBtnShadow);
    EXPECT_EQ(dest.FrameStyle(), fsRaised);
    EXPECT_TRUE(dest.Transparent());
    EXPECT_EQ(dest.DateFormat()->TimeFormat(), tfAMPM);
    EXPECT_NE(dest.DateFormat(), source.DateFormat());
    EXPECT_EQ(dest.TargetCanvas(), &target.Canvas());
    EXPECT_EQ(dest.TargetX(), 5);
    EXPECT_EQ(dest.TargetY(), 6);
    EXPECT_FALSE(dest.PaintLocked());
    // Dest's mapping factors match the source's because range, type, size and margins arrive
    // together.
    EXPECT_EQ(dest.PixelFactor(), source.PixelFactor());
    EXPECT_EQ(dest.PixelOffset(), source.PixelOffset());
    // The tick handler is copied too: calling dest's handler runs the lambda bound to the source.
    ASSERT_TRUE(dest.OnScaleTickDrawn);
    TCanvas *canvas = nullptr;
    dest.OnScaleTickDrawn(&dest, canvas, sctXB, 0, 0, 0);
    EXPECT_TRUE(tickHandlerCalled);
    // not copied
    EXPECT_FALSE(dest.Embedded());
    // Font and embedding stay as dest had them: not embedded, default font height.
    EXPECT_EQ(dest.Font().Height, TFont().Height);
    EXPECT_EQ(notified, 0) << "the date format is copied silently, the scale redraws once";
}

// AssignTo copies onto another scale. Any source or target that is not a TScale, null included,
// throws EConvertError.
TEST(ScaleAssign, AssignToAnotherScaleAndRefusals)
{
    TScale a;
    TScale b;
    a.SetRangeHigh(42);
    a.AssignTo(&b);
    EXPECT_EQ(b.RangeHigh(), 42);
    QObject other;
    EXPECT_THROW(a.Assign(&other), EConvertError);
    EXPECT_THROW(a.AssignTo(&other), EConvertError);
    EXPECT_THROW(a.Assign(nullptr), EConvertError);
}
