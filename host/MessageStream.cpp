// The message stream, the program record and their wire formats.
#include "host/QuorlinDemon.h"

#include <QtEndian>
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
    if (exeName_.isEmpty())
        FetchNames();
    return exeName_;
}

QString TEntity::Title()
{
    if (title_.isEmpty())
        FetchNames();
    return title_;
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
    exeName_ = other.exeName_;
    title_ = other.title_;
}

void TEntity::WriteTo(TDocentaMessageStream &stream) const
{
    stream.WriteInt32(static_cast<qint32>(WindowHandle));
    stream.WriteInt32(static_cast<qint32>(LockHandle));
    stream.WriteString(exeName_);
    stream.WriteString(title_);
}

void TEntity::ReadFrom(TDocentaMessageStream &stream)
{
    WindowHandle = static_cast<quint32>(stream.ReadInt32());
    LockHandle = static_cast<quint32>(stream.ReadInt32());
    exeName_ = stream.ReadString();
    title_ = stream.ReadString();
}

// --- TDocentaMessageStream --------------------------------------------------------------------

TDocentaMessageStream::TDocentaMessageStream(TkdbCustomDemon *owner) : Sender(owner), Owner(owner)
{
}

void TDocentaMessageStream::Seek(qint64 position)
{
    position_ = qMax<qint64>(0, position);
}

void TDocentaMessageStream::SetSize(qint64 size)
{
    const qint64 oldSize = Size();
    data_.resize(qMax<qint64>(0, size));
    if (Size() > oldSize)
        std::memset(data_.data() + oldSize, 0, Size() - oldSize);
    position_ = qMin(position_, Size());
}

qint64 TDocentaMessageStream::Read(void *buffer, qint64 count)
{
    const qint64 available = qMax<qint64>(0, Size() - position_);
    const qint64 taken = qBound<qint64>(0, count, available);
    if (taken > 0)
        std::memcpy(buffer, data_.constData() + position_, taken);
    position_ += taken;
    return taken;
}

void TDocentaMessageStream::ReadBuffer(void *buffer, qint64 count)
{
    if (count < 0 || count > Size() - position_)
        throw EReadError();
    Read(buffer, count);
}

void TDocentaMessageStream::Write(const void *buffer, qint64 count)
{
    if (count <= 0)
        return;
    if (position_ + count > Size()) {
        // A write beyond the end leaves a gap, which reads back as zero bytes.
        const qint64 oldSize = Size();
        data_.resize(position_ + count);
        if (position_ > oldSize)
            std::memset(data_.data() + oldSize, 0, position_ - oldSize);
    }
    std::memcpy(data_.data() + position_, buffer, count);
    position_ += count;
}

void TDocentaMessageStream::LoadFrom(const QByteArray &bytes)
{
    data_ = bytes;
    position_ = 0;
}

QByteArray TDocentaMessageStream::ReadRest()
{
    const QByteArray rest = position_ < Size() ? data_.mid(position_) : QByteArray();
    position_ = qMax(position_, Size());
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
    return qFromLittleEndian<qint32>(bytes);
}

void TDocentaMessageStream::WriteByte(quint8 value)
{
    Write(&value, 1);
}

void TDocentaMessageStream::WriteInt32(qint32 value)
{
    unsigned char bytes[4];
    qToLittleEndian(value, bytes);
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
    if (length > Size() - position_) {
        // Leave the position where it was before the length, so nothing is half-read.
        position_ -= 4;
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
    LoadFrom(other.data_);
}

void TDocentaMessageStream::SendTo(const TEntity &target, TDocentaMessageStream *reply)
{
    if (!Owner)
        throw EDocenta(std::string("Message stream has no owner to send it"));
    Owner->SendMessageTo(target, *this, reply);
}
