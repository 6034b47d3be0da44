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
#include <sys/resource.h>

namespace {

QString LumeraProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../app/lumera");
}

QString MinimalWindowProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/bench_minimal_window");
}

// Processor time (user and system) of the ended child processes so far, in nanoseconds.
double ChildProcessorTime()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto nanoseconds = [](const timeval &t) {
        return double(t.tv_sec) * 1e9 + t.tv_usec * 1e3;
    };
    return nanoseconds(usage.ru_utime) + nanoseconds(usage.ru_stime);
}

struct TRunTime
{
    double Wall = -1; // nanoseconds, -1 when the program failed
    double Processor = 0;
};

// One program run to its end, offscreen.
class TProgramRun
{
public:
    TProgramRun()
    {
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env_.insert(QLatin1String(WindowMessages::DirectoryVariable), temp_.filePath("wm"));
    }

    TRunTime Run(const QString &program, QStringList arguments)
    {
        arguments.replaceInStrings(QStringLiteral("@"), temp_.path());
        QProcess process;
        process.setProcessEnvironment(env_);
        TRunTime time;
        const double processor = ChildProcessorTime();
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return time;
        time.Wall = double(timer.nsecsElapsed());
        time.Processor = ChildProcessorTime() - processor;
        return time;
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
        if (run.Run(program, arguments).Wall < 0) {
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

// Both processes in turn, so that both see the same load of the machine; the program writes its
// picture and flushes it to the disk, the floor runs with `floorArguments`. Counters: "ratio" is
// the program's total wall time over the floor's, "cpu_ratio" the same for processor time, which
// a busy machine disturbs less.
void RatioAgainstFloor(benchmark::State &state, const QStringList &floorArguments)
{
    TProgramRun run;
    TRunTime lumera;
    TRunTime minimal;
    lumera.Wall = minimal.Wall = 0;
    for (auto _ : state) {
        const TRunTime program = run.Run(LumeraProgram(), ScreenshotArguments);
        const TRunTime floor = run.Run(MinimalWindowProgram(), floorArguments);
        if (program.Wall < 0 || floor.Wall < 0) {
            state.SkipWithError("the programs did not run as expected; build them first");
            return;
        }
        lumera.Wall += program.Wall;
        lumera.Processor += program.Processor;
        minimal.Wall += floor.Wall;
        minimal.Processor += floor.Processor;
    }
    const double runs = double(state.iterations());
    state.counters["ratio"] = lumera.Wall / minimal.Wall;
    state.counters["cpu_ratio"] = lumera.Processor / minimal.Processor;
    state.counters["lumera_ms"] = lumera.Wall / 1e6 / runs;
    state.counters["minimal_ms"] = minimal.Wall / 1e6 / runs;
}

// Against a floor that writes no file.
void BM_StartUpRatio(benchmark::State &state)
{
    RatioAgainstFloor(state, {});
}
BENCHMARK(BM_StartUpRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same against a floor that also saves its painted window as a PNG picture, written and
// flushed to the disk as carefully as the program's picture is: the cost of a start-up that
// saves what it drew, beside the program's (which writes its picture that way).
void BM_StartUpRatioBothSaving(benchmark::State &state)
{
    RatioAgainstFloor(state, {QStringLiteral("@/floor.png")});
}
BENCHMARK(BM_StartUpRatioBothSaving)->Unit(benchmark::kMillisecond)->Iterations(20);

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
