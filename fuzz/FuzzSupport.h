#pragma once
// Helpers shared by the fuzz targets.
#include <QDir>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <stdlib.h>

// A broken property is a finding: report it and abort, so that the fuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// A private scratch folder of this fuzzing process, on a memory file system when there is one.
inline QString FuzzScratchDirectory()
{
    static const QString directory = [] {
        QByteArray pattern = QDir("/dev/shm").exists()
                                 ? QByteArray("/dev/shm/lumera-fuzz-XXXXXX")
                                 : QDir::tempPath().toLocal8Bit() + "/lumera-fuzz-XXXXXX";
        const char *made = ::mkdtemp(pattern.data());
        if (!made)
            std::abort();
        return QString::fromLocal8Bit(made);
    }();
    return directory;
}
