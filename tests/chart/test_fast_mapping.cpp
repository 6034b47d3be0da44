// The inlined data-to-pixel mapping against a plain statement of the mapping rule written out
// here: factors from the plot edges in extended precision, pixel = factor * v + offset (ln v on a
// logarithmic axis, values at or below 1e-100 to the axis' low end), computed as a double,
// limited to +-2147483647 and rounded halves to even. A table of edge inputs with hand-worked
// pixels, then a seeded sweep of random ranges and values, including NaN, infinities and raw
// bit patterns.
#include "base/PixelMapping.h"
#include "chart/LayerMapping.h"
#include "scale/VEX_Scale.h"

#include <QPoint>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr int Limit = 2147483647;

// ---------------------------------------------------------------------------------------------
// The reference

// Nearest integer, halves to the even neighbour, by comparing with the floor.
long long HalfEven(double v)
{
    const double low = std::floor(v);
    const double rest = v - low;
    auto n = static_cast<long long>(low);
    if (rest > 0.5 || (rest == 0.5 && n % 2 != 0))
        ++n;
    return n;
}

int ReferenceRound(double p)
{
    if (p != p)
        return 0;
    if (p > 2147483647.0)
        return Limit;
    if (p < -2147483647.0)
        return -Limit;
    return static_cast<int>(HalfEven(p));
}

struct TReferenceAxis
{
    long double factor = 0;
    long double offset = 0;
    bool log = false;
    double unshowable = 0;

    int Map(double v) const
    {
        double p;
        if (!log)
            p = static_cast<double>(factor * v + offset);
        else if (v > 1e-100L)
            p = static_cast<double>(factor * std::log(static_cast<long double>(v)) + offset);
        else
            p = unshowable;
        return ReferenceRound(p);
    }
};

// The low and high end of the range go to lowPixel and highPixel; an axis without extent, or
// one whose factor is not finite, maps everything to the middle of the control.
TReferenceAxis ReferenceAxis(const TAxisRange &r, int lowPixel, int highPixel, int extent,
                             int controlSize, double unshowable)
{
    TReferenceAxis a;
    a.log = r.Logarithmic;
    a.unshowable = unshowable;
    const long double lo = r.Logarithmic ? std::log(static_cast<long double>(r.Low)) : r.Low;
    const long double hi = r.Logarithmic ? std::log(static_cast<long double>(r.High)) : r.High;
    if (extent > 0) {
        a.factor = static_cast<long double>(highPixel - lowPixel) / (hi - lo);
        a.offset =
            (static_cast<long double>(lowPixel) * hi - static_cast<long double>(highPixel) * lo) /
            (hi - lo);
    }
    if (extent <= 0 || !std::isfinite(a.factor) || !std::isfinite(a.offset)) {
        a.factor = 0;
        a.offset = static_cast<long double>(controlSize) / 2;
    }
    return a;
}

QPoint ReferencePixel(const TChartGeometry &g, const TAxisRange &x, const TAxisRange &y, double vx,
                      double vy)
{
    const int right = g.Width - g.MarginRight - g.ShadowWidth;
    const int bottom = g.Height - g.MarginBottom - g.ShadowWidth;
    const TReferenceAxis ax = ReferenceAxis(x, g.MarginLeft, right, right - g.MarginLeft, g.Width,
                                            x.High < x.Low ? g.Width : 0);
    const TReferenceAxis ay = ReferenceAxis(y, bottom, g.MarginTop, bottom - g.MarginTop, g.Height,
                                            y.High < y.Low ? 0 : g.Height);
    return {ax.Map(vx), ay.Map(vy)};
}

// ---------------------------------------------------------------------------------------------
// Edge inputs with hand-worked pixels

// A control of 785 x 121 with the plot from (16, 20) to (777, 81). With the x range 16..777 and
// the y range 81..20 (reversed, so y grows downward) both axes map v to pixel v exactly, and the
// rounding and limiting show undisturbed.
TChartGeometry SpectrumGeometry()
{
    TChartGeometry g;
    g.Width = 785;
    g.Height = 121;
    g.MarginLeft = 16;
    g.MarginTop = 20;
    g.MarginRight = 8;
    g.MarginBottom = 40;
    return g;
}

const TAxisRange IdentityX{16, 777, false};
const TAxisRange IdentityY{81, 20, false};

struct TEdgeCase
{
    double Value;
    int Pixel;
};

class IdentityMapping : public ::testing::TestWithParam<TEdgeCase>
{
};

TEST_P(IdentityMapping, RoundsHalvesToEvenAndLimits)
{
    const TEdgeCase c = GetParam();
    const TLayerMapping m(SpectrumGeometry(), IdentityX, IdentityY);
    EXPECT_EQ(m.DataToPixelX(c.Value), c.Pixel) << "x of " << c.Value;
    EXPECT_EQ(m.DataToPixelY(c.Value), c.Pixel) << "y of " << c.Value;
    EXPECT_EQ(m.XMap()(c.Value), c.Pixel);
    EXPECT_EQ(m.YMap()(c.Value), c.Pixel);
    EXPECT_EQ(ReferencePixel(SpectrumGeometry(), IdentityX, IdentityY, c.Value, c.Value),
              QPoint(c.Pixel, c.Pixel));
}

INSTANTIATE_TEST_SUITE_P(
    EdgeInputs, IdentityMapping,
    ::testing::Values(TEdgeCase{0.0, 0}, TEdgeCase{-0.0, 0}, TEdgeCase{0.5, 0}, TEdgeCase{-0.5, 0},
                      TEdgeCase{1.5, 2}, TEdgeCase{2.5, 2}, TEdgeCase{-1.5, -2},
                      TEdgeCase{-2.5, -2}, TEdgeCase{396.5, 396}, TEdgeCase{397.5, 398},
                      TEdgeCase{0.49999999999999994, 0}, TEdgeCase{2.5000000000000004, 3},
                      TEdgeCase{30000.0, 30000}, TEdgeCase{-30000.0, -30000},
                      TEdgeCase{30000.5, 30000}, TEdgeCase{-30001.5, -30002},
                      TEdgeCase{2147483646.5, 2147483646}, TEdgeCase{2147483645.5, 2147483646},
                      TEdgeCase{2147483647.0, Limit}, TEdgeCase{2147483647.5, Limit},
                      TEdgeCase{2147483648.0, Limit}, TEdgeCase{-2147483647.5, -Limit},
                      TEdgeCase{-2147483648.0, -Limit}, TEdgeCase{1e300, Limit},
                      TEdgeCase{-1e300, -Limit}, TEdgeCase{Inf, Limit}, TEdgeCase{-Inf, -Limit},
                      TEdgeCase{NaN, 0}, TEdgeCase{4.9e-324, 0}, TEdgeCase{-4.9e-324, 0}),
    [](const ::testing::TestParamInfo<TEdgeCase> &info) {
        std::ostringstream value;
        value.precision(17);
        value << info.param.Value;
        std::string name = "Value";
        for (const char c : value.str())
            name += c == '-'   ? std::string("Minus")
                    : c == '.' ? std::string("_")
                    : c == '+' ? std::string()
                               : std::string(1, c);
        return name;
    });

// The factors of both the chart's mapping and the reference above, worked by hand on the
// spectrum geometry (x pixels 16..777, y pixels 81..20), so that the reference is anchored to
// numbers and not only to its own formula.
struct TFactorCase
{
    const char *Name;
    TAxisRange X;
    TAxisRange Y;
    double XFactor, XOffset, YFactor, YOffset;
};

void PrintTo(const TFactorCase &c, std::ostream *os)
{
    *os << c.Name;
}

class HandWorkedFactors : public ::testing::TestWithParam<TFactorCase>
{
};

TEST_P(HandWorkedFactors, MappingAndReferenceUseThem)
{
    const TFactorCase &c = GetParam();
    const TChartGeometry g = SpectrumGeometry();
    const TLayerMapping m(g, c.X, c.Y);
    auto near = [](long double actual, double expected) {
        EXPECT_NEAR(static_cast<double>(actual), expected, 1e-12 * (1 + std::fabs(expected)));
    };
    near(m.XScaleFactor(), c.XFactor);
    near(m.XScaleOffset(), c.XOffset);
    near(m.YScaleFactor(), c.YFactor);
    near(m.YScaleOffset(), c.YOffset);
    const TReferenceAxis rx = ReferenceAxis(c.X, 16, 777, 761, g.Width, 0);
    const TReferenceAxis ry = ReferenceAxis(c.Y, 81, 20, 61, g.Height, g.Height);
    near(rx.factor, c.XFactor);
    near(rx.offset, c.XOffset);
    near(ry.factor, c.YFactor);
    near(ry.offset, c.YOffset);
}

// 380..780: 761 / 400 = 1.9025 pixels per nm, offset (16 x 780 - 777 x 380) / 400 = -706.95.
// 0..1 upwards: -61 per unit from 81. Reversed 780..380: -1.9025, offset (16 x 380 - 777 x 780)
// / -400 = 1499.95. Logarithmic 1..1000: 761 / ln 1000 = 110.16603 per unit of ln, offset 16
// (ln 1 = 0); upwards -61 / ln 1000 = -8.8306545 from 81.
INSTANTIATE_TEST_SUITE_P(
    Ranges, HandWorkedFactors,
    ::testing::Values(
        TFactorCase{"Wavelength", {380, 780, false}, {0, 1, false}, 1.9025, -706.95, -61, 81},
        TFactorCase{"ReversedX", {780, 380, false}, {0, 1, false}, -1.9025, 1499.95, -61, 81},
        TFactorCase{"Logarithmic",
                    {1, 1000, true},
                    {1, 1000, true},
                    110.16603357612489,
                    16,
                    -8.830654465366122,
                    81}),
    [](const ::testing::TestParamInfo<TFactorCase> &info) { return std::string(info.param.Name); });

// RoundToPixel on its own, with a smaller limit as the item drawing uses it.
TEST(RoundToPixel, HalvesToEvenWithinTheGivenLimit)
{
    EXPECT_EQ(RoundToPixel(29999.5, 30000), 30000);
    EXPECT_EQ(RoundToPixel(30000.5, 30000), 30000);
    EXPECT_EQ(RoundToPixel(-30000.5, 30000), -30000);
    EXPECT_EQ(RoundToPixel(-29998.5, 30000), -29998);
    EXPECT_EQ(RoundToPixel(1e18, 30000), 30000);
    EXPECT_EQ(RoundToPixel(NaN, 30000), 0);
    EXPECT_EQ(RoundToPixel(-Inf, 30000), -30000);
}

// Logarithmic axes: 1 .. 1000 over the plot; values below 1e-100, negatives and NaN go to
// the low end of the control (x: 0, y: Height), or the other end on a reversed axis.
TEST(LogarithmicMapping, UnshowableValuesGoToTheAxisEnd)
{
    const TChartGeometry g = SpectrumGeometry();
    const TLayerMapping m(g, {1, 1000, true}, {1, 1000, true});
    EXPECT_EQ(m.DataToPixel(1, 1), QPoint(16, 81));
    EXPECT_EQ(m.DataToPixel(1000, 1000), QPoint(777, 20));
    for (double v : {0.0, 1e-101, -5.0, -Inf, NaN})
        EXPECT_EQ(m.DataToPixel(v, v), QPoint(0, 121)) << v;
    EXPECT_EQ(m.DataToPixel(Inf, Inf), QPoint(Limit, -Limit));
    // 1e300 lies 100 times three decades up: 16 + 100 * 761 and 81 - 100 * 61.
    EXPECT_EQ(m.DataToPixel(1e300, 1e300), QPoint(76116, -6019));

    const TLayerMapping reversed(g, {1000, 1, true}, {1000, 1, true});
    EXPECT_EQ(reversed.DataToPixel(1000, 1000), QPoint(16, 81));
    for (double v : {0.0, 1e-101, -5.0, NaN})
        EXPECT_EQ(reversed.DataToPixel(v, v), QPoint(785, 0)) << v;
}

// Without plot extent the factor is zero and every finite value lands in the middle; an
// infinite one gives NaN there, taken as 0.
TEST(DegenerateMapping, NoPlotExtentMapsToTheMiddle)
{
    TChartGeometry g = SpectrumGeometry();
    g.MarginRight = g.Width - g.MarginLeft; // plot width -0
    g.MarginBottom = g.Height - g.MarginTop;
    const TLayerMapping m(g, {0, 10, false}, {0, 10, false});
    EXPECT_EQ(m.DataToPixel(5, 5), QPoint(392, 60)); // 785 / 2 = 392.5 and 121 / 2 = 60.5, even
    EXPECT_EQ(m.DataToPixel(-1e300, 1e300), QPoint(392, 60));
    EXPECT_EQ(m.DataToPixel(Inf, -Inf), QPoint(0, 0));
}

// ---------------------------------------------------------------------------------------------
// Seeded sweep

double RandomBits(std::mt19937_64 &rng)
{
    const std::uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// A value of the kind the chart meets: near the range, far outside it, at pixel halves, huge,
// special, or any bit pattern at all.
double SweepValue(std::mt19937_64 &rng, const TAxisRange &r)
{
    std::uniform_int_distribution<int> kind(0, 7);
    std::uniform_real_distribution<double> unit(-1.0, 2.0);
    const double span = r.High - r.Low;
    switch (kind(rng)) {
    case 0:
        return r.Low + unit(rng) * span;
    case 1:
        return r.Low + unit(rng) * span * 1e6;
    case 2: {
        std::uniform_int_distribution<int> pixel(-30001, 30001);
        return pixel(rng) + 0.5;
    }
    case 3:
        return std::ldexp(unit(rng), std::uniform_int_distribution<int>(-1074, 1023)(rng));
    case 4: {
        const double specials[] = {0.0, -0.0, Inf, -Inf, NaN, 1e-100, 1e-101, r.Low, r.High};
        return specials[std::uniform_int_distribution<int>(0, 8)(rng)];
    }
    case 5:
        return std::nextafter(r.Low, Inf);
    default:
        return RandomBits(rng);
    }
}

TAxisRange SweepRange(std::mt19937_64 &rng)
{
    std::uniform_int_distribution<int> kind(0, 5);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    switch (kind(rng)) {
    case 0:
        return {380, 780, false};
    case 1:
        return {unit(rng) * 1e6, unit(rng) * 1e6, false};
    case 2: {
        const double base = unit(rng) * 1e9;
        return {base, base + std::fabs(unit(rng)) * 1e-6, false}; // huge factors
    }
    case 3:
        return {std::exp(unit(rng) * 200), std::exp(unit(rng) * 200), true};
    case 4:
        return {1e-100, 1e100, true};
    default:
        return {unit(rng) * 1e300, unit(rng) * 1e300, false};
    }
}

TEST(FastMappingSweep, AgreesWithTheReferencePixelForPixel)
{
    std::mt19937_64 rng(20260413);
    TChartGeometry g = SpectrumGeometry();
    int mismatches = 0;
    for (int frame = 0; frame < 400; ++frame) {
        if (frame % 40 == 39) {
            // Now and then a geometry of another size, a shadow, or a plot with no extent.
            std::uniform_int_distribution<int> size(0, 3000);
            g.Width = size(rng);
            g.Height = size(rng);
            g.MarginLeft = size(rng) / 10;
            g.MarginTop = size(rng) / 10;
            g.ShadowWidth = size(rng) % 8;
        }
        const TAxisRange x = SweepRange(rng);
        const TAxisRange y = SweepRange(rng);
        const TLayerMapping m(g, x, y);
        for (int i = 0; i < 500; ++i) {
            const double vx = SweepValue(rng, x);
            const double vy = SweepValue(rng, y);
            const QPoint expected = ReferencePixel(g, x, y, vx, vy);
            const QPoint fast = m.DataToPixel(vx, vy);
            if (fast != expected && ++mismatches <= 10) {
                ADD_FAILURE() << "x range " << x.Low << ".." << x.High
                              << (x.Logarithmic ? " log" : "") << ", y range " << y.Low << ".."
                              << y.High << (y.Logarithmic ? " log" : "") << ": (" << vx << ", "
                              << vy << ") gives (" << fast.x() << ", " << fast.y()
                              << "), expected (" << expected.x() << ", " << expected.y() << ")";
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Values whose pixel in extended precision lies at or within a few units in the last place of a
// pixel half, on ranges with awkward factors and offsets (up to 1e15 from zero, so that the terms
// nearly cancel): where the double mapping cannot tell the side of the half, the extended one
// must decide, and the result must still be the reference's.
TEST(FastMappingSweep, AgreesNextToPixelHalves)
{
    std::mt19937_64 rng(19);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> decade(-6, 15);
    std::uniform_int_distribution<int> pixel(-40000, 40000);
    const TChartGeometry g = SpectrumGeometry();
    const int right = g.Width - g.MarginRight;
    const int bottom = g.Height - g.MarginBottom;
    int mismatches = 0;
    int exactHalves = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const double low = unit(rng) * std::pow(10.0, decade(rng));
        const double span = (std::fabs(unit(rng)) + 1e-3) * std::pow(10.0, decade(rng) / 2);
        const TAxisRange x{low, low + span, false};
        const TAxisRange y{low + span, low, false};
        const TLayerMapping m(g, x, y);
        const TReferenceAxis rx =
            ReferenceAxis(x, g.MarginLeft, right, right - g.MarginLeft, g.Width, 0);
        const TReferenceAxis ry =
            ReferenceAxis(y, bottom, g.MarginTop, bottom - g.MarginTop, g.Height, g.Height);
        for (int i = 0; i < 100; ++i) {
            const long double half = pixel(rng) + 0.5L;
            for (const TReferenceAxis *axis : {&rx, &ry}) {
                double v = static_cast<double>((half - axis->offset) / axis->factor);
                for (int k = 0; k < 3; ++k)
                    v = std::nextafter(v, -Inf);
                for (int step = 0; step < 7; ++step, v = std::nextafter(v, Inf)) {
                    exactHalves += static_cast<double>(axis->factor * v + axis->offset) ==
                                   static_cast<double>(half);
                    const int expected = axis->Map(v);
                    const int fast = axis == &rx ? m.DataToPixelX(v) : m.DataToPixelY(v);
                    if (fast != expected && ++mismatches <= 10)
                        ADD_FAILURE()
                            << (axis == &rx ? "x" : "y") << " range " << x.Low << ".." << x.High
                            << ": " << v << " gives " << fast << ", expected " << expected;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(exactHalves, 1000) << "too few values land on a half to prove anything";
}

// ---------------------------------------------------------------------------------------------
// The scale's laid-out labels

// A scale drawn the way a chart draws it (embedded, transparent, onto a white bitmap), with
// linear labels 0 .. 100.
void SetUpScale(TScale &scale, TBitmap &bitmap)
{
    bitmap.SetSize(400, 40);
    scale.SetPaintLocked(true);
    scale.SetEmbedded(true);
    scale.SetTransparent(true);
    scale.SetTargetCanvas(&bitmap.Canvas(), 0, 0);
    scale.SetBounds(0, 0, 400, 40);
    scale.SetScaleType(sctXT);
    scale.SetRangeLow(0);
    scale.SetRangeHigh(100);
}

QImage Picture(TScale &scale, TBitmap &bitmap)
{
    TCanvas &c = bitmap.Canvas();
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.FillRect(QRect(0, 0, bitmap.Width(), bitmap.Height()));
    scale.ForcePaint();
    c.Release();
    return bitmap.Image().copy();
}

struct TLabelChange
{
    const char *Name;
    std::function<void(TScale &)> Apply;
};

class LabelCache : public ::testing::TestWithParam<TLabelChange>
{
};

// A scale that has drawn its labels twice (the second time from its cache) and is then changed
// draws exactly what a new scale with the changed settings draws, and not its old picture.
TEST_P(LabelCache, AChangeShowsTheNewLabels)
{
    TScale cached;
    TBitmap cachedBitmap;
    SetUpScale(cached, cachedBitmap);
    Picture(cached, cachedBitmap);
    const QImage before = Picture(cached, cachedBitmap);
    GetParam().Apply(cached);
    const QImage after = Picture(cached, cachedBitmap);

    TScale fresh;
    TBitmap freshBitmap;
    SetUpScale(fresh, freshBitmap);
    GetParam().Apply(fresh);
    const QImage expected = Picture(fresh, freshBitmap);

    ASSERT_EQ(after.size(), expected.size());
    EXPECT_TRUE(after == expected) << GetParam().Name << ": the cached scale shows old labels";
    EXPECT_FALSE(after.size() == before.size() && after == before)
        << GetParam().Name << ": the change shows nowhere, so the case proves nothing";
}

TFont BoldLargeFont()
{
    TFont font;
    font.Height = -16;
    font.Bold = true;
    return font;
}

INSTANTIATE_TEST_SUITE_P(
    EverySetterThatChangesLabels, LabelCache,
    ::testing::Values(TLabelChange{"font", [](TScale &s) { s.SetFont(BoldLargeFont()); }},
                      TLabelChange{"range low", [](TScale &s) { s.SetRangeLow(37); }},
                      TLabelChange{"range high", [](TScale &s) { s.SetRangeHigh(0.5); }},
                      TLabelChange{"logarithmic",
                                   [](TScale &s) {
                                       s.SetRangeLow(1);
                                       s.SetRangeHigh(1000);
                                       s.SetLogarithmic(true);
                                   }},
                      TLabelChange{"decimal places", [](TScale &s) { s.SetDecPlaces(3); }},
                      TLabelChange{"inscript",
                                   [](TScale &s) { s.SetScaleInscript(QStringLiteral("& nm")); }},
                      TLabelChange{"user texts",
                                   [](TScale &s) {
                                       s.SetUserTickText(QStringLiteral("low|mid|high"));
                                       s.SetLabelType(ftUserText);
                                   }},
                      TLabelChange{"time format", [](TScale &s) { s.SetLabelType(ftTime); }},
                      TLabelChange{"tick count", [](TScale &s) { s.SetMinTicks(9); }},
                      TLabelChange{"width", [](TScale &s) { s.SetBounds(0, 0, 230, 40); }},
                      TLabelChange{"margins", [](TScale &s) { s.SetMarginLeft(90); }}),
    [](const ::testing::TestParamInfo<TLabelChange> &info) {
        std::string name = info.param.Name;
        for (char &c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

// A second change of the same setting shows too: every call drops the cache, not only the first.
TEST(LabelCacheRepeated, SecondChangeOfTheSameSettingShows)
{
    TScale scale;
    TBitmap bitmap;
    SetUpScale(scale, bitmap);
    scale.SetScaleInscript(QStringLiteral("& a"));
    Picture(scale, bitmap);
    const QImage first = Picture(scale, bitmap);
    scale.SetScaleInscript(QStringLiteral("& bbbb"));
    const QImage second = Picture(scale, bitmap);

    TScale fresh;
    TBitmap freshBitmap;
    SetUpScale(fresh, freshBitmap);
    fresh.SetScaleInscript(QStringLiteral("& bbbb"));
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(second == Picture(fresh, freshBitmap));
}

} // namespace
