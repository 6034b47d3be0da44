#include "scale/ScaleAccessible.h"

#include "scale/VEX_Scale.h"

namespace {

QAccessibleInterface *ScaleInterface(const QString &, QObject *object)
{
    if (auto *scale = qobject_cast<TScale *>(object))
        return new TScaleAccessible(scale);
    return nullptr;
}

} // namespace

QString PlainCaption(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption.trimmed();
}

TScaleAccessible::TScaleAccessible(TScale *scale)
    : QAccessibleWidget(scale, QAccessible::StaticText)
{
}

TScale *TScaleAccessible::Scale() const
{
    return static_cast<TScale *>(widget());
}

QString TScaleAccessible::text(QAccessible::Text t) const
{
    const TScale *scale = Scale();
    switch (t) {
    case QAccessible::Name:
        if (!scale->accessibleName().isEmpty())
            return scale->accessibleName();
        return PlainCaption(scale->Caption());
    case QAccessible::Description:
        if (!scale->accessibleDescription().isEmpty())
            return scale->accessibleDescription();
        return QStringLiteral("%1 \u2013 %2")
            .arg(QString::number(scale->RangeLow()), QString::number(scale->RangeHigh()));
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State TScaleAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const TScale *scale = Scale();
    if (scale->Embedded()) {
        const QWidget *chart = scale->parentWidget();
        s.invisible = !scale->Visible() || !chart || !chart->isVisible();
        s.offscreen = s.invisible;
    }
    return s;
}

void InstallScaleAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ScaleInterface);
        return true;
    }();
    (void)installed;
}
