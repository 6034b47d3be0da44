// The spectrum window's texts for screen readers.
#include "app/WindowAccessibility.h"

#include "app/data/Elements.h"
#include "app/views/LineStrength.h"
#include "chart/ChartScaleProps.h"
#include "translate/Lingovox2000.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

constexpr double TenthsPerUnit = 10.0;

// The list joins its items with a separator every language reads as a pause; the few strongest
// lines, which carry no strength of their own, with a shorter one.
const QString ListSeparator = QStringLiteral("; ");
const QString StrongestSeparator = QStringLiteral(", ");

} // namespace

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
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void SetAccessibleDescription(QWidget *widget, const QString &description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

void SetAccessibleDescription(TScaleProps *axis, const QString &description)
{
    if (axis->AccessibleDescription() == description)
        return;
    axis->SetAccessibleDescription(description);
    QAccessibleEvent event(axis, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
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

namespace {

// The application's children: the shown top-level windows, in the order the toolkit lists them.
// Qt's own application object lists hidden windows too, so a closed dialog stayed in the tree.
class TApplicationAccessible : public QAccessibleApplication
{
public:
    int childCount() const override { return static_cast<int>(ShownWindows().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QObject *> windows = ShownWindows();
        if (index < 0 || index >= windows.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(windows.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        return static_cast<int>(ShownWindows().indexOf(child->object()));
    }

private:
    static QList<QObject *> ShownWindows()
    {
        QList<QObject *> shown;
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (!window->isVisible() || window->type() == Qt::Popup ||
                window->type() == Qt::Desktop)
                continue;
            if (QAccessibleInterface *root = window->accessibleRoot(); root && root->object())
                shown << root->object();
        }
        return shown;
    }
};

QAccessibleInterface *WindowInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("QApplication") && object == QCoreApplication::instance())
        return new TApplicationAccessible;
    if (className == QLatin1String("TFrmLumera") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallWindowAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(WindowInterface);
        // An application interface made before the factory was installed is replaced.
        if (QCoreApplication::instance()) {
            QAccessibleInterface *application =
                QAccessible::queryAccessibleInterface(QCoreApplication::instance());
            if (application && !dynamic_cast<TApplicationAccessible *>(application))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(application));
        }
        return true;
    }();
    (void)installed;
}
