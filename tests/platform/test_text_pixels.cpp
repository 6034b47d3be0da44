// Text drawn by the canvas from its traced pixel runs must be exactly what Qt draws for the same
// text, font and position. The reference here paints with a QPainter of its own on a second
// image; the canvas draws every text twice (the second time from the runs it traced the first
// time), at positions inside, across the edges of and outside its image, clipped, at ratio 1 and
// 2, with a clear and a solid brush.
#include "platform/Canvas.h"
#include "platform/TextPixels.h"
#include "tests/support/PictureSupport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

constexpr TColor Paper = 0xE0F0F0;
constexpr TColor Ink = 0x1030C0;
constexpr TColor Cell = 0x00FFFF;

struct TTextCase
{
    const char *Name;
    QString Text;
    int Height;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
};

void PrintTo(const TTextCase &c, std::ostream *out)
{
    *out << c.Name;
}

TFont FontOf(const TTextCase &c)
{
    TFont font;
    font.Height = c.Height;
    font.Bold = c.Bold;
    font.Italic = c.Italic;
    font.Underline = c.Underline;
    font.StrikeOut = c.StrikeOut;
    return font;
}

const QPoint Positions[] = {{4, 3}, {-7, 10}, {50, -6}, {70, 25}, {-200, -200}, {5, 31}};

// The texts at every position, drawn by the canvas (twice over) or by a plain painter.
QImage Drawn(const TTextCase &c, qreal ratio, bool solid, const QRect &clip, bool byCanvas)
{
    TBitmap bitmap;
    bitmap.SetRatio(ratio);
    bitmap.SetSize(90, 36);
    bitmap.Canvas().Image()->fill(ColorToPixel(Paper));
    if (byCanvas) {
        TCanvas &canvas = bitmap.Canvas();
        canvas.Font = FontOf(c);
        canvas.Font.Color = Ink;
        canvas.Brush.Color = Cell;
        canvas.Brush.Style = solid ? bsSolid : bsClear;
        if (!clip.isNull())
            canvas.SetClipRect(clip);
        for (int round = 0; round < 2; ++round)
            for (const QPoint &at : Positions)
                canvas.TextOut(at.x(), at.y(), c.Text);
        canvas.Release();
        return bitmap.Image().copy();
    }
    QImage image = bitmap.Image().copy();
    const QFont font = FontOf(c).ToQFont();
    const QFontMetrics metrics(font);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    if (!clip.isNull())
        painter.setClipRect(clip);
    for (int round = 0; round < 2; ++round) {
        for (const QPoint &at : Positions) {
            if (solid)
                painter.fillRect(
                    QRect(at.x(), at.y(), metrics.horizontalAdvance(c.Text), metrics.height()),
                    ToQColor(Cell));
            painter.setFont(font);
            painter.setPen(ToQColor(Ink));
            painter.drawText(QPoint(at.x(), at.y() + metrics.ascent()), c.Text);
        }
    }
    painter.end();
    return image;
}

class TextPixels : public ::testing::TestWithParam<TTextCase>
{
};

TEST_P(TextPixels, AreWhatThePainterDraws)
{
    const TTextCase &c = GetParam();
    for (const qreal ratio : {1.0, 2.0}) {
        for (const bool solid : {false, true}) {
            for (const QRect &clip : {QRect(), QRect(QPoint(8, 5), QPoint(60, 20))}) {
                SCOPED_TRACE(testing::Message() << "ratio " << ratio << (solid ? " solid" : "")
                                                << (clip.isNull() ? "" : " clipped"));
                const QImage canvas = Drawn(c, ratio, solid, clip, true);
                const QImage painter = Drawn(c, ratio, solid, clip, false);
                EXPECT_TRUE(canvas == painter);
                if (!c.Text.trimmed().isEmpty()) {
                    EXPECT_GT(CountColor(canvas, ColorToPixel(Ink)), 0)
                        << "the case shows no text, so it proves nothing";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextPixels,
    ::testing::Values(TTextCase{"Label", QStringLiteral("450 nm"), -11},
                      TTextCase{"Caption", QStringLiteral("Wavelength"), -13, true},
                      TTextCase{"Italic", QStringLiteral("fjord Wy"), -16, false, true},
                      TTextCase{"Underlined", QStringLiteral("Tip"), -12, false, false, true},
                      TTextCase{"StruckOut", QStringLiteral("gone"), -12, false, false, false,
                                true},
                      TTextCase{"Accents", QString::fromUtf8("Ångström µm – °C"), -11},
                      TTextCase{"CellHeight", QStringLiteral("Hg"), 20},
                      TTextCase{"Spaces", QStringLiteral("   "), -11},
                      TTextCase{"Empty", QString(), -11}),
    [](const ::testing::TestParamInfo<TTextCase> &info) { return std::string(info.param.Name); });

// Plain text in the canvas's fonts is all-or-nothing per pixel, so the runs are what the
// canvas draws; the cases above go through them.
TEST(TextPixelTable, TracesPlainTextExactly)
{
    const QFont font = TFont().ToQFont();
    const QFontMetrics metrics(font);
    TTextPixelTable table(font, metrics, 1);
    const TTextPixels &label = table.Traced(QStringLiteral("380 nm"));
    EXPECT_TRUE(label.Traced);
    EXPECT_TRUE(label.Exact);
    EXPECT_FALSE(label.Runs.empty());
    EXPECT_EQ(label.Width, metrics.horizontalAdvance(QStringLiteral("380 nm")));
    EXPECT_TRUE(table.Traced(QStringLiteral("")).Exact);
    EXPECT_TRUE(table.Traced(QStringLiteral("")).Runs.empty());
}

// The runs are read off two pictures of the text; a pixel that is neither paper in one and ink
// in the other (a blended edge, a colour glyph) or ink at the edge of the pictures makes the
// text one the canvas must draw through the painter. A text too long to trace and any text at a
// fractional ratio are not traced.
TEST(TextPixelTable, ReadsRunsOnlyOffAllOrNothingPictures)
{
    // Rows of a 6 x 4 picture pair: '#' ink, '.' paper, '~' blended.
    const auto pictures = [](std::vector<const char *> rows) {
        QImage onWhite(6, static_cast<int>(rows.size()), QImage::Format_RGB32);
        QImage onBlack(onWhite.size(), QImage::Format_RGB32);
        for (int y = 0; y < onWhite.height(); ++y) {
            for (int x = 0; x < 6; ++x) {
                const char c = rows[static_cast<size_t>(y)][x];
                onWhite.setPixel(x, y,
                                 c == '#'   ? qRgb(0, 0, 0)
                                 : c == '.' ? qRgb(255, 255, 255)
                                            : qRgb(128, 128, 128));
                onBlack.setPixel(x, y,
                                 c == '#'   ? qRgb(255, 255, 255)
                                 : c == '.' ? qRgb(0, 0, 0)
                                            : qRgb(128, 128, 128));
            }
        }
        return std::pair{onWhite, onBlack};
    };
    const auto [white, black] = pictures({"......", ".##.#.", "..###.", "......"});
    const auto runs = TTextPixelTable::RunsBetween(white, black, 1);
    ASSERT_TRUE(runs.has_value());
    const std::vector<TTextRun> expected{{0, 0, 2}, {0, 3, 1}, {1, 1, 3}};
    EXPECT_EQ(*runs, expected);

    const auto [blendedWhite, blendedBlack] = pictures({"......", ".#~...", "......", "......"});
    EXPECT_FALSE(TTextPixelTable::RunsBetween(blendedWhite, blendedBlack, 1).has_value());
    const auto [edgeWhite, edgeBlack] = pictures({"......", "#.....", "......", "......"});
    EXPECT_FALSE(TTextPixelTable::RunsBetween(edgeWhite, edgeBlack, 1).has_value());

    const QFont font = TFont().ToQFont();
    TTextPixelTable table(font, QFontMetrics(font), 1);
    const TTextPixels &wide = table.Traced(QString(20000, QChar(u'W')));
    EXPECT_TRUE(wide.Traced);
    EXPECT_FALSE(wide.Exact) << "a text too long to trace is drawn through the painter";
    EXPECT_GT(wide.Width, 20000);

    TTextPixelTable fractional(font, QFontMetrics(font), 0);
    const TTextPixels &untraced = fractional.Traced(QStringLiteral("400"));
    EXPECT_FALSE(untraced.Exact);
    EXPECT_GT(untraced.Width, 0);
}

// Tables are shared per font and ratio, and a full table starts again rather than growing.
TEST(TextPixelTable, IsSharedPerFontAndBounded)
{
    const QFont font = TFont().ToQFont();
    const QFontMetrics metrics(font);
    const auto a = TextPixelTableFor(QStringLiteral("test font"), font, metrics, 1);
    const auto b = TextPixelTableFor(QStringLiteral("test font"), font, metrics, 1);
    const auto c = TextPixelTableFor(QStringLiteral("test font"), font, metrics, 2);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (int i = 0; i <= TTextPixelTable::Capacity; ++i)
        a->Measured(QString::number(i));
    EXPECT_LE(a->Size(), TTextPixelTable::Capacity);
    EXPECT_GE(a->Size(), 1);

    // Long traced texts fill the table by their runs before its count of texts is reached.
    TTextPixelTable runs(font, metrics, 1);
    const QString line(1500, QChar(u'M'));
    int traced = 0;
    for (int i = 0; i < 200 && runs.Size() == traced; ++i, ++traced)
        EXPECT_TRUE(runs.Traced(line + QString::number(i)).Exact);
    EXPECT_LT(traced, 200) << "the runs never filled the table";
    EXPECT_LE(runs.Size(), traced);
}

} // namespace
