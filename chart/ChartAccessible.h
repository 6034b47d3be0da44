#pragma once
// The chart as screen readers see it: a chart object whose name and description are the ones
// its owner gives it (accessibleName, accessibleDescription; setting either announces the
// change), with the axes it shows as its children (TAxisAccessible, over their scale
// properties).
#include <QAccessibleWidget>
#include <QList>

class TCustomDIdazi;
class TScaleProps;

class TChartAccessible : public QAccessibleWidget
{
public:
    explicit TChartAccessible(TCustomDIdazi *chart);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<TScaleProps *> ShownAxes() const;
};

// Makes every chart, chart axis and stand-alone scale answer through their interfaces;
// installing more than once does nothing.
void InstallChartAccessibility();
