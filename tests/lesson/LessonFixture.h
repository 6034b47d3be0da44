#pragma once
// Element data for the lesson's tests: the elements with visible lines in the program's line
// data (atomic number and symbol, from the every-element table), and the English names of the
// elements the answer-key test prints.
#include "app/lesson/LessonElements.h"
#include "app/lesson/LessonRound.h"

#include <QString>
#include <QStringList>
#include <map>
#include <ostream>
#include <vector>

struct TFixtureElement
{
    int AtomicNumber;
    const char *Symbol;
};

// The 92 elements of the data that have visible lines.
inline const TFixtureElement ElementsOfTheData[] = {
    {1, "H"},   {2, "He"},  {3, "Li"},  {4, "Be"},  {5, "B"},   {6, "C"},   {7, "N"},   {8, "O"},
    {9, "F"},   {10, "Ne"}, {11, "Na"}, {12, "Mg"}, {13, "Al"}, {14, "Si"}, {15, "P"},  {16, "S"},
    {17, "Cl"}, {18, "Ar"}, {19, "K"},  {20, "Ca"}, {21, "Sc"}, {22, "Ti"}, {23, "V"},  {24, "Cr"},
    {25, "Mn"}, {26, "Fe"}, {27, "Co"}, {28, "Ni"}, {29, "Cu"}, {30, "Zn"}, {31, "Ga"}, {32, "Ge"},
    {33, "As"}, {34, "Se"}, {35, "Br"}, {36, "Kr"}, {37, "Rb"}, {38, "Sr"}, {39, "Y"},  {40, "Zr"},
    {41, "Nb"}, {42, "Mo"}, {43, "Tc"}, {44, "Ru"}, {45, "Rh"}, {46, "Pd"}, {47, "Ag"}, {48, "Cd"},
    {49, "In"}, {50, "Sn"}, {51, "Sb"}, {52, "Te"}, {53, "I"},  {54, "Xe"}, {55, "Cs"}, {56, "Ba"},
    {57, "La"}, {58, "Ce"}, {59, "Pr"}, {60, "Nd"}, {61, "Pm"}, {62, "Sm"}, {63, "Eu"}, {64, "Gd"},
    {65, "Tb"}, {66, "Dy"}, {67, "Ho"}, {68, "Er"}, {69, "Tm"}, {70, "Yb"}, {71, "Lu"}, {72, "Hf"},
    {73, "Ta"}, {74, "W"},  {75, "Re"}, {76, "Os"}, {77, "Ir"}, {78, "Pt"}, {79, "Au"}, {80, "Hg"},
    {81, "Tl"}, {82, "Pb"}, {83, "Bi"}, {84, "Po"}, {86, "Rn"}, {88, "Ra"}, {89, "Ac"}, {90, "Th"},
    {91, "Pa"}, {92, "U"},  {93, "Np"}, {95, "Am"}};

inline std::vector<int> AtomicNumbersOfTheData()
{
    std::vector<int> numbers;
    for (const TFixtureElement &e : ElementsOfTheData)
        numbers.push_back(e.AtomicNumber);
    return numbers;
}

inline QString FixtureSymbol(int z)
{
    for (const TFixtureElement &e : ElementsOfTheData)
        if (e.AtomicNumber == z)
            return QString::fromLatin1(e.Symbol);
    return QStringLiteral("?");
}

inline QString FixtureName(int z)
{
    static const std::map<int, const char *> names = {
        {1, "Hydrogen"}, {2, "Helium"},     {3, "Lithium"},    {4, "Beryllium"}, {10, "Neon"},
        {11, "Sodium"},  {18, "Argon"},     {19, "Potassium"}, {20, "Calcium"},  {29, "Copper"},
        {36, "Krypton"}, {38, "Strontium"}, {54, "Xenon"},     {56, "Barium"},   {80, "Mercury"}};
    const auto found = names.find(z);
    return found == names.end() ? QStringLiteral("?") : QString::fromLatin1(found->second);
}

inline TElementNaming FixtureNaming()
{
    return {FixtureSymbol, FixtureName};
}

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const TPuzzle &puzzle, std::ostream *os)
{
    for (const int z : puzzle.Elements)
        *os << FixtureSymbol(z).toStdString() << ' ';
    *os << (puzzle.Kind == TPuzzleKind::pkEmission ? "emission" : "absorption");
}
