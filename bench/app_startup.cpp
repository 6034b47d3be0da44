// Start-up cost. Whole processes: `lumera --screenshot` (application, host client, language file,
// translation, icon, both windows, first drawing, PNG) against the same program refused at its
// arguments, which pays for the process, the libraries and the application object only. In this
// process: the start-up objects up to the first drawing against a bare window painted once.
#include "app/screenshot/MainScreenshot.h"
#include "app/screenshot/PngFile.h"
#include "app/Startup.h"
#include "app/ulumera.h"
#include "platform/WindowMessages.h"

#include <QApplication>
#include <QCoreApplication>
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

void RunProgram(benchmark::State &state, const QStringList &arguments, int expectedExit)
{
    QTemporaryDir temp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QLatin1String(WindowMessages::DirectoryVariable), temp.filePath("wm"));
    QStringList withFile = arguments;
    withFile.replaceInStrings(QStringLiteral("@"), temp.path());
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(LumeraProgram(), withFile);
        if (!process.waitForFinished(60000) || process.exitCode() != expectedExit) {
            state.SkipWithError("lumera did not run as expected; build it first");
            return;
        }
    }
}

void BM_ProcessScreenshot(benchmark::State &state)
{
    RunProgram(state, {QStringLiteral("--screenshot"), QStringLiteral("@/shot.png")}, 0);
}
BENCHMARK(BM_ProcessScreenshot)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor: the same process ends right after its application object exists.
void BM_ProcessRefusedArguments(benchmark::State &state)
{
    RunProgram(state, {QStringLiteral("--screenshot")}, 2);
}
BENCHMARK(BM_ProcessRefusedArguments)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartUpObjectsToFirstDrawing(benchmark::State &state)
{
    QTemporaryDir temp;
    qputenv(WindowMessages::DirectoryVariable, QFile::encodeName(temp.filePath("wm")));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../app/lumera.itl"),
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

// Writing the start-up picture as `--screenshot` does, against the general image writer at its
// fastest compressing level for the same pixels.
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
