#pragma once
// The line list as text: the columns, each number with the digits app/physics/Photon.h gives it,
// and the whole list as tab-separated text (clipboard, `--list-lines`) or as CSV (`--lines-csv`,
// "Save lines...").
//
// In text meant for other programs numbers are written with a decimal point and no thousands
// separator, whatever the locale or the language of the captions, so that a spreadsheet or script
// reads them back the same everywhere; strength words are the English ones ("strong"), the
// transition is "3 → 2" (UTF-8), empty for a line without one. The screen shows the same digits
// with the decimal sign of the captions' language (DisplayNumber).
#include "app/lines/LineRows.h"

#include <array>
#include <string>
#include <vector>

enum class TLineColumn {
    Wavelength,
    Spectrum,
    RelativeIntensity,
    Strength,
    Energy,
    Frequency,
    Wavenumber,
    Transition
};
constexpr int LineColumnCount = 8;

// The column's name in the header row of the files ("wavelength_air_nm").
const char *LineColumnName(TLineColumn column);

// `value` with `decimals` decimals, rounded, with a point, independent of the C locale.
std::string FixedNumber(double value, int decimals);
// The same with another decimal sign, for the screen.
std::string DisplayNumber(double value, int decimals, const std::string &decimalSign);

// "strong", "medium", "faint".
const char *StrengthWord(TLineStrengthClass strength);

// The row's fields as the files give them, in column order.
std::array<std::string, LineColumnCount> LineFields(const TLineRow &row);

// The header row and one line per row, fields separated by tabs, each line ended by "\n".
std::string LinesTabText(const std::vector<TLineRow> &rows);
// The same as CSV (RFC 4180): commas, a field quoted when it holds a comma, a quote or a line end,
// lines ended by "\r\n"; UTF-8 without a byte-order mark.
std::string LinesCsvText(const std::vector<TLineRow> &rows);
