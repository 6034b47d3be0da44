#pragma once
// Reading a measured spectrum from a text file.
//
// What it reads:
// - Two columns, wavelength in nm and intensity, one point a row. Fields are separated by a tab or
//   a semicolon (when a row has either, commas inside fields are then no separators), else by
//   commas, else by spaces; spaces around fields and double quotes around them are dropped.
//   Numbers use a decimal point ("656.28", "1.5e3"; a decimal comma is refused with a hint).
//   '#' starts a comment up to the end of the row; empty rows are skipped; a UTF-8 byte order mark
//   is skipped; rows end with LF, CR LF or CR.
// - Header rows before the first row of numbers (any rows whose wavelength field is no number).
//   The last one names the columns: the wavelength column is the one named "wave…", "lambda…" or
//   "nm" (else the first), the intensity column the first other one named "intens…", "count…",
//   "average", "avg", "signal", "value", "irradiance", "radiance" or "absorb…" (else the first
//   column that is not the wavelength's). Further columns are ignored.
// - Webcam spectrometer CSV exports: a header row, then the wavelength, the average of the colour
//   channels and the channels themselves ("wavelength,average,r,g,b" or the same with the words
//   spelled out); read through the header rule above, which takes the average.
// - The tab-separated text export of the USB spectrometer programs that begin their files with a
//   block of "Key: value" rows (date, user, serial number, integration time, number of pixels, ...)
//   and put the data between ">>>>>Begin Spectral Data<<<<<" (or "Begin Processed Spectral Data")
//   and an optional ">>>>>End Processed Spectral Data<<<<<" row. Everything before the begin row is
//   ignored, even rows that start with a number; reading stops at the end row.
//
// What it does with what it reads:
// - Rows out of order are sorted by wavelength.
// - Duplicated wavelengths (a scan written twice, two files joined) become one point with the mean
//   of their intensities; MergedDuplicates counts the rows that were merged away.
//
// What it refuses, with a message that names the file, the line (for a fault of one row) and the
// reason (TReadError::Message gives the exact words):
// - a path that is no regular file (a folder, a FIFO, a device): checked before opening and again
//   on the open descriptor, which is opened O_NONBLOCK so that a FIFO or device can neither block
//   nor feed the reader without end; a symbolic link to a regular file is read;
// - a file over 64 MiB (also one that grows past it while it is read); an empty file;
// - binary data: a NUL or another control byte (other than tab, LF, VT, FF, CR) in the text;
// - a field that is no number, NaN or infinite (or beyond the range of a double), a row without
//   an intensity, a wavelength not above 0;
// - more than 1,000,000 rows of numbers; no row of numbers; fewer than 3 different wavelengths.
#include "app/measure/Spectrum.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Measure {

constexpr std::int64_t MaxSpectrumFileBytes = 64 * 1024 * 1024;
constexpr std::size_t MaxSpectrumRows = 1000000;
constexpr std::size_t MinSpectrumPoints = 3;

enum class TReadProblem {
    CannotOpen,
    NotRegularFile,
    TooLarge,
    Empty,
    Binary,
    NotANumber,
    NotFinite,
    MissingValue,
    WavelengthNotPositive,
    TooManyRows,
    NoNumbers,
    TooFewPoints,
};

struct TReadError
{
    std::string File;
    // 1-based; 0 when the fault is the file's as a whole.
    std::size_t Line = 0;
    TReadProblem Problem = TReadProblem::NoNumbers;
    // The offending field, the system's reason or the number of points, as the problem needs.
    std::string Detail;

    // "spectrum.csv, line 4: \"abc\" is not a number", "spectrum.csv: is empty", ...
    std::string Message() const;
};

struct TReadResult
{
    TSpectrum Spectrum;
    std::size_t MergedDuplicates = 0;
    // Set when the file is refused; the spectrum is then empty.
    std::optional<TReadError> Error;
};

// Reads the file at `path` (the name its messages use).
TReadResult ReadSpectrumFile(const std::string &path);
// Reads a file's contents held in memory; `fileName` names it in messages.
TReadResult ParseSpectrum(std::string_view text, const std::string &fileName);

} // namespace Measure
