#pragma once
// The element catalogue (app/data/Elements.h) handed to the libraries that hold no element data
// of their own: the reference lines the measured-spectrum identification matches peaks against,
// and the elements, names and lines the lesson draws its puzzles from.
#include "app/WavelengthReadout.h"
#include "app/lesson/LessonElements.h"
#include "app/measure/ReferenceLines.h"

#include <vector>

// Every visible line of every element of the catalogue, by atomic number and then wavelength.
std::vector<Measure::TReferenceLine> CatalogueReferenceLines();

// The lesson's view of the catalogue: the lines of an element (ionic for a spectrum past the
// neutral atom's), empty for an element without visible lines or outside 1..118.
std::vector<TLessonLine> CatalogueLessonLines(int atomicNumber);

// Symbols from the catalogue, names in the language of `text` (through the language files'
// translation of each element's name key; English for a lookup that returns the key).
TElementNaming CatalogueNaming(const TTextLookup &text);
