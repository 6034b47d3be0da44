// The registry file: the input is a file's contents. Properties: reading from memory and from
// the file agree; after a value is written into the file, reading gives that value back.
#include "FuzzSupport.h"
#include "platform/Registry.h"

#include <QFile>
#include <cstdint>

namespace {

const QString Key = QStringLiteral("\\Software\\Verdane\\quorlin\\demon");
const QString Name = QStringLiteral("ViewerHandle");

void WriteFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(contents) == contents.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = [] {
        const QString file = FuzzScratchDirectory() + QStringLiteral("/registry.ini");
        qputenv(TRegistry::FileVariable, QFile::encodeName(file));
        return file;
    }();
    const QByteArray contents(reinterpret_cast<const char *>(data), qsizetype(size));
    WriteFile(path, contents);

    TRegistry fromMemory;
    TRegistry fromFile;
    const bool openedInMemory = fromMemory.OpenKeyFromBytes(contents, Key);
    FUZZ_CHECK(fromFile.OpenKeyReadOnly(Key) == openedInMemory);
    FUZZ_CHECK(fromFile.ReadString(Name) == fromMemory.ReadString(Name));
    FUZZ_CHECK(fromFile.ValueExists(Name) == fromMemory.ValueExists(Name));

    FUZZ_CHECK(TRegistry::WriteString(path, Key, Name, QStringLiteral("fuzzed value")));
    TRegistry after;
    FUZZ_CHECK(after.OpenKeyReadOnly(Key));
    FUZZ_CHECK(after.ReadString(Name) == QStringLiteral("fuzzed value"));
    return 0;
}
