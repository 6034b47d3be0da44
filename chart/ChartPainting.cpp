#include "chart/ChartPainting.h"

#include "base/PixelMapping.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Keeps pixel arithmetic on mapped values (which may be as large as +-2147483647) inside int.
constexpr long long SafePixelLimit = 1LL << 30;

int ShiftPixel(long long value, int margin, int offset)
{
    return SaturatePixel(value - margin + offset, SafePixelLimit);
}

void SetSolidPen(TCanvas &canvas, TColor color)
{
    canvas.Pen.Color = color;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Mode = pmCopy;
}

void Line(TCanvas &canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Control background, shadow and caption

void DrawControlBackground(TCanvas &canvas, int width, int height, TColor windColor,
                           const TShadowSettings &shadow, const QRect &covered)
{
    const int w = width;
    const int h = height;
    const int sw = shadow.Width;
    SetSolidPen(canvas, windColor);
    canvas.Brush.Color = windColor;
    canvas.Brush.Style = bsSolid;
    if (covered.isValid() && QRect(0, 0, w, h).contains(covered)) {
        // The pixels of the rectangle below (its border has the fill's colour), less the
        // covered part: the bands above, below, left and right of it.
        canvas.FillRect(QRect(0, 0, w, covered.top()));
        canvas.FillRect(QRect(0, covered.bottom() + 1, w, h - covered.bottom() - 1));
        canvas.FillRect(QRect(0, covered.top(), covered.left(), covered.height()));
        canvas.FillRect(
            QRect(covered.right() + 1, covered.top(), w - covered.right() - 1, covered.height()));
        // The rectangle's border, in the fill's colour as before: its pixels are the bands' (or
        // lie in the covered part), and it leaves a dotted pen's dash phase where the whole
        // rectangle always left it for whoever draws on next.
        canvas.Brush.Style = bsClear;
        canvas.Rectangle(0, 0, w, h);
        canvas.Brush.Style = bsSolid;
    } else {
        canvas.Rectangle(0, 0, w, h);
    }
    if (sw <= 0)
        return;

    // The two corners the slanted shadow faces leave free.
    canvas.Pen.Color = shadow.BakColor;
    canvas.Brush.Color = shadow.BakColor;
    canvas.Rectangle(w - sw, 0, w, sw);
    canvas.Rectangle(0, h - sw, sw, h);

    canvas.Brush.Color = shadow.Color;
    int innerStart = 0;
    if (shadow.Style == ssFlying) {
        canvas.Pen.Color = shadow.Color;
        innerStart = sw - 1;
    } else {
        canvas.Pen.Color = clBlack;
    }
    const std::array<QPoint, 4> lower{QPoint(innerStart, h - sw), QPoint(sw - 1, h - 1),
                                      QPoint(w - 1, h - 1), QPoint(w - sw, h - sw)};
    canvas.Polygon(lower.data(), static_cast<int>(lower.size()));
    const std::array<QPoint, 4> right{QPoint(w - sw, h - sw), QPoint(w - 1, h - 1),
                                      QPoint(w - 1, sw - 1), QPoint(w - sw, innerStart)};
    canvas.Polygon(right.data(), static_cast<int>(right.size()));

    SetSolidPen(canvas, clBlack);
    const std::array<QPoint, 5> outline{QPoint(0, 0), QPoint(w - sw, 0), QPoint(w - sw, h - sw),
                                        QPoint(0, h - sw), QPoint(0, 0)};
    canvas.Polyline(outline.data(), static_cast<int>(outline.size()));
}

QPoint CaptionAnchor(const TChartGeometry &g, const TCaptionSettings &caption)
{
    const int sw = g.ShadowWidth;
    int ax = 0;
    switch (caption.AnchorHoriz) {
    case cahControlLeft:
        ax = 0;
        break;
    case cahChartLeft:
        ax = g.MarginLeft;
        break;
    case cahChartCenter:
        ax = g.MarginLeft + (g.Width - g.MarginLeft - g.MarginRight - sw) / 2;
        break;
    case cahChartRight:
        ax = g.Width - g.MarginRight - sw;
        break;
    case cahControlRight:
        ax = g.Width;
        break;
    }
    int ay = 0;
    switch (caption.AnchorVert) {
    case cavControlTop:
        ay = 0;
        break;
    case cavChartTop:
        ay = g.MarginTop;
        break;
    case cavChartCenter:
        ay = g.MarginTop + (g.Height - g.MarginTop - g.MarginBottom - sw) / 2;
        break;
    case cavChartBottom:
        // The shadow is not subtracted here, unlike for the other data-area anchors.
        ay = g.Height - g.MarginBottom;
        break;
    case cavControlBottom:
        ay = g.Height;
        break;
    }
    return {caption.PosX + ax, caption.PosY + ay};
}

void DrawCaption(TCanvas &canvas, const TChartGeometry &geometry, const TCaptionSettings &caption)
{
    if (caption.Text.isEmpty())
        return;
    const QPoint anchor = CaptionAnchor(geometry, caption);
    const int w = canvas.TextWidth(caption.Text);
    canvas.TextOut(anchor.x() - AlignmentShift(caption.Alignment, w), anchor.y(), caption.Text);
}

// ---------------------------------------------------------------------------------------------
// Data-area background

void DrawPlainDataBackground(TCanvas &canvas, const TDataBackgroundSettings &s)
{
    SetSolidPen(canvas, s.FrameColor);
    canvas.Brush.Color = s.ChartColor;
    canvas.Brush.Style = bsSolid;
    canvas.Rectangle(s.XOffset, s.YOffset, s.XOffset + canvas.Width(), s.YOffset + canvas.Height());
}

void DrawAreaBand(TCanvas &canvas, const TDataBackgroundSettings &s, const TAreaBand &band)
{
    canvas.Pen.Color = band.Color;
    canvas.Brush.Color = band.Color;
    canvas.Brush.Style = bsSolid;
    const int xl = s.XOffset + band.TopLeft.x() - s.MarginLeft;
    const int xr = s.XOffset + band.BottomRight.x() - s.MarginLeft;
    const int yt = s.YOffset + band.TopLeft.y() - s.MarginTop;
    const int yb = s.YOffset + band.BottomRight.y() - s.MarginTop;
    const int x0 = s.XOffset;
    const int y0 = s.YOffset;
    const int x1 = s.XOffset + canvas.Width();
    const int y1 = s.YOffset + canvas.Height();
    switch (band.Mode) {
    case AreaNone:
        break;
    case AreaLeft:
        canvas.Rectangle(x0, y0, xl, y1);
        break;
    case AreaRight:
        canvas.Rectangle(xr, y0, x1, y1);
        break;
    case AreaTop:
        canvas.Rectangle(x0, y0, x1, yt);
        break;
    case AreaBottom:
        canvas.Rectangle(x0, yb, x1, y1);
        break;
    case AreaVStripe:
        canvas.Rectangle(xl, y0, xr, y1);
        break;
    case AreaHStripe:
        canvas.Rectangle(x0, yt, x1, yb);
        break;
    case AreaRect:
        canvas.Rectangle(xl, yt, xr, yb);
        break;
    }
}

void DrawBackgroundImage(TCanvas &canvas, const TDataBackgroundSettings &s, const QImage &image,
                         TBkgFill fillMode)
{
    const int dw = canvas.Width();
    const int dh = canvas.Height();
    switch (fillMode) {
    case bfSimple:
        SetSolidPen(canvas, s.FrameColor);
        canvas.Brush.Color = s.ChartColor;
        canvas.Brush.Style = bsSolid;
        canvas.Rectangle(0, 0, dw, dh);
        canvas.Draw(0, 0, image);
        break;
    case bfStretch:
        canvas.StretchDraw(QRect(0, 0, dw, dh), image);
        break;
    case bfTile: {
        const int iw = image.width();
        const int ih = image.height();
        if (iw <= 0 || ih <= 0)
            break;
        const int columns = (dw - 1) / iw + 1;
        const int rows = (dh - 1) / ih + 1;
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
                canvas.Draw(iw * c, ih * r, image);
        break;
    }
    }
}

// ---------------------------------------------------------------------------------------------
// Grid

namespace {

// log10 snapped onto an integer when it is that close to one, so that 100 gives exactly 2.
double SnappedLog10(double value)
{
    const double g = std::log10(value);
    const double nearest = std::nearbyint(g);
    return std::fabs(g - nearest) < 1e-14 ? nearest : g;
}

bool StepsLinearly(bool logarithmic, double gridD)
{
    return (gridD != GridStepTicks && !logarithmic) || gridD > 0.0;
}

double FirstGridValue(double low, bool logarithmic, double gridD, const std::vector<double> &ticks)
{
    if (StepsLinearly(logarithmic, gridD))
        return std::ceil(low / gridD) * gridD;
    if (gridD == GridStepTicks)
        return ticks.empty() ? low : ticks.front();
    // Logarithmic axis with a negative setting.
    const double lg = std::log10(low);
    const double k = std::floor(lg);
    const double mantissa = std::nearbyint(std::pow(10.0, lg - k));
    if (gridD == GridStepDecades)
        return std::pow(10.0, std::ceil(lg));
    if (gridD == GridStep125) {
        const double m = mantissa <= 2.0 ? 2.0 : (mantissa <= 5.0 ? 5.0 : 10.0);
        return m * std::pow(10.0, k);
    }
    if (gridD == GridStepDigits)
        return mantissa * std::pow(10.0, k);
    return low;
}

// The value after the n-th (n counted from 1); returns High once the scale's ticks run out.
double NextGridValue(double previous, int n, double high, bool logarithmic, double gridD,
                     const std::vector<double> &ticks)
{
    if (StepsLinearly(logarithmic, gridD))
        return previous + std::fabs(gridD);
    if (gridD == GridStepTicks)
        return n + 1 > static_cast<int>(ticks.size()) ? high : ticks[n];
    if (gridD == GridStepDecades)
        return previous * 10.0;
    const double g = SnappedLog10(previous);
    const double k = std::floor(g);
    const double d = std::nearbyint(std::pow(10.0, g - k));
    const double decade = std::pow(10.0, k);
    if (gridD == GridStep125) {
        if (d < 2.0)
            return 2.0 * decade;
        if (d < 5.0)
            return 5.0 * decade;
        return 10.0 * decade;
    }
    return (d + 1.0) * decade;
}

} // namespace

std::vector<double> GridWalk(double low, double high, bool logarithmic, double gridD,
                             const std::vector<double> &ticks)
{
    std::vector<double> values;
    if (std::isnan(low) || std::isnan(high) || std::isnan(gridD))
        return values;
    double value = FirstGridValue(low, logarithmic, gridD, ticks);
    for (int n = 1; n <= MaxGridValues && value < high; ++n) {
        values.push_back(value);
        value = NextGridValue(value, n, high, logarithmic, gridD, ticks);
    }
    return values;
}

namespace {

bool DrawsVertical(GridStyleType style)
{
    return style == gsVertLines || style == gsLines || style == gsVertDotLines ||
           style == gsDotLines;
}

bool DrawsHorizontal(GridStyleType style)
{
    return style == gsHorizLines || style == gsLines || style == gsHorizDotLines ||
           style == gsDotLines;
}

bool Dotted(GridStyleType style)
{
    return style == gsHorizDotLines || style == gsVertDotLines || style == gsDotLines;
}

} // namespace

void DrawGrid(TCanvas &canvas, const TLayerMapping &mapping, const TGridSettings &s,
              const std::vector<double> &xs, const std::vector<double> &ys)
{
    if (s.Style == gsNone)
        return;
    const TChartGeometry &g = mapping.Geometry();
    auto canvasX = [&](double x) {
        return ShiftPixel(mapping.DataToPixelX(x), g.MarginLeft, s.XOffset);
    };
    auto canvasY = [&](double y) {
        return ShiftPixel(mapping.DataToPixelY(y), g.MarginTop, s.YOffset);
    };
    canvas.Brush.Color = s.ChartColor;
    canvas.Pen.Color = s.Color;
    canvas.Pen.Mode = pmCopy;

    if (s.Style == gsPoints) {
        int drawn = 0;
        for (double x : xs) {
            const int px = canvasX(x);
            for (double y : ys) {
                if (drawn++ >= MaxGridValues)
                    return;
                canvas.SetPixel(px, canvasY(y), s.Color);
            }
        }
        return;
    }

    canvas.Pen.Style = Dotted(s.Style) ? psDot : psSolid;
    if (DrawsVertical(s.Style)) {
        const int yLow = canvasY(mapping.YRange().Low);
        const int yHigh = canvasY(mapping.YRange().High);
        for (double x : xs) {
            const int px = canvasX(x);
            Line(canvas, px, yLow, px, yHigh);
        }
    }
    if (DrawsHorizontal(s.Style)) {
        const int xLow = canvasX(mapping.XRange().Low);
        const int xHigh = canvasX(mapping.XRange().High);
        for (double y : ys) {
            const int py = canvasY(y);
            Line(canvas, xLow, py, xHigh, py);
        }
    }
    canvas.Pen.Style = psSolid;
}

// ---------------------------------------------------------------------------------------------
// Text labels

namespace {

struct TLabelBox
{
    int x1, y1, x2, y2;
    TLabelBox Moved(int dx, int dy) const { return {x1 + dx, y1 + dy, x2 + dx, y2 + dy}; }
};

void DrawBox(TCanvas &canvas, const TLabelBox &box, TColor pen, TColor fill, bool filled)
{
    canvas.Pen.Color = pen;
    canvas.Brush.Color = fill;
    canvas.Brush.Style = filled ? bsSolid : bsClear;
    canvas.Rectangle(box.x1, box.y1, box.x2, box.y2);
}

} // namespace

void DrawTextLabel(TCanvas &canvas, const TTextLabelLook &label, int marginLeft, int marginTop)
{
    canvas.Font = label.Font;
    SetSolidPen(canvas, label.ColorBorder);
    canvas.Pen.Width = 1;
    canvas.Brush.Color = label.ColorBkg;
    canvas.Brush.Style = label.Transparent ? bsClear : bsSolid;

    // A caption of one line is measured and drawn as the label holds it (the text tables find
    // the same string again quickest).
    const QStringList lines = label.Caption.contains(QChar(10))
                                  ? label.Caption.split(QChar(10))
                                  : QStringList{label.Caption};
    const int n = static_cast<int>(lines.size());
    std::vector<int> widths;
    widths.reserve(lines.size());
    int w = 0;
    for (const QString &line : lines) {
        widths.push_back(canvas.TextWidth(line));
        w = std::max(w, widths.back());
    }
    if (w == 0)
        w = canvas.TextWidth(label.Caption);
    const int h = canvas.TextHeight(label.Caption);

    // The anchor of a label far outside the view lies at the pixel limit; aligning it from
    // there must not overflow.
    long long anchorX = label.Anchor.x();
    long long anchorY = label.Anchor.y();
    if (label.VerticalAlignment == vaTop)
        anchorY += h * n;
    else if (label.VerticalAlignment == vaCenter)
        anchorY += (h * n) / 2;
    anchorX -= AlignmentShift(label.Alignment, w);
    const int x = ShiftPixel(anchorX, marginLeft, 0);
    const int y = ShiftPixel(anchorY, marginTop, 0);

    const TLabelBox box{x - 4, y - h * n - 2, x + w + 4, y + 2};
    switch (label.Mode) {
    case tlOff:
        return;
    case tlsimple:
        if (!label.Transparent)
            DrawBox(canvas, box, label.ColorBkg, label.ColorBkg, true);
        break;
    case tlBox:
        DrawBox(canvas, box, label.ColorBorder, label.ColorBkg, !label.Transparent);
        break;
    case tlUnderline:
        if (!label.Transparent)
            DrawBox(canvas, box, label.ColorBkg, label.ColorBkg, true);
        canvas.Pen.Color = label.ColorBorder;
        Line(canvas, x, y, x + w, y);
        break;
    case tlShadow:
        DrawBox(canvas, box.Moved(label.ShadowDx, label.ShadowDy), label.ColorShadow,
                label.ColorShadow, true);
        DrawBox(canvas, box, label.ColorBorder, label.ColorBkg, true);
        break;
    }

    // The text cell is opaque in the background colour unless the label is transparent.
    canvas.Brush.Color = label.ColorBkg;
    canvas.Brush.Style = label.Transparent ? bsClear : bsSolid;
    if (n == 1) {
        canvas.TextOut(x, y - h, label.Caption);
        return;
    }
    for (int k = 0; k < n; ++k) {
        const int dk = AlignmentShift(label.Alignment, w - widths[k]);
        canvas.TextOut(x + dk, y - h * (n - k), lines[k]);
    }
}

// ---------------------------------------------------------------------------------------------
// Crosshairs

void DrawCrossHair(TCanvas &canvas, const TChartGeometry &g, const TCrossHairLook &look,
                   TColor chartColor, int xOffset, int yOffset)
{
    if (look.Mode == chOff)
        return;
    const TPen saved = canvas.Pen;
    canvas.Pen.Color = look.Color;
    canvas.Pen.Width = look.LineWid;
    canvas.Pen.Style = look.LineType;
    canvas.Brush.Color = chartColor;
    const int half = look.LineWid / 2;
    const int x = look.At.x();
    const int y = look.At.y();
    const int right = g.Width - g.MarginRight - g.ShadowWidth;
    const int bottom = g.Height - g.MarginBottom - g.ShadowWidth;

    // A line within half its width of the data-area edge would paint over the frame.
    if ((look.Mode == chHoriz || look.Mode == chBoth) && g.MarginTop + half < y &&
        y < bottom - half)
        Line(canvas, g.MarginLeft + half + 1 - xOffset, y - yOffset, right - half - xOffset,
             y - yOffset);
    if ((look.Mode == chVert || look.Mode == chBoth) && g.MarginLeft + half < x && x < right - half)
        Line(canvas, x - xOffset, g.MarginTop + half + 1 - yOffset, x - xOffset,
             bottom - half - yOffset);
    canvas.Pen.Color = saved.Color;
    canvas.Pen.Width = saved.Width;
    canvas.Pen.Style = saved.Style;
}
