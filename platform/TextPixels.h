#pragma once
// Texts as the pixels they set. Text drawn without antialiasing sets whole pixels to the pen
// colour and leaves every other pixel alone, and drawing it again at another whole-pixel position
// sets the same pixels shifted by the same amount. So a text is shaped and drawn once, off the
// canvas; the runs of pixels it set are kept with its width, and every later drawing of the same
// text in the same font only writes those runs. Axis labels, captions and marks are drawn again
// on every paint; this keeps text shaping off the repaint.
//
// A text whose drawing turns out not to be all-or-nothing per pixel (colour glyphs from a
// fallback font, say) is marked inexact, and the canvas keeps drawing it through the painter.
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRect>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QImage;
class QPainter;

// One run of set pixels in a row, relative to the top-left corner of the text cell (the point
// TextOut is given), in device pixels.
struct TTextRun
{
    std::int32_t Row = 0;
    std::int32_t Left = 0;
    std::int32_t Length = 0;

    bool operator==(const TTextRun &other) const = default;
};

struct TTextPixels
{
    // The text's advance width in logical pixels.
    int Width = 0;
    // Whether the pixels have been traced yet (only texts that are drawn are traced).
    bool Traced = false;
    // Whether Runs are exactly what drawing the text sets; false: draw through the painter.
    bool Exact = false;
    std::vector<TTextRun> Runs;
    // The box around the runs, relative to the cell's top-left corner, in device pixels; empty
    // when the text sets no pixel.
    QRect Ink;
};

// The texts of one font at one whole device pixel ratio.
class TTextPixelTable
{
public:
    // At most this many texts are kept; the table starts again empty when it is full.
    static constexpr int Capacity = 2048;
    // Texts whose tracing pictures would hold more device pixels than this (a long caption in a
    // large font) are not traced; they are drawn through the painter.
    static constexpr long long MaxTracedPixels = 1 << 20;
    // The table also starts again once its texts hold more runs than this (12 MB).
    static constexpr std::size_t MaxRuns = 1 << 20;

    // `dotsPerMeterX` and `dotsPerMeterY` are the resolution of the images the texts are drawn
    // on (a font given in points is sized by it; `metrics` must be the font's on such an
    // image); the tracing pictures take it too. 0 leaves them at a new image's resolution.
    TTextPixelTable(const QFont &font, const QFontMetrics &metrics, int ratio,
                    int dotsPerMeterX = 0, int dotsPerMeterY = 0)
        : font_(font), metrics_(metrics), ratio_(ratio), dotsPerMeterX_(dotsPerMeterX),
          dotsPerMeterY_(dotsPerMeterY)
    {
    }

    // The text's entry, measured when it is new.
    const TTextPixels &Measured(const QString &text);
    // The text's entry, measured and traced (never exact at ratio 0).
    const TTextPixels &Traced(const QString &text);

    int Size() const { return static_cast<int>(texts_.size()); }
    // The whole device pixel ratio the table traces at; 0 for a fractional ratio, where texts
    // are measured but never traced.
    int Ratio() const { return ratio_; }

    // Draws the text as a canvas does, with its cell's top-left corner at (x, y) in logical
    // pixels, in the given colour. The canvas and the tracing
    // both draw through this, so that the two cannot drift apart.
    static void DrawWithPainter(QPainter &painter, const QFont &font, const QFontMetrics &metrics,
                                int x, int y, const QString &text, const QColor &color);

    // The runs of ink between a text drawn black on white and the same text drawn white on
    // black, relative to (origin, origin); none when a pixel is neither paper in one picture
    // and ink in the other, or ink touches the pictures' edge.
    static std::optional<std::vector<TTextRun>> RunsBetween(const QImage &onWhite,
                                                            const QImage &onBlack, int origin);

private:
    TTextPixels &Entry(const QString &text);
    void Trace(TTextPixels &entry, const QString &text);

    QFont font_;
    QFontMetrics metrics_;
    int ratio_;
    int dotsPerMeterX_;
    int dotsPerMeterY_;
    QHash<QString, TTextPixels> texts_;
    std::size_t runs_ = 0;
};

// The table of a font (named by a key that tells fonts apart) at a ratio and a resolution (dots
// per metre), shared by every canvas of this thread. At most FontTableCapacity tables are kept;
// the oldest gives way.
constexpr int FontTableCapacity = 32;
std::shared_ptr<TTextPixelTable> TextPixelTableFor(const QString &fontKey, const QFont &font,
                                                   const QFontMetrics &metrics, int ratio,
                                                   int dotsPerMeterX = 0, int dotsPerMeterY = 0);
