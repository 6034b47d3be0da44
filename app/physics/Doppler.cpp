// The relativistic Doppler shift along the line of sight.
#include "app/physics/Doppler.h"

#include "app/physics/Constants.h"

#include <cmath>

namespace Physics {

double DopplerFactor(double kilometresPerSecond)
{
    const double beta = kilometresPerSecond / SpeedOfLightKms;
    return std::sqrt((1.0 + beta) / (1.0 - beta));
}

double ShiftedWavelength(double restNm, double kilometresPerSecond)
{
    return restNm * DopplerFactor(kilometresPerSecond);
}

double RestWavelength(double observedNm, double kilometresPerSecond)
{
    return observedNm / DopplerFactor(kilometresPerSecond);
}

double RedshiftFromVelocity(double kilometresPerSecond)
{
    return DopplerFactor(kilometresPerSecond) - 1.0;
}

double VelocityFromRedshift(double z)
{
    const double square = (1.0 + z) * (1.0 + z);
    return (square - 1.0) / (square + 1.0) * SpeedOfLightKms;
}

} // namespace Physics
