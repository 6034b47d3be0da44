#pragma once
// What the spectrum window shows, as a value: the window, the command line's pictures and every
// later view make one and hand it to the code that draws it, so a picture and the window always
// show the same thing.
//
// A view is one band (one element, emission or absorption, or the Sun's dark lines) with its
// options. Every field's default leaves the view as the window has always shown it.
#include <optional>

// One band of the view: an element's spectrum of one type.
struct TBandDescription
{
    // Atomic number (1..118) of the element; an element without visible lines shows none.
    int AtomicNumber = 2;
    bool Emission = false;

    bool operator==(const TBandDescription &) const = default;
};

struct TViewDescription
{
    TBandDescription Band;
    // Each line drawn with a weight that follows its relative intensity (app/views/LineStrength.h);
    // off: every line at full strength.
    bool LineStrength = false;
    // Emission lines on black, as a hand spectroscope shows them; off: on the chart's white.
    bool Dark = false;
    // The temperature of a glowing body, K: an absorption band's background is the visible part of
    // its continuous spectrum (app/physics/BlackBody.h). None: the rainbow of the colour rule.
    std::optional<double> Temperature;
    // The source's radial velocity, km/s, positive away from the observer: every line is shifted
    // by the relativistic Doppler factor (app/physics/Doppler.h); a line shifted out of the
    // visible range leaves the band.
    double Velocity = 0.0;
    // The Sun: the continuum at SunTemperature (unless Temperature says otherwise) with the
    // Fraunhofer dark lines labelled with their letters, in place of the element's band.
    bool Sun = false;

    bool operator==(const TViewDescription &) const = default;
};
