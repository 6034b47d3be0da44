// Loading a large language file and looking keys up in it.
#include "translate/Lingovox2000.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int EntryCount = 10000;
constexpr int LookupCount = 100000;

QByteArray KeyOf(int i)
{
    return "Caption number " + QByteArray::number(i);
}

// Entries like the shipped files: one per line, some values with a line break or placeholder.
QByteArray LanguageFileBytes()
{
    QByteArray bytes;
    for (int i = 0; i < EntryCount; ++i) {
        bytes += '[' + KeyOf(i) + "]=Beschriftung Nummer " + QByteArray::number(i);
        if (i % 10 == 0)
            bytes += "\\nzweite Zeile <%1%>";
        bytes += "|$$\r\n";
    }
    return bytes;
}

void BM_LoadDictionaryFromFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.itl"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(LanguageFileBytes());
    }
    TLingovox2000 engine;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        engine.LoadDictionary(file);
        benchmark::DoNotOptimize(engine.Keys().size());
    }
    state.SetItemsProcessed(state.iterations() * EntryCount);
}
BENCHMARK(BM_LoadDictionaryFromFile)->Unit(benchmark::kMillisecond);

// Lookups as a window's walk makes them: mostly hits in varied case, some misses, some with an
// argument.
void BM_Translate(benchmark::State &state)
{
    TLingovox2000 engine;
    QBuffer buffer;
    buffer.setData(LanguageFileBytes());
    buffer.open(QIODevice::ReadOnly);
    engine.LoadDictionary(buffer);
    QStringList keys;
    for (int i = 0; i < 1000; ++i) {
        const int entry = (i * 7919) % (EntryCount + EntryCount / 10);
        QString key = QString::fromLatin1(KeyOf(entry));
        if (i % 3 == 0)
            key = key.toUpper();
        keys.append(key);
    }
    const QStringList arguments = {QStringLiteral("x")};
    for (auto _ : state) {
        for (int i = 0; i < LookupCount; ++i) {
            const QString &key = keys.at(i % keys.size());
            benchmark::DoNotOptimize(i % 10 == 0 ? engine.Translate(key, arguments)
                                                 : engine.Translate(key));
        }
    }
    state.SetItemsProcessed(state.iterations() * LookupCount);
}
BENCHMARK(BM_Translate)->Unit(benchmark::kMillisecond);

// The largest file the reader accepts: as many entries as allowed, together as large as allowed.
void BM_LoadLanguageFileAtTheLimits(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("limits.itl"));
    const qint64 entrySize = TLingovox2000::MaxFileSize / TLingovox2000::MaxEntries;
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        for (int i = 0; i < TLingovox2000::MaxEntries; ++i) {
            const QByteArray head = '[' + KeyOf(i) + "]=";
            file.write(head + QByteArray(entrySize - head.size() - 5, 'v') + "|$$\r\n");
        }
    }
    TLingovox2000 engine;
    for (auto _ : state) {
        engine.LoadLanguageFile(path);
        benchmark::DoNotOptimize(engine.Keys().size());
    }
    state.counters["entries"] = double(engine.Keys().size());
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_LoadLanguageFileAtTheLimits)->Unit(benchmark::kMillisecond);

// Hostile files: terminators only, just under the size limit (refused after the entry limit),
// and a 200 MB file of them (refused by its size before reading).
void BM_RefuseTerminatorFlood(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("flood.itl"));
    const qint64 size = state.range(0) * 1024 * 1024;
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        const QByteArray block = QByteArray("|$$").repeated(64 * 1024 / 3);
        for (qint64 written = 0; written + block.size() <= size; written += block.size())
            file.write(block);
    }
    TLingovox2000 engine;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.LoadLanguageFile(path));
    }
    if (engine.LastError().isEmpty())
        state.SkipWithError("the flood was not refused");
}
BENCHMARK(BM_RefuseTerminatorFlood)->Arg(4)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
