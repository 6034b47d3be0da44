#pragma once
// Random scenes of text output, drawn two ways: through a canvas (which replays texts it has
// drawn before from their traced pixels) and through a plain QPainter that draws every text
// anew. The two pictures of a scene must be identical. A scene is made from its seed alone, so
// a seed that shows a difference can be drawn again and looked at.
//
// A scene has an image (its logical size, device pixel ratio 1, 1.5 or 2, and a resolution of
// 72, 96 or 300 dpi) and a list of steps: texts in one of a few fonts (bold, italic, underlined,
// struck out; small to large, some sized in points), placed inside, across the edges of or
// outside the image, with a clear or a solid brush; clip rectangles set and reset; filled
// rectangles. Most texts come from a small pool, so that they are drawn many times at many
// places; some are new in every scene.
#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

struct TTextStep
{
    enum TKind : std::uint8_t { Text, Clip, NoClip, Fill };
    TKind Kind = Text;
    TFont Font;
    QString Words;
    QPoint At;
    bool Solid = false;
    TColor Brush = clWhite;
    QRect Rect;
};

struct TTextScene
{
    std::uint32_t Seed = 0;
    QSize Size;
    qreal Ratio = 1;
    int DotsPerMeter = 3780;
    TColor Paper = clWhite;
    std::vector<TTextStep> Steps;
};

namespace TextScenes {

// A small generator of its own (splitmix64), so that a seed makes the same scene everywhere.
class TDice
{
public:
    explicit TDice(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // True in `percent` of the throws.
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::uint64_t state_;
};

inline const QStringList &Pool()
{
    static const QStringList pool{
        QStringLiteral("380 nm"),   QStringLiteral("Wavelength"),
        QStringLiteral("fjord Wy"), QString::fromUtf8("Ångström µm – °C"),
        QStringLiteral("08:30:15"), QStringLiteral("Tip"),
        QStringLiteral("gone"),     QStringLiteral("|||"),
        QStringLiteral("Hg"),       QStringLiteral("05-Mar-2004"),
        QStringLiteral("   "),      QString(),
        QStringLiteral("Wavy fj"),  QStringLiteral("1e-100"),
        QStringLiteral("Print 12"), QStringLiteral("invalid DateTime scale"),
        QStringLiteral("12am"),     QStringLiteral("AVAWAY ffi"),
        QStringLiteral("g_j(q)y"),  QStringLiteral("TTTT")};
    return pool;
}

inline TFont RandomFont(TDice &dice)
{
    static const char *const names[] = {"MS Sans Serif", "Arial", "Courier New", "Times New Roman",
                                        "Tahoma"};
    TFont font;
    font.Name = QString::fromLatin1(names[dice.Below(5)]);
    const int size = dice.Below(100);
    if (size < 55)
        font.Height = -dice.Between(6, 20);
    else if (size < 75)
        font.Height = -dice.Between(21, 48);
    else if (size < 85)
        font.Height = -dice.Between(49, 110);
    else if (size < 93)
        font.Height = dice.Between(8, 60);
    else
        font.Height = 0;
    font.Bold = dice.Chance(30);
    font.Italic = dice.Chance(35);
    font.Underline = dice.Chance(25);
    font.StrikeOut = dice.Chance(15);
    font.Color = static_cast<TColor>(dice.Next() & 0xFFFFFF);
    return font;
}

inline QString RandomWords(TDice &dice, std::uint32_t seed)
{
    if (dice.Chance(75))
        return Pool()[dice.Below(static_cast<int>(Pool().size()))];
    // New in this scene: a clock label, a number or a line of letters.
    switch (dice.Below(3)) {
    case 0:
        return QStringLiteral("%1:%2:%3")
            .arg(dice.Below(24), 2, 10, QChar(u'0'))
            .arg(dice.Below(60), 2, 10, QChar(u'0'))
            .arg(seed % 60, 2, 10, QChar(u'0'));
    case 1:
        return QString::number(static_cast<double>(dice.Next() % 1000000) / 1000.0, 'f', 3);
    default: {
        QString words;
        const int length = dice.Between(1, 40);
        for (int i = 0; i < length; ++i)
            words += dice.Chance(15) ? QChar(u' ') : QChar(u'A' + dice.Below(58));
        return words;
    }
    }
}

inline QRect RandomRect(TDice &dice, QSize size)
{
    const int left = dice.Between(-size.width() / 4, size.width());
    const int top = dice.Between(-size.height() / 4, size.height());
    return QRect(left, top, dice.Between(1, size.width()), dice.Between(1, size.height()));
}

inline TTextScene MakeScene(std::uint32_t seed)
{
    TDice dice(0x5EED0000ull ^ (static_cast<std::uint64_t>(seed) << 20) ^ seed);
    TTextScene scene;
    scene.Seed = seed;
    scene.Size = QSize(dice.Between(20, 320), dice.Between(12, 200));
    const int ratio = dice.Below(10);
    scene.Ratio = ratio < 5 ? 1.0 : ratio < 9 ? 2.0 : 1.5;
    const int dpi = dice.Below(10);
    scene.DotsPerMeter = dpi < 7 ? 3780 : dpi < 9 ? 11811 : 2835;
    scene.Paper = dice.Chance(50) ? clWhite : static_cast<TColor>(dice.Next() & 0xFFFFFF);
    // A few fonts a scene, as a chart uses a few.
    std::vector<TFont> fonts;
    for (int i = dice.Between(1, 4); i > 0; --i)
        fonts.push_back(RandomFont(dice));
    const int steps = dice.Between(4, 40);
    for (int i = 0; i < steps; ++i) {
        TTextStep step;
        const int kind = dice.Below(100);
        if (kind < 8) {
            step.Kind = TTextStep::Clip;
            step.Rect = RandomRect(dice, scene.Size);
        } else if (kind < 12) {
            step.Kind = TTextStep::NoClip;
        } else if (kind < 16) {
            step.Kind = TTextStep::Fill;
            step.Rect = RandomRect(dice, scene.Size);
            step.Brush = static_cast<TColor>(dice.Next() & 0xFFFFFF);
        } else {
            step.Kind = TTextStep::Text;
            step.Font = fonts[static_cast<std::size_t>(dice.Below(static_cast<int>(fonts.size())))];
            step.Words = RandomWords(dice, seed);
            const int where = dice.Below(10);
            const QSize size = scene.Size;
            if (where < 6) // inside, or close to it
                step.At = QPoint(dice.Between(-4, size.width()), dice.Between(-4, size.height()));
            else if (where < 9) // across an edge
                step.At = QPoint(dice.Between(-size.width(), 2 * size.width()),
                                 dice.Between(-80, size.height() + 10));
            else // far away
                step.At = QPoint(dice.Chance(50) ? -5000 : 5000, dice.Between(-5000, 5000));
            step.Solid = dice.Chance(30);
            step.Brush = static_cast<TColor>(dice.Next() & 0xFFFFFF);
        }
        scene.Steps.push_back(step);
    }
    return scene;
}

inline QImage BlankImage(const TTextScene &scene)
{
    QImage image(static_cast<int>(std::ceil(scene.Size.width() * scene.Ratio - 1e-9)),
                 static_cast<int>(std::ceil(scene.Size.height() * scene.Ratio - 1e-9)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scene.Ratio);
    image.setDotsPerMeterX(scene.DotsPerMeter);
    image.setDotsPerMeterY(scene.DotsPerMeter);
    image.fill(ColorToPixel(scene.Paper));
    return image;
}

// The scene drawn through a canvas: the way the chart and the scales draw their texts. Each
// scene is drawn `rounds` times over the same image, so that texts seen in an earlier round
// (and in earlier scenes) are replayed.
inline QImage DrawThroughCanvas(const TTextScene &scene, int rounds = 2)
{
    QImage image = BlankImage(scene);
    TCanvas canvas(&image);
    for (int round = 0; round < rounds; ++round) {
        canvas.ResetClip();
        for (const TTextStep &step : scene.Steps) {
            switch (step.Kind) {
            case TTextStep::Clip:
                canvas.SetClipRect(step.Rect);
                break;
            case TTextStep::NoClip:
                canvas.ResetClip();
                break;
            case TTextStep::Fill:
                canvas.Brush.Style = bsSolid;
                canvas.Brush.Color = step.Brush;
                canvas.FillRect(step.Rect);
                break;
            case TTextStep::Text:
                canvas.Font = step.Font;
                canvas.Brush.Style = step.Solid ? bsSolid : bsClear;
                canvas.Brush.Color = step.Brush;
                canvas.TextOut(step.At.x(), step.At.y(), step.Words);
                break;
            }
        }
    }
    canvas.Release();
    return image;
}

// The same scene through a plain painter: every text measured and drawn anew with a font for
// this image.
inline QImage DrawThroughPainter(const TTextScene &scene, int rounds = 2)
{
    QImage image = BlankImage(scene);
    const QRect logical(QPoint(0, 0), scene.Size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    for (int round = 0; round < rounds; ++round) {
        painter.setClipping(false);
        for (const TTextStep &step : scene.Steps) {
            switch (step.Kind) {
            case TTextStep::Clip:
                painter.setClipRect(step.Rect);
                break;
            case TTextStep::NoClip:
                painter.setClipping(false);
                break;
            case TTextStep::Fill: {
                const QRect area = step.Rect.normalized().intersected(logical);
                if (!area.isEmpty()) {
                    painter.setCompositionMode(QPainter::CompositionMode_Source);
                    painter.fillRect(area, ToQColor(step.Brush));
                }
                break;
            }
            case TTextStep::Text: {
                const QFont font = step.Font.ToQFont();
                const QFontMetrics metrics(font, &image);
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                if (step.Solid)
                    painter.fillRect(QRect(step.At.x(), step.At.y(),
                                           metrics.horizontalAdvance(step.Words), metrics.height()),
                                     ToQColor(step.Brush));
                painter.setFont(font);
                painter.setPen(ToQColor(step.Font.Color));
                painter.drawText(QPoint(step.At.x(), step.At.y() + metrics.ascent()), step.Words);
                break;
            }
            }
        }
    }
    painter.end();
    return image;
}

// Device pixels in which two pictures of a scene differ.
inline int DifferingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + b.width() * b.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            count += (p[x] | 0xFF000000u) != (q[x] | 0xFF000000u);
    }
    return count;
}

// One line about a scene, for reports.
inline QString Describe(const TTextScene &scene)
{
    int texts = 0;
    for (const TTextStep &step : scene.Steps)
        texts += step.Kind == TTextStep::Text;
    return QStringLiteral("seed %1: %2x%3 at ratio %4, %5 dots per metre, %6 steps (%7 texts)")
        .arg(scene.Seed)
        .arg(scene.Size.width())
        .arg(scene.Size.height())
        .arg(scene.Ratio)
        .arg(scene.DotsPerMeter)
        .arg(scene.Steps.size())
        .arg(texts);
}

} // namespace TextScenes
