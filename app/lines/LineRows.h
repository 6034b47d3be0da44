#pragma once
// The line list: one row per line of an element within a view, with everything a worksheet asks
// of a line. Computed from the element data (app/data/Elements.h) through the physics
// (app/physics/): the photon's numbers from the vacuum wavelength (Photon.h), hydrogen's
// transitions from the Rydberg formula (Hydrogen.h), the strength in words as the readout gives it
// (app/views/LineStrength.h).
//
// A moving source shifts every line by one factor (app/physics/Doppler.h): the rows then carry the
// rest wavelength of the data and the shifted one the view shows; which lines are in the view, the
// colour and the photon's numbers follow the shifted wavelength. The factor 1 is a source at rest.
#include "app/physics/Hydrogen.h"
#include "app/physics/Photon.h"
#include "app/views/LineStrength.h"
#include "app/views/ViewDescription.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Wavelength tolerance, nm, within which a hydrogen line of the data is matched to its transition:
// twice the 0.01 nm of the data, and far less than the 1.4 nm between the nearest two visible
// Balmer lines.
constexpr double TransitionToleranceNm = 0.02;

struct TLineRow
{
    // The element and the line's place among its lines (ElementLines), for the readout.
    int AtomicNumber = 0;
    std::size_t Index = 0;
    // The wavelength in air the data give, and the one shown (the same times the shift factor).
    double RestAirNm = 0;
    double AirNm = 0;
    // "Na I".
    std::string Spectrum;
    // The intensity the data give, and against the strongest line of the same spectrum.
    int RelativeIntensity = 0;
    double RelativeStrength = 0;
    TLineStrengthClass Strength = TLineStrengthClass::Faint;
    // Vacuum wavelength, energy, frequency and wavenumber of the shown wavelength.
    Physics::TPhotonNumbers Photon;
    // Hydrogen's lines only: the levels of the transition.
    std::optional<Physics::THydrogenTransition> Transition;
    // The colour of light of the shown wavelength (WavelengthToColor): the line's colour in
    // emission, the colour missing from the rainbow in absorption.
    TColor Colour = 0;
};

// The lines of the band's element whose shown wavelength lies within low..high (both included; the
// two may come in either order), ascending. The type of the band does not change the rows: an
// absorption line is the same line as the emission line.
std::vector<TLineRow> LineRows(const TBandDescription &band, double low, double high,
                               double shiftFactor = 1.0);

// The row of the line nearest to `wavelengthNm` (shown wavelengths), or none for no rows.
std::optional<std::size_t> NearestRow(const std::vector<TLineRow> &rows, double wavelengthNm);
