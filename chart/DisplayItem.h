#pragma once
// One drawing operation: TDisplayItem with every field any kind uses (what the renderer and
// Item(index) hand out), and TListItem, the packed form the chart's display list stores. Plain
// values only, so the list can grow by copying and be shared between the charts of a
// data-sharing group.
#include "platform/Canvas.h"
#include "platform/Colors.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>

// Item kind codes (0, 10 and 11 are unused; the renderer skips any code it does not know).
enum TItemKind : std::uint8_t {
    ikMark = 1,
    ikLine = 2,
    ikLineTo = 3,
    ikRect = 4,
    ikBar = 5,
    ikBar3D = 6,
    ikText = 7,
    ikMoveTo = 8,
    ikEllipse = 9,
    ikMoveRel = 12,
    ikLineRel = 13,
    ikArrow = 14,
    ikTextOfs = 15,
    ikBox = 16
};

// A short string: one length byte and up to 17 single-byte characters.
struct TShortText
{
    static constexpr int MaxLength = 17;
    std::uint8_t Length = 0;
    char Chars[MaxLength] = {};

    // Keeps the first 17 characters (Latin-1).
    void Set(const QString &text)
    {
        const QByteArray bytes = text.toLatin1();
        Length = static_cast<std::uint8_t>(std::min<qsizetype>(bytes.size(), MaxLength));
        std::memcpy(Chars, bytes.constData(), Length);
    }
    QString ToQString() const { return QString::fromLatin1(Chars, Length); }
};

struct TDisplayItem
{
    double X1 = 0.0;
    double Y1 = 0.0;
    double X2 = 0.0;
    double Y2 = 0.0;
    TColor Color = 0;
    TColor FillColor = 0;
    TColor EdgeColor1 = 0;
    TColor EdgeColor2 = 0;
    TPenStyle PenStyle = psSolid;
    std::int32_t LineWidth = 0;
    std::uint8_t Class = 0;
    std::uint8_t Kind = 0;
    std::int32_t Layer = 1;
    bool Hollow = false;
    std::uint8_t EdgeStyle = 0;
    TShortText Text;
    std::int32_t Size = 0;
    std::int32_t Depth = 0;
    std::uint8_t Code = 0;
};

// A display-list entry as stored: the fields the list's items carry (a point, its colours, kind,
// class, layer, pen style and width), packed so that a list of a million items stays small. Kind,
// class, layer, pen style and width are a byte each; the point keeps its full double precision,
// as the axes may span any range.
struct TListItem
{
    double X = 0.0;
    double Y = 0.0;
    TColor Color = 0;
    TColor FillColor = 0;
    std::uint8_t Kind = 0;
    std::uint8_t Class = 0;
    std::uint8_t Layer = 1;
    TPenStyle PenStyle = psSolid;
    std::uint8_t LineWidth = 0;

    // The item as every reader sees it.
    TDisplayItem Unpacked() const
    {
        TDisplayItem item;
        item.X1 = X;
        item.Y1 = Y;
        item.Color = Color;
        item.FillColor = FillColor;
        item.Kind = Kind;
        item.Class = Class;
        item.Layer = Layer;
        item.PenStyle = PenStyle;
        item.LineWidth = LineWidth;
        return item;
    }
};

static_assert(sizeof(TListItem) <= 40, "a display-list item stays within 40 bytes");
