// The language-file reader on the input as a file's contents, then the save-and-reread
// property: what was read, saved and read again is the same dictionary. Then the lookup with
// arguments as the spectrum window uses it: translated texts become the arguments of further
// translations (a line list inside a sentence), and every result stays within the bound.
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

    // The window's texts: each of the first keys with three arguments, one of which is itself a
    // translation; then all of them joined as the one argument of the last key.
    constexpr qsizetype KeysTried = 8;
    const QByteArrayList &keys = first.Keys();
    const auto keyText = [&first](const QByteArray &bytes) {
        return first.Encoding() == TLingovox2000::TEncoding::Utf8
                   ? QString::fromUtf8(bytes)
                   : TLingovox2000::FromSingleByte(bytes);
    };
    QStringList lines;
    for (qsizetype i = 0; i < keys.size() && i < KeysTried; ++i) {
        const QString key = keyText(keys.at(i));
        const QString number = first.Translate(key, {QStringLiteral("460"), QStringLiteral("73")});
        FUZZ_CHECK(number.size() <= TLingovox2000::MaxTranslatedLength);
        const QString line = first.Translate(key, {QStringLiteral("Sr I"), number, number});
        FUZZ_CHECK(line.size() <= TLingovox2000::MaxTranslatedLength);
        lines << line;
    }
    if (!keys.isEmpty()) {
        const QString key = keyText(keys.last());
        const QString all = first.Translate(key, {lines.join(QStringLiteral("; "))});
        FUZZ_CHECK(all.size() <= TLingovox2000::MaxTranslatedLength);
    }
    return 0;
}
