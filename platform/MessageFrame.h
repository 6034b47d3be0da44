#pragma once
// The wire format between message windows, free of sockets so that it can be tested and fuzzed
// from memory: a request frame (header and copy-data block), the answer to it, and a reader that
// collects one request frame from bytes arriving in pieces of any size.
//
// Request: magic "LWM1", sender, target, message, data id, data length (32-bit little-endian
// each), then the data. Answer: magic "LWMA", status, result.
#include <QByteArray>
#include <QtGlobal>

namespace WindowMessages {

constexpr quint32 RequestMagic = 0x314D574C; // "LWM1"
constexpr quint32 AnswerMagic = 0x414D574C;  // "LWMA"
constexpr int RequestHeaderSize = 24;
constexpr int AnswerSize = 12;
constexpr quint32 AnswerHandled = 0;
constexpr quint32 AnswerNoWindow = 1;

struct TRequestHeader
{
    quint32 Sender = 0;
    quint32 Target = 0;
    quint32 Msg = 0;
    quint32 DataId = 0;
    quint32 Length = 0;
};

struct TAnswer
{
    quint32 Status = AnswerNoWindow;
    qint32 Result = 0;
};

// Checks a request header of RequestHeaderSize bytes: magic, copy-data message, a length of at
// most maxLength. A frame whose header fails is refused before its data is read.
bool DecodeRequestHeader(const char *bytes, qint64 maxLength, TRequestHeader *header);
QByteArray EncodeRequest(quint32 from, quint32 to, quint32 dataId, const QByteArray &data);

// An answer of AnswerSize bytes; false when its magic is wrong.
bool DecodeAnswer(const char *bytes, TAnswer *answer);
QByteArray EncodeAnswer(quint32 status, qint32 result);

// Collects one request frame addressed to one window. Memory grows with the bytes that really
// came, never with the length a peer announced.
class TFrameReader
{
public:
    enum class TState { Reading, Complete, Refused };

    TFrameReader(quint32 window, qint64 maxLength) : window_(window), maxLength_(maxLength) {}

    // Bytes still missing from the frame: the header first, then the announced data.
    qint64 Missing() const;
    // Takes at most Missing() of the count bytes and returns how many it took. A header with a
    // wrong magic, message, target or an oversized length turns the state to Refused.
    qint64 Feed(const char *bytes, qint64 count);

    TState State() const { return state_; }
    bool HeaderRead() const { return headerRead_; }
    const TRequestHeader &Header() const { return header_; }
    // Bytes held so far.
    qint64 Buffered() const { return buffer_.size(); }
    // The block of a complete frame.
    QByteArray Data() const { return buffer_.mid(RequestHeaderSize); }

private:
    quint32 window_ = 0;
    qint64 maxLength_ = 0;
    QByteArray buffer_;
    TRequestHeader header_;
    bool headerRead_ = false;
    TState state_ = TState::Reading;
};

} // namespace WindowMessages
