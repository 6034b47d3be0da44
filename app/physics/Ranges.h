#pragma once
// The settings a user can give the physics, their limits, and the check that refuses a value
// outside them with a message that says which setting, the value and the allowed range.
#include <optional>
#include <string>

namespace Physics {

// A glowing body's temperature, K.
constexpr double LowestTemperature = 1000.0;
constexpr double HighestTemperature = 40000.0;
// A source's radial velocity, km/s (positive: away from the observer).
constexpr double LowestVelocity = -30000.0;
constexpr double HighestVelocity = 30000.0;

enum class TQuantity { Temperature, Velocity, Redshift };

struct TRangeError
{
    TQuantity Quantity = TQuantity::Temperature;
    double Value = 0;
    double Lowest = 0;
    double Highest = 0;

    // "the temperature must be from 1000 to 40000 K, not 50000"; a value that is no number is
    // named "not a number".
    std::string Message() const;
};

// No error when the value lies within the limits, both included; NaN and infinities are refused.
std::optional<TRangeError> CheckTemperature(double kelvin);
std::optional<TRangeError> CheckVelocity(double kilometresPerSecond);
// The redshift z that the velocity limits give (about -0.0955 to +0.1056).
std::optional<TRangeError> CheckRedshift(double z);

} // namespace Physics
