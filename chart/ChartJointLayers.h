#pragma once
// Layer joining: layer i's x (y) range follows the x (y) range of layer XControlledBy(i)
// (YControlledBy(i)). A layer that others follow is never itself joined.
#include "base/VEX_vexbase.h"

#include <QObject>
#include <array>

class TCustomDIdazi;

// Published accessors of one layer's two entries (two-digit layer number NN, layer N).
#define LUMERA_JOINT_LAYER_ACCESSORS(NN, N)                                                        \
    int L##NN##xControlledBy() const                                                               \
    {                                                                                              \
        return XControlledBy(N);                                                                   \
    }                                                                                              \
    void SetL##NN##xControlledBy(int value)                                                        \
    {                                                                                              \
        SetXControlledBy(N, value);                                                                \
    }                                                                                              \
    int L##NN##yControlledBy() const                                                               \
    {                                                                                              \
        return YControlledBy(N);                                                                   \
    }                                                                                              \
    void SetL##NN##yControlledBy(int value)                                                        \
    {                                                                                              \
        SetYControlledBy(N, value);                                                                \
    }

// The table of joined layers of a chart: two entries per layer, published as L01xControlledBy
// .. L16yControlledBy.
class TJointLayers : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int L01xControlledBy READ L01xControlledBy WRITE SetL01xControlledBy)
    Q_PROPERTY(int L01yControlledBy READ L01yControlledBy WRITE SetL01yControlledBy)
    Q_PROPERTY(int L02xControlledBy READ L02xControlledBy WRITE SetL02xControlledBy)
    Q_PROPERTY(int L02yControlledBy READ L02yControlledBy WRITE SetL02yControlledBy)
    Q_PROPERTY(int L03xControlledBy READ L03xControlledBy WRITE SetL03xControlledBy)
    Q_PROPERTY(int L03yControlledBy READ L03yControlledBy WRITE SetL03yControlledBy)
    Q_PROPERTY(int L04xControlledBy READ L04xControlledBy WRITE SetL04xControlledBy)
    Q_PROPERTY(int L04yControlledBy READ L04yControlledBy WRITE SetL04yControlledBy)
    Q_PROPERTY(int L05xControlledBy READ L05xControlledBy WRITE SetL05xControlledBy)
    Q_PROPERTY(int L05yControlledBy READ L05yControlledBy WRITE SetL05yControlledBy)
    Q_PROPERTY(int L06xControlledBy READ L06xControlledBy WRITE SetL06xControlledBy)
    Q_PROPERTY(int L06yControlledBy READ L06yControlledBy WRITE SetL06yControlledBy)
    Q_PROPERTY(int L07xControlledBy READ L07xControlledBy WRITE SetL07xControlledBy)
    Q_PROPERTY(int L07yControlledBy READ L07yControlledBy WRITE SetL07yControlledBy)
    Q_PROPERTY(int L08xControlledBy READ L08xControlledBy WRITE SetL08xControlledBy)
    Q_PROPERTY(int L08yControlledBy READ L08yControlledBy WRITE SetL08yControlledBy)
    Q_PROPERTY(int L09xControlledBy READ L09xControlledBy WRITE SetL09xControlledBy)
    Q_PROPERTY(int L09yControlledBy READ L09yControlledBy WRITE SetL09yControlledBy)
    Q_PROPERTY(int L10xControlledBy READ L10xControlledBy WRITE SetL10xControlledBy)
    Q_PROPERTY(int L10yControlledBy READ L10yControlledBy WRITE SetL10yControlledBy)
    Q_PROPERTY(int L11xControlledBy READ L11xControlledBy WRITE SetL11xControlledBy)
    Q_PROPERTY(int L11yControlledBy READ L11yControlledBy WRITE SetL11yControlledBy)
    Q_PROPERTY(int L12xControlledBy READ L12xControlledBy WRITE SetL12xControlledBy)
    Q_PROPERTY(int L12yControlledBy READ L12yControlledBy WRITE SetL12yControlledBy)
    Q_PROPERTY(int L13xControlledBy READ L13xControlledBy WRITE SetL13xControlledBy)
    Q_PROPERTY(int L13yControlledBy READ L13yControlledBy WRITE SetL13yControlledBy)
    Q_PROPERTY(int L14xControlledBy READ L14xControlledBy WRITE SetL14xControlledBy)
    Q_PROPERTY(int L14yControlledBy READ L14yControlledBy WRITE SetL14yControlledBy)
    Q_PROPERTY(int L15xControlledBy READ L15xControlledBy WRITE SetL15xControlledBy)
    Q_PROPERTY(int L15yControlledBy READ L15yControlledBy WRITE SetL15yControlledBy)
    Q_PROPERTY(int L16xControlledBy READ L16xControlledBy WRITE SetL16xControlledBy)
    Q_PROPERTY(int L16yControlledBy READ L16yControlledBy WRITE SetL16yControlledBy)

public:
    // Number of layers (data coordinate systems), numbered 1..LayerCount.
    static constexpr int LayerCount = ChartLayerCount;

    // The chart re-applies ranges when a layer is joined; without one only the table changes.
    explicit TJointLayers(TCustomDIdazi *chart = nullptr, QObject *parent = nullptr);

    // The layer whose range layer `layer` follows (the layer itself when independent); 0 for a
    // layer outside 1..16.
    int XControlledBy(int layer) const;
    int YControlledBy(int layer) const;
    // Joins layer `layer` to layer `value` (or frees it when value == layer). Raises
    // EVEXDIdaziError, leaving the table unchanged, when the destination is out of range or
    // itself joined, or when other layers follow `layer`. A `layer` outside 1..16 is ignored.
    void SetXControlledBy(int layer, int value);
    void SetYControlledBy(int layer, int value);

    LUMERA_JOINT_LAYER_ACCESSORS(01, 1)
    LUMERA_JOINT_LAYER_ACCESSORS(02, 2)
    LUMERA_JOINT_LAYER_ACCESSORS(03, 3)
    LUMERA_JOINT_LAYER_ACCESSORS(04, 4)
    LUMERA_JOINT_LAYER_ACCESSORS(05, 5)
    LUMERA_JOINT_LAYER_ACCESSORS(06, 6)
    LUMERA_JOINT_LAYER_ACCESSORS(07, 7)
    LUMERA_JOINT_LAYER_ACCESSORS(08, 8)
    LUMERA_JOINT_LAYER_ACCESSORS(09, 9)
    LUMERA_JOINT_LAYER_ACCESSORS(10, 10)
    LUMERA_JOINT_LAYER_ACCESSORS(11, 11)
    LUMERA_JOINT_LAYER_ACCESSORS(12, 12)
    LUMERA_JOINT_LAYER_ACCESSORS(13, 13)
    LUMERA_JOINT_LAYER_ACCESSORS(14, 14)
    LUMERA_JOINT_LAYER_ACCESSORS(15, 15)
    LUMERA_JOINT_LAYER_ACCESSORS(16, 16)

    // Copies the 32 entries as they are, without checks and without re-applying ranges; any
    // other source is refused with the generic assignment error. Does not notify.
    void Assign(const QObject *source);

    // Fired after every change of the table.
    TNotifyEvent OnChange;

private:
    enum class Axis { X, Y };
    using Table = std::array<int, LayerCount + 1>; // index 0 unused

    void Join(Axis axis, int layer, int value);
    Table &TableOf(Axis axis) { return axis == Axis::X ? xControlledBy_ : yControlledBy_; }
    const Table &TableOf(Axis axis) const
    {
        return axis == Axis::X ? xControlledBy_ : yControlledBy_;
    }
    void Changed();

    TCustomDIdazi *chart_;
    Table xControlledBy_{};
    Table yControlledBy_{};
};

#undef LUMERA_JOINT_LAYER_ACCESSORS
