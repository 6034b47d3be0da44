// The frame reader, fed the input in pieces whose sizes the input's first byte chooses.
// Properties: a complete frame holds exactly the announced data and encodes back to the bytes it
// was read from; a refused frame is refused at its header; an answer decodes and encodes back.
#include "FuzzSupport.h"
#include "platform/MessageFrame.h"
#include "platform/WindowMessages.h"

#include <cstdint>

using namespace WindowMessages;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    constexpr quint32 Window = 0x1234abcd;
    // A small length limit, so that complete frames are common.
    constexpr qint64 MaxLength = 4096;
    const int pieceSize = 1 + data[0] % 37;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const qint64 count = qint64(size) - 1;

    TFrameReader reader(Window, MaxLength);
    qint64 consumed = 0;
    while (consumed < count && reader.State() == TFrameReader::TState::Reading) {
        const qint64 piece = qMin<qint64>(pieceSize, count - consumed);
        const qint64 missing = reader.Missing();
        const qint64 taken = reader.Feed(bytes + consumed, piece);
        FUZZ_CHECK(taken > 0 && taken <= piece && taken <= missing);
        consumed += taken;
        FUZZ_CHECK(reader.Buffered() <= RequestHeaderSize + MaxLength);
    }
    FUZZ_CHECK(reader.Feed(bytes, 0) == 0);
    switch (reader.State()) {
    case TFrameReader::TState::Complete: {
        const TRequestHeader &header = reader.Header();
        FUZZ_CHECK(header.Target == Window && header.Msg == WM_COPYDATA);
        FUZZ_CHECK(reader.Data().size() == qint64(header.Length));
        FUZZ_CHECK(consumed == RequestHeaderSize + qint64(header.Length));
        FUZZ_CHECK(reader.Missing() == 0);
        const QByteArray again =
            EncodeRequest(header.Sender, header.Target, header.DataId, reader.Data());
        FUZZ_CHECK(again == QByteArray(bytes, consumed));
        break;
    }
    case TFrameReader::TState::Refused:
        FUZZ_CHECK(consumed == RequestHeaderSize && !reader.HeaderRead());
        FUZZ_CHECK(reader.Missing() == 0);
        break;
    case TFrameReader::TState::Reading:
        FUZZ_CHECK(consumed == count && reader.Missing() > 0);
        break;
    }

    if (count >= AnswerSize) {
        TAnswer answer;
        if (DecodeAnswer(bytes, &answer))
            FUZZ_CHECK(EncodeAnswer(answer.Status, answer.Result) == QByteArray(bytes, AnswerSize));
    }
    return 0;
}
