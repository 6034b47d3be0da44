#pragma once
// What the spectrum window shows, as a value: the window, the command line's pictures and every
// later view make one and hand it to the code that draws it, so a picture and the window always
// show the same thing.
//
// A view is one band (one element, emission or absorption, or the Sun's dark lines) with its
// options, or up to MaxBands bands stacked on one wavelength axis (compare, lesson). Every field's
// default leaves the view as the window has always shown it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Measure {
struct TSpectrum;
}

// One band of the view: an element's spectrum of one type.
struct TBandDescription
{
    // Atomic number (1..118) of the element; an element without visible lines shows none, and 0
    // is an empty band (a comparison band with nothing chosen yet).
    int AtomicNumber = 2;
    bool Emission = false;
    // A second element whose lines the band shows as well (a mixture); 0: none.
    int MixedWith = 0;
    // A band whose element the viewer must not learn (a lesson's unknown): labelled "?", and the
    // readout, the descriptions and the line list name its wavelengths only.
    bool Unknown = false;

    bool operator==(const TBandDescription &) const = default;
};

// At most this many bands are stacked in one view.
constexpr int MaxBands = 4;

struct TViewDescription
{
    // The first band (the top one when bands are stacked).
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
    // In a stack the Sun takes the first band; the others show their elements.
    bool Sun = false;
    // A measured spectrum drawn as a curve over the first band, scaled to its height; none: no
    // curve.
    std::shared_ptr<const Measure::TSpectrum> Measured;
    // Thicker lines for a projector: every line (not the continuum's stripes) ThickLineGrowth
    // pixels wider, at most MaxThickLineWidth (app/views/BandDrawing.h).
    bool ThickLines = false;
    // The bands stacked below the first (at most MaxBands - 1), sharing its wavelength axis. Empty:
    // the single band the window has always shown.
    std::vector<TBandDescription> MoreBands;

    // How many bands the view stacks (1 + MoreBands, at most MaxBands).
    int BandCount() const
    {
        const int more = static_cast<int>(MoreBands.size());
        return 1 + (more < MaxBands - 1 ? more : MaxBands - 1);
    }

    bool operator==(const TViewDescription &) const = default;
};
