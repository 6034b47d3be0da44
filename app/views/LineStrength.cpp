#include "app/views/LineStrength.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double WideLineWeight = 0.9;
constexpr double MiddleLineWeight = 0.5;

int Channel(TColor color, int shift)
{
    return (color >> shift) & 0xFF;
}

} // namespace

double LineWeight(double relativeStrength)
{
    if (!(relativeStrength > 0.0))
        return StrengthFloor;
    const double weight = 1.0 + std::log10(std::min(relativeStrength, 1.0)) / StrengthDecades;
    return std::max(weight, StrengthFloor);
}

TLineStrengthClass LineStrengthClass(double relativeStrength)
{
    if (relativeStrength >= StrongLineShare)
        return TLineStrengthClass::Strong;
    if (relativeStrength >= MediumLineShare)
        return TLineStrengthClass::Medium;
    return TLineStrengthClass::Faint;
}

TColor MixColor(TColor from, TColor to, double weight)
{
    const double w = std::clamp(weight, 0.0, 1.0);
    TColor mixed = 0;
    for (int shift : {0, 8, 16}) {
        const double a = Channel(from, shift);
        const double b = Channel(to, shift);
        mixed |= static_cast<TColor>(std::nearbyint(a + (b - a) * w)) << shift;
    }
    return mixed;
}

int AbsorptionLineWidth(double weight)
{
    if (weight >= WideLineWeight)
        return 3;
    if (weight >= MiddleLineWeight)
        return 2;
    return 1;
}
