// One drawn axis of a chart layer: its laid-out model, label cache and tick record.
#include "chart/ChartAxis.h"

TChartAxis::TChartAxis()
{
    model_.ComputeMapping();
}

void TChartAxis::SetModel(const TAxisModel &value)
{
    model_.Take(value);
    model_.ComputeMapping();
    labels_.Invalidate();
}

void TChartAxis::Paint(TCanvas &canvas, const TScalePaintEvents &events) const
{
    if (!model_.Visible)
        return;
    TScalePainter(model_, labels_, ticks_, events).Paint(canvas, 0, 0);
}
