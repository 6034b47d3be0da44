// A date/time axis under a chart layer: the chart lays the layer's label type and range out as
// the axis it draws, and the screen image shows the clock labels and date lines where a horizontal scale
// puts them.
#include "chart/VEX_didazi.h"
#include "scale/DateTimeFormat.h"

#include <QLocale>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr double Hour = 1.0 / 24;

class DateTimeLayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        chart.show();
    }
    void TearDown() override { QLocale::setDefault(previousLocale); }

    const QLocale previousLocale; // the default before the test pinned its own

    TColor Screen(int x, int y) const { return PixelToColor(chart.ScreenImage().pixel(x, y)); }

    TDIdazi chart;
};

struct Placed
{
    int left;
    int top;
    QString text;
};

// Pixels of a band of rows (across the scale's width from x0) in which the screen differs from
// the given texts drawn with the scale's font on the chart's window colour; -1 when the texts
// leave no ink in the band (a reference that could not catch anything).
int DifferingFromTexts(const TDIdazi &chart, const TAxisModel &scale, const std::vector<Placed> &texts,
                       int x0, int top, int bottom)
{
    const QImage &screen = chart.ScreenImage();
    TBitmap reference(screen.width(), screen.height());
    TCanvas &c = reference.Canvas();
    const TColor wind = ColorToRGB(chart.WindColor());
    c.Brush.Color = wind;
    c.FillRect(QRect(0, 0, reference.Width(), reference.Height()));
    c.Font = scale.Font;
    c.Brush.Style = bsClear;
    for (const Placed &t : texts)
        c.TextOut(t.left, t.top, t.text);
    int differing = 0;
    int inked = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = std::max(0, x0); x < reference.Width(); ++x) {
            differing += PixelToColor(screen.pixel(x, y)) != c.Pixel(x, y);
            inked += c.Pixel(x, y) != wind;
        }
    }
    return inked == 0 ? -1 : differing;
}

int TextWidth(const TAxisModel &scale, const QString &text)
{
    TBitmap probe(10, 10);
    probe.Canvas().Font = scale.Font;
    return probe.Canvas().TextWidth(text);
}

int TextHeight(const TAxisModel &scale, const QString &text)
{
    TBitmap probe(10, 10);
    probe.Canvas().Font = scale.Font;
    return probe.Canvas().TextHeight(text);
}

struct Label
{
    double value;
    int column; // the tick's pixel column
    QString text;
    int line; // 0 the clock label, 1 the date line a text line further out
};

TEST_F(DateTimeLayer, OneDayUnderTheDataAreaShowsClockLabelsAndDateLines)
{
    const double day = DateToSerial(QDate(2004, 3, 5));
    chart.Scale1X()->SetLabelType(ftDateTime);
    chart.SetViewRange(1, day, 0, day + 1, 1);

    const TChartAxis &axis = chart.XAxis(1);
    const TAxisModel &scale = axis.Model();
    ASSERT_EQ(scale.LabelType, ftDateTime);
    ASSERT_EQ(scale.ScaleType, sctXT) << "the x axis of layer 1 lies below the data area";
    ASSERT_EQ(scale.MinTicks, 3);
    // Hours in steps of 8 with short ticks every 2 hours, each recorded once.
    ASSERT_EQ(axis.NumTicks(), 13);
    for (int k = 0; k < 13; ++k)
        EXPECT_NEAR(axis.TickPosition(k + 1), day + k * 2 * Hour, 1e-9);

    const int axisY = scale.MarginTop;
    // The day spans the data area of the new chart, columns 50 to 260 (210 pixels), so the
    // ticks 0, 8, 16 and 24 hours lie at 50, 120, 190 and 260 of the 280-pixel scale.
    ASSERT_EQ(scale.Width, 280);
    const std::vector<Label> labels = {
        {day, 50, "00:00", 0},
        {day, 50, "05-Mar-2004", 1},
        {day + 8 * Hour, 120, "08:00", 0},
        {day + 16 * Hour, 190, "16:00", 0},
        {day + 1, 260, "00:00", 0},
        {day + 1, 260, "06-Mar-2004", 1},
    };
    // Each label is centred on its tick, except the last date: centred it would reach past
    // pixel 278 (W - 2), so it ends there instead.
    std::vector<Placed> texts;
    int bottom = axisY;
    for (const Label &l : labels) {
        SCOPED_TRACE(l.text.toStdString());
        EXPECT_EQ(axis.ValueToPixel(l.value), l.column);
        const int half = TextWidth(scale, l.text) / 2;
        const int h = TextHeight(scale, l.text);
        const bool last = &l == &labels.back();
        if (last) {
            ASSERT_GE(l.column + half, 278) << "the last date line reaches the right clamp";
        } else {
            ASSERT_GE(l.column - half, 2) << "the other labels stay clear of the left clamp";
        }
        const int left = last ? 278 - 2 * half : l.column - half;
        texts.push_back({left, axisY + l.line * h + HorizLabelGap, l.text});
        bottom = std::max(bottom, texts.back().top + h - 1);
        if (l.line == 0) {
            EXPECT_EQ(Screen(l.column, axisY + HorizLongTick - 1), ColorToRGB(scale.ColorScale));
        }
    }
    ASSERT_LT(bottom, chart.ScreenImage().height());
    EXPECT_EQ(DifferingFromTexts(chart, scale, texts, 50 - 40, axisY + HorizLabelGap, bottom), 0);
}

TEST_F(DateTimeLayer, ReversedRangeShowsTheInvalidText)
{
    const double day = DateToSerial(QDate(2004, 3, 5));
    chart.Scale1X()->SetLabelType(ftDateTime);
    chart.SetViewRange(1, day + 1, 0, day, 1);
    const TChartAxis &axis = chart.XAxis(1);
    const TAxisModel &scale = axis.Model();
    EXPECT_EQ(axis.NumTicks(), 0);

    const QString text = "invalid DateTime scale";
    // Centred on the middle of the data area, (50 + 260) / 2.
    const int middle = 155;
    EXPECT_EQ(axis.ValueToPixel(day + 0.5), middle);
    const int top = scale.MarginTop + HorizLabelGap;
    const int h = TextHeight(scale, text);
    EXPECT_EQ(DifferingFromTexts(chart, scale, {{middle - TextWidth(scale, text) / 2, top, text}},
                                 50 - 40, top, top + h - 1),
              0);
}

} // namespace
