// Text drawn by the canvas from its traced pixel runs must be exactly what Qt draws for the same
// text, font and position. The reference here paints with a QPainter of its own on a second
// image; the canvas draws every text twelve times (from the second time on from the runs it
// traced), at positions inside, across the edges of and outside its image, clipped, at ratio 1
// and 2, with a clear and a solid brush.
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
// canvas draws; the cases above go through them. A text is traced at its second drawing.
TEST(TextPixelTable, TracesPlainTextExactlyAtItsSecondDrawing)
{
    const QFont font = TFont().ToQFont();
    const QFontMetrics metrics(font);
    TTextPixelTable table(font, metrics, 1);
    const QString text = QStringLiteral("380 nm");
    EXPECT_EQ(table.Drawing(text), nullptr) << "the first drawing goes through the painter";
    EXPECT_EQ(table.Size(), 0);
    EXPECT_EQ(table.Width(text), metrics.horizontalAdvance(text));
    const TTextPixels *label = table.Drawing(text);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->Exact);
    EXPECT_FALSE(label->Runs.empty());
    EXPECT_FALSE(label->Ink.isEmpty());
    EXPECT_EQ(label->Width, metrics.horizontalAdvance(text));
    EXPECT_EQ(table.Drawing(text), label) << "kept, not traced again";
    EXPECT_EQ(table.Size(), 1);
    EXPECT_EQ(table.Drawing(QString()), nullptr);
    const TTextPixels *empty = table.Drawing(QString());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Exact);
    EXPECT_TRUE(empty->Runs.empty());
    EXPECT_TRUE(empty->Ink.isEmpty());
}

// A string of the caller's, changed in place, keeps where its characters lie: found again by
// that place, it must still be looked up by what it says now.
TEST(TextPixelTable, AStringChangedInPlaceIsLookedUpByItsText)
{
    const QFont font = TFont().ToQFont();
    const QFontMetrics metrics(font);
    TTextPixelTable table(font, metrics, 1);
    const QString traced = QStringLiteral("i");
    table.Drawing(traced);
    ASSERT_NE(table.Drawing(traced), nullptr);
    QString text = QString::fromLatin1("i");
    text.reserve(16);
    const QChar *characters = text.constData();
    ASSERT_EQ(table.Width(text), metrics.horizontalAdvance(traced));
    ASSERT_NE(table.Drawing(text), nullptr);
    text[0] = QLatin1Char('W');
    ASSERT_EQ(text.constData(), characters);
    EXPECT_EQ(table.Width(text), metrics.horizontalAdvance(QStringLiteral("W")));
    EXPECT_EQ(table.Drawing(text), nullptr) << "a text not drawn before";
}

// The runs are read off two pictures of the text; a pixel that is neither paper in one and ink
// in the other (a blended edge, a colour glyph) or ink at the edge of the pictures makes the
// text one the canvas must draw through the painter. A text too long to trace and any text at a
// fractional ratio are not traced, and leave no entry.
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
    const QString wide(20000, QChar(u'W'));
    for (int drawing = 0; drawing < 3; ++drawing)
        EXPECT_EQ(table.Drawing(wide), nullptr)
            << "a text too long to trace is drawn by the painter";
    EXPECT_GT(table.Width(wide), 20000);
    EXPECT_EQ(table.Size(), 0);

    TTextPixelTable fractional(font, QFontMetrics(font), 0);
    for (int drawing = 0; drawing < 3; ++drawing)
        EXPECT_EQ(fractional.Drawing(QStringLiteral("400")), nullptr);
    EXPECT_GT(fractional.Width(QStringLiteral("400")), 0);
    EXPECT_EQ(fractional.Size(), 0);
    EXPECT_EQ(fractional.Bytes(), 0u);
}

// Texts drawn once and texts only measured leave no entry: beyond the bounded hashes of texts
// drawn once, what a table holds is its traced texts.
TEST(TextPixelTable, KeepsNoKeyOfATextItDoesNotTrace)
{
    const QFont font = TFont().ToQFont();
    TTextPixelTable table(font, QFontMetrics(font), 1);
    for (int i = 0; i < 5000; ++i) {
        const QString text = QStringLiteral("%1:%2").arg(i / 60).arg(i % 60);
        EXPECT_EQ(table.Drawing(text), nullptr);
        table.Width(text + QStringLiteral(" s"));
    }
    EXPECT_EQ(table.Size(), 0);
    EXPECT_LE(table.Bytes(), 2 * TTextPixelTable::SeenPerGeneration * TTextPixelTable::SeenBytes);
}

// A frame of a thousand distinct texts, the same every frame (an axis with a label a tick): every
// one is traced at its second drawing and replayed from its third on.
TEST(TextPixelTable, TracesEveryTextOfARepeatedFrameOfThousands)
{
    const QFont font = TFont().ToQFont();
    TTextPixelTable table(font, QFontMetrics(font), 1);
    QStringList frame;
    for (int i = 0; i < 1000; ++i)
        frame << QString::number(i);
    for (const QString &text : frame)
        EXPECT_EQ(table.Drawing(text), nullptr);
    for (const QString &text : frame)
        EXPECT_NE(table.Drawing(text), nullptr) << qPrintable(text);
    EXPECT_EQ(table.Size(), 1000);
}

// A full table lets its least recently used texts go, one by one, and keeps the ones in use.
TEST(TextPixelTable, EvictsTheLeastRecentlyUsedTexts)
{
    const QFont font = TFont().ToQFont();
    constexpr std::size_t limit = 96 * 1024;
    TTextPixelTable table(font, QFontMetrics(font), 1, 0, 0, limit);
    const QString kept = QStringLiteral("kept in use");
    table.Drawing(kept);
    ASSERT_NE(table.Drawing(kept), nullptr);
    int drawn = 0;
    for (; drawn < 400; ++drawn) {
        const QString text = QStringLiteral("label %1").arg(drawn);
        table.Drawing(text);
        table.Drawing(text);
        // Drawn between every two new texts, enough to pay for their tracing.
        for (int i = 0; i < TTextPixelTable::ReplaysPerTrace; ++i)
            ASSERT_NE(table.Drawing(kept), nullptr);
        EXPECT_LE(table.Bytes(), limit);
    }
    EXPECT_NE(table.Find(kept), nullptr);
    EXPECT_EQ(table.Find(QStringLiteral("label 0")), nullptr) << "the oldest text left first";
    EXPECT_NE(table.Find(QStringLiteral("label 399")), nullptr);
    EXPECT_LT(table.Size(), drawn) << "the table never filled";
    EXPECT_GT(table.Bytes(), limit / 2) << "the table gave up more than it had to";
}

// More distinct texts a frame than a table holds: once full, it traces a new text only when its
// texts are being replayed, so frames of texts that leave before they come back are drawn
// through the painter, not traced again and again.
TEST(TextPixelTable, StopsTracingTextsThatLeaveBeforeTheyComeBack)
{
    const QFont font = TFont().ToQFont();
    constexpr std::size_t limit = 64 * 1024;
    TTextPixelTable table(font, QFontMetrics(font), 1, 0, 0, limit);
    QStringList frame;
    for (int i = 0; i < 1500; ++i)
        frame << QStringLiteral("00:%1:%2")
                     .arg(i / 60, 2, 10, QChar(u'0'))
                     .arg(i % 60, 2, 10, QChar(u'0'));
    for (const QString &text : frame)
        table.Drawing(text);
    // The second frame fills the table; later frames trace no more than their replays pay for.
    int replays = 0;
    int traced = 0;
    int sizeAfterFill = 0;
    for (int round = 0; round < 4; ++round) {
        for (const QString &text : frame) {
            const bool had = table.Find(text) != nullptr;
            const TTextPixels *pixels = table.Drawing(text);
            replays += had && pixels;
            traced += !had && table.Find(text) != nullptr;
        }
        if (round == 0) {
            sizeAfterFill = table.Size();
            replays = traced = 0;
        } else {
            EXPECT_LE(traced, replays / TTextPixelTable::ReplaysPerTrace) << "round " << round;
        }
        EXPECT_LE(table.Bytes(), limit);
    }
    EXPECT_GT(sizeAfterFill, 10);
    EXPECT_LT(sizeAfterFill, frame.size());
}

// Tables are shared per font, ratio and resolution.
TEST(TextPixelTables, AreSharedPerFontRatioAndResolution)
{
    const QFont font = TFont().ToQFont();
    const QFontMetrics metrics(font);
    TTextPixelTables tables;
    const auto a = tables.For(QStringLiteral("test font"), font, metrics, 1);
    EXPECT_EQ(a, tables.For(QStringLiteral("test font"), font, metrics, 1));
    EXPECT_NE(a, tables.For(QStringLiteral("test font"), font, metrics, 2));
    EXPECT_NE(a, tables.For(QStringLiteral("test font"), font, metrics, 1, 11811, 11811));
    EXPECT_NE(a, tables.For(QStringLiteral("other font"), font, metrics, 1));
    EXPECT_EQ(tables.Size(), 4);
    EXPECT_EQ(TextPixelTableFor(QStringLiteral("test font"), font, metrics, 1),
              TextPixelTableFor(QStringLiteral("test font"), font, metrics, 1));
}

// Many fonts with many long texts, each drawn twice (so traced): every table stays within its
// bytes and all of them within their total; the thirty-third font retires the oldest table.
TEST(TextPixelTables, AreBoundedInBytes)
{
    constexpr std::size_t tableBytes = 256 * 1024;
    constexpr std::size_t totalBytes = 1024 * 1024;
    TTextPixelTables tables(tableBytes, totalBytes);
    std::vector<std::shared_ptr<TTextPixelTable>> used;
    std::size_t largest = 0;
    for (int f = 0; f < TTextPixelTables::FontTableCapacity + 1; ++f) {
        TFont tfont;
        tfont.Height = -(9 + f % 8);
        tfont.Bold = f % 2 == 1;
        const QFont font = tfont.ToQFont();
        const auto table = tables.For(QString::number(f), font, QFontMetrics(font), 1);
        used.push_back(table);
        for (int t = 0; t < 6; ++t) {
            // 300 to 1,000 characters.
            const QString text = QString(300 + (t * 61 + f * 7) % 701, QChar(u'a' + (t + f) % 26)) +
                                 QString::number(t);
            table->Drawing(text);
            table->Drawing(text);
            EXPECT_LE(table->Bytes(), tableBytes);
            EXPECT_LE(tables.Bytes(), totalBytes);
            largest = std::max(largest, table->Bytes());
        }
    }
    EXPECT_GT(largest, tableBytes / 2) << "the texts never filled a table";
    EXPECT_EQ(tables.Size(), TTextPixelTables::FontTableCapacity);
    EXPECT_EQ(used.front()->Bytes(), 0u) << "the retired table holds nothing";
    EXPECT_EQ(used.front()->Drawing(QStringLiteral("x")), nullptr);
    EXPECT_EQ(used.front()->Drawing(QStringLiteral("x")), nullptr);
    std::size_t sum = 0;
    for (const auto &table : used)
        sum += table->Bytes();
    EXPECT_EQ(sum, tables.Bytes());
}

// Through a canvas, with the documented bounds: long texts (1,000 characters) drawn twice each
// fill a table up to its 16 MiB and no further, and the thread's tables stay within 64 MiB.
TEST(TextPixelTables, CanvasTablesStayWithinTheDocumentedBounds)
{
    TBitmap bitmap(200, 40);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush.Style = bsClear;
    canvas.Font.Name = QStringLiteral("Courier New");
    canvas.Font.Height = -13;
    const TTextPixelTables &tables = TTextPixelTables::OfThisThread();
    std::size_t before = tables.Bytes();
    std::size_t peak = 0;
    for (int t = 0; t < 90; ++t) {
        const QString text = QString(1000, QChar(u'M')) + QString::number(t);
        canvas.TextOut(0, 0, text);
        canvas.TextOut(0, 0, text);
        peak = std::max(peak, tables.Bytes());
    }
    EXPECT_LE(peak, TTextPixelTables::TotalBytes);
    EXPECT_LE(peak - std::min(peak, before), TTextPixelTable::MaxBytes);
    EXPECT_GT(peak, TTextPixelTable::MaxBytes / 2) << "the texts never filled the table";
    EXPECT_EQ(TTextPixelTable::MaxBytes, std::size_t{16} << 20);
    EXPECT_EQ(TTextPixelTables::TotalBytes, std::size_t{64} << 20);
}

} // namespace
