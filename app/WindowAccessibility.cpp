// The spectrum window's texts for screen readers.
#include "app/WindowAccessibility.h"

#include "app/data/Elements.h"
#include "app/views/LineStrength.h"
#include "translate/Lingovox2000.h"

#include <QAccessible>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

constexpr double TenthsPerUnit = 10.0;

// The list joins its items with a separator every language reads as a pause; the few strongest
// lines, which carry no strength of their own, with a shorter one.
const QString ListSeparator = QStringLiteral("; ");
const QString StrongestSeparator = QStringLiteral(", ");

} // namespace

std::function<void(QAccessibleEvent *event)> AnnounceAccessibleChange =
    [](QAccessibleEvent *event) { QAccessible::updateAccessibility(event); };

QString ViewNumberText(double value, const TTextLookup &text)
{
    const double tenths = std::nearbyint(value * TenthsPerUnit);
    if (std::fmod(tenths, TenthsPerUnit) == 0)
        return QString::number(tenths / TenthsPerUnit, 'f', 0);
    return text(QStringLiteral("View number"), SplitNumber(tenths / TenthsPerUnit, 1));
}

QString ChartAccessibleName(const QString &element, bool emission, double low, double high,
                            const TTextLookup &text)
{
    const QString type =
        text(emission ? QStringLiteral("Emission name") : QStringLiteral("Absorption name"), {});
    return text(QStringLiteral("Chart name"),
                {element, type, ViewNumberText(low, text), ViewNumberText(high, text)});
}

std::vector<std::size_t> StrongestLines(int z, double low, double high)
{
    const auto lines = ElementLines(z);
    std::vector<std::size_t> strong;
    int stage = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].Wavelength < low || lines[i].Wavelength > high ||
            LineStrengthClass(RelativeStrength(lines, i)) != TLineStrengthClass::Strong)
            continue;
        const int lineStage = IonisationStage(lines[i].Spectrum);
        if (stage == 0 || lineStage < stage) {
            stage = lineStage;
            strong.clear();
        }
        if (lineStage == stage)
            strong.push_back(i);
    }
    // Strongest first; as strong, in order of wavelength.
    std::stable_sort(strong.begin(), strong.end(), [&lines](std::size_t a, std::size_t b) {
        return RelativeStrength(lines, a) > RelativeStrength(lines, b);
    });
    if (strong.size() > static_cast<std::size_t>(MaxStrongestLines))
        strong.resize(MaxStrongestLines);
    return strong;
}

QString ChartAccessibleDescription(int z, double low, double high, const TTextLookup &text)
{
    const auto lines = ElementLines(z);
    QStringList inView;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].Wavelength >= low && lines[i].Wavelength <= high)
            inView << LineReadoutText(z, i, text);
    if (inView.isEmpty())
        return text(QStringLiteral("No lines in view"), {});
    const QString all = text(QStringLiteral("Lines in view"), {inView.join(ListSeparator)});
    QStringList strongest;
    for (std::size_t i : StrongestLines(z, low, high))
        strongest << LineNameText(z, i, text);
    // A view of faint lines only has no strongest ones to name.
    if (strongest.isEmpty())
        return all;
    // Two translated parts: together they keep the bound of one translated text.
    return TLingovox2000::BoundedText(
        text(QStringLiteral("Strongest lines"), {strongest.join(StrongestSeparator)}) +
        ListSeparator + all);
}

void SetAccessibleName(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() == name)
        return;
    widget->setAccessibleName(name);
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    AnnounceAccessibleChange(&event);
}

void SetAccessibleDescription(QWidget *widget, const QString &description)
{
    if (widget->accessibleDescription() == description)
        return;
    widget->setAccessibleDescription(description);
    QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
    AnnounceAccessibleChange(&event);
}

QString ScaleRangeText(double low, double high, const TTextLookup &text)
{
    return text(QStringLiteral("Scale range"),
                {ViewNumberText(low, text), ViewNumberText(high, text)});
}

QString UnknownBandDescription(const TBandDescription &band, double low, double high,
                               const TTextLookup &text)
{
    std::vector<double> seen;
    for (const int z : {band.AtomicNumber, band.MixedWith}) {
        if (z == 0)
            continue;
        for (const TElementLine &line : ElementLines(z))
            if (line.Wavelength >= low && line.Wavelength <= high)
                seen.push_back(line.Wavelength);
    }
    if (seen.empty())
        return text(QStringLiteral("No lines in view"), {});
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    QStringList inView;
    for (const double wavelength : seen)
        inView << text(QStringLiteral("Wavelength said"), SplitNumber(wavelength, 2));
    return text(QStringLiteral("Lines in view"), {inView.join(ListSeparator)});
}
