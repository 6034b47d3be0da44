// Layer joining: which layer's x and y range each layer follows.
#include "chart/VEX_didazi.h"

#include <string>

TJointLayers::TJointLayers(TCustomDIdazi *chart, QObject *parent) : QObject(parent), chart_(chart)
{
    for (int i = 1; i <= LayerCount; ++i) {
        xControlledBy_[i] = i;
        yControlledBy_[i] = i;
    }
}

void TJointLayers::Changed()
{
    if (OnChange)
        OnChange(this);
}

int TJointLayers::XControlledBy(int layer) const
{
    return TLayerIndex::Valid(layer) ? xControlledBy_[layer] : 0;
}

int TJointLayers::YControlledBy(int layer) const
{
    return TLayerIndex::Valid(layer) ? yControlledBy_[layer] : 0;
}

void TJointLayers::SetXControlledBy(int layer, int value)
{
    Join(Axis::X, layer, value);
}

void TJointLayers::SetYControlledBy(int layer, int value)
{
    Join(Axis::Y, layer, value);
}

// All checks come before the table is touched, so an error leaves it as it was.
void TJointLayers::Join(Axis axis, int layer, int value)
{
    if (!TLayerIndex::Valid(layer))
        return;
    Table &table = TableOf(axis);
    if (!TLayerIndex::Valid(value))
        throw EVEXDIdaziError("Destination layer " + std::to_string(value) + " is out of range");
    if (value == layer) {
        table[layer] = layer;
        return;
    }
    if (table[value] != value)
        throw EVEXDIdaziError("Destination layer " + std::to_string(value) + " is already joined");
    std::string followers;
    for (int i = 1; i <= LayerCount; ++i) {
        if (i != layer && table[i] == layer)
            followers += (followers.empty() ? "" : ", ") + std::to_string(i);
    }
    if (!followers.empty())
        throw EVEXDIdaziError("Layer " + std::to_string(layer) + " is joined by other layers (" +
                              followers + ")");

    table[layer] = value;
    if (chart_) {
        const TScaleProps *ownX = chart_->XScaleProps(layer);
        const TScaleProps *ownY = chart_->YScaleProps(layer);
        const TScaleProps *leadX = axis == Axis::X ? chart_->XScaleProps(value) : ownX;
        const TScaleProps *leadY = axis == Axis::Y ? chart_->YScaleProps(value) : ownY;
        chart_->ApplyLayerRange(layer, false, leadX->RangeLow(), leadY->RangeLow(),
                                leadX->RangeHigh(), leadY->RangeHigh());
    }
    Changed();
}

void TJointLayers::Assign(const QObject *source)
{
    const auto *other = qobject_cast<const TJointLayers *>(source);
    if (!other)
        throw AssignError(source, this);
    xControlledBy_ = other->xControlledBy_;
    yControlledBy_ = other->yControlledBy_;
}
