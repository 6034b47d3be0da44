// The client without a host: command line, local parameters, received blocks and their
// dispatch, the language file beside the program, and the single-instance rule in-process.
#include "HostTestSupport.h"
#include "platform/NamedLock.h"
#include "platform/ProgramFile.h"
#include "translate/Lingovox2000.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace {

// A client whose "end the process at once" is recorded instead of carried out.
class TRecordingClient : public TkdbDemonClient
{
public:
    using TkdbDemonClient::TkdbDemonClient;
    bool EndedProcess = false;

protected:
    void EndProcessNow() override { EndedProcess = true; }
};

class ClientTest : public HostTestBase
{
protected:
    TRecordingClient *MakeClient(const QStringList &rest = {})
    {
        auto *client = new TRecordingClient(&owner_, Arguments(rest));
        client->SetUseQuorlinServer(false);
        client->SetMultiStart(true);
        return client;
    }

    // A block as it arrives on the window: stamp, then payload.
    static QByteArray Block(const TTimeStamp &stamp, const QByteArray &payload)
    {
        TDocentaMessageStream block;
        block.WriteInt32(stamp.Time);
        block.WriteInt32(stamp.Date);
        block.Write(payload);
        return block.Bytes();
    }

    QWidget owner_;
};

} // namespace

TEST_F(ClientTest, ConstructionDefaultsAndSelfEntity)
{
    TkdbDemonClient client(nullptr, Arguments());
    EXPECT_TRUE(client.AutoTranslate());
    EXPECT_FALSE(client.AutoCreateItlFile());
    EXPECT_FALSE(client.MultiStart());
    EXPECT_TRUE(client.UseQuorlinServer());
    EXPECT_FALSE(client.ServerDown);
    EXPECT_EQ(client.Server.WindowHandle, 0u);
    EXPECT_NE(client.SelfEntity.WindowHandle, 0u);
    EXPECT_TRUE(client.SelfEntity.IsAlive());
    EXPECT_EQ(client.SelfEntity.StoredExeName(), Path(QStringLiteral("sim")));
    EXPECT_EQ(client.GetWindowClassName(),
              QStringLiteral("ThisIsTheDocentaClientComponentWindowClass"));
    EXPECT_EQ(client.GetWindowName(), QString());
    EXPECT_EQ(WindowMessages::FindMessageWindow(client.GetWindowClassName(), QString()),
              client.SelfEntity.WindowHandle);

    client.SetAutoCreateItlFile(true);
    EXPECT_TRUE(client.Engine().AutoCreate());
    client.SetAutoCreateItlFile(false);
}

TEST_F(ClientTest, DestructionRemovesWindow)
{
    auto *client = MakeClient();
    const quint32 window = client->SelfEntity.WindowHandle;
    delete client;
    EXPECT_FALSE(WindowMessages::IsWindow(window));
    EXPECT_FALSE(
        WindowMessages::IsClassRegistered(QLatin1String(TkdbDemonClient::WindowClassName)));
}

TEST_F(ClientTest, LocalParametersAreTheProgramDirectory)
{
    const struct
    {
        const char *Name;
        bool Directory;
    } cases[] = {{"QuorlinWorkArea", true},   {"QuorlinHomeDir", true}, {"quorlinworkarea", false},
                 {"QuorlinWorkArea ", false}, {"Anything", false},      {"", false}};
    auto *client = MakeClient();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(client->GetParameter(QLatin1String(c.Name)),
                  c.Directory ? temp_.path() + QLatin1Char('/') : QString());
    }
}

TEST_F(ClientTest, LocalDirectoryGetsOneTrailingSeparator)
{
    const struct
    {
        const char *Program;
        const char *Directory;
    } cases[] = {{"/books/sim", "/books/"}, {"/sim", "/"}, {"C:\\Books\\sim.exe", "C:\\Books\\"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Program);
        TkdbDemonClient client(nullptr, {QLatin1String(c.Program)});
        client.SetUseQuorlinServer(false);
        EXPECT_EQ(client.GetParameter(QStringLiteral("QuorlinWorkArea")),
                  QLatin1String(c.Directory));
    }
}

TEST_F(ClientTest, ServerHandleArgumentsGiveSuffixAndLeaveParams)
{
    TkdbDemonClient client(
        nullptr, Arguments({QStringLiteral("/serverhandle=00a1"),
                            QStringLiteral("/SERVERHANDLE=00B2"), QStringLiteral("plain")}));
    EXPECT_EQ(client.ReadServerSuffix(), QStringLiteral("00b2"));
    EXPECT_EQ(client.Params(),
              QStringList({Path(QStringLiteral("sim")), QStringLiteral("/SERVERHANDLE=00B2"),
                           QStringLiteral("plain")}));
    EXPECT_EQ(client.ParamCount(), 2);
}

TEST_F(ClientTest, RegistryValueWinsOverArgumentsUnlessEmptyOrZero)
{
    const QStringList arguments = Arguments({QStringLiteral("/serverhandle=ARG")});
    const struct
    {
        const char *Registry; // nullptr: no key at all
        const char *Suffix;
    } cases[] = {{nullptr, "arg"}, {"", "arg"}, {"00000000", "arg"}, {"Reg7", "Reg7"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Registry ? c.Registry : "(no key)");
        QFile::remove(TRegistry::FilePath());
        if (c.Registry) {
            ASSERT_TRUE(TRegistry::WriteString(
                TRegistry::FilePath(), QLatin1String(TkdbCustomDemon::RegistryKey),
                QStringLiteral("ViewerHandle"), QLatin1String(c.Registry)));
        }
        TkdbDemonClient client(nullptr, arguments);
        EXPECT_EQ(client.ReadServerSuffix(), QLatin1String(c.Suffix));
    }
    // Without any source the value read stays, even "00000000".
    QFile::remove(TRegistry::FilePath());
    ASSERT_TRUE(TRegistry::WriteString(TRegistry::FilePath(),
                                       QLatin1String(TkdbCustomDemon::RegistryKey),
                                       QStringLiteral("ViewerHandle"), QStringLiteral("00000000")));
    TkdbDemonClient bare(nullptr, Arguments());
    EXPECT_EQ(bare.ReadServerSuffix(), QStringLiteral("00000000"));
}

TEST_F(ClientTest, ParamStrRange)
{
    auto *client = MakeClient({QStringLiteral("one"), QStringLiteral("two")});
    EXPECT_EQ(client->ParamStr(0), Path(QStringLiteral("sim")));
    EXPECT_EQ(client->ParamStr(1), QStringLiteral("one"));
    EXPECT_EQ(client->ParamStr(2), QStringLiteral("two"));
    for (int index : {-1, 3, 100}) {
        SCOPED_TRACE(index);
        try {
            client->ParamStr(index);
            ADD_FAILURE() << "no exception";
        } catch (const EDocenta &error) {
            EXPECT_EQ(std::string(error.what()),
                      "Illegal \"ParamStr\" parameter: " + std::to_string(index));
        }
    }
}

TEST_F(ClientTest, ShortBlockIsRejectedNotDispatched)
{
    auto *client = MakeClient();
    int dispatched = 0;
    client->OnGotAMessage = [&](QObject *, TDocentaMessageStream &) { ++dispatched; };
    for (int size : {0, 1, 7}) {
        SCOPED_TRACE(size);
        EXPECT_THROW(client->ReceiveCopyData(1, 5000, QByteArray(size, 'x')), EDocenta);
    }
    EXPECT_EQ(dispatched, 0);
    client->ReceiveCopyData(1, 5000, QByteArray(8, 'x'));
    EXPECT_EQ(dispatched, 1);
}

TEST_F(ClientTest, ReceivedBlockCarriesStampSenderNumberAndPayload)
{
    auto *client = MakeClient();
    TTimeStamp stamp{1234567, 739000};
    TTimeStamp seenStamp;
    qint32 seenId = 0;
    quint32 seenSender = 0;
    QByteArray seenPayload;
    client->OnGotAMessage = [&](QObject *sender, TDocentaMessageStream &message) {
        EXPECT_EQ(sender, client);
        seenStamp = message.TimeStamp;
        seenId = message.MsgId;
        seenSender = message.Sender.WindowHandle;
        EXPECT_EQ(message.Position(), 0);
        seenPayload = message.ReadRest();
    };
    client->ReceiveCopyData(0xABCD, 4200, Block(stamp, "payload"));
    EXPECT_EQ(seenStamp, stamp);
    EXPECT_EQ(seenId, 4200);
    EXPECT_EQ(seenSender, 0xABCDu);
    EXPECT_EQ(seenPayload, QByteArray("payload"));
}

// Replies are kept only for a send that waits for them; with no send waiting, every reply is
// dropped as it arrives, so a peer cannot fill the client with them.
TEST_F(ClientTest, RepliesNobodyWaitsForAreDropped)
{
    auto *client = MakeClient();
    int others = 0;
    client->OnGotAMessage = [&](QObject *, TDocentaMessageStream &) { ++others; };
    for (int i = 0; i < 100; ++i)
        client->ReceiveCopyData(1, msgReply, Block({10 + i, 20}, "unasked"));
    EXPECT_TRUE(client->PendingReplies().empty());
    EXPECT_EQ(others, 0);
}

// A parameters message beyond the cap is refused whole: the parameters stay as they were.
TEST_F(ClientTest, OversizedParametersAreRefused)
{
    auto *client = MakeClient();
    int changes = 0;
    client->OnParamsChange = [&](QObject *) { ++changes; };
    const QStringList before = client->Params();
    QByteArray huge = QByteArray("first\r\n") + QByteArray(TkdbCustomDemon::MaxParamsSize, 'x') +
                      QByteArray("\r\n");
    client->ReceiveCopyData(1, msgParams, Block({1, 1}, huge));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(client->Params(), before);
    // At the cap the text is taken.
    QByteArray largest = QByteArray(TkdbCustomDemon::MaxParamsSize - 2, 'y') + "\r\n";
    client->ReceiveCopyData(1, msgParams, Block({1, 2}, largest));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(client->Params(), QStringList({QString(TkdbCustomDemon::MaxParamsSize - 2, 'y')}));
}

TEST_F(ClientTest, ParamsMessageReplacesParams)
{
    auto *client = MakeClient({QStringLiteral("old")});
    int changes = 0;
    client->OnParamsChange = [&](QObject *sender) {
        EXPECT_EQ(sender, client);
        ++changes;
    };
    client->ReceiveCopyData(1, msgParams,
                            Block({1, 1}, "/other/sim\r\nalpha\r\n\r\nbeta gamma\r\n"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(client->Params(), QStringList({QStringLiteral("/other/sim"), QStringLiteral("alpha"),
                                             QString(), QStringLiteral("beta gamma")}));
}

TEST_F(ClientTest, QuitMessageDestroysClientUnlessRefused)
{
    const struct
    {
        bool Refuse;
        char ServerDown;
    } cases[] = {{false, 0}, {false, 1}, {true, 0}, {true, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Refuse << int(c.ServerDown));
        QPointer<TRecordingClient> client = MakeClient();
        bool seenServerDown = false;
        int calls = 0;
        client->OnQuitMsgReceived = [&](QObject *, bool serverDown, bool &allowQuit) {
            ++calls;
            seenServerDown = serverDown;
            EXPECT_TRUE(allowQuit);
            if (c.Refuse)
                allowQuit = false;
        };
        client->ReceiveCopyData(1, msgQuit, Block({1, 1}, QByteArray(1, c.ServerDown)));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(seenServerDown, c.ServerDown != 0);
        EXPECT_EQ(client.isNull(), !c.Refuse);
        if (client) {
            EXPECT_EQ(client->ServerDown, c.ServerDown != 0);
            delete client;
        }
    }
}

TEST_F(ClientTest, WithoutServerRequestsGetNoReply)
{
    auto *client = MakeClient();
    EXPECT_EQ(client->FindEntityByTitle(QStringLiteral("x")), nullptr);
    EXPECT_EQ(client->FindEntityByHandle(client->SelfEntity.WindowHandle), nullptr);
    EXPECT_THROW(client->GetFileStream(QStringLiteral("x")), EReadError);
    EXPECT_THROW(client->GetHostFileName(QStringLiteral("x")), EReadError);
    EXPECT_THROW(client->ExecuteProgram(QStringLiteral("true"), QString(), 0, false), EReadError);
}

TEST_F(ClientTest, UseServerWithoutHostFailsToLoad)
{
    auto *client = MakeClient();
    client->SetUseQuorlinServer(true);
    try {
        client->Loaded();
        ADD_FAILURE() << "no exception";
    } catch (const EDocenta &error) {
        EXPECT_STREQ(error.what(), "Docenta server application is not running");
    }
}

TEST_F(ClientTest, LanguageFileBesideProgramTranslatesOwner)
{
    WriteFile(QStringLiteral("sim.itl"), "[Hello]=Hallo|$$\r\n");
    auto *label = new QLabel(QStringLiteral("LX_Hello"), &owner_);
    auto *untouched = new QLabel(QStringLiteral("LX_Missing"), &owner_);
    auto *client = MakeClient();
    client->Loaded();
    EXPECT_EQ(label->text(), QStringLiteral("Hallo"));
    EXPECT_EQ(untouched->text(), QStringLiteral("Missing"));
}

TEST_F(ClientTest, NoLanguageFileOrNoAutoTranslate)
{
    auto *label = new QLabel(QStringLiteral("LX_Hello"), &owner_);
    auto *client = MakeClient();
    client->Loaded();
    EXPECT_EQ(label->text(), QStringLiteral("Hello"));
    EXPECT_EQ(client->Engine().Translate(QStringLiteral("Hello")), QStringLiteral("Hello"));

    WriteFile(QStringLiteral("sim.itl"), "[Hello]=Hallo|$$");
    auto *kept = new QLabel(QStringLiteral("LX_Hello"), &owner_);
    auto *quiet = MakeClient();
    quiet->SetAutoTranslate(false);
    quiet->Loaded();
    EXPECT_EQ(kept->text(), QStringLiteral("LX_Hello"));
    EXPECT_EQ(quiet->Engine().Translate(QStringLiteral("hello")), QStringLiteral("Hallo"));
}

TEST_F(ClientTest, SecondInstanceEndsAndFirstHoldsLock)
{
    auto *first = MakeClient();
    first->SetMultiStart(false);
    first->Loaded();
    EXPECT_FALSE(first->EndedProcess);
    EXPECT_NE(first->SelfEntity.LockHandle, 0u);

    auto *second = MakeClient();
    second->SetMultiStart(false);
    second->Loaded();
    EXPECT_TRUE(second->EndedProcess);
    EXPECT_EQ(second->SelfEntity.LockHandle, 0u);

    auto *tolerated = MakeClient();
    tolerated->Loaded();
    EXPECT_FALSE(tolerated->EndedProcess);

    // The lock goes with its holder.
    delete first;
    auto *third = MakeClient();
    third->SetMultiStart(false);
    third->Loaded();
    EXPECT_FALSE(third->EndedProcess);
}

// The lock is held by something without a window (an older picture run, say): nobody can take
// the parameters, so this start runs as the first instead of ending.
TEST_F(ClientTest, LockHolderWithoutAWindowLetsTheStartRun)
{
    TNamedLock holder(QStringLiteral("DC_sim"));
    ASSERT_EQ(holder.TryAcquire(), TNamedLock::TResult::Acquired);
    auto *start = MakeClient({QStringLiteral("alpha")});
    start->SetMultiStart(false);
    start->Loaded();
    EXPECT_FALSE(start->EndedProcess);
}

TEST(ProgramFileNames, ExtensionIsReplacedOrAppended)
{
    const struct
    {
        const char *Path;
        const char *Itl;
    } cases[] = {{"/opt/lumera/lumera", "/opt/lumera/lumera.itl"},
                 {"/opt/lumera/sim.exe", "/opt/lumera/sim.itl"},
                 {"/opt/v1.2/lumera", "/opt/v1.2/lumera.itl"},
                 {"/opt/.hidden", "/opt/.hidden.itl"},
                 {"sim.tar.gz", "sim.tar.itl"},
                 {"C:\\Books\\sim.exe", "C:\\Books\\sim.itl"},
                 {"lumera", "lumera.itl"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(ReplaceProgramExtension(QLatin1String(c.Path), QStringLiteral("itl")),
                  QLatin1String(c.Itl));
    }
    EXPECT_EQ(FileNameOf(QStringLiteral("/a/b/sim")), QStringLiteral("sim"));
    EXPECT_EQ(FileNameOf(QStringLiteral("C:\\a\\sim.exe")), QStringLiteral("sim.exe"));
    EXPECT_EQ(DirectoryOf(QStringLiteral("/a/b/sim")), QStringLiteral("/a/b/"));
    EXPECT_EQ(DirectoryOf(QStringLiteral("sim")), QString());
}
