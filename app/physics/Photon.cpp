// Air/vacuum conversion and photon quantities.
#include "app/physics/Photon.h"

#include "app/physics/Constants.h"

namespace Physics {

namespace {

// The most fixed-point steps from air to vacuum; three already reach the last bit.
constexpr int MaxAirToVacuumSteps = 8;

} // namespace

double AirRefractiveIndex(double vacuumNm)
{
    const double s = 1000.0 / vacuumNm; // 1/µm
    const double s2 = s * s;
    return 1.0 + 8.34254e-5 + 2.406147e-2 / (130.0 - s2) + 1.5998e-4 / (38.9 - s2);
}

double VacuumToAir(double vacuumNm)
{
    if (!(vacuumNm >= AirVacuumLowerLimitNm))
        return vacuumNm;
    return vacuumNm / AirRefractiveIndex(vacuumNm);
}

double AirToVacuum(double airNm)
{
    if (!(airNm >= AirVacuumLowerLimitNm))
        return airNm;
    double vacuum = airNm;
    for (int step = 0; step < MaxAirToVacuumSteps; ++step) {
        const double next = airNm * AirRefractiveIndex(vacuum);
        if (next == vacuum)
            break;
        vacuum = next;
    }
    return vacuum;
}

double PhotonEnergyEv(double vacuumNm)
{
    return Planck * SpeedOfLight / (vacuumNm * 1e-9) / ElementaryCharge;
}

double FrequencyTHz(double vacuumNm)
{
    return SpeedOfLight / (vacuumNm * 1e-9) / 1e12;
}

double WavenumberPerCm(double vacuumNm)
{
    return 1e7 / vacuumNm;
}

TPhotonNumbers PhotonNumbersFromAir(double airNm)
{
    TPhotonNumbers numbers;
    numbers.AirNm = airNm;
    numbers.VacuumNm = AirToVacuum(airNm);
    numbers.EnergyEv = PhotonEnergyEv(numbers.VacuumNm);
    numbers.FrequencyTHz = FrequencyTHz(numbers.VacuumNm);
    numbers.WavenumberPerCm = WavenumberPerCm(numbers.VacuumNm);
    return numbers;
}

} // namespace Physics
