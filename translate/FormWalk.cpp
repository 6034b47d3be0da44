// The walk over a window's components that replaces every text marked with the caption prefix.
//
// Qt's property system is the type information: an object's published properties are its
// Q_PROPERTYs in meta-object order. Kinds: QString is a string, QStringList a string list,
// QList<QObject*> a collection, a pointer to a QObject subclass an object reference; everything
// else is left alone. A class can exclude properties that only mirror another one (a drop-down
// list's current text mirrors its items) with Q_CLASSINFO("UntranslatedProperties", "a,b"), and
// a class whose objects hang off a component's object property and carry texts of their own (the
// chart's scale settings) asks to be searched with Q_CLASSINFO("TranslatedInside", "true"), which
// its descendants inherit.
#include "translate/Lingovox2000.h"

#include <QMetaProperty>
#include <QObject>
#include <QPointer>

namespace {

const char *const UntranslatedPropertiesInfo = "UntranslatedProperties";
const char *const TranslatedInsideInfo = "TranslatedInside";
const char *const ComponentNameProperty = "objectName";

bool IsCollection(const QMetaType &type)
{
    return type == QMetaType::fromType<QObjectList>();
}

bool IsObjectReference(const QMetaType &type)
{
    return type.flags().testFlag(QMetaType::PointerToQObject);
}

// Objects whose class (or a base class) is marked TranslatedInside, such as the chart's
// scale-property objects, which carry the scale captions.
bool IsTranslatedInside(const QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfClassInfo(TranslatedInsideInfo);
    return index >= 0 && qstrcmp(meta->classInfo(index).value(), "true") == 0;
}

bool IsUntranslated(const QObject *object, const QMetaProperty &property)
{
    const QMetaObject *meta = object->metaObject();
    const QByteArrayView name(property.name());
    for (int i = 0; i < meta->classInfoCount(); ++i) {
        const QMetaClassInfo info = meta->classInfo(i);
        if (qstrcmp(info.name(), UntranslatedPropertiesInfo) != 0)
            continue;
        for (const QByteArray &listed : QByteArray(info.value()).split(','))
            if (listed.trimmed() == name)
                return true;
    }
    return false;
}

// The objects an object publishes through its properties: they are sub-objects reached by the
// property rules, not components of their own, even when they are its children.
QSet<const QObject *> PublishedSubObjects(const QObject *object)
{
    QSet<const QObject *> published;
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isReadable())
            continue;
        const QMetaType type = property.metaType();
        if (IsObjectReference(type)) {
            published.insert(property.read(object).value<QObject *>());
        } else if (IsCollection(type)) {
            for (const QObject *item : property.read(object).value<QObjectList>())
                published.insert(item);
        }
    }
    return published;
}

} // namespace

bool TLingovox2000::HasPrefix(const QString &text) const
{
    return text.startsWith(prefix_, Qt::CaseSensitive);
}

void TLingovox2000::TranslateComponent(QObject *component)
{
    if (!component)
        return;
    TranslateObject(component);
    const QSet<const QObject *> published = PublishedSubObjects(component);
    // Translating a property may rebuild a control's children, so hold the owned ones weakly.
    QList<QPointer<QObject>> owned;
    for (QObject *child : component->children()) {
        if (!published.contains(child))
            owned.append(child);
    }
    for (const QPointer<QObject> &child : std::as_const(owned)) {
        if (child)
            TranslateComponent(child);
    }
}

void TLingovox2000::TranslateObject(QObject *object)
{
    if (!object)
        return;
    if (OnTranslateObject) {
        bool translate = true;
        OnTranslateObject(this, object, translate);
        if (!translate)
            return;
    }
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        TranslateProperty(object, meta->property(i));
}

void TLingovox2000::TranslateProperty(QObject *object, const QMetaProperty &property)
{
    if (!object || !property.isReadable())
        return;
    // The kind first: most properties are of no kind the walk translates, and looking them up in
    // the class's list of untranslated properties would be wasted.
    const QMetaType type = property.metaType();
    if (type.id() != QMetaType::QString && type.id() != QMetaType::QStringList &&
        !IsCollection(type) && !IsObjectReference(type))
        return;
    if (IsUntranslated(object, property))
        return;
    if (type.id() == QMetaType::QString)
        TranslateStringProperty(object, property);
    else if (type.id() == QMetaType::QStringList)
        TranslateStringListProperty(object, property);
    else if (IsCollection(type))
        TranslateCollectionProperty(object, property);
    else if (IsObjectReference(type))
        TranslateObjectProperty(object, property);
}

void TLingovox2000::TranslateStringProperty(QObject *object, const QMetaProperty &property)
{
    if (qstrcmp(property.name(), ComponentNameProperty) == 0 || !property.isWritable())
        return;
    const QString value = property.read(object).toString();
    if (HasPrefix(value))
        property.write(object, Translate(value.mid(prefix_.size())));
}

// From the last line to the first, as the lookups (and so the missing entries) come in that order.
void TLingovox2000::TranslateStringListProperty(QObject *object, const QMetaProperty &property)
{
    if (!property.isWritable())
        return;
    QStringList lines = property.read(object).toStringList();
    bool changed = false;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (!HasPrefix(lines.at(i)))
            continue;
        lines[i] = Translate(lines.at(i).mid(prefix_.size()));
        changed = true;
    }
    if (changed)
        property.write(object, lines);
}

void TLingovox2000::TranslateCollectionProperty(QObject *object, const QMetaProperty &property)
{
    const QObjectList items = property.read(object).value<QObjectList>();
    QList<QPointer<QObject>> guarded(items.begin(), items.end());
    for (const QPointer<QObject> &item : std::as_const(guarded)) {
        if (item)
            TranslateObject(item);
    }
}

// Other nested objects (fonts, pens, images, ...) are not searched.
void TLingovox2000::TranslateObjectProperty(QObject *object, const QMetaProperty &property)
{
    QObject *nested = property.read(object).value<QObject *>();
    if (nested && IsTranslatedInside(nested))
        TranslateObject(nested);
}
