#include "app/lines/LineText.h"

#include <charconv>
#include <cmath>

namespace {

constexpr const char *ColumnNames[LineColumnCount] = {
    "wavelength_air_nm", "spectrum",      "relative_intensity", "strength",
    "energy_eV",         "frequency_THz", "wavenumber_per_cm",  "transition"};

std::string QuotedCsvField(const std::string &field)
{
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

template <typename Field>
std::string JoinedLines(const std::vector<TLineRow> &rows, char separator, const char *lineEnd,
                        Field field)
{
    std::string text;
    auto add = [&](const auto &fields) {
        for (int i = 0; i < LineColumnCount; ++i) {
            if (i > 0)
                text += separator;
            text += field(std::string(fields[std::size_t(i)]));
        }
        text += lineEnd;
    };
    add(ColumnNames);
    for (const TLineRow &row : rows)
        add(LineFields(row));
    return text;
}

} // namespace

const char *LineColumnName(TLineColumn column)
{
    return ColumnNames[int(column)];
}

std::string FixedNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::string();
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // A value that rounds to zero is no negative number.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string DisplayNumber(double value, int decimals, const std::string &decimalSign)
{
    std::string text = FixedNumber(value, decimals);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSign);
    return text;
}

const char *StrengthWord(TLineStrengthClass strength)
{
    switch (strength) {
    case TLineStrengthClass::Strong:
        return "strong";
    case TLineStrengthClass::Medium:
        return "medium";
    case TLineStrengthClass::Faint:
        break;
    }
    return "faint";
}

std::array<std::string, LineColumnCount> LineFields(const TLineRow &row)
{
    return {FixedNumber(row.AirNm, Physics::WavelengthDecimals),
            row.Spectrum,
            std::to_string(row.RelativeIntensity),
            StrengthWord(row.Strength),
            FixedNumber(row.Photon.EnergyEv, Physics::EnergyDecimals),
            FixedNumber(row.Photon.FrequencyTHz, Physics::FrequencyDecimals),
            FixedNumber(row.Photon.WavenumberPerCm, Physics::WavenumberDecimals),
            row.Transition ? Physics::HydrogenTransitionText(*row.Transition) : std::string()};
}

std::string LinesTabText(const std::vector<TLineRow> &rows)
{
    // No field holds a tab or a line end (spectra are "Na I", numbers, words).
    return JoinedLines(rows, '\t', "\n", [](const std::string &field) { return field; });
}

std::string LinesCsvText(const std::vector<TLineRow> &rows)
{
    return JoinedLines(rows, ',', "\r\n", QuotedCsvField);
}
