#pragma once
// The scale as screen readers see it: named by its caption (or the accessible name its owner
// gives it) and describing its range (or the accessible description its owner gives it). A scale
// a chart draws is no window of its own; it counts as shown while its Visible property is set.
#include <QAccessibleWidget>

class TScale;

class TScaleAccessible : public QAccessibleWidget
{
public:
    explicit TScaleAccessible(TScale *scale);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

private:
    TScale *Scale() const;
};

// A caption as screen readers hear it: without its accelerator marks ("&&" stays one "&"),
// trimmed.
QString PlainCaption(QString caption);

// Makes every scale answer through TScaleAccessible; installing more than once does nothing.
void InstallScaleAccessibility();
