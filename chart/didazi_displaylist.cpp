// The display list: appending items with the drawing state, clearing, showing it, and keeping
// one list for every chart of a data-sharing group.
#include "chart/VEX_didazi.h"

#include <algorithm>

void TDisplayList::Append(const TDisplayItem &item, int growBy)
{
    // Storage grows by growBy entries only when count_ reaches the allocated length. AppendItem
    // passes allocSize_, which SetAllocSize keeps within 1..MaxAllocSize.
    if (count_ == AllocatedLength())
        items_.resize(items_.size() + static_cast<size_t>(growBy));
    items_[static_cast<size_t>(count_)] = item;
    ++count_;
}

void TDisplayList::Clear()
{
    count_ = 0;
    // Swapping with an empty vector releases the storage itself, not just the count.
    std::vector<TDisplayItem>().swap(items_);
}

// ---------------------------------------------------------------------------------------------
// Drawing state

void TCustomDIdazi::SetAllocSize(int value)
{
    if (value >= 1 && value <= MaxAllocSize)
        allocSize_ = value;
}

void TCustomDIdazi::SetClassDefault(int value)
{
    // 255 is never accepted as a default. Any out-of-range value is silently ignored and the
    // previous default stays.
    constexpr int ReservedClass = 255;
    if (value >= 0 && value < ReservedClass)
        classDefault_ = static_cast<std::uint8_t>(value);
}

void TCustomDIdazi::SetCurrentLayer(int value)
{
    if (value >= 1 && value <= LayerCount)
        currentLayer_ = value;
}

bool TCustomDIdazi::ClassVisible(int itemClass) const
{
    // Out-of-range classes read as hidden; LayerVisible treats layers the same way.
    return itemClass >= 0 && itemClass < ClassCount && classVisible_[itemClass];
}

void TCustomDIdazi::SetClassVisible(int itemClass, bool visible)
{
    if (itemClass >= 0 && itemClass < ClassCount)
        classVisible_[itemClass] = visible;
}

bool TCustomDIdazi::LayerVisible(int layer) const
{
    return layer >= 1 && layer <= LayerCount && layerVisible_[layer];
}

void TCustomDIdazi::SetLayerVisible(int layer, bool visible)
{
    if (layer >= 1 && layer <= LayerCount)
        layerVisible_[layer] = visible;
}

// ---------------------------------------------------------------------------------------------
// Appending and clearing

void TCustomDIdazi::AppendItem(TItemKind kind, double x, double y, bool withFill)
{
    TDisplayItem item;
    item.X1 = x;
    item.Y1 = y;
    item.Kind = kind;
    item.Layer = currentLayer_;
    item.Class = classDefault_;
    item.Color = dataColor_;
    item.PenStyle = penStyle_;
    item.LineWidth = lineWidth_;
    // Only line-to items carry the fill colour; move-to items keep the item's default.
    if (withFill)
        item.FillColor = fillColor_;
    list_->Append(item, allocSize_);
    // Every append points the whole group at this chart's list again.
    PropagateData();
}

void TCustomDIdazi::MoveToPoint(double x, double y)
{
    AppendItem(ikMoveTo, x, y, false);
}

void TCustomDIdazi::LineToPoint(double x, double y)
{
    AppendItem(ikLineTo, x, y, true);
}

void TCustomDIdazi::ClearItems()
{
    // The data picture is cleared before the items, and the emptied list is then shared with the
    // group.
    ClearDataPicture();
    list_->Clear();
    PropagateData();
}

void TCustomDIdazi::UpdateChart()
{
    // With AutoRedraw on, only the data picture is shown; with it off, a full Paint runs. The
    // group's other charts are repainted below even when this chart is not visible.
    if (ControlVisible()) {
        PropagateData();
        if (autoRedraw_) {
            ++dataRefreshCount_;
            ShowDataPicture();
        } else {
            Paint();
        }
    }
    // This chart is itself in its owner's dataUsers_, so it also gets a RepaintIfAuto here.
    if (useDataOf_) {
        useDataOf_->RepaintIfAuto();
        for (TCustomDIdazi *user : useDataOf_->dataUsers_)
            user->RepaintIfAuto();
    }
    for (TCustomDIdazi *user : dataUsers_)
        user->RepaintIfAuto();
}

// ---------------------------------------------------------------------------------------------
// Data sharing

void TCustomDIdazi::PropagateData()
{
    if (useDataOf_) {
        // Every member ends up holding this chart's list pointer, so the list of the chart that
        // last propagated wins across the group.
        useDataOf_->list_ = list_;
        for (TCustomDIdazi *user : useDataOf_->dataUsers_)
            user->list_ = list_;
    }
    for (TCustomDIdazi *user : dataUsers_)
        user->list_ = list_;
}

void TCustomDIdazi::JoinDataGroup(TCustomDIdazi *owner)
{
    if (!owner || owner == this || owner == useDataOf_)
        return;
    // Leaving first gives the chart a private copy, which the owner's list then replaces.
    LeaveDataGroup();
    useDataOf_ = owner;
    list_ = owner->list_;
    owner->dataUsers_.push_back(this);
}

void TCustomDIdazi::LeaveDataGroup()
{
    if (!useDataOf_)
        return;
    auto &users = useDataOf_->dataUsers_;
    // The erase-remove idiom deletes every occurrence of this chart, even a duplicate.
    users.erase(std::remove(users.begin(), users.end(), this), users.end());
    useDataOf_ = nullptr;
    // The chart keeps the items it showed, but from now on appends to a list of its own, so it
    // can no longer change the pictures of the group it left.
    list_ = std::make_shared<TDisplayList>(*list_);
}

void TCustomDIdazi::ReleaseDataUsers()
{
    // The users are moved into a local first, so the loop works on a fixed set. clear() then
    // leaves dataUsers_ definitely empty. Each former user keeps a private copy of the items it
    // showed.
    const std::vector<TCustomDIdazi *> users = std::move(dataUsers_);
    dataUsers_.clear();
    for (TCustomDIdazi *user : users) {
        user->useDataOf_ = nullptr;
        user->list_ = std::make_shared<TDisplayList>(*user->list_);
    }
}
