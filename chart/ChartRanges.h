#pragma once
// Ranges and layers of the chart: each layer's scale-property objects and the axes drawn from
// them, the range chain (a view change, joined layers, clamping to the range limits, the store
// rules), laying each axis' model out on the chart, and the data-to-pixel mapping of every layer.
#include "base/VEX_vexbase.h"
#include "chart/ChartAxis.h"
#include "chart/LayerMapping.h"
#include "scale/AxisModel.h"

#include <array>

class TCustomDIdazi;
class TJointLayers;
class TScaleProps;
class TScalePropsHoriz;
class TScalePropsVert;

class TChartRanges
{
public:
    static constexpr int LayerCount = ChartLayerCount;

    explicit TChartRanges(TCustomDIdazi &chart);

    // Creates the layer-joining table, and the scale properties of every layer.
    void CreateJointLayers();
    void CreateLayers();
    // Frees the owned objects (the chart calls it while it is still whole).
    void Destroy();
    // At the end of loading: every axis laid out from its properties, loading flags cleared.
    void FinishLoading();

    void SetViewRange(int layer, long double xLow, long double yLow, long double xHigh,
                      long double yHigh);
    void SetRangeLimits(double xLow, double yLow, double xHigh, double yHigh);
    long double RangeLimitXLow() const { return limitXLow_; }
    long double RangeLimitYLow() const { return limitYLow_; }
    long double RangeLimitXHigh() const { return limitXHigh_; }
    long double RangeLimitYHigh() const { return limitYHigh_; }

    void SetLayerRange(int layer, bool clamp, long double x1, long double y1, long double x2,
                       long double y2);
    void PropagateLayerRange(int layer, bool clamp, long double x1, long double y1, long double x2,
                             long double y2);
    void ApplyLayerRange(int layer, bool clamp, long double x1, long double y1, long double x2,
                         long double y2);
    void UpdateScaleFactors();
    // The isometric re-centring of one layer's y range, or of every layer's.
    void ApplyIsometricAdjustment(int layer);
    void ApplyIsometricToAll();

    const TLayerMapping &LayerMapping(int layer) const { return LayerAt(layer).mapping; }

    TScalePropsHoriz *XScaleProps(int layer) const { return LayerOrFirst(layer).xProps; }
    TScalePropsVert *YScaleProps(int layer) const { return LayerOrFirst(layer).yProps; }
    const TChartAxis &XAxis(int layer) const { return LayerOrFirst(layer).xAxis; }
    const TChartAxis &YAxis(int layer) const { return LayerOrFirst(layer).yAxis; }

    TJointLayers *JointLayers() const { return jointLayers_; }
    void SetJointLayers(TJointLayers *value);

    // Every axis laid out again from its properties on the chart's current size and margins.
    void PlaceScales();
    void ScalePropsChanged();
    // From the end of the chart's constructor on, property changes bring the axes and layers
    // into line; before, the layout preset's dozens of changes are followed once at the end.
    void StartFollowingProps() { followingProps_ = true; }

private:
    struct Layer
    {
        TScalePropsHoriz *xProps = nullptr;
        TScalePropsVert *yProps = nullptr;
        TChartAxis xAxis;
        TChartAxis yAxis;
        TLayerMapping mapping;
    };

    // Layer numbers outside 1..16 taken as the nearest of them, or as layer 1 (TLayerIndex).
    const Layer &LayerAt(int layer) const { return layers_[TLayerIndex::Nearest(layer)]; }
    const Layer &LayerOrFirst(int layer) const { return layers_[TLayerIndex::OrFirst(layer)]; }
    void ClampToLimits(long double &x1, long double &y1, long double &x2, long double &y2) const;
    TAxisModel LaidOut(const TScaleProps &props) const;
    void LayOutAxes(Layer &layer);
    long double IsometricHalfHeight(long double width) const;

    TCustomDIdazi &chart_;
    // Index 0 unused.
    std::array<Layer, LayerCount + 1> layers_;
    long double limitXLow_ = 0.0L;
    long double limitYLow_ = 0.0L;
    long double limitXHigh_ = 0.0L;
    long double limitYHigh_ = 0.0L;
    TJointLayers *jointLayers_ = nullptr;
    bool followingProps_ = false;
};
