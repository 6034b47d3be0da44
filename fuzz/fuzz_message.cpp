// Decoding of host messages by the client: the input's first byte chooses the message number,
// the rest is the copy-data block (stamp and content). Every decoder of a message or a reply
// runs on the content; running out of data must raise EReadError, nothing worse.
#include "FuzzSupport.h"
#include "host/QuorlinDemon.h"

#include <QCoreApplication>
#include <cstdint>

namespace {

// The client's common part without a message window and without a host.
class TFuzzDemon : public TkdbCustomDemon
{
public:
    TFuzzDemon() : TkdbCustomDemon(nullptr, {QStringLiteral("/nonexistent/lumera")}) {}

    QString GetWindowClassName() const override { return QStringLiteral("FuzzClass"); }
    QString GetWindowName() const override { return QString(); }
    std::unique_ptr<TEntity> FindEntityByTitle(const QString &) override { return nullptr; }
    std::unique_ptr<TEntity> FindEntityByHandle(quint32) override { return nullptr; }
    qint32 ExecuteProgram(const QString &, const QString &, qint32, bool) override { return 0; }
    std::unique_ptr<QBuffer> GetFileStream(const QString &) override { return nullptr; }
    QString GetHostFileName(const QString &) override { return QString(); }
    QString StringRequest(const QString &) override { return QString(); }
    QString GetParameter(const QString &) override { return QString(); }
};

// Reads the content the way the client reads the replies it asked for.
void DecodeAsReplies(const TDocentaMessageStream &message)
{
    TDocentaMessageStream stream;
    stream.CopyFrom(message);
    try {
        TEntity entity;
        entity.ReadFrom(stream);
    } catch (const EReadError &) {
    }
    stream.Seek(0);
    try {
        const qint64 before = stream.Position();
        const QString text = stream.ReadString();
        FUZZ_CHECK(stream.Position() >= before && stream.Position() <= stream.Size());
    } catch (const EReadError &) {
    }
    stream.Seek(0);
    try {
        stream.ReadInt32();
    } catch (const EReadError &) {
    }
    stream.Seek(0);
    try {
        if (stream.ReadByte() != 0) {
            const QByteArray rest = stream.ReadRest();
            FUZZ_CHECK(rest.size() == stream.Size() - 1);
        }
    } catch (const EReadError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_message";
    static char *argv[] = {name, nullptr};
    static TFuzzDemon *demon = [] {
        qputenv("LUMERA_WM_DIR", QFile::encodeName(FuzzScratchDirectory() + "/wm"));
        qputenv("LUMERA_REGISTRY", QFile::encodeName(FuzzScratchDirectory() + "/none.ini"));
        new QCoreApplication(argc, argv);
        auto *made = new TFuzzDemon;
        made->OnQuitMsgReceived = [](QObject *, bool, bool &allowQuit) { allowQuit = false; };
        made->OnGotAMessage = [](QObject *, TDocentaMessageStream &message) {
            DecodeAsReplies(message);
        };
        return made;
    }();
    if (size < 1)
        return 0;
    // Message numbers 4096..4106 and a few outside the range.
    const quint32 msgId = 4094 + data[0] % 15;
    const QByteArray block(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    try {
        demon->ReceiveCopyData(0x1234, msgId, block);
    } catch (const EDocenta &) {
        FUZZ_CHECK(block.size() < 8);
    } catch (const EReadError &) {
    }
    // Nothing nobody waits for is kept.
    FUZZ_CHECK(demon->PendingReplies().empty());
    return 0;
}
