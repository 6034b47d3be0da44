// The measured-spectrum reader on the input as a file's contents; what it accepts then goes through
// the peak finder and the line identification against a few reference lines.
#include "FuzzSupport.h"
#include "app/measure/LineIdentification.h"
#include "app/measure/SpectrumReader.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string name = "fuzz.txt";
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const Measure::TReadResult result = Measure::ParseSpectrum(text, name);
    if (result.Error) {
        // A refused file keeps nothing and says why, naming itself.
        FUZZ_CHECK(result.Spectrum.Size() == 0);
        const std::string message = result.Error->Message();
        FUZZ_CHECK(message.compare(0, name.size(), name) == 0);
        FUZZ_CHECK(message.size() > name.size() + 2);
        return 0;
    }
    // An accepted spectrum: at least three points, wavelengths positive, finite and strictly
    // rising, intensities finite, no more rows than allowed.
    const Measure::TSpectrum &spectrum = result.Spectrum;
    FUZZ_CHECK(spectrum.Size() >= Measure::MinSpectrumPoints);
    FUZZ_CHECK(spectrum.Intensity.size() == spectrum.Size());
    FUZZ_CHECK(spectrum.Size() + result.MergedDuplicates <= Measure::MaxSpectrumRows);
    for (std::size_t i = 0; i < spectrum.Size(); ++i) {
        FUZZ_CHECK(std::isfinite(spectrum.Wavelength[i]) && spectrum.Wavelength[i] > 0);
        FUZZ_CHECK(std::isfinite(spectrum.Intensity[i]));
        FUZZ_CHECK(i == 0 || spectrum.Wavelength[i] > spectrum.Wavelength[i - 1]);
    }

    static const std::vector<Measure::TReferenceLine> lines = {
        {1, "H", 486.13, "H I", 180000},     {1, "H", 656.28, "H I", 500000},
        {11, "Na", 589.00, "Na I", 80000},   {11, "Na", 589.59, "Na I", 40000},
        {80, "Hg", 435.83, "Hg I", 12000},   {80, "Hg", 546.08, "Hg I", 6000},
        {80, "Hg", 614.95, "Hg II", 250000}, {10, "Ne", 640.22, "Ne I", 20000}};
    const Measure::TIdentification found = Measure::IdentifyLines(spectrum, lines);
    FUZZ_CHECK(found.PeakLine.size() == found.Analysis.Peaks.size());
    for (std::size_t i = 0; i < found.Analysis.Peaks.size(); ++i) {
        const Measure::TPeak &peak = found.Analysis.Peaks[i];
        FUZZ_CHECK(peak.Index > 0 && peak.Index + 1 < spectrum.Size());
        FUZZ_CHECK(peak.Wavelength >= spectrum.Wavelength[peak.Index - 1] &&
                   peak.Wavelength <= spectrum.Wavelength[peak.Index + 1]);
        FUZZ_CHECK(!(peak.Prominence <= found.Analysis.Threshold));
        FUZZ_CHECK(i == 0 || peak.Index > found.Analysis.Peaks[i - 1].Index);
        FUZZ_CHECK(found.PeakLine[i] >= -1 && found.PeakLine[i] < int(lines.size()));
    }
    for (const Measure::TElementScore &element : found.Elements)
        FUZZ_CHECK(element.Score >= 0.5 && element.Score <= 1.0 && element.Found >= 1);
    return 0;
}
