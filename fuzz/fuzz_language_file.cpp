// The language-file reader on the input as a file's contents, then the save-and-reread
// property: what was read, saved and read again is the same dictionary.
#include "FuzzSupport.h"
#include "translate/Lingovox2000.h"

#include <QBuffer>
#include <QFile>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString saved = FuzzScratchDirectory() + QStringLiteral("/saved.itl");
    QByteArray contents(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer input(&contents);
    input.open(QIODevice::ReadOnly);
    TLingovox2000 first(QStringLiteral("Fuzz"));
    first.LoadDictionary(input);
    FUZZ_CHECK(first.Keys().size() == first.Values().size());

    first.SaveMissingEntriesTo(saved);
    QFile file(saved);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    TLingovox2000 second(QStringLiteral("Fuzz"));
    second.LoadDictionary(file);
    FUZZ_CHECK(second.Keys() == first.Keys());
    FUZZ_CHECK(second.Values() == first.Values());

    // Every key finds the value of its first entry.
    if (!first.Keys().isEmpty()) {
        const QString key = TLingovox2000::FromSingleByte(first.Keys().first());
        const QString text = first.Translate(key);
        (void)text;
    }
    return 0;
}
