#include "platform/MessageFrame.h"

#include "platform/WindowMessages.h"

namespace WindowMessages {
namespace {

void PutUInt32(char *to, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        to[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

quint32 GetUInt32(const char *from)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<quint32>(static_cast<unsigned char>(from[i])) << (8 * i);
    return value;
}

} // namespace

bool DecodeRequestHeader(const char *bytes, qint64 maxLength, TRequestHeader *header)
{
    if (GetUInt32(bytes) != RequestMagic)
        return false;
    header->Sender = GetUInt32(bytes + 4);
    header->Target = GetUInt32(bytes + 8);
    header->Msg = GetUInt32(bytes + 12);
    header->DataId = GetUInt32(bytes + 16);
    header->Length = GetUInt32(bytes + 20);
    return header->Msg == WM_COPYDATA && qint64(header->Length) <= maxLength;
}

QByteArray EncodeRequest(quint32 from, quint32 to, quint32 dataId, const QByteArray &data)
{
    QByteArray frame(RequestHeaderSize, '\0');
    PutUInt32(frame.data(), RequestMagic);
    PutUInt32(frame.data() + 4, from);
    PutUInt32(frame.data() + 8, to);
    PutUInt32(frame.data() + 12, WM_COPYDATA);
    PutUInt32(frame.data() + 16, dataId);
    PutUInt32(frame.data() + 20, static_cast<quint32>(data.size()));
    return frame + data;
}

bool DecodeAnswer(const char *bytes, TAnswer *answer)
{
    if (GetUInt32(bytes) != AnswerMagic)
        return false;
    answer->Status = GetUInt32(bytes + 4);
    answer->Result = static_cast<qint32>(GetUInt32(bytes + 8));
    return true;
}

QByteArray EncodeAnswer(quint32 status, qint32 result)
{
    QByteArray answer(AnswerSize, '\0');
    PutUInt32(answer.data(), AnswerMagic);
    PutUInt32(answer.data() + 4, status);
    PutUInt32(answer.data() + 8, static_cast<quint32>(result));
    return answer;
}

qint64 TFrameReader::Missing() const
{
    if (state_ != TState::Reading)
        return 0;
    const qint64 wanted =
        headerRead_ ? RequestHeaderSize + qint64(header_.Length) : RequestHeaderSize;
    return wanted - buffer_.size();
}

qint64 TFrameReader::Feed(const char *bytes, qint64 count)
{
    const qint64 taken = qMax<qint64>(0, qMin(count, Missing()));
    if (taken == 0)
        return 0;
    buffer_.append(bytes, taken);
    if (!headerRead_ && buffer_.size() == RequestHeaderSize) {
        if (!DecodeRequestHeader(buffer_.constData(), maxLength_, &header_) ||
            header_.Target != window_) {
            state_ = TState::Refused;
            buffer_.clear();
            return taken;
        }
        headerRead_ = true;
    }
    if (headerRead_ && Missing() == 0)
        state_ = TState::Complete;
    return taken;
}

} // namespace WindowMessages
