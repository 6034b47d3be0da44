#pragma once
// One axis of a chart as screen readers see it: a child of the chart's accessible object, over
// the axis' scale properties (the axis is drawn by the chart and is no widget of its own). It is
// named by the name its owner gives it (TScaleProps::AccessibleName) or else by its caption,
// described by the owner's description or else by its range and unit, and it covers the band
// between the plot's edge and the control's edge on its side. It counts as shown while its
// Visible property is set and the chart is shown.
#include <QAccessibleObject>

class TCustomDIdazi;
class TScaleProps;
struct TAxisModel;

class TAxisAccessible : public QAccessibleObject
{
public:
    explicit TAxisAccessible(TScaleProps *props);

    QAccessibleInterface *parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;
    QRect rect() const override;

    // The chart the axis belongs to (null once it has none).
    TCustomDIdazi *Chart() const;
    // The axis as the chart draws it: range, labels and the rectangle it is laid out in.
    const TAxisModel *DrawnModel() const;

private:
    TScaleProps *Props() const;
};

// The description of an axis its owner has not described: "low – high" and the unit (the
// inscript, without accelerator marks) when there is one.
QString AxisRangeDescription(const TAxisModel &model);
