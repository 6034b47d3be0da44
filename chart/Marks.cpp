/*
 * Draws a chart mark symbol centred on pixel (x, y), chosen by a one-byte code. DrawMark gives
 * codes from FirstCharacterMark up to DrawCharacter, which writes that character centred by its
 * text extent. A code with an entry in GlyphMarks goes either to SetGlyph, which sets single
 * pixels from its 7 x 7 bit rows, or to DrawPrinterDesign's line drawings; the design argument or
 * the kind of canvas picks which. Every other code goes to DrawFigure's switch. Figures use the
 * canvas's current pen, and the filled ones copy the pen color into the brush; DrawMark restores
 * the brush color afterwards, but the brush style is left solid by every helper that changes it.
 */
#include "chart/Marks.h"

#include "platform/Canvas.h"

#include <QPoint>
#include <QString>
#include <array>
#include <initializer_list>

namespace {

// Glyphs are this many rows and columns, centred by an offset of 3 on each side;
// DrawPrinterDesign's dot grid for code 18 spans the same 7 x 7 square.
constexpr int GlyphSize = 7;
using TGlyph = std::array<std::uint8_t, GlyphSize>;

// Pixel glyphs of the codes that have two designs, rows top to bottom; bit 0 is the rightmost
// column.
struct TGlyphMark
{
    std::uint8_t code;
    TGlyph rows;
};

// The codes in this table are the only ones DrawMark treats as glyph codes. A code added here also
// needs a case in DrawPrinterDesign, whose default draws nothing on printers.
constexpr std::array<TGlyphMark, 8> GlyphMarks{{
    {1, {0x00, 0x00, 0x08, 0x1C, 0x08, 0x00, 0x00}},
    {2, {0x00, 0x08, 0x08, 0x3E, 0x08, 0x08, 0x00}},
    {3, {0x08, 0x08, 0x08, 0x7F, 0x08, 0x08, 0x08}},
    {4, {0x00, 0x00, 0x14, 0x08, 0x14, 0x00, 0x00}},
    {5, {0x00, 0x22, 0x14, 0x08, 0x14, 0x22, 0x00}},
    {6, {0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41}},
    {18, {0x55, 0x2A, 0x55, 0x2A, 0x55, 0x2A, 0x55}},
    {25, {0x63, 0x77, 0x3E, 0x1C, 0x3E, 0x77, 0x63}},
}};

// Linear search over the eight entries. It returns a pointer into the constant table, or null,
// which sends the code to DrawFigure.
const TGlyph *GlyphOf(std::uint8_t code)
{
    for (const TGlyphMark &mark : GlyphMarks)
        if (mark.code == code)
            return &mark.rows;
    return nullptr;
}

// Row r (0-based) lies at y - 3 + r; bit b (0 = least significant) at x + 3 - b.
void SetGlyph(TCanvas &canvas, const TGlyph &rows, int x, int y)
{
    // The pen color is read once and the pixels are set with it directly, so pen width and style
    // have no effect on glyphs. Row 0, bit 0 lands on (x + 3, y - 3); row 6, bit 6 lands on (x -
    // 3, y + 3).
    const TColor color = canvas.Pen.Color;
    for (int r = 0; r < GlyphSize; ++r)
        for (int b = 0; b < GlyphSize; ++b)
            if (rows[r] & (1u << b))
                canvas.SetPixel(x + 3 - b, y - 3 + r, color);
}

// The end pixel of the line stays undrawn, as Dot's comment explains. That is why several figures
// run from x - 3 to x + 4 to cover seven pixels.
void Line(TCanvas &canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// Lines from the first point through the others, each end pixel left to the next segment.
void Path(TCanvas &canvas, std::initializer_list<QPoint> points)
{
    // The list must hold at least one point; each caller here passes five, repeating the first
    // point to close the figure.
    auto it = points.begin();
    canvas.MoveTo(it->x(), it->y());
    for (++it; it != points.end(); ++it)
        canvas.LineTo(it->x(), it->y());
}

void FilledPolygon(TCanvas &canvas, std::initializer_list<QPoint> points)
{
    // The fill takes the pen color; DrawMark puts the previous brush color back afterwards.
    canvas.Brush.Color = canvas.Pen.Color;
    canvas.Brush.Style = bsSolid;
    canvas.Polygon(points.begin(), static_cast<int>(points.size()));
}

void OutlinedPolygon(TCanvas &canvas, std::initializer_list<QPoint> points)
{
    // A clear brush leaves only the outline. The style is then set to solid, not to whatever it
    // was before the call.
    canvas.Brush.Style = bsClear;
    canvas.Polygon(points.begin(), static_cast<int>(points.size()));
    canvas.Brush.Style = bsSolid;
}

void FilledEllipse(TCanvas &canvas, int x1, int y1, int x2, int y2)
{
    canvas.Brush.Color = canvas.Pen.Color;
    canvas.Brush.Style = bsSolid;
    canvas.Ellipse(x1, y1, x2, y2);
}

void OutlinedEllipse(TCanvas &canvas, int x1, int y1, int x2, int y2)
{
    canvas.Brush.Style = bsClear;
    canvas.Ellipse(x1, y1, x2, y2);
    canvas.Brush.Style = bsSolid;
}

void OutlinedRectangle(TCanvas &canvas, int x1, int y1, int x2, int y2)
{
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(x1, y1, x2, y2);
    canvas.Brush.Style = bsSolid;
}

// A dot of the pen. A zero-length line would be the natural way to say this, but lines leave out
// their end pixel, so it would draw nothing at all; a one-pixel line draws the dot.
void Dot(TCanvas &canvas, int x, int y)
{
    Line(canvas, x, y, x + 1, y);
}

void Cross(TCanvas &canvas, int x, int y, int n)
{
    // Because the end pixel is left out, the right and lower arms are one pixel shorter. For n = 2
    // the horizontal arm covers x - 2 .. x + 1.
    Line(canvas, x - n, y, x + n, y);
    Line(canvas, x, y - n, x, y + n);
}

void Saltire(TCanvas &canvas, int x, int y, int n)
{
    Line(canvas, x - n, y - n, x + n, y + n);
    Line(canvas, x - n, y + n, x + n, y - n);
}

// The line drawings that stand in for the pixel glyphs on a printer.
void DrawPrinterDesign(TCanvas &canvas, std::uint8_t code, int x, int y)
{
    switch (code) {
    case 1:
    case 2:
    case 3:
        // Codes 1..3 give n = 2..4; for example, code 1 draws a cross whose arms reach x - 2 and y
        // - 2.
        Cross(canvas, x, y, code + 1);
        break;
    case 4:
    case 5:
    case 6:
        // Codes 4..6 give n = 2..4 for the diagonal cross.
        Saltire(canvas, x, y, code - 2);
        break;
    case 18:
        // Dots go where i and j share parity, with i and j in 1..7 mapped to x - 3 .. x + 3. That
        // gives 16 dots with both odd plus 9 with both even, 25 in all.
        for (int i = 1; i <= GlyphSize; ++i)
            for (int j = 1; j <= GlyphSize; ++j)
                if (i % 2 == j % 2)
                    Dot(canvas, x + i - 4, y + j - 4);
        break;
    case 25:
        // Three parallel lines along each diagonal, each line one pixel off the centre line on
        // either side.
        Line(canvas, x - 3, y - 3, x + 3, y + 3);
        Line(canvas, x - 3, y - 2, x + 2, y + 3);
        Line(canvas, x - 2, y - 3, x + 3, y + 2);
        Line(canvas, x - 3, y + 3, x + 3, y - 3);
        Line(canvas, x - 3, y + 2, x + 2, y - 3);
        Line(canvas, x - 2, y + 3, x + 3, y - 2);
        break;
    default:
        break;
    }
}

void Diamond(TCanvas &canvas, int x, int y)
{
    Path(canvas, {{x - 3, y}, {x, y + 3}, {x + 3, y}, {x, y - 3}, {x - 3, y}});
}

// Codes 0..51 other than the glyph codes.
void DrawFigure(TCanvas &canvas, std::uint8_t code, int x, int y)
{
    switch (code) {
    case 0:
        canvas.SetPixel(x, y, canvas.Pen.Color);
        break;
    case 7:
    case 8:
    case 9: {
        // Codes 7..9 give n = 1..3. Code 8 passes the rectangle (x - 2, y - 2)-(x + 3, y + 3).
        const int n = code - 6;
        canvas.Brush.Color = canvas.Pen.Color;
        canvas.Brush.Style = bsSolid;
        canvas.Rectangle(x - n, y - n, x + n + 1, y + n + 1);
        break;
    }
    case 10:
    case 11:
    case 12: {
        // Codes 10..12 give n = 1..3 for the outlined square drawn as a closed path.
        const int n = code - 9;
        Path(canvas,
             {{x - n, y - n}, {x - n, y + n}, {x + n, y + n}, {x + n, y - n}, {x - n, y - n}});
        break;
    }
    case 13:
        Diamond(canvas, x, y);
        canvas.SetPixel(x, y, canvas.Pen.Color);
        break;
    case 14:
    case 15: {
        // Codes 14 and 15 give n = 2 and 3 for the filled diamond.
        const int n = code - 12;
        FilledPolygon(canvas, {{x - n, y}, {x, y + n}, {x + n, y}, {x, y - n}});
        break;
    }
    case 16:
        OutlinedEllipse(canvas, x - 2, y - 2, x + 3, y + 3);
        break;
    case 17:
        OutlinedEllipse(canvas, x - 3, y - 3, x + 4, y + 4);
        break;
    case 19:
        Diamond(canvas, x, y);
        break;
    case 20:
    case 21: {
        // Codes 20 and 21 give n = 3 and 4. Both lines start at the centre and end at (x - n, y +
        // n) and (x + n, y + n).
        const int n = code - 17;
        Line(canvas, x, y, x - n, y + n);
        Line(canvas, x, y, x + n, y + n);
        break;
    }
    case 22:
    case 23: {
        // Codes 22 and 23 give n = 3 and 4, with the lines ending at y - n instead.
        const int n = code - 19;
        Line(canvas, x, y, x - n, y - n);
        Line(canvas, x, y, x + n, y - n);
        break;
    }
    case 24:
        FilledEllipse(canvas, x - 3, y - 3, x + 4, y + 4);
        break;
    case 26:
        FilledEllipse(canvas, x - 2, y - 2, x + 3, y + 3);
        break;
    case 27:
        OutlinedEllipse(canvas, x - 2, y - 2, x + 2, y + 2);
        break;
    case 28:
        FilledEllipse(canvas, x - 2, y - 2, x + 2, y + 2);
        break;
    case 29:
    case 30: {
        // Codes 29 and 30 give n = 2 and 3; the outlined pair 31 and 32 below gets the same n from
        // code - 29.
        const int n = code - 27;
        FilledPolygon(canvas, {{x - n, y}, {x, y + n}, {x + n, y}});
        break;
    }
    case 31:
    case 32: {
        const int n = code - 29;
        OutlinedPolygon(canvas, {{x - n, y}, {x, y + n}, {x + n, y}});
        break;
    }
    case 33:
        OutlinedPolygon(canvas, {{x - 4, y - 3}, {x, y + 4}, {x + 4, y - 3}});
        break;
    case 34:
        FilledPolygon(canvas, {{x - 4, y - 3}, {x, y + 4}, {x + 4, y - 3}});
        break;
    case 35:
        OutlinedPolygon(canvas, {{x - 4, y + 3}, {x, y - 4}, {x + 4, y + 3}});
        break;
    case 36:
        FilledPolygon(canvas, {{x - 4, y + 3}, {x, y - 4}, {x + 4, y + 3}});
        break;
    case 37:
        Line(canvas, x - 3, y, x + 4, y);
        Line(canvas, x, y, x, y - 8);
        break;
    case 38:
        Line(canvas, x - 3, y - 2, x + 4, y - 2);
        Line(canvas, x - 3, y + 2, x + 4, y + 2);
        Line(canvas, x, y - 2, x, y + 2);
        break;
    case 39:
        OutlinedEllipse(canvas, x - 3, y - 3, x + 4, y + 4);
        Line(canvas, x - 3, y, x + 4, y);
        Line(canvas, x, y - 3, x, y + 4);
        break;
    case 40:
        OutlinedPolygon(canvas, {{x + 3, y - 2}, {x - 2, y}, {x + 3, y + 2}});
        break;
    case 41:
        FilledPolygon(canvas, {{x + 3, y - 2}, {x - 2, y}, {x + 3, y + 2}});
        break;
    case 42:
        OutlinedPolygon(canvas, {{x + 4, y - 3}, {x - 3, y}, {x + 4, y + 3}});
        break;
    case 43:
        FilledPolygon(canvas, {{x + 4, y - 3}, {x - 3, y}, {x + 4, y + 3}});
        break;
    case 44:
        OutlinedPolygon(canvas, {{x - 3, y - 2}, {x + 2, y}, {x - 3, y + 2}});
        break;
    case 45:
        FilledPolygon(canvas, {{x - 3, y - 2}, {x + 2, y}, {x - 3, y + 2}});
        break;
    case 46:
        OutlinedPolygon(canvas, {{x - 4, y - 3}, {x + 3, y}, {x - 4, y + 3}});
        break;
    case 47:
        FilledPolygon(canvas, {{x - 4, y - 3}, {x + 3, y}, {x - 4, y + 3}});
        break;
    case 48:
        OutlinedRectangle(canvas, x - 3, y - 3, x + 4, y + 4);
        Line(canvas, x - 3, y, x + 4, y);
        Line(canvas, x, y - 3, x, y + 4);
        break;
    case 49:
        OutlinedRectangle(canvas, x - 2, y - 2, x + 3, y + 3);
        Line(canvas, x - 4, y, x + 5, y);
        Line(canvas, x, y - 4, x, y + 5);
        break;
    case 50:
        canvas.Brush.Style = bsSolid;
        Line(canvas, x - 4, y, x + 5, y);
        Line(canvas, x, y - 4, x, y + 5);
        Line(canvas, x - 3, y - 3, x + 4, y + 4);
        Line(canvas, x - 3, y + 3, x + 4, y - 4);
        break;
    case 51:
        canvas.Brush.Style = bsSolid;
        Line(canvas, x - 4, y, x + 5, y);
        Line(canvas, x, y - 4, x, y + 5);
        Line(canvas, x - 1, y - 3, x + 2, y - 3);
        Line(canvas, x - 1, y + 3, x + 2, y + 3);
        Line(canvas, x - 3, y - 1, x - 3, y + 2);
        Line(canvas, x + 3, y - 1, x + 3, y + 2);
        break;
    default:
        break;
    }
}

// The character is centred by its own text box; div truncates toward zero as C++ does.
void DrawCharacter(TCanvas &canvas, std::uint8_t code, int x, int y)
{
    // The code is taken as a Latin-1 character. With a 7 x 13 text box, the integer halves 3 and 6
    // place the text at (x - 3, y - 6).
    const QString text(QChar::fromLatin1(static_cast<char>(code)));
    const QSize box = canvas.TextExtent(text);
    canvas.TextOut(x - box.width() / 2, y - box.height() / 2, text);
}

} // namespace

void DrawMark(TCanvas &canvas, std::uint8_t code, int x, int y)
{
    // A printer canvas gets the line drawings; any other canvas gets the pixel glyphs.
    DrawMark(canvas, code, x, y, canvas.IsPrinter() ? TMarkDesign::Printer : TMarkDesign::Screen);
}

void DrawMark(TCanvas &canvas, std::uint8_t code, int x, int y, TMarkDesign design)
{
    // Character codes return before the brush color is saved, since DrawCharacter never touches
    // the brush.
    if (code >= FirstCharacterMark) {
        DrawCharacter(canvas, code, x, y);
        return;
    }
    // Filled figures overwrite the brush color with the pen color, so it is saved here and
    // restored below; the brush style is not restored.
    const TColor savedBrush = canvas.Brush.Color;
    if (const TGlyph *glyph = GlyphOf(code)) {
        if (design == TMarkDesign::Printer)
            DrawPrinterDesign(canvas, code, x, y);
        else
            SetGlyph(canvas, *glyph, x, y);
    } else {
        DrawFigure(canvas, code, x, y);
    }
    canvas.Brush.Color = savedBrush;
}
