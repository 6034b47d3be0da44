#include "chart/ChartAccessible.h"

#include "chart/AxisAccessible.h"
#include "chart/VEX_didazi.h"
#include "scale/ScaleAccessible.h"

namespace {

QAccessibleInterface *ChartInterface(const QString &, QObject *object)
{
    if (auto *chart = qobject_cast<TCustomDIdazi *>(object))
        return new TChartAccessible(chart);
    if (auto *props = qobject_cast<TScaleProps *>(object))
        return new TAxisAccessible(props);
    return nullptr;
}

} // namespace

TChartAccessible::TChartAccessible(TCustomDIdazi *chart)
    : QAccessibleWidget(chart, QAccessible::Chart)
{
}

// Layer by layer, the x axis before the y axis.
QList<TScaleProps *> TChartAccessible::ShownAxes() const
{
    const auto *chart = static_cast<const TCustomDIdazi *>(widget());
    QList<TScaleProps *> axes;
    for (int n = 1; n <= TCustomDIdazi::LayerCount; ++n) {
        for (TScaleProps *props : {static_cast<TScaleProps *>(chart->XScaleProps(n)),
                                   static_cast<TScaleProps *>(chart->YScaleProps(n))}) {
            if (props->Visible())
                axes << props;
        }
    }
    return axes;
}

int TChartAccessible::childCount() const
{
    return static_cast<int>(ShownAxes().size());
}

QAccessibleInterface *TChartAccessible::child(int index) const
{
    const QList<TScaleProps *> axes = ShownAxes();
    if (index < 0 || index >= axes.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(axes.at(index));
}

int TChartAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    return static_cast<int>(ShownAxes().indexOf(qobject_cast<TScaleProps *>(child->object())));
}

void InstallChartAccessibility()
{
    InstallScaleAccessibility();
    static const bool installed = [] {
        QAccessible::installFactory(ChartInterface);
        return true;
    }();
    (void)installed;
}
