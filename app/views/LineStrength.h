#pragma once
// How strong a line looks. A line's relative strength r is its intensity against the strongest
// line of the same spectrum (RelativeStrength in app/data/Elements.h), 0 < r <= 1.
//
// Its drawing weight follows the logarithm of r: the eye judges brightness roughly by ratios, and
// the intensities of one spectrum span five decades, so a square root would still leave most
// lines of a rich spectrum (mercury, iron) indistinguishable at the bottom while a log scale
// spreads them evenly. StrengthDecades decades below the strongest line reach the floor; no line
// drops below StrengthFloor, so every line stays visible.
#include "platform/Colors.h"

constexpr double StrengthDecades = 3.0;
constexpr double StrengthFloor = 0.25;

// 1 for r = 1, 1 + log10(r) / StrengthDecades below, never under StrengthFloor (also for r = 0).
double LineWeight(double relativeStrength);

// Relative strength in words. Strong: r >= StrongLineShare (within about half a decade of the
// strongest line); medium: r >= MediumLineShare (within about one and a half decades); faint:
// everything below.
constexpr double StrongLineShare = 0.3;
constexpr double MediumLineShare = 0.03;
enum class TLineStrengthClass { Faint, Medium, Strong };
TLineStrengthClass LineStrengthClass(double relativeStrength);

// `from` moved towards `to` by `weight` (0: from, 1: to), channel by channel, rounded.
TColor MixColor(TColor from, TColor to, double weight);

// Width in pixels of a dark absorption line of the given weight: 3 for the strongest lines, 2 for
// the middle ones, 1 for the faint ones.
int AbsorptionLineWidth(double weight);
