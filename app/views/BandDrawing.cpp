#include "app/views/BandDrawing.h"

#include "app/data/Elements.h"
#include "app/data/Fraunhofer.h"
#include "app/data/SpectralLines.h"
#include "app/physics/BlackBody.h"
#include "app/physics/Doppler.h"
#include "app/views/LabelLayout.h"
#include "app/views/LineStrength.h"
#include "chart/VEX_didazi.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Bottom and top of every line in data units of the chart's y axis.
constexpr double LineBottom = 0.0;
constexpr double LineTop = 1.0;
constexpr int ThinLine = 1;

// One stripe per pixel of the whole control, rebuilt for the current view, so zooming in gives
// finer colour steps rather than wider stripes. The step comes before each stripe: the first
// lies one step above the low end, the last is the first to reach or pass the high end.
std::vector<TBandStroke> Continuum(const TViewDescription &view, double low, double high,
                                   int controlWidth)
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
        stripes.push_back({x, BackgroundColor(view, x), ThinLine});
    }
    return stripes;
}

// A line at wavelength x (as observed) of the given weight.
TBandStroke Line(double x, double weight, const TViewDescription &view, TColor background)
{
    if (view.Band.Emission) {
        const TColor rule = WavelengthToColor(x);
        return {x, view.LineStrength ? MixColor(background, rule, weight) : rule, ThinLine};
    }
    if (!view.LineStrength)
        return {x, clBlack, ThinLine};
    return {x, MixColor(BackgroundColor(view, x), clBlack, weight), AbsorptionLineWidth(weight)};
}

void AppendLine(TCustomDIdazi &chart, const TBandStroke &stroke, double top)
{
    chart.SetDataColor(stroke.Color);
    chart.SetLineWidth(stroke.Width);
    chart.MoveToPoint(stroke.X, LineBottom);
    chart.LineToPoint(stroke.X, top);
}

} // namespace

TColor ScaleColor(TColor colour, double factor)
{
    auto channel = [&](int shift) {
        const double value = std::round(((colour >> shift) & 0xFF) * factor);
        return static_cast<TColor>(std::clamp(value, 0.0, 255.0)) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

std::optional<double> ContinuumTemperature(const TViewDescription &view)
{
    if (view.Sun && !view.Temperature)
        return SunTemperature;
    return view.Temperature;
}

TColor BackgroundColor(const TViewDescription &view, double wavelength)
{
    const TColor rule = WavelengthToColor(wavelength);
    const std::optional<double> kelvin = ContinuumTemperature(view);
    if (!kelvin)
        return rule;
    return ScaleColor(rule, Physics::ContinuumFactor(wavelength, *kelvin));
}

double ObservedWavelength(const TViewDescription &view, double restNm)
{
    return view.Velocity == 0.0 ? restNm : Physics::ShiftedWavelength(restNm, view.Velocity);
}

bool InVisibleRange(double wavelength)
{
    return wavelength >= VisibleLow && wavelength <= VisibleHigh;
}

namespace {

// A plain capital letter names a main line (C, F, H, K), a capital with a digit one of a close
// group (D1, D2, b1...), a small letter or a primed one the lesser lines.
int LetterPriority(const char *letter)
{
    const std::string text(letter);
    const bool capital = text.front() >= 'A' && text.front() <= 'Z';
    if (capital && text.size() == 1)
        return 0;
    if (capital)
        return 1;
    return text.size() == 1 ? 2 : 3;
}

TBandPicture SunBand(const TViewDescription &view, double low, double high, int controlWidth)
{
    TBandPicture band;
    band.Continuum = Continuum(view, low, high, controlWidth);
    for (const TFraunhoferLine &line : FraunhoferLines()) {
        const double x = ObservedWavelength(view, line.Wavelength);
        if (!InVisibleRange(x))
            continue;
        band.Lines.push_back({x, clBlack, ThinLine});
        if (x >= std::min(low, high) && x <= std::max(low, high))
            band.Labels.push_back({x, line.Letter, LetterPriority(line.Letter)});
    }
    return band;
}

// Room between two letters in a row, pixels, and the rows of letters a band may take.
constexpr double LabelGap = 3.0;
constexpr int LabelRows = 2;
// Room between the lowest letters and the band, pixels.
constexpr int LabelLift = 2;

bool LabelInUse(const TTextLabel &label)
{
    return label.Mode() != tlOff || label.Visible();
}

// The chart's text labels show the band's letters at the top of the plot, in as many rows as
// they need (up to LabelRows); those beyond them are switched off. Done under one paint lock, so
// the changes repaint once; nothing is touched when no label is or was in use, so a band without
// letters draws exactly as before. Returns the height the letters take, pixels.
int ShowLabels(TCustomDIdazi &chart, const std::vector<TBandLabel> &labels)
{
    bool inUse = !labels.empty();
    for (int n = 1; n <= TCustomDIdazi::TextLabelCount && !inUse; ++n)
        inUse = LabelInUse(*chart.TextLabels(n));
    if (!inUse)
        return 0;
    const QFontMetrics metrics(chart.Font().ToQFont());
    std::vector<TLabelBox> boxes;
    for (const TBandLabel &label : labels)
        boxes.push_back({static_cast<double>(chart.DataToPixel(1, label.X, 0).x()),
                         static_cast<double>(metrics.horizontalAdvance(QLatin1String(label.Text))),
                         label.Priority});
    const int rowHeight = std::max(1, metrics.height());
    const std::vector<int> placed = LayOutLabels(boxes, LabelRows, LabelGap);
    const int rows = placed.empty() ? 0 : *std::max_element(placed.begin(), placed.end()) + 1;

    const int plotTop = chart.DataToPixel(1, 0, LineTop).y();
    const bool locked = chart.PaintLocked();
    chart.SetPaintLocked(true);
    int n = 1;
    for (std::size_t i = 0; i < labels.size() && n <= TCustomDIdazi::TextLabelCount; ++i) {
        if (placed[i] == ThinnedLabel)
            continue;
        TTextLabel &label = *chart.TextLabels(n++);
        label.SetLayer(1);
        label.SetAttachToData(tlamXOnly);
        label.SetPosX(labels[i].X);
        // The letters' foot in control pixels; row 0 lies next to the band.
        label.SetPosY(plotTop + (rows - placed[i]) * rowHeight);
        label.SetAlignment(taCenter);
        label.SetVerticalAlignment(vaBottom);
        label.SetFont(chart.Font());
        label.SetTransparent(true);
        label.SetCaption(QLatin1String(labels[i].Text));
        label.SetMode(tlsimple);
        label.SetVisible(true);
    }
    for (; n <= TCustomDIdazi::TextLabelCount; ++n) {
        TTextLabel &label = *chart.TextLabels(n);
        if (LabelInUse(label)) {
            label.SetVisible(false);
            label.SetMode(tlOff);
        }
    }
    chart.SetPaintLocked(locked);
    return rows == 0 ? 0 : rows * rowHeight + LabelLift;
}

// The top of the band in data units when the letters take `labelHeight` pixels of the plot.
double BandTop(const TCustomDIdazi &chart, int labelHeight)
{
    if (labelHeight <= 0)
        return LineTop;
    const int plotHeight =
        chart.DataToPixel(1, 0, LineBottom).y() - chart.DataToPixel(1, 0, LineTop).y();
    if (plotHeight <= labelHeight)
        return LineTop;
    return LineTop - (LineTop - LineBottom) * labelHeight / plotHeight;
}

} // namespace

TBandPicture BuildBand(const TViewDescription &view, double low, double high, int controlWidth)
{
    if (view.Sun)
        return SunBand(view, low, high, controlWidth);
    TBandPicture band;
    band.Background = view.Dark && view.Band.Emission ? clBlack : clWhite;
    if (!view.Band.Emission)
        band.Continuum = Continuum(view, low, high, controlWidth);
    const auto lines = ElementLines(view.Band.AtomicNumber);
    std::vector<std::pair<double, TBandStroke>> weighted;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double x = ObservedWavelength(view, lines[i].Wavelength);
        if (!InVisibleRange(x))
            continue;
        const double weight = LineWeight(RelativeStrength(lines, i));
        weighted.push_back({weight, Line(x, weight, view, band.Background)});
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
    const double top = BandTop(chart, ShowLabels(chart, band.Labels));
    if (chart.ChartColor() != band.Background)
        chart.SetChartColor(band.Background);
    const int width = chart.LineWidth();
    chart.ClearItems();
    if (!band.Continuum.empty()) {
        for (const TBandStroke &stripe : band.Continuum)
            AppendLine(chart, stripe, top);
        chart.UpdateChart();
    }
    for (const TBandStroke &line : band.Lines)
        AppendLine(chart, line, top);
    chart.SetLineWidth(width);
    chart.UpdateChart();
}

void ThickenLines(TBandPicture &band)
{
    for (TBandStroke &line : band.Lines)
        line.Width = std::min(line.Width + ThickLineGrowth, MaxThickLineWidth);
}

void DrawView(TCustomDIdazi &chart, const TViewDescription &view)
{
    TBandPicture band =
        BuildBand(view, chart.Scale1X()->RangeLow(), chart.Scale1X()->RangeHigh(), chart.width());
    if (view.ThickLines)
        ThickenLines(band);
    DrawBand(chart, band);
}
