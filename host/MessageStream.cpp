// The message stream, the program record and their wire formats.
#include "host/QuorlinDemon.h"

#include <cstring>

namespace {

// Julian day of 1 January of year 1, which the stamp counts as day 1.
constexpr qint64 FirstDayJulian = 1721426;

} // namespace

TTimeStamp TTimeStamp::FromDateTime(const QDateTime &local)
{
    TTimeStamp stamp;
    stamp.Time = local.time().msecsSinceStartOfDay();
    stamp.Date = static_cast<qint32>(local.date().toJulianDay() - FirstDayJulian + 1);
    return stamp;
}

TTimeStamp TTimeStamp::Now()
{
    return FromDateTime(QDateTime::currentDateTime());
}

// --- TEntity ----------------------------------------------------------------------------------

QString TEntity::ExeName()
{
    if (FExeName.isEmpty())
        FetchNames();
    return FExeName;
}

QString TEntity::Title()
{
    if (FTitle.isEmpty())
        FetchNames();
    return FTitle;
}

void TEntity::FetchNames()
{
    if (!Owner || WindowHandle == 0)
        return;
    if (std::unique_ptr<TEntity> found = Owner->FindEntityByHandle(WindowHandle))
        Assign(*found);
}

bool TEntity::IsAlive() const
{
    return WindowMessages::IsWindow(WindowHandle);
}

void TEntity::Assign(const TEntity &other)
{
    WindowHandle = other.WindowHandle;
    LockHandle = other.LockHandle;
    FExeName = other.FExeName;
    FTitle = other.FTitle;
}

void TEntity::WriteTo(TDocentaMessageStream &stream) const
{
    stream.WriteInt32(static_cast<qint32>(WindowHandle));
    stream.WriteInt32(static_cast<qint32>(LockHandle));
    stream.WriteString(FExeName);
    stream.WriteString(FTitle);
}

void TEntity::ReadFrom(TDocentaMessageStream &stream)
{
    WindowHandle = static_cast<quint32>(stream.ReadInt32());
    LockHandle = static_cast<quint32>(stream.ReadInt32());
    FExeName = stream.ReadString();
    FTitle = stream.ReadString();
}

// --- TDocentaMessageStream --------------------------------------------------------------------

TDocentaMessageStream::TDocentaMessageStream(TkdbCustomDemon *owner) : Sender(owner), Owner(owner)
{
}

void TDocentaMessageStream::Seek(qint64 position)
{
    FPosition = qMax<qint64>(0, position);
}

void TDocentaMessageStream::SetSize(qint64 size)
{
    const qint64 oldSize = Size();
    FData.resize(qMax<qint64>(0, size));
    if (Size() > oldSize)
        std::memset(FData.data() + oldSize, 0, Size() - oldSize);
    FPosition = qMin(FPosition, Size());
}

qint64 TDocentaMessageStream::Read(void *buffer, qint64 count)
{
    const qint64 available = qMax<qint64>(0, Size() - FPosition);
    const qint64 taken = qBound<qint64>(0, count, available);
    if (taken > 0)
        std::memcpy(buffer, FData.constData() + FPosition, taken);
    FPosition += taken;
    return taken;
}

void TDocentaMessageStream::ReadBuffer(void *buffer, qint64 count)
{
    if (count < 0 || count > Size() - FPosition)
        throw EReadError();
    Read(buffer, count);
}

void TDocentaMessageStream::Write(const void *buffer, qint64 count)
{
    if (count <= 0)
        return;
    if (FPosition + count > Size()) {
        // A write beyond the end leaves a gap, which reads back as zero bytes.
        const qint64 oldSize = Size();
        FData.resize(FPosition + count);
        if (FPosition > oldSize)
            std::memset(FData.data() + oldSize, 0, FPosition - oldSize);
    }
    std::memcpy(FData.data() + FPosition, buffer, count);
    FPosition += count;
}

void TDocentaMessageStream::LoadFrom(const QByteArray &bytes)
{
    FData = bytes;
    FPosition = 0;
}

QByteArray TDocentaMessageStream::ReadRest()
{
    const QByteArray rest = FPosition < Size() ? FData.mid(FPosition) : QByteArray();
    FPosition = qMax(FPosition, Size());
    return rest;
}

quint8 TDocentaMessageStream::ReadByte()
{
    quint8 value = 0;
    ReadBuffer(&value, 1);
    return value;
}

qint32 TDocentaMessageStream::ReadInt32()
{
    unsigned char bytes[4];
    ReadBuffer(bytes, 4);
    const quint32 value = quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 |
                          quint32(bytes[3]) << 24;
    return static_cast<qint32>(value);
}

void TDocentaMessageStream::WriteByte(quint8 value)
{
    Write(&value, 1);
}

void TDocentaMessageStream::WriteInt32(qint32 value)
{
    const quint32 bits = static_cast<quint32>(value);
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
        static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    Write(bytes, 4);
}

void TDocentaMessageStream::WriteRawString(const QByteArray &bytes)
{
    WriteInt32(static_cast<qint32>(bytes.size()));
    Write(bytes);
}

QByteArray TDocentaMessageStream::ReadRawString()
{
    const qint32 length = ReadInt32();
    if (length <= 0)
        return QByteArray();
    if (length > Size() - FPosition) {
        // Leave the position where it was before the length, so nothing is half-read.
        FPosition -= 4;
        throw EReadError();
    }
    QByteArray bytes(length, Qt::Uninitialized);
    Read(bytes.data(), length);
    return bytes;
}

void TDocentaMessageStream::WriteString(const QString &text)
{
    WriteRawString(text.toUtf8());
}

QString TDocentaMessageStream::ReadString()
{
    return QString::fromUtf8(ReadRawString());
}

void TDocentaMessageStream::CopyFrom(const TDocentaMessageStream &other)
{
    TimeStamp = other.TimeStamp;
    Sender.Assign(other.Sender);
    MsgId = other.MsgId;
    LoadFrom(other.FData);
}

void TDocentaMessageStream::SendTo(const TEntity &target, TDocentaMessageStream *reply)
{
    if (!Owner)
        throw EDocenta(std::string("Message stream has no owner to send it"));
    Owner->SendMessageTo(target, *this, reply);
}
