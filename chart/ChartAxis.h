#pragma once
// TChartAxis: one axis of one chart layer as the chart draws it: the model its scale properties
// hold, laid out on the chart (rectangle and margins), with its mapping, the labels its last
// drawing measured and the ticks it recorded. It is no widget: the chart's rendering paints it
// with TScalePainter onto the chart's picture, and the grid reads its ticks.
#include "scale/AxisModel.h"
#include "scale/ScaleLabelCache.h"
#include "scale/ScalePainter.h"

#include <vector>

class TChartAxis
{
public:
    // A horizontal axis over 0..100 in a 400 x 400 rectangle, as a new scale starts.
    TChartAxis();

    // What is drawn: range, look, layout and mapping.
    const TAxisModel &Model() const { return model_; }
    // Takes the laid-out axis (TAxisModel::Take), derives the mapping again and forgets the
    // measured labels.
    void SetModel(const TAxisModel &value);

    // Draws the axis onto the canvas at its origin when the model is visible; the tick events
    // go to the given handler. Drawing changes no setting: it keeps the measured labels for the
    // next drawing and records the ticks it drew.
    void Paint(TCanvas &canvas, const TScalePaintEvents &events) const;

    // Pixel of a value in the chart's control coordinates.
    int ValueToPixel(double value) const { return model_.ValueToPixel(value); }
    // The ticks of the last drawing: their number, tick Index (1-based; 0 outside 1..NumTicks)
    // and all of them.
    int NumTicks() const { return ticks_.Count; }
    double TickPosition(int index) const { return ticks_.At(index); }
    std::vector<double> TickPositions() const { return ticks_.All(); }
    // The label texts of the last drawing, in drawing order; empty after a change that has not
    // been drawn yet.
    QStringList LabelTexts() const { return labels_.Texts(); }

private:
    TAxisModel model_;
    mutable TScaleLabelCache labels_;
    mutable TTickRecord ticks_;
};
