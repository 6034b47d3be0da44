// Date/time scales on pixels: tick lines, the tick record, labels and date lines where the
// geometry puts them, and the messages that replace ticks. Texts are checked by drawing the
// expected strings at the expected places with the same font and comparing the pixels.
#include "scale/DateTimeFormat.h"
#include "scale/VEX_Scale.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double Hour = 1.0 / 24;
constexpr double Second = 1.0 / 86400;
constexpr int Margin = 20;
constexpr int AxisLength = 240; // pixels from RangeLow to RangeHigh

struct Text
{
    int left;
    int top;
    QString text;
};

class DateTimeDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Drawn the way a chart draws its scales: embedded, transparent, onto a borrowed canvas.
        scale.SetEmbedded(true);
        scale.SetTransparent(true);
        scale.SetFrameStyle(fsNone);
        scale.SetLabelType(ftDateTime);
    }
    void TearDown() override { QLocale::setDefault(previousLocale); }

    const QLocale previousLocale; // the default before the test pinned its own

    void Render(TScaleType type, double low, double high, int width, int height)
    {
        bitmap.SetSize(width, height);
        Clear(bitmap);
        scale.SetScaleType(type);
        scale.SetBounds(0, 0, width, height);
        scale.SetRangeLow(low);
        scale.SetRangeHigh(high);
        scale.SetTargetCanvas(&bitmap.Canvas(), 0, 0);
        scale.ForcePaint();
    }

    // A vertical scale whose axis runs AxisLength pixels from y = Margin + AxisLength (low)
    // up to y = Margin (high).
    void RenderVertical(TScaleType type, double low, double high)
    {
        scale.SetMarginLeft(Margin);
        scale.SetMarginRight(Margin);
        Render(type, low, high, 160, 2 * Margin + AxisLength + 1);
    }

    // A horizontal scale with room at both ends, so that no label is pushed inward.
    void RenderHorizontal(TScaleType type, double low, double high)
    {
        scale.SetMarginLeft(2 * Margin);
        scale.SetMarginRight(2 * Margin);
        Render(type, low, high, 4 * Margin + AxisLength + 1, 100);
    }

    static void Clear(TBitmap &b)
    {
        b.Canvas().Brush.Color = clWhite;
        b.Canvas().Brush.Style = bsSolid;
        b.Canvas().FillRect(QRect(0, 0, b.Width(), b.Height()));
    }

    int TextHeight(const QString &text)
    {
        TBitmap probe(10, 10);
        probe.Canvas().Font = scale.Font();
        return probe.Canvas().TextHeight(text);
    }
    int TextWidth(const QString &text)
    {
        TBitmap probe(10, 10);
        probe.Canvas().Font = scale.Font();
        return probe.Canvas().TextWidth(text);
    }

    // Pixels of `area` that differ between the drawing and the texts drawn on their own.
    int DifferingPixels(const QRect &area, const std::vector<Text> &texts)
    {
        TBitmap reference(bitmap.Width(), bitmap.Height());
        Clear(reference);
        TCanvas &c = reference.Canvas();
        c.Font = scale.Font();
        c.Brush.Style = bsClear;
        for (const Text &t : texts)
            c.TextOut(t.left, t.top, t.text);
        int differing = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (bitmap.Canvas().Pixel(x, y) != c.Pixel(x, y))
                    ++differing;
        return differing;
    }

    bool Dark(int x, int y) { return bitmap.Canvas().Pixel(x, y) == clBlack; }

    TScale scale;
    TBitmap bitmap;
};

TEST_F(DateTimeDrawTest, OneDayOnAVerticalScale)
{
    RenderVertical(sctYL, 0, 1);
    const int axisX = Margin;

    // One walk, every tick recorded once: 00:00 to 00:00 in 2-hour steps.
    ASSERT_EQ(scale.NumTicks(), 13);
    for (int k = 0; k < 13; ++k)
        EXPECT_NEAR(scale.TickPosition(k + 1), k * 2 * Hour, 1e-12);

    // The day runs up the 240 pixels from row 260 to row 20: 20 rows per 2-hour tick.
    std::vector<Text> texts;
    const char *labels[] = {"00:00", "08:00", "16:00", "00:00"};
    for (int k = 0; k < 13; ++k) {
        const int y = 260 - 20 * k;
        const bool isLong = k % 4 == 0;
        SCOPED_TRACE(k);
        EXPECT_TRUE(Dark(axisX + ShortTickLength - 1, y));
        EXPECT_EQ(Dark(axisX + ShortTickLength, y), isLong);
        EXPECT_EQ(Dark(axisX + VertLongTick - 1, y), isLong);
        EXPECT_FALSE(Dark(axisX + VertLongTick, y));
        if (isLong) {
            const QString label = labels[k / 4];
            texts.push_back({axisX + VertLabelGap, y - TextHeight(label) / 2, label});
        }
    }
    // Date lines at both midnights, one line above the clock label.
    for (const auto &[y, date] : {std::pair{260, "30-Dec-1899"}, std::pair{20, "31-Dec-1899"}}) {
        const int h = TextHeight(date);
        texts.push_back({axisX + VertLabelGap, y - 3 * (h / 2), date});
    }
    EXPECT_EQ(DifferingPixels(QRect(axisX + VertLongTick + 1, 0, 160, bitmap.Height()), texts), 0);
}

TEST_F(DateTimeDrawTest, RightHandVerticalLabelsEndBeforeTheTicks)
{
    scale.DateFormat()->SetDateForTime(dtNone);
    RenderVertical(sctYR, 0, 1);
    const int axisX = bitmap.Width() - Margin - 1;
    std::vector<Text> texts;
    // Rows 260, 180, 100 and 20 for 0, 8, 16 and 24 hours (80 rows per 8 hours).
    for (const auto &[y, label] : {std::pair{260, "00:00"}, std::pair{180, "08:00"},
                                   std::pair{100, "16:00"}, std::pair{20, "00:00"}}) {
        EXPECT_TRUE(Dark(axisX - VertLongTick + 1, y));
        texts.push_back(
            {axisX - VertLongTick - TextWidth(label) - 2, y - TextHeight(label) / 2, label});
    }
    EXPECT_EQ(DifferingPixels(QRect(0, 0, axisX - VertLongTick, bitmap.Height()), texts), 0);
}

TEST_F(DateTimeDrawTest, TwelveHourLabelsWithOneDateLineOnAHorizontalScale)
{
    scale.DateFormat()->SetTimeFormat(tfAMPM);
    scale.DateFormat()->SetDateForTime(dtOnePedIdazi);
    const double low = 2 * Hour; // long ticks at 8am, 4pm and 12am of the next day
    RenderHorizontal(sctXT, low, low + 1);
    const int axisY = Margin;
    std::vector<Text> texts;
    // The axis runs from column 40 (2am) over 240 pixels, 10 per hour: 8am, 4pm and 12am lie at
    // columns 100, 180 and 260, far enough from both ends for centred labels.
    auto labelAt = [&](int x, const QString &text, int baseLine) {
        texts.push_back({x - TextWidth(text) / 2, baseLine + HorizLabelGap, text});
    };
    for (const auto &[x, label] :
         {std::pair{100, "8am"}, std::pair{180, "4pm"}, std::pair{260, "12am"}}) {
        labelAt(x, label, axisY);
        EXPECT_TRUE(Dark(x, axisY + HorizLongTick - 1));
        EXPECT_FALSE(Dark(x, axisY + HorizLongTick));
    }
    // The one date line of the drawing, a text line below the first clock label.
    labelAt(100, "30-Dec-1899", axisY + TextHeight("30-Dec-1899"));
    EXPECT_EQ(DifferingPixels(QRect(0, axisY + HorizLabelGap, bitmap.Width(),
                                    bitmap.Height() - axisY - HorizLabelGap),
                              texts),
              0);
}

struct MessageCase
{
    const char *name;
    TScaleType type;
    double low;
    double high;
    QStringList lines;
};

TEST_F(DateTimeDrawTest, MessagesInsteadOfTicks)
{
    const double noon = 38051.5;
    const MessageCase cases[] = {
        {"reversed, below", sctXT, 2, 1, {"invalid DateTime scale"}},
        {"two seconds, above",
         sctXB,
         noon,
         noon + 2 * Second,
         {"DateTime range is below 1 second"}},
        {"reversed, right", sctYL, 2, 1, {"invalid", "DateTime", "scale"}},
        {"too short, left",
         sctYR,
         noon,
         noon + 1e-3 * Second,
         {"DateTime", "range is", "below 1", "second"}},
    };
    scale.SetShowBaseLine(false);
    for (const MessageCase &c : cases) {
        SCOPED_TRACE(c.name);
        const bool vertical = c.type == sctYL || c.type == sctYR;
        if (vertical)
            RenderVertical(c.type, c.low, c.high);
        else
            RenderHorizontal(c.type, c.low, c.high);
        EXPECT_EQ(scale.NumTicks(), 0);

        std::vector<Text> texts;
        // The middle of the axis: column 40 + 120 of a horizontal scale, row 20 + 120 of a
        // vertical one.
        const int middle = vertical ? 140 : 160;
        EXPECT_EQ(scale.ValueToPixel(c.low / 2 + c.high / 2), middle);
        if (!vertical) {
            const QString &line = c.lines.front();
            const int axisY = c.type == sctXT ? Margin : bitmap.Height() - Margin - 1;
            const int top =
                c.type == sctXT ? axisY + HorizLabelGap : axisY - HorizLabelGap - TextHeight(line);
            texts.push_back({middle - TextWidth(line) / 2, top, line});
        } else {
            const int axisX = c.type == sctYL ? Margin : bitmap.Width() - Margin - 1;
            const int h = TextHeight("T");
            for (int i = 0; i < c.lines.size(); ++i) {
                const int left = c.type == sctYL ? axisX + 2 : axisX - 2 - TextWidth(c.lines[i]);
                texts.push_back({left, middle - h + i * h, c.lines[i]});
            }
        }
        EXPECT_EQ(DifferingPixels(QRect(0, 0, bitmap.Width(), bitmap.Height()), texts), 0);
    }
}

TEST_F(DateTimeDrawTest, EveryTickIsReportedWithItsFootOnTheBaseLine)
{
    struct Reported
    {
        double value;
        int x;
        int y;
    };
    std::vector<Reported> reported;
    scale.OnScaleTickDrawn = [&](QObject *sender, TCanvas *&, TScaleType type, double value, int x,
                                 int y) {
        EXPECT_EQ(sender, &scale);
        EXPECT_EQ(type, sctXB);
        reported.push_back({value, x, y});
    };
    const double jan1 = DateToSerial(QDate(2005, 1, 1));
    RenderHorizontal(sctXB, jan1, jan1 + 365);
    const int axisY = bitmap.Height() - Margin - 1;
    ASSERT_EQ(static_cast<int>(reported.size()), scale.NumTicks());
    ASSERT_GT(reported.size(), 0u);
    for (std::size_t i = 0; i < reported.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(reported[i].value, scale.TickPosition(static_cast<int>(i) + 1));
        EXPECT_EQ(reported[i].x, scale.ValueToPixel(reported[i].value));
        EXPECT_EQ(reported[i].y, axisY);
        // Ticks point up from the base line of a scale above a plot.
        EXPECT_TRUE(Dark(reported[i].x, axisY - ShortTickLength + 1));
    }
}

} // namespace
