#pragma once
// Mark symbols of the chart: small figures centred on a pixel, chosen by a one-byte code.
// Codes 0..51 are drawn figures, codes 52..255 the character with that code in the canvas font.
#include <cstdint>

class TCanvas;

// Eight codes (1..6, 18, 25) have a pixel glyph for the screen and a line drawing for printers,
// where a 7 x 7 pixel glyph would be too small to see.
enum class TMarkDesign : std::uint8_t { Screen, Printer };

// Codes from this one on are characters of the canvas font.
constexpr int FirstCharacterMark = 52;

// Draws the mark with the canvas's current pen (and font, for character codes), choosing the
// glyph or the printer design by the kind of canvas.
void DrawMark(TCanvas &canvas, std::uint8_t code, int x, int y);

// The same with the design chosen by the caller.
void DrawMark(TCanvas &canvas, std::uint8_t code, int x, int y, TMarkDesign design);
