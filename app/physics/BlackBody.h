#pragma once
// A glowing body's continuous spectrum: Planck's law, Wien's peak, the colour's name, and the
// brightness factor the continuum is drawn with.
//
// Wavelengths here are taken as given (nm): the continuum is drawn on the chart's wavelength axis,
// and the difference between air and vacuum (0.03 %) changes a radiance by less than 0.2 %.
#include <string>

namespace Physics {

// The visible range the continuum is scaled over, nm.
constexpr double VisibleLowNm = 380.0;
constexpr double VisibleHighNm = 780.0;

// Spectral radiance per wavelength, W / (m² sr nm):
// B(λ, T) = 2 h c² / λ⁵ / (exp(h c / (λ k T)) - 1). expm1 keeps the long-wavelength end exact;
// at very short wavelengths exp overflows to infinity and B is 0, as it should be.
double PlanckRadiance(double wavelengthNm, double kelvin);

// The wavelength of the maximum of B(λ, T), nm: b / T (Wien, b of Constants.h). It may lie
// outside the visible range (966 nm at 3,000 K).
double WienPeakNm(double kelvin);

// The brightness factor of the continuum at one wavelength: the spectral radiance relative to its
// maximum over 380..780 nm, r = B(λ, T) / max B, then the perceptual step f = r^(1/2.2). The rule
// colour's bytes are display values, and a display turns a value v into light v^2.2 (the sRGB
// curve, to within a few per cent); scaling the bytes by r^(1/2.2) therefore scales the light by
// r, so the band shows the physical ratio. B has one maximum in λ, so the maximum over the range is
// B at the Wien peak clamped into 380..780 nm: no sampling. Between 0 and 1; 1 at the brightest
// visible wavelength. 3,000 K: 0.27 at 380 nm, 1 at 780 nm; 20,000 K: 1 at 380 nm, 0.35 at 780 nm.
double ContinuumFactor(double wavelengthNm, double kelvin);
// The exponent of the perceptual step.
constexpr double DisplayGamma = 2.2;

// The colour a body of the temperature looks, in the astronomers' words for the star classes
// (Harvard classes, by their usual temperature bounds):
//   red          below 3,700 K      (class M)
//   orange       3,700 to 5,200 K   (class K)
//   yellow-white 5,200 to 7,500 K   (classes G and F; the Sun, 5,772 K)
//   white        7,500 to 10,000 K  (class A)
//   blue-white   10,000 K and above (classes B and O)
// A bound belongs to the hotter word.
enum class TGlowColour { Red, Orange, YellowWhite, White, BlueWhite };
constexpr double OrangeFromKelvin = 3700.0;
constexpr double YellowWhiteFromKelvin = 5200.0;
constexpr double WhiteFromKelvin = 7500.0;
constexpr double BlueWhiteFromKelvin = 10000.0;

TGlowColour GlowColour(double kelvin);
// "red", "orange", "yellow-white", "white", "blue-white".
std::string GlowColourWord(TGlowColour colour);

} // namespace Physics
