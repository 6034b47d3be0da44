#include "chart/ChartAccessible.h"

#include "chart/VEX_didazi.h"
#include "scale/ScaleAccessible.h"

namespace {

QAccessibleInterface *ChartInterface(const QString &, QObject *object)
{
    if (auto *chart = qobject_cast<TCustomDIdazi *>(object))
        return new TChartAccessible(chart);
    return nullptr;
}

} // namespace

TChartAccessible::TChartAccessible(TCustomDIdazi *chart)
    : QAccessibleWidget(chart, QAccessible::Chart)
{
}

QList<TScale *> TChartAccessible::ShownScales() const
{
    const auto *chart = static_cast<const TCustomDIdazi *>(widget());
    QList<TScale *> scales;
    for (int n = 1; n <= TCustomDIdazi::LayerCount; ++n) {
        for (TScale *scale : {chart->XScale(n), chart->YScale(n)}) {
            if (scale->Visible())
                scales << scale;
        }
    }
    return scales;
}

int TChartAccessible::childCount() const
{
    return static_cast<int>(ShownScales().size());
}

QAccessibleInterface *TChartAccessible::child(int index) const
{
    const QList<TScale *> scales = ShownScales();
    if (index < 0 || index >= scales.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(scales.at(index));
}

int TChartAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    return static_cast<int>(ShownScales().indexOf(qobject_cast<TScale *>(child->object())));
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
