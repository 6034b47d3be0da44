// Reading reference lines from the element table's tab-separated form.
#include "app/measure/ReferenceLines.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Measure {

namespace {

constexpr std::size_t Columns = 5;

template <typename Number> bool ParseWhole(std::string_view field, Number &value)
{
    const char *end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    return error == std::errc() && stop == end;
}

} // namespace

std::vector<TReferenceLine> ParseReferenceLines(std::string_view text)
{
    std::vector<TReferenceLine> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view row = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!row.empty() && row.back() == '\r')
            row.remove_suffix(1);
        std::array<std::string_view, Columns> fields;
        std::size_t count = 0;
        while (count < Columns) {
            const std::size_t tab = std::min(row.find('\t'), row.size());
            fields[count++] = row.substr(0, tab);
            if (tab == row.size())
                break;
            row.remove_prefix(tab + 1);
        }
        TReferenceLine line;
        if (count < Columns || !ParseWhole(fields[0], line.AtomicNumber) ||
            !ParseWhole(fields[2], line.Wavelength) ||
            !ParseWhole(fields[4], line.RelativeIntensity) || !std::isfinite(line.Wavelength) ||
            !std::isfinite(line.RelativeIntensity) || fields[1].empty() || fields[3].empty())
            continue;
        line.Symbol = fields[1];
        line.Spectrum = fields[3];
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace Measure
