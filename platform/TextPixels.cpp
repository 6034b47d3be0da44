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

TTextPixelTable::TTextPixelTable(const QFont &font, const QFontMetrics &metrics, int ratio,
                                 int dotsPerMeterX, int dotsPerMeterY, std::size_t maxBytes)
    : font_(font), metrics_(metrics), ratio_(ratio), dotsPerMeterX_(dotsPerMeterX),
      dotsPerMeterY_(dotsPerMeterY), maxBytes_(maxBytes)
{
}

TTextPixelTable::~TTextPixelTable()
{
    Account(-static_cast<std::ptrdiff_t>(bytes_));
}

int TTextPixelTable::Size() const
{
    return static_cast<int>(entries_.size());
}

void TTextPixelTable::Account(std::ptrdiff_t bytes)
{
    bytes_ += static_cast<std::size_t>(bytes);
    if (owner_)
        owner_->bytes_ += static_cast<std::size_t>(bytes);
}

bool TTextPixelTable::EvictOldest()
{
    if (entries_.empty())
        return false;
    recent_.fill(TRecent());
    const TEntry &oldest = entries_.back();
    index_.remove(oldest.Text);
    const std::size_t bytes = oldest.Bytes;
    entries_.pop_back();
    Account(-static_cast<std::ptrdiff_t>(bytes));
    return true;
}

void TTextPixelTable::Retire()
{
    while (EvictOldest()) {
    }
    ForgetSeen();
    Account(-static_cast<std::ptrdiff_t>(bytes_));
    retired_ = true;
    owner_ = nullptr;
}

void TTextPixelTable::ForgetSeen()
{
    Account(-static_cast<std::ptrdiff_t>((seen_.size() + seenBefore_.size()) * SeenBytes));
    seen_ = {};
    seenBefore_ = {};
}

const TTextPixels *TTextPixelTable::Find(const QString &text) const
{
    const auto found = index_.constFind(text);
    return found == index_.cend() ? nullptr : &(*found)->Pixels;
}

TTextPixelTable::TEntries::iterator TTextPixelTable::Look(const QString &text)
{
    TRecent &slot =
        recent_[(reinterpret_cast<std::uintptr_t>(text.constData()) / alignof(QChar)) % RecentSlots];
    if (slot.Characters == text.constData() && slot.Characters && slot.Entry->Text == text)
        return slot.Entry;
    const auto found = index_.constFind(text);
    if (found == index_.cend())
        return entries_.end();
    slot = {text.constData(), *found};
    return *found;
}

int TTextPixelTable::Width(const QString &text)
{
    const auto found = Look(text);
    if (found == entries_.end())
        return metrics_.horizontalAdvance(text);
    entries_.splice(entries_.begin(), entries_, found);
    return found->Pixels.Width;
}

const TTextPixels *TTextPixelTable::Drawing(const QString &text)
{
    const auto found = Look(text);
    if (found != entries_.end()) {
        entries_.splice(entries_.begin(), entries_, found);
        const TTextPixels &pixels = found->Pixels;
        if (pixels.Exact && credit_ < ReplaysPerTrace * 1024)
            ++credit_;
        return &pixels;
    }
    if (ratio_ < 1 || retired_)
        return nullptr;
    // The first drawing leaves the text's hash behind; the second finds it.
    const std::uint64_t hash = qHash(text, std::size_t{0x51A7E5EED});
    if (!seen_.contains(hash) && !seenBefore_.contains(hash)) {
        if (seen_.size() >= SeenPerGeneration) {
            Account(-static_cast<std::ptrdiff_t>(seenBefore_.size() * SeenBytes));
            seenBefore_ = std::move(seen_);
            seen_ = {};
        }
        seen_.insert(hash);
        Account(static_cast<std::ptrdiff_t>(SeenBytes));
        return nullptr;
    }
    const int width = metrics_.horizontalAdvance(text);
    const int height = metrics_.height();
    const int pad = height + 8;
    const long long pixels = (static_cast<long long>(std::max(0, width)) + 2 * pad) *
                             (height + 2 * pad) * ratio_ * ratio_;
    if (pixels > MaxTracedPixels)
        return nullptr;
    const std::size_t least = EntryBytes + static_cast<std::size_t>(text.size()) * sizeof(QChar);
    if (full_ || bytes_ + least > maxBytes_) {
        if (credit_ < ReplaysPerTrace)
            return nullptr;
        credit_ -= ReplaysPerTrace;
    }
    if (seen_.remove(hash) || seenBefore_.remove(hash))
        Account(-static_cast<std::ptrdiff_t>(SeenBytes));
    TEntry entry{text, Trace(text, width), 0};
    entry.Pixels.Runs.shrink_to_fit();
    entry.Bytes = least + entry.Pixels.Runs.capacity() * sizeof(TTextRun);
    const std::size_t bytes = entry.Bytes;
    entries_.push_front(std::move(entry));
    index_.insert(text, entries_.begin());
    Account(static_cast<std::ptrdiff_t>(bytes));
    while (bytes_ > maxBytes_ && entries_.size() > 1) {
        EvictOldest();
        full_ = true;
    }
    if (owner_)
        owner_->Trim(*this);
    return &entries_.front().Pixels;
}

// Draws the text black on white and white on black with room all round, and keeps the runs
// when the two pictures show that the drawing is all-or-nothing per pixel.
TTextPixels TTextPixelTable::Trace(const QString &text, int width) const
{
    TTextPixels traced;
    traced.Width = width;
    const int height = metrics_.height();
    const int pad = height + 8;
    const QSize size(std::max(0, width) + 2 * pad, height + 2 * pad);
    const QSize dpm(dotsPerMeterX_, dotsPerMeterY_);
    const QImage onWhite = DrawOnPaper(font_, metrics_, text, size, pad, ratio_, dpm, White, Black);
    const QImage onBlack = DrawOnPaper(font_, metrics_, text, size, pad, ratio_, dpm, Black, White);
    std::optional<std::vector<TTextRun>> runs = RunsBetween(onWhite, onBlack, pad * ratio_);
    if (!runs)
        return traced;
    traced.Runs = std::move(*runs);
    traced.Exact = true;
    for (const TTextRun &run : traced.Runs)
        traced.Ink |= QRect(run.Left, run.Row, run.Length, 1);
    return traced;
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

TTextPixelTables::~TTextPixelTables()
{
    for (TFontTable &table : tables_)
        table.Table->Retire();
}

std::shared_ptr<TTextPixelTable> TTextPixelTables::For(const QString &fontKey, const QFont &font,
                                                       const QFontMetrics &metrics, int ratio,
                                                       int dotsPerMeterX, int dotsPerMeterY)
{
    for (auto it = tables_.begin(); it != tables_.end(); ++it) {
        if (it->Ratio == ratio && it->DotsPerMeterX == dotsPerMeterX &&
            it->DotsPerMeterY == dotsPerMeterY && it->Key == fontKey) {
            // The most recently used table moves to the back, so the oldest leaves first.
            std::rotate(it, it + 1, tables_.end());
            return tables_.back().Table;
        }
    }
    if (tables_.size() >= FontTableCapacity) {
        // A canvas may still hold the table; it keeps measuring but neither holds nor traces.
        tables_.front().Table->Retire();
        tables_.erase(tables_.begin());
    }
    auto table = std::make_shared<TTextPixelTable>(font, metrics, ratio, dotsPerMeterX,
                                                   dotsPerMeterY, tableBytes_);
    table->owner_ = this;
    tables_.push_back({fontKey, ratio, dotsPerMeterX, dotsPerMeterY, table});
    return table;
}

void TTextPixelTables::Trim(TTextPixelTable &grown)
{
    for (TFontTable &other : tables_) {
        if (bytes_ <= totalBytes_)
            return;
        if (other.Table.get() == &grown)
            continue;
        TTextPixelTable &table = *other.Table;
        while (bytes_ > totalBytes_ && table.EvictOldest())
            table.full_ = true;
        // Its texts drawn once are forgotten too; they start again from their first drawing.
        if (bytes_ > totalBytes_)
            table.ForgetSeen();
    }
    // The entry just traced stays: the caller is about to replay it.
    while (bytes_ > totalBytes_ && grown.entries_.size() > 1) {
        grown.EvictOldest();
        grown.full_ = true;
    }
}

TTextPixelTables &TTextPixelTables::OfThisThread()
{
    thread_local TTextPixelTables tables;
    return tables;
}

std::shared_ptr<TTextPixelTable> TextPixelTableFor(const QString &fontKey, const QFont &font,
                                                   const QFontMetrics &metrics, int ratio,
                                                   int dotsPerMeterX, int dotsPerMeterY)
{
    return TTextPixelTables::OfThisThread().For(fontKey, font, metrics, ratio, dotsPerMeterX,
                                                dotsPerMeterY);
}
