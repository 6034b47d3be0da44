#pragma once
// The line table of the six elements of the window's element list and the wavelength colour
// rule. The table is generated at build time from app/data/elements.tsv (sources in
// app/data/LINES.md); the catalogue of every element is app/data/Elements.h.
#include "platform/Colors.h"

#include <cstdint>

constexpr int ElementCount = 6;
constexpr int MaxLinesPerElement = 30;
constexpr double VisibleLow = 380.0;
constexpr double VisibleHigh = 780.0;

// Row e (1..6) of the element list: slot 0 holds the line count, slots 1..30 the wavelengths in
// air in nanometres, ascending; unused slots are 0.
using TSpectralRow = double[MaxLinesPerElement + 1];
extern const TSpectralRow SpectralLineTable[ElementCount + 1];

// What line i of an element is, at index i - 1 of the element's row: its spectrum ("He I" for the
// neutral atom, "Sr II" for the singly charged ion) and its relative intensity as the measured
// data give it, comparable only between lines of the same spectrum.
struct TSpectralLineInfo
{
    const char *Spectrum;
    int RelativeIntensity;
};
extern const TSpectralLineInfo SpectralLineInfo[ElementCount + 1][MaxLinesPerElement];

// Number of lines of element e (1..6); 0 for any other element number.
int LineCount(int element);
// Wavelength i (1..LineCount) of element e; 0 for a line the element does not have.
double LineWavelength(int element, int i);
// Spectrum of line i of element e ("H I", "Sr II", ...); empty for a line the element does not
// have.
const char *LineSpectrum(int element, int i);
// Relative intensity of line i of element e; 0 for a line the element does not have.
int LineIntensity(int element, int i);

// Gamma step of one colour channel: 0 for a zero level, else round((c*f)^0.8 * 255), ties even.
std::uint8_t ChannelByte(double level, double factor);

// Colour of light of wavelength w (nm) as red, green and blue bytes.
void WavelengthToRGB(double w, std::uint8_t &red, std::uint8_t &green, std::uint8_t &blue);

// The same colour as a TColor (red + green*256 + blue*65536).
TColor WavelengthToColor(double w);
