#include "base/VEX_vexbase.h"

#include <QMetaObject>
#include <algorithm>

EConvertError AssignError(const QObject *source, const QObject *target)
{
    const char *sourceName = source ? source->metaObject()->className() : "nil";
    const char *targetName = target ? target->metaObject()->className() : "nil";
    return EConvertError(std::string("Cannot assign a ") + sourceName + " to a " + targetName);
}
