#pragma once
// The arithmetic of numeric and time axes, free of widgets: tick spacing by the 1-2-5 rule,
// the walks over long and short ticks, logarithmic decades, time-of-day steps and the label
// texts. The drawers of TScale and the chart's grid use the same functions.
#include "base/VEX_vexbase.h"

#include <QString>
#include <vector>

// Result of CalcTickSpacing: the first long tick, the signed distance between long ticks
// (0 when the range is empty) and the number of short intervals per long interval.
struct TTickSpacing
{
    long double First = 0;
    long double Distance = 0;
    int SubCount = 1;
};

// A walk never yields more values than this, so an absurd range (say one tick per unit over
// 1e12 units) ends instead of drawing for hours.
constexpr int MaxTickWalk = 100000;

TTickSpacing CalcTickSpacing(int minTicks, long double low, long double high);

// Long ticks First + k * Distance from First up to RangeHigh (with a tolerance of 0.001 of a
// step); empty for a Distance of 0 or when First already lies beyond RangeHigh.
std::vector<long double> LongTickWalk(const TTickSpacing &spacing, long double rangeHigh);
// Short ticks from First - Distance in steps of Distance / SubCount, only those not before
// RangeLow, up to RangeHigh (tolerance 0.001 of a short step); empty for a Distance of 0.
std::vector<long double> ShortTickWalk(const TTickSpacing &spacing, long double rangeLow,
                                       long double rangeHigh);

// Classic fixed (d >= 0) or two-digit exponent (d = -1) text, with `separator` between the
// whole and the fractional part ("." unless a language asks for another).
QString NumberToText(long double value, int decimals, QChar separator = QLatin1Char('.'));
int AutoDecimals(int decPlaces, double high, double low);
int LogAutoDecimals(int decPlaces, double a, double b);
QString ApplyInscript(const QString &text, const QString &inscript);
QString UserTickItem(const QString &list, int n);

// The settings a numeric label depends on.
struct TLabelSettings
{
    double RangeLow = 0;
    double RangeHigh = 100;
    int DecPlaces = -2;
    TFigType LabelType = ftNum;
    QString ScaleInscript;
    QString UserTickText;
    QChar DecimalSeparator = QLatin1Char('.');
};

// Label text of long tick `index` (0 for First) of a linear scale, `decimals` being
// AutoDecimals of the settings (computed once per drawing by the caller).
QString LinearTickLabel(const TLabelSettings &settings, int decimals, long double value, int index);

// One tick of a logarithmic axis: value = Multiplier * 10^k.
struct TLogTick
{
    double Value = 0;
    double DecadeValue = 0; // the decade the tick belongs to (base * m)
    int Multiplier = 1;     // 1 for the decade tick, 2..9 inside the decade
    bool Labelled = false;  // decade ticks and, with inner ticks, 2 and 5
};

// Number of decades a logarithmic range spans: abs(log10(high / low)).
double LogDecades(double low, double high);
// The ticks of a logarithmic range of at least one decade, in walk order. Inner ticks
// (2..9) are produced when showInner is set; unlabelled ones only when withUnlabelled is set.
std::vector<TLogTick> LogTickWalk(double low, double high, bool showInner, bool withUnlabelled);
// Label text of a labelled logarithmic tick before user text or inscript are applied.
QString LogTickText(const TLogTick &tick, int decimals, int decPlacesProperty,
                    QChar separator = QLatin1Char('.'));

// Time-of-day axis (values in seconds): the step chosen from the step table.
struct TTimeTickPlan
{
    bool Valid = false;        // false: the time rule declines, numeric ticks are drawn
    int Index = 0;             // 1-based row of the step table
    long double StepLong = 0;  // signed
    long double StepShort = 0; // signed
    long long Count = 0;
    long double First = 0;
    long double LowLimit = 0;
    long double HighLimit = 0;
    int Dir = 1;

    bool Inside(long double v) const
    {
        return Dir * LowLimit <= Dir * v && Dir * HighLimit >= Dir * v;
    }
    bool WithMilliseconds() const { return Index <= 9; }
};

TTimeTickPlan TimeTickPlan(int minTicks, double rangeLow, double rangeHigh);
// Whether a value of the short-step walk falls on a long step.
bool IsLongTimeTick(long double value, long double stepLong);
// " 01:30:15", "-00:00:02.250".
QString SecondsToText(double seconds, bool withMilliseconds);
