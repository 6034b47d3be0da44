#include "app/views/BandDrawing.h"

#include "app/data/Elements.h"
#include "app/data/Fraunhofer.h"
#include "app/data/SpectralLines.h"
#include "app/measure/Spectrum.h"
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
template <typename F> void ForEachStripe(double low, double high, int controlWidth, F &&stripe)
{
    if (controlWidth <= 0)
        return;
    const double step = (high - low) / controlWidth;
    double x = low;
    while (high > x) {
        const double next = x + step;
        // A step lost in rounding on a very narrow view would never reach the high end.
        if (!(next > x))
            break;
        x = next;
        stripe(x);
    }
}

std::vector<TBandStroke> Continuum(const TViewDescription &view, double low, double high,
                                   int controlWidth)
{
    std::vector<TBandStroke> stripes;
    ForEachStripe(low, high, controlWidth,
                  [&](double x) { stripes.push_back({x, BackgroundColor(view, x), ThinLine}); });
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

// The letters take the chart's first text labels, the captions of stacked bands its last ones.
constexpr int LetterLabelCount = TCustomDIdazi::TextLabelCount - MaxBands;
constexpr int FirstCaptionLabel = LetterLabelCount + 1;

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
    for (std::size_t i = 0; i < labels.size() && n <= LetterLabelCount; ++i) {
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
    for (; n <= LetterLabelCount; ++n) {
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
    // An empty band (nothing chosen yet) shows the plain plot.
    if (view.Band.AtomicNumber == 0)
        return band;
    band.Background = view.Dark && view.Band.Emission ? clBlack : clWhite;
    if (!view.Band.Emission)
        band.Continuum = Continuum(view, low, high, controlWidth);
    std::vector<std::pair<double, TBandStroke>> weighted;
    // A mixture's lines are weighed each against its own element's strongest line.
    for (const int z : {view.Band.AtomicNumber, view.Band.MixedWith}) {
        if (z == 0 || (z == view.Band.MixedWith && z == view.Band.AtomicNumber))
            continue;
        const auto lines = ElementLines(z);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const double x = ObservedWavelength(view, lines[i].Wavelength);
            if (!InVisibleRange(x))
                continue;
            const double weight = LineWeight(RelativeStrength(lines, i));
            weighted.push_back({weight, Line(x, weight, view, band.Background)});
        }
    }
    // A mixture's lines in order of wavelength, as one element's are.
    if (view.Band.MixedWith != 0)
        std::stable_sort(weighted.begin(), weighted.end(),
                         [](const auto &a, const auto &b) { return a.second.X < b.second.X; });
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

namespace {

// Room between stacked bands, pixels, drawn as a rule in the gap colour.
constexpr int BandGap = 4;
constexpr TColor GapColor = 0x808080;
// Room around a band's caption, pixels.
constexpr int CaptionInset = 3;
// The measured curve keeps this share of its band's height free above and below.
constexpr double CurveMargin = 0.04;

void HideCaptions(TCustomDIdazi &chart)
{
    for (int n = FirstCaptionLabel; n <= TCustomDIdazi::TextLabelCount; ++n) {
        TTextLabel &label = *chart.TextLabels(n);
        if (LabelInUse(label)) {
            label.SetVisible(false);
            label.SetMode(tlOff);
        }
    }
}

// The chart's font, made smaller where a band is too low for it, down to MinCaptionHeight.
constexpr int MinCaptionHeight = 7;
TFont CaptionFont(const TCustomDIdazi &chart, const TBandSlot &slot)
{
    TFont font = chart.Font();
    const int room = slot.Bottom - slot.Top - 2;
    if (QFontMetrics(font.ToQFont()).height() > room) {
        // A negative height is the characters' own height, the box adds its leading.
        font.Height = -std::max(MinCaptionHeight, room * 3 / 4);
    }
    return font;
}

void ShowCaption(TCustomDIdazi &chart, int band, const TBandSlot &slot, const QString &caption)
{
    TTextLabel &label = *chart.TextLabels(FirstCaptionLabel + band);
    const QPoint plotLeftTop = chart.DataToPixel(1, chart.Scale1X()->RangeLow(), LineTop);
    label.SetLayer(1);
    label.SetAttachToData(tlamNone);
    label.SetPosX(plotLeftTop.x() + CaptionInset);
    label.SetPosY(slot.Top + 1);
    label.SetAlignment(taLeftJustify);
    label.SetVerticalAlignment(vaTop);
    label.SetFont(CaptionFont(chart, slot));
    label.SetTransparent(false);
    label.SetColorBkg(clWhite);
    label.SetColorBorder(GapColor);
    label.SetCaption(caption);
    label.SetMode(tlsimple);
    label.SetVisible(true);
}

// Band `band` of a stack as a single view: its element, type and the view's options; the Sun only
// in the first band.
TViewDescription BandView(const TViewDescription &view, int band)
{
    TViewDescription single = view;
    single.MoreBands.clear();
    single.Measured.reset();
    if (band > 0) {
        single.Band = view.MoreBands[static_cast<std::size_t>(band - 1)];
        single.Sun = false;
    }
    return single;
}

// Lays band `layer`'s y axis so that 0..1 of its data fills the slot; its x axis follows layer 1.
void FitLayerToSlot(TCustomDIdazi &chart, int layer, const TBandSlot &slot)
{
    if (chart.JointLayers()->XControlledBy(layer) != 1)
        chart.JointLayers()->SetXControlledBy(layer, 1);
    for (TScaleProps *axis : {static_cast<TScaleProps *>(chart.XScaleProps(layer)),
                              static_cast<TScaleProps *>(chart.YScaleProps(layer))})
        if (axis->Visible())
            axis->SetVisible(false);
    const int plotTop = chart.DataToPixel(1, 0, LineTop).y();
    const int plotBottom = chart.DataToPixel(1, 0, LineBottom).y();
    const double height = std::max(1, plotBottom - plotTop);
    // The slot in layer 1's units (0 at the plot's foot), then the layer's range that maps 0..1
    // onto it.
    const double top = (plotBottom - slot.Top) / height;
    const double bottom = (plotBottom - slot.Bottom) / height;
    const double span = std::max(top - bottom, 1e-9);
    chart.SetViewRange(layer, chart.Scale1X()->RangeLow(), -bottom / span,
                       chart.Scale1X()->RangeHigh(), (1.0 - bottom) / span);
}

void AppendBand(TCustomDIdazi &chart, const TBandPicture &band, bool fillBackground, double low,
                double high, int controlWidth)
{
    // In a stack the plot is white: a band on another colour (emission on black) paints its own.
    if (fillBackground && band.Continuum.empty() && band.Background != clWhite)
        ForEachStripe(low, high, controlWidth, [&](double x) {
            AppendLine(chart, {x, band.Background, ThinLine}, LineTop);
        });
    for (const TBandStroke &stripe : band.Continuum)
        AppendLine(chart, stripe, LineTop);
    for (const TBandStroke &line : band.Lines)
        AppendLine(chart, line, LineTop);
}

// The measured curve, scaled so its lowest value lies at the band's foot and its highest at the
// top (less the margins); where more than two points fall on one pixel column only the lowest and
// the highest of them are drawn, so a million points cost what the control's width costs and no
// peak is lost.
void AppendCurve(TCustomDIdazi &chart, const Measure::TSpectrum &spectrum, TColor colour,
                 double low, double high, int controlWidth)
{
    if (spectrum.Size() < 2 || !(high > low))
        return;
    const auto [minIt, maxIt] =
        std::minmax_element(spectrum.Intensity.begin(), spectrum.Intensity.end());
    const double floor = *minIt;
    const double range = *maxIt - *minIt;
    auto height = [&](double value) {
        const double share = range > 0 ? (value - floor) / range : 0.5;
        return CurveMargin + (1.0 - 2 * CurveMargin) * share;
    };
    const auto &x = spectrum.Wavelength;
    // One point beyond each end of the view, so the curve runs to the plot's edges.
    std::size_t first = static_cast<std::size_t>(std::lower_bound(x.begin(), x.end(), low) - x.begin());
    std::size_t last = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), high) - x.begin());
    first = first > 0 ? first - 1 : 0;
    last = std::min(last + 1, x.size());
    if (last - first < 2)
        return;
    chart.SetDataColor(colour);
    chart.SetLineWidth(ThinLine);
    const double columnWidth = (high - low) / std::max(1, controlWidth);
    bool started = false;
    auto point = [&](double wavelength, double value) {
        if (started) {
            chart.LineToPoint(wavelength, height(value));
        } else {
            chart.MoveToPoint(wavelength, height(value));
            started = true;
        }
    };
    std::size_t i = first;
    while (i < last) {
        const double column = std::floor((x[i] - low) / columnWidth);
        std::size_t end = i + 1;
        while (end < last && std::floor((x[end] - low) / columnWidth) == column)
            ++end;
        if (end - i <= 2) {
            for (std::size_t k = i; k < end; ++k)
                point(x[k], spectrum.Intensity[k]);
        } else {
            const auto begin = spectrum.Intensity.begin();
            const auto [lo, hi] = std::minmax_element(begin + static_cast<std::ptrdiff_t>(i),
                                                      begin + static_cast<std::ptrdiff_t>(end));
            const std::size_t a = static_cast<std::size_t>(lo - begin);
            const std::size_t b = static_cast<std::size_t>(hi - begin);
            point(x[std::min(a, b)], spectrum.Intensity[std::min(a, b)]);
            point(x[std::max(a, b)], spectrum.Intensity[std::max(a, b)]);
        }
        i = end;
    }
}

} // namespace

std::vector<TBandSlot> BandSlots(const TCustomDIdazi &chart, int count, int labelHeight)
{
    std::vector<TBandSlot> stack;
    if (count <= 0)
        return stack;
    const int plotTop = chart.DataToPixel(1, 0, LineTop).y() + std::max(0, labelHeight);
    const int plotBottom = chart.DataToPixel(1, 0, LineBottom).y();
    const double height = std::max(count, plotBottom - plotTop - (count - 1) * BandGap);
    for (int k = 0; k < count; ++k) {
        const int top = plotTop + static_cast<int>(std::lround(k * (height / count + BandGap)));
        const int bottom =
            plotTop + static_cast<int>(std::lround(k * (height / count + BandGap) + height / count));
        stack.push_back({FirstBandLayer + k, top, std::max(top + 1, bottom)});
    }
    return stack;
}

int BandAt(const std::vector<TBandSlot> &stack, int y)
{
    for (std::size_t k = 0; k < stack.size(); ++k) {
        // A gap belongs to the band above it.
        const int bottom = k + 1 < stack.size() ? stack[k + 1].Top : stack[k].Bottom;
        if (y >= stack[k].Top && y < bottom)
            return static_cast<int>(k);
    }
    return -1;
}

QString BandSymbolText(const TBandDescription &band)
{
    if (band.Unknown)
        return QStringLiteral("?");
    QString text;
    for (const int z : {band.AtomicNumber, band.MixedWith})
        if (const TElementRecord *element = z != 0 ? FindElement(z) : nullptr)
            text += (text.isEmpty() ? QString() : QStringLiteral("+")) +
                    QString::fromLatin1(element->Symbol);
    return text;
}

void DrawView(TCustomDIdazi &chart, const TViewDescription &view,
              const std::vector<QString> &captions)
{
    const double low = chart.Scale1X()->RangeLow();
    const double high = chart.Scale1X()->RangeHigh();
    const int count = view.BandCount();
    if (count == 1 && !view.Measured) {
        HideCaptions(chart);
        TBandPicture band = BuildBand(view, low, high, chart.width());
        if (view.ThickLines)
            ThickenLines(band);
        DrawBand(chart, band);
        return;
    }
    // Every band and the curve on its own layer, built under one lock and shown with one refresh.
    const bool locked = chart.PaintLocked();
    chart.SetPaintLocked(true);
    std::vector<TBandPicture> bands;
    for (int k = 0; k < count; ++k) {
        bands.push_back(BuildBand(BandView(view, k), low, high, chart.width()));
        if (view.ThickLines)
            ThickenLines(bands.back());
    }
    const int labelHeight = ShowLabels(chart, bands.front().Labels);
    const std::vector<TBandSlot> stack = BandSlots(chart, count, labelHeight);
    const bool stacked = count > 1;
    if (chart.ChartColor() != (stacked ? clWhite : bands.front().Background))
        chart.SetChartColor(stacked ? clWhite : bands.front().Background);
    const int width = chart.LineWidth();
    const int layer = chart.CurrentLayer();
    chart.ClearItems();
    HideCaptions(chart);
    for (int k = 0; k < count; ++k) {
        const TBandSlot &slot = stack[static_cast<std::size_t>(k)];
        FitLayerToSlot(chart, slot.Layer, slot);
        chart.SetCurrentLayer(slot.Layer);
        const TBandPicture &band = bands[static_cast<std::size_t>(k)];
        AppendBand(chart, band, stacked, low, high, chart.width());
        if (k == 0 && view.Measured)
            AppendCurve(chart, *view.Measured, band.Background == clWhite ? clBlack : clWhite, low,
                        high, chart.width());
        if (stacked) {
            const QString caption =
                static_cast<std::size_t>(k) < captions.size()
                    ? captions[static_cast<std::size_t>(k)]
                    : BandSymbolText(k == 0 ? view.Band
                                            : view.MoreBands[static_cast<std::size_t>(k - 1)]);
            if (!caption.isEmpty())
                ShowCaption(chart, k, slot, caption);
        }
    }
    // The gaps between the bands, across the whole plot in layer 1's units.
    chart.SetCurrentLayer(1);
    const int plotBottom = chart.DataToPixel(1, 0, LineBottom).y();
    const int plotHeight = std::max(1, plotBottom - chart.DataToPixel(1, 0, LineTop).y());
    chart.SetDataColor(GapColor);
    chart.SetLineWidth(BandGap);
    for (std::size_t k = 1; k < stack.size(); ++k) {
        const double centre = (stack[k - 1].Bottom + stack[k].Top) / 2.0;
        const double y = (plotBottom - centre) / plotHeight;
        chart.MoveToPoint(low, y);
        chart.LineToPoint(high, y);
    }
    chart.SetCurrentLayer(layer);
    chart.SetLineWidth(width);
    // Unlocking paints the whole chart, items included: a data refresh after that would draw the
    // same items once more. Under a caller's lock, or for a chart that did not paint (hidden), or
    // one sharing its data with others (which the refresh repaints), the refresh still comes.
    const int paints = chart.PaintCount();
    chart.SetPaintLocked(locked);
    if (chart.PaintCount() == paints || chart.UseDataOf() || chart.DataUserCount() > 0)
        chart.UpdateChart();
}
