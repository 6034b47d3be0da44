#pragma once
// What the lesson needs to know of the elements, supplied by its caller from the program's
// element data: which elements have visible lines (a list of atomic numbers), their symbols and
// English names, and their lines. The lesson itself holds no element data.
#include <QString>
#include <functional>
#include <vector>

// One visible line of an element.
struct TLessonLine
{
    double Wavelength = 0.0; // in air, nm
    // Relative intensity as the data give it: comparable only between lines of one spectrum.
    double Intensity = 0.0;
    bool Ionic = false; // a line of the singly charged ion ("X II") rather than the atom
};

// The lines of the element with the given atomic number (empty for one without lines).
using TLineLookup = std::function<std::vector<TLessonLine>(int atomicNumber)>;

// Symbol ("Hg") and English name ("Mercury") of the element with the given atomic number.
struct TElementNaming
{
    std::function<QString(int atomicNumber)> Symbol;
    std::function<QString(int atomicNumber)> Name;
};
