#pragma once
// The shift of a moving source's lines: the relativistic Doppler factor for motion along the line
// of sight, λobserved = λrest · sqrt((1 + β) / (1 - β)), β = v / c, v positive when the source
// moves away (redshift). The factor is a ratio of wavelengths, so it applies to air and vacuum
// wavelengths alike (the refractive index of air changes by less than 1e-7 over a shift of
// 30,000 km/s, far below the 0.01 nm of the data). The redshift z is the same factor less one:
// 1 + z = sqrt((1 + β) / (1 - β)), and back β = ((1 + z)² - 1) / ((1 + z)² + 1).
//
// Every function needs |v| < c (z > -1); the settings' limits (Ranges.h) keep far inside that.
namespace Physics {

double DopplerFactor(double kilometresPerSecond);
double ShiftedWavelength(double restNm, double kilometresPerSecond);
// The rest wavelength of an observed one.
double RestWavelength(double observedNm, double kilometresPerSecond);
double RedshiftFromVelocity(double kilometresPerSecond);
double VelocityFromRedshift(double z);

} // namespace Physics
