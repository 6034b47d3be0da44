// Reply pairing and messages that arrive while a request waits, against a host window of this
// test process whose answers the test scripts exactly.
#include "HostTestSupport.h"

#include <QPointer>

namespace {

// A host window in this process: each request goes to Script, which may send messages back
// to the requester before the request returns.
class ScriptedHostTest : public HostTestBase
{
protected:
    void SetUp() override
    {
        HostTestBase::SetUp();
        const QString suffix = QStringLiteral("fk");
        class_ = QLatin1String(TkdbCustomDemon::ServerClassPrefix) + suffix;
        QString error;
        ASSERT_TRUE(WindowMessages::RegisterWindowClass(class_, &error));
        window_ = WindowMessages::CreateMessageWindow(
            class_, QLatin1String(TkdbCustomDemon::ServerWindowPrefix) + suffix,
            [this](const TWindowMessage &message) {
                TDocentaMessageStream block;
                block.LoadFrom(message.Data);
                TTimeStamp stamp;
                stamp.Time = block.ReadInt32();
                stamp.Date = block.ReadInt32();
                if (Script)
                    Script(message.Sender, qint32(message.DataId), stamp);
                return 1;
            },
            &error);
        ASSERT_NE(window_, 0u);
        ASSERT_TRUE(TRegistry::WriteString(TRegistry::FilePath(),
                                           QLatin1String(TkdbCustomDemon::RegistryKey),
                                           QStringLiteral("ViewerHandle"), suffix));
        client_ = new TkdbDemonClient(nullptr, Arguments());
        ASSERT_EQ(client_->Server.WindowHandle, window_);
    }

    void TearDown() override
    {
        // The script refers to the finished test's locals; the client's goodbye needs none.
        Script = nullptr;
        delete client_.data();
        WindowMessages::DestroyMessageWindow(window_);
        WindowMessages::UnregisterWindowClass(class_);
        HostTestBase::TearDown();
    }

    // Sends a message with the given stamp to the client's window.
    void SendToClient(quint32 client, qint32 msgId, const TTimeStamp &stamp,
                      const QByteArray &payload)
    {
        TDocentaMessageStream block;
        block.WriteInt32(stamp.Time);
        block.WriteInt32(stamp.Date);
        block.Write(payload);
        WindowMessages::SendCopyData(window_, client, quint32(msgId), block.Bytes());
    }

    static QByteArray StringPayload(const QString &text)
    {
        TDocentaMessageStream payload;
        payload.WriteString(text);
        return payload.Bytes();
    }

    std::function<void(quint32 sender, qint32 msgId, const TTimeStamp &stamp)> Script;
    QString class_;
    quint32 window_ = 0;
    QPointer<TkdbDemonClient> client_;
};

} // namespace

TEST_F(ScriptedHostTest, ReplyIsPairedByBothStampIntegers)
{
    Script = [&](quint32 sender, qint32, const TTimeStamp &stamp) {
        SendToClient(sender, msgReply, {stamp.Time, stamp.Date + 1}, StringPayload("other day"));
        SendToClient(sender, msgReply, {stamp.Time + 1, stamp.Date}, StringPayload("other time"));
        SendToClient(sender, msgReply, stamp, StringPayload("right"));
        SendToClient(sender, msgReply, stamp, StringPayload("second with same stamp"));
    };
    EXPECT_EQ(client_->GetParameter(QStringLiteral("X")), QStringLiteral("right"));
    // Replies with other stamps, and a second one with the right stamp, were dropped.
    EXPECT_TRUE(client_->PendingReplies().empty());
}

TEST_F(ScriptedHostTest, StampsOfOneClientNeverRepeat)
{
    std::vector<TTimeStamp> stamps;
    Script = [&](quint32, qint32, const TTimeStamp &stamp) { stamps.push_back(stamp); };
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(client_->FindEntityByHandle(1), nullptr);
    ASSERT_EQ(stamps.size(), 50u);
    for (std::size_t i = 1; i < stamps.size(); ++i) {
        const bool later =
            stamps[i].Date > stamps[i - 1].Date ||
            (stamps[i].Date == stamps[i - 1].Date && stamps[i].Time > stamps[i - 1].Time);
        EXPECT_TRUE(later) << i;
    }
}

TEST_F(ScriptedHostTest, RequestCarriesItsPayloadAndSendToUsesOwner)
{
    QByteArray seen;
    qint32 seenId = 0;
    Script = [&](quint32 sender, qint32 msgId, const TTimeStamp &stamp) {
        seenId = msgId;
        SendToClient(sender, msgReply, stamp, "pong");
    };
    TDocentaMessageStream request(client_);
    request.MsgId = 4321;
    request.WriteString(QStringLiteral("ping"));
    TDocentaMessageStream reply;
    request.SendTo(client_->Server, &reply);
    EXPECT_EQ(seenId, 4321);
    EXPECT_EQ(reply.Bytes(), QByteArray("pong"));
    EXPECT_EQ(reply.TimeStamp, request.TimeStamp);
    EXPECT_EQ(reply.Position(), 0);
}

TEST_F(ScriptedHostTest, FileReplyWithZeroFlagMeansNotFound)
{
    const struct
    {
        QByteArray Reply;
        bool Found;
        QByteArray Contents;
    } cases[] = {{QByteArray("\x00rest of bytes", 14), false, {}},
                 {QByteArray("\x01", 1), true, {}},
                 {QByteArray("\x07"
                             "data",
                             5),
                  true, "data"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Reply.toHex().toStdString());
        Script = [&](quint32 sender, qint32, const TTimeStamp &stamp) {
            SendToClient(sender, msgReply, stamp, c.Reply);
        };
        std::unique_ptr<QBuffer> file = client_->GetFileStream(QStringLiteral("f"));
        ASSERT_EQ(file != nullptr, c.Found);
        if (file) {
            EXPECT_EQ(file->readAll(), c.Contents);
        }
    }
}

TEST_F(ScriptedHostTest, MessagesArriveWhileRequestWaits)
{
    QStringList events;
    client_->OnGotAMessage = [&](QObject *, TDocentaMessageStream &message) {
        events << QStringLiteral("message %1").arg(message.MsgId);
    };
    client_->OnParamsChange = [&](QObject *) {
        events << QStringLiteral("params ") + client_->Params().join(QLatin1Char(','));
    };
    Script = [&](quint32 sender, qint32, const TTimeStamp &stamp) {
        SendToClient(sender, 4200, TTimeStamp::Now(), "note");
        SendToClient(sender, msgParams, TTimeStamp::Now(), "a\r\nb\r\n");
        SendToClient(sender, msgReply, stamp, StringPayload("value"));
    };
    EXPECT_EQ(client_->GetParameter(QStringLiteral("X")), QStringLiteral("value"));
    events << QStringLiteral("returned");
    EXPECT_EQ(events, QStringList({"message 4200", "params a,b", "returned"}));
}

// A quit accepted while a request of the client waits must not pull the client away under the
// request: the client goes once the request has returned.
TEST_F(ScriptedHostTest, QuitDuringRequestWaitsForRequestToReturn)
{
    bool quitSeen = false;
    client_->OnQuitMsgReceived = [&](QObject *, bool, bool &) { quitSeen = true; };
    Script = [&](quint32 sender, qint32 msgId, const TTimeStamp &stamp) {
        if (msgId != msgGetParameter)
            return;
        SendToClient(sender, msgQuit, TTimeStamp::Now(), QByteArray(1, '\0'));
        SendToClient(sender, msgReply, stamp, StringPayload("value"));
    };
    EXPECT_EQ(client_->GetParameter(QStringLiteral("X")), QStringLiteral("value"));
    EXPECT_TRUE(quitSeen);
    ASSERT_FALSE(client_.isNull());
    EXPECT_TRUE(WaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return client_.isNull();
    }));
}
