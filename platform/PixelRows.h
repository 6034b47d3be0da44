#pragma once
// Runs of one 32-bit pixel value written straight into image rows (from `bits`, `stride` bytes
// apart), clipped to `bounds`; the canvas's direct drawing is made of these.
#include <QRect>
#include <algorithm>
#include <cstdint>

// Row `y` from `left` to `right`, both included.
inline void FillRow(std::uint8_t *bits, qsizetype stride, const QRect &bounds, long long y,
                    long long left, long long right, std::uint32_t value)
{
    if (y < bounds.top() || y > bounds.bottom())
        return;
    left = std::max<long long>(left, bounds.left());
    right = std::min<long long>(right, bounds.right());
    if (left > right)
        return;
    auto *row = reinterpret_cast<std::uint32_t *>(bits + y * stride);
    std::fill(row + left, row + right + 1, value);
}

// Column `x` from `top` to `bottom`, both included.
inline void FillColumn(std::uint8_t *bits, qsizetype stride, const QRect &bounds, long long x,
                       long long top, long long bottom, std::uint32_t value)
{
    if (x < bounds.left() || x > bounds.right())
        return;
    top = std::max<long long>(top, bounds.top());
    bottom = std::min<long long>(bottom, bounds.bottom());
    if (top > bottom)
        return;
    std::uint8_t *p = bits + top * stride + x * qsizetype(sizeof(std::uint32_t));
    long long rows = bottom - top + 1;
    // Four rows a step: the stores do not depend on each other, so they can overlap.
    for (; rows >= 4; rows -= 4, p += 4 * stride) {
        *reinterpret_cast<std::uint32_t *>(p) = value;
        *reinterpret_cast<std::uint32_t *>(p + stride) = value;
        *reinterpret_cast<std::uint32_t *>(p + 2 * stride) = value;
        *reinterpret_cast<std::uint32_t *>(p + 3 * stride) = value;
    }
    for (; rows > 0; --rows, p += stride)
        *reinterpret_cast<std::uint32_t *>(p) = value;
}
