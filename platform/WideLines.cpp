#include "platform/WideLines.h"

#include "platform/PixelRows.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace {

constexpr QRgb Ink = 0xFF000000u;
constexpr QRgb Paper = 0xFFFFFFFFu;

} // namespace

const TWideLineShape *TWideLineShape::For(int width, bool vertical, bool forward)
{
    if (width < 2 || width > MaxWidth)
        return nullptr;
    // Learnt once per thread (painters draw on images in any thread), on first use.
    thread_local std::array<std::optional<std::unique_ptr<TWideLineShape>>, (MaxWidth + 1) * 4>
        shapes;
    auto &slot = shapes[static_cast<std::size_t>(width * 4 + (vertical ? 2 : 0) + (forward ? 1 : 0))];
    if (!slot) {
        auto shape = std::make_unique<TWideLineShape>();
        slot = shape->Learn(width, vertical, forward) ? std::move(shape) : nullptr;
    }
    return slot->get();
}

bool TWideLineShape::Learn(int width, bool vertical, bool forward)
{
    // A line long enough for a full middle between its caps, with room around it.
    const int length = 4 * width + 8;
    const int margin = 2 * width + 4;
    const int along = length + 2 * margin;
    const int across = 2 * margin + 1;
    QImage image(vertical ? across : along, vertical ? along : across, QImage::Format_RGB32);
    image.fill(Paper);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen{QColor::fromRgb(Ink)};
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        const QPoint low(margin, margin);
        const QPoint high = vertical ? QPoint(margin, margin + length) : QPoint(margin + length, margin);
        painter.drawLine(forward ? low : high, forward ? high : low);
    }
    const auto set = [&](int a, int c) {
        return (vertical ? image.pixel(c, a) : image.pixel(a, c)) == Ink;
    };
    // Every place along the line: the span across it, which must be one run of pixels.
    std::vector<std::optional<TSpan>> spans(static_cast<std::size_t>(along));
    for (int a = 0; a < along; ++a) {
        std::optional<TSpan> span;
        bool ended = false;
        for (int c = 0; c < across; ++c) {
            if (!set(a, c)) {
                ended = ended || span.has_value();
                continue;
            }
            if (ended)
                return false;
            if (!span)
                span = TSpan{c - margin, c - margin};
            span->High = c - margin;
        }
        spans[static_cast<std::size_t>(a)] = span;
    }
    const auto first = std::find_if(spans.begin(), spans.end(), [](const auto &s) { return s; });
    const auto last = std::find_if(spans.rbegin(), spans.rend(), [](const auto &s) { return s; });
    if (first == spans.end())
        return false;
    const int firstPlace = static_cast<int>(first - spans.begin());
    const int lastPlace = along - 1 - static_cast<int>(last - spans.rbegin());
    const auto middle = spans[static_cast<std::size_t>(margin + length / 2)];
    if (!middle)
        return false;
    middle_ = *middle;
    int place = firstPlace;
    for (; place <= lastPlace && spans[static_cast<std::size_t>(place)] != middle; ++place) {
        if (!spans[static_cast<std::size_t>(place)])
            return false;
        lowCap_.push_back(*spans[static_cast<std::size_t>(place)]);
    }
    int back = lastPlace;
    for (; back >= place && spans[static_cast<std::size_t>(back)] != middle; --back) {
        if (!spans[static_cast<std::size_t>(back)])
            return false;
        highCap_.push_back(*spans[static_cast<std::size_t>(back)]);
    }
    for (int a = place; a <= back; ++a)
        if (spans[static_cast<std::size_t>(a)] != middle)
            return false;
    lowFirst_ = firstPlace - margin;
    highLast_ = lastPlace - (margin + length);
    // Long enough that the two caps do not meet, with a width to spare: the painter draws such
    // lines as caps and a straight middle (shorter ones stay with it).
    const int capsReach = (lowFirst_ + static_cast<int>(lowCap_.size())) -
                          (highLast_ - static_cast<int>(highCap_.size()) + 1);
    minLength_ = std::max(1, capsReach + width);
    return minLength_ <= length;
}

void TWideLineShape::Write(std::uint8_t *bits, qsizetype stride, const QRect &bounds,
                           bool vertical, int from, int to, int at, std::uint32_t value) const
{
    const long long low = std::min(from, to);
    const long long high = std::max(from, to);
    const auto span = [&](long long place, const TSpan &s) {
        if (vertical)
            FillRow(bits, stride, bounds, place, at + s.Low, at + s.High, value);
        else
            FillColumn(bits, stride, bounds, place, at + s.Low, at + s.High, value);
    };
    const long long capStart = low + lowFirst_;
    for (std::size_t i = 0; i < lowCap_.size(); ++i)
        span(capStart + static_cast<long long>(i), lowCap_[i]);
    const long long capEnd = high + highLast_;
    for (std::size_t i = 0; i < highCap_.size(); ++i)
        span(capEnd - static_cast<long long>(i), highCap_[i]);
    // The middle: a rectangle, written a row at a time.
    const long long middleFirst = capStart + static_cast<long long>(lowCap_.size());
    const long long middleLast = capEnd - static_cast<long long>(highCap_.size());
    if (vertical) {
        const long long first = std::max<long long>(middleFirst, bounds.top());
        const long long last = std::min<long long>(middleLast, bounds.bottom());
        for (long long y = first; y <= last; ++y)
            FillRow(bits, stride, bounds, y, at + middle_.Low, at + middle_.High, value);
    } else {
        for (long long y = at + middle_.Low; y <= at + middle_.High; ++y)
            FillRow(bits, stride, bounds, y, middleFirst, middleLast, value);
    }
}
