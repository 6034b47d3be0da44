#pragma once
// A line's wavelength in air and in vacuum, and its photon's energy, frequency and wavenumber.
//
// Air and vacuum: the IAU standard (Morton 2000, after Ciddor's standard air: 15 °C, 101,325 Pa,
// 0.03 % CO2, dry): n = 1 + 8.34254e-5 + 2.406147e-2 / (130 - s²) + 1.5998e-4 / (38.9 - s²),
// with s = 1/λvac in 1/µm (10^4/λvac in Å). λair = λvac / n(λvac). The formula is written in the
// vacuum wavelength, so the way from air to vacuum solves λvac = λair · n(λvac) by fixed-point
// iteration from λvac = λair: each step shrinks the error by λ·|dn/dλ| < 2e-5, so three steps
// reach the last bit of a double; the loop stops when a step changes nothing (at most 8 steps).
// By the IAU convention wavelengths below 200 nm are vacuum wavelengths in every table, and the
// formula has poles there (s² = 38.9 at 160 nm), so both conversions leave them unchanged.
//
// Photon quantities are computed from the VACUUM wavelength: E = h c / λ, ν = c / λ,
// ν̃ = 1 / λ, with the exact CODATA 2018 h, c and e of Constants.h.
//
// Digits shown: the line data give air wavelengths to 0.01 nm, so a wavelength in 380..780 nm
// carries five significant digits (±0.005 nm is 0.6 to 1.3 parts in 10^5). Every derived number
// is shown with the same five significant digits, no more: energy in eV with 4 decimals
// (1.8887 eV), frequency in THz with 2 decimals (456.68 THz), wavenumber in 1/cm with none
// (15233 cm⁻¹), vacuum wavelength in nm with 2 decimals. More digits would claim a precision the
// data do not have; fewer would lose what they do have.
namespace Physics {

// Below this wavelength (nm) air and vacuum wavelengths are the same by convention.
constexpr double AirVacuumLowerLimitNm = 200.0;

// Decimals each quantity is shown with (see above).
constexpr int WavelengthDecimals = 2;
constexpr int EnergyDecimals = 4;
constexpr int FrequencyDecimals = 2;
constexpr int WavenumberDecimals = 0;

// Refractive index of standard air at the given vacuum wavelength (nm), IAU formula.
double AirRefractiveIndex(double vacuumNm);
// Vacuum wavelength (nm) of an air wavelength (nm), and the reverse.
double AirToVacuum(double airNm);
double VacuumToAir(double vacuumNm);

// Photon energy in eV, frequency in THz and wavenumber in 1/cm, from the vacuum wavelength (nm).
double PhotonEnergyEv(double vacuumNm);
double FrequencyTHz(double vacuumNm);
double WavenumberPerCm(double vacuumNm);

// All of a line's numbers at once, from its air wavelength.
struct TPhotonNumbers
{
    double AirNm = 0;
    double VacuumNm = 0;
    double EnergyEv = 0;
    double FrequencyTHz = 0;
    double WavenumberPerCm = 0;
};
TPhotonNumbers PhotonNumbersFromAir(double airNm);

} // namespace Physics
