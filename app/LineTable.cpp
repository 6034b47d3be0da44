#include "app/ulumera.h"

#include <algorithm>
#include <cmath>

// Index 0 is unused: element numbers start at 1.
const TSpectralRow SpectralLineTable[ElementCount + 1] = {
    {0},
    // hydrogen
    {7, 383.5, 388.9, 397.0, 410.17, 434.05, 486.13, 656.28},
    // helium
    {23,     381.96, 383.37, 386.75, 387.18, 388.86, 392.65, 393.59,
     396.47, 400.93, 402.62, 412.08, 414.38, 416.9,  438.79, 443.76,
     447.15, 471.31, 492.19, 501.57, 504.77, 587.56, 667.82, 686.75},
    // lithium
    {4, 456.0, 483.0, 540.0, 729.0},
    // beryllium
    {18, 509.99, 549.31, 582.08, 583.01, 618.5, 620.1, 622.6, 626.3, 658.3, 661.32, 675.6, 701.1,
     714.0, 725.59, 743.58, 746.22, 767.75, 775.37},
    // copper
    {30,     387.4,   396.06, 405.24,  406.45,  406.94, 413.45, 443.68,  451.16, 463.72, 484.53,
     497.0,  504.6,   509.38, 519.51,  540.65,  542.9,  550.92, 584.85,  615.67, 616.03, 685.141,
     687.98, 709.313, 715.53, 718.179, 724.489, 730.38, 735.52, 736.032, 779.295},
    // strontium
    {30,     392.44, 393.0,  394.9,  396.22, 399.92, 403.85, 406.94, 412.93, 413.07, 415.32,
     419.78, 430.65, 437.24, 442.73, 471.76, 484.2,  491.79, 507.04, 508.14, 514.38, 534.19,
     562.75, 578.01, 624.93, 642.23, 649.21, 660.94, 664.43, 686.23, 710.35},
};

int LineCount(int element)
{
    if (element < 1 || element > ElementCount)
        return 0;
    const long count = std::lround(SpectralLineTable[element][0]);
    return count < 0 ? 0 : static_cast<int>(std::min<long>(count, MaxLinesPerElement));
}

double LineWavelength(int element, int i)
{
    return SpectralLineTable[element][i];
}

std::uint8_t ChannelByte(double level, double factor)
{
    if (level == 0.0)
        return 0;
    // nearbyint rounds halves to even under the default rounding mode.
    return static_cast<std::uint8_t>(std::nearbyint(std::pow(level * factor, 0.8) * 255.0));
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
