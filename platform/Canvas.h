#pragma once
// A small GDI-like drawing canvas over a QImage, with the pixel rules the chart and the scales
// are written against:
// - MoveTo/LineTo/Polyline do not draw the end pixel of a line;
// - Rectangle and FillRect cover x1..x2-1, y1..y2-1;
// - pen mode pmXor combines the pen colour with the pixels, so drawing twice erases;
// - TextOut fills the text cell with the brush colour when the brush is solid;
// - nothing is antialiased.
// On a high-density screen the image holds more device pixels than the canvas has logical ones
// (its device pixel ratio): callers still draw in logical pixels, the canvas maps them onto device
// pixels, a one-pixel line being round(ratio) device pixels wide and the rules above holding in
// device pixels. At ratio 1 the two are the same.
#include "platform/Colors.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class TTextPixelTable;
struct TTextPixels;

enum TPenStyle : std::uint8_t {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame
};
enum TPenMode : std::uint8_t { pmCopy, pmXor, pmNotXor };
enum TBrushStyle : std::uint8_t { bsSolid, bsClear };
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

// How far text `width` pixels wide starts left of its anchor under an alignment.
constexpr int AlignmentShift(TAlignment alignment, int width)
{
    return alignment == taRightJustify ? width : alignment == taCenter ? width / 2 : 0;
}

// Device pixel ratios of the pictures the chart and the scale make: at most MaxPixelRatio, and
// FollowScreenRatio for "the ratio of the screen the control is on".
constexpr double MaxPixelRatio = 8.0;
constexpr double FollowScreenRatio = 0.0;

// A PixelRatio setting as a control keeps it: 0 or below (and NaN) follows the screen, anything
// else lies in 1..MaxPixelRatio.
inline double PixelRatioSetting(double value)
{
    return value > 0 ? std::clamp(value, 1.0, MaxPixelRatio) : FollowScreenRatio;
}

// The ratio a control draws at: its setting, or the screen's when it follows the screen.
inline double RenderPixelRatio(double setting, double screenRatio)
{
    return std::clamp(setting > 0 ? setting : screenRatio, 1.0, MaxPixelRatio);
}

// Screen resolution the font sizes are computed with.
constexpr int ScreenPixelsPerInch = 96;

struct TPen
{
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    int Width = 1;
    TPenMode Mode = pmCopy;
};

struct TBrush
{
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// A font description in the terms of the platform the form settings come from. Height < 0 is the
// character height in pixels (without internal leading), Height > 0 the cell height; Size is in
// points at ScreenPixelsPerInch.
class TFont
{
public:
    QString Name = QStringLiteral("MS Sans Serif");
    int Height = -11;
    TColor Color = clBlack;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    int Size() const;
    void SetSize(int points);

    QFont ToQFont() const;

    bool operator==(const TFont &other) const = default;
};

class TBitmap;

class TCanvas
{
public:
    // Keeps what the canvas's pixel writes need to know about its image (where its pixels are,
    // its ratio and bounds) at hand from its opening to its end, instead of asking the image for
    // every line. While a batch is open the image must be neither replaced, resized nor copied;
    // drawing through the canvas in every other way goes on as usual. Batches may nest.
    class TBatch
    {
    public:
        explicit TBatch(TCanvas &canvas);
        ~TBatch();
        TBatch(const TBatch &) = delete;
        TBatch &operator=(const TBatch &) = delete;

    private:
        TCanvas &canvas_;
    };

    explicit TCanvas(QImage *image);
    ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    // Draws into `image` from now on (ending any painter on the one before); the canvas's pen,
    // brush and font stay as they are.
    void SetImage(QImage *image);

    // The image, with every pending pixel written.
    QImage *Image() const
    {
        Settle();
        return image_;
    }
    // Logical size of the image.
    int Width() const;
    int Height() const;
    // Device pixels per logical pixel (the image's device pixel ratio), and the width in device
    // pixels of a one-pixel line.
    qreal Ratio() const { return image_->devicePixelRatio(); }
    int LinePixels() const;
    // The first device pixel of logical coordinate v.
    int DevicePixel(int v) const;

    QPoint PenPos() const { return penPos_; }
    void SetPenPos(QPoint p) { penPos_ = p; }

    void MoveTo(int x, int y)
    {
        penPos_ = QPoint(x, y);
        patternPhase_ = 0;
    }
    void LineTo(int x, int y);
    // Lines through the points, like MoveTo(points[0]) and LineTo for the rest.
    void Polyline(const QPoint *points, int count);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const QRect &r) { Rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }
    void FillRect(const QRect &r);
    void FrameRect(const QRect &r);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Polygon(const QPoint *points, int count);

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    void TextOut(int x, int y, const QString &text);
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;
    QSize TextExtent(const QString &text) const;

    void Draw(int x, int y, const TBitmap &bitmap);
    void Draw(int x, int y, const QImage &image);
    void StretchDraw(const QRect &dest, const TBitmap &bitmap);
    void StretchDraw(const QRect &dest, const QImage &image);
    // Copies the source rectangle of another image into the destination rectangle.
    void CopyRect(const QRect &dest, const QImage &source, const QRect &sourceRect);

    // Restricts drawing to the rectangle until ResetClip.
    void SetClipRect(const QRect &r);
    void ResetClip();

    // Whether texts drawn again are written from the pixels they set the first time (on, the
    // default) or every text goes through the painter (off: the plain path, to compare with).
    void SetTextReplay(bool on) { textReplay_ = on; }
    bool TextReplay() const { return textReplay_; }

    // True when the canvas draws for a printer (font sizes follow the device resolution there).
    bool IsPrinter() const { return false; }

    // Ends the painter held on the image, so the image can be resized or handed on.
    void Release();

private:
    QPainter &Painter();
    void ApplyPen(QPainter &p) const;
    void ApplyBrush(QPainter &p) const;
    void ApplyMode(QPainter &p) const;
    bool SimpleLine() const { return Pen.Width <= 1 && Pen.Style != psClear; }
    // Where the pixel writes go: the image's first pixel and row length, its ratio, the width
    // of a one-pixel line and the device pixels writes may reach (the image within the clip).
    struct TRaster
    {
        uchar *Bits = nullptr;
        qsizetype Stride = 0;
        qreal Ratio = 1;
        int LinePixels = 1;
        QRect Bounds;
    };
    // The raster as it is now: kept by an open batch, looked up otherwise.
    const TRaster &Raster()
    {
        if (batches_ == 0)
            LookUpRaster();
        return raster_;
    }
    void LookUpRaster();
    // Vertical one-pixel lines drawn in copy mode inside a batch wait here while they cover the
    // same rows, and are then written row by row: the pixels of a row lie side by side, where a
    // line at a time writes one pixel into each of many rows. A later line still wins where
    // lines share a column. Every other drawing, and every read, writes them out first.
    struct TColumn
    {
        int X;
        std::uint32_t Value;
    };
    static constexpr std::size_t ColumnCapacity = 4096;
    void QueueColumn(int x, int top, int bottom, std::uint32_t value);
    void Settle() const
    {
        if (!columns_.empty())
            const_cast<TCanvas *>(this)->WriteColumns();
    }
    void WriteColumns();
    void PlotLine(int x0, int y0, int x1, int y1);
    void PlotDeviceLine(const TRaster &raster, int x0, int y0, int x1, int y1, std::uint32_t value);
    // One device pixel, clipped and combined by the pen mode.
    void PutPixel(const TRaster &raster, int x, int y, std::uint32_t value);
    // One logical pixel: the device pixels it covers.
    void PutLogicalPixel(int x, int y, std::uint32_t value);
    QRect LogicalRect() const;
    QRect DeviceBounds() const;
    // The Qt font and metrics of Font, rebuilt only when Font changes (colour aside): text is
    // measured many times per label and building a font each time is costly.
    const QFont &CurrentQFont() const;
    const QFontMetrics &Metrics() const;
    // The widths and pixels of texts in Font at the image's ratio (see TextPixels.h).
    TTextPixelTable &Texts() const;
    // Whether pixels can be written straight into the image as 32-bit values.
    bool DirectPixels() const;
    bool WriteWideLine(QPoint from, QPoint to);
    // Sets the pixels of `area` (logical) to `color`.
    void Fill(const QRect &area, TColor color);
    bool WriteTextRuns(int x, int y, int ratio, const TTextPixels &text);

    QImage *image_;
    std::unique_ptr<QPainter> painter_;
    QPoint penPos_{0, 0};
    TRaster raster_;
    int batches_ = 0;
    std::vector<TColumn> columns_;
    int columnTop_ = 0;
    int columnBottom_ = 0;
    // One row of the waiting columns, and which of its pixels they set.
    std::vector<std::uint32_t> columnRow_;
    std::vector<std::uint8_t> columnSet_;
    QRect clip_;
    bool clipped_ = false;
    int patternPhase_ = 0;
    bool textReplay_ = true;
    // Font as made for Qt: the Qt font, its metrics at the image's resolution, its height and
    // its traced texts.
    struct TFontState
    {
        std::optional<TFont> Key;
        // The image resolution the font and metrics were made for.
        int DotsPerMeterX = 0;
        int DotsPerMeterY = 0;
        QFont QtFont;
        std::optional<QFontMetrics> Metrics;
        int Height = 0;
        std::shared_ptr<TTextPixelTable> Texts;
    };
    mutable TFontState font_;
    // The fonts made before it, the latest first: drawing that goes back and forth between a few
    // fonts (axis labels, captions, the chart's font) takes them up again instead of making them
    // anew.
    mutable std::array<TFontState, 3> earlierFonts_;
};

// An offscreen bitmap (QImage, Format_RGB32) with its own canvas. Its size is logical; the
// image holds size x Ratio device pixels.
class TBitmap
{
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap();
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height);
    bool Empty() const { return image_.isNull(); }
    // Device pixels per logical pixel (1 unless set); a change makes a new white image.
    qreal Ratio() const { return ratio_; }
    void SetRatio(qreal ratio);

    // Loads an image file at ratio 1; false when it cannot be read (the bitmap is unchanged then).
    bool LoadFromFile(const QString &path);

    // Takes the other bitmap's size, ratio and pixels without copying them: the two share the
    // pixels until either is drawn on (drawing copies them first). Both canvases end their
    // painters, so no painter keeps drawing into shared pixels.
    void ShareFrom(TBitmap &other);
    // For drawing that covers every pixel anew: makes the image this bitmap's own without
    // copying it when it is shared. Its pixels are undefined afterwards.
    void Unshare();
    // Runs `draw` (drawing on this bitmap) while `other`, which shares this bitmap's pixels, lets
    // go of them, so that the drawing need not copy them first; `other` shares them again
    // afterwards, drawing included, and keeps its spare image. Someone else holding the pixels
    // still gets the copy drawing makes.
    template <typename F> void DrawWhileSharedWith(TBitmap &other, F &&draw)
    {
        const bool shared = &other != this && !image_.isNull() &&
                            other.image_.constBits() == image_.constBits();
        if (!shared) {
            draw();
            return;
        }
        other.canvas_.Release();
        other.image_ = QImage();
        // However the drawing ends, the other side shares the pixels again.
        struct TShareAgain
        {
            TBitmap &Self;
            TBitmap &Other;
            ~TShareAgain()
            {
                Self.canvas_.Release();
                Other.image_ = Self.image_;
            }
        } shareAgain{*this, other};
        draw();
    }

    TCanvas &Canvas() { return canvas_; }
    // The pixels. Do not keep a copy while drawing goes on: Qt shares image data.
    const QImage &Image() const { return image_; }

    // An image over the pixels of `part` of this bitmap's own image (ratio 1, not shared, `part`
    // inside it), for drawing straight into them: valid until this bitmap is resized, shared or
    // unshared. Pending pixel writes of this bitmap's canvas are made first.
    QImage PixelsOf(const QRect &part);
    // Lets the canvas draw into `pixels` (see PixelsOf) in place of the bitmap's own image, until
    // DrawIntoOwnImage.
    void DrawInto(QImage *pixels) { canvas_.SetImage(pixels); }
    void DrawIntoOwnImage() { canvas_.SetImage(&image_); }

private:
    void MakeImage();

    QImage image_;
    // The image given up by the last Unshare, taken back once nobody else holds it any more, so
    // that a bitmap shared at every repaint alternates between two images. Dropped when the
    // bitmap is found unshared.
    QImage spare_;
    TCanvas canvas_;
    int width_ = 0;
    int height_ = 0;
    qreal ratio_ = 1;
};
