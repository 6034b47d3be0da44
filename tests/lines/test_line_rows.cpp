// The line list's rows and their text: worked values of the photon's numbers, hydrogen's
// transitions, which lines a view holds, a moving source, and the tab and CSV text.
#include "app/data/Elements.h"
#include "app/data/SpectralLines.h"
#include "app/lines/LineRows.h"
#include "app/lines/LineText.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int H = 1, He = 2, Be = 4, Na = 11, At = 85;

TBandDescription Band(int z, bool emission = true)
{
    return TBandDescription{z, emission};
}

// The row of the line at `airNm` of element z, looked up over the whole visible range.
TLineRow RowAt(int z, double airNm)
{
    for (const TLineRow &row : LineRows(Band(z), VisibleLow, VisibleHigh))
        if (row.RestAirNm == airNm)
            return row;
    ADD_FAILURE() << airNm << " nm is no line of element " << z;
    return TLineRow();
}

std::vector<std::string> Split(const std::string &line, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream stream(line);
    while (std::getline(stream, field, separator))
        fields.push_back(field);
    if (!line.empty() && line.back() == separator)
        fields.emplace_back();
    return fields;
}

struct TWorkedCase
{
    const char *Name;
    int Z;
    double AirNm;
    // The fields as the files give them, and the vacuum wavelength to two decimals.
    std::vector<std::string> Fields;
    const char *Vacuum;
};

void PrintTo(const TWorkedCase &c, std::ostream *os)
{
    *os << c.Name;
}

class WorkedLine : public ::testing::TestWithParam<TWorkedCase>
{
};

// Values worked by hand from the IAU air-to-vacuum formula and CODATA 2018 h, c and e.
TEST_P(WorkedLine, GivesItsPhotonNumbersWithTheDataDigits)
{
    const TWorkedCase &c = GetParam();
    const TLineRow row = RowAt(c.Z, c.AirNm);
    EXPECT_EQ(FixedNumber(row.Photon.VacuumNm, 2), c.Vacuum);
    const auto fields = LineFields(row);
    ASSERT_EQ(c.Fields.size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i], c.Fields[i]) << LineColumnName(TLineColumn(i));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WorkedLine,
    ::testing::Values(
        TWorkedCase{
            "HydrogenAlpha",
            H,
            656.28,
            {"656.28", "H I", "500000", "strong", "1.8887", "456.68", "15233", "3 \u2192 2"},
            "656.46"},
        TWorkedCase{"SodiumD2",
                    Na,
                    589.00,
                    {"589.00", "Na I", "80000", "strong", "2.1044", "508.84", "16973", ""},
                    "589.16"},
        // Near the low end of the range: helium's shortest visible line.
        TWorkedCase{"HeliumLowEnd",
                    He,
                    381.96,
                    {"381.96", "He I", "10", "faint", "3.2451", "784.66", "26173", ""},
                    "382.07"},
        // Near the high end: beryllium's longest.
        TWorkedCase{"BerylliumHighEnd",
                    Be,
                    779.20,
                    {"779.20", "Be I", "2", "medium", "1.5907", "384.64", "12830", ""},
                    "779.41"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(HydrogenLines, EachDataLineIsItsBalmerTransitionWithinTwoHundredthsOfANanometre)
{
    const std::vector<TLineRow> rows = LineRows(Band(H), VisibleLow, VisibleHigh);
    ASSERT_EQ(rows.size(), 7u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].AirNm);
        const Physics::THydrogenTransition expected{9 - int(i), 2};
        ASSERT_TRUE(rows[i].Transition.has_value());
        EXPECT_EQ(*rows[i].Transition, expected);
        EXPECT_NEAR(rows[i].RestAirNm, Physics::HydrogenAirWavelength(expected),
                    TransitionToleranceNm);
    }
    EXPECT_EQ(Physics::HydrogenLineName(*rows.front().Transition), "Balmer \u03b7");
    EXPECT_EQ(Physics::HydrogenLineName(*rows.back().Transition), "Balmer \u03b1");
}

TEST(HydrogenLines, NoOtherElementHasTransitions)
{
    for (const TLineRow &row : LineRows(Band(He), VisibleLow, VisibleHigh))
        EXPECT_FALSE(row.Transition.has_value()) << row.AirNm;
}

struct TViewCase
{
    const char *Name;
    int Z;
    double Low;
    double High;
    std::vector<double> Expected;
};

void PrintTo(const TViewCase &c, std::ostream *os)
{
    *os << c.Name;
}

class ViewRows : public ::testing::TestWithParam<TViewCase>
{
};

TEST_P(ViewRows, HoldTheLinesWithinTheViewAscending)
{
    const TViewCase &c = GetParam();
    std::vector<double> shown;
    for (const TLineRow &row : LineRows(Band(c.Z, false), c.Low, c.High))
        shown.push_back(row.AirNm);
    EXPECT_EQ(shown, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Views, ViewRows,
    ::testing::Values(
        TViewCase{
            "HydrogenWhole", H, 380, 780, {383.54, 388.90, 397.00, 410.17, 434.05, 486.13, 656.28}},
        TViewCase{"HydrogenZoomed", H, 436, 724, {486.13, 656.28}},
        // Both ends belong to the view.
        TViewCase{"EndsIncluded", H, 410.17, 486.13, {410.17, 434.05, 486.13}},
        TViewCase{"EndsInEitherOrder", H, 486.13, 410.17, {410.17, 434.05, 486.13}},
        TViewCase{"SodiumDoublet", Na, 588, 590, {589.00, 589.59}},
        TViewCase{"NoLineInView", H, 500, 600, {}},
        TViewCase{"ElementWithoutLines", At, 380, 780, {}}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(ViewRows, CarryTheLinesStrengthAndColour)
{
    const auto lines = ElementLines(Na);
    for (const TLineRow &row : LineRows(Band(Na), VisibleLow, VisibleHigh)) {
        SCOPED_TRACE(row.AirNm);
        EXPECT_EQ(lines[row.Index].Wavelength, row.RestAirNm);
        EXPECT_EQ(row.RelativeIntensity, lines[row.Index].RelativeIntensity);
        EXPECT_DOUBLE_EQ(row.RelativeStrength, RelativeStrength(lines, row.Index));
        EXPECT_EQ(row.Strength, LineStrengthClass(row.RelativeStrength));
        EXPECT_EQ(row.Colour, WavelengthToColor(row.AirNm));
    }
}

TEST(MovingSource, ShiftsTheShownWavelengthAndKeepsTheRestOne)
{
    const double factor = 1.01;
    const std::vector<TLineRow> rows = LineRows(Band(H), VisibleLow, VisibleHigh, factor);
    // Hα moves to 662.84 nm, still in view; the others follow, all seven stay.
    ASSERT_EQ(rows.size(), 7u);
    const TLineRow &alpha = rows.back();
    EXPECT_EQ(alpha.RestAirNm, 656.28);
    EXPECT_DOUBLE_EQ(alpha.AirNm, 656.28 * factor);
    EXPECT_EQ(alpha.Photon.AirNm, alpha.AirNm);
    EXPECT_EQ(alpha.Colour, WavelengthToColor(alpha.AirNm));
    EXPECT_EQ(alpha.Transition, (Physics::THydrogenTransition{3, 2}));
    EXPECT_LT(alpha.Photon.EnergyEv, RowAt(H, 656.28).Photon.EnergyEv);
    // A view just around the rest wavelength loses the shifted line.
    EXPECT_TRUE(LineRows(Band(H), 655, 657, factor).empty());
    EXPECT_EQ(LineRows(Band(H), 662, 664, factor).size(), 1u);
}

TEST(NearestRow, IsTheLineClosestToTheWavelength)
{
    const std::vector<TLineRow> rows = LineRows(Band(Na), 585, 595);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(NearestRow(rows, 589.2), 0u);
    EXPECT_EQ(NearestRow(rows, 589.4), 1u);
    EXPECT_EQ(NearestRow(rows, 700), 1u);
    EXPECT_FALSE(NearestRow({}, 589).has_value());
}

TEST(Numbers, AreRoundedWithAPointOrTheGivenSign)
{
    EXPECT_EQ(FixedNumber(15233.49, 0), "15233");
    EXPECT_EQ(FixedNumber(1.88867, 4), "1.8887");
    EXPECT_EQ(FixedNumber(589.0, 2), "589.00");
    EXPECT_EQ(FixedNumber(-0.00001, 2), "0.00");
    EXPECT_EQ(DisplayNumber(1.88867, 4, ","), "1,8887");
    EXPECT_EQ(DisplayNumber(15233.2, 0, ","), "15233");
}

TEST(LinesText, IsAHeaderAndOneTabSeparatedLinePerRow)
{
    const std::vector<TLineRow> rows = LineRows(Band(H), VisibleLow, VisibleHigh);
    std::istringstream text(LinesTabText(rows));
    std::string line;
    ASSERT_TRUE(std::getline(text, line));
    EXPECT_EQ(line, "wavelength_air_nm\tspectrum\trelative_intensity\tstrength\tenergy_eV\t"
                    "frequency_THz\twavenumber_per_cm\ttransition");
    std::size_t count = 0;
    while (std::getline(text, line)) {
        ASSERT_LT(count, rows.size());
        const std::vector<std::string> fields = Split(line, '\t');
        ASSERT_EQ(fields.size(), std::size_t(LineColumnCount)) << line;
        EXPECT_DOUBLE_EQ(std::stod(fields[0]), rows[count].AirNm);
        EXPECT_EQ(fields[7], std::to_string(3 + int(rows.size() - 1 - count)) + " \u2192 2");
        ++count;
    }
    EXPECT_EQ(count, rows.size());
}

TEST(LinesCsv, QuotesOnlyTheFieldsThatNeedIt)
{
    TLineRow row = RowAt(Na, 589.00);
    row.Spectrum = "Na \"I\", neutral";
    const std::string csv = LinesCsvText({row});
    EXPECT_EQ(csv, "wavelength_air_nm,spectrum,relative_intensity,strength,energy_eV,"
                   "frequency_THz,wavenumber_per_cm,transition\r\n"
                   "589.00,\"Na \"\"I\"\", neutral\",80000,strong,2.1044,508.84,16973,\r\n");
}

} // namespace
