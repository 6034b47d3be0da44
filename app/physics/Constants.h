#pragma once
// Physical constants, CODATA 2018 (SI since 20 May 2019). h, c, e and k are exact by definition;
// the Rydberg constant and the proton-electron mass ratio are measured values with their last
// digits uncertain (R∞: 12 significant digits, 1.9 parts in 10^12; mp/me: 1836.15267343(11)).
namespace Physics {

// Speed of light in vacuum, m/s (exact).
constexpr double SpeedOfLight = 299792458.0;
// Planck constant, J s (exact).
constexpr double Planck = 6.62607015e-34;
// Elementary charge, C (exact); also joules per electronvolt.
constexpr double ElementaryCharge = 1.602176634e-19;
// Boltzmann constant, J/K (exact).
constexpr double Boltzmann = 1.380649e-23;
// Rydberg constant for an infinitely heavy nucleus, 1/m.
constexpr double RydbergInfinity = 10973731.568160;
// Proton mass over electron mass.
constexpr double ProtonElectronMassRatio = 1836.15267343;
// Rydberg constant of hydrogen: R∞ reduced by the electron-proton reduced mass,
// R_H = R∞ / (1 + me/mp) = 10,967,758.340 1/m.
constexpr double RydbergHydrogen = RydbergInfinity / (1.0 + 1.0 / ProtonElectronMassRatio);
// Wien's displacement constant, m K: b = h c / (k x) with x = 4.965114231744276... the root of
// x = 5 (1 - e^-x); CODATA 2018 gives 2.897771955e-3 m K (exact to the digits shown).
constexpr double WienDisplacement = 2.897771955e-3;

// Speed of light in km/s, for radial velocities.
constexpr double SpeedOfLightKms = SpeedOfLight / 1000.0;

} // namespace Physics
