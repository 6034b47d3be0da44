#include "platform/Canvas.h"

#include "platform/PixelRows.h"
#include "platform/TextPixels.h"
#include "platform/WideLines.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Cosmetic dash patterns (on, off, on, off, ...) in pixels, by pen style.
struct DashPattern
{
    std::array<int, 6> runs;
    int count;
};

constexpr DashPattern DashRuns{{18, 6}, 2};
constexpr DashPattern DotRuns{{3, 3}, 2};
constexpr DashPattern DashDotRuns{{9, 6, 3, 6}, 4};
constexpr DashPattern DashDotDotRuns{{9, 3, 3, 3, 3, 3}, 6};

const DashPattern *PatternFor(TPenStyle style)
{
    switch (style) {
    case psDash:
        return &DashRuns;
    case psDot:
        return &DotRuns;
    case psDashDot:
        return &DashDotRuns;
    case psDashDotDot:
        return &DashDotDotRuns;
    default:
        return nullptr;
    }
}

// Whether position `phase` along a pattern falls on a drawn run.
bool PatternOn(const DashPattern &p, int phase)
{
    int period = 0;
    for (int i = 0; i < p.count; ++i)
        period += p.runs[i];
    phase %= period;
    for (int i = 0; i < p.count; ++i) {
        if (phase < p.runs[i])
            return i % 2 == 0;
        phase -= p.runs[i];
    }
    return false;
}

// Writes a solid, axis-aligned line from (x0, y0) towards (x1, y1), end pixel excluded, straight
// into the image rows (from `bits`, `stride` bytes apart) within `bounds`: the pixels Bresenham
// would set, without a call per pixel.
void WriteSpan(uchar *bits, qsizetype stride, const QRect &bounds, int x0, int y0, int x1, int y1,
               std::uint32_t value)
{
    const bool vertical = x0 == x1;
    const int fixed = vertical ? x0 : y0;
    const long long from = vertical ? y0 : x0;
    const long long to = vertical ? y1 : x1;
    const long long low = from < to ? from : to + 1;
    const long long high = from < to ? to - 1 : from;
    if (vertical)
        FillColumn(bits, stride, bounds, fixed, low, high, value);
    else
        FillRow(bits, stride, bounds, fixed, low, high, value);
}

int MulDivRound(int a, int b, int c)
{
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TFont

int TFont::Size() const
{
    return -MulDivRound(Height, 72, ScreenPixelsPerInch);
}

void TFont::SetSize(int points)
{
    Height = -MulDivRound(points, ScreenPixelsPerInch, 72);
}

QFont TFont::ToQFont() const
{
    QFont f(Name);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setUnderline(Underline);
    f.setStrikeOut(StrikeOut);
    if (Height < 0) {
        f.setPixelSize(-Height);
    } else if (Height > 0) {
        // A positive height is the whole cell: shrink the character size until the cell fits.
        f.setPixelSize(Height);
        const int cell = QFontMetrics(f).height();
        if (cell > Height)
            f.setPixelSize(std::max(1, MulDivRound(Height, Height, cell)));
    }
    return f;
}

// ---------------------------------------------------------------------------------------------
// TCanvas

TCanvas::TCanvas(QImage *image) : image_(image) {}

TCanvas::~TCanvas()
{
    Release();
}

namespace {

// The logical length of `device` pixels at `ratio`: the device size was rounded up from it.
int LogicalLength(int device, qreal ratio)
{
    if (ratio == 1)
        return device;
    constexpr double Slack = 1e-9;
    return static_cast<int>(std::floor(device / ratio + Slack));
}

int DeviceLength(int logical, qreal ratio)
{
    if (ratio == 1)
        return logical;
    constexpr double Slack = 1e-9;
    return static_cast<int>(std::ceil(logical * ratio - Slack));
}

} // namespace

int TCanvas::Width() const
{
    return LogicalLength(image_->width(), Ratio());
}

int TCanvas::Height() const
{
    return LogicalLength(image_->height(), Ratio());
}

int TCanvas::LinePixels() const
{
    const qreal ratio = Ratio();
    return ratio == 1 ? 1 : std::max(1, static_cast<int>(std::nearbyint(ratio)));
}

// Pixel-centre rule: the first device pixel whose centre lies at or after the logical edge, as
// the painter fills rectangles on a scaled image.
int TCanvas::DevicePixel(int v) const
{
    const qreal ratio = Ratio();
    return ratio == 1 ? v : static_cast<int>(std::ceil(v * ratio - 0.5));
}

QRect TCanvas::LogicalRect() const
{
    return QRect(0, 0, Width(), Height());
}

// Where pixel writes may land, in device pixels: the image within the clip rectangle.
QRect TCanvas::DeviceBounds() const
{
    QRect bounds = image_->rect();
    if (!clipped_)
        return bounds;
    if (Ratio() == 1)
        return bounds.intersected(clip_);
    const QRect clip(
        QPoint(DevicePixel(clip_.left()), DevicePixel(clip_.top())),
        QPoint(DevicePixel(clip_.right() + 1) - 1, DevicePixel(clip_.bottom() + 1) - 1));
    return bounds.intersected(clip);
}

void TCanvas::SetImage(QImage *image)
{
    if (image == image_)
        return;
    Release();
    image_ = image;
}

void TCanvas::Release()
{
    Settle();
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

QPainter &TCanvas::Painter()
{
    Settle();
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        if (clipped_)
            painter_->setClipRect(clip_);
    }
    return *painter_;
}

void TCanvas::ApplyMode(QPainter &p) const
{
    switch (Pen.Mode) {
    case pmXor:
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    case pmNotXor:
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        break;
    case pmCopy:
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
}

void TCanvas::ApplyPen(QPainter &p) const
{
    if (Pen.Style == psClear) {
        p.setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(Pen.Color));
    pen.setWidth(std::max(1, Pen.Width));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    switch (Pen.Style) {
    case psDash:
        pen.setStyle(Qt::DashLine);
        break;
    case psDot:
        pen.setStyle(Qt::DotLine);
        break;
    case psDashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case psDashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    p.setPen(pen);
}

void TCanvas::ApplyBrush(QPainter &p) const
{
    if (Brush.Style == bsClear)
        p.setBrush(Qt::NoBrush);
    else
        p.setBrush(ToQColor(Brush.Color));
}

TCanvas::TBatch::TBatch(TCanvas &canvas) : canvas_(canvas)
{
    if (canvas_.batches_++ == 0)
        canvas_.LookUpRaster();
}

TCanvas::TBatch::~TBatch()
{
    if (--canvas_.batches_ == 0)
        canvas_.Settle();
}

void TCanvas::QueueColumn(int x, int top, int bottom, std::uint32_t value)
{
    if (!columns_.empty() &&
        (top != columnTop_ || bottom != columnBottom_ || columns_.size() >= ColumnCapacity))
        WriteColumns();
    columnTop_ = top;
    columnBottom_ = bottom;
    columns_.push_back({x, value});
}

void TCanvas::WriteColumns()
{
    const TRaster &raster = raster_;
    const qsizetype pixel = sizeof(std::uint32_t);
    if (columns_.size() < 4) {
        for (const TColumn &c : columns_) {
            uchar *p = raster.Bits + columnTop_ * raster.Stride + c.X * pixel;
            for (int y = columnTop_; y <= columnBottom_; ++y, p += raster.Stride)
                *reinterpret_cast<std::uint32_t *>(p) = c.Value;
        }
        columns_.clear();
        return;
    }
    int left = columns_.front().X;
    int right = left;
    for (const TColumn &c : columns_) {
        left = std::min(left, c.X);
        right = std::max(right, c.X);
    }
    const auto width = static_cast<std::size_t>(right - left + 1);
    columnRow_.resize(width);
    columnSet_.assign(width, 0);
    // One row as the columns leave it, in their order.
    for (const TColumn &c : columns_) {
        const auto i = static_cast<std::size_t>(c.X - left);
        columnRow_[i] = c.Value;
        columnSet_[i] = 1;
    }
    columns_.clear();
    // Copied into every row, a run of neighbouring set pixels at a time.
    for (std::size_t from = 0; from < width;) {
        if (!columnSet_[from]) {
            ++from;
            continue;
        }
        std::size_t to = from;
        while (to < width && columnSet_[to])
            ++to;
        uchar *p = raster.Bits + columnTop_ * raster.Stride + (left + from) * pixel;
        if (to - from == 1) {
            // A line by itself (a spectrum's lines on a plain background): one store a row.
            const std::uint32_t value = columnRow_[from];
            for (int y = columnTop_; y <= columnBottom_; ++y, p += raster.Stride)
                *reinterpret_cast<std::uint32_t *>(p) = value;
        } else {
            for (int y = columnTop_; y <= columnBottom_; ++y, p += raster.Stride)
                std::memcpy(p, columnRow_.data() + from, (to - from) * pixel);
        }
        from = to;
    }
}

void TCanvas::LookUpRaster()
{
    raster_.Bits = image_->bits();
    raster_.Stride = image_->bytesPerLine();
    raster_.Ratio = Ratio();
    raster_.LinePixels = LinePixels();
    raster_.Bounds = DeviceBounds();
}

void TCanvas::PutPixel(const TRaster &raster, int x, int y, std::uint32_t value)
{
    if (!raster.Bounds.contains(x, y))
        return;
    auto *line = reinterpret_cast<std::uint32_t *>(raster.Bits + y * raster.Stride);
    switch (Pen.Mode) {
    case pmCopy:
        line[x] = value;
        break;
    case pmXor:
        line[x] = 0xFF000000u | ((line[x] ^ value) & 0x00FFFFFFu);
        break;
    case pmNotXor:
        line[x] = 0xFF000000u | (~(line[x] ^ value) & 0x00FFFFFFu);
        break;
    }
}

void TCanvas::PutLogicalPixel(int x, int y, std::uint32_t value)
{
    Settle();
    const TRaster &raster = Raster();
    const int width = raster.LinePixels;
    const int left = DevicePixel(x);
    const int top = DevicePixel(y);
    for (int dy = 0; dy < width; ++dy)
        for (int dx = 0; dx < width; ++dx)
            PutPixel(raster, left + dx, top + dy, value);
}

// A line between logical pixels, drawn between the device pixels where they start. Along the
// line's main direction a line drawn towards smaller coordinates runs between the last device
// pixels of its logical ones, so that it covers the same device pixels as the same line drawn
// the other way.
void TCanvas::PlotLine(int x0, int y0, int x1, int y1)
{
    Settle();
    const std::uint32_t value = ColorToPixel(Pen.Color);
    const TRaster &raster = Raster();
    if (raster.Ratio == 1) {
        PlotDeviceLine(raster, x0, y0, x1, y1, value);
        return;
    }
    int dx0 = DevicePixel(x0);
    int dy0 = DevicePixel(y0);
    int dx1 = DevicePixel(x1);
    int dy1 = DevicePixel(y1);
    const bool xMajor = std::abs(dx1 - dx0) >= std::abs(dy1 - dy0);
    if (xMajor && dx1 < dx0) {
        dx0 = DevicePixel(x0 + 1) - 1;
        dx1 = DevicePixel(x1 + 1) - 1;
    } else if (!xMajor && dy1 < dy0) {
        dy0 = DevicePixel(y0 + 1) - 1;
        dy1 = DevicePixel(y1 + 1) - 1;
    }
    PlotDeviceLine(raster, dx0, dy0, dx1, dy1, value);
}

// Bresenham from (x0, y0) towards (x1, y1) in device pixels, LinePixels() wide across its main
// direction; the end pixel is not drawn.
void TCanvas::PlotDeviceLine(const TRaster &raster, int x0, int y0, int x1, int y1,
                             std::uint32_t value)
{
    const DashPattern *pattern = PatternFor(Pen.Style);
    const QRect &bounds = raster.Bounds;
    const int width = raster.LinePixels;
    if (!pattern && Pen.Mode == pmCopy && (x0 == x1 || y0 == y1)) {
        // Solid axis-aligned lines (grids, frames, spectrum lines) go straight into the rows.
        for (int k = 0; k < width; ++k) {
            if (x0 == x1)
                WriteSpan(raster.Bits, raster.Stride, bounds, x0 + k, y0, x1 + k, y1, value);
            else
                WriteSpan(raster.Bits, raster.Stride, bounds, x0, y0 + k, x1, y1 + k, value);
        }
        patternPhase_ += std::abs(x1 - x0) + std::abs(y1 - y0);
        return;
    }
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    const bool xMajor = dx >= -dy;
    int err = dx + dy;
    int x = x0;
    int y = y0;
    while (x != x1 || y != y1) {
        // Dashes keep their logical length: the phase counts device steps.
        if (!pattern || PatternOn(*pattern, patternPhase_ / width)) {
            for (int k = 0; k < width; ++k)
                PutPixel(raster, xMajor ? x : x + k, xMajor ? y + k : y, value);
        }
        ++patternPhase_;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// A solid wide line along an axis in copy mode at ratio 1, written straight into the rows as the
// painter would draw it; false where it is left to the painter.
bool TCanvas::WriteWideLine(QPoint from, QPoint to)
{
    const bool vertical = from.x() == to.x();
    if (Pen.Style != psSolid || Pen.Mode != pmCopy || vertical == (from.y() == to.y()) ||
        Ratio() != 1 || !DirectPixels())
        return false;
    const int start = vertical ? from.y() : from.x();
    const int end = vertical ? to.y() : to.x();
    const TWideLineShape *shape = TWideLineShape::For(Pen.Width, vertical, end > start);
    if (!shape || std::abs(static_cast<long long>(end) - start) < shape->MinLength())
        return false;
    Settle();
    const TRaster &raster = Raster();
    shape->Write(raster.Bits, raster.Stride, raster.Bounds, vertical, start, end,
                 vertical ? from.x() : from.y(), ColorToPixel(Pen.Color));
    return true;
}

void TCanvas::LineTo(int x, int y)
{
    if (SimpleLine()) {
        PlotLine(penPos_.x(), penPos_.y(), x, y);
    } else if (Pen.Style != psClear && !WriteWideLine(penPos_, QPoint(x, y))) {
        QPainter &p = Painter();
        ApplyPen(p);
        ApplyMode(p);
        p.drawLine(penPos_, QPoint(x, y));
    }
    penPos_ = QPoint(x, y);
}

void TCanvas::Polyline(const QPoint *points, int count)
{
    if (count <= 0)
        return;
    const QPoint saved = penPos_;
    MoveTo(points[0].x(), points[0].y());
    const TRaster *raster = SimpleLine() ? &Raster() : nullptr;
    if (raster && raster->Ratio == 1 && Pen.Mode == pmCopy && !PatternFor(Pen.Style)) {
        // Solid one-pixel lines, the common case of data lines: the same pixels as LineTo
        // draws, without asking again for every segment what the pen and the image are.
        const std::uint32_t value = ColorToPixel(Pen.Color);
        for (int i = 1; i < count; ++i) {
            const QPoint &a = points[i - 1];
            const QPoint &b = points[i];
            if (a.x() == b.x() && batches_ > 0) {
                // Rows a.y() towards b.y(), end pixel excluded, within the bounds.
                const QRect &bounds = raster->Bounds;
                const long long from = a.y();
                const long long to = b.y();
                const long long top = std::max<long long>(from < to ? from : to + 1, bounds.top());
                const long long bottom =
                    std::min<long long>(from < to ? to - 1 : from, bounds.bottom());
                if (a.x() >= bounds.left() && a.x() <= bounds.right() && top <= bottom)
                    QueueColumn(a.x(), static_cast<int>(top), static_cast<int>(bottom), value);
                patternPhase_ += std::abs(b.y() - a.y());
            } else if (a.x() == b.x() || a.y() == b.y()) {
                Settle();
                WriteSpan(raster->Bits, raster->Stride, raster->Bounds, a.x(), a.y(), b.x(), b.y(),
                          value);
                patternPhase_ += std::abs(b.x() - a.x()) + std::abs(b.y() - a.y());
            } else {
                Settle();
                PlotDeviceLine(*raster, a.x(), a.y(), b.x(), b.y(), value);
            }
        }
    } else {
        for (int i = 1; i < count; ++i)
            LineTo(points[i].x(), points[i].y());
    }
    penPos_ = saved;
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    if (x2 == x1 || y2 == y1)
        return;
    if (Brush.Style == bsSolid)
        FillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
    if (Pen.Style == psClear)
        return;
    if (SimpleLine()) {
        const QPoint saved = penPos_;
        patternPhase_ = 0;
        // Clockwise round the border; every corner is drawn exactly once.
        PlotLine(x1, y1, x2 - 1, y1);
        PlotLine(x2 - 1, y1, x2 - 1, y2 - 1);
        PlotLine(x2 - 1, y2 - 1, x1, y2 - 1);
        PlotLine(x1, y2 - 1, x1, y1);
        if (x2 - x1 == 1 || y2 - y1 == 1) // a degenerate border never reaches its last pixel
            PutLogicalPixel(x2 - 1, y2 - 1, ColorToPixel(Pen.Color));
        penPos_ = saved;
        return;
    }
    QPainter &p = Painter();
    ApplyPen(p);
    ApplyMode(p);
    p.setBrush(Qt::NoBrush);
    const int inset = Pen.Width / 2;
    p.drawRect(QRect(x1 + inset, y1 + inset, x2 - x1 - 1 - 2 * inset, y2 - y1 - 1 - 2 * inset));
}

void TCanvas::FillRect(const QRect &r)
{
    const QRect area = r.normalized().intersected(LogicalRect());
    if (area.isEmpty() || Brush.Style == bsClear)
        return;
    Fill(area, Brush.Color);
}

// At whole-number ratios written straight into the rows: the device pixels the painter fills,
// within the image and the clip. At other ratios the painter's own rounding of the edges decides.
void TCanvas::Fill(const QRect &area, TColor color)
{
    if (area.isEmpty())
        return;
    const qreal ratio = Ratio();
    if (!DirectPixels() || ratio != std::floor(ratio)) {
        QPainter &p = Painter();
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(area, ToQColor(color));
        return;
    }
    // At a whole-number ratio the logical rectangle covers the image exactly.
    const QRect inside = area.intersected(LogicalRect());
    if (inside.isEmpty())
        return;
    Settle();
    const TRaster &raster = Raster();
    const QRect device =
        QRect(QPoint(DevicePixel(inside.left()), DevicePixel(inside.top())),
              QPoint(DevicePixel(inside.right() + 1) - 1, DevicePixel(inside.bottom() + 1) - 1))
            .intersected(raster.Bounds);
    if (device.isEmpty())
        return;
    const std::uint32_t value = ColorToPixel(color);
    uchar *row = raster.Bits + device.top() * raster.Stride;
    for (int y = device.top(); y <= device.bottom(); ++y, row += raster.Stride) {
        auto *pixels = reinterpret_cast<std::uint32_t *>(row);
        std::fill(pixels + device.left(), pixels + device.right() + 1, value);
    }
}

void TCanvas::FrameRect(const QRect &r)
{
    const TPen saved = Pen;
    const TBrush savedBrush = Brush;
    Pen = TPen{Brush.Color, psSolid, 1, pmCopy};
    Brush.Style = bsClear;
    Rectangle(r);
    Pen = saved;
    Brush = savedBrush;
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    QPainter &p = Painter();
    ApplyPen(p);
    ApplyBrush(p);
    ApplyMode(p);
    p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanvas::Polygon(const QPoint *points, int count)
{
    if (count <= 0)
        return;
    QPainter &p = Painter();
    ApplyBrush(p);
    ApplyMode(p);
    if (!SimpleLine()) {
        ApplyPen(p);
        p.drawPolygon(points, count);
        return;
    }
    // Thin outlines are traced like LineTo, so every corner is drawn and none is left out.
    if (Brush.Style == bsSolid) {
        p.setPen(Qt::NoPen);
        p.drawPolygon(points, count);
    }
    const QPoint saved = penPos_;
    patternPhase_ = 0;
    for (int i = 0; i < count; ++i) {
        const QPoint &a = points[i];
        const QPoint &b = points[(i + 1) % count];
        PlotLine(a.x(), a.y(), b.x(), b.y());
    }
    if (count == 1)
        PutLogicalPixel(points[0].x(), points[0].y(), ColorToPixel(Pen.Color));
    penPos_ = saved;
}

TColor TCanvas::Pixel(int x, int y) const
{
    Settle();
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return -1;
    return PixelToColor(image_->pixel(DevicePixel(x), DevicePixel(y)));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    Settle();
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    const std::uint32_t value = ColorToPixel(color);
    // Every device pixel of the logical one, whatever the pen.
    const int right = std::min(DevicePixel(x + 1), image_->width());
    const int bottom = std::min(DevicePixel(y + 1), image_->height());
    for (int dy = DevicePixel(y); dy < bottom; ++dy) {
        auto *line = reinterpret_cast<std::uint32_t *>(image_->scanLine(dy));
        std::fill(line + DevicePixel(x), line + right, value);
    }
}

// Fonts given in points are sized by the resolution of the image (as a painter on it would size
// them), so the metrics are the image's and change with its resolution.
const QFont &TCanvas::CurrentQFont() const
{
    TFont key = Font;
    key.Color = clBlack;
    const bool device = !image_->isNull();
    const int dpmX = device ? image_->dotsPerMeterX() : 0;
    const int dpmY = device ? image_->dotsPerMeterY() : 0;
    const auto made = [&](const TFontState &state) {
        return state.Key && *state.Key == key && state.DotsPerMeterX == dpmX &&
               state.DotsPerMeterY == dpmY;
    };
    if (made(font_))
        return font_.QtFont;
    const auto earlier = std::find_if(earlierFonts_.begin(), earlierFonts_.end(), made);
    if (earlier != earlierFonts_.end()) {
        std::swap(font_, *earlier);
        return font_.QtFont;
    }
    std::move_backward(earlierFonts_.begin(), earlierFonts_.end() - 1, earlierFonts_.end());
    earlierFonts_.front() = std::move(font_);
    font_ = TFontState();
    font_.Key = key;
    font_.DotsPerMeterX = dpmX;
    font_.DotsPerMeterY = dpmY;
    font_.QtFont = Font.ToQFont();
    if (device)
        font_.Metrics.emplace(font_.QtFont, image_);
    else
        font_.Metrics.emplace(font_.QtFont);
    font_.Height = font_.Metrics->height();
    return font_.QtFont;
}

TTextPixelTable &TCanvas::Texts() const
{
    const QFont &font = CurrentQFont();
    const qreal ratio = Ratio();
    const int whole = ratio == std::floor(ratio) ? static_cast<int>(ratio) : 0;
    if (!font_.Texts || font_.Texts->Ratio() != whole) {
        const TFont &key = *font_.Key;
        const QString name = key.Name + QChar(0) + QString::number(key.Height) + QChar(0) +
                             QChar(u'0' + (key.Bold ? 1 : 0) + (key.Italic ? 2 : 0) +
                                   (key.Underline ? 4 : 0) + (key.StrikeOut ? 8 : 0));
        font_.Texts = TextPixelTableFor(name, font, *font_.Metrics, whole, font_.DotsPerMeterX,
                                        font_.DotsPerMeterY);
    }
    return *font_.Texts;
}

bool TCanvas::DirectPixels() const
{
    const QImage::Format format = image_->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// The traced runs of a text at (x, y). They are written only where they give exactly the
// painter's pixels: the painter sets a text's pixels the same wherever it lands as long as
// nothing cuts the text, but a text across the image's edge or the clip is cut (its glyph
// outlines and underline clipped) at a place the runs do not know. So a text whose ink, with a
// pixel of room, does not lie wholly inside the image and the clip is left to the painter (false).
bool TCanvas::WriteTextRuns(int x, int y, int ratio, const TTextPixels &text)
{
    Settle();
    const TRaster &raster = Raster();
    const QRect &bounds = raster.Bounds;
    const long long left = static_cast<long long>(x) * ratio;
    const long long top = static_cast<long long>(y) * ratio;
    if (!text.Ink.isEmpty()) {
        const long long inkLeft = left + text.Ink.left() - 1;
        const long long inkTop = top + text.Ink.top() - 1;
        const long long inkRight = left + text.Ink.right() + 1;
        const long long inkBottom = top + text.Ink.bottom() + 1;
        if (inkLeft < bounds.left() || inkTop < bounds.top() || inkRight > bounds.right() ||
            inkBottom > bounds.bottom())
            return false;
    }
    const std::uint32_t value = ColorToPixel(Font.Color);
    for (const TTextRun &run : text.Runs) {
        auto *line =
            reinterpret_cast<std::uint32_t *>(raster.Bits + (top + run.Row) * raster.Stride);
        std::fill(line + left + run.Left, line + left + run.Left + run.Length, value);
    }
    return true;
}

const QFontMetrics &TCanvas::Metrics() const
{
    CurrentQFont();
    return *font_.Metrics;
}

void TCanvas::TextOut(int x, int y, const QString &text)
{
    // Texts() brings the Qt font and metrics up to date with Font.
    TTextPixelTable &texts = Texts();
    const QFont &font = font_.QtFont;
    const QFontMetrics &metrics = *font_.Metrics;
    const bool direct = textReplay_ && texts.Ratio() > 0 && DirectPixels();
    const TTextPixels *pixels = direct ? texts.Drawing(text) : nullptr;
    const int width = pixels ? pixels->Width : texts.Width(text);
    if (Brush.Style == bsSolid) {
        // The cell behind the text (an opaque colour: over or in place of the pixels alike).
        Fill(QRect(x, y, width, font_.Height), Brush.Color);
    }
    if (!(pixels && pixels->Exact && WriteTextRuns(x, y, texts.Ratio(), *pixels)))
        TTextPixelTable::DrawWithPainter(Painter(), font, metrics, x, y, text,
                                         ToQColor(Font.Color));
    penPos_ = QPoint(x + width, y);
}

int TCanvas::TextWidth(const QString &text) const
{
    return Texts().Width(text);
}

int TCanvas::TextHeight(const QString &) const
{
    CurrentQFont();
    return font_.Height;
}

QSize TCanvas::TextExtent(const QString &text) const
{
    const int width = Texts().Width(text);
    return QSize(width, font_.Height);
}

void TCanvas::Draw(int x, int y, const TBitmap &bitmap)
{
    Draw(x, y, bitmap.Image());
}

void TCanvas::Draw(int x, int y, const QImage &image)
{
    if (image.isNull() || &image == image_)
        return;
    constexpr int Far = 1 << 30;
    if (Ratio() == 1 && image.devicePixelRatio() == 1 && image.format() == QImage::Format_RGB32 &&
        image_->format() == QImage::Format_RGB32 && std::abs(x) < Far && std::abs(y) < Far) {
        // A picture of the same kind at one pixel a pixel: its rows copied as they are, within
        // the image and the clip.
        Settle();
        const TRaster &raster = Raster();
        const QRect target = QRect(QPoint(x, y), image.size()).intersected(raster.Bounds);
        const auto bytes = static_cast<std::size_t>(target.width()) * sizeof(std::uint32_t);
        for (int row = target.top(); row <= target.bottom(); ++row)
            std::memcpy(raster.Bits + row * raster.Stride + target.left() * qsizetype(4),
                        image.constScanLine(row - y) + (target.left() - x) * 4, bytes);
        return;
    }
    QPainter &p = Painter();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(x, y), image);
}

void TCanvas::StretchDraw(const QRect &dest, const TBitmap &bitmap)
{
    StretchDraw(dest, bitmap.Image());
}

void TCanvas::StretchDraw(const QRect &dest, const QImage &image)
{
    if (image.isNull() || &image == image_)
        return;
    QPainter &p = Painter();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(dest, image);
}

void TCanvas::CopyRect(const QRect &dest, const QImage &source, const QRect &sourceRect)
{
    if (source.isNull() || &source == image_)
        return;
    QPainter &p = Painter();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The painter maps logical coordinates; the source rectangle is read in the source's pixels.
    const qreal ratio = source.devicePixelRatio();
    if (ratio == 1) {
        p.drawImage(dest, source, sourceRect);
        return;
    }
    p.drawImage(QRectF(dest), source,
                QRectF(sourceRect.x() * ratio, sourceRect.y() * ratio, sourceRect.width() * ratio,
                       sourceRect.height() * ratio));
}

void TCanvas::SetClipRect(const QRect &r)
{
    clip_ = r;
    clipped_ = true;
    if (painter_)
        painter_->setClipRect(r);
    if (batches_ > 0)
        raster_.Bounds = DeviceBounds();
}

void TCanvas::ResetClip()
{
    clipped_ = false;
    if (painter_)
        painter_->setClipping(false);
    if (batches_ > 0)
        raster_.Bounds = DeviceBounds();
}

// ---------------------------------------------------------------------------------------------
// TBitmap

TBitmap::TBitmap() : canvas_(&image_) {}

TBitmap::TBitmap(int width, int height) : canvas_(&image_)
{
    SetSize(width, height);
}

TBitmap::~TBitmap()
{
    canvas_.Release();
}

void TBitmap::SetSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    // A bitmap without width or height holds no pixels at all.
    if (width == 0 || height == 0)
        width = height = 0;
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    MakeImage();
}

void TBitmap::SetRatio(qreal ratio)
{
    if (!(ratio >= 1))
        ratio = 1;
    if (ratio == ratio_)
        return;
    ratio_ = ratio;
    if (!image_.isNull())
        MakeImage();
}

void TBitmap::ShareFrom(TBitmap &other)
{
    if (&other == this)
        return;
    canvas_.Release();
    other.canvas_.Release();
    image_ = other.image_;
    width_ = other.width_;
    height_ = other.height_;
    ratio_ = other.ratio_;
    spare_ = QImage();
}

void TBitmap::Unshare()
{
    if (image_.isNull() || image_.isDetached()) {
        // Nobody shares the pixels any more (the sharer drew on its own copy): the spare is
        // not needed to alternate and would only hold memory.
        spare_ = QImage();
        return;
    }
    canvas_.Release();
    if (spare_.size() == image_.size() && spare_.format() == image_.format() &&
        spare_.isDetached()) {
        std::swap(image_, spare_);
    } else {
        spare_ = image_;
        image_ = QImage(spare_.size(), spare_.format());
    }
    image_.setDevicePixelRatio(ratio_);
}

void TBitmap::MakeImage()
{
    canvas_.Release();
    spare_ = QImage();
    if (width_ == 0 || height_ == 0) {
        image_ = QImage();
        return;
    }
    image_ =
        QImage(DeviceLength(width_, ratio_), DeviceLength(height_, ratio_), QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio_);
    image_.fill(Qt::white);
}

QImage TBitmap::PixelsOf(const QRect &part)
{
    Q_ASSERT(ratio_ == 1 && image_.isDetached() && image_.rect().contains(part));
    canvas_.Image(); // pending writes
    const qsizetype stride = image_.bytesPerLine();
    uchar *origin = image_.bits() + part.top() * stride + part.left() * qsizetype(sizeof(quint32));
    return QImage(origin, part.width(), part.height(), stride, image_.format());
}

bool TBitmap::LoadFromFile(const QString &path)
{
    QImage loaded;
    if (!loaded.load(path))
        return false;
    canvas_.Release();
    spare_ = QImage();
    image_ = loaded.convertToFormat(QImage::Format_RGB32);
    image_.setDevicePixelRatio(1);
    ratio_ = 1;
    width_ = image_.width();
    height_ = image_.height();
    return true;
}
