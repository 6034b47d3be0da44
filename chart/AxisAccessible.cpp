#include "chart/AxisAccessible.h"

#include "chart/VEX_didazi.h"
#include "scale/ScaleAccessible.h"

QString AxisRangeDescription(const TAxisModel &model)
{
    QString text = QStringLiteral("%1 \u2013 %2")
                       .arg(QString::number(model.RangeLow), QString::number(model.RangeHigh));
    const QString unit = PlainCaption(model.ScaleInscript);
    if (!unit.isEmpty())
        text += QLatin1Char(' ') + unit;
    return text;
}

TAxisAccessible::TAxisAccessible(TScaleProps *props) : QAccessibleObject(props) {}

TScaleProps *TAxisAccessible::Props() const
{
    return static_cast<TScaleProps *>(object());
}

TCustomDIdazi *TAxisAccessible::Chart() const
{
    return Props() ? qobject_cast<TCustomDIdazi *>(Props()->parent()) : nullptr;
}

const TAxisModel *TAxisAccessible::DrawnModel() const
{
    const TCustomDIdazi *chart = Chart();
    if (!chart)
        return nullptr;
    for (int n = 1; n <= TCustomDIdazi::LayerCount; ++n) {
        if (chart->XScaleProps(n) == Props())
            return &chart->XAxis(n).Model();
        if (chart->YScaleProps(n) == Props())
            return &chart->YAxis(n).Model();
    }
    return nullptr;
}

QAccessibleInterface *TAxisAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(Chart());
}

QString TAxisAccessible::text(QAccessible::Text t) const
{
    const TScaleProps *props = Props();
    if (!props)
        return QString();
    switch (t) {
    case QAccessible::Name:
        if (!props->AccessibleName().isEmpty())
            return props->AccessibleName();
        if (const QString caption = PlainCaption(props->Caption()); !caption.isEmpty())
            return caption;
        return PlainCaption(props->ScaleInscript());
    case QAccessible::Description:
        if (!props->AccessibleDescription().isEmpty())
            return props->AccessibleDescription();
        return AxisRangeDescription(props->Model());
    default:
        return QString();
    }
}

QAccessible::State TAxisAccessible::state() const
{
    QAccessible::State s;
    const TCustomDIdazi *chart = Chart();
    s.invisible = !Props() || !Props()->Visible() || !chart || !chart->isVisible();
    s.offscreen = s.invisible;
    return s;
}

QRect TAxisAccessible::rect() const
{
    const TCustomDIdazi *chart = Chart();
    const TAxisModel *model = DrawnModel();
    if (!chart || !model)
        return QRect();
    // From the base line outward to the control's edge, along the plot.
    const int axis = model->AxisPosition(0, 0);
    const int first = model->IsVertical() ? model->MarginTop : model->MarginLeft;
    const int last = model->IsVertical() ? model->Height - model->MarginBottom - 1
                                         : model->Width - model->MarginRight - 1;
    QRect area;
    switch (model->ScaleType) {
    case sctXT:
        area = QRect(QPoint(first, axis), QPoint(last, model->Height - 1));
        break;
    case sctXB:
        area = QRect(QPoint(first, 0), QPoint(last, axis));
        break;
    case sctYR:
        area = QRect(QPoint(0, first), QPoint(axis, last));
        break;
    case sctYL:
        area = QRect(QPoint(axis, first), QPoint(model->Width - 1, last));
        break;
    }
    area = area.normalized().intersected(chart->rect());
    return QRect(chart->mapToGlobal(area.topLeft()), area.size());
}
