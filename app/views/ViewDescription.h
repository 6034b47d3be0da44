#pragma once
// What the spectrum window shows, as a value: the window, the command line's pictures and every
// later view make one and hand it to the code that draws it, so a picture and the window always
// show the same thing.
//
// Today a view is one band (one element, emission or absorption) with two options. Later fields
// (several bands stacked, a velocity, a temperature) are added here with defaults that leave the
// view as it is now.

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

    bool operator==(const TViewDescription &) const = default;
};
