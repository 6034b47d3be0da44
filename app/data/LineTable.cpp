#include "app/data/SpectralLines.h"

#include <algorithm>
#include <array>
#include <cmath>

int LineCount(int element)
{
    if (element < 1 || element > ElementCount)
        return 0;
    const long count = std::lround(SpectralLineTable[element][0]);
    return count < 0 ? 0 : static_cast<int>(std::min<long>(count, MaxLinesPerElement));
}

namespace {

bool HasLine(int element, int i)
{
    return i >= 1 && i <= LineCount(element);
}

} // namespace

double LineWavelength(int element, int i)
{
    return HasLine(element, i) ? SpectralLineTable[element][i] : 0.0;
}

const char *LineSpectrum(int element, int i)
{
    return HasLine(element, i) ? SpectralLineInfo[element][i - 1].Spectrum : "";
}

int LineIntensity(int element, int i)
{
    return HasLine(element, i) ? SpectralLineInfo[element][i - 1].RelativeIntensity : 0;
}

namespace {

// The gamma step worked out in full; nearbyint rounds halves to even under the default rounding
// mode.
std::uint8_t ComputedChannelByte(double x)
{
    return static_cast<std::uint8_t>(std::nearbyint(std::pow(x, 0.8) * 255.0));
}

// Where the gamma step passes from one byte to the next: byte b + 1 starts where x^0.8 * 255
// reaches b + 0.5. Every pixel column of a band asks for three channels, and looking the byte up
// among these costs a fraction of the power.
struct TChannelSteps
{
    std::array<double, 255> Start{};
    TChannelSteps()
    {
        for (std::size_t b = 0; b < Start.size(); ++b)
            Start[b] = std::pow((static_cast<double>(b) + 0.5) / 255.0, 1.25);
    }
};

// How close to a step the power decides: far beyond the rounding errors of either way.
constexpr double StepDoubt = 1e-9;

} // namespace

std::uint8_t ChannelByte(double level, double factor)
{
    if (level == 0.0)
        return 0;
    const double x = level * factor;
    if (!(x > 0.0 && x <= 1.0))
        return ComputedChannelByte(x);
    static const TChannelSteps steps;
    const auto next = std::lower_bound(steps.Start.begin(), steps.Start.end(), x);
    // Right at a step (or as near as rounding could blur), the power itself decides.
    if ((next != steps.Start.end() && *next - x <= *next * StepDoubt) ||
        (next != steps.Start.begin() && x - *(next - 1) <= x * StepDoubt))
        return ComputedChannelByte(x);
    return static_cast<std::uint8_t>(next - steps.Start.begin());
}

void WavelengthToRGB(double w, std::uint8_t &red, std::uint8_t &green, std::uint8_t &blue)
{
    // Bands are chosen on the wavelength truncated toward zero; the ramps use the exact value.
    const double truncated = std::trunc(w);
    const long t =
        std::isfinite(truncated) && std::fabs(truncated) < 1e9 ? static_cast<long>(truncated) : -1;

    double r = 0.0, g = 0.0, b = 0.0;
    if (t >= 380 && t <= 439) {
        r = (440.0 - w) / 60.0;
        b = 1.0;
    } else if (t >= 440 && t <= 489) {
        g = (w - 440.0) / 50.0;
        b = 1.0;
    } else if (t >= 490 && t <= 509) {
        g = 1.0;
        b = (510.0 - w) / 20.0;
    } else if (t >= 510 && t <= 579) {
        r = (w - 510.0) / 70.0;
        g = 1.0;
    } else if (t >= 580 && t <= 644) {
        r = 1.0;
        g = (645.0 - w) / 65.0;
    } else if (t >= 645 && t <= 780) {
        r = 1.0;
    }

    double f = 0.0;
    if (t >= 380 && t <= 419)
        f = ((w - 380.0) * 0.7) / 40.0 + 0.3;
    else if (t >= 420 && t <= 700)
        f = 1.0;
    else if (t >= 701 && t <= 780)
        f = ((780.0 - w) * 0.7) / 80.0 + 0.3;

    red = ChannelByte(r, f);
    green = ChannelByte(g, f);
    blue = ChannelByte(b, f);
}

TColor WavelengthToColor(double w)
{
    std::uint8_t red, green, blue;
    WavelengthToRGB(w, red, green, blue);
    return red + green * 256 + blue * 65536;
}
