#include "platform/WindowMessages.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString HandleFile(quint32 handle)
{
    return QStringLiteral("%1").arg(handle, 8, 16, QLatin1Char('0'));
}

// Every test gets its own private message directory, so tests never see each other's windows.
class WindowMessagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp_.isValid());
        directory_ = temp_.path() + QStringLiteral("/wm");
        qputenv(WindowMessages::DirectoryVariable, QFile::encodeName(directory_));
        WindowMessages::SetSendTimeout(2000);
        QString error;
        ASSERT_TRUE(WindowMessages::RegisterWindowClass(QStringLiteral("TestClass"), &error))
            << error.toStdString();
    }

    void TearDown() override
    {
        for (quint32 handle : windows_)
            WindowMessages::DestroyMessageWindow(handle);
        WindowMessages::UnregisterWindowClass(QStringLiteral("TestClass"));
        qunsetenv(WindowMessages::DirectoryVariable);
    }

    quint32 Create(const QString &name, TWindowProc proc)
    {
        QString error;
        const quint32 handle = WindowMessages::CreateMessageWindow(QStringLiteral("TestClass"),
                                                                   name, std::move(proc), &error);
        EXPECT_NE(handle, 0u) << error.toStdString();
        windows_.push_back(handle);
        return handle;
    }

    // A raw connection to a window's socket, for writing frames by hand.
    int ConnectRaw(quint32 handle)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path =
            QFile::encodeName(directory_ + QLatin1Char('/') + HandleFile(handle));
        std::memcpy(address.sun_path, path.constData(), path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    QTemporaryDir temp_;
    QString directory_;
    std::vector<quint32> windows_;
};

QByteArray Frame(quint32 magic, quint32 sender, quint32 target, quint32 msg, quint32 dataId,
                 quint32 length, const QByteArray &data)
{
    QByteArray frame;
    for (quint32 value : {magic, sender, target, msg, dataId, length})
        for (int i = 0; i < 4; ++i)
            frame.append(char((value >> (8 * i)) & 0xFF));
    return frame + data;
}

constexpr quint32 Magic = 0x314D574C;

} // namespace

TEST_F(WindowMessagesTest, DirectoryIsPrivateToItsOwner)
{
    QString directory;
    QString error;
    ASSERT_TRUE(WindowMessages::EnsureDirectory(&directory, &error)) << error.toStdString();
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(directory).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A directory that others can enter is closed again.
    ASSERT_EQ(::chmod(QFile::encodeName(directory).constData(), 0755), 0);
    ASSERT_TRUE(WindowMessages::EnsureDirectory(&directory, &error));
    ASSERT_EQ(::stat(QFile::encodeName(directory).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(WindowMessagesTest, DirectoryThatCannotBeTrustedIsRefused)
{
    const QString file = temp_.path() + QStringLiteral("/plainfile");
    QFile(file).open(QIODevice::WriteOnly);
    const QString foreign = temp_.path() + QStringLiteral("/foreign");
    ASSERT_TRUE(QDir().mkdir(foreign));
    const bool canChown = ::chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0;

    QStringList refused{file};
    if (canChown)
        refused << foreign;
    for (const QString &path : refused) {
        SCOPED_TRACE(path.toStdString());
        qputenv(WindowMessages::DirectoryVariable, QFile::encodeName(path));
        QString directory;
        QString error;
        EXPECT_FALSE(WindowMessages::EnsureDirectory(&directory, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(WindowMessages::CreateMessageWindow(
                      QStringLiteral("TestClass"), QString(),
                      [](const TWindowMessage &) { return 0; }, &error),
                  0u);
    }
}

TEST_F(WindowMessagesTest, WindowIsFoundByClassAndNameUntilDestroyed)
{
    const quint32 handle =
        Create(QStringLiteral("Target"), [](const TWindowMessage &) { return 0; });
    Create(QStringLiteral("Other"), [](const TWindowMessage &) { return 0; });
    EXPECT_TRUE(WindowMessages::IsWindow(handle));
    EXPECT_EQ(
        WindowMessages::FindMessageWindow(QStringLiteral("TestClass"), QStringLiteral("Target")),
        handle);
    EXPECT_EQ(
        WindowMessages::FindMessageWindow(QStringLiteral("TestClass"), QStringLiteral("target")),
        0u);
    EXPECT_EQ(
        WindowMessages::FindMessageWindow(QStringLiteral("OtherClass"), QStringLiteral("Target")),
        0u);

    WindowMessages::DestroyMessageWindow(handle);
    EXPECT_FALSE(WindowMessages::IsWindow(handle));
    EXPECT_EQ(
        WindowMessages::FindMessageWindow(QStringLiteral("TestClass"), QStringLiteral("Target")),
        0u);
    EXPECT_FALSE(WindowMessages::IsWindow(0));
}

TEST_F(WindowMessagesTest, WindowOfUnregisteredClassIsRefused)
{
    QString error;
    EXPECT_EQ(WindowMessages::CreateMessageWindow(
                  QStringLiteral("NoSuchClass"), QString(),
                  [](const TWindowMessage &) { return 0; }, &error),
              0u);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(WindowMessagesTest, ClassRegistrationIsCounted)
{
    QString error;
    ASSERT_TRUE(WindowMessages::RegisterWindowClass(QStringLiteral("Counted"), &error));
    ASSERT_TRUE(WindowMessages::RegisterWindowClass(QStringLiteral("Counted"), &error));
    WindowMessages::UnregisterWindowClass(QStringLiteral("Counted"));
    EXPECT_TRUE(WindowMessages::IsClassRegistered(QStringLiteral("Counted")));
    WindowMessages::UnregisterWindowClass(QStringLiteral("Counted"));
    EXPECT_FALSE(WindowMessages::IsClassRegistered(QStringLiteral("Counted")));
}

TEST_F(WindowMessagesTest, WindowOfDeadProcessIsIgnoredAndCleanedUp)
{
    QProcess ended;
    ended.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(ended.waitForStarted(5000));
    const qint64 deadPid = ended.processId();
    ended.kill();
    ASSERT_TRUE(ended.waitForFinished(5000));
    QString directory;
    QString error;
    ASSERT_TRUE(WindowMessages::EnsureDirectory(&directory, &error));
    const QString info = directory + QStringLiteral("/0badf00d.win");
    QFile file(info);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("TestClass\nGhost\n" + QByteArray::number(deadPid) + "\n");
    file.close();

    EXPECT_EQ(
        WindowMessages::FindMessageWindow(QStringLiteral("TestClass"), QStringLiteral("Ghost")),
        0u);
    EXPECT_FALSE(QFile::exists(info));
}

TEST_F(WindowMessagesTest, SendDeliversBlockSenderAndResult)
{
    TWindowMessage seen;
    int calls = 0;
    const quint32 sender =
        Create(QStringLiteral("Sender"), [](const TWindowMessage &) { return 0; });
    const quint32 target = Create(QStringLiteral("Target"), [&](const TWindowMessage &message) {
        seen = message;
        ++calls;
        return 42;
    });
    const QByteArray block("\x00\x01payload\xff", 10);
    qint32 result = 0;
    EXPECT_EQ(WindowMessages::SendCopyData(sender, target, 4106, block, &result),
              WindowMessages::TSendResult::Handled);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.Msg, WM_COPYDATA);
    EXPECT_EQ(seen.Sender, sender);
    EXPECT_EQ(seen.DataId, 4106u);
    EXPECT_EQ(seen.Data, block);
}

TEST_F(WindowMessagesTest, LargeBlockArrivesIntact)
{
    QByteArray received;
    const quint32 target = Create(QStringLiteral("Target"), [&](const TWindowMessage &message) {
        received = message.Data;
        return 1;
    });
    QByteArray block(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < block.size(); ++i)
        block[i] = char(i * 31 % 251);
    EXPECT_EQ(WindowMessages::SendCopyData(target, target, 1, block),
              WindowMessages::TSendResult::Handled);
    EXPECT_EQ(received, block);
}

// A reply sent back by the target while it handles the request arrives at the sender's window
// before the send returns: the sender handles its own messages while it waits.
TEST_F(WindowMessagesTest, RepliesArriveWhileSenderWaits)
{
    QStringList events;
    quint32 requester = 0;
    quint32 server = 0;
    requester = Create(QStringLiteral("Requester"), [&](const TWindowMessage &message) {
        events << QStringLiteral("reply %1").arg(QString::fromLatin1(message.Data));
        return 1;
    });
    server = Create(QStringLiteral("Server"), [&](const TWindowMessage &message) {
        events << QStringLiteral("request");
        WindowMessages::SendCopyData(server, message.Sender, 2, QByteArray("answer"));
        events << QStringLiteral("request done");
        return 1;
    });
    ASSERT_EQ(WindowMessages::SendCopyData(requester, server, 1, QByteArray("ask")),
              WindowMessages::TSendResult::Handled);
    events << QStringLiteral("send returned");
    EXPECT_EQ(events, QStringList({"request", "reply answer", "request done", "send returned"}));
}

TEST_F(WindowMessagesTest, SendToMissingWindowFails)
{
    const quint32 sender =
        Create(QStringLiteral("Sender"), [](const TWindowMessage &) { return 0; });
    const quint32 gone = Create(QStringLiteral("Gone"), [](const TWindowMessage &) { return 0; });
    WindowMessages::DestroyMessageWindow(gone);
    for (quint32 target : {0u, gone, 0x12345678u}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(WindowMessages::SendCopyData(sender, target, 1, QByteArray("x")),
                  WindowMessages::TSendResult::NoWindow);
    }
}

TEST_F(WindowMessagesTest, ProcedureThatThrowsAnswersZeroAndLeavesWindowWorking)
{
    int calls = 0;
    const quint32 target = Create(QStringLiteral("Target"), [&](const TWindowMessage &) -> qint32 {
        if (++calls == 1)
            throw std::runtime_error("handler failed");
        return 7;
    });
    qint32 result = -1;
    EXPECT_EQ(WindowMessages::SendCopyData(target, target, 1, QByteArray(), &result),
              WindowMessages::TSendResult::Handled);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(WindowMessages::SendCopyData(target, target, 1, QByteArray(), &result),
              WindowMessages::TSendResult::Handled);
    EXPECT_EQ(result, 7);
}

TEST_F(WindowMessagesTest, WindowMayDestroyItselfInsideItsProcedure)
{
    const quint32 sender =
        Create(QStringLiteral("Sender"), [](const TWindowMessage &) { return 0; });
    quint32 target = 0;
    target = Create(QStringLiteral("Target"), [&](const TWindowMessage &) {
        WindowMessages::DestroyMessageWindow(target);
        return 5;
    });
    qint32 result = 0;
    EXPECT_EQ(WindowMessages::SendCopyData(sender, target, 1, QByteArray("bye"), &result),
              WindowMessages::TSendResult::Handled);
    EXPECT_EQ(result, 5);
    EXPECT_FALSE(WindowMessages::IsWindow(target));
}

// A peer that accepts connections but never answers is given up on after the bound.
TEST_F(WindowMessagesTest, PeerThatNeverAnswersTimesOut)
{
    const quint32 sender =
        Create(QStringLiteral("Sender"), [](const TWindowMessage &) { return 0; });
    const quint32 mute = 0x0000beef;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(directory_ + QLatin1Char('/') + HandleFile(mute));
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 4), 0);

    WindowMessages::SetSendTimeout(200);
    EXPECT_TRUE(WindowMessages::IsWindow(mute));
    EXPECT_EQ(WindowMessages::SendCopyData(sender, mute, 1, QByteArray("hello?")),
              WindowMessages::TSendResult::TimedOut);
    ::close(listener);
}

// A target whose queue of new connections is full is waited for like one that does not read,
// up to the bound, instead of failing at once as if there were no window.
TEST_F(WindowMessagesTest, FullQueueOfConnectionsIsWaitedFor)
{
    const quint32 sender =
        Create(QStringLiteral("Sender"), [](const TWindowMessage &) { return 0; });
    const quint32 busy = 0x0000cafe;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(directory_ + QLatin1Char('/') + HandleFile(busy));
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    // One connection nobody accepts fills the queue.
    const int filler = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);

    WindowMessages::SetSendTimeout(200);
    EXPECT_TRUE(WindowMessages::IsWindow(busy));
    EXPECT_EQ(WindowMessages::SendCopyData(sender, busy, 1, QByteArray("wait for me")),
              WindowMessages::TSendResult::TimedOut);
    ::close(filler);
    ::close(listener);
}

struct TBadFrame
{
    const char *Name;
    std::function<QByteArray(quint32 target)> Bytes;
};

// Bad frames are refused: never dispatched, their connection closed, the window still serving.
TEST_F(WindowMessagesTest, BadFramesAreRefused)
{
    int calls = 0;
    const quint32 target = Create(QStringLiteral("Target"), [&](const TWindowMessage &) {
        ++calls;
        return 1;
    });
    const std::vector<TBadFrame> frames = {
        {"garbage", [](quint32) { return QByteArray(64, 'G'); }},
        {"oversized",
         [](quint32 t) {
             return Frame(Magic, 1, t, WM_COPYDATA, 1, quint32(WindowMessages::MaxBlockSize + 1),
                          QByteArray(16, 'x'));
         }},
        {"huge length",
         [](quint32 t) { return Frame(Magic, 1, t, WM_COPYDATA, 1, 0xFFFFFFFFu, QByteArray()); }},
        {"wrong target",
         [](quint32 t) { return Frame(Magic, 1, t + 1, WM_COPYDATA, 1, 3, QByteArray("abc")); }},
        {"not copy-data", [](quint32 t) { return Frame(Magic, 1, t, 0x0010, 1, 3, "abc"); }},
    };
    for (const TBadFrame &bad : frames) {
        SCOPED_TRACE(bad.Name);
        const int fd = ConnectRaw(target);
        ASSERT_GE(fd, 0);
        const QByteArray bytes = bad.Bytes(target);
        ASSERT_EQ(::send(fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL), bytes.size());
        // The receiver closes the connection without an answer.
        char answer[16];
        bool closed = false;
        EXPECT_TRUE(WaitFor([&] {
            const ssize_t got = ::recv(fd, answer, sizeof(answer), MSG_DONTWAIT);
            closed = got == 0 || (got < 0 && errno == ECONNRESET);
            return closed || got > 0;
        }));
        EXPECT_TRUE(closed);
        ::close(fd);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(WindowMessages::SendCopyData(target, target, 1, QByteArray("fine")),
              WindowMessages::TSendResult::Handled);
    EXPECT_EQ(calls, 1);
}

TEST_F(WindowMessagesTest, TruncatedFrameIsNotDispatched)
{
    int calls = 0;
    const quint32 target = Create(QStringLiteral("Target"), [&](const TWindowMessage &) {
        ++calls;
        return 1;
    });
    for (int cut : {3, 24, 30}) {
        SCOPED_TRACE(cut);
        const int fd = ConnectRaw(target);
        ASSERT_GE(fd, 0);
        const QByteArray bytes = Frame(Magic, 1, target, WM_COPYDATA, 1, 100, QByteArray(100, 'd'));
        ASSERT_EQ(::send(fd, bytes.constData(), cut, MSG_NOSIGNAL), cut);
        ::close(fd);
    }
    // The receiver sees the cut connections while it handles this complete frame, the first one
    // it dispatches.
    EXPECT_EQ(WindowMessages::SendCopyData(target, target, 1, QByteArray("whole")),
              WindowMessages::TSendResult::Handled);
    EXPECT_EQ(calls, 1);
}

// A peer that starts a frame and then stalls is cut off after the bound, not kept for ever.
TEST_F(WindowMessagesTest, StalledFrameIsDroppedAfterBound)
{
    int calls = 0;
    const quint32 target = Create(QStringLiteral("Target"), [&](const TWindowMessage &) {
        ++calls;
        return 1;
    });
    WindowMessages::SetSendTimeout(100);
    const int fd = ConnectRaw(target);
    ASSERT_GE(fd, 0);
    const QByteArray bytes = Frame(Magic, 1, target, WM_COPYDATA, 1, 100, QByteArray(10, 'd'));
    ASSERT_EQ(::send(fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL), bytes.size());
    char answer[16];
    EXPECT_TRUE(WaitFor([&] { return ::recv(fd, answer, sizeof(answer), MSG_DONTWAIT) == 0; }));
    ::close(fd);
    EXPECT_EQ(calls, 0);
}

// Unfinished frames claim the lengths their headers announce; one that would take the process
// beyond MaxBufferedBytes is refused at its header, while the window goes on serving.
TEST_F(WindowMessagesTest, BufferedBytesAreCapped)
{
    int calls = 0;
    const quint32 target = Create(QStringLiteral("Target"), [&](const TWindowMessage &) {
        ++calls;
        return 1;
    });
    using WindowMessages::BufferedBytes;
    using WindowMessages::MaxBlockSize;
    using WindowMessages::MaxBufferedBytes;
    // A largest frame, begun and never finished.
    const int first = ConnectRaw(target);
    ASSERT_GE(first, 0);
    const QByteArray begun =
        Frame(Magic, 1, target, WM_COPYDATA, 1, quint32(MaxBlockSize), QByteArray(1000, 'a'));
    ASSERT_EQ(::send(first, begun.constData(), begun.size(), MSG_NOSIGNAL), begun.size());
    ASSERT_TRUE(WaitFor([&] { return BufferedBytes() == MaxBlockSize; }));

    // A second one that does not fit beside it is refused: its connection closes unanswered.
    const int second = ConnectRaw(target);
    ASSERT_GE(second, 0);
    const QByteArray tooMuch =
        Frame(Magic, 1, target, WM_COPYDATA, 1, quint32(MaxBufferedBytes - MaxBlockSize + 1), "b");
    ASSERT_EQ(::send(second, tooMuch.constData(), tooMuch.size(), MSG_NOSIGNAL), tooMuch.size());
    char byte = 0;
    ASSERT_TRUE(WaitFor([&] { return ::recv(second, &byte, 1, MSG_DONTWAIT) == 0; }));
    EXPECT_EQ(BufferedBytes(), MaxBlockSize);

    // What still fits is served.
    EXPECT_EQ(WindowMessages::SendCopyData(target, target, 2, QByteArray(4096, 'c')),
              WindowMessages::TSendResult::Handled);
    EXPECT_EQ(calls, 1);

    // The claim ends with its connection.
    ::close(first);
    ::close(second);
    EXPECT_TRUE(WaitFor([&] { return BufferedBytes() == 0; }));
}

// More idle connections than a window takes: the oldest idle ones are closed, and a send
// behind them is still served.
TEST_F(WindowMessagesTest, IdleConnectionsBeyondTheCapGiveWay)
{
    const quint32 target =
        Create(QStringLiteral("Target"), [](const TWindowMessage &) { return 3; });
    const int cap = WindowMessages::MaxConnectionsPerWindow;
    std::vector<int> idle;
    char byte = 0;
    for (int i = 0; i < cap + 10; ++i) {
        const int fd = ConnectRaw(target);
        ASSERT_GE(fd, 0);
        idle.push_back(fd);
        // Up to the cap every connection is taken; beyond, each new one closes the oldest.
        if (i < cap)
            ASSERT_TRUE(WaitFor([&] { return WindowMessages::ConnectionCount(target) == i + 1; }));
        else
            ASSERT_TRUE(WaitFor([&] { return ::recv(idle[i - cap], &byte, 1, MSG_DONTWAIT) == 0; }))
                << i;
        EXPECT_LE(WindowMessages::ConnectionCount(target), cap);
    }
    // The newer ones are still open.
    EXPECT_EQ(::recv(idle.back(), &byte, 1, MSG_DONTWAIT), -1);
    qint32 result = 0;
    EXPECT_EQ(WindowMessages::SendCopyData(target, target, 1, "x", &result),
              WindowMessages::TSendResult::Handled);
    EXPECT_EQ(result, 3);
    for (int fd : idle)
        ::close(fd);
}

// Two windows that answer every request with a request of their own nest without end. The
// nesting stops at MaxNestedDispatch: the innermost send finds its request waiting and gives
// up, everything unwinds, and both windows serve again.
TEST_F(WindowMessagesTest, NestingInsideWaitingSendsIsBounded)
{
    WindowMessages::SetSendTimeout(300);
    int depth = 0;
    int deepest = 0;
    std::vector<WindowMessages::TSendResult> results;
    quint32 ping = 0;
    quint32 pong = 0;
    const auto bounce = [&](quint32 self, quint32 other) {
        return [&, self, other](const TWindowMessage &message) -> qint32 {
            if (message.DataId == 0)
                return 7;
            ++depth;
            deepest = qMax(deepest, depth);
            results.push_back(WindowMessages::SendCopyData(self, other, 1, "again"));
            --depth;
            return 1;
        };
    };
    ping = Create(QStringLiteral("Ping"),
                  [&](const TWindowMessage &m) { return bounce(ping, pong)(m); });
    pong = Create(QStringLiteral("Pong"),
                  [&](const TWindowMessage &m) { return bounce(pong, ping)(m); });
    EXPECT_EQ(WindowMessages::SendCopyData(ping, pong, 1, "start"),
              WindowMessages::TSendResult::Handled);
    EXPECT_EQ(deepest, WindowMessages::MaxNestedDispatch);
    ASSERT_FALSE(results.empty());
    // The innermost send (recorded first) timed out; every other one was handled.
    EXPECT_EQ(results.front(), WindowMessages::TSendResult::TimedOut);
    EXPECT_EQ(std::count(results.begin(), results.end(), WindowMessages::TSendResult::Handled),
              qsizetype(results.size()) - 1);
    qint32 result = 0;
    EXPECT_EQ(WindowMessages::SendCopyData(ping, pong, 0, "plain", &result),
              WindowMessages::TSendResult::Handled);
    EXPECT_EQ(result, 7);
}

// Without XDG_RUNTIME_DIR the directory lives in a shared folder, where others may have taken
// its name first: a link, a file or another user's directory there is never used or touched.
TEST_F(WindowMessagesTest, SharedFolderFallsBackPastNamesTakenByOthers)
{
    const QString shared = temp_.path() + QStringLiteral("/shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    const QString base = shared + QStringLiteral("/lumera-wm-%1").arg(::getuid());
    QString directory;
    QString error;

    // Free: the first name, private.
    ASSERT_TRUE(WindowMessages::EnsurePrivateDirectoryUnder(shared, &directory, &error))
        << error.toStdString();
    EXPECT_EQ(directory, base);
    struct stat info;
    ASSERT_EQ(::lstat(QFile::encodeName(base).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_TRUE(QDir(base).removeRecursively());

    // A planted link to someone's folder, then a plain file: the next name is taken, the
    // link's target stays as it was.
    const QString victim = temp_.path() + QStringLiteral("/victim");
    ASSERT_TRUE(QDir().mkpath(victim));
    ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0755), 0);
    ASSERT_TRUE(QFile::link(victim, base));
    ASSERT_TRUE(WindowMessages::EnsurePrivateDirectoryUnder(shared, &directory, &error));
    EXPECT_EQ(directory, base + QStringLiteral(".1"));
    ASSERT_EQ(::stat(QFile::encodeName(victim).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    EXPECT_TRUE(QDir(victim).isEmpty());
    // Every process of the user finds the same one again.
    ASSERT_TRUE(WindowMessages::EnsurePrivateDirectoryUnder(shared, &directory, &error));
    EXPECT_EQ(directory, base + QStringLiteral(".1"));

    // Another user's directory (only root can make one here).
    if (::getuid() == 0) {
        ASSERT_TRUE(QDir(base + QStringLiteral(".1")).removeRecursively());
        ASSERT_TRUE(QDir().mkdir(base + QStringLiteral(".1")));
        ASSERT_EQ(::chown(QFile::encodeName(base + QStringLiteral(".1")).constData(), 65534, 65534),
                  0);
        ASSERT_TRUE(WindowMessages::EnsurePrivateDirectoryUnder(shared, &directory, &error));
        EXPECT_EQ(directory, base + QStringLiteral(".2"));
    }

    // All names taken: a private folder of a unique name, which every process of the user
    // finds again, and a look-up finds it too.
    for (int i = 1; i <= 15; ++i) {
        const QString name = base + QStringLiteral(".%1").arg(i);
        QDir(name).removeRecursively();
        QFile(name).open(QIODevice::WriteOnly);
    }
    ASSERT_TRUE(WindowMessages::EnsurePrivateDirectoryUnder(shared, &directory, &error))
        << error.toStdString();
    EXPECT_TRUE(directory.startsWith(base + QLatin1Char('-'))) << directory.toStdString();
    EXPECT_EQ(directory.size(), base.size() + 7);
    ASSERT_EQ(::lstat(QFile::encodeName(directory).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    QString again;
    ASSERT_TRUE(WindowMessages::EnsurePrivateDirectoryUnder(shared, &again, &error));
    EXPECT_EQ(again, directory);
    QString found;
    ASSERT_TRUE(WindowMessages::FindPrivateDirectoryUnder(shared, &found));
    EXPECT_EQ(found, directory);
}

// A name of the unique form planted by someone else (here a link to a folder open to all) is
// passed over: a folder of its own is made beside it.
TEST_F(WindowMessagesTest, PlantedFolderOfTheUniqueFormIsPassedOver)
{
    const QString shared = temp_.path() + QStringLiteral("/shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    const QString base = shared + QStringLiteral("/lumera-wm-%1").arg(::getuid());
    for (int i = 0; i <= 15; ++i)
        QFile(i == 0 ? base : base + QStringLiteral(".%1").arg(i)).open(QIODevice::WriteOnly);
    const QString open = temp_.path() + QStringLiteral("/open");
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    ASSERT_TRUE(QFile::link(open, base + QStringLiteral("-AAAAAA")));

    QString directory;
    QString error;
    ASSERT_TRUE(WindowMessages::EnsurePrivateDirectoryUnder(shared, &directory, &error))
        << error.toStdString();
    EXPECT_NE(directory, base + QStringLiteral("-AAAAAA"));
    EXPECT_TRUE(directory.startsWith(base + QLatin1Char('-')));
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(open).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0777u) << "the planted folder is not touched";
}

// Looking for a window makes no directory: with none there is no window to find.
TEST_F(WindowMessagesTest, LookingUpMakesNoDirectory)
{
    const QString shared = temp_.path() + QStringLiteral("/shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    QString directory;
    EXPECT_FALSE(WindowMessages::FindPrivateDirectoryUnder(shared, &directory));
    EXPECT_TRUE(QDir(shared).isEmpty());

    const QString missing = temp_.path() + QStringLiteral("/not-yet");
    qputenv(WindowMessages::DirectoryVariable, QFile::encodeName(missing));
    EXPECT_EQ(WindowMessages::FindMessageWindow(QStringLiteral("TestClass"), QString()), 0u);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// A description file that is a link to a pipe would block a plain open for ever (nobody ever
// writes into the pipe). The look-up passes over it without waiting and still finds the real
// window. It runs in a child process, so that a look-up that hangs fails the test within the
// bound instead of hanging it.
TEST_F(WindowMessagesTest, DescriptionsThatAreNoRegularFilesArePassedOver)
{
    const quint32 real = Create(QStringLiteral("real"), [](const TWindowMessage &) { return 0; });
    const QString fifo = temp_.path() + QStringLiteral("/fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, directory_ + QStringLiteral("/00000001.win")));

    int answer[2];
    ASSERT_EQ(::pipe(answer), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const quint32 found =
            WindowMessages::FindMessageWindow(QStringLiteral("TestClass"), QStringLiteral("real"));
        const bool sent = ::write(answer[1], &found, sizeof(found)) == ssize_t(sizeof(found));
        ::_exit(sent ? 0 : 1);
    }
    ::close(answer[1]);
    pollfd ready{answer[0], POLLIN, 0};
    const int events = ::poll(&ready, 1, 20000);
    quint32 found = 0;
    const bool answered =
        events == 1 && ::read(answer[0], &found, sizeof(found)) == ssize_t(sizeof(found));
    ::close(answer[0]);
    if (!answered)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(answered) << "the look-up waits on the pipe";
    EXPECT_EQ(found, real);
}

// A peer of another user is refused, even when it could reach the socket.
TEST_F(WindowMessagesTest, PeerOfAnotherUserIsRefused)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can act as another user";
    int calls = 0;
    const quint32 target = Create(QStringLiteral("Target"), [&](const TWindowMessage &) {
        ++calls;
        return 1;
    });
    // Open the way in for the other user, as a careless set-up might.
    ASSERT_EQ(::chmod(QFile::encodeName(temp_.path()).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(directory_).constData(), 0777), 0);
    ASSERT_EQ(
        ::chmod(QFile::encodeName(directory_ + QLatin1Char('/') + HandleFile(target)).constData(),
                0777),
        0);
    const QByteArray frame = Frame(Magic, 1, target, WM_COPYDATA, 1, 3, "abc");
    const QByteArray path = QFile::encodeName(directory_ + QLatin1Char('/') + HandleFile(target));
    int sync[2];
    ASSERT_EQ(::pipe(sync), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other user connects, sends a frame and reports what came back (0: closed).
        ::close(sync[0]);
        char outcome = 'x';
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, path.constData(), path.size());
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0 &&
                ::send(fd, frame.constData(), frame.size(), MSG_NOSIGNAL) == frame.size()) {
                char answer[12];
                // Closed with the frame unread: end of data or a reset.
                outcome = ::recv(fd, answer, sizeof(answer), MSG_WAITALL) == 12 ? 'a' : 'c';
            } else {
                outcome = 'n';
            }
        }
        [[maybe_unused]] const ssize_t written = ::write(sync[1], &outcome, 1);
        ::_exit(0);
    }
    ::close(sync[1]);
    char outcome = 0;
    ASSERT_TRUE(WaitFor([&] {
        pollfd ready{sync[0], POLLIN, 0};
        return ::poll(&ready, 1, 0) == 1;
    }));
    ASSERT_EQ(::read(sync[0], &outcome, 1), 1);
    ::close(sync[0]);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(outcome, 'c') << "c: closed unanswered, a: answered, n: could not connect";
    EXPECT_EQ(calls, 0);
    ::chmod(QFile::encodeName(directory_).constData(), 0700);
}
