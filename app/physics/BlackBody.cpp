// Planck's law and what the window makes of it.
#include "app/physics/BlackBody.h"

#include "app/physics/Constants.h"

#include <algorithm>
#include <cmath>

namespace Physics {

double PlanckRadiance(double wavelengthNm, double kelvin)
{
    const double lambda = wavelengthNm * 1e-9;
    const double x = Planck * SpeedOfLight / (lambda * Boltzmann * kelvin);
    const double perMetre =
        2.0 * Planck * SpeedOfLight * SpeedOfLight / std::pow(lambda, 5) / std::expm1(x);
    return perMetre * 1e-9;
}

double WienPeakNm(double kelvin)
{
    return WienDisplacement / kelvin * 1e9;
}

double ContinuumFactor(double wavelengthNm, double kelvin)
{
    const double brightest = std::clamp(WienPeakNm(kelvin), VisibleLowNm, VisibleHighNm);
    const double maximum = PlanckRadiance(brightest, kelvin);
    if (!(maximum > 0.0))
        return 0.0;
    const double ratio = std::clamp(PlanckRadiance(wavelengthNm, kelvin) / maximum, 0.0, 1.0);
    return std::pow(ratio, 1.0 / DisplayGamma);
}

TGlowColour GlowColour(double kelvin)
{
    if (kelvin >= BlueWhiteFromKelvin)
        return TGlowColour::BlueWhite;
    if (kelvin >= WhiteFromKelvin)
        return TGlowColour::White;
    if (kelvin >= YellowWhiteFromKelvin)
        return TGlowColour::YellowWhite;
    if (kelvin >= OrangeFromKelvin)
        return TGlowColour::Orange;
    return TGlowColour::Red;
}

std::string GlowColourWord(TGlowColour colour)
{
    switch (colour) {
    case TGlowColour::Red:
        return "red";
    case TGlowColour::Orange:
        return "orange";
    case TGlowColour::YellowWhite:
        return "yellow-white";
    case TGlowColour::White:
        return "white";
    case TGlowColour::BlueWhite:
        return "blue-white";
    }
    return {};
}

} // namespace Physics
