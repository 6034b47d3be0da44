#include "app/views/BandDrawing.h"

#include "app/data/Elements.h"
#include "app/data/SpectralLines.h"
#include "app/views/LineStrength.h"
#include "chart/VEX_didazi.h"

#include <algorithm>

namespace {

// Bottom and top of every line in data units of the chart's y axis.
constexpr double LineBottom = 0.0;
constexpr double LineTop = 1.0;
constexpr int ThinLine = 1;

// One stripe per pixel of the whole control, rebuilt for the current view, so zooming in gives
// finer colour steps rather than wider stripes. The step comes before each stripe: the first
// lies one step above the low end, the last is the first to reach or pass the high end.
std::vector<TBandStroke> Continuum(double low, double high, int controlWidth)
{
    std::vector<TBandStroke> stripes;
    if (controlWidth <= 0)
        return stripes;
    const double step = (high - low) / controlWidth;
    double x = low;
    while (high > x) {
        const double next = x + step;
        // A step lost in rounding on a very narrow view would never reach the high end.
        if (!(next > x))
            break;
        x = next;
        stripes.push_back({x, WavelengthToColor(x), ThinLine});
    }
    return stripes;
}

TBandStroke Line(const TElementLine &line, double weight, const TViewDescription &view,
                 TColor background)
{
    const TColor rule = WavelengthToColor(line.Wavelength);
    if (view.Band.Emission)
        return {line.Wavelength, view.LineStrength ? MixColor(background, rule, weight) : rule,
                ThinLine};
    if (!view.LineStrength)
        return {line.Wavelength, clBlack, ThinLine};
    return {line.Wavelength, MixColor(rule, clBlack, weight), AbsorptionLineWidth(weight)};
}

void AppendLine(TCustomDIdazi &chart, const TBandStroke &stroke)
{
    chart.SetDataColor(stroke.Color);
    chart.SetLineWidth(stroke.Width);
    chart.MoveToPoint(stroke.X, LineBottom);
    chart.LineToPoint(stroke.X, LineTop);
}

} // namespace

TBandPicture BuildBand(const TViewDescription &view, double low, double high, int controlWidth)
{
    TBandPicture band;
    band.Background = view.Dark && view.Band.Emission ? clBlack : clWhite;
    if (!view.Band.Emission)
        band.Continuum = Continuum(low, high, controlWidth);
    const auto lines = ElementLines(view.Band.AtomicNumber);
    std::vector<std::pair<double, TBandStroke>> weighted;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double weight = LineWeight(RelativeStrength(lines, i));
        weighted.push_back({weight, Line(lines[i], weight, view, band.Background)});
    }
    // Stronger lines last, so where lines share a pixel the stronger one shows; equal weights
    // keep the order of wavelength.
    if (view.LineStrength)
        std::stable_sort(weighted.begin(), weighted.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &entry : weighted)
        band.Lines.push_back(entry.second);
    return band;
}

void DrawBand(TCustomDIdazi &chart, const TBandPicture &band)
{
    if (chart.ChartColor() != band.Background)
        chart.SetChartColor(band.Background);
    const int width = chart.LineWidth();
    chart.ClearItems();
    if (!band.Continuum.empty()) {
        for (const TBandStroke &stripe : band.Continuum)
            AppendLine(chart, stripe);
        chart.UpdateChart();
    }
    for (const TBandStroke &line : band.Lines)
        AppendLine(chart, line);
    chart.SetLineWidth(width);
    chart.UpdateChart();
}

void DrawView(TCustomDIdazi &chart, const TViewDescription &view)
{
    DrawBand(chart, BuildBand(view, chart.Scale1X()->RangeLow(), chart.Scale1X()->RangeHigh(),
                              chart.width()));
}
