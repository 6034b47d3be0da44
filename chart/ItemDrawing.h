#pragma once
// Drawing of the chart's display items onto a canvas. One TItemRenderer lives for one pass over
// the display list: it remembers the canvas attributes it has set (so that a run of items of one
// look sets them once), the pen position the line items continue from, and a buffer that turns
// runs of ikLineTo items into polylines of at most PolylineCapacity points.
#include "base/VEX_vexbase.h"
#include "chart/DisplayItem.h"
#include "chart/LayerMapping.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"

#include <QPoint>
#include <array>
#include <functional>
#include <limits>
#include <span>

constexpr int LayerCount = ChartLayerCount;

// What one pass over the display list needs to know about the chart and the caller.
struct TItemRenderSettings
{
    // Shift of the canvas origin against the data-area origin (0, 0 for the chart's own bitmap).
    int XOffset = 0;
    int YOffset = 0;
    // Pens and texts in black, fills in silver.
    bool Monochrome = false;
    // The data area's top-left corner in control pixels; the canvas origin lies there.
    int MarginLeft = 0;
    int MarginTop = 0;
    // The chart's ChartColor and LineWidth, the attributes the pass starts from.
    TColor ChartColor = clWhite;
    int LineWidth = 1;
    // The chart's TextFontStyle, TextBkStyle and TextBkColor, used by the text items.
    bool TextBold = false;
    bool TextItalic = false;
    bool TextUnderline = false;
    bool TextStrikeOut = false;
    TTextBkg TextBkStyle = tbClear;
    TColor TextBkColor = clWhite;
};

class TItemRenderer
{
public:
    static constexpr int PolylineCapacity = 200;
    // Mapped points are limited to this magnitude on each axis before they reach the canvas.
    static constexpr int CoordinateLimit = 30000;
    // Fill of the filled kinds in monochrome passes.
    static constexpr TColor MonochromeFill = clSilver;

    using TPolylineObserver = std::function<void(const QPoint *points, int count)>;

    // Sets the canvas to the starting attributes and moves its pen to (XOffset, YOffset). The
    // canvas and the mappings (one per layer, layer 1 first) must outlive the renderer.
    TItemRenderer(TCanvas &canvas, std::span<const TLayerMapping, LayerCount> layers,
                  const TItemRenderSettings &settings);
    TItemRenderer(const TItemRenderer &) = delete;
    TItemRenderer &operator=(const TItemRenderer &) = delete;

    // Draws one item; items of an unknown kind draw nothing. The caller decides visibility.
    void DrawItem(const TDisplayItem &item);
    // The same for an item of the display list, in its packed form.
    void DrawItem(const TListItem &item);

    // Draws the buffered line run, if any. Call after the last item: until then the end of a
    // run of ikLineTo items may still be waiting in the buffer.
    void Flush()
    {
        if (polylineCount_ != 0)
            DrawPolyline();
    }

    // Called with every polyline the buffer draws (for tests and diagnostics).
    void SetPolylineObserver(TPolylineObserver observer)
    {
        polylineObserver_ = std::move(observer);
    }

    int BufferedPoints() const { return polylineCount_; }
    QPoint PenPosition() const { return penPos_; }

private:
    // Item kinds.
    void MoveTo(int layer, double x, double y);
    void LineTo(int layer, double x, double y, TColor c, TPenStyle style, TColor fill);
    void Line(const TDisplayItem &item, TColor c);
    void Mark(const TDisplayItem &item, TColor c);
    void Rect(const TDisplayItem &item, TColor c);
    void Bar(const TDisplayItem &item);
    void Bar3D(const TDisplayItem &item, TColor c);
    void Text(const TDisplayItem &item, TColor c, QPoint at);
    void Ellipse(const TDisplayItem &item, TColor c);
    void Box(const TDisplayItem &item, TColor c);
    void MoveRel(const TDisplayItem &item);
    void LineRel(const TDisplayItem &item, TColor c);
    void Arrow(const TDisplayItem &item, TColor c);

    void BarEdges(const TDisplayItem &item, int x1, int y1, int x2, int y2);
    void ArrowHead(QPoint tail, QPoint tip, int length, bool hollow);

    // Mapping to canvas pixels.
    QPoint ControlPixel(int layer, double x, double y) const;
    QPoint ToCanvas(QPoint control) const;
    QPoint Map(int layer, double x, double y) const;
    QPoint MapShifted(int layer, double x, double y, double dx, double dy) const;

    // Attributes, set on the canvas only when they change.
    template <typename T> static void SetCached(T &cached, T &canvasValue, T value)
    {
        if (value != cached)
            cached = canvasValue = value;
    }
    void SetPenColor(TColor color) { SetCached(penColor_, canvas_.Pen.Color, color); }
    void SetPenStyle(TPenStyle style) { SetCached(penStyle_, canvas_.Pen.Style, style); }
    void SetPenWidth(int width) { SetCached(penWidth_, canvas_.Pen.Width, width); }
    void SetBrushColor(TColor color) { SetCached(brushColor_, canvas_.Brush.Color, color); }
    void SetFontColor(TColor color) { SetCached(fontColor_, canvas_.Font.Color, color); }
    // A change of width ends the buffered line run.
    void FollowLineWidth(int width);
    void SetShapeBrush(TColor fill, bool hollow);
    void BeginShape(const TDisplayItem &item, TColor pen, bool hollow);
    void DrawShape(QPoint p1, QPoint p2, TColor c, bool ellipse);
    TColor Fill(const TDisplayItem &item) const;

    void AddPolylinePoint(QPoint p)
    {
        if (polylineCount_ == 0)
            polyline_[polylineCount_++] = penPos_;
        polyline_[polylineCount_++] = p;
        // The flush leaves the pen on the last point, where the next run starts.
        if (polylineCount_ == PolylineCapacity)
            DrawPolyline();
    }
    void DrawPolyline();
    void SetPixel(QPoint p, TColor color);

    // The last two values mapped on one axis of a layer and their pixels: line items repeat
    // coordinates (a vertical line's x, the baseline and top of a run of lines), and a value
    // seen before is not mapped again. Equal values always map to the same pixel.
    struct TAxisMemo
    {
        double Values[2] = {std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::quiet_NaN()};
        int Pixels[2] = {0, 0};
        int Next = 0;

        int Pixel(const TAxisPixelMap &map, double value)
        {
            if (value == Values[0])
                return Pixels[0];
            if (value == Values[1])
                return Pixels[1];
            const int pixel = map(value);
            Values[Next] = value;
            Pixels[Next] = pixel;
            Next ^= 1;
            return pixel;
        }
    };

    TCanvas &canvas_;
    // Nothing replaces or copies the canvas image while the items are drawn.
    TCanvas::TBatch batch_;
    std::span<const TLayerMapping, LayerCount> layers_;
    TItemRenderSettings settings_;

    TColor penColor_;
    TPenStyle penStyle_ = psSolid;
    int penWidth_;
    TColor brushColor_;
    TColor fontColor_;
    QPoint penPos_;

    // The memos hold values of this layer (0: none yet).
    mutable int memoLayer_ = 0;
    mutable TAxisMemo xMemo_;
    mutable TAxisMemo yMemo_;

    std::array<QPoint, PolylineCapacity> polyline_{};
    int polylineCount_ = 0;
    TPolylineObserver polylineObserver_;
};
