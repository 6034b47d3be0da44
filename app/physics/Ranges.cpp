// The limits of the user's settings.
#include "app/physics/Ranges.h"

#include "app/physics/Doppler.h"

#include <cmath>
#include <cstdio>

namespace Physics {

namespace {

std::string Number(double value)
{
    if (std::isnan(value))
        return "not a number";
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::optional<TRangeError> Check(TQuantity quantity, double value, double lowest, double highest)
{
    if (value >= lowest && value <= highest)
        return std::nullopt;
    return TRangeError{quantity, value, lowest, highest};
}

} // namespace

std::string TRangeError::Message() const
{
    const char *name = "the temperature";
    const char *unit = " K";
    if (Quantity == TQuantity::Velocity) {
        name = "the velocity";
        unit = " km/s";
    } else if (Quantity == TQuantity::Redshift) {
        name = "the redshift z";
        unit = "";
    }
    return std::string(name) + " must be from " + Number(Lowest) + " to " + Number(Highest) + unit +
           ", not " + Number(Value);
}

std::optional<TRangeError> CheckTemperature(double kelvin)
{
    return Check(TQuantity::Temperature, kelvin, LowestTemperature, HighestTemperature);
}

std::optional<TRangeError> CheckVelocity(double kilometresPerSecond)
{
    return Check(TQuantity::Velocity, kilometresPerSecond, LowestVelocity, HighestVelocity);
}

std::optional<TRangeError> CheckRedshift(double z)
{
    return Check(TQuantity::Redshift, z, RedshiftFromVelocity(LowestVelocity),
                 RedshiftFromVelocity(HighestVelocity));
}

} // namespace Physics
