// The spectrum window's texts for screen readers.
#include "app/WindowAccessibility.h"

#include "app/ulumera.h"

#include <QAccessible>
#include <QStringList>
#include <QWidget>
#include <cmath>

namespace {

constexpr double TenthsPerUnit = 10.0;

// The list joins its items with a separator every language reads as a pause.
const QString ListSeparator = QStringLiteral("; ");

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

QString ChartAccessibleDescription(int element, double low, double high, const TTextLookup &text)
{
    QStringList lines;
    for (int i = 1; i <= LineCount(element); ++i) {
        const double wavelength = LineWavelength(element, i);
        if (wavelength < low || wavelength > high)
            continue;
        lines << LineReadoutText(element, i, text);
    }
    if (lines.isEmpty())
        return text(QStringLiteral("No lines in view"), {});
    return text(QStringLiteral("Lines in view"), {lines.join(ListSeparator)});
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
