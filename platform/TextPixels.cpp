#include "platform/TextPixels.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace {

constexpr QRgb Black = 0xFF000000u;
constexpr QRgb White = 0xFFFFFFFFu;

// The text drawn in `ink` on `paper`, its cell's top-left corner at (pad, pad), on an image of
// the given ratio and resolution (0: a new image's).
QImage DrawOnPaper(const QFont &font, const QFontMetrics &metrics, const QString &text, QSize size,
                   int pad, int ratio, QSize dotsPerMeter, QRgb paper, QRgb ink)
{
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    if (dotsPerMeter.width() > 0 && dotsPerMeter.height() > 0) {
        image.setDotsPerMeterX(dotsPerMeter.width());
        image.setDotsPerMeterY(dotsPerMeter.height());
    }
    image.fill(paper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    TTextPixelTable::DrawWithPainter(painter, font, metrics, pad, pad, text, QColor::fromRgb(ink));
    painter.end();
    return image;
}

} // namespace

void TTextPixelTable::DrawWithPainter(QPainter &painter, const QFont &font,
                                      const QFontMetrics &metrics, int x, int y,
                                      const QString &text, const QColor &color)
{
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

TTextPixels &TTextPixelTable::Entry(const QString &text)
{
    auto found = texts_.find(text);
    if (found != texts_.end())
        return *found;
    if (texts_.size() >= Capacity || runs_ > MaxRuns) {
        texts_.clear();
        runs_ = 0;
    }
    TTextPixels entry;
    entry.Width = metrics_.horizontalAdvance(text);
    return *texts_.insert(text, std::move(entry));
}

const TTextPixels &TTextPixelTable::Measured(const QString &text)
{
    return Entry(text);
}

const TTextPixels &TTextPixelTable::Traced(const QString &text)
{
    TTextPixels &entry = Entry(text);
    if (!entry.Traced)
        Trace(entry, text);
    return entry;
}

// Draws the text black on white and white on black with room all round, and keeps the runs
// when the two pictures show that the drawing is all-or-nothing per pixel.
void TTextPixelTable::Trace(TTextPixels &entry, const QString &text)
{
    entry.Traced = true;
    entry.Exact = false;
    entry.Runs.clear();
    entry.Ink = QRect();
    if (ratio_ < 1)
        return;
    const int height = metrics_.height();
    const int pad = height + 8;
    const QSize size(std::max(0, entry.Width) + 2 * pad, height + 2 * pad);
    const long long pixels = static_cast<long long>(size.width()) * size.height() * ratio_ * ratio_;
    if (pixels > MaxTracedPixels)
        return;
    const QSize dpm(dotsPerMeterX_, dotsPerMeterY_);
    const QImage onWhite = DrawOnPaper(font_, metrics_, text, size, pad, ratio_, dpm, White, Black);
    const QImage onBlack = DrawOnPaper(font_, metrics_, text, size, pad, ratio_, dpm, Black, White);
    std::optional<std::vector<TTextRun>> runs = RunsBetween(onWhite, onBlack, pad * ratio_);
    if (!runs)
        return;
    entry.Runs = std::move(*runs);
    entry.Exact = true;
    for (const TTextRun &run : entry.Runs)
        entry.Ink |= QRect(run.Left, run.Row, run.Length, 1);
    runs_ += entry.Runs.size();
}

// A pixel the drawing owns is black in the first picture and white in the second; one it leaves
// alone is the other way round. Anything else (a blended pixel) means the drawing cannot be
// replayed as runs, and so does ink on the outermost pixels, where the room may not have been
// enough.
std::optional<std::vector<TTextRun>> TTextPixelTable::RunsBetween(const QImage &onWhite,
                                                                  const QImage &onBlack, int origin)
{
    if (onWhite.size() != onBlack.size())
        return std::nullopt;
    const QImage first = onWhite.convertToFormat(QImage::Format_RGB32);
    const QImage second = onBlack.convertToFormat(QImage::Format_RGB32);
    const int width = first.width();
    const int rows = first.height();
    std::vector<TTextRun> runs;
    for (int y = 0; y < rows; ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(second.constScanLine(y));
        int runStart = -1;
        for (int x = 0; x <= width; ++x) {
            bool ink = false;
            if (x < width) {
                const QRgb on = a[x] | Black;
                const QRgb off = b[x] | Black;
                ink = on == Black && off == White;
                if (!ink && !(on == White && off == Black))
                    return std::nullopt;
                if (ink && (x == 0 || y == 0 || x == width - 1 || y == rows - 1))
                    return std::nullopt;
            }
            if (ink && runStart < 0) {
                runStart = x;
            } else if (!ink && runStart >= 0) {
                runs.push_back({y - origin, runStart - origin, x - runStart});
                runStart = -1;
            }
        }
    }
    return runs;
}

std::shared_ptr<TTextPixelTable> TextPixelTableFor(const QString &fontKey, const QFont &font,
                                                   const QFontMetrics &metrics, int ratio,
                                                   int dotsPerMeterX, int dotsPerMeterY)
{
    struct TFontTable
    {
        QString Key;
        int Ratio;
        int DotsPerMeterX;
        int DotsPerMeterY;
        std::shared_ptr<TTextPixelTable> Table;
    };
    // Qt draws text on one thread at a time per font engine; every thread keeps its own tables.
    thread_local std::vector<TFontTable> tables;
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        if (it->Ratio == ratio && it->DotsPerMeterX == dotsPerMeterX &&
            it->DotsPerMeterY == dotsPerMeterY && it->Key == fontKey) {
            // The most recently used table moves to the back, so the oldest leaves first.
            std::rotate(it, it + 1, tables.end());
            return tables.back().Table;
        }
    }
    if (tables.size() >= FontTableCapacity)
        tables.erase(tables.begin());
    tables.push_back(
        {fontKey, ratio, dotsPerMeterX, dotsPerMeterY,
         std::make_shared<TTextPixelTable>(font, metrics, ratio, dotsPerMeterX, dotsPerMeterY)});
    return tables.back().Table;
}
