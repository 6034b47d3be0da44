#include "app/data/Elements.h"

#include "app/data/SpectralLines.h"

#include <algorithm>
#include <cctype>

const TElementRecord *FindElement(int z)
{
    if (z < 1 || z > PeriodicElementCount)
        return nullptr;
    return &ElementRecords[z];
}

const TElementRecord *FindElementBySymbol(std::string_view symbol)
{
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    for (int z = 1; z <= PeriodicElementCount; ++z) {
        const std::string_view candidate(ElementRecords[z].Symbol);
        if (candidate.size() == symbol.size() &&
            std::equal(candidate.begin(), candidate.end(), symbol.begin(), same))
            return &ElementRecords[z];
    }
    return nullptr;
}

std::span<const TElementLine> ElementLines(int z)
{
    const TElementRecord *element = FindElement(z);
    if (!element)
        return {};
    return {ElementLineData + element->FirstLine, static_cast<std::size_t>(element->LineCount)};
}

bool HasVisibleLines(int z)
{
    return !ElementLines(z).empty();
}

std::vector<int> ElementsWithLines()
{
    std::vector<int> elements;
    for (int z = 1; z <= PeriodicElementCount; ++z)
        if (HasVisibleLines(z))
            elements.push_back(z);
    return elements;
}

int ClassicAtomicNumber(int element)
{
    return element >= 1 && element <= ElementCount ? ClassicAtomicNumbers[element] : 0;
}

int ClassicElementNumber(int z)
{
    for (int element = 1; element <= ElementCount; ++element)
        if (ClassicAtomicNumbers[element] == z)
            return element;
    return 0;
}

int IonisationStage(std::string_view spectrum)
{
    const std::size_t space = spectrum.rfind(' ');
    if (space == std::string_view::npos)
        return 0;
    const std::string_view numeral = spectrum.substr(space + 1);
    // The data hold I and II only; a longer run of I counts on.
    return std::all_of(numeral.begin(), numeral.end(), [](char c) { return c == 'I'; })
               ? static_cast<int>(numeral.size())
               : 0;
}

double RelativeStrength(std::span<const TElementLine> lines, std::size_t index)
{
    if (index >= lines.size())
        return 0.0;
    const std::string_view spectrum(lines[index].Spectrum);
    int strongest = 0;
    for (const TElementLine &line : lines)
        if (spectrum == line.Spectrum)
            strongest = std::max(strongest, line.RelativeIntensity);
    if (strongest <= 0)
        return 0.0;
    return static_cast<double>(lines[index].RelativeIntensity) / strongest;
}
