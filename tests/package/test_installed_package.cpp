// The installed library as another program sees it: the files of the "dev" component are
// installed into a scratch prefix, a small project outside the tree finds them with
// find_package(LumeraChart) alone, builds, runs headless and writes its picture.
//
// The libraries installed are the ones of this build. When the build uses the sanitizers, the
// installed targets carry the sanitizer link options themselves, so the consumer builds with
// its plain settings; that is what a real user of such a build would get.
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int StepTimeoutMs = 240000;

// Runs a program to its end; the output is returned for the failure message.
struct TRun
{
    bool Ok = false;
    QString Output;
};

TRun RunProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    TRun run;
    if (!process.waitForStarted(StepTimeoutMs) || !process.waitForFinished(StepTimeoutMs)) {
        process.kill();
        process.waitForFinished(StepTimeoutMs);
        run.Output = program + QStringLiteral(" did not finish");
        return run;
    }
    run.Output = QString::fromLocal8Bit(process.readAll());
    run.Ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return run;
}

QStringList ConfigureArguments(const QString &source, const QString &build, const QString &prefix)
{
    QStringList arguments{QStringLiteral("-S"),
                          source,
                          QStringLiteral("-B"),
                          build,
                          QStringLiteral("-G"),
                          QStringLiteral(LUMERA_CMAKE_GENERATOR),
                          QStringLiteral("-DCMAKE_BUILD_TYPE=Debug"),
                          QStringLiteral("-DCMAKE_PREFIX_PATH=") + prefix,
                          QStringLiteral("-DCMAKE_CXX_COMPILER=" LUMERA_CXX_COMPILER)};
    if (!QStringLiteral(LUMERA_MAKE_PROGRAM).isEmpty())
        arguments << QStringLiteral("-DCMAKE_MAKE_PROGRAM=" LUMERA_MAKE_PROGRAM);
    if (!QStringLiteral(LUMERA_COMPILER_LAUNCHER).isEmpty())
        arguments << QStringLiteral("-DCMAKE_CXX_COMPILER_LAUNCHER=" LUMERA_COMPILER_LAUNCHER);
    return arguments;
}

} // namespace

TEST(InstalledPackage, AProgramOutsideTheTreeBuildsAgainstItAndDrawsItsChart)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString prefix = scratch.filePath(QStringLiteral("prefix"));
    const QString build = scratch.filePath(QStringLiteral("build"));
    const QString cmake = QStringLiteral(LUMERA_CMAKE_COMMAND);

    TRun step = RunProgram(cmake, {QStringLiteral("--install"), BinaryPath(QString()),
                                   QStringLiteral("--prefix"), prefix,
                                   QStringLiteral("--component"), QStringLiteral("dev")});
    ASSERT_TRUE(step.Ok) << step.Output.toStdString();
    // Headers as in the tree, the package files, and nothing of the program.
    for (const char *file :
         {"include/lumera/chart/VEX_didazi.h", "include/lumera/scale/VEX_Scale.h",
          "include/lumera/base/VEX_vexbase.h", "include/lumera/platform/Canvas.h",
          "lib/cmake/LumeraChart/LumeraChartConfig.cmake",
          "lib/cmake/LumeraChart/LumeraChartConfigVersion.cmake"})
        EXPECT_TRUE(QFile::exists(prefix + QLatin1Char('/') + QLatin1String(file))) << file;
    EXPECT_FALSE(QDir(prefix + QStringLiteral("/include/lumera/app")).exists());
    EXPECT_FALSE(QDir(prefix + QStringLiteral("/include/lumera/host")).exists());

    step =
        RunProgram(cmake, ConfigureArguments(SourcePath(QStringLiteral("tests/package/consumer")),
                                             build, prefix));
    ASSERT_TRUE(step.Ok) << step.Output.toStdString();
    step = RunProgram(cmake, {QStringLiteral("--build"), build});
    ASSERT_TRUE(step.Ok) << step.Output.toStdString();

    const QString picture = scratch.filePath(QStringLiteral("consumer.png"));
    step = RunProgram(build + QStringLiteral("/consumer"), {picture});
    ASSERT_TRUE(step.Ok) << step.Output.toStdString();

    const QImage image(picture);
    ASSERT_EQ(image.size(), QSize(300, 200));
    const QRgb red = qRgb(255, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    // Plot from (40, 20) to (280, 160): 20 pixels per x unit, 20 per y unit. The line at
    // y = 3.5 runs on row 90 from x = 3 (column 100) up to, not including, x = 9 (column 220).
    EXPECT_EQ(image.pixel(100, 90), red);
    EXPECT_EQ(image.pixel(160, 90), red);
    EXPECT_EQ(image.pixel(219, 90), red);
    EXPECT_EQ(image.pixel(220, 90), white);
    EXPECT_EQ(image.pixel(99, 90), white);
    EXPECT_EQ(image.pixel(160, 89), white);
    EXPECT_EQ(image.pixel(160, 91), white);
    // The plot frame.
    EXPECT_EQ(image.pixel(40, 20), black);
    EXPECT_EQ(image.pixel(280, 160), black);
}
