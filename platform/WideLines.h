#pragma once
// Solid lines wider than one pixel, axis-aligned, at ratio 1: the pixels the painter sets for them
// (round caps, no antialiasing), learnt from the painter once per width and direction, so that
// the canvas can write such lines straight into the image rows. The band rules between stacked
// spectra and the widened lines of a projector are lines of this kind.
#include <QRect>
#include <cstdint>
#include <vector>

class TWideLineShape
{
public:
    // The widest line whose shape is learnt; wider ones stay with the painter.
    static constexpr int MaxWidth = 16;

    // The shape of a line `width` (2..MaxWidth) pixels wide, drawn along y (vertical) or x, towards
    // larger (forward) or smaller coordinates; null where it is not learnt or the painter's
    // pixels are not of the form kept here (the caller then leaves the line to the painter).
    static const TWideLineShape *For(int width, bool vertical, bool forward);

    // Lines at least this long (the distance between their end points) are drawn by the shape.
    int MinLength() const { return minLength_; }

    // Writes the line from `from` to `to` along its direction, at `at` across it, in `value`,
    // into 32-bit pixel rows (`bits`, `stride` bytes apart), within `bounds`.
    void Write(std::uint8_t *bits, qsizetype stride, const QRect &bounds, bool vertical, int from,
               int to, int at, std::uint32_t value) const;

    // The columns across the line (lowest and highest pixel across it) of one place along it.
    struct TSpan
    {
        int Low;
        int High;
        bool operator==(const TSpan &) const = default;
    };

private:
    // Learns the shape from a line the painter draws; false where the pixels do not fit the form.
    bool Learn(int width, bool vertical, bool forward);

    // Spans of the places along the line from the first the painter sets to where the full
    // middle span begins, counted from the line's lower end point; and the spans from the last
    // place back to where the middle ends, counted from the higher end point.
    int lowFirst_ = 0;
    std::vector<TSpan> lowCap_;
    int highLast_ = 0;
    std::vector<TSpan> highCap_;
    TSpan middle_{0, 0};
    int minLength_ = 0;
};
