// Drawing of TScale, checked on pixels: ticks, base line, labels and captions of horizontal and
// vertical scales, logarithmic and time axes, frames, and a stand-alone scale in a window.
// Label expectations are rendered with the same font through TCanvas::TextOut at the position
// the placement rules give, and compared pixel by pixel.
#include "scale/TickMath.h"
#include "scale/VEX_Scale.h"
#include "tests/support/PictureSupport.h"
#include "tests/support/TestSupport.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr TColor Background = clWhite;

// A scale drawing the way a chart drives it: embedded, transparent, onto a white bitmap of
// its own size.
class ScaleDraw : public ::testing::Test
{
protected:
    // Configure leaves range, logarithmic mode and label settings as they were, so a test that
    // calls it a second time keeps them. It resets the tick handler to one that records every tick
    // event into events. A test that installs its own handler must do so after calling Configure.
    void Configure(int width, int height, TScaleType type)
    {
        bitmap.SetSize(width, height);
        Clear(bitmap);
        scale.SetPaintLocked(true);
        scale.SetEmbedded(true);
        scale.SetTransparent(true);
        scale.SetTargetCanvas(&bitmap.Canvas(), 0, 0);
        scale.SetBounds(0, 0, width, height);
        scale.SetScaleType(type);
        // The handler leaves the canvas reference alone, so drawing goes on where it started. X
        // and Y are kept exactly as the scale reports them.
        scale.OnScaleTickDrawn = [this](QObject *, TCanvas *&, TScaleType, double value, int x,
                                        int y) {
            events.push_back({value, x, y});
        };
    }

    // The brush style is set explicitly so the fill does not depend on the brush state a previous
    // drawing left on the canvas. Reference, for example, switches to bsClear.
    static void Clear(TBitmap &b)
    {
        TCanvas &c = b.Canvas();
        c.Brush.Color = Background;
        c.Brush.Style = bsSolid;
        c.FillRect(QRect(0, 0, b.Width(), b.Height()));
    }

    // The bitmap is cleared before every paint, so pixels from an earlier case or an earlier Draw
    // in the same test cannot survive into this one. Events are emptied so they hold only this
    // paint's ticks. The canvas is released before any test reads the image.
    void Draw()
    {
        Clear(bitmap);
        events.clear();
        scale.ForcePaint();
        bitmap.Canvas().Release();
    }

    // A white bitmap of the same size with texts drawn where the rules put them.
    struct Label
    {
        int Left, Top;
        QString Text;
    };
    // The bitmap is new and has the bitmap's size. The font is the scale's own and the brush is
    // clear, so only glyph pixels differ from the background. A deep copy is returned because ref,
    // which owns the pixels, is destroyed on return.
    QImage Reference(const std::vector<Label> &labels) const
    {
        TBitmap ref(bitmap.Width(), bitmap.Height());
        Clear(ref);
        TCanvas &c = ref.Canvas();
        c.Font = scale.Font();
        c.Brush.Style = bsClear;
        for (const Label &l : labels)
            c.TextOut(l.Left, l.Top, l.Text);
        c.Release();
        return ref.Image().copy();
    }

    // Measured on a scratch bitmap with the scale's font, so widths here agree with the label
    // placement being checked.
    int TextWidth(const QString &text) const
    {
        TBitmap b(1, 1);
        b.Canvas().Font = scale.Font();
        return b.Canvas().TextWidth(text);
    }
    // The height of "0" is the one vertical labels are centred by: their top is the tick row minus
    // half of it.
    int TextHeight() const
    {
        TBitmap b(1, 1);
        b.Canvas().Font = scale.Font();
        return b.Canvas().TextHeight(QStringLiteral("0"));
    }

    // Any pixel other than the background counts as ink. Absence is tested with Ink, while ticks
    // and base lines must be exactly black via Black.
    bool Ink(int x, int y) const
    {
        return bitmap.Image().pixel(x, y) != ToQColor(Background).rgb();
    }
    bool Black(int x, int y) const { return bitmap.Image().pixel(x, y) == ToQColor(clBlack).rgb(); }

    // Each Event records one call of OnScaleTickDrawn: the tick value and the pixel the scale
    // reported for it.
    struct Event
    {
        double Value;
        int X, Y;
    };

    TBitmap bitmap;
    TScale scale;
    std::vector<Event> events;
};

// The size is asserted first so the loop never indexes past either vector. The tolerance is 1e-9
// times the magnitude, but never below 1e-9 absolute. For 250000 it is 2.5e-4; for 0.0005 it is
// 1e-9.
void ExpectValues(const std::vector<double> &actual, const std::vector<double> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9 * std::max(1.0, std::fabs(expected[i]))) << i;
}

// The inclusive count comes from the rounded quotient, so a quotient like 19.999999 still yields
// the endpoint. Steps(0, 1, 0.05) gives 21 values. Each value is from + i * step rather than a
// running sum, so rounding error does not accumulate.
std::vector<double> Steps(double from, double to, double step)
{
    std::vector<double> v;
    for (int i = 0; i <= static_cast<int>(std::lround((to - from) / step)); ++i)
        v.push_back(from + i * step);
    return v;
}

// Pixel of a wavelength (a multiple of 20 nm) on the 440-pixel axis with margins 20: the 400 nm
// between pixels 20 and 419 give 399/400 pixel per nm, so 380 + 20 k lies at 20 + 19.95 k,
// rounded (580 nm at 219.5 goes to the even 220).
int WavelengthX(double nm)
{
    static const int columns[] = {20,  40,  60,  80,  100, 120, 140, 160, 180, 200, 220,
                                  239, 259, 279, 299, 319, 339, 359, 379, 399, 419};
    // The value is converted to an index, e.g. 500 nm gives k = 6 and column 140. Only 380 to 780
    // nm map to entries of the table. The EXPECT_NEAR reports values off the 20 nm grid.
    const int k = static_cast<int>(std::lround((nm - 380) / 20));
    EXPECT_NEAR(nm, 380 + 20 * k, 1e-9) << "not a tick of the wavelength axis";
    return columns[k];
}

class WavelengthAxis : public ScaleDraw
{
protected:
    void SetUp() override
    {
        // The top scale gets its base line on row AxisY, the top margin. The inscript "& nm" makes
        // the labels read like "400 nm".
        Configure(440, 80, sctXT);
        scale.SetRangeLow(380);
        scale.SetRangeHigh(780);
        scale.SetScaleInscript(QStringLiteral("& nm"));
        scale.SetDecPlaces(-2);
        scale.SetMinTicks(3);
        scale.SetShortTicks(true);
    }
    // AxisY equals the 20-pixel top margin, which is where the base line of a top scale lies.
    static constexpr int AxisY = 20;
};

} // namespace

TEST_F(WavelengthAxis, TicksAndBaseLine)
{
    Draw();
    // Only the 21 values from 380 to 780 are expected in TickPositions here, though the long ticks
    // are reported again through events.
    ExpectValues(scale.TickPositions(), Steps(380, 780, 20));
    for (double nm = 380; nm <= 780; nm += 20) {
        SCOPED_TRACE(nm);
        const int x = WavelengthX(nm);
        // The fmod test is exact because nm advances from 380 by 20 through whole numbers. That
        // leaves exactly 400, 500, 600 and 700 as long ticks.
        const bool isLong = std::fmod(nm, 100) == 0 && nm >= 400 && nm <= 700;
        const int length = isLong ? 7 : 4;
        // At the long-tick columns a short tick shares the column, so the seven-pixel check also
        // covers the short one drawn first.
        for (int y = AxisY; y < AxisY + length; ++y)
            EXPECT_TRUE(Black(x, y)) << y;
        if (!isLong) {
            EXPECT_FALSE(Ink(x, AxisY + length)) << "short ticks are 4 pixels";
        }
    }
    // Base line from MarginLeft to W - MarginRight - 1 (that pixel belongs to the 780 tick).
    EXPECT_FALSE(Ink(19, AxisY));
    // ASSERT stops at the first gap instead of flooding the output with up to 400 failures.
    for (int x = 20; x <= 419; ++x)
        ASSERT_TRUE(Black(x, AxisY)) << x;
    EXPECT_FALSE(Ink(420, AxisY));
    EXPECT_FALSE(Ink(200, AxisY - 1)) << "nothing above the base line of sctXT";
}

TEST_F(WavelengthAxis, LabelsCentredBelowTheirTicks)
{
    Draw();
    // The long ticks 400 .. 700 sit at columns 40, 140, 239 and 339, far enough from both ends
    // of the 440 pixels for a label to be centred: it starts half its width (rounded down)
    // left of its tick.
    std::vector<Label> labels;
    const std::pair<int, int> ticks[] = {{400, 40}, {500, 140}, {600, 239}, {700, 339}};
    for (const auto &[nm, column] : ticks) {
        const QString text = QStringLiteral("%1 nm").arg(nm);
        labels.push_back({column - TextWidth(text) / 2, AxisY + 7, text});
    }
    const QImage expected = Reference(labels);
    // The compared area starts at row AxisY + 7, just under the long ticks, so tick pixels never
    // enter the label comparison.
    EXPECT_EQ(CountDiffering(bitmap.Image(), expected, QRect(0, AxisY + 7, 440, 80)), 0);
    // This guards the comparison above: it fails if the reference holds no text, since two blank
    // areas would otherwise match.
    EXPECT_TRUE(HasInk(expected, ToQColor(Background).rgb(), QRect(0, AxisY + 7, 440, 30)));
}

TEST_F(WavelengthAxis, EventsReportEveryTickFootOnTheBaseLine)
{
    Draw();
    // The long ticks are reported after all the short ones, so indices 21 to 24 hold 400 to 700.
    ASSERT_EQ(events.size(), 25u); // 21 short, then 4 long
    for (const Event &e : events) {
        EXPECT_EQ(e.X, WavelengthX(e.Value)) << e.Value;
        // Every event reports the base line row, not the far end of its tick.
        EXPECT_EQ(e.Y, AxisY);
    }
    EXPECT_DOUBLE_EQ(events[21].Value, 400);
    EXPECT_DOUBLE_EQ(events[24].Value, 700);
}

TEST_F(WavelengthAxis, WithoutShortTicksOnlyTheLongOnesAreRecorded)
{
    scale.SetShortTicks(false);
    Draw();
    ExpectValues(scale.TickPositions(), {400, 500, 600, 700});
    // The value 420 is neither long nor drawn now, so the pixel just below the base line stays
    // background.
    EXPECT_FALSE(Ink(WavelengthX(420), AxisY + 1));
}

TEST_F(WavelengthAxis, HandlerCanRedirectTheRestOfTheDrawing)
{
    TBitmap other(440, 80);
    Clear(other);
    bool switched = false;
    // The canvas is passed by reference, so assigning it sends the rest of the drawing to other.
    // The flag makes only the first event switch; later events leave the pointer alone. This
    // handler replaces the recording one, so events stays empty.
    scale.OnScaleTickDrawn = [&](QObject *, TCanvas *&canvas, TScaleType, double, int, int) {
        if (!switched)
            canvas = &other.Canvas();
        switched = true;
    };
    Draw();
    // The second bitmap is released like the main one before its image is read.
    other.Canvas().Release();
    EXPECT_TRUE(Black(WavelengthX(380), AxisY + 1)) << "first tick on the original canvas";
    EXPECT_FALSE(Ink(WavelengthX(400), AxisY + 1));
    EXPECT_EQ(other.Image().pixel(WavelengthX(400), AxisY + 1), ToQColor(clBlack).rgb());
}

TEST_F(ScaleDraw, BottomBaseLineDrawsUpward)
{
    Configure(440, 80, sctXB);
    scale.SetRangeLow(380);
    scale.SetRangeHigh(780);
    scale.SetScaleInscript(QStringLiteral("& nm"));
    Draw();
    // On a bottom scale the base line row is H minus the bottom margin minus 1: 80 - 20 - 1 = 59.
    // Ticks then rise seven rows from there, to row 53.
    const int axisY = 80 - 20 - 1;
    const int x = WavelengthX(500);
    for (int y = axisY; y > axisY - 7; --y)
        EXPECT_TRUE(Black(x, y)) << y;
    EXPECT_FALSE(Ink(x, axisY + 1));
    const int h = TextHeight();
    // Centred on the columns 40, 140, 239 and 339 as below a top axis, but above the base line.
    std::vector<Label> labels;
    const std::pair<int, int> ticks[] = {{400, 40}, {500, 140}, {600, 239}, {700, 339}};
    for (const auto &[nm, column] : ticks) {
        const QString text = QStringLiteral("%1 nm").arg(nm);
        // A label's top is its height above the tick ends, so its bottom rests on row axisY - 7.
        labels.push_back({column - TextWidth(text) / 2, axisY - 7 - h, text});
    }
    // Only rows above the ticks are compared, so neither ticks nor base line enter the label
    // check.
    EXPECT_EQ(CountDiffering(bitmap.Image(), Reference(labels), QRect(0, 0, 440, axisY - 7)), 0);
}

TEST_F(ScaleDraw, HorizontalLabelsStayInsideTheControl)
{
    Configure(200, 60, sctXT);
    // A wide text is used so both clamps are reached within 200 pixels.
    const QString text = QStringLiteral("WWWWWW");
    const int w = TextWidth(text);
    struct Case
    {
        int X;
        int Left;
    };
    // Label tops are 27, the axis row 20 plus the 7-pixel long tick. At the right end the start is
    // computed with 2 * (w / 2), not w: w = 61 gives a start at 200 - 60 - 2 = 138.
    const Case cases[] = {
        {3, 2},                      // near the left end: starts at pixel 2
        {100, 100 - w / 2},          // centred
        {197, 200 - 2 * (w / 2) - 2} // near the right end: ends at W - 2
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.X);
        Clear(bitmap);
        // The placement routine is called directly with axis row 20, without a full paint, so only
        // the label appears on the bitmap.
        scale.PlaceHorizontalLabel(bitmap.Canvas(), c.X, 20, text);
        bitmap.Canvas().Release();
        EXPECT_EQ(
            CountDiffering(bitmap.Image(), Reference({{c.Left, 27, text}}), bitmap.Image().rect()),
            0);
    }
}

TEST_F(ScaleDraw, HorizontalCaptionAnchorsAndAlignments)
{
    const QString caption = QStringLiteral("Wavelength");
    const int w = TextWidth(caption);
    struct Case
    {
        TScaleUnitAnchor Anchor;
        TAlignment Alignment;
        int X; // with CaptionPosX 4 on a 300-pixel scale, margins 20 and 30
    };
    // The axis span is 300 - 20 - 30 = 250 pixels. Top-left anchors at 4 + 20, centre at 4 + 20 +
    // 125, and bottom-right at 4 + 270, where 270 is 300 minus the right margin. Left
    // justification starts at the anchor, centring subtracts w / 2, and right justification
    // subtracts w.
    const Case cases[] = {
        {uaSclTopLft, taLeftJustify, 24},           {uaSclTopLft, taCenter, 24 - w / 2},
        {uaSclCenter, taLeftJustify, 4 + 20 + 125}, {uaSclCenter, taRightJustify, 4 + 20 + 125 - w},
        {uaSclBotRgt, taCenter, 4 + 270 - w / 2},
    };
    Configure(300, 80, sctXT);
    scale.SetMarginRight(30);
    // The base line is off and the plain image is taken before a caption is set. Its pixels plus
    // the caption text should then equal the captioned drawing everywhere.
    scale.SetShowBaseLine(false);
    scale.SetCaptionPosY(12);
    Draw();
    const QImage plain = bitmap.Image().copy();
    scale.SetCaption(caption);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Anchor << " " << c.Alignment);
        scale.SetCaptionAnchor(c.Anchor);
        scale.SetCaptionAlignment(c.Alignment);
        Draw();
        TBitmap expected(300, 80);
        expected.Canvas().Draw(0, 0, plain);
        expected.Canvas().Font = scale.Font();
        expected.Canvas().Brush.Style = bsClear;
        // The caption top is the 20-pixel top margin plus CaptionPosY 12.
        expected.Canvas().TextOut(c.X, 20 + 12, caption);
        expected.Canvas().Release();
        EXPECT_EQ(CountDiffering(bitmap.Image(), expected.Image(), bitmap.Image().rect()), 0);
    }
}

class VerticalScale : public ScaleDraw
{
protected:
    // Range 0..1 over 241 pixels with margins 20: value v on y = 220 - 200 v.
    void SetUpVertical(TScaleType type, int axisX)
    {
        // For a right-hand scale the right margin is 100 - axisX - 1, which puts the base line on
        // column axisX: 40 gives margin 59. For a left-hand scale the left margin is axisX itself.
        Configure(100, 241, type);
        if (type == sctYR)
            scale.SetMarginRight(100 - axisX - 1);
        else
            scale.SetMarginLeft(axisX);
        scale.SetRangeLow(0);
        scale.SetRangeHigh(1);
    }
    // Y maps v to 220 - 200 v, so 0 lies on row 220, 1 on row 20, and 0.05 on row 210.
    static int Y(double v) { return static_cast<int>(std::nearbyint(220 - 200 * v)); }
};

TEST_F(VerticalScale, RightHandGeometryAndRecord)
{
    constexpr int AxisX = 40;
    SetUpVertical(sctYR, AxisX);
    Draw();
    std::vector<double> expected = Steps(0, 1, 0.05);
    for (double v : Steps(0, 1, 0.2))
        expected.push_back(v);
    ExpectValues(scale.TickPositions(), expected); // 21 short, then the 6 long again
    // Long tick: six pixels to the left of the base line.
    for (int x = AxisX; x > AxisX - 6; --x)
        EXPECT_TRUE(Black(x, Y(0.4))) << x;
    EXPECT_FALSE(Ink(AxisX - 6, Y(0.4)));
    // Short tick: four pixels.
    EXPECT_TRUE(Black(AxisX - 3, Y(0.05)));
    EXPECT_FALSE(Ink(AxisX - 4, Y(0.05)));
    // Labels end eight pixels left of the base line, centred on the tick by the height of "0".
    const int h = TextHeight();
    std::vector<Label> labels;
    for (double v : Steps(0, 1, 0.2)) {
        const QString text = QString::number(v, 'f', 2);
        // Each label ends eight pixels left of the base line, so its left edge is AxisX - 8 - w.
        // The text uses two decimals, as in "0.40".
        labels.push_back({AxisX - 6 - TextWidth(text) - 2, Y(v) - h / 2, text});
    }
    // Columns from AxisX - 7 on hold the ticks and base line, so the comparison stops before them.
    EXPECT_EQ(CountDiffering(bitmap.Image(), Reference(labels), QRect(0, 0, AxisX - 7, 241)), 0);
    // Events carry the base line column and the tick row.
    for (const Event &e : events) {
        EXPECT_EQ(e.X, AxisX);
        EXPECT_EQ(e.Y, Y(e.Value));
    }
}

TEST_F(VerticalScale, RightHandLabelsWiderThanTheRoomAreNeitherShortenedNorMoved)
{
    // Eight pixels of room left of the base line for labels far wider: each still ends eight
    // pixels left of the base line and keeps its whole text, so what lies left of the canvas
    // is lost rather than squeezed or pushed back in.
    constexpr int AxisX = 16;
    SetUpVertical(sctYR, AxisX);
    scale.SetShortTicks(false);
    scale.SetScaleInscript(QStringLiteral("& volts per metre"));
    Draw();
    const int h = TextHeight();
    std::vector<Label> labels;
    for (double v : Steps(0, 1, 0.2)) {
        const QString text = QString::number(v, 'f', 2) + QStringLiteral(" volts per metre");
        const int w = TextWidth(text);
        ASSERT_GT(w, AxisX) << "the label is wider than the room beside the axis";
        labels.push_back({AxisX - 6 - w - 2, Y(v) - h / 2, text});
    }
    const QImage expected = Reference(labels);
    const QRect labelColumns(0, 0, AxisX - 7, 241);
    // This confirms that part of each oversized label falls on the canvas, so the comparison
    // checks real text.
    EXPECT_TRUE(HasInk(expected, ToQColor(Background).rgb(), labelColumns));
    EXPECT_EQ(CountDiffering(bitmap.Image(), expected, labelColumns), 0);
}

TEST_F(VerticalScale, LeftHandLabelsStartEightPixelsRightOfTheBaseLine)
{
    constexpr int AxisX = 10;
    SetUpVertical(sctYL, AxisX);
    scale.SetShortTicks(false);
    Draw();
    ExpectValues(scale.TickPositions(), Steps(0, 1, 0.2));
    // A left-hand scale draws its ticks rightward, over columns AxisX to AxisX + 5.
    for (int x = AxisX; x < AxisX + 6; ++x)
        EXPECT_TRUE(Black(x, Y(0.6))) << x;
    const int h = TextHeight();
    std::vector<Label> labels;
    for (double v : Steps(0, 1, 0.2))
        labels.push_back({AxisX + 8, Y(v) - h / 2, QString::number(v, 'f', 2)});
    // The compared area starts at AxisX + 7, past the six tick columns, and runs to column 96.
    EXPECT_EQ(CountDiffering(bitmap.Image(), Reference(labels), QRect(AxisX + 7, 0, 90, 241)), 0);
}

TEST_F(VerticalScale, CentredCaptionTopEdgeOnTheMiddleOfTheAxis)
{
    constexpr int AxisX = 50;
    // A height of 220 leaves 180 rows between the 20-pixel top and bottom margins. The
    // centre-anchored caption is expected with its top at 20 + 90 and its middle on the base line
    // column.
    Configure(100, 220, sctYL);
    scale.SetMarginLeft(AxisX);
    scale.SetShowBaseLine(false);
    scale.SetCaptionAnchor(uaSclCenter);
    scale.SetCaptionAlignment(taCenter);
    scale.SetCaptionPosX(0);
    scale.SetCaptionPosY(0);
    Draw();
    // The captionless image again serves as the background of the expected picture.
    const QImage plain = bitmap.Image().copy();
    const QString caption = QStringLiteral("Intensity");
    scale.SetCaption(caption);
    Draw();
    TBitmap expected(100, 220);
    expected.Canvas().Draw(0, 0, plain);
    expected.Canvas().Font = scale.Font();
    expected.Canvas().Brush.Style = bsClear;
    expected.Canvas().TextOut(AxisX - TextWidth(caption) / 2, 20 + 90, caption);
    expected.Canvas().Release();
    EXPECT_EQ(CountDiffering(bitmap.Image(), expected.Image(), bitmap.Image().rect()), 0);
}

struct LogDrawCase
{
    TScaleType Type;
    double Low, High;
    int MinTicks;
    std::vector<double> Recorded;
};

TEST_F(ScaleDraw, LogarithmicDecadesRecordTheirTicks)
{
    const std::vector<double> full = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,
                                      20,  30,  40,  50,  60,  70,  80,  90,  100, 200,
                                      300, 400, 500, 600, 700, 800, 900, 1000};
    const std::vector<double> twoDecades = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                            20, 30, 40, 50, 60, 70, 80, 90, 100};
    // Over three decades MinTicks 3 records only the decade ticks, while 4 adds the values 2 to 9
    // in each decade. Over two decades both settings record all of them. The reversed sctYR range
    // 1000..1 still records from 1 upward.
    const std::vector<LogDrawCase> cases = {
        {sctXT, 1, 1000, 3, {1, 10, 100, 1000}}, {sctXT, 1, 1000, 4, full},
        {sctXT, 1, 100, 3, twoDecades},          {sctXT, 1, 100, 4, twoDecades},
        {sctYL, 1, 1000, 3, {1, 10, 100, 1000}}, {sctYL, 1, 1000, 4, full},
        {sctYL, 1, 100, 3, twoDecades},          {sctYR, 1000, 1, 3, {1, 10, 100, 1000}},
    };
    for (const LogDrawCase &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Type << " " << c.Low << ".." << c.High << " MinTicks " << c.MinTicks);
        // Configure reuses the fixture for each case; range, logarithmic mode and MinTicks are set
        // afresh every time.
        Configure(241, 241, c.Type);
        scale.SetRangeLow(c.Low);
        scale.SetRangeHigh(c.High);
        scale.SetLogarithmic(true);
        scale.SetMinTicks(c.MinTicks);
        Draw();
        ExpectValues(scale.TickPositions(), c.Recorded);
    }
}

TEST_F(ScaleDraw, LogarithmicInnerTicksAndTheirLabels)
{
    Configure(241, 80, sctXT);
    scale.SetRangeLow(1);
    scale.SetRangeHigh(1000);
    scale.SetLogarithmic(true);
    // Pixel columns are taken from the scale's own mapping before any paint, after the range and
    // log mode are set.
    const int x2 = scale.ValueToPixel(2);
    const int x3 = scale.ValueToPixel(3);
    // The label box is a small area around column x2, starting at row 27 just below a long tick.
    const QRect labelAt2(x2 - 2, 27, 5, 12);
    scale.SetMinTicks(3);
    Draw();
    EXPECT_FALSE(Ink(x2, 21)) << "3 decades with MinTicks 3: decade ticks only";
    EXPECT_FALSE(HasInk(bitmap.Image(), ToQColor(Background).rgb(), labelAt2));
    scale.SetMinTicks(4);
    Draw();
    // With MinTicks 4 the value 2 gets a long 7-row tick, rows 20 to 26, and a label. The value 3
    // gets a 4-row tick, rows 20 to 23.
    for (int y = 20; y < 27; ++y)
        EXPECT_TRUE(Black(x2, y)) << "labelled inner tick is long";
    EXPECT_TRUE(Black(x3, 23));
    EXPECT_FALSE(Ink(x3, 24)) << "unlabelled inner tick is short on a horizontal scale";
    EXPECT_TRUE(HasInk(bitmap.Image(), ToQColor(Background).rgb(), labelAt2));
    // On a vertical scale the unlabelled inner ticks are six pixels long.
    Configure(80, 241, sctYL);
    scale.SetMinTicks(4);
    Draw();
    const int y3 = scale.ValueToPixel(3);
    EXPECT_TRUE(Black(20 + 5, y3));
    EXPECT_FALSE(Ink(20 + 6, y3));
}

TEST_F(ScaleDraw, LogarithmicExponentLabelsOnAVerticalScale)
{
    // DecPlaces -3: the decade ticks are labelled with their exponent only.
    constexpr int AxisX = 30;
    Configure(100, 241, sctYL);
    scale.SetMarginLeft(AxisX);
    scale.SetRangeLow(0.01);
    scale.SetRangeHigh(100);
    scale.SetLogarithmic(true);
    scale.SetDecPlaces(-3);
    scale.SetShortTicks(false);
    Draw();
    ExpectValues(scale.TickPositions(), {0.01, 0.1, 1, 10, 100});
    const int h = TextHeight();
    std::vector<Label> labels;
    for (int e = -2; e <= 2; ++e)
        labels.push_back({AxisX + 8, 220 - 50 * (e + 2) - h / 2, QString::number(e)});
    EXPECT_EQ(CountDiffering(bitmap.Image(), Reference(labels), QRect(AxisX + 7, 0, 70, 241)), 0);
}

struct TimeDrawCase
{
    TScaleType Type;
    double Low, High;
    bool ShortTicks;
    std::vector<double> Recorded;
};

TEST_F(ScaleDraw, TimeAxesRecordAsTheirOrientation)
{
    // Vertical time axes with short ticks record the 200-second short ticks and then the long
    // 1200-second ticks again. Horizontal ones record only the short ticks.
    std::vector<double> verticalHour = Steps(0, 3600, 200);
    for (double v : {0.0, 1200.0, 2400.0, 3600.0})
        verticalHour.push_back(v);
    // On the 0.01-second range the short ticks are 0.0005 apart and the long ones 0.002.
    std::vector<double> milli = Steps(0, 0.01, 0.0005);
    for (double v : Steps(0, 0.01, 0.002))
        milli.push_back(v);
    const std::vector<TimeDrawCase> cases = {
        {sctXT, 0, 3600, true, Steps(0, 3600, 200)},
        {sctXT, 0, 3600, false, {0, 1200, 2400, 3600}},
        {sctYL, 0, 3600, true, verticalHour},
        {sctXT, 0, 0.01, false, Steps(0, 0.01, 0.002)},
        {sctYR, 0, 0.01, true, milli},
        {sctYR, 0, 0.01, false, Steps(0, 0.01, 0.002)},
        // a day per interval: the numeric ticks 0, 50000 .. 250000 instead
        {sctXT, 0, 3 * 86400.0, false, Steps(0, 250000, 50000)},
    };
    for (const TimeDrawCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Type << " " << c.Low << ".." << c.High);
        Configure(440, 440, c.Type);
        scale.SetRangeLow(c.Low);
        scale.SetRangeHigh(c.High);
        scale.SetLabelType(ftTime);
        scale.SetShortTicks(c.ShortTicks);
        Draw();
        ExpectValues(scale.TickPositions(), c.Recorded);
    }
}

TEST_F(ScaleDraw, TimeLabelsAreClockTexts)
{
    Configure(440, 60, sctXT);
    scale.SetRangeLow(0);
    scale.SetRangeHigh(3600);
    scale.SetLabelType(ftTime);
    // Even with an inscript set, the expected texts are bare clock readings.
    scale.SetScaleInscript(QStringLiteral("& s")); // time labels take no inscript
    Draw();
    // Ticks every 1200 s: a third of the 399 pixels apart, at columns 20, 153, 286 and 419. The
    // first label would start left of pixel 2 and so starts there; the last would end beyond
    // W - 2 = 438 and so ends there; the two between are centred.
    const QString texts[] = {QStringLiteral(" 00:00:00"), QStringLiteral(" 00:20:00"),
                             QStringLiteral(" 00:40:00"), QStringLiteral(" 01:00:00")};
    const int half = TextWidth(texts[0]) / 2;
    for (const QString &text : texts)
        ASSERT_EQ(TextWidth(text) / 2, half) << "digits of one width";
    ASSERT_GT(half, 20 - 2) << "the first label reaches the left clamp";
    ASSERT_GE(419 + half, 440 - 2) << "the last label reaches the right clamp";
    // The last label starts at 438 - 2 * half, the same right-clamp rule as in
    // HorizontalLabelsStayInsideTheControl.
    const std::vector<Label> labels = {{2, 27, texts[0]},
                                       {153 - half, 27, texts[1]},
                                       {286 - half, 27, texts[2]},
                                       {438 - 2 * half, 27, texts[3]}};
    EXPECT_EQ(CountDiffering(bitmap.Image(), Reference(labels), QRect(0, 27, 440, 33)), 0);
}

struct FrameCase
{
    TFrameStyle Style;
    // Each case lists the colours expected on the outermost and the next pixel of the left edge
    // and of the right edge. The top edge repeats the left colours and the bottom edge the right
    // ones.
    TColor OuterLeft, InnerLeft, OuterRight, InnerRight;
};

TEST(ScaleFrameDraw, OpaqueScaleBackgroundAndFrameStyles)
{
    constexpr TColor Back = 0x40A0E0;
    const FrameCase cases[] = {
        {fsNone, Back, Back, Back, Back},
        {fsSimple, clBlack, Back, clBlack, Back},
        {fsLowered, clGray, clBlack, clWhite, clSilver},
        {fsRaised, clWhite, clSilver, clBlack, clGray},
        {fsEmbossed, clWhite, clGray, clGray, clWhite},
        {fsEngraved, clGray, clWhite, clWhite, clGray},
    };
    for (const FrameCase &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Style));
        // The red fill shows where the scale did not paint. The scale is opaque here, not
        // transparent, and is drawn at offset 10, 5.
        TBitmap target(140, 70);
        target.Canvas().Brush.Color = clRed;
        target.Canvas().FillRect(QRect(0, 0, 140, 70));
        TScale s;
        s.SetEmbedded(true);
        s.SetTargetCanvas(&target.Canvas(), 10, 5);
        s.SetBounds(0, 0, 120, 60);
        s.SetColorBackGnd(Back);
        s.SetFrameStyle(c.Style);
        s.ForcePaint();
        target.Canvas().Release();
        const QImage &img = target.Image();
        // Coordinates inside the scale are shifted by the target offset, so at(0, 0) is the
        // scale's top-left pixel.
        auto at = [&](int x, int y) { return PixelToColor(img.pixel(10 + x, 5 + y)); };
        EXPECT_EQ(at(0, 30), c.OuterLeft);
        EXPECT_EQ(at(1, 30), c.InnerLeft);
        EXPECT_EQ(at(60, 0), c.OuterLeft) << "top edge like the left one";
        EXPECT_EQ(at(119, 30), c.OuterRight);
        EXPECT_EQ(at(118, 30), c.InnerRight);
        EXPECT_EQ(at(60, 59), c.OuterRight) << "bottom edge like the right one";
        EXPECT_EQ(at(5, 5), Back);
        EXPECT_EQ(PixelToColor(img.pixel(9, 30)), clRed) << "nothing left of the offset";
        // Column 130 lies just right of the 120-pixel scale drawn from column 10.
        EXPECT_EQ(PixelToColor(img.pixel(130, 30)), clRed) << "nothing beyond the scale";
    }
}

TEST(ScaleStandAlone, PaintsItselfInAWindow)
{
    QWidget form;
    form.resize(480, 120);
    auto *scale = new TScale(&form);
    scale->SetBounds(10, 10, 440, 80);
    scale->SetScaleType(sctXT);
    scale->SetRangeLow(380);
    scale->SetRangeHigh(780);
    scale->SetScaleInscript(QStringLiteral("& nm"));
    scale->SetColorBackGnd(clWhite);
    scale->SetFrameStyle(fsNone);
    form.show();
    // A stand-alone scale is not paint locked, so showing the form is enough for it to paint.
    ASSERT_FALSE(scale->PaintLocked());
    // The widget's own rendering is grabbed and converted to RGB32, so pixel values compare
    // directly with the colours' rgb().
    const QImage shot = scale->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(440, 80));
    const QRgb black = ToQColor(clBlack).rgb();
    const QRgb white = ToQColor(clWhite).rgb();
    EXPECT_EQ(shot.pixel(200, 20), black) << "base line";
    // The long 500 nm tick reaches row 26, seven rows from the base line at 20. The short 520 nm
    // tick reaches row 23 but not row 25.
    EXPECT_EQ(shot.pixel(WavelengthX(500), 26), black) << "long tick";
    EXPECT_EQ(shot.pixel(WavelengthX(520), 23), black) << "short tick";
    EXPECT_EQ(shot.pixel(WavelengthX(520), 25), white);
    const QRect label(WavelengthX(600) - 25, 27, 50, 15);
    EXPECT_TRUE(HasInk(shot, white, label)) << "label under 600";
    EXPECT_EQ(scale->NumTicks(), 21);
}

TEST_F(ScaleDraw, TransparentScaleShiftsItsAxisByTheTargetOffset)
{
    Configure(200, 100, sctXT);
    scale.SetTargetCanvas(&bitmap.Canvas(), 7, 15);
    scale.SetShortTicks(false);
    Draw();
    // Axis row: TargetY + MarginTop. Tick columns come from ValueToPixel, without TargetX.
    const int axisY = 15 + 20;
    EXPECT_TRUE(Black(100, axisY));
    EXPECT_FALSE(Ink(100, 20));
    const int x = scale.ValueToPixel(40);
    // The long tick is checked six rows below the axis. The column seven to its right must be free
    // of ink.
    EXPECT_TRUE(Black(x, axisY + 6));
    EXPECT_FALSE(Ink(x + 7, axisY + 6));
}

TEST(ScaleStandAlone, TransparentScaleIsRepaintedThroughQt)
{
    QWidget form;
    form.resize(300, 100);
    auto *scale = new TScale(&form);
    scale->SetBounds(0, 0, 300, 80);
    scale->SetTransparent(true);
    int paints = 0;
    // The handler counts renderings, so the test can tell when a paint actually happened.
    scale->OnBeforeScaleRendered = [&](QObject *, TCanvas *) { ++paints; };
    form.show();
    ASSERT_TRUE(WaitFor([&] { return paints > 0; }));
    // The count is reset after the first paint from showing the form, so only paints caused by the
    // range change are counted.
    paints = 0;
    scale->SetRangeHigh(50);
    // Changing the range does not paint synchronously. The paint only arrives later, through the
    // event loop that WaitFor runs.
    EXPECT_EQ(paints, 0) << "invalidated, not painted at once";
    EXPECT_TRUE(WaitFor([&] { return paints > 0; }));
    EXPECT_EQ(scale->RangeHigh(), 50);
}
