// Reading and identifying a measured spectrum of 100,000 points (a mercury and neon lamp with noise
// on a sloping background), beside the floor: reading the same file's bytes and converting its
// numbers with std::from_chars in one loop. Targets: reading at most 3x the floor; identification
// adding no more than the reading.
#include "app/measure/LineIdentification.h"
#include "app/measure/SpectrumReader.h"
#include "tests/measure/SyntheticSpectrum.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

// The program's element data.
std::string ElementTablePath()
{
    return std::string(LUMERA_SOURCE_DIR) + "/app/data/elements.tsv";
}

const std::vector<Measure::TReferenceLine> &ReferenceLines()
{
    static const std::vector<Measure::TReferenceLine> lines =
        SyntheticSpectra::ReferenceLinesFrom(ElementTablePath());
    return lines;
}

// The spectrum file, written once: "wavelength<TAB>intensity" rows under a header row.
class TSpectrumFile
{
public:
    TSpectrumFile()
    {
        std::vector<SyntheticSpectra::TLine> lamp =
            SyntheticSpectra::LampLines(ReferenceLines(), "Hg I", 1000);
        const auto neon = SyntheticSpectra::LampLines(ReferenceLines(), "Ne I", 800);
        lamp.insert(lamp.end(), neon.begin(), neon.end());
        SyntheticSpectra::TShape shape;
        shape.Low = 380;
        shape.High = 779.996;
        shape.Step = 0.004;
        const Measure::TSpectrum spectrum = SyntheticSpectra::Make(lamp, shape);
        points_ = spectrum.Size();
        path_ = dir_.filePath(QStringLiteral("lamp.txt")).toStdString();
        std::FILE *file = std::fopen(path_.c_str(), "wb");
        std::fputs("wavelength\tintensity\n", file);
        for (std::size_t i = 0; i < spectrum.Size(); ++i)
            std::fprintf(file, "%.3f\t%.3f\n", spectrum.Wavelength[i], spectrum.Intensity[i]);
        std::fclose(file);
    }

    const std::string &Path() const { return path_; }
    std::size_t Points() const { return points_; }

private:
    QTemporaryDir dir_;
    std::string path_;
    std::size_t points_ = 0;
};

const TSpectrumFile &SpectrumFile()
{
    static const TSpectrumFile file;
    return file;
}

// The floor: the file's bytes read and every number in them converted, in one loop.
void BM_Floor_ReadAndConvert(benchmark::State &state)
{
    const TSpectrumFile &file = SpectrumFile();
    for (auto _ : state) {
        const int fd = ::open(file.Path().c_str(), O_RDONLY | O_CLOEXEC);
        std::string bytes;
        char chunk[1 << 16];
        ssize_t got;
        while ((got = ::read(fd, chunk, sizeof chunk)) > 0)
            bytes.append(chunk, std::size_t(got));
        ::close(fd);
        double sum = 0;
        const char *p = bytes.data();
        const char *end = p + bytes.size();
        while (p < end) {
            double value;
            const auto [stop, error] = std::from_chars(p, end, value);
            if (error == std::errc()) {
                sum += value;
                p = stop;
            } else {
                ++p;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(file.Points()));
}
BENCHMARK(BM_Floor_ReadAndConvert)->Unit(benchmark::kMillisecond);

// One reading of the file, checked; an error stops the benchmark.
Measure::TSpectrum Read(benchmark::State &state, const TSpectrumFile &file)
{
    Measure::TReadResult result = Measure::ReadSpectrumFile(file.Path());
    if (result.Error || result.Spectrum.Size() != file.Points())
        state.SkipWithError("the spectrum file was not read");
    return std::move(result.Spectrum);
}

// One identification, checked: the lamp shows mercury and neon.
void Identify(benchmark::State &state, const Measure::TSpectrum &spectrum)
{
    const Measure::TIdentification result = Measure::IdentifyLines(spectrum, ReferenceLines());
    if (result.Elements.size() < 2)
        state.SkipWithError("the lamp's elements were not identified");
    benchmark::DoNotOptimize(result.Elements.data());
}

void BM_ReadSpectrum(benchmark::State &state)
{
    const TSpectrumFile &file = SpectrumFile();
    for (auto _ : state) {
        const Measure::TSpectrum spectrum = Read(state, file);
        benchmark::DoNotOptimize(spectrum.Intensity.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(file.Points()));
}
BENCHMARK(BM_ReadSpectrum)->Unit(benchmark::kMillisecond);

void BM_Identify(benchmark::State &state)
{
    const TSpectrumFile &file = SpectrumFile();
    const Measure::TSpectrum spectrum = Read(state, file);
    for (auto _ : state)
        Identify(state, spectrum);
    state.SetItemsProcessed(state.iterations() * std::int64_t(file.Points()));
}
BENCHMARK(BM_Identify)->Unit(benchmark::kMillisecond);

void BM_ReadAndIdentify(benchmark::State &state)
{
    const TSpectrumFile &file = SpectrumFile();
    for (auto _ : state)
        Identify(state, Read(state, file));
    state.SetItemsProcessed(state.iterations() * std::int64_t(file.Points()));
}
BENCHMARK(BM_ReadAndIdentify)->Unit(benchmark::kMillisecond);

} // namespace
