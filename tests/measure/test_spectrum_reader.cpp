// The measured-spectrum reader: good files in every accepted form, and bad ones, each refused with
// its message and never with a crash or a wait.
#include "app/measure/SpectrumReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace Measure;
using TPoints = std::vector<std::pair<double, double>>;

TPoints PointsOf(const TSpectrum &spectrum)
{
    TPoints points;
    for (std::size_t i = 0; i < spectrum.Size(); ++i)
        points.emplace_back(spectrum.Wavelength[i], spectrum.Intensity[i]);
    return points;
}

const TPoints Three = {{400, 1}, {401, 2}, {402, 3}};

struct TGoodCase
{
    const char *Name;
    std::string Text;
    TPoints Points;
    std::size_t Merged = 0;
};

void PrintTo(const TGoodCase &c, std::ostream *os)
{
    *os << c.Name;
}

class GoodSpectrumText : public ::testing::TestWithParam<TGoodCase>
{
};

TEST_P(GoodSpectrumText, GivesItsPointsSorted)
{
    const TGoodCase &c = GetParam();
    const TReadResult result = ParseSpectrum(c.Text, "s.txt");
    ASSERT_FALSE(result.Error.has_value()) << result.Error->Message();
    EXPECT_EQ(PointsOf(result.Spectrum), c.Points);
    EXPECT_EQ(result.MergedDuplicates, c.Merged);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, GoodSpectrumText,
    ::testing::Values(
        TGoodCase{"CommasWithHeader", "wavelength,intensity\n400,1\n401,2\n402,3\n", Three},
        TGoodCase{"SemicolonTabAndSpaces", "400;1\n401\t2\n  402   3  \n", Three},
        TGoodCase{"SpacesAfterCommas", "400, 1\n401 ,2\n402 , 3\n", Three},
        TGoodCase{"CommentsAndEmptyRows", "# lamp\n\n400 1 # first\n401 2\n\n#\n402 3\n", Three},
        TGoodCase{"ByteOrderMarkAndCrLf",
                  "\xEF\xBB\xBF"
                  "400,1\r\n401,2\r\n402,3\r\n",
                  Three},
        TGoodCase{"CrLineEnds", "400 1\r401 2\r402 3", Three},
        TGoodCase{"SeveralHeaderRows", "Lamp: mercury\nDate: today\nnm counts\n400 1\n401 2\n402 3",
                  Three},
        TGoodCase{"QuotedFields",
                  "\"wavelength\",\"intensity\"\n\"400\",\"1\"\n\"401\",\"2\"\n"
                  "\"402\",\"3\"\n",
                  Three},
        TGoodCase{
            "ExponentsAndSigns", "4.0e2 +1\n401 -2\n4.02E2 3.0\n", {{400, 1}, {401, -2}, {402, 3}}},
        TGoodCase{"TrailingSeparator", "400,1,\n401,2,\n402,3,\n", Three},
        // The header names the columns: wavelength in the second, intensity in the third.
        TGoodCase{"ColumnsNamedByHeader",
                  "pixel;Wavelength (nm);Intensity\n7;400;1\n8;401;2\n9;402;3", Three},
        // Without a header naming them: the first two columns.
        TGoodCase{"ExtraColumnsIgnored", "400 1 99 98\n401 2 97 96\n402 3 95 94\n", Three},
        TGoodCase{"OutOfOrderIsSorted", "402 3\n400 1\n401 2\n", Three},
        // Duplicates become one point with the mean intensity.
        TGoodCase{"DuplicatesAreAveraged",
                  "401 2\n400 1\n402 3\n401 4\n401 6\n",
                  {{400, 1}, {401, 4}, {402, 3}},
                  2},
        // A data block: its preamble is skipped even where it starts with numbers, and nothing
        // after its end is read.
        TGoodCase{"DataBlock",
                  "Sample 7\n12 scans averaged\n>>>>>Begin Spectral Data<<<<<\n400\t1\n401\t2\n"
                  "402\t3\n>>>>>End Spectral Data<<<<<\nnot data 5\n",
                  Three},
        // The marker named in a comment starts no block.
        TGoodCase{"MarkerInAComment",
                  "# no >>>>>Begin Spectral Data<<<<< here\n400 1\n401 2\n402 3\n", Three}),
    [](const ::testing::TestParamInfo<TGoodCase> &info) { return std::string(info.param.Name); });

struct TBadCase
{
    const char *Name;
    std::string Text;
    const char *Message;
};

void PrintTo(const TBadCase &c, std::ostream *os)
{
    *os << c.Name;
}

class BadSpectrumText : public ::testing::TestWithParam<TBadCase>
{
};

TEST_P(BadSpectrumText, IsRefusedWithFileLineAndReason)
{
    const TBadCase &c = GetParam();
    const TReadResult result = ParseSpectrum(c.Text, "s.txt");
    ASSERT_TRUE(result.Error.has_value());
    EXPECT_EQ(result.Error->Message(), c.Message);
    EXPECT_EQ(result.Spectrum.Size(), 0u) << "nothing of a refused file is kept";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadSpectrumText,
    ::testing::Values(
        TBadCase{"Empty", "", "s.txt: is empty"},
        TBadCase{"OnlyByteOrderMark", "\xEF\xBB\xBF", "s.txt: holds no rows of numbers"},
        TBadCase{"OnlyComments", "# nothing\n\n   \n", "s.txt: holds no rows of numbers"},
        TBadCase{"OnlyWords", "hello world\nfoo bar\n", "s.txt: holds no rows of numbers"},
        TBadCase{"NulByte", std::string("400 1\n401\0 2\n", 12),
                 "s.txt, line 2: holds binary data, not text"},
        TBadCase{"ControlByte", "400 1\n401 2\n\x1b[31m402 3\n",
                 "s.txt, line 3: holds binary data, not text"},
        TBadCase{"NaN", "400 1\n401 nan\n402 3\n", "s.txt, line 2: \"nan\" is not a finite number"},
        TBadCase{"InfiniteWavelength", "400 1\ninf 2\n402 3\n",
                 "s.txt, line 2: \"inf\" is not a finite number"},
        TBadCase{"NaNInTheFirstRow", "-nan 1\n401 2\n402 3\n",
                 "s.txt, line 1: \"-nan\" is not a finite number"},
        TBadCase{"BeyondDouble", "400 1e999\n", "s.txt, line 1: \"1e999\" is not a finite number"},
        TBadCase{"DecimalComma", "400,5;1,5\n401,5;2\n",
                 "s.txt, line 1: \"400,5\" is not a number (numbers need a decimal point)"},
        TBadCase{"TextAfterData", "400 1\n401 2\nend\n", "s.txt, line 3: \"end\" is not a number"},
        TBadCase{"HexNumber", "400 1\n401 0x10\n", "s.txt, line 2: \"0x10\" is not a number"},
        TBadCase{"TwoSigns", "400 1\n401 +-2\n", "s.txt, line 2: \"+-2\" is not a number"},
        TBadCase{"LongFieldIsCut", "400 1\n401 abcdefghijklmnopqrstuvwxyz0123\n",
                 "s.txt, line 2: \"abcdefghijklmnopqrstuvwx...\" is not a number"},
        TBadCase{"MissingIntensity", "400 1\n401\n402 3\n",
                 "s.txt, line 2: needs a wavelength and an intensity"},
        TBadCase{"EmptyIntensityField", "400,1\n401,,2\n", "s.txt, line 2: \"\" is not a number"},
        TBadCase{"ZeroWavelength", "0 1\n401 2\n402 3\n",
                 "s.txt, line 1: the wavelength \"0\" is not above 0 nm"},
        TBadCase{"NegativeWavelength", "400 1\n-401 2\n402 3\n",
                 "s.txt, line 2: the wavelength \"-401\" is not above 0 nm"},
        TBadCase{"TwoPoints", "400 1\n401 2\n",
                 "s.txt: has only 2 different wavelengths; at least 3 are needed"},
        TBadCase{"OnePoint", "wavelength intensity\n400 1\n",
                 "s.txt: has only 1 wavelength; at least 3 are needed"},
        TBadCase{"ThreeRowsTwoWavelengths", "400 1\n401 3\n400 2\n",
                 "s.txt: has only 2 different wavelengths; at least 3 are needed"},
        TBadCase{"EmptyDataBlock", "Date: today\n>>>>>Begin Spectral Data<<<<<\n>>>>>End<<<<<\n",
                 "s.txt: holds no rows of numbers"}),
    [](const ::testing::TestParamInfo<TBadCase> &info) { return std::string(info.param.Name); });

TEST(SpectrumRows, AMillionAreReadOneMoreIsRefused)
{
    // Wavelengths 300.0000, 300.0005, ... written as whole numbers and decimals.
    std::string text;
    text.reserve(16 * (MaxSpectrumRows + 1));
    char row[32];
    for (std::size_t i = 0; i < MaxSpectrumRows; ++i) {
        const int length =
            std::snprintf(row, sizeof row, "%zu.%04zu 1\n", 300 + i / 2000, (i % 2000) * 5);
        text.append(row, std::size_t(length));
    }
    const TReadResult full = ParseSpectrum(text, "big.txt");
    ASSERT_FALSE(full.Error.has_value()) << full.Error->Message();
    EXPECT_EQ(full.Spectrum.Size(), MaxSpectrumRows);
    EXPECT_DOUBLE_EQ(full.Spectrum.Wavelength.back(), 799.9995);

    text += "900 1\n";
    const TReadResult over = ParseSpectrum(text, "big.txt");
    ASSERT_TRUE(over.Error.has_value());
    EXPECT_EQ(over.Error->Message(),
              "big.txt, line 1000001: has more than 1000000 rows of numbers");
}

std::string SamplePath(const char *name)
{
    return std::string(LUMERA_SOURCE_DIR) + "/tests/measure/samples/" + name;
}

// The sample files written in each accepted form (see the reader's header).
struct TSampleCase
{
    const char *Name;
    const char *File;
    TPoints Points;
};

void PrintTo(const TSampleCase &c, std::ostream *os)
{
    *os << c.Name;
}

class SampleFile : public ::testing::TestWithParam<TSampleCase>
{
};

TEST_P(SampleFile, GivesItsSpectrum)
{
    const TSampleCase &c = GetParam();
    const TReadResult result = ReadSpectrumFile(SamplePath(c.File));
    ASSERT_FALSE(result.Error.has_value()) << result.Error->Message();
    EXPECT_EQ(PointsOf(result.Spectrum), c.Points);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SampleFile,
    ::testing::Values(TSampleCase{"TwoColumns",
                                  "two_columns.txt",
                                  {{404.20, 118.5},
                                   {404.66, 921.0},
                                   {405.10, 130.25},
                                   {435.40, 101},
                                   {435.83, 880},
                                   {436.30, 99.75}}},
                      // The average of the colour channels, named by the header.
                      TSampleCase{
                          "WebcamCsv",
                          "webcam.csv",
                          {{545.50, 40.25}, {546.08, 201.5}, {546.60, 38.75}, {577.00, 60}}},
                      // The data block only, CR LF line ends.
                      TSampleCase{"SpectrometerDataBlock",
                                  "usb_spectrometer.txt",
                                  {{656.03, 12.07},
                                   {656.19, 350.61},
                                   {656.35, 1204.88},
                                   {656.51, 330.02},
                                   {656.67, -1.3}}}),
    [](const ::testing::TestParamInfo<TSampleCase> &info) { return std::string(info.param.Name); });

class SpectrumFile : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    std::string Path(const char *name) const
    {
        return dir.filePath(QLatin1String(name)).toStdString();
    }

    std::string Refusal(const std::string &path) const
    {
        const TReadResult result = ReadSpectrumFile(path);
        return result.Error ? result.Error->Message() : std::string("(read)");
    }
};

TEST_F(SpectrumFile, ALinkToARegularFileIsRead)
{
    const std::string link = Path("link.txt");
    ASSERT_EQ(::symlink(SamplePath("webcam.csv").c_str(), link.c_str()), 0);
    const TReadResult result = ReadSpectrumFile(link);
    EXPECT_FALSE(result.Error.has_value());
    EXPECT_EQ(result.Spectrum.Size(), 4u);
}

TEST_F(SpectrumFile, MissingFolderFifoAndDeviceAreRefusedAtOnce)
{
    EXPECT_EQ(Refusal(Path("none.txt")),
              Path("none.txt") + ": cannot be read: No such file or directory");
    EXPECT_EQ(Refusal(dir.path().toStdString()),
              dir.path().toStdString() + ": is not a regular file (a folder, pipe or device)");
    const std::string fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nobody writes to the FIFO: a reader that opened it blocking would wait here for ever.
    EXPECT_EQ(Refusal(fifo), fifo + ": is not a regular file (a folder, pipe or device)");
    EXPECT_EQ(Refusal("/dev/zero"), "/dev/zero: is not a regular file (a folder, pipe or device)");
    const std::string unreadable = Path("locked.txt");
    {
        QFile file(QString::fromStdString(unreadable));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("400 1\n401 2\n402 3\n");
    }
    ASSERT_EQ(::chmod(unreadable.c_str(), 0), 0);
    if (::geteuid() != 0) {
        EXPECT_EQ(Refusal(unreadable), unreadable + ": cannot be read: Permission denied");
    }
}

TEST_F(SpectrumFile, SixtyFourMebibytesAreTheLimit)
{
    // Sparse files: the size is what counts, and a file at the limit is read (here: refused for its
    // content, NUL bytes, which shows that it was read).
    const std::string atLimit = Path("at_limit.txt");
    const std::string over = Path("over.txt");
    for (const auto &[path, size] :
         {std::pair{atLimit, MaxSpectrumFileBytes}, std::pair{over, MaxSpectrumFileBytes + 1}}) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
    }
    EXPECT_EQ(Refusal(atLimit), atLimit + ", line 1: holds binary data, not text");
    EXPECT_EQ(Refusal(over), over + ": is larger than 64 MiB");
}

TEST_F(SpectrumFile, EmptyFileIsNamed)
{
    const std::string empty = Path("empty.csv");
    QFile file(QString::fromStdString(empty));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(Refusal(empty), empty + ": is empty");
}

} // namespace
