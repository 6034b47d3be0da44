#include "app/CatalogueWiring.h"

#include "app/ElementNames.h"
#include "app/data/Elements.h"

std::vector<Measure::TReferenceLine> CatalogueReferenceLines()
{
    std::vector<Measure::TReferenceLine> lines;
    for (const int z : ElementsWithLines()) {
        const char *symbol = FindElement(z)->Symbol;
        for (const TElementLine &line : ElementLines(z))
            lines.push_back(
                {z, symbol, line.Wavelength, line.Spectrum, double(line.RelativeIntensity)});
    }
    return lines;
}

std::vector<TLessonLine> CatalogueLessonLines(int atomicNumber)
{
    std::vector<TLessonLine> lines;
    if (!FindElement(atomicNumber))
        return lines;
    for (const TElementLine &line : ElementLines(atomicNumber))
        lines.push_back(
            {line.Wavelength, double(line.RelativeIntensity), IonisationStage(line.Spectrum) > 1});
    return lines;
}

TElementNaming CatalogueNaming(const TTextLookup &text)
{
    return {[](int z) {
                const TElementRecord *element = FindElement(z);
                return element ? QString::fromLatin1(element->Symbol) : QString();
            },
            [text](int z) { return ElementName(z, text); }};
}
