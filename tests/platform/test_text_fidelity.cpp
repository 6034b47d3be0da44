// Texts drawn by the canvas are exactly what a plain QPainter draws on the same image: on images
// at another resolution than the screen's (a font in points grows with the image's dots per
// inch), and where the drawing depends on where the text lands (cut by the image's edge or a
// clip, large glyphs drawn as outlines).
#include "platform/Canvas.h"
#include "tests/support/PictureSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

constexpr QRgb Paper = 0xFFF0F0E0u;
constexpr TColor Ink = 0x1030C0;
constexpr TColor Cell = 0x00FFFF;

// Dots per metre of a 300 dpi picture.
constexpr int Dpm300 = 11811;

// One text output as the canvas makes it, drawn with a painter of its own: the cell filled when
// the brush is solid, the text on the baseline ascent below (x, y), with the font sized for the
// image.
void PaintText(QImage &image, const TFont &font, int x, int y, const QString &text, bool solid,
               const QRect &clip = QRect())
{
    const QFont qfont = font.ToQFont();
    const QFontMetrics metrics(qfont, &image);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    if (!clip.isNull())
        painter.setClipRect(clip);
    if (solid)
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()),
                         ToQColor(Cell));
    painter.setFont(qfont);
    painter.setPen(ToQColor(Ink));
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

void CanvasText(TCanvas &canvas, const TFont &font, int x, int y, const QString &text, bool solid)
{
    canvas.Font = font;
    canvas.Font.Color = Ink;
    canvas.Brush.Color = Cell;
    canvas.Brush.Style = solid ? bsSolid : bsClear;
    canvas.TextOut(x, y, text);
}

TFont FontOfHeight(int height)
{
    TFont font;
    font.Name = QStringLiteral("Arial");
    font.Height = height;
    return font;
}

QImage PaperImage(int width, int height, int dotsPerMeter)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Paper);
    return image;
}

// A font of the default size (Height 0, given in points) on a 300 dpi picture is three times as
// tall as on the screen, as the painter draws it; pixel heights stay what they are. The canvas
// draws each text three times, so that the later drawings come from what it kept of the first.
TEST(TextResolution, PointSizedFontsFollowTheResolutionOfALoadedPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("print.png"));
    ASSERT_TRUE(PaperImage(420, 160, Dpm300).save(path));

    const QString text = QStringLiteral("Print 12");
    for (const int height : {0, 20, -11}) {
        for (const bool solid : {false, true}) {
            SCOPED_TRACE(testing::Message() << "height " << height << (solid ? " solid" : ""));
            TBitmap bitmap;
            ASSERT_TRUE(bitmap.LoadFromFile(path));
            ASSERT_EQ(bitmap.Image().dotsPerMeterY(), Dpm300);
            QImage expected = bitmap.Image().copy();
            TCanvas &canvas = bitmap.Canvas();
            for (const QPoint at : {QPoint(10, 10), QPoint(200, 90), QPoint(10, 10)}) {
                CanvasText(canvas, FontOfHeight(height), at.x(), at.y(), text, solid);
                PaintText(expected, FontOfHeight(height), at.x(), at.y(), text, solid);
            }
            canvas.Release();
            EXPECT_EQ(CountDiffering(bitmap.Image(), expected), 0);
            EXPECT_EQ(canvas.TextHeight(text),
                      QFontMetrics(FontOfHeight(height).ToQFont(), &expected).height());
            if (height == 0) {
                // 12 points at 300 dpi are 50 pixels; the cell holds the ascent and descent.
                const QFont font = FontOfHeight(0).ToQFont();
                const double pixels = font.pointSizeF() * 300 / 72;
                EXPECT_GE(canvas.TextHeight(text), pixels);
                const QRect ink = InkBox(bitmap.Image(), Paper, QRect(0, 0, 190, 80));
                EXPECT_GT(ink.height(), pixels / 2) << "the text is drawn at screen size";
            }
        }
    }
}

// A caller's own image at 300 and at 72 dpi, at ratio 1 and 2, drawn on through a canvas of its
// own: the widths the canvas measures and the pixels it sets are the painter's on that image.
TEST(TextResolution, CallersImagesAtOtherResolutionsDrawAsThePainterDoes)
{
    const QString text = QStringLiteral("Wavelength 450 nm");
    for (const int dpm : {Dpm300, 2835}) {
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "dots per metre " << dpm << " ratio " << ratio);
            QImage image =
                PaperImage(static_cast<int>(500 * ratio), static_cast<int>(120 * ratio), dpm);
            image.setDevicePixelRatio(ratio);
            QImage expected = image.copy();
            TFont font = FontOfHeight(0);
            font.Bold = true;
            {
                TCanvas canvas(&image);
                for (int round = 0; round < 3; ++round) {
                    CanvasText(canvas, font, 4 + 20 * round, 6 + 10 * round, text, round == 1);
                    PaintText(expected, font, 4 + 20 * round, 6 + 10 * round, text, round == 1);
                }
                EXPECT_EQ(canvas.TextWidth(text),
                          QFontMetrics(font.ToQFont(), &expected).horizontalAdvance(text));
            }
            EXPECT_EQ(CountDiffering(image, expected), 0);
            EXPECT_GT(CountColor(image, ColorToPixel(Ink)), 0);
        }
    }
}

// Texts whose drawing depends on where they land: large glyphs, which the painter draws as
// outlines (italic ones overhanging their cell), and underlines and strike-outs, whose ends are
// cut by the image's edge or the clip. Every text is drawn at every position three times over,
// so that the canvas has kept it by the later rounds and would replay it if it could.
struct TPlacedCase
{
    const char *Name;
    QString Text;
    int Height;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    qreal Ratio = 1;
};

void PrintTo(const TPlacedCase &c, std::ostream *out)
{
    *out << c.Name;
}

class TextPlacement : public ::testing::TestWithParam<TPlacedCase>
{
};

TEST_P(TextPlacement, GivesThePaintersPixelsAcrossEdgesAndClips)
{
    const TPlacedCase &c = GetParam();
    TFont font = FontOfHeight(c.Height);
    font.Italic = c.Italic;
    font.Underline = c.Underline;
    font.StrikeOut = c.StrikeOut;
    const QPoint positions[] = {{20, 20}, {-13, 30},  {150, 40}, {30, -17},
                                {60, 95}, {-300, 10}, {9, 7},    {120, 70}};
    for (const bool solid : {false, true}) {
        for (const QRect &clip : {QRect(), QRect(QPoint(10, 8), QPoint(170, 100))}) {
            SCOPED_TRACE(testing::Message()
                         << (solid ? "solid" : "clear") << (clip.isNull() ? "" : " clipped"));
            QImage image(static_cast<int>(200 * c.Ratio), static_cast<int>(120 * c.Ratio),
                         QImage::Format_RGB32);
            image.setDevicePixelRatio(c.Ratio);
            image.fill(Paper);
            QImage expected = image.copy();
            {
                TCanvas canvas(&image);
                if (!clip.isNull())
                    canvas.SetClipRect(clip);
                for (int round = 0; round < 3; ++round) {
                    for (const QPoint &at : positions) {
                        CanvasText(canvas, font, at.x(), at.y(), c.Text, solid);
                        PaintText(expected, font, at.x(), at.y(), c.Text, solid, clip);
                    }
                }
            }
            EXPECT_EQ(CountDiffering(image, expected), 0);
            EXPECT_GT(CountColor(image, ColorToPixel(Ink)), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextPlacement,
    ::testing::Values(
        TPlacedCase{"LargeItalic", QStringLiteral("fjord Wy"), -64, true},
        TPlacedCase{"LargeUnderlined", QStringLiteral("Tip jar"), -56, false, true},
        TPlacedCase{"LargeStruckOutItalic", QStringLiteral("gone"), -48, true, false, true},
        TPlacedCase{"OutlinesAtRatio2", QStringLiteral("Wavy fj"), -40, true, true, false, 2},
        TPlacedCase{"SmallUnderlined", QStringLiteral("Tip"), -12, false, true},
        TPlacedCase{"SmallItalicAtRatio2", QStringLiteral("fjord"), -16, true, false, false, 2}),
    [](const ::testing::TestParamInfo<TPlacedCase> &info) { return std::string(info.param.Name); });

} // namespace
