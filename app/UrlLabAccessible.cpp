#include "app/UrlLabAccessible.h"

#include "app/VEX_urllab.h"

namespace {

QAccessibleInterface *UrlLabInterface(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<TUrlLab *>(object))
        return new TUrlLabAccessible(label);
    return nullptr;
}

} // namespace

TUrlLabAccessible::TUrlLabAccessible(TUrlLab *label) : QAccessibleWidget(label, QAccessible::Link)
{
}

QString TUrlLabAccessible::text(QAccessible::Text t) const
{
    const auto *label = static_cast<const TUrlLab *>(widget());
    switch (t) {
    case QAccessible::Name:
        return label->accessibleName().isEmpty() ? label->Caption() : label->accessibleName();
    case QAccessible::Value:
        return label->URL();
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList TUrlLabAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (widget()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void TUrlLabAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && widget()->isEnabled()) {
        static_cast<TUrlLab *>(widget())->Activate();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

void InstallUrlLabAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(UrlLabInterface);
        return true;
    }();
    (void)installed;
}
