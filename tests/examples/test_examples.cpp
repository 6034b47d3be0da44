// The example programs, each started headless with "--picture": the picture must show what the
// example draws, at the pixels worked out from its margins, ranges and data.
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int RunTimeoutMs = 120000;
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Green = qRgb(0, 128, 0);
const QRgb Yellow = qRgb(255, 255, 0);
const QRgb Silver = qRgb(192, 192, 192);
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

class ExamplePicture : public ::testing::Test
{
protected:
    QTemporaryDir scratch;
    QImage picture;

    // Runs the example and loads its picture; fails the test when either goes wrong.
    void Take(const QString &example)
    {
        ASSERT_TRUE(scratch.isValid());
        const QString file = scratch.filePath(example + QStringLiteral(".png"));
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(BinaryPath(QStringLiteral("examples/example_") + example),
                      {QStringLiteral("--picture"), file});
        ASSERT_TRUE(process.waitForFinished(RunTimeoutMs)) << example.toStdString();
        ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
        picture = QImage(file);
        ASSERT_FALSE(picture.isNull()) << file.toStdString();
    }

    // Whether the colour appears in the column within `tolerance` rows of `row`.
    bool NearRow(int x, int row, QRgb color, int tolerance = 1) const
    {
        for (int y = row - tolerance; y <= row + tolerance; ++y)
            if (picture.pixel(x, y) == color)
                return true;
        return false;
    }

    int Count(const QRect &area, QRgb color) const
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += picture.pixel(x, y) == color;
        return count;
    }
};

} // namespace

// Plot from (60, 20) to (620, 320): one day over 560 pixels, 0..25 degrees over 300 pixels.
TEST_F(ExamplePicture, MeasuredDataFollowsTheDayOnTheTimeAxis)
{
    Take(QStringLiteral("measured_data"));
    ASSERT_EQ(picture.size(), QSize(640, 360));
    EXPECT_EQ(picture.pixel(60, 20), Black);
    EXPECT_EQ(picture.pixel(620, 320), Black);
    // Warmest at 15:00 (18 degrees): column 60 + 560 * 15/24 = 410, row 320 - 18 * 12 = 104.
    EXPECT_TRUE(NearRow(410, 104, Red));
    // Coldest at 03:00 (6 degrees): column 130, row 248.
    EXPECT_TRUE(NearRow(130, 248, Red));
    // Nothing red far from the curve in those columns.
    EXPECT_EQ(Count(QRect(410, 21, 1, 80), Red), 0);
    EXPECT_EQ(Count(QRect(130, 252, 1, 68), Red), 0);
}

// Plot from (60, 20) to (620, 320): four decades of 140 pixels, 60 dB over 300 pixels.
TEST_F(ExamplePicture, LogAxisPutsDecadesAtEqualSteps)
{
    Take(QStringLiteral("log_axis"));
    ASSERT_EQ(picture.size(), QSize(640, 360));
    // The gain is -0.04 dB at 100 Hz (column 200, row 70) and -20.04 dB at 10 kHz (column 480,
    // row 170): equal pixel steps per decade only on a logarithmic axis.
    EXPECT_TRUE(NearRow(200, 70, Red));
    EXPECT_TRUE(NearRow(480, 170, Red));
    // A grid line at the 100 Hz tick; none at 31.6 Hz (column 130), half a decade above 10 Hz.
    EXPECT_EQ(picture.pixel(200, 252), Silver);
    EXPECT_EQ(picture.pixel(130, 252), White);
    // The boxed label hangs at the corner point (1 kHz, -3 dB): column 340, row 85.
    EXPECT_GT(Count(QRect(QPoint(280, 55), QPoint(400, 90)), Yellow), 200);
    EXPECT_EQ(Count(QRect(QPoint(61, 21), QPoint(279, 319)), Yellow), 0);
    EXPECT_EQ(Count(QRect(QPoint(401, 21), QPoint(619, 319)), Yellow), 0);
}

// Each chart's plot runs from (60, 20) to (580, 260) of the chart; the close-up is 300 pixels
// lower. Layer 1: y -1.5..1.5 over 240 pixels; layer 2: y 0..100 over 240 pixels.
TEST_F(ExamplePicture, TwoChartsShowOneListWithJoinedLayersAndCrossHairs)
{
    Take(QStringLiteral("shared_list"));
    ASSERT_EQ(picture.size(), QSize(640, 600));
    // Overview, time 0..10 s over 520 pixels: the signal's top at 1.25 s (column 125, row 60);
    // the fill level 20 % at 2 s (column 164, row 212) in layer 2's own units.
    EXPECT_TRUE(NearRow(125, 60, Red));
    EXPECT_TRUE(NearRow(164, 212, Blue));
    // Close-up, time 2.5..5 s: the data was only given to the overview, yet the close-up shows
    // it: the signal's bottom at 3.75 s (column 320, row 300 + 220) and, because layer 2's time
    // follows layer 1's, the fill level 30 % at 3 s (column 164, row 300 + 188).
    EXPECT_TRUE(NearRow(320, 520, Red));
    EXPECT_TRUE(NearRow(164, 488, Blue));
    // The crosshairs at 4 s: column 268 in the overview, 372 in the close-up.
    EXPECT_EQ(picture.pixel(268, 30), Green);
    EXPECT_EQ(picture.pixel(372, 330), Green);
    EXPECT_EQ(picture.pixel(372, 30), White);
    EXPECT_EQ(picture.pixel(268, 330), White);
}
