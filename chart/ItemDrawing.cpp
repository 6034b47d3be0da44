#include "chart/ItemDrawing.h"

#include "base/PixelMapping.h"
#include "chart/Marks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace {

constexpr double DegreesToRadians = std::numbers::pi / 180.0;
// Half the opening of an arrow head: each stroke leaves the tip at this angle from the shaft.
constexpr double ArrowHeadHalfAngle = 20.0;
// A 3-D bar whose depth angle is steeper than upright recedes to the left.
constexpr int UprightDegrees = 90;
// Horizontal alignment of text items, in their Code field (0 is left-aligned).
constexpr std::uint8_t TextAlignRight = 1;
constexpr std::uint8_t TextAlignCentre = 2;

QPoint Limit(std::int64_t x, std::int64_t y)
{
    return {SaturatePixel(x, TItemRenderer::CoordinateLimit),
            SaturatePixel(y, TItemRenderer::CoordinateLimit)};
}

// A point moved by a pixel offset, limited like a mapped point.
QPoint Offset(QPoint p, int dx, int dy)
{
    return Limit(std::int64_t{p.x()} + dx, std::int64_t{p.y()} + dy);
}

// Makes a shape include its right and bottom edge: the canvas leaves them out.
void Grow(int &x1, int &y1, int &x2, int &y2)
{
    ++(x1 > x2 ? x1 : x2);
    ++(y1 > y2 ? y1 : y2);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Mapping: every point of every item passes through here, so these stay inline in this file.

// Control pixels, not yet limited.
inline QPoint TItemRenderer::ControlPixel(int itemLayer, double x, double y) const
{
    const int layer = TLayerIndex::Nearest(itemLayer);
    if (layer != memoLayer_) {
        memoLayer_ = layer;
        xMemo_ = TAxisMemo();
        yMemo_ = TAxisMemo();
    }
    const TLayerMapping &mapping = layers_[layer - 1];
    return {xMemo_.Pixel(mapping.XMap(), x), yMemo_.Pixel(mapping.YMap(), y)};
}

inline QPoint TItemRenderer::ToCanvas(QPoint control) const
{
    return {control.x() - settings_.MarginLeft + settings_.XOffset,
            control.y() - settings_.MarginTop + settings_.YOffset};
}

inline QPoint TItemRenderer::Map(int layer, double x, double y) const
{
    const QPoint p = ControlPixel(layer, x, y);
    return ToCanvas(Limit(p.x(), p.y()));
}

inline QPoint TItemRenderer::MapShifted(int layer, double x, double y, double dx, double dy) const
{
    return ToCanvas(Offset(ControlPixel(layer, x, y), RoundToPixel(dx), RoundToPixel(dy)));
}

TItemRenderer::TItemRenderer(TCanvas &canvas, std::span<const TLayerMapping, LayerCount> layers,
                             const TItemRenderSettings &settings)
    : canvas_(canvas), batch_(canvas), layers_(layers), settings_(settings),
      penColor_(settings.ChartColor), penWidth_(settings.LineWidth),
      brushColor_(settings.ChartColor), fontColor_(settings.ChartColor),
      penPos_(settings.XOffset, settings.YOffset)
{
    canvas_.Pen.Width = penWidth_;
    canvas_.Pen.Color = penColor_;
    canvas_.Pen.Style = penStyle_;
    canvas_.Brush.Color = brushColor_;
    // The cache claims the canvas font has this colour, so make it true.
    canvas_.Font.Color = fontColor_;
    canvas_.MoveTo(penPos_.x(), penPos_.y());
}

inline void TItemRenderer::FollowLineWidth(int width)
{
    if (width != penWidth_) {
        Flush();
        SetPenWidth(width);
    }
}

// The display list holds moves and lines (what the chart's drawing calls append), read here
// straight from their packed form; any other kind goes the general way.
void TItemRenderer::DrawItem(const TListItem &item)
{
    switch (item.Kind) {
    case ikMoveTo:
        FollowLineWidth(item.LineWidth);
        MoveTo(item.Layer, item.X, item.Y);
        break;
    case ikLineTo:
        FollowLineWidth(item.LineWidth);
        LineTo(item.Layer, item.X, item.Y, settings_.Monochrome ? clBlack : item.Color,
               item.PenStyle, item.FillColor);
        break;
    default:
        DrawItem(item.Unpacked());
        break;
    }
}

void TItemRenderer::DrawItem(const TDisplayItem &item)
{
    const TColor c = settings_.Monochrome ? clBlack : item.Color;
    FollowLineWidth(item.LineWidth);
    switch (item.Kind) {
    case ikMoveTo:
        MoveTo(item.Layer, item.X1, item.Y1);
        break;
    case ikLineTo:
        LineTo(item.Layer, item.X1, item.Y1, c, item.PenStyle, item.FillColor);
        break;
    case ikLine:
        Line(item, c);
        break;
    case ikMark:
        Mark(item, c);
        break;
    case ikRect:
        Rect(item, c);
        break;
    case ikBar:
        Bar(item);
        break;
    case ikBar3D:
        Bar3D(item, c);
        break;
    case ikText:
        Flush();
        Text(item, c, Map(item.Layer, item.X1, item.Y1));
        break;
    case ikTextOfs:
        Flush();
        Text(item, c, MapShifted(item.Layer, item.X1, item.Y1, item.X2, item.Y2));
        break;
    case ikEllipse:
        Ellipse(item, c);
        break;
    case ikBox:
        Box(item, c);
        break;
    case ikMoveRel:
        MoveRel(item);
        break;
    case ikLineRel:
        LineRel(item, c);
        break;
    case ikArrow:
        Arrow(item, c);
        break;
    default:
        break;
    }
}

void TItemRenderer::DrawPolyline()
{
    canvas_.Polyline(polyline_.data(), polylineCount_);
    if (polylineObserver_)
        polylineObserver_(polyline_.data(), polylineCount_);
    penPos_ = polyline_[polylineCount_ - 1];
    canvas_.MoveTo(penPos_.x(), penPos_.y());
    polylineCount_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Line kinds

void TItemRenderer::MoveTo(int layer, double x, double y)
{
    Flush();
    penPos_ = Map(layer, x, y);
    canvas_.MoveTo(penPos_.x(), penPos_.y());
}

void TItemRenderer::LineTo(int layer, double x, double y, TColor c, TPenStyle style, TColor fill)
{
    const QPoint p = Map(layer, x, y);
    if (c != penColor_ || style != penStyle_ || fill != brushColor_) {
        Flush();
        SetPenColor(c);
        SetPenStyle(style);
        SetBrushColor(fill);
    }
    AddPolylinePoint(p);
}

void TItemRenderer::Line(const TDisplayItem &item, TColor c)
{
    Flush();
    SetPenColor(c);
    SetPenStyle(item.PenStyle);
    SetBrushColor(item.FillColor);
    const QPoint p1 = Map(item.Layer, item.X1, item.Y1);
    const QPoint p2 = Map(item.Layer, item.X2, item.Y2);
    if (p1 == p2) {
        SetPixel(p1, c);
        return;
    }
    canvas_.MoveTo(p1.x(), p1.y());
    canvas_.LineTo(p2.x(), p2.y());
}

void TItemRenderer::MoveRel(const TDisplayItem &item)
{
    Flush();
    penPos_ = Offset(canvas_.PenPos(), RoundToPixel(item.X1), RoundToPixel(item.Y1));
    canvas_.MoveTo(penPos_.x(), penPos_.y());
}

// Continues from wherever the canvas pen stands, and leaves the remembered position alone: a
// following ikLineTo still starts from the last absolute point.
void TItemRenderer::LineRel(const TDisplayItem &item, TColor c)
{
    Flush();
    const QPoint p = Offset(canvas_.PenPos(), RoundToPixel(item.X1), RoundToPixel(item.Y1));
    penColor_ = canvas_.Pen.Color = c;
    penStyle_ = canvas_.Pen.Style = item.PenStyle;
    brushColor_ = canvas_.Brush.Color = item.FillColor;
    canvas_.LineTo(p.x(), p.y());
    SetPixel(p, c);
}

// ---------------------------------------------------------------------------------------------
// Marks and texts

void TItemRenderer::Mark(const TDisplayItem &item, TColor c)
{
    Flush();
    SetPenColor(c);
    SetPenStyle(item.PenStyle);
    const QPoint p = Map(item.Layer, item.X1, item.Y1);
    if (item.Code >= FirstCharacterMark) {
        // A character mark is text: it takes the item's colour like the line marks do, and its
        // size when one is given.
        SetFontColor(c);
        if (item.Size > 0)
            canvas_.Font.SetSize(item.Size);
    }
    DrawMark(canvas_, item.Code, p.x(), p.y());
}

void TItemRenderer::Text(const TDisplayItem &item, TColor c, QPoint at)
{
    SetFontColor(c);
    canvas_.Font.Bold = settings_.TextBold;
    canvas_.Font.Italic = settings_.TextItalic;
    canvas_.Font.Underline = settings_.TextUnderline;
    canvas_.Font.StrikeOut = settings_.TextStrikeOut;
    canvas_.Font.SetSize(item.Size);
    SetBrushColor(settings_.TextBkColor);
    canvas_.Brush.Style = settings_.TextBkStyle == tbSolid ? bsSolid : bsClear;

    const QString text = item.Text.ToQString();
    const QSize box = canvas_.TextExtent(text);
    int x = at.x();
    const int y = at.y() - box.height() / 2;
    if (item.Code == TextAlignRight)
        x -= box.width();
    else if (item.Code == TextAlignCentre)
        x -= box.width() / 2;
    canvas_.TextOut(x, y, text);
}

// ---------------------------------------------------------------------------------------------
// Shapes

// What rectangle, ellipse, box, bar and arrow items start with: the pending polyline is drawn,
// the pen takes the given colour and the item's style, the brush the item's fill (solid unless
// hollow).
void TItemRenderer::BeginShape(const TDisplayItem &item, TColor pen, bool hollow)
{
    Flush();
    SetPenColor(pen);
    SetShapeBrush(Fill(item), hollow);
    SetPenStyle(item.PenStyle);
}

// A rectangle or ellipse with both corners included; corners that coincide give one pixel.
void TItemRenderer::DrawShape(QPoint p1, QPoint p2, TColor c, bool ellipse)
{
    if (p1 == p2) {
        SetPixel(p1, c);
        return;
    }
    int x1 = p1.x(), y1 = p1.y(), x2 = p2.x(), y2 = p2.y();
    Grow(x1, y1, x2, y2);
    if (ellipse)
        canvas_.Ellipse(x1, y1, x2, y2);
    else
        canvas_.Rectangle(x1, y1, x2, y2);
}

void TItemRenderer::Rect(const TDisplayItem &item, TColor c)
{
    BeginShape(item, c, item.Hollow);
    const QPoint p1 = Map(item.Layer, item.X1, item.Y1);
    const QPoint p2 = Map(item.Layer, item.X2, item.Y2);
    DrawShape(p1, p2, c, false);
}

void TItemRenderer::Ellipse(const TDisplayItem &item, TColor c)
{
    BeginShape(item, c, item.Hollow);
    const QPoint p1 = Map(item.Layer, item.X1 - item.X2, item.Y1 + item.Y2);
    const QPoint p2 = Map(item.Layer, item.X1 + item.X2, item.Y1 - item.Y2);
    DrawShape(p1, p2, c, true);
}

void TItemRenderer::Box(const TDisplayItem &item, TColor c)
{
    BeginShape(item, c, item.Hollow);
    // The half-sizes are pixels around the exact mapped centre, so the corners are limited only
    // after the offsets are applied.
    const QPoint centre = ControlPixel(item.Layer, item.X1, item.Y1);
    const int dx = RoundToPixel(item.X2);
    const int dy = RoundToPixel(item.Y2);
    const QPoint p1 = ToCanvas(Offset(centre, -dx, -dy));
    const QPoint p2 = ToCanvas(Offset(centre, dx, dy));
    DrawShape(p1, p2, c, false);
}

void TItemRenderer::Bar(const TDisplayItem &item)
{
    const TColor f = Fill(item);
    BeginShape(item, f, false);
    const QPoint p1 = Map(item.Layer, item.X1, item.Y1);
    const QPoint p2 = Map(item.Layer, item.X2, item.Y2);
    if (p1 == p2) {
        SetPixel(p1, f);
        return;
    }
    // x1 is the left edge, y1 the lower edge (the larger y).
    const int x1 = std::min(p1.x(), p2.x());
    const int x2 = std::max(p1.x(), p2.x());
    const int y1 = std::max(p1.y(), p2.y());
    const int y2 = std::min(p1.y(), p2.y());
    canvas_.Rectangle(x1, y1, x2, y2);
    BarEdges(item, x1, y1, x2, y2);
}

void TItemRenderer::BarEdges(const TDisplayItem &item, int x1, int y1, int x2, int y2)
{
    TColor first = item.EdgeColor1;
    TColor second = item.EdgeColor2;
    switch (item.EdgeStyle) {
    case 3:
        std::swap(first, second);
        [[fallthrough]];
    case 2:
        // Left and top edge in the first colour, right and bottom in the second.
        SetPenColor(first);
        canvas_.MoveTo(x1, y1);
        canvas_.LineTo(x1, y2);
        canvas_.LineTo(x2, y2);
        SetPenColor(second);
        canvas_.LineTo(x2, y1);
        canvas_.LineTo(x1, y1);
        break;
    case 5:
        std::swap(first, second);
        [[fallthrough]];
    case 4:
        // Two frames one pixel apart, the second one up and to the left of the first.
        SetPenColor(first);
        canvas_.MoveTo(x1 + 1, y1);
        canvas_.LineTo(x1 + 1, y2 + 1);
        canvas_.LineTo(x2, y2 + 1);
        canvas_.LineTo(x2, y1);
        canvas_.LineTo(x1 + 1, y1);
        SetPenColor(second);
        canvas_.MoveTo(x1, y1 - 1);
        canvas_.LineTo(x1, y2);
        canvas_.LineTo(x2 - 1, y2);
        canvas_.LineTo(x2 - 1, y1 - 1);
        canvas_.LineTo(x1, y1 - 1);
        break;
    default:
        break;
    }
}

void TItemRenderer::Bar3D(const TDisplayItem &item, TColor c)
{
    BeginShape(item, c, false);
    const QPoint p1 = Map(item.Layer, item.X1, item.Y1);
    const QPoint p2 = Map(item.Layer, item.X2, item.Y2);
    int x1 = std::min(p1.x(), p2.x());
    int x2 = std::max(p1.x(), p2.x());
    int y1 = std::min(p1.y(), p2.y());
    int y2 = std::max(p1.y(), p2.y());
    // Size is the angle of the depth direction: 0 points right, 90 straight up.
    const double angle = item.Size * DegreesToRadians;
    const int dx = RoundToPixel(std::cos(angle) * item.Depth);
    const int dy = -RoundToPixel(std::sin(angle) * item.Depth);
    if (item.Size > UprightDegrees)
        std::swap(x1, x2);
    // The back corners are limited like mapped points, so an absurd depth cannot overflow.
    const QPoint backLeft = Offset({x1, y1}, dx, dy);
    const QPoint backRight = Offset({x2, y1}, dx, dy);
    const QPoint backBottom = Offset({x2, y2}, dx, dy);
    const QPoint top[] = {{x1, y1}, backLeft, backRight, {x2, y1}};
    canvas_.Polygon(top, 4);
    const QPoint side[] = {backRight, {x2, y1}, {x2, y2}, backBottom};
    canvas_.Polygon(side, 4);
    Grow(x1, y1, x2, y2);
    canvas_.Rectangle(x1, y1, x2, y2);
}

void TItemRenderer::Arrow(const TDisplayItem &item, TColor c)
{
    BeginShape(item, c, item.Hollow);
    const QPoint tail = Map(item.Layer, item.X1, item.Y1);
    const QPoint tip = Map(item.Layer, item.X2, item.Y2);
    if (tail == tip) {
        SetPixel(tail, c);
        return;
    }
    canvas_.MoveTo(tail.x(), tail.y());
    canvas_.LineTo(tip.x(), tip.y());
    if (item.Size >= 1)
        ArrowHead(tail, tip, item.Size, item.Hollow);
}

void TItemRenderer::ArrowHead(QPoint tail, QPoint tip, int length, bool hollow)
{
    const int dx = tip.x() - tail.x();
    const int dy = tip.y() - tail.y();
    // Direction of the shaft in degrees, measured so that sin/cos below point back to the tail.
    double theta;
    if (dx > 0)
        theta = std::atan(static_cast<double>(dy) / dx) / DegreesToRadians + 90.0;
    else if (dx < 0)
        theta = std::atan(static_cast<double>(dy) / dx) / DegreesToRadians + 270.0;
    else
        theta = dy >= 1 ? 180.0 : 0.0;
    const auto headPoint = [&](double degrees) {
        const double a = degrees * DegreesToRadians;
        return Offset(tip, -RoundToPixel(std::sin(a) * length), RoundToPixel(std::cos(a) * length));
    };
    const QPoint pa = headPoint(theta + ArrowHeadHalfAngle);
    const QPoint pb = headPoint(theta - ArrowHeadHalfAngle);
    if (hollow) {
        canvas_.MoveTo(tip.x(), tip.y());
        canvas_.LineTo(pa.x(), pa.y());
        canvas_.MoveTo(tip.x(), tip.y());
        canvas_.LineTo(pb.x(), pb.y());
    } else {
        const QPoint head[] = {tip, pa, pb};
        canvas_.Polygon(head, 3);
    }
}

// ---------------------------------------------------------------------------------------------
// Attributes

void TItemRenderer::SetShapeBrush(TColor fill, bool hollow)
{
    SetBrushColor(fill);
    canvas_.Brush.Style = hollow ? bsClear : bsSolid;
}

TColor TItemRenderer::Fill(const TDisplayItem &item) const
{
    return settings_.Monochrome ? MonochromeFill : item.FillColor;
}

void TItemRenderer::SetPixel(QPoint p, TColor color)
{
    canvas_.SetPixel(p.x(), p.y(), color);
}
