#pragma once
// A TUrlLab as screen readers see it: a link named by its caption, whose press action opens it
// as a click does.
#include <QAccessibleWidget>

class TUrlLab;

class TUrlLabAccessible : public QAccessibleWidget
{
public:
    explicit TUrlLabAccessible(TUrlLab *label);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};

// Makes every TUrlLab answer through TUrlLabAccessible; installing more than once does nothing.
void InstallUrlLabAccessibility();
