// The display list: appending items with the drawing state, clearing, and keeping one list for
// every chart of a data-sharing group.
#include "chart/ChartDisplayList.h"

#include "chart/VEX_didazi.h"

#include <QMessageBox>
#include <algorithm>

void TDisplayList::Append(const TListItem &item, int growBy)
{
    if (count_ == AllocatedLength())
        items_.resize(items_.size() + static_cast<size_t>(growBy));
    items_[static_cast<size_t>(count_)] = item;
    ++count_;
}

void TDisplayList::Clear()
{
    count_ = 0;
    std::vector<TListItem>().swap(items_);
}

TChartDisplayList::TChartDisplayList(TCustomDIdazi &chart)
    : chart_(chart), list_(std::make_shared<TDisplayList>())
{
    classVisible_.fill(true);
    layerVisible_.fill(true);
}

TChartDisplayList &TChartDisplayList::Of(TCustomDIdazi *chart)
{
    return chart->displayList_;
}

// ---------------------------------------------------------------------------------------------
// Drawing state

void TChartDisplayList::SetAllocSize(int value)
{
    if (value >= 1 && value <= MaxAllocSize)
        allocSize_ = value;
}

void TChartDisplayList::SetClassDefault(int value)
{
    constexpr int ReservedClass = 255;
    if (value >= 0 && value < ReservedClass)
        classDefault_ = static_cast<std::uint8_t>(value);
}

void TChartDisplayList::SetCurrentLayer(int value)
{
    if (TLayerIndex::Valid(value))
        currentLayer_ = value;
}

bool TChartDisplayList::ClassVisible(int itemClass) const
{
    return itemClass >= 0 && itemClass < ClassCount && classVisible_[itemClass];
}

void TChartDisplayList::SetClassVisible(int itemClass, bool visible)
{
    if (itemClass >= 0 && itemClass < ClassCount)
        classVisible_[itemClass] = visible;
}

bool TChartDisplayList::LayerVisible(int layer) const
{
    return TLayerIndex::Valid(layer) && layerVisible_[layer];
}

void TChartDisplayList::SetLayerVisible(int layer, bool visible)
{
    if (TLayerIndex::Valid(layer))
        layerVisible_[layer] = visible;
}

// ---------------------------------------------------------------------------------------------
// Appending and clearing

void TChartDisplayList::AppendItem(TItemKind kind, double x, double y, bool withFill)
{
    TListItem item;
    item.X = x;
    item.Y = y;
    item.Kind = kind;
    item.Layer = static_cast<std::uint8_t>(currentLayer_);
    item.Class = classDefault_;
    item.Color = dataColor_;
    item.PenStyle = penStyle_;
    item.LineWidth = lineWidth_;
    if (withFill)
        item.FillColor = fillColor_;
    list_->Append(item, allocSize_);
    PropagateData();
}

void TChartDisplayList::Clear()
{
    list_->Clear();
    PropagateData();
}

// ---------------------------------------------------------------------------------------------
// Data sharing

void TChartDisplayList::PropagateData()
{
    if (useDataOf_) {
        TChartDisplayList &owner = Of(useDataOf_);
        owner.list_ = list_;
        for (TCustomDIdazi *user : owner.dataUsers_)
            Of(user).list_ = list_;
    }
    for (TCustomDIdazi *user : dataUsers_)
        Of(user).list_ = list_;
}

void TChartDisplayList::RepaintGroup()
{
    if (useDataOf_) {
        useDataOf_->RepaintIfAuto();
        for (TCustomDIdazi *user : Of(useDataOf_).dataUsers_)
            user->RepaintIfAuto();
    }
    for (TCustomDIdazi *user : dataUsers_)
        user->RepaintIfAuto();
}

void TChartDisplayList::JoinDataGroup(TCustomDIdazi *owner)
{
    if (!owner || owner == &chart_ || owner == useDataOf_)
        return;
    LeaveDataGroup();
    useDataOf_ = owner;
    list_ = Of(owner).list_;
    Of(owner).dataUsers_.push_back(&chart_);
}

void TChartDisplayList::LeaveDataGroup()
{
    if (!useDataOf_)
        return;
    auto &users = Of(useDataOf_).dataUsers_;
    users.erase(std::remove(users.begin(), users.end(), &chart_), users.end());
    useDataOf_ = nullptr;
    // The chart keeps the items it showed, but from now on appends to a list of its own, so it
    // can no longer change the pictures of the group it left.
    list_ = std::make_shared<TDisplayList>(*list_);
}

void TChartDisplayList::ReleaseDataUsers()
{
    const std::vector<TCustomDIdazi *> users = std::move(dataUsers_);
    dataUsers_.clear();
    for (TCustomDIdazi *user : users) {
        TChartDisplayList &part = Of(user);
        part.useDataOf_ = nullptr;
        part.list_ = std::make_shared<TDisplayList>(*part.list_);
    }
}

void TChartDisplayList::ShowInformation(const QString &text)
{
    if (chart_.InformationMessage) {
        chart_.InformationMessage(text);
        return;
    }
    QMessageBox::information(&chart_, QString(), text, QMessageBox::Ok);
}

void TChartDisplayList::SetUseDataOf(TCustomDIdazi *value)
{
    if (value == &chart_) {
        ShowInformation(QStringLiteral("DIdazi: Cannot share data with myself"));
        return;
    }
    if (DataUserCount() > 0) {
        ShowInformation(QStringLiteral(
            "DIdazi: Cannot use foreign data. Other DIdazis are using my own data."));
        return;
    }
    if (value == useDataOf_)
        return;
    if (value) {
        // Users never have users of their own: joining a user joins its owner's group.
        if (value->UseDataOf())
            value = value->UseDataOf();
        if (value == useDataOf_)
            return;
        if (value->DataUserCount() >= MaxDataUsers) {
            ShowInformation(QStringLiteral("DIdazi: Max. number of data shares exceeded"));
            return;
        }
        chart_.JoinDataGroup(value);
    } else {
        chart_.LeaveDataGroup();
    }
    PropagateData();
    chart_.RepaintIfAuto();
}
