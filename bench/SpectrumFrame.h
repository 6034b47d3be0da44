#pragma once
// The spectrum window's chart as the chart benchmarks draw it: 785 x 121 with the window's
// margins, box shadow and wavelength axis, showing 380..780 nm, and the lines of the helium
// absorption spectrum built the way the window builds them (785 continuum stripes, then the
// element's dark lines).
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"

#include <memory>
#include <vector>

constexpr int ChartWidth = 785;
constexpr int ChartHeight = 121;
constexpr int Helium = 2;

struct TLine
{
    double X;
    TColor Color;
};

inline std::vector<TLine> HeliumAbsorption()
{
    std::vector<TLine> lines;
    const double step = (VisibleHigh - VisibleLow) / ChartWidth;
    for (double x = VisibleLow; VisibleHigh > x;) {
        x += step;
        lines.push_back({x, WavelengthToColor(x)});
    }
    for (int i = 1; i <= LineCount(Helium); ++i)
        lines.push_back({LineWavelength(Helium, i), clBlack});
    return lines;
}

// The chart with its design-time settings at the pixel ratio, holding the lines as vertical
// line items, drawn once.
inline std::unique_ptr<TDIdazi> SpectrumChart(const std::vector<TLine> &lines, double ratio = 1)
{
    auto chart = std::make_unique<TDIdazi>();
    chart->SetBounds(0, 0, ChartWidth, ChartHeight);
    chart->SetMarginLeft(16);
    chart->SetMarginRight(8);
    chart->SetMarginTop(20);
    chart->SetMarginBottom(40);
    chart->SetShadowStyle(ssBox);
    chart->Scale1X()->SetScaleInscript("& nm");
    chart->Scale1X()->SetCaption("Wavelength");
    chart->Scale1Y()->SetVisible(false);
    chart->SetPixelRatio(ratio);
    chart->show();
    chart->SetViewRange(1, VisibleLow, 0, VisibleHigh, 1);
    chart->ClearItems();
    for (const TLine &line : lines) {
        chart->SetDataColor(line.Color);
        chart->MoveToPoint(line.X, 0);
        chart->LineToPoint(line.X, 1);
    }
    chart->UpdateChart();
    return chart;
}
