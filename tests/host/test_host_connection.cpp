// The client against the real host stand-in in another process.
#include "HostTestSupport.h"

#include <QPointer>
#include <QWidget>

namespace {

class HostConnectionTest : public HostTestBase
{
protected:
    void SetUp() override
    {
        HostTestBase::SetUp();
        ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("files"))));
        WriteFile(QStringLiteral("settings.ini"),
                  "Greeting=Hello host\nQuorlinHomeDir=/home/books/\n");
    }

    void StartHostWithFiles(const QStringList &extra = {})
    {
        StartHost(QStringList{QStringLiteral("--files"), Path(QStringLiteral("files")),
                              QStringLiteral("--settings"), Path(QStringLiteral("settings.ini"))} +
                  extra);
    }

    // A connected client: found the host, registered, no single-instance rule.
    TkdbDemonClient *Connect(const QStringList &rest = {})
    {
        auto *client = new TkdbDemonClient(&owner_, Arguments(rest));
        client->SetMultiStart(true);
        client->SetAutoTranslate(false);
        EXPECT_NE(client->Server.WindowHandle, 0u);
        client->Loaded();
        return client;
    }

    QString Hex(quint32 handle)
    {
        return QStringLiteral("%1").arg(handle, 8, 16, QLatin1Char('0'));
    }

    QWidget owner_;
};

} // namespace

TEST_F(HostConnectionTest, ClientFindsHostThroughRegistryAndRegisters)
{
    StartHostWithFiles();
    TkdbDemonClient *client = Connect();
    const QString handle = Hex(client->SelfEntity.WindowHandle);
    EXPECT_FALSE(host_.WaitForLine(QStringLiteral("registered ") + handle).isEmpty());
    EXPECT_TRUE(client->Server.IsAlive());
    delete client;
    EXPECT_FALSE(host_.WaitForLine(QStringLiteral("unregistered ") + handle).isEmpty());
}

TEST_F(HostConnectionTest, ClientFindsHostThroughArgumentWhenRegistryHasNone)
{
    StartHostWithFiles({QStringLiteral("--registry"), Path(QStringLiteral("elsewhere.ini"))});
    TkdbDemonClient without(nullptr, Arguments());
    EXPECT_EQ(without.Server.WindowHandle, 0u);
    TkdbDemonClient with(nullptr, Arguments({QStringLiteral("/ServerHandle=T1")}));
    EXPECT_NE(with.Server.WindowHandle, 0u);
}

TEST_F(HostConnectionTest, ParametersComeFromHost)
{
    StartHostWithFiles();
    TkdbDemonClient *client = Connect();
    const struct
    {
        const char *Name;
        QString Value;
    } cases[] = {{"Greeting", QStringLiteral("Hello host")},
                 {"QuorlinHomeDir", QStringLiteral("/home/books/")},
                 {"QuorlinWorkArea", QDir(Path(QStringLiteral("files"))).absolutePath() + "/"},
                 {"Unknown", QString()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(client->GetParameter(QLatin1String(c.Name)), c.Value);
    }
}

TEST_F(HostConnectionTest, FilesFoundAndNotFound)
{
    StartHostWithFiles();
    const QByteArray icon("\x00\x01\x02icon bytes\xff", 14);
    WriteFile(QStringLiteral("files/app.ico"), icon);
    WriteFile(QStringLiteral("secret"), "outside");
    WriteFile(QStringLiteral("files/empty.txt"), "");
    // A link inside the folder does not lead out of it.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("secret")), Path(QStringLiteral("files/out"))));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("files/sub"))));
    TkdbDemonClient *client = Connect();

    std::unique_ptr<QBuffer> found = client->GetFileStream(QStringLiteral("app.ico"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->pos(), 0);
    EXPECT_EQ(found->readAll(), icon);

    std::unique_ptr<QBuffer> empty = client->GetFileStream(QStringLiteral("empty.txt"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->size(), 0);

    for (const char *missing :
         {"missing.ico", "../secret", "", "/etc/hostname", "out", "sub", "sub/../../secret"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(client->GetFileStream(QLatin1String(missing)), nullptr);
    }
}

TEST_F(HostConnectionTest, HostFileNameAndStringRequest)
{
    StartHostWithFiles();
    TkdbDemonClient *client = Connect();
    EXPECT_EQ(client->GetHostFileName(QStringLiteral("/opt/books/sim")), QStringLiteral("sim"));
    EXPECT_EQ(client->StringRequest(QStringLiteral("echo me")), QStringLiteral("echo me"));
    EXPECT_EQ(client->StringRequest(QString()), QString());
}

TEST_F(HostConnectionTest, EntitiesByTitleAndHandle)
{
    StartHostWithFiles({QStringLiteral("--entity"), QStringLiteral("0x1234:7:/opt/other:Other")});
    TkdbDemonClient *client = Connect();
    const QString title = client->SelfEntity.StoredTitle();
    ASSERT_FALSE(title.isEmpty());

    std::unique_ptr<TEntity> other = client->FindEntityByTitle(QStringLiteral("Other"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->WindowHandle, 0x1234u);
    EXPECT_EQ(other->LockHandle, 7u);
    EXPECT_EQ(other->StoredExeName(), QStringLiteral("/opt/other"));
    EXPECT_EQ(other->StoredTitle(), QStringLiteral("Other"));
    EXPECT_EQ(other->Owner, client);

    std::unique_ptr<TEntity> byTitle = client->FindEntityByTitle(title);
    std::unique_ptr<TEntity> byHandle = client->FindEntityByHandle(client->SelfEntity.WindowHandle);
    for (TEntity *self : {byTitle.get(), byHandle.get()}) {
        ASSERT_NE(self, nullptr);
        EXPECT_EQ(self->WindowHandle, client->SelfEntity.WindowHandle);
        EXPECT_EQ(self->StoredExeName(), Path(QStringLiteral("sim")));
        EXPECT_EQ(self->StoredTitle(), title);
    }
    EXPECT_EQ(client->FindEntityByTitle(QStringLiteral("Nobody")), nullptr);
    EXPECT_EQ(client->FindEntityByHandle(0x4321), nullptr);
}

TEST_F(HostConnectionTest, EmptyEntityNamesAreFetchedFromHost)
{
    StartHostWithFiles({QStringLiteral("--entity"), QStringLiteral("0x1234:7:/opt/other:Other")});
    TkdbDemonClient *client = Connect();
    TEntity sender(client);
    sender.WindowHandle = 0x1234;
    EXPECT_EQ(sender.Title(), QStringLiteral("Other"));
    EXPECT_EQ(sender.StoredExeName(), QStringLiteral("/opt/other"));
    EXPECT_EQ(sender.LockHandle, 7u);

    TEntity unknown(client);
    unknown.WindowHandle = 0x9999;
    EXPECT_EQ(unknown.ExeName(), QString());
}

TEST_F(HostConnectionTest, ExecuteProgramWithoutWaitingGivesProcessId)
{
    StartHostWithFiles({QStringLiteral("--allow-execute")});
    TkdbDemonClient *client = Connect();
    const QString marker = Path(QStringLiteral("started"));
    const qint32 pid = client->ExecuteProgram(
        QStringLiteral("sh"), QStringLiteral("-c \"echo $$ > %1\"").arg(marker), 0, false);
    EXPECT_GT(pid, 0);
    // The started shell writes its own process identifier.
    ASSERT_TRUE(WaitFor(
        [&] {
            QFile file(marker);
            return file.open(QIODevice::ReadOnly) && file.readAll().trimmed().size() > 0;
        },
        ProcessBound));
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().trimmed().toInt(), pid);
}

TEST_F(HostConnectionTest, ExecuteProgramWithWaitingReturnsAfterProcessEnded)
{
    StartHostWithFiles({QStringLiteral("--allow-execute")});
    TkdbDemonClient *client = Connect();
    const QString marker = Path(QStringLiteral("finished"));
    // The program outlives the request; the call must not return before it has ended.
    const qint32 code = client->ExecuteProgram(
        QStringLiteral("sh"),
        QStringLiteral("-c \"sleep 0.3; echo done > %1; exit 3\"").arg(marker), 0, true);
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_EQ(code, TkdbDemonClient::ExitCodeUnknown);
}

TEST_F(HostConnectionTest, ExecuteProgramThatCannotStartRaises)
{
    StartHostWithFiles({QStringLiteral("--allow-execute")});
    TkdbDemonClient *client = Connect();
    for (bool wait : {false, true}) {
        SCOPED_TRACE(wait);
        try {
            client->ExecuteProgram(QStringLiteral("/nonexistent/program"), QString(), 0, wait);
            ADD_FAILURE() << "no exception";
        } catch (const EDocenta &error) {
            EXPECT_STREQ(error.what(), "Could not execute \"/nonexistent/program.\"");
        }
    }
}

// Unless a test allows it, the stand-in starts nothing a client asks for.
TEST_F(HostConnectionTest, HostStartsNoProgramUnlessAllowed)
{
    StartHostWithFiles();
    TkdbDemonClient *client = Connect();
    const QString marker = Path(QStringLiteral("touched"));
    EXPECT_THROW(client->ExecuteProgram(QStringLiteral("touch"), marker, 0, false), EDocenta);
    EXPECT_FALSE(host_.WaitForLine(QStringLiteral("execute-refused touch")).isEmpty());
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(HostConnectionTest, QuitRefusedByHandlerLeavesClientRunning)
{
    StartHostWithFiles();
    QPointer<TkdbDemonClient> client = Connect();
    int calls = 0;
    client->OnQuitMsgReceived = [&](QObject *, bool, bool &allowQuit) {
        ++calls;
        allowQuit = false;
    };
    host_.Command(QStringLiteral("quit ") + client->SelfEntity.StoredTitle() + " 0");
    ASSERT_TRUE(WaitFor([&] { return calls == 1; }, ProcessBound));
    EXPECT_FALSE(client.isNull());
    EXPECT_TRUE(client->SelfEntity.IsAlive());
    // Still connected: requests are answered.
    EXPECT_EQ(client->StringRequest(QStringLiteral("still here")), QStringLiteral("still here"));
}

TEST_F(HostConnectionTest, QuitAcceptedDestroysClient)
{
    StartHostWithFiles();
    QPointer<TkdbDemonClient> client = Connect();
    const QString handle = Hex(client->SelfEntity.WindowHandle);
    host_.Command(QStringLiteral("quit ") + client->SelfEntity.StoredTitle() + " 0");
    ASSERT_TRUE(WaitFor([&] { return client.isNull(); }, ProcessBound));
    EXPECT_FALSE(host_.WaitForLine(QStringLiteral("unregistered ") + handle).isEmpty());
}

TEST_F(HostConnectionTest, LateReplyIsDropped)
{
    StartHostWithFiles({QStringLiteral("--late-replies"), QStringLiteral("0")});
    // Not loaded: the loading steps would make requests of their own.
    auto *client = new TkdbDemonClient(&owner_, Arguments());
    EXPECT_THROW(client->GetParameter(QStringLiteral("Greeting")), EReadError);
    // The reply came after its request had returned: nobody waits for it any more.
    EXPECT_FALSE(
        host_.WaitForLine(QStringLiteral("replied ") + Hex(client->SelfEntity.WindowHandle))
            .isEmpty());
    EXPECT_TRUE(client->PendingReplies().empty());

    // The next request is not paired with the earlier reply either.
    EXPECT_EQ(client->FindEntityByTitle(QStringLiteral("Nobody")), nullptr);
    EXPECT_TRUE(client->PendingReplies().empty());
}

TEST_F(HostConnectionTest, HostThatNeverAnswersGivesEmptyReplies)
{
    StartHostWithFiles({QStringLiteral("--silent")});
    WindowMessages::SetSendTimeout(300);
    TkdbDemonClient *client = Connect();
    EXPECT_EQ(client->FindEntityByTitle(QStringLiteral("Anyone")), nullptr);
    EXPECT_THROW(client->GetParameter(QStringLiteral("Greeting")), EReadError);
    EXPECT_TRUE(client->PendingReplies().empty());
}

TEST_F(HostConnectionTest, ParamsReachClientsFromHostAndFromOtherPrograms)
{
    StartHostWithFiles();
    TkdbDemonClient *receiver = Connect();
    QStringList received;
    receiver->OnParamsChange = [&](QObject *) { received = receiver->Params(); };

    host_.Command(QStringLiteral("params ") + receiver->SelfEntity.StoredTitle() +
                  " one|two three");
    ASSERT_TRUE(WaitFor([&] { return !received.isEmpty(); }, ProcessBound));
    EXPECT_EQ(received, QStringList({"one", "two three"}));

    // A message to the host is forwarded to every other registered program.
    received.clear();
    TkdbDemonClient *sender = Connect();
    TDocentaMessageStream message(sender);
    message.MsgId = msgParams;
    message.Write(QByteArray("/x/sim\r\nforwarded\r\n"));
    sender->SendMessageTo(sender->Server, message, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !received.isEmpty(); }, ProcessBound));
    EXPECT_EQ(received, QStringList({"/x/sim", "forwarded"}));
}
