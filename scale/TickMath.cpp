#include "scale/TickMath.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

// Tolerance of the tick walks, as a fraction of one step.
constexpr long double WalkTolerance = 0.001L;
// Guard against the first tick missing RangeLow by the last bit of a long double product.
constexpr long double LowEdgeTolerance = 1e-9L;
// The logarithmic walk widens its range by one part in 1e9 on both sides.
constexpr double LogWiden = 0.999999999;
// Longest numeric label text.
constexpr int MaxLabelLength = 14;

// The step 1, 2 or 5 times 10^exponent, exact for every power of ten a long double holds.
long double Step125(long double exponent, int mantissa)
{
    return mantissa * std::pow(10.0L, exponent);
}

long double FirstTickAtOrAfter(long double low, long double distance, long double dir)
{
    long double first = (std::trunc(low / distance) - 1) * distance;
    // Normally one or two steps; the bound only matters when Low is so large that adding a
    // step no longer changes it.
    for (int i = 0; i < 8 && dir * (low - first) > WalkTolerance * std::fabs(distance); ++i)
        first += distance;
    return first;
}

} // namespace

TTickSpacing CalcTickSpacing(int minTicks, long double low, long double high)
{
    TTickSpacing result;
    result.First = low;
    if (low == high || !std::isfinite(low) || !std::isfinite(high))
        return result;
    const long double dir = low < high ? 1 : -1;
    const long double span = std::fabs(high - low);
    if (minTicks == 0) {
        result.Distance = dir;
        result.SubCount = span > 10 ? 1 : 5;
    } else {
        long double e = std::log10(span / minTicks);
        long double f = e - std::trunc(e);
        if (std::fabs(f) < 1e-10L || std::fabs(f) > 0.9999999999L) {
            e = std::nearbyint(e);
            f = 0;
        }
        if (e < 0 && f != 0)
            e = e - 1;
        if (f < 0)
            f = f + 1;
        const long double t2 = std::log10(2.0L) + 1e-10L;
        const long double t5 = std::log10(5.0L) + 1e-10L;
        int mantissa = 1;
        result.SubCount = 5;
        if (f >= t5) {
            mantissa = 5;
        } else if (f >= t2) {
            mantissa = 2;
            result.SubCount = 4;
        }
        result.Distance = dir * Step125(std::trunc(e), mantissa);
    }
    result.First = FirstTickAtOrAfter(low, result.Distance, dir);
    return result;
}

std::vector<long double> LongTickWalk(const TTickSpacing &spacing, long double rangeHigh)
{
    std::vector<long double> ticks;
    if (spacing.Distance == 0)
        return ticks;
    const long double dir = spacing.Distance > 0 ? 1 : -1;
    const long double tolerance = WalkTolerance * std::fabs(spacing.Distance);
    // With one tick per unit over less than a unit the first multiple can lie beyond the
    // range; such a tick would sit off the axis.
    if (dir * (spacing.First - rangeHigh) > tolerance)
        return ticks;
    for (long long k = 0; k < MaxTickWalk; ++k) {
        ticks.push_back(spacing.First + k * spacing.Distance);
        if (dir * (spacing.First + (k + 1) * spacing.Distance - rangeHigh) > tolerance)
            break;
    }
    return ticks;
}

std::vector<long double> ShortTickWalk(const TTickSpacing &spacing, long double rangeLow,
                                       long double rangeHigh)
{
    std::vector<long double> ticks;
    if (spacing.Distance == 0)
        return ticks;
    const long double dir = spacing.Distance > 0 ? 1 : -1;
    const long double step = spacing.Distance / std::max(1, spacing.SubCount);
    const long double start = spacing.First - spacing.Distance;
    const long double tolerance = WalkTolerance * std::fabs(step);
    const long double lowEdge = dir * rangeLow - LowEdgeTolerance * std::fabs(step);
    // Up to SubCount values before RangeLow are skipped, so allow for them in the bound.
    const long long limit = MaxTickWalk + spacing.SubCount + 1;
    for (long long k = 0; k < limit && static_cast<long long>(ticks.size()) < MaxTickWalk; ++k) {
        const long double value = start + k * step;
        if (dir * value >= lowEdge)
            ticks.push_back(value);
        if (dir * (start + (k + 1) * step - rangeHigh) > tolerance)
            break;
    }
    return ticks;
}

namespace {

// The text of a number with the decimal point the C locale writes, given the separator asked for.
QString WithSeparator(QString text, QChar separator)
{
    if (const qsizetype point = text.indexOf(QLatin1Char('.')); point >= 0)
        text[point] = separator;
    return text;
}

} // namespace

QString NumberToText(long double value, int decimals, QChar separator)
{
    if (decimals >= 0) {
        QString text =
            WithSeparator(QString::number(static_cast<double>(value), 'f', decimals), separator);
        // A value that rounds to zero is written without a sign.
        const bool allZero = std::none_of(text.begin(), text.end(), [](QChar c) {
            return c >= QLatin1Char('1') && c <= QLatin1Char('9');
        });
        if (allZero && text.startsWith(QLatin1Char('-')))
            text.remove(0, 1);
        return text;
    }
    // Two significant digits: sign position, d.dE, exponent sign, four exponent digits of
    // which the first two are dropped.
    if (!std::isfinite(value))
        return QString(8, QLatin1Char('*'));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1Le", std::fabs(value));
    const QString raw = QString::fromLatin1(buffer);
    const int ePos = raw.indexOf(QLatin1Char('e'));
    const QString mantissa = WithSeparator(raw.left(ePos), separator);
    const int exponent = raw.mid(ePos + 1).toInt();
    const QString digits = QStringLiteral("%1").arg(std::abs(exponent), 4, 10, QLatin1Char('0'));
    const bool overflow = !digits.startsWith(QStringLiteral("00"));
    const QString text = (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + mantissa +
                         QLatin1Char('E') + QLatin1Char(exponent < 0 ? '-' : '+') + digits.mid(2);
    return overflow ? QString(text.size(), QLatin1Char('*')) : text;
}

int AutoDecimals(int decPlaces, double high, double low)
{
    if (decPlaces != -2 && decPlaces != -3)
        return decPlaces;
    const double s = std::fabs(high - low);
    if (s >= 1000000 || s <= 0.0001)
        return -1;
    if (s >= 100)
        return 0;
    return 2 - static_cast<int>(std::nearbyint(std::log(s) / 2.5));
}

int LogAutoDecimals(int decPlaces, double a, double b)
{
    if (decPlaces != -2)
        return decPlaces;
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    if (hi - lo >= 1000000 || hi - lo <= 0.0001)
        return -1;
    if (lo >= 1)
        return 0;
    return 1 - static_cast<int>(std::nearbyint(std::log10(std::fabs(lo))));
}

QString ApplyInscript(const QString &text, const QString &inscript)
{
    if (text.isEmpty())
        return text;
    const int amp = inscript.indexOf(QLatin1Char('&'));
    if (amp < 0)
        return inscript + text;
    return inscript.left(amp) + text + inscript.mid(amp + 1);
}

QString UserTickItem(const QString &list, int n)
{
    if (n <= 0 || list.isEmpty())
        return QString();
    const QStringList items = list.split(QLatin1Char('|'));
    return items.at(std::min<qsizetype>(n, items.size()) - 1);
}

QString LinearTickLabel(const TLabelSettings &settings, int decimals, long double value, int index)
{
    if (settings.LabelType == ftNoFigs)
        return QString();
    const long double span = static_cast<long double>(settings.RangeHigh) - settings.RangeLow;
    QString text;
    if (std::fabs(value / span) < 1e-14L) {
        if (std::fabs(span) <= 100000)
            text = NumberToText(0, decimals, settings.DecimalSeparator);
        else
            text = decimals != 0
                       ? QStringLiteral("0") + settings.DecimalSeparator + QLatin1Char('0')
                       : QStringLiteral("0");
    } else {
        text = NumberToText(value, decimals, settings.DecimalSeparator);
    }
    text.truncate(MaxLabelLength);
    if (settings.DecPlaces == 0 && std::fabs(value - std::nearbyint(value)) > 1e-6L)
        text.clear();
    if (settings.LabelType == ftUserText)
        return UserTickItem(settings.UserTickText, index + 1);
    return ApplyInscript(text, settings.ScaleInscript);
}

double LogDecades(double low, double high)
{
    return std::fabs(std::log10(high / low));
}

std::vector<TLogTick> LogTickWalk(double low, double high, bool showInner, bool withUnlabelled)
{
    std::vector<TLogTick> ticks;
    const double lo = std::min(low, high);
    const double hi = std::max(low, high);
    if (!(lo > 0) || !std::isfinite(hi))
        return ticks;
    const double base = std::pow(10.0, std::floor(std::log10(lo * LogWiden)));
    double m = 1;
    auto tick = [&](int i, bool labelled) {
        const double value = i * base * m;
        if (!(value > lo * LogWiden && value < hi / LogWiden))
            return;
        if (!labelled && !withUnlabelled)
            return;
        ticks.push_back(TLogTick{value, base * m, i, labelled});
    };
    do {
        tick(1, true);
        if (showInner) {
            for (int i = 2; i <= 9; ++i)
                tick(i, i == 2 || i == 5);
        }
        m *= 10;
    } while (hi >= LogWiden * base * m && static_cast<int>(ticks.size()) < MaxTickWalk);
    return ticks;
}

QString LogTickText(const TLogTick &tick, int decimals, int decPlacesProperty, QChar separator)
{
    if (decimals == -3) {
        if (tick.Multiplier != 1)
            return QString();
        return NumberToText(std::nearbyint(std::log10(tick.DecadeValue)), 0);
    }
    QString text = NumberToText(tick.Value, decimals, separator).left(MaxLabelLength);
    if (decPlacesProperty == -2 && text.contains(separator) &&
        !text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(separator))
            text.chop(1);
    }
    return text;
}

namespace {

struct TTimeStep
{
    double Step;
    int Sub;
};

constexpr std::array<TTimeStep, 28> TimeStepTable{{
    {0.001, 5}, {0.002, 4}, {0.005, 5}, {0.01, 5},  {0.02, 4},  {0.05, 5},  {0.1, 5},
    {0.2, 4},   {0.5, 5},   {1, 5},     {2, 4},     {5, 5},     {10, 5},    {20, 4},
    {30, 6},    {60, 6},    {120, 6},   {180, 6},   {300, 5},   {600, 5},   {1200, 6},
    {1800, 6},  {3600, 6},  {7200, 4},  {14400, 4}, {21600, 6}, {43200, 6}, {86400, 6},
}};
constexpr int DayStepIndex = 28;
constexpr long double TimeWiden = 0.999999999L;

// The range end widened outward, in the axis direction, by one part in 1e9.
long double WidenOutward(long double v, int outward)
{
    return outward * v >= 0 ? v / TimeWiden : v * TimeWiden;
}

} // namespace

TTimeTickPlan TimeTickPlan(int minTicks, double rangeLow, double rangeHigh)
{
    TTimeTickPlan plan;
    if (minTicks <= 0 || rangeLow == rangeHigh || !std::isfinite(rangeLow) ||
        !std::isfinite(rangeHigh))
        return plan;
    const long double low = rangeLow;
    const long double high = rangeHigh;
    const long double q = std::fabs(high - low) / minTicks;
    int idx = 0;
    for (int i = 0; i < static_cast<int>(TimeStepTable.size()); ++i) {
        if (TimeStepTable[i].Step <= q)
            idx = i + 1;
    }
    if (idx == 0 || idx == DayStepIndex)
        return plan;
    plan.Valid = true;
    plan.Index = idx;
    plan.Dir = high > low ? 1 : -1;
    plan.StepLong = plan.Dir * static_cast<long double>(TimeStepTable[idx - 1].Step);
    plan.StepShort = plan.StepLong / TimeStepTable[idx - 1].Sub;
    plan.First = std::floor(low / plan.StepLong / TimeWiden) * plan.StepLong;
    // Enough short steps to reach RangeHigh from the first tick, which may lie a little
    // before RangeLow.
    const long double steps = std::trunc((high - plan.First) / plan.StepShort) + 2;
    plan.Count = static_cast<long long>(std::min<long double>(steps, MaxTickWalk));
    plan.LowLimit = WidenOutward(low, -plan.Dir);
    plan.HighLimit = WidenOutward(high, plan.Dir);
    return plan;
}

bool IsLongTimeTick(long double value, long double stepLong)
{
    const long double ratio = value / stepLong;
    return std::fabs(ratio - std::round(ratio)) < 0.01L;
}

QString SecondsToText(double seconds, bool withMilliseconds)
{
    const QChar sign = seconds >= 0 ? QLatin1Char(' ') : QLatin1Char('-');
    // Tick values come out of long sums; a tick meant to be 3 s may arrive as 2.9999999 s,
    // which must not read 00:00:02 (or 2 s and 1000 ms).
    const long double a =
        std::nearbyint(std::fabs(static_cast<long double>(seconds)) * 1000) / 1000;
    const long long h = static_cast<long long>(std::trunc(a / 3600));
    const long long mi = static_cast<long long>(std::trunc((a - 3600.0L * h) / 60));
    const long long s = static_cast<long long>(std::trunc(a - 3600.0L * h - 60.0L * mi));
    const long long ms = static_cast<long long>(std::nearbyint((a - std::trunc(a)) * 1000)) % 1000;
    auto two = [](long long v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString text = sign + two(h) + QLatin1Char(':') + two(mi) + QLatin1Char(':') + two(s);
    if (withMilliseconds)
        text += QLatin1Char('.') + QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0'));
    return text;
}
