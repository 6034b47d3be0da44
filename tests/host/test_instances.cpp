// Whole programs: start-up without a host, the single-instance rule between processes, and a
// quit message that ends a program. The programs are the small test client; some tests run the
// host stand-in beside it.
#include "HostTestSupport.h"
#include "platform/NamedLock.h"

namespace {

class InstancesTest : public HostTestBase
{
protected:
    QProcessEnvironment Environment(bool useServer, const QString &title = QStringLiteral("Solo"))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("DOCENTA_TEST_TITLE"), title);
        environment.insert(QStringLiteral("DOCENTA_TEST_USE_SERVER"),
                           useServer ? QStringLiteral("1") : QStringLiteral("0"));
        return environment;
    }

    void StartClient(TDrivenProcess &client, const QProcessEnvironment &environment,
                     const QStringList &arguments = {})
    {
        ASSERT_TRUE(
            client.Start(BinaryPath(QStringLiteral("tools/docenta-host/docenta-testclient")),
                         arguments, environment));
    }
};

} // namespace

TEST_F(InstancesTest, ServerRequiredButMissingEndsWithoutWindow)
{
    TDrivenProcess client;
    StartClient(client, Environment(true));
    ASSERT_TRUE(client.WaitForExit());
    EXPECT_NE(client.Process().exitCode(), 0);
    EXPECT_TRUE(client.StandardError().contains(
        QStringLiteral("Docenta server application is not running")));
    EXPECT_FALSE(client.HasLine(QStringLiteral("shown")));
}

TEST_F(InstancesTest, SecondStartHandsParametersToFirstThroughHost)
{
    StartHost();
    TDrivenProcess first;
    StartClient(first, Environment(true), {QStringLiteral("original")});
    ASSERT_FALSE(first.WaitForLine(QStringLiteral("shown")).isEmpty());

    TDrivenProcess second;
    StartClient(second, Environment(true), {QStringLiteral("alpha"), QStringLiteral("beta gamma")});
    ASSERT_TRUE(second.WaitForExit());
    EXPECT_EQ(second.Process().exitCode(), 0);
    EXPECT_FALSE(second.HasLine(QStringLiteral("shown")));
    EXPECT_EQ(first.WaitForLine(QStringLiteral("params")),
              QStringLiteral("params alpha|beta gamma"));
}

// Without a host the second start finds the first through the window its lock names.
TEST_F(InstancesTest, SecondStartWithoutHostHandsParametersToFirst)
{
    TDrivenProcess first;
    StartClient(first, Environment(false));
    ASSERT_FALSE(first.WaitForLine(QStringLiteral("shown")).isEmpty());
    TDrivenProcess second;
    StartClient(second, Environment(false), {QStringLiteral("alpha")});
    ASSERT_TRUE(second.WaitForExit());
    EXPECT_EQ(second.Process().exitCode(), 0);
    EXPECT_FALSE(second.HasLine(QStringLiteral("shown")));
    EXPECT_FALSE(second.StandardError().contains(QLatin1String("not delivered")));
    EXPECT_EQ(first.WaitForLine(QStringLiteral("params")), QStringLiteral("params alpha"));
}

// A holder of the lock that has no window to take the parameters (here this test, holding it
// without one) cannot be handed anything: the start runs as the first instance instead of ending
// without a window.
TEST_F(InstancesTest, LockHolderWithoutAWindowDoesNotStopTheStart)
{
    TNamedLock holder(QStringLiteral("DC_docenta-testclient"));
    ASSERT_EQ(holder.TryAcquire(), TNamedLock::TResult::Acquired);
    TDrivenProcess start;
    StartClient(start, Environment(false), {QStringLiteral("alpha")});
    EXPECT_FALSE(start.WaitForLine(QStringLiteral("shown")).isEmpty())
        << start.StandardError().toStdString();
    EXPECT_FALSE(start.StandardError().contains(QLatin1String("not delivered")));

    // With the host too: the host knows no other instance.
    StartHost();
    TDrivenProcess hosted;
    StartClient(hosted, Environment(true), {QStringLiteral("beta")});
    EXPECT_FALSE(hosted.WaitForLine(QStringLiteral("shown")).isEmpty())
        << hosted.StandardError().toStdString();
}

TEST_F(InstancesTest, CrashedFirstInstanceLeavesNoStaleLock)
{
    TDrivenProcess first;
    StartClient(first, Environment(false));
    ASSERT_FALSE(first.WaitForLine(QStringLiteral("shown")).isEmpty());
    first.Process().kill();
    ASSERT_TRUE(first.WaitForExit());

    TDrivenProcess next;
    StartClient(next, Environment(false));
    EXPECT_FALSE(next.WaitForLine(QStringLiteral("shown")).isEmpty());
}

TEST_F(InstancesTest, MultiStartAllowsSecondInstance)
{
    QProcessEnvironment environment = Environment(false);
    environment.insert(QStringLiteral("DOCENTA_TEST_MULTISTART"), QStringLiteral("1"));
    TDrivenProcess first;
    TDrivenProcess second;
    StartClient(first, environment);
    ASSERT_FALSE(first.WaitForLine(QStringLiteral("shown")).isEmpty());
    StartClient(second, environment);
    EXPECT_FALSE(second.WaitForLine(QStringLiteral("shown")).isEmpty());
}

TEST_F(InstancesTest, QuitMessageEndsProgram)
{
    const struct
    {
        const char *ServerDown;
        bool SaysGoodbye;
    } cases[] = {{"0", true}, {"1", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ServerDown);
        TDrivenProcess host;
        StartHostIn(host);
        TDrivenProcess client;
        StartClient(client, Environment(true));
        ASSERT_FALSE(client.WaitForLine(QStringLiteral("shown")).isEmpty());
        ASSERT_FALSE(host.WaitForLine(QStringLiteral("registered")).isEmpty());
        host.Command(QStringLiteral("quit Solo ") + c.ServerDown);
        ASSERT_TRUE(client.WaitForExit());
        EXPECT_EQ(client.Process().exitCode(), 0);
        EXPECT_FALSE(client.WaitForLine(QStringLiteral("quit-received ") + c.ServerDown).isEmpty());
        EXPECT_TRUE(client.HasLine(QStringLiteral("ended")));
        // The host has seen the whole quit by the time it reports sending it.
        ASSERT_FALSE(host.WaitForLine(QStringLiteral("quit-sent")).isEmpty());
        EXPECT_EQ(host.HasLine(QStringLiteral("unregistered")), c.SaysGoodbye);
    }
}

TEST_F(InstancesTest, QuitRefusedKeepsProgramRunning)
{
    StartHost();
    QProcessEnvironment environment = Environment(true);
    environment.insert(QStringLiteral("DOCENTA_TEST_REFUSE_QUIT"), QStringLiteral("1"));
    TDrivenProcess client;
    StartClient(client, environment);
    ASSERT_FALSE(client.WaitForLine(QStringLiteral("shown")).isEmpty());
    ASSERT_FALSE(host_.WaitForLine(QStringLiteral("registered")).isEmpty());
    host_.Command(QStringLiteral("quit Solo 0"));
    EXPECT_FALSE(client.WaitForLine(QStringLiteral("quit-received 0 0")).isEmpty());
    ASSERT_FALSE(host_.WaitForLine(QStringLiteral("quit-sent")).isEmpty());
    EXPECT_EQ(client.Process().state(), QProcess::Running);
    EXPECT_FALSE(host_.HasLine(QStringLiteral("unregistered")));
}
