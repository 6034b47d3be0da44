#pragma once
// The display list of the chart and the drawing state new items take (colours, pen, class,
// layer), the visibility of item classes and layers, and data sharing: the charts of a
// data-sharing group hold one list between them.
#include "base/VEX_vexbase.h"
#include "chart/DisplayItem.h"
#include "chart/LayerMapping.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TCustomDIdazi;

// The display list, one object shared by every chart of a data-sharing group.
class TDisplayList
{
public:
    int Count() const { return count_; }
    // Length of the storage; grows in steps of the chart's AllocSize.
    int AllocatedLength() const { return static_cast<int>(items_.size()); }
    // Item `index` unpacked, a copy.
    TDisplayItem Item(int index) const { return items_[static_cast<size_t>(index)].Unpacked(); }
    // The packed items, as the renderer walks them.
    const TListItem *begin() const { return items_.data(); }
    const TListItem *end() const { return items_.data() + count_; }
    // Bytes the list stores per item.
    static constexpr int ItemBytes = static_cast<int>(sizeof(TListItem));

    // Appends one item; when the storage is full it grows by `growBy` slots first.
    void Append(const TListItem &item, int growBy);
    // Empties the list and releases its storage.
    void Clear();

private:
    std::vector<TListItem> items_;
    int count_ = 0;
};

class TChartDisplayList
{
public:
    static constexpr int LayerCount = ChartLayerCount;
    static constexpr int ClassCount = 256;
    static constexpr int MaxDataUsers = 4;
    static constexpr int DefaultAllocSize = 1000;
    static constexpr int MaxAllocSize = 1000000;

    explicit TChartDisplayList(TCustomDIdazi &chart);

    const TDisplayList &List() const { return *list_; }

    int AllocSize() const { return allocSize_; }
    void SetAllocSize(int value);
    TColor DataColor() const { return dataColor_; }
    void SetDataColor(TColor value) { dataColor_ = value; }
    TColor FillColor() const { return fillColor_; }
    void SetFillColor(TColor value) { fillColor_ = value; }
    TPenStyle PenStyle() const { return penStyle_; }
    void SetPenStyle(TPenStyle value) { penStyle_ = value; }
    int LineWidth() const { return lineWidth_; }
    void SetLineWidth(int value) { lineWidth_ = static_cast<std::uint8_t>(value); }
    int ClassDefault() const { return classDefault_; }
    void SetClassDefault(int value);
    int CurrentLayer() const { return currentLayer_; }
    void SetCurrentLayer(int value);
    bool ClassVisible(int itemClass) const;
    void SetClassVisible(int itemClass, bool visible);
    bool LayerVisible(int layer) const;
    void SetLayerVisible(int layer, bool visible);

    // Appends one item at (x, y) with the drawing state (the fill colour only when withFill).
    void AppendItem(TItemKind kind, double x, double y, bool withFill);
    void Clear();

    // --- data sharing ---------------------------------------------------------------------
    TCustomDIdazi *UseDataOf() const { return useDataOf_; }
    int DataUserCount() const { return static_cast<int>(dataUsers_.size()); }
    TCustomDIdazi *DataUser(int index) const { return dataUsers_[static_cast<size_t>(index)]; }
    void SetUseDataOf(TCustomDIdazi *value);
    void PropagateData();
    // Asks the other charts of the group to repaint.
    void RepaintGroup();
    void JoinDataGroup(TCustomDIdazi *owner);
    void LeaveDataGroup();
    // Lets every user go, each keeping a copy of the list (the chart is being destroyed).
    void ReleaseDataUsers();

private:
    static TChartDisplayList &Of(TCustomDIdazi *chart);
    void ShowInformation(const QString &text);

    TCustomDIdazi &chart_;
    std::shared_ptr<TDisplayList> list_;
    int allocSize_ = DefaultAllocSize;
    TColor dataColor_ = clBlack;
    TColor fillColor_ = clSilver;
    TPenStyle penStyle_ = psSolid;
    std::uint8_t lineWidth_ = 1;
    std::uint8_t classDefault_ = 0;
    int currentLayer_ = 1;
    std::array<bool, ClassCount> classVisible_{};
    std::array<bool, LayerCount + 1> layerVisible_{};
    TCustomDIdazi *useDataOf_ = nullptr;
    std::vector<TCustomDIdazi *> dataUsers_;
};
