// The build step that turns the element data into the compiled-in tables: the shipped data pass,
// and each rule the data must keep stops the build with the line that breaks it.
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int ProcessBoundMs = 120000;

const QByteArray LinesHeader =
    "z\tsymbol\twavelength_air_nm\tspectrum\trelative_intensity\tsource\n";

struct TGeneration
{
    int ExitCode = -1;
    QString Errors;
    QByteArray Output;
};

class LineGenerator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
        ASSERT_FALSE(cmake.isEmpty()) << "cmake is not on the path";
    }

    QString Write(const char *name, const QByteArray &contents)
    {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    TGeneration
    Generate(const QString &elements,
             const QString &periodic = SourcePath(QStringLiteral("app/data/periodic.tsv")))
    {
        const QString output = dir.filePath(QStringLiteral("LineTableData.cpp"));
        QFile::remove(output);
        QProcess process;
        process.start(cmake, {QStringLiteral("-DELEMENTS=") + elements,
                              QStringLiteral("-DPERIODIC=") + periodic,
                              QStringLiteral("-DOUTPUT=") + output, QStringLiteral("-P"),
                              SourcePath(QStringLiteral("app/data/GenerateLineTable.cmake"))});
        TGeneration result;
        if (!process.waitForFinished(ProcessBoundMs)) {
            process.kill();
            process.waitForFinished(ProcessBoundMs);
            ADD_FAILURE() << "the generator did not end";
            return result;
        }
        result.ExitCode = process.exitCode();
        // CMake wraps its messages; the words are what counts.
        result.Errors = QString::fromLocal8Bit(process.readAllStandardError()).simplified();
        QFile file(output);
        if (file.open(QIODevice::ReadOnly))
            result.Output = file.readAll();
        return result;
    }

    QTemporaryDir dir;
    QString cmake;
};

TEST_F(LineGenerator, TheShippedDataGiveEveryTable)
{
    const TGeneration result = Generate(SourcePath(QStringLiteral("app/data/elements.tsv")));
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    for (const char *part :
         {"const TElementLine ElementLineData[]", "{589.00, \"Na I\", 80000},",
          "{26, \"Fe\", \"Iron\", 4, 8, ", "{118, \"Og\", \"Oganesson\", 7, 18, ",
          "const int ClassicAtomicNumbers[ElementCount + 1] = {0, 1, 2, 3, 4, 29, 38};",
          "const TSpectralRow SpectralLineTable[ElementCount + 1]", "{\"Sr I\", 29000},"})
        EXPECT_TRUE(result.Output.contains(part)) << part;
}

struct BadDataCase
{
    const char *Name;
    QByteArray Lines; // after the header
    const char *Message;
};

void PrintTo(const BadDataCase &c, std::ostream *os)
{
    *os << c.Name;
}

class RefusedLineData : public LineGenerator, public ::testing::WithParamInterface<BadDataCase>
{
};

TEST_P(RefusedLineData, StopsTheBuildNamingTheLine)
{
    const BadDataCase &c = GetParam();
    const TGeneration result = Generate(Write("elements.tsv", LinesHeader + c.Lines));
    EXPECT_NE(result.ExitCode, 0);
    EXPECT_TRUE(result.Errors.contains(QLatin1String(c.Message))) << result.Errors.toStdString();
    EXPECT_TRUE(result.Output.isEmpty());
}

QByteArray ThirtyOneLines()
{
    QByteArray lines;
    for (int i = 0; i < 31; ++i)
        lines += "26\tFe\t" + QByteArray::number(400 + i) + ".00\tFe I\t10\tASD-2019\n";
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RefusedLineData,
    ::testing::Values(
        BadDataCase{"ElementsOutOfOrder",
                    "11\tNa\t589.00\tNa I\t80000\tASD-2019\n2\tHe\t587.56\tHe I\t500\tASD-2019\n",
                    ":3: element 2 comes after a later element"},
        BadDataCase{
            "WavelengthsOutOfOrder",
            "11\tNa\t589.59\tNa I\t40000\tASD-2019\n11\tNa\t589.00\tNa I\t80000\tASD-2019\n",
            ":3: wavelength 589.00 does not follow 589.59"},
        BadDataCase{"OneSpectrumTwiceAtOneWavelength",
                    "11\tNa\t589.00\tNa I\t1\tASD-2019\n11\tNa\t589.00\tNa I\t2\tASD-2019\n",
                    ":3: wavelength 589.00 does not follow 589.00"},
        BadDataCase{"ThreeDecimals", "11\tNa\t589.000\tNa I\t80000\tASD-2019\n",
                    ":2: wavelength '589.000' is not a number with two decimals"},
        BadDataCase{"BelowTheVisible", "11\tNa\t330.24\tNa I\t80000\tASD-2019\n",
                    ":2: wavelength 330.24 lies outside 380..780 nm"},
        BadDataCase{"AboveTheVisible", "11\tNa\t818.33\tNa I\t80000\tASD-2019\n",
                    ":2: wavelength 818.33 lies outside 380..780 nm"},
        BadDataCase{"WrongSymbol", "11\tNe\t589.00\tNe I\t80000\tASD-2019\n",
                    ":2: symbol 'Ne' is not that of element 11 (Na)"},
        BadDataCase{"SpectrumOfAnotherElement", "11\tNa\t589.00\tK I\t80000\tASD-2019\n",
                    ":2: spectrum 'K I' is not Na with a roman numeral"},
        BadDataCase{"NoAtomicNumber", "Na\tNa\t589.00\tNa I\t80000\tASD-2019\n",
                    ":2: 'Na' is no atomic number from 1 to 118"},
        BadDataCase{"BeyondTheTable", "119\tUue\t589.00\tUue I\t80000\tASD-2019\n",
                    ":2: '119' is no atomic number from 1 to 118"},
        BadDataCase{"IntensityNotWhole", "11\tNa\t589.00\tNa I\t8e4\tASD-2019\n",
                    ":2: relative intensity '8e4' is not a whole number"},
        BadDataCase{"MissingField", "11\tNa\t589.00\tNa I\t80000\n",
                    ":2: expected 6 tab-separated fields, found 5"},
        BadDataCase{"ThirtyOneLines", ThirtyOneLines(), ":32: element 26 has more than 30 lines"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(LineGenerator, TwoSpectraMayShareAWavelength)
{
    const TGeneration result = Generate(Write(
        "elements.tsv",
        LinesHeader + "74\tW\t381.75\tW II\t123\tASD-2019\n74\tW\t381.75\tW I\t400\tASD-2019\n"));
    EXPECT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
}

TEST_F(LineGenerator, ThePeriodicTableMustBeWhole)
{
    const QString elements = Write("elements.tsv", LinesHeader);
    QFile shipped(SourcePath(QStringLiteral("app/data/periodic.tsv")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray table = shipped.readAll();
    // The last element left out.
    const QByteArray short_ = table.left(table.lastIndexOf("118\t"));
    TGeneration result = Generate(elements, Write("short.tsv", short_));
    EXPECT_NE(result.ExitCode, 0);
    EXPECT_TRUE(result.Errors.contains(QLatin1String("expected 118 elements, found 117")))
        << result.Errors.toStdString();
    // Two elements in one cell: oganesson moved onto radon's.
    QByteArray twice = table;
    twice.replace("118\tOg\tOganesson\t7\t18", "118\tOg\tOganesson\t6\t18");
    result = Generate(elements, Write("twice.tsv", twice));
    EXPECT_NE(result.ExitCode, 0);
    EXPECT_TRUE(result.Errors.contains(QLatin1String("cell 6, 18 is taken by element 86")))
        << result.Errors.toStdString();
}

} // namespace
