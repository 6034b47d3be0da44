#include "host/QuorlinDemon.h"

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

} // namespace

TEST(MessageStreamStrings, AreLengthThenBytes)
{
    const struct
    {
        QString Text;
        QByteArray Wire;
    } cases[] = {
        {QString(), Bytes({0, 0, 0, 0})},
        {QStringLiteral("abc"), Bytes({3, 0, 0, 0, 'a', 'b', 'c'})},
        {QString(300, QLatin1Char('x')), Bytes({0x2C, 0x01, 0, 0}) + QByteArray(300, 'x')},
        {QStringLiteral("\u00e4"), Bytes({2, 0, 0, 0, 0xC3, 0xA4})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.left(10).toStdString());
        TDocentaMessageStream stream;
        stream.WriteString(c.Text);
        EXPECT_EQ(stream.Bytes(), c.Wire);
        stream.Seek(0);
        EXPECT_EQ(stream.ReadString(), c.Text);
        EXPECT_EQ(stream.Position(), stream.Size());
    }
}

TEST(MessageStreamStrings, ZeroOrNegativeLengthReadsEmptyAndNothingMore)
{
    for (qint32 length : {0, -1, -100000, std::numeric_limits<qint32>::min()}) {
        SCOPED_TRACE(length);
        TDocentaMessageStream stream;
        stream.WriteInt32(length);
        stream.Write(QByteArray("next"));
        stream.Seek(0);
        EXPECT_EQ(stream.ReadString(), QString());
        EXPECT_EQ(stream.Position(), 4);
    }
}

TEST(MessageStreamStrings, LengthBeyondEndIsAnErrorThatReadsNothing)
{
    for (qint32 length : {4, 5, 1 << 20, std::numeric_limits<qint32>::max()}) {
        SCOPED_TRACE(length);
        TDocentaMessageStream stream;
        stream.WriteInt32(length);
        stream.Write(QByteArray("abcd"), 4);
        stream.Seek(0);
        if (length == 4) {
            EXPECT_EQ(stream.ReadString(), QStringLiteral("abcd"));
            continue;
        }
        EXPECT_THROW(stream.ReadString(), EReadError);
        EXPECT_EQ(stream.Position(), 0);
    }
}

TEST(MessageStreamValues, AreLittleEndianAndChecked)
{
    TDocentaMessageStream stream;
    stream.WriteInt32(0x01020304);
    stream.WriteInt32(-2);
    stream.WriteByte(0xAB);
    EXPECT_EQ(stream.Bytes(), Bytes({4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 0xAB}));
    stream.Seek(0);
    EXPECT_EQ(stream.ReadInt32(), 0x01020304);
    EXPECT_EQ(stream.ReadInt32(), -2);
    EXPECT_EQ(stream.ReadByte(), 0xAB);
    EXPECT_THROW(stream.ReadByte(), EReadError);

    TDocentaMessageStream shortStream;
    shortStream.Write(Bytes({1, 2, 3}));
    shortStream.Seek(0);
    EXPECT_THROW(shortStream.ReadInt32(), EReadError);
    EXPECT_EQ(shortStream.Position(), 0);
}

TEST(MessageStreamBytes, GrowReadSeekAndSize)
{
    TDocentaMessageStream stream;
    stream.Write(QByteArray("hello"));
    stream.Seek(1);
    stream.Write(QByteArray("EL"));
    EXPECT_EQ(stream.Bytes(), QByteArray("hELlo"));
    stream.Seek(7);
    stream.WriteByte('!');
    EXPECT_EQ(stream.Size(), 8);
    EXPECT_EQ(stream.Bytes().mid(5), QByteArray("\0\0!", 3));
    stream.Seek(3);
    char buffer[10];
    EXPECT_EQ(stream.Read(buffer, 10), 5);
    EXPECT_EQ(stream.Read(buffer, 10), 0);
    stream.SetSize(2);
    EXPECT_EQ(stream.Position(), 2);
    EXPECT_EQ(stream.Bytes(), QByteArray("hE"));
}

TEST(EntityRecord, IsHandlesThenNames)
{
    TEntity entity;
    entity.WindowHandle = 0x11223344;
    entity.LockHandle = 7;
    entity.SetExeName(QStringLiteral("/b/sim"));
    entity.SetTitle(QStringLiteral("Sim"));
    TDocentaMessageStream stream;
    entity.WriteTo(stream);
    EXPECT_EQ(stream.Bytes(), Bytes({0x44, 0x33, 0x22, 0x11, 7, 0, 0, 0, 6, 0, 0, 0}) +
                                  QByteArray("/b/sim") + Bytes({3, 0, 0, 0}) + QByteArray("Sim"));

    stream.Seek(0);
    TEntity read;
    read.ReadFrom(stream);
    EXPECT_EQ(read.WindowHandle, 0x11223344u);
    EXPECT_EQ(read.LockHandle, 7u);
    EXPECT_EQ(read.StoredExeName(), QStringLiteral("/b/sim"));
    EXPECT_EQ(read.StoredTitle(), QStringLiteral("Sim"));
}

TEST(EntityRecord, TruncatedRecordIsAnError)
{
    TEntity entity;
    entity.SetTitle(QStringLiteral("Title"));
    TDocentaMessageStream full;
    entity.WriteTo(full);
    for (qsizetype cut : {0, 3, 8, 11, 12, 16, 20}) {
        SCOPED_TRACE(cut);
        TDocentaMessageStream stream;
        stream.Write(full.Bytes().left(cut));
        stream.Seek(0);
        TEntity read;
        EXPECT_THROW(read.ReadFrom(stream), EReadError);
    }
}

TEST(EntityNames, StayEmptyWithoutOwnerToAsk)
{
    TEntity entity;
    entity.WindowHandle = 5;
    EXPECT_EQ(entity.Title(), QString());
    EXPECT_EQ(entity.ExeName(), QString());
}

TEST(MessageStreamCopy, CopiesStampSenderNumberAndContent)
{
    TDocentaMessageStream source;
    source.TimeStamp = {1234, 738000};
    source.Sender.WindowHandle = 99;
    source.Sender.LockHandle = 3;
    source.Sender.SetTitle(QStringLiteral("peer"));
    source.MsgId = msgGetFile;
    source.Write(QByteArray("data"));

    TDocentaMessageStream copy;
    copy.Write(QByteArray("old content that is longer"));
    copy.CopyFrom(source);
    EXPECT_EQ(copy.TimeStamp, source.TimeStamp);
    EXPECT_EQ(copy.Sender.WindowHandle, 99u);
    EXPECT_EQ(copy.Sender.LockHandle, 3u);
    EXPECT_EQ(copy.Sender.StoredTitle(), QStringLiteral("peer"));
    EXPECT_EQ(copy.MsgId, msgGetFile);
    EXPECT_EQ(copy.Bytes(), QByteArray("data"));
    EXPECT_EQ(copy.Position(), 0);
}

TEST(TimeStamps, CountMillisecondsAndDaysFromYearOne)
{
    const struct
    {
        QDateTime When;
        qint32 Time;
        qint32 Date;
    } cases[] = {
        {QDateTime(QDate(1, 1, 1), QTime(0, 0)), 0, 1},
        {QDateTime(QDate(1, 1, 2), QTime(0, 0, 0, 1)), 1, 2},
        {QDateTime(QDate(2000, 1, 1), QTime(23, 59, 59, 999)), 86399999, 730120},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.When.toString(Qt::ISODateWithMs).toStdString());
        const TTimeStamp stamp = TTimeStamp::FromDateTime(c.When);
        EXPECT_EQ(stamp.Time, c.Time);
        EXPECT_EQ(stamp.Date, c.Date);
    }
}
