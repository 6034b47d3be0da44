// Start-up cost. Whole processes: `lumera --screenshot` (application, host client, language file,
// translation, icon, both windows, first drawing, PNG) against a minimal Qt Widgets program that
// opens a window and paints it once; BM_StartUpRatio reports the one over the other. In this
// process: the start-up objects up to the first drawing against a bare window painted once.
#include "app/Startup.h"
#include "app/screenshot/MainScreenshot.h"
#include "app/screenshot/PngFile.h"
#include "app/ulumera.h"
#include "platform/WindowMessages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

QString LumeraProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../app/lumera");
}

QString MinimalWindowProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/bench_minimal_window");
}

// One program run to its end, offscreen; its wall time in nanoseconds, or -1 when it failed.
class TProgramRun
{
public:
    TProgramRun()
    {
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env_.insert(QLatin1String(WindowMessages::DirectoryVariable), temp_.filePath("wm"));
    }

    qint64 Run(const QString &program, QStringList arguments)
    {
        arguments.replaceInStrings(QStringLiteral("@"), temp_.path());
        QProcess process;
        process.setProcessEnvironment(env_);
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return -1;
        return timer.nsecsElapsed();
    }

private:
    QTemporaryDir temp_;
    QProcessEnvironment env_;
};

const QStringList ScreenshotArguments = {QStringLiteral("--screenshot"),
                                         QStringLiteral("@/shot.png")};

void RunProcess(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    TProgramRun run;
    for (auto _ : state) {
        if (run.Run(program, arguments) < 0) {
            state.SkipWithError("the program did not run as expected; build it first");
            return;
        }
    }
}

void BM_ProcessScreenshot(benchmark::State &state)
{
    RunProcess(state, LumeraProgram(), ScreenshotArguments);
}
BENCHMARK(BM_ProcessScreenshot)->Unit(benchmark::kMillisecond)->Iterations(10);

// The floor: a minimal Qt Widgets program that opens a window and paints it once.
void BM_ProcessMinimalWindow(benchmark::State &state)
{
    RunProcess(state, MinimalWindowProgram(), {});
}
BENCHMARK(BM_ProcessMinimalWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

// Both processes in turn, so that both see the same load of the machine; the counter "ratio" is
// the program's total time over the floor's.
void BM_StartUpRatio(benchmark::State &state)
{
    TProgramRun run;
    double lumera = 0;
    double minimal = 0;
    for (auto _ : state) {
        const qint64 program = run.Run(LumeraProgram(), ScreenshotArguments);
        const qint64 floor = run.Run(MinimalWindowProgram(), {});
        if (program < 0 || floor < 0) {
            state.SkipWithError("the programs did not run as expected; build them first");
            return;
        }
        lumera += double(program);
        minimal += double(floor);
    }
    state.counters["ratio"] = lumera / minimal;
    state.counters["lumera_ms"] = lumera / 1e6 / double(state.iterations());
    state.counters["minimal_ms"] = minimal / 1e6 / double(state.iterations());
}
BENCHMARK(BM_StartUpRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartUpObjectsToFirstDrawing(benchmark::State &state)
{
    QTemporaryDir temp;
    qputenv(WindowMessages::DirectoryVariable, QFile::encodeName(temp.filePath("wm")));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../app/lang/english.itl"),
                temp.filePath("lumera.itl"));
    TStartupOptions options;
    options.Arguments = {temp.filePath("lumera")};
    options.ShowAboutModally = false;
    options.SingleInstance = false;
    for (auto _ : state) {
        TLumeraStartup startup(options);
        startup.FrmLumera().setAttribute(Qt::WA_DontShowOnScreen);
        startup.FrmLumera().show();
        benchmark::DoNotOptimize(startup.FrmLumera().CurrentElement());
    }
}
BENCHMARK(BM_StartUpObjectsToFirstDrawing)->Unit(benchmark::kMillisecond);

// The floor for the above: a window of the same size created, shown off screen and painted once.
void BM_BareWindowPaintedOnce(benchmark::State &state)
{
    QImage image(TFrmLumera::ClientWidth, TFrmLumera::ClientHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QWidget window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(TFrmLumera::ClientWidth, TFrmLumera::ClientHeight);
        window.show();
        window.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BareWindowPaintedOnce)->Unit(benchmark::kMillisecond);

// Writing the start-up picture as `--screenshot` does (libpng, row filter Up, zlib level 1),
// against Qt's image writer at its fastest compressing level for the same pixels.
QImage StartUpPicture()
{
    QTemporaryDir temp;
    qputenv(WindowMessages::DirectoryVariable, QFile::encodeName(temp.filePath("wm")));
    return RenderMainWindow(TScreenshotRequest());
}

void BM_WriteStartUpPicture(benchmark::State &state)
{
    const QImage picture = StartUpPicture();
    QTemporaryDir temp;
    const QString file = temp.filePath(QStringLiteral("shot.png"));
    for (auto _ : state) {
        if (!WritePng(picture, file)) {
            state.SkipWithError("cannot write the picture");
            return;
        }
    }
}
BENCHMARK(BM_WriteStartUpPicture)->Unit(benchmark::kMillisecond);

void BM_WriteStartUpPictureGeneralWriter(benchmark::State &state)
{
    const QImage picture = StartUpPicture();
    QTemporaryDir temp;
    const QString file = temp.filePath(QStringLiteral("shot.png"));
    for (auto _ : state) {
        if (!picture.save(file, "PNG", 80)) {
            state.SkipWithError("cannot write the picture");
            return;
        }
    }
}
BENCHMARK(BM_WriteStartUpPictureGeneralWriter)->Unit(benchmark::kMillisecond);

} // namespace
