#pragma once
// The element catalogue: the 118 elements of the periodic table, each with its symbol, the key of
// its name in the language files (its English name, "Sodium"), its cell in the periodic table and
// the visible lines the measured data give it. Generated at build time from app/data/periodic.tsv
// and app/data/elements.tsv (sources and selection in app/data/LINES.md); 92 elements have
// visible lines. The six elements of the window's element list are elements 1..6 of
// app/data/SpectralLines.h; ClassicAtomicNumber maps them here.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

constexpr int PeriodicElementCount = 118;
// The periodic table as it is laid out: periods 1 to 7 in rows 1 to 7, groups 1 to 18 in
// columns 1 to 18, an empty row 8, and the lanthanides (Ce..Lu) and actinides (Th..Lr) in rows 9
// and 10 under columns 4 to 17.
constexpr int PeriodicRows = 10;
constexpr int PeriodicColumns = 18;

// One visible line: wavelength in air (nm), spectrum ("Na I" the neutral atom, "Na II" the singly
// charged ion) and the relative intensity the source gives, comparable only within one spectrum.
struct TElementLine
{
    double Wavelength;
    const char *Spectrum;
    int RelativeIntensity;
};

struct TElementRecord
{
    int AtomicNumber;
    const char *Symbol;
    // The key of the element's name in the language files.
    const char *NameKey;
    // The element's cell in the periodic table (1-based).
    int Row;
    int Column;
    // Where its lines start in ElementLineData, and how many there are (ascending wavelengths).
    int FirstLine;
    int LineCount;
};

extern const TElementLine ElementLineData[];
extern const TElementRecord ElementRecords[PeriodicElementCount + 1];
// Atomic number of element e (1..6) of the window's element list; index 0 unused.
extern const int ClassicAtomicNumbers[];

// The element of atomic number z; nullptr outside 1..118.
const TElementRecord *FindElement(int z);
// The element whose symbol is `symbol` (letter case ignored); nullptr for none.
const TElementRecord *FindElementBySymbol(std::string_view symbol);
// The visible lines of element z, ascending; empty for an element without any.
std::span<const TElementLine> ElementLines(int z);
bool HasVisibleLines(int z);
// The atomic numbers of the elements with visible lines, ascending.
std::vector<int> ElementsWithLines();

// Element number e (1..6) of the window's element list to its atomic number; 0 for others.
int ClassicAtomicNumber(int element);
// The other way round: the element-list number of atomic number z, 0 when it is not listed.
int ClassicElementNumber(int z);

// 1 for the neutral atom ("Na I"), 2 for the singly charged ion ("Na II"), ...
int IonisationStage(std::string_view spectrum);

// Line `index` of `lines` against the strongest line of the same spectrum among `lines`: 1 for
// that line, down to 0 for intensity 0. Intensities of different spectra are measured in
// different sources and are never compared.
double RelativeStrength(std::span<const TElementLine> lines, std::size_t index);
