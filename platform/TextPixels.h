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
// The same holds where a replay could differ from drawing: a text cut by the image's edge or a
// clip is drawn through the painter (see TCanvas::TextOut).
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRect>
#include <QSet>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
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
    // Whether Runs are exactly what drawing the text sets; false: draw through the painter.
    bool Exact = false;
    std::vector<TTextRun> Runs;
    // The box around the runs, relative to the cell's top-left corner, in device pixels; empty
    // when the text sets no pixel.
    QRect Ink;
};

class TTextPixelTables;

// The texts of one font at one whole device pixel ratio and one resolution.
//
// A text is traced the second time it is drawn: its first drawing goes through the painter and
// leaves no more than a hash of the text behind (a bounded number of them), so texts that are
// drawn once (a time axis running through new labels) cost no tracing and take no room. A
// traced text keeps its entry (its text, width and runs); measuring a text that has none
// measures it afresh. Entries leave least recently used first once the table holds MaxBytes.
// Tracing costs about as much as drawing a text a few times over, so a full table traces a new
// text only after ReplaysPerTrace replays since its last trace: a table whose texts are not
// drawn again before they leave (more distinct texts a frame than fit) stops tracing and draws
// through the painter instead of tracing every text anew.
class TTextPixelTable
{
public:
    // The bytes a table holds at most: its entries (texts, runs and bookkeeping) and its hashes.
    static constexpr std::size_t MaxBytes = std::size_t{16} << 20;
    // Texts whose tracing pictures would hold more device pixels than this (a long caption in a
    // large font) are not traced; they are drawn through the painter.
    static constexpr long long MaxTracedPixels = 1 << 20;
    // Hashes of texts drawn once: the last SeenPerGeneration to 2 * SeenPerGeneration of them
    // are remembered (two generations, the older dropped when the newer is full), each
    // counted as SeenBytes.
    static constexpr int SeenPerGeneration = 4096;
    static constexpr std::size_t SeenBytes = 24;
    static constexpr int ReplaysPerTrace = 4;
    // What an entry costs besides its text and runs.
    static constexpr std::size_t EntryBytes = 160;

    // `dotsPerMeterX` and `dotsPerMeterY` are the resolution of the images the texts are drawn
    // on (a font given in points is sized by it; `metrics` must be the font's on such an
    // image); the tracing pictures take it too. 0 leaves them at a new image's resolution.
    TTextPixelTable(const QFont &font, const QFontMetrics &metrics, int ratio,
                    int dotsPerMeterX = 0, int dotsPerMeterY = 0, std::size_t maxBytes = MaxBytes);
    ~TTextPixelTable();
    TTextPixelTable(const TTextPixelTable &) = delete;
    TTextPixelTable &operator=(const TTextPixelTable &) = delete;

    // The text's advance width in logical pixels.
    int Width(const QString &text);
    // The text's entry for a drawing of it, traced now when this is its second drawing; null
    // when this drawing goes through the painter (its first, a text too large to trace, a
    // fractional ratio, a full table without replays to pay for a trace). A null entry keeps
    // no key. The entry stays valid until the next call on the table.
    const TTextPixels *Drawing(const QString &text);
    // The entry of a traced text, without using it; null for any other text.
    const TTextPixels *Find(const QString &text) const;

    // Traced texts held.
    int Size() const;
    // The bytes held, as counted against MaxBytes.
    std::size_t Bytes() const { return bytes_; }
    std::size_t Limit() const { return maxBytes_; }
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
    friend class TTextPixelTables;
    struct TEntry
    {
        QString Text;
        TTextPixels Pixels;
        std::size_t Bytes = 0;
    };
    using TEntries = std::list<TEntry>;

    TTextPixels Trace(const QString &text, int width) const;
    // Drops the least recently used entry; false when there is none.
    bool EvictOldest();
    void Account(std::ptrdiff_t bytes);
    // Drops every entry and stops tracing (a table its registry has let go of).
    void Retire();

    QFont font_;
    QFontMetrics metrics_;
    int ratio_;
    int dotsPerMeterX_;
    int dotsPerMeterY_;
    std::size_t maxBytes_;
    // Most recently used first.
    TEntries entries_;
    QHash<QString, TEntries::iterator> index_;
    // The entries of texts looked up lately, by where their characters lie: a picture draws the
    // same strings (captions, scale labels) frame after frame, and these are found again without
    // hashing them. A slot counts only when its entry holds the same text; evictions empty them.
    struct TRecent
    {
        const QChar *Characters = nullptr;
        TEntries::iterator Entry;
    };
    static constexpr std::size_t RecentSlots = 16;
    std::array<TRecent, RecentSlots> recent_{};
    // The text's entry, or entries_.end().
    TEntries::iterator Look(const QString &text);
    void ForgetSeen();
    QSet<std::uint64_t> seen_;
    QSet<std::uint64_t> seenBefore_;
    std::size_t bytes_ = 0;
    int credit_ = 0;
    // Whether the table has had to let texts go: from then on, new texts are paid for.
    bool full_ = false;
    bool retired_ = false;
    TTextPixelTables *owner_ = nullptr;
};

// The tables of one thread, one per font (named by a key that tells fonts apart), ratio and
// resolution: at most FontTableCapacity of them (the least recently used gives way) holding
// TotalBytes together (beyond it, the least recently used tables give up entries first).
class TTextPixelTables
{
public:
    static constexpr int FontTableCapacity = 32;
    static constexpr std::size_t TotalBytes = std::size_t{64} << 20;

    explicit TTextPixelTables(std::size_t tableBytes = TTextPixelTable::MaxBytes,
                              std::size_t totalBytes = TotalBytes)
        : tableBytes_(tableBytes), totalBytes_(totalBytes)
    {
    }
    ~TTextPixelTables();
    TTextPixelTables(const TTextPixelTables &) = delete;
    TTextPixelTables &operator=(const TTextPixelTables &) = delete;

    std::shared_ptr<TTextPixelTable> For(const QString &fontKey, const QFont &font,
                                         const QFontMetrics &metrics, int ratio,
                                         int dotsPerMeterX = 0, int dotsPerMeterY = 0);
    // The bytes all tables hold, as counted against TotalBytes.
    std::size_t Bytes() const { return bytes_; }
    int Size() const { return static_cast<int>(tables_.size()); }

    // Those of the calling thread: Qt draws text on one thread at a time per font engine.
    static TTextPixelTables &OfThisThread();

private:
    friend class TTextPixelTable;
    struct TFontTable
    {
        QString Key;
        int Ratio;
        int DotsPerMeterX;
        int DotsPerMeterY;
        std::shared_ptr<TTextPixelTable> Table;
    };
    // Brings the tables back within TotalBytes after `grown` grew, taking entries from the
    // least recently used tables first and from `grown` last.
    void Trim(TTextPixelTable &grown);

    std::size_t tableBytes_;
    std::size_t totalBytes_;
    // Least recently used first.
    std::vector<TFontTable> tables_;
    std::size_t bytes_ = 0;
};

// The table of this thread for a font at a ratio and a resolution (dots per metre).
std::shared_ptr<TTextPixelTable> TextPixelTableFor(const QString &fontKey, const QFont &font,
                                                   const QFontMetrics &metrics, int ratio,
                                                   int dotsPerMeterX = 0, int dotsPerMeterY = 0);
