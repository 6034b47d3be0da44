// Round-trip time of one GetParameter request through the host stand-in in another process.
#include "host/QuorlinDemon.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

QString HostProgram()
{
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/../tools/docenta-host/docenta-host");
}

bool WaitForReady(QProcess &host)
{
    QByteArray output;
    const QDeadlineTimer deadline(10000);
    while (!output.contains("ready") && !deadline.hasExpired())
        if (host.waitForReadyRead(int(deadline.remainingTime())))
            output += host.readAllStandardOutput();
    return output.contains("ready");
}

void BM_GetParameterRoundTrip(benchmark::State &state)
{
    QTemporaryDir temp;
    qputenv(WindowMessages::DirectoryVariable, QFile::encodeName(temp.filePath("wm")));
    qputenv(TRegistry::FileVariable, QFile::encodeName(temp.filePath("registry.ini")));
    QFile settings(temp.filePath("settings.ini"));
    settings.open(QIODevice::WriteOnly);
    settings.write("Greeting=Hello from the host\n");
    settings.close();

    QProcess host;
    host.start(HostProgram(), {"--quiet", "--suffix", "bench", "--settings", settings.fileName()});
    if (!host.waitForStarted(10000) || !WaitForReady(host)) {
        state.SkipWithError("docenta-host did not start; build it first");
        return;
    }
    {
        TkdbDemonClient client(nullptr, {temp.filePath("bench")});
        std::vector<qint64> nanoseconds;
        QElapsedTimer timer;
        for (auto _ : state) {
            timer.start();
            benchmark::DoNotOptimize(client.GetParameter(QStringLiteral("Greeting")));
            nanoseconds.push_back(timer.nsecsElapsed());
        }
        std::sort(nanoseconds.begin(), nanoseconds.end());
        if (!nanoseconds.empty())
            state.counters["median_us"] = nanoseconds[nanoseconds.size() / 2] / 1000.0;
    }
    host.closeWriteChannel();
    if (!host.waitForFinished(3000))
        host.kill();
    qunsetenv(WindowMessages::DirectoryVariable);
    qunsetenv(TRegistry::FileVariable);
}

} // namespace

BENCHMARK(BM_GetParameterRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
