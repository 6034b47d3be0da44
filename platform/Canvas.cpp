#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Cosmetic dash patterns (on, off, on, off, ...) in pixels, by pen style.
struct DashPattern
{
    std::array<int, 6> runs;
    int count;
};

const DashPattern *PatternFor(TPenStyle style)
{
    static const DashPattern dash{{18, 6}, 2};
    static const DashPattern dot{{3, 3}, 2};
    static const DashPattern dashDot{{9, 6, 3, 6}, 4};
    static const DashPattern dashDotDot{{9, 3, 3, 3, 3, 3}, 6};
    switch (style) {
    case psDash:
        return &dash;
    case psDot:
        return &dot;
    case psDashDot:
        return &dashDot;
    case psDashDotDot:
        return &dashDotDot;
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
// into the image rows within `bounds`: the pixels Bresenham would set, without a call per pixel.
void WriteSpan(QImage &image, const QRect &bounds, int x0, int y0, int x1, int y1,
               std::uint32_t value)
{
    const bool vertical = x0 == x1;
    const int fixed = vertical ? x0 : y0;
    const long long from = vertical ? y0 : x0;
    const long long to = vertical ? y1 : x1;
    long long low = from < to ? from : to + 1;
    long long high = from < to ? to - 1 : from;
    if (vertical) {
        if (fixed < bounds.left() || fixed > bounds.right())
            return;
        low = std::max<long long>(low, bounds.top());
        high = std::min<long long>(high, bounds.bottom());
    } else {
        if (fixed < bounds.top() || fixed > bounds.bottom())
            return;
        low = std::max<long long>(low, bounds.left());
        high = std::min<long long>(high, bounds.right());
    }
    if (low > high)
        return;
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    if (vertical) {
        uchar *p = bits + low * stride + fixed * qsizetype(sizeof(std::uint32_t));
        for (long long y = low; y <= high; ++y, p += stride)
            *reinterpret_cast<std::uint32_t *>(p) = value;
    } else {
        auto *row = reinterpret_cast<std::uint32_t *>(bits + fixed * stride);
        std::fill(row + low, row + high + 1, value);
    }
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

void TCanvas::Release()
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

QPainter &TCanvas::Painter()
{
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

bool TCanvas::SimpleLine() const
{
    return Pen.Width <= 1 && Pen.Style != psClear;
}

void TCanvas::PutPixel(const QRect &bounds, int x, int y, std::uint32_t value)
{
    if (!bounds.contains(x, y))
        return;
    auto *line = reinterpret_cast<std::uint32_t *>(image_->scanLine(y));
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
    const QRect bounds = DeviceBounds();
    const int width = LinePixels();
    const int left = DevicePixel(x);
    const int top = DevicePixel(y);
    for (int dy = 0; dy < width; ++dy)
        for (int dx = 0; dx < width; ++dx)
            PutPixel(bounds, left + dx, top + dy, value);
}

// A line between logical pixels, drawn between the device pixels where they start. Along the
// line's main direction a line drawn towards smaller coordinates runs between the last device
// pixels of its logical ones, so that it covers the same device pixels as the same line drawn
// the other way.
void TCanvas::PlotLine(int x0, int y0, int x1, int y1)
{
    const std::uint32_t value = ColorToPixel(Pen.Color);
    if (Ratio() == 1) {
        PlotDeviceLine(x0, y0, x1, y1, value);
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
    PlotDeviceLine(dx0, dy0, dx1, dy1, value);
}

// Bresenham from (x0, y0) towards (x1, y1) in device pixels, LinePixels() wide across its main
// direction; the end pixel is not drawn.
void TCanvas::PlotDeviceLine(int x0, int y0, int x1, int y1, std::uint32_t value)
{
    const DashPattern *pattern = PatternFor(Pen.Style);
    const QRect bounds = DeviceBounds();
    const int width = LinePixels();
    if (!pattern && Pen.Mode == pmCopy && (x0 == x1 || y0 == y1)) {
        // Solid axis-aligned lines (grids, frames, spectrum lines) go straight into the rows.
        for (int k = 0; k < width; ++k) {
            if (x0 == x1)
                WriteSpan(*image_, bounds, x0 + k, y0, x1 + k, y1, value);
            else
                WriteSpan(*image_, bounds, x0, y0 + k, x1, y1 + k, value);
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
                PutPixel(bounds, xMajor ? x : x + k, xMajor ? y + k : y, value);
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

void TCanvas::MoveTo(int x, int y)
{
    penPos_ = QPoint(x, y);
    patternPhase_ = 0;
}

void TCanvas::LineTo(int x, int y)
{
    if (SimpleLine()) {
        PlotLine(penPos_.x(), penPos_.y(), x, y);
    } else if (Pen.Style != psClear) {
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
    for (int i = 1; i < count; ++i)
        LineTo(points[i].x(), points[i].y());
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
    QPainter &p = Painter();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(area, ToQColor(Brush.Color));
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
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return -1;
    return PixelToColor(image_->pixel(DevicePixel(x), DevicePixel(y)));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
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

const QFont &TCanvas::CurrentQFont() const
{
    TFont key = Font;
    key.Color = clBlack;
    if (!fontKey_ || !(*fontKey_ == key)) {
        fontKey_ = key;
        qfont_ = Font.ToQFont();
        metrics_.emplace(qfont_);
    }
    return qfont_;
}

const QFontMetrics &TCanvas::Metrics() const
{
    CurrentQFont();
    return *metrics_;
}

void TCanvas::TextOut(int x, int y, const QString &text)
{
    const QFont &font = CurrentQFont();
    const QFontMetrics &metrics = Metrics();
    QPainter &p = Painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const int width = metrics.horizontalAdvance(text);
    if (Brush.Style == bsSolid)
        p.fillRect(QRect(x, y, width, metrics.height()), ToQColor(Brush.Color));
    p.setFont(font);
    p.setPen(ToQColor(Font.Color));
    p.drawText(QPoint(x, y + metrics.ascent()), text);
    penPos_ = QPoint(x + width, y);
}

int TCanvas::TextWidth(const QString &text) const
{
    return Metrics().horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString &) const
{
    return Metrics().height();
}

QSize TCanvas::TextExtent(const QString &text) const
{
    const QFontMetrics &metrics = Metrics();
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void TCanvas::Draw(int x, int y, const TBitmap &bitmap)
{
    Draw(x, y, bitmap.Image());
}

void TCanvas::Draw(int x, int y, const QImage &image)
{
    if (image.isNull() || &image == image_)
        return;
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
}

void TCanvas::ResetClip()
{
    clipped_ = false;
    if (painter_)
        painter_->setClipping(false);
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

void TBitmap::MakeImage()
{
    canvas_.Release();
    if (width_ == 0 || height_ == 0) {
        image_ = QImage();
        return;
    }
    image_ =
        QImage(DeviceLength(width_, ratio_), DeviceLength(height_, ratio_), QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio_);
    image_.fill(Qt::white);
}

bool TBitmap::LoadFromFile(const QString &path)
{
    QImage loaded;
    if (!loaded.load(path))
        return false;
    canvas_.Release();
    image_ = loaded.convertToFormat(QImage::Format_RGB32);
    image_.setDevicePixelRatio(1);
    ratio_ = 1;
    width_ = image_.width();
    height_ = image_.height();
    return true;
}
