#pragma once
// The chart as screen readers see it: a chart object whose name and description are the ones
// its owner gives it (accessibleName, accessibleDescription; setting either announces the
// change), with the scales it shows as its children.
#include <QAccessibleWidget>
#include <QList>

class TCustomDIdazi;
class TScale;

class TChartAccessible : public QAccessibleWidget
{
public:
    explicit TChartAccessible(TCustomDIdazi *chart);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<TScale *> ShownScales() const;
};

// Makes every chart and scale answer through these interfaces; installing more than once does
// nothing.
void InstallChartAccessibility();
