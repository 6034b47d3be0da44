#pragma once
// The spectrum window's unit: the line table of the six elements, the wavelength colour rule and
// (with the window) TFrmLumera.
#include "platform/Colors.h"

#include <cstdint>

constexpr int ElementCount = 6;
constexpr int MaxLinesPerElement = 30;
constexpr double VisibleLow = 380.0;
constexpr double VisibleHigh = 780.0;

// Row e (1..6) of the element list: slot 0 holds the line count, slots 1..30 the wavelengths in
// nanometres, ascending; unused slots are 0.
using TSpectralRow = double[MaxLinesPerElement + 1];
extern const TSpectralRow SpectralLineTable[ElementCount + 1];

// Number of lines of element e (1..6); 0 for any other element number.
int LineCount(int element);
// Wavelength i (1..LineCount) of element e.
double LineWavelength(int element, int i);

// Gamma step of one colour channel: 0 for a zero level, else round((c*f)^0.8 * 255), ties even.
std::uint8_t ChannelByte(double level, double factor);

// Colour of light of wavelength w (nm) as red, green and blue bytes.
void WavelengthToRGB(double w, std::uint8_t &red, std::uint8_t &green, std::uint8_t &blue);

// The same colour as a TColor (red + green*256 + blue*65536).
TColor WavelengthToColor(double w);
