// The host stand-in under hostile peers: more connections than a window takes, also with too
// few descriptors for them; the window keeps answering and does not spin.
#include "HostTestSupport.h"

#include <QThread>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct TFloodCase
{
    const char *Name;
    int DescriptorLimit; // 0: the usual limit
    int Connections;
};

class HostFloodTest : public HostTestBase, public ::testing::WithParamInterface<TFloodCase>
{
protected:
    void TearDown() override
    {
        for (int fd : connections_)
            ::close(fd);
        if (window_ != 0) {
            WindowMessages::DestroyMessageWindow(window_);
            WindowMessages::UnregisterWindowClass(QStringLiteral("FloodTest"));
        }
        HostTestBase::TearDown();
    }

    // One non-blocking connection attempt; false when the queue of new connections is full.
    bool TryConnect(const QString &socketPath)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath);
        std::memcpy(address.sun_path, path.constData(), path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
            ::close(fd);
            return false;
        }
        connections_.push_back(fd);
        return true;
    }

    // Processor time (user and system) the process has used, in seconds.
    static double CpuSeconds(qint64 pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray text = stat.readAll();
        // Fields after the command name, which is in parentheses and may contain spaces.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
        return ticks / double(::sysconf(_SC_CLK_TCK));
    }

    WindowMessages::TSendResult Ping(quint32 host)
    {
        // A plain block: the stand-in handles it and answers without a reply message.
        return WindowMessages::SendCopyData(window_, host, 9999, QByteArray(8, '\0'));
    }

    std::vector<int> connections_;
    quint32 window_ = 0;
};

} // namespace

TEST_P(HostFloodTest, WindowAnswersAndDoesNotSpin)
{
    const TFloodCase &c = GetParam();
    const int limit = c.DescriptorLimit;
    if (limit > 0)
        host_.Process().setChildProcessModifier([limit] {
            const rlimit descriptors{rlim_t(limit), rlim_t(limit)};
            ::setrlimit(RLIMIT_NOFILE, &descriptors);
        });
    StartHost({QStringLiteral("--quiet")});
    const qint64 pid = host_.Process().processId();
    const quint32 host = WindowMessages::FindMessageWindow(
        QLatin1String(TkdbCustomDemon::ServerClassPrefix) + "t1",
        QLatin1String(TkdbCustomDemon::ServerWindowPrefix) + "t1");
    ASSERT_NE(host, 0u);
    QString error;
    ASSERT_TRUE(WindowMessages::RegisterWindowClass(QStringLiteral("FloodTest"), &error));
    window_ = WindowMessages::CreateMessageWindow(
        QStringLiteral("FloodTest"), QString(), [](const TWindowMessage &) { return 0; }, &error);
    ASSERT_NE(window_, 0u) << error.toStdString();

    // Idle connections, far more than a window takes: each waits in the queue until the
    // stand-in has accepted the ones before it.
    const QString socketPath = Path(QStringLiteral("wm/%1").arg(host, 8, 16, QLatin1Char('0')));
    ASSERT_TRUE(WaitFor(
        [&] {
            TryConnect(socketPath);
            return int(connections_.size()) >= c.Connections;
        },
        ProcessBound));
    ASSERT_GT(int(connections_.size()), WindowMessages::MaxConnectionsPerWindow);

    // Behind all of them, a ping is answered within a second.
    WindowMessages::SetSendTimeout(1000);
    EXPECT_EQ(Ping(host), WindowMessages::TSendResult::Handled);

    // With the idle connections still open, the stand-in waits instead of spinning: over half
    // a second it uses well under half a second of processor time. (The interval is measured,
    // not waited on for anything.)
    const double before = CpuSeconds(pid);
    ASSERT_GE(before, 0);
    QThread::msleep(500);
    const double used = CpuSeconds(pid) - before;
    EXPECT_LT(used, 0.25) << "processor seconds used in half a second";
    EXPECT_EQ(Ping(host), WindowMessages::TSendResult::Handled);
}

INSTANTIATE_TEST_SUITE_P(Floods, HostFloodTest,
                         ::testing::Values(TFloodCase{"ManyConnections", 0, 200},
                                           TFloodCase{"TooFewDescriptors", 40, 200}),
                         [](const auto &info) { return std::string(info.param.Name); });
