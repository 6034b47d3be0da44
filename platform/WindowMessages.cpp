#include "platform/WindowMessages.h"

#include "platform/MessageFrame.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace WindowMessages {
namespace {

constexpr qint64 ReadChunkSize = 64 * 1024;
// Waiting for room in a full queue of new connections: the sender retries this often.
constexpr int ConnectRetryMs = 10;

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString HandleName(quint32 handle)
{
    return QStringLiteral("%1").arg(handle, 8, 16, QLatin1Char('0'));
}

bool FillAddress(const QString &path, sockaddr_un *address)
{
    const QByteArray native = QFile::encodeName(path);
    if (native.size() >= static_cast<int>(sizeof(address->sun_path)))
        return false;
    std::memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, native.constData(), native.size());
    return true;
}

// --- the per-user directory -------------------------------------------------------------------

// Uses a directory that must be a real directory (not a link) of this user, creating it when
// missing (when asked to) and closing it to others when it is open. A missing directory that is
// not to be created sets *missing.
bool UsePrivateDirectory(const QString &path, bool create, QString *error, bool *missing = nullptr)
{
    const QByteArray native = QFile::encodeName(path);
    if (create && ::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        *error = QStringLiteral("%1: %2").arg(path, ErrnoText(errno));
        return false;
    }
    // Opened without following a link, then checked and closed through the descriptor, so that
    // nothing can be swapped in between the check and the change.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && missing)
        *missing = true;
    struct stat info;
    const bool ours =
        fd >= 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
    if (!ours) {
        if (fd >= 0)
            ::close(fd);
        *error = QStringLiteral("%1 is not a directory of this user").arg(path);
        return false;
    }
    const bool closed = (info.st_mode & 0077) == 0 || ::fchmod(fd, 0700) == 0;
    const int chmodError = errno;
    ::close(fd);
    if (!closed) {
        *error = QStringLiteral("%1: %2").arg(path, ErrnoText(chmodError));
        return false;
    }
    return true;
}

// The folders of a unique name made when every fixed name is taken, oldest name first: every
// process of the user takes the first one that is a private directory of the user.
QString FirstUniqueDirectory(const QString &parent, const QString &base)
{
    const QString prefix = QFileInfo(base).fileName() + QLatin1Char('-');
    const QStringList names = QDir(parent).entryList(
        {prefix + QStringLiteral("??????")},
        QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names) {
        const QString candidate = parent + QLatin1Char('/') + name;
        QString reason;
        if (UsePrivateDirectory(candidate, false, &reason))
            return candidate;
    }
    return QString();
}

// A new private directory of a name nobody can have taken before (mode 0700 from the start).
QString MakeUniqueDirectory(const QString &base, QString *error)
{
    QByteArray pattern = QFile::encodeName(base) + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        *error = QStringLiteral("%1-XXXXXX: %2").arg(base, ErrnoText(errno));
        return QString();
    }
    return QFile::decodeName(pattern);
}

// The rule of EnsurePrivateDirectoryUnder; without `create` nothing is made, and false means
// that no usable directory exists (so there is no window in it either).
bool PrivateDirectoryUnder(const QString &parent, bool create, QString *directory, QString *error)
{
    constexpr int Alternatives = 15;
    const QString base = QStringLiteral("%1/lumera-wm-%2").arg(parent).arg(::getuid());
    QString firstReason;
    for (int i = 0; i <= Alternatives; ++i) {
        const QString candidate = i == 0 ? base : QStringLiteral("%1.%2").arg(base).arg(i);
        QString reason;
        bool missing = false;
        if (UsePrivateDirectory(candidate, create, &reason, &missing)) {
            static bool told = false;
            if (i > 0 && create && !told) {
                told = true;
                qWarning("WindowMessages: %s; using %s", qPrintable(firstReason),
                         qPrintable(candidate));
            }
            *directory = candidate;
            return true;
        }
        // The first free name is where the directory would be made: nothing exists yet.
        if (!create && missing) {
            *error = QStringLiteral("%1 does not exist").arg(candidate);
            return false;
        }
        if (i == 0)
            firstReason = reason;
    }
    // Every fixed name is taken (perhaps by another user, on purpose): a folder of a unique
    // name, found again by the user's other processes.
    QString unique = FirstUniqueDirectory(parent, base);
    if (unique.isEmpty() && create)
        unique = MakeUniqueDirectory(base, error);
    if (unique.isEmpty()) {
        if (!create)
            *error = QStringLiteral("%1, and %2.1 to .%3 cannot be used")
                         .arg(firstReason, base)
                         .arg(Alternatives);
        return false;
    }
    static bool toldUnique = false;
    if (create && !toldUnique) {
        toldUnique = true;
        qWarning("WindowMessages: %s, and %s.1 to .%d cannot be used either; using %s",
                 qPrintable(firstReason), qPrintable(base), Alternatives, qPrintable(unique));
    }
    *directory = unique;
    return true;
}

// The directory of EnsureDirectory; without `create` only one that exists already.
bool UserDirectory(bool create, QString *directory, QString *error)
{
    const QByteArray overridden = qgetenv(DirectoryVariable);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (overridden.isEmpty() && runtime.isEmpty())
        return PrivateDirectoryUnder(QStringLiteral("/tmp"), create, directory, error);
    const QString path = !overridden.isEmpty()
                             ? QFile::decodeName(overridden)
                             : QFile::decodeName(runtime) + QStringLiteral("/lumera-wm");
    if (!UsePrivateDirectory(path, create, error))
        return false;
    *directory = path;
    return true;
}

// Whether the other end of a connected local socket runs as this user.
bool PeerIsSameUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof(peer) &&
           peer.uid == ::getuid();
}

bool OutOfDescriptors(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

// --- this process's windows and connections -----------------------------------------------------

struct TWindow
{
    quint32 Handle = 0;
    QString ClassName;
    QString WindowName;
    TWindowProc Proc;
    int ListenFd = -1;
    QString SocketPath;
    QString InfoPath;
    std::unique_ptr<QSocketNotifier> Notifier;
    // Set while accepting waits for free descriptors.
    bool AcceptPaused = false;
    std::unique_ptr<QTimer> AcceptResume;
};

// One accepted connection: collects one request frame, dispatches it and answers.
struct TIncoming
{
    TIncoming(quint32 window) : Window(window), Reader(window, MaxBlockSize) {}

    quint64 Id = 0; // grows with every connection, so a smaller id is an older connection
    int Fd = -1;
    quint32 Window = 0;
    TFrameReader Reader;
    // Bytes of MaxBufferedBytes this connection's frame has claimed.
    qint64 Claimed = 0;
    bool Dispatching = false;
    std::unique_ptr<QSocketNotifier> Notifier;
    std::unique_ptr<QTimer> Expiry;
};

constexpr int NothingHappened = -1;
constexpr int HandledOwn = 0;

class TDispatcher
{
public:
    // Never destroyed: windows still open at exit are simply left to the operating system.
    static TDispatcher &Instance()
    {
        static TDispatcher *dispatcher = new TDispatcher;
        return *dispatcher;
    }

    QHash<QString, int> Classes;
    std::vector<std::unique_ptr<TWindow>> Windows;
    std::vector<std::shared_ptr<TIncoming>> Incoming;
    quint64 NextIncomingId = 1;
    int TimeoutMs = -1;
    qint64 Claimed = 0;
    int DispatchDepth = 0;
    // Requests handled so far; a waiting send counts a new one as progress.
    quint64 Dispatched = 0;
    // Connections with a request waiting for the nesting to go down.
    std::vector<quint64> Deferred;
    // Notifiers and timers of closed connections. A connection is often closed from a signal
    // of its own notifier or timer, which must not be destroyed while it is still emitting, so
    // they are destroyed at the next entry from outside.
    std::vector<std::unique_ptr<QObject>> Graveyard;

    void Bury() { Graveyard.clear(); }

    TWindow *FindWindow(quint32 handle)
    {
        for (auto &window : Windows)
            if (window->Handle == handle)
                return window.get();
        return nullptr;
    }

    std::shared_ptr<TIncoming> FindIncoming(quint64 id)
    {
        for (auto &incoming : Incoming)
            if (incoming->Id == id)
                return incoming;
        return nullptr;
    }

    int CountIncoming(quint32 window) const
    {
        int count = 0;
        for (const auto &incoming : Incoming)
            count += incoming->Window == window ? 1 : 0;
        return count;
    }

    void AcceptOn(quint32 handle);
    void PauseAccepting(TWindow *window);
    void ResumeAccepting();
    // Closes the oldest connection not being handled, of one window or (0) of any; false when
    // there is none.
    bool CloseOldestIdle(quint32 window);
    void ReadFrom(quint64 id);
    void Close(quint64 id);
    void Dispatch(const std::shared_ptr<TIncoming> &incoming);
    // Handles one deferred request when the nesting allows; false when none was handled.
    bool DispatchDeferred();
    // Waits at most timeoutMs for one event on this process's windows or on `extraFd` (for
    // `extraEvents`). Returns the events seen on extraFd, HandledOwn when a message of our own
    // windows was handled instead, or NothingHappened.
    int PumpOnce(int timeoutMs, int extraFd = -1, short extraEvents = 0);
};

void TDispatcher::AcceptOn(quint32 handle)
{
    Bury();
    TWindow *window = FindWindow(handle);
    if (!window || window->AcceptPaused)
        return;
    int fd = ::accept4(window->ListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0 && OutOfDescriptors(errno)) {
        // The pending connection stays readable on the listener: retrying at once would spin.
        // Make room by giving up the oldest idle connection, else wait.
        if (CloseOldestIdle(0))
            fd = ::accept4(window->ListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (OutOfDescriptors(errno))
                PauseAccepting(window);
            return;
        }
    }
    if (fd < 0)
        return;
    if (!PeerIsSameUser(fd)) {
        qWarning("WindowMessages: connection from another user refused");
        ::close(fd);
        return;
    }
    if (CountIncoming(handle) >= MaxConnectionsPerWindow)
        CloseOldestIdle(handle);
    auto incoming = std::make_shared<TIncoming>(handle);
    incoming->Id = NextIncomingId++;
    incoming->Fd = fd;
    incoming->Notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    const quint64 id = incoming->Id;
    QObject::connect(incoming->Notifier.get(), &QSocketNotifier::activated,
                     [this, id] { ReadFrom(id); });
    Incoming.push_back(incoming);
    // A peer that never finishes its frame must not hold the connection for ever. The timer
    // belongs to the connection, so finished connections leave no timers behind.
    incoming->Expiry = std::make_unique<QTimer>();
    incoming->Expiry->setSingleShot(true);
    QObject::connect(incoming->Expiry.get(), &QTimer::timeout, [this, id] {
        auto stale = FindIncoming(id);
        if (stale && !stale->Dispatching)
            Close(id);
    });
    incoming->Expiry->start(SendTimeout());
}

void TDispatcher::PauseAccepting(TWindow *window)
{
    window->AcceptPaused = true;
    window->Notifier->setEnabled(false);
    if (!window->AcceptResume) {
        window->AcceptResume = std::make_unique<QTimer>();
        window->AcceptResume->setSingleShot(true);
        QObject::connect(window->AcceptResume.get(), &QTimer::timeout,
                         [this] { ResumeAccepting(); });
    }
    window->AcceptResume->start(AcceptPauseMs);
}

void TDispatcher::ResumeAccepting()
{
    for (auto &window : Windows) {
        if (!window->AcceptPaused)
            continue;
        window->AcceptPaused = false;
        window->Notifier->setEnabled(true);
        if (window->AcceptResume)
            window->AcceptResume->stop();
    }
}

bool TDispatcher::CloseOldestIdle(quint32 window)
{
    for (const auto &incoming : Incoming) {
        // The list is in accepting order, so the first match is the oldest.
        if (incoming->Dispatching || (window != 0 && incoming->Window != window))
            continue;
        Close(incoming->Id);
        return true;
    }
    return false;
}

void TDispatcher::Close(quint64 id)
{
    for (auto it = Incoming.begin(); it != Incoming.end(); ++it) {
        if ((*it)->Id != id)
            continue;
        Claimed -= (*it)->Claimed;
        (*it)->Notifier->setEnabled(false);
        (*it)->Expiry->stop();
        Graveyard.push_back(std::move((*it)->Notifier));
        Graveyard.push_back(std::move((*it)->Expiry));
        ::close((*it)->Fd);
        Incoming.erase(it);
        // A descriptor is free again.
        ResumeAccepting();
        return;
    }
}

void TDispatcher::ReadFrom(quint64 id)
{
    Bury();
    auto incoming = FindIncoming(id);
    if (!incoming || incoming->Dispatching)
        return;
    TFrameReader &reader = incoming->Reader;
    while (reader.State() == TFrameReader::TState::Reading) {
        static char chunk[ReadChunkSize];
        const ssize_t got =
            ::recv(incoming->Fd, chunk, qMin<qint64>(reader.Missing(), ReadChunkSize), 0);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        if (got <= 0) {
            // End of data before a complete frame: a liveness probe when nothing came at all,
            // a truncated frame otherwise. Neither is dispatched.
            if (reader.Buffered() > 0)
                qWarning("WindowMessages: truncated frame refused");
            Close(id);
            return;
        }
        const bool hadHeader = reader.HeaderRead();
        reader.Feed(chunk, got);
        if (reader.State() == TFrameReader::TState::Refused) {
            qWarning("WindowMessages: malformed or oversized frame refused");
            Close(id);
            return;
        }
        if (!hadHeader && reader.HeaderRead()) {
            const qint64 length = reader.Header().Length;
            if (Claimed + length > MaxBufferedBytes) {
                qWarning("WindowMessages: frame refused, too many bytes are buffered already");
                Close(id);
                return;
            }
            incoming->Claimed = length;
            Claimed += length;
        }
    }
    if (DispatchDepth >= MaxNestedDispatch) {
        // Too deep inside waiting sends: the request waits until one of them returns.
        incoming->Notifier->setEnabled(false);
        Deferred.push_back(id);
        return;
    }
    Dispatch(incoming);
}

void TDispatcher::Dispatch(const std::shared_ptr<TIncoming> &incoming)
{
    incoming->Dispatching = true;
    incoming->Notifier->setEnabled(false);
    incoming->Expiry->stop();
    TWindowMessage message;
    message.Msg = incoming->Reader.Header().Msg;
    message.Sender = incoming->Reader.Header().Sender;
    message.DataId = incoming->Reader.Header().DataId;
    message.Data = incoming->Reader.Data();
    incoming->Reader = TFrameReader(incoming->Window, MaxBlockSize);
    Claimed -= incoming->Claimed;
    incoming->Claimed = 0;

    quint32 status = AnswerNoWindow;
    qint32 result = 0;
    ++Dispatched;
    if (TWindow *window = FindWindow(incoming->Window)) {
        status = AnswerHandled;
        // The procedure may destroy its own window or run nested sends; keep a copy of it.
        const TWindowProc proc = window->Proc;
        ++DispatchDepth;
        try {
            result = proc(message);
        } catch (const std::exception &error) {
            qWarning("WindowMessages: window procedure failed: %s", error.what());
            result = 0;
        }
        --DispatchDepth;
    }
    const QByteArray answer = EncodeAnswer(status, result);
    ::send(incoming->Fd, answer.constData(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    Close(incoming->Id);
    // Requests that waited for the nesting to go down are handled from the event loop; a send
    // waiting further out handles them in its own loop.
    if (!Deferred.empty() && DispatchDepth < MaxNestedDispatch)
        QTimer::singleShot(0, [this] {
            while (DispatchDeferred()) {
            }
        });
}

bool TDispatcher::DispatchDeferred()
{
    while (!Deferred.empty() && DispatchDepth < MaxNestedDispatch) {
        const quint64 id = Deferred.front();
        Deferred.erase(Deferred.begin());
        if (auto incoming = FindIncoming(id)) {
            Dispatch(incoming);
            return true;
        }
    }
    return false;
}

int TDispatcher::PumpOnce(int timeoutMs, int extraFd, short extraEvents)
{
    Bury();
    // Deep inside nested sends only the send's own connection is watched; requests to our
    // windows wait until a send returns.
    const bool serve = DispatchDepth < MaxNestedDispatch;
    if (serve && DispatchDeferred())
        return HandledOwn;
    std::vector<pollfd> fds;
    if (extraFd >= 0)
        fds.push_back({extraFd, extraEvents, 0});
    // Remember what each descriptor stood for: a handler below may change the tables.
    std::vector<quint32> listeners;
    std::vector<quint64> connections;
    if (serve) {
        for (auto &window : Windows)
            if (!window->AcceptPaused) {
                fds.push_back({window->ListenFd, POLLIN, 0});
                listeners.push_back(window->Handle);
            }
        for (auto &incoming : Incoming)
            if (!incoming->Dispatching && incoming->Notifier->isEnabled()) {
                fds.push_back({incoming->Fd, POLLIN, 0});
                connections.push_back(incoming->Id);
            }
    }

    const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
    if (ready <= 0)
        return NothingHappened;
    std::size_t index = 0;
    if (extraFd >= 0) {
        if (fds[0].revents)
            return fds[0].revents;
        index = 1;
    }
    for (std::size_t i = 0; i < listeners.size(); ++i, ++index)
        if (fds[index].revents) {
            AcceptOn(listeners[i]);
            return HandledOwn;
        }
    for (std::size_t i = 0; i < connections.size(); ++i, ++index)
        if (fds[index].revents) {
            ReadFrom(connections[i]);
            return HandledOwn;
        }
    return NothingHappened;
}

bool WriteInfoFile(const TWindow &window)
{
    const QByteArray text = window.ClassName.toUtf8() + '\n' + window.WindowName.toUtf8() + '\n' +
                            QByteArray::number(::getpid()) + '\n';
    return WriteFileSafely(window.InfoPath, text, TWriteScope::OwnFolder).isEmpty();
}

struct TWindowInfo
{
    QString ClassName;
    QString WindowName;
    qint64 Pid = 0;
};

// Only a regular file is read: opened without following a link and without waiting (a pipe
// put there would block the open for ever), then checked through its descriptor.
bool ReadInfoFile(const QString &path, TWindowInfo *info)
{
    constexpr qsizetype MaxInfoSize = 64 * 1024;
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status;
    QByteArray text;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::getuid()) {
        text.resize(MaxInfoSize);
        qsizetype filled = 0;
        for (;;) {
            const ssize_t got = ::read(fd, text.data() + filled, size_t(MaxInfoSize - filled));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            filled += got;
            if (filled == MaxInfoSize)
                break;
        }
        text.truncate(filled);
    }
    ::close(fd);
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 3)
        return false;
    info->ClassName = QString::fromUtf8(lines[0]);
    info->WindowName = QString::fromUtf8(lines[1]);
    info->Pid = lines[2].toLongLong();
    return true;
}

bool ProcessIsGone(qint64 pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Binds and listens on the socket of a fresh handle; returns the listening descriptor.
int ListenOnFreshHandle(const QString &directory, quint32 *handle, QString *error)
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        quint32 candidate = QRandomGenerator::global()->generate();
        if (candidate == 0 || TDispatcher::Instance().FindWindow(candidate))
            continue;
        sockaddr_un address;
        if (!FillAddress(directory + QLatin1Char('/') + HandleName(candidate), &address)) {
            *error = QStringLiteral("socket directory path is too long");
            return -1;
        }
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            *error = ErrnoText(errno);
            return -1;
        }
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0 &&
            ::listen(fd, 64) == 0) {
            *handle = candidate;
            return fd;
        }
        const int bindError = errno;
        ::close(fd);
        if (bindError != EADDRINUSE) {
            *error = ErrnoText(bindError);
            return -1;
        }
    }
    *error = QStringLiteral("no free window handle");
    return -1;
}

// Connects to a window's socket without blocking; returns the descriptor, or -1 when no window
// listens there or when its queue of new connections is full (*queueFull is set then).
int ConnectTo(quint32 handle, bool *queueFull)
{
    *queueFull = false;
    QString directory;
    QString error;
    if (handle == 0 || !FindDirectory(&directory))
        return -1;
    sockaddr_un address;
    if (!FillAddress(directory + QLatin1Char('/') + HandleName(handle), &address))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0)
        return fd;
    // A local socket is never half connected: EAGAIN means the listener's queue is full and
    // the connection has to be tried again.
    *queueFull = errno == EAGAIN;
    ::close(fd);
    return -1;
}

} // namespace

// --- public interface -------------------------------------------------------------------------

bool EnsurePrivateDirectoryUnder(const QString &parent, QString *directory, QString *error)
{
    return PrivateDirectoryUnder(parent, true, directory, error);
}

bool FindPrivateDirectoryUnder(const QString &parent, QString *directory)
{
    QString error;
    return PrivateDirectoryUnder(parent, false, directory, &error);
}

bool EnsureDirectory(QString *directory, QString *error)
{
    return UserDirectory(true, directory, error);
}

bool FindDirectory(QString *directory)
{
    QString error;
    return UserDirectory(false, directory, &error);
}

qint64 BufferedBytes()
{
    return TDispatcher::Instance().Claimed;
}

int ConnectionCount(quint32 handle)
{
    return TDispatcher::Instance().CountIncoming(handle);
}

bool RegisterWindowClass(const QString &className, QString *error)
{
    QString directory;
    if (className.isEmpty()) {
        *error = QStringLiteral("empty window class name");
        return false;
    }
    if (!EnsureDirectory(&directory, error))
        return false;
    ++TDispatcher::Instance().Classes[className];
    return true;
}

void UnregisterWindowClass(const QString &className)
{
    auto &classes = TDispatcher::Instance().Classes;
    auto it = classes.find(className);
    if (it != classes.end() && --it.value() <= 0)
        classes.erase(it);
}

bool IsClassRegistered(const QString &className)
{
    return TDispatcher::Instance().Classes.contains(className);
}

quint32 CreateMessageWindow(const QString &className, const QString &windowName, TWindowProc proc,
                            QString *error)
{
    TDispatcher &dispatcher = TDispatcher::Instance();
    QString directory;
    if (!dispatcher.Classes.contains(className)) {
        *error = QStringLiteral("window class %1 is not registered").arg(className);
        return 0;
    }
    if (!EnsureDirectory(&directory, error))
        return 0;
    auto window = std::make_unique<TWindow>();
    window->ListenFd = ListenOnFreshHandle(directory, &window->Handle, error);
    if (window->ListenFd < 0)
        return 0;
    window->ClassName = className;
    window->WindowName = windowName;
    window->Proc = std::move(proc);
    window->SocketPath = directory + QLatin1Char('/') + HandleName(window->Handle);
    window->InfoPath = window->SocketPath + QStringLiteral(".win");
    if (!WriteInfoFile(*window)) {
        *error = QStringLiteral("cannot write %1").arg(window->InfoPath);
        ::close(window->ListenFd);
        QFile::remove(window->SocketPath);
        return 0;
    }
    window->Notifier = std::make_unique<QSocketNotifier>(window->ListenFd, QSocketNotifier::Read);
    const quint32 handle = window->Handle;
    QObject::connect(window->Notifier.get(), &QSocketNotifier::activated,
                     [handle] { TDispatcher::Instance().AcceptOn(handle); });
    dispatcher.Windows.push_back(std::move(window));
    return handle;
}

void DestroyMessageWindow(quint32 handle)
{
    auto &windows = TDispatcher::Instance().Windows;
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        if ((*it)->Handle != handle)
            continue;
        std::unique_ptr<TWindow> window = std::move(*it);
        windows.erase(it);
        window->Notifier.reset();
        ::close(window->ListenFd);
        QFile::remove(window->InfoPath);
        QFile::remove(window->SocketPath);
        return;
    }
}

quint32 FindMessageWindow(const QString &className, const QString &windowName)
{
    // Looking for a window makes no directory: where there is none, there is no window.
    QString directory;
    if (!FindDirectory(&directory))
        return 0;
    const QDir dir(directory);
    const QStringList entries = dir.entryList({QStringLiteral("*.win")}, QDir::Files);
    for (const QString &entry : entries) {
        TWindowInfo info;
        if (!ReadInfoFile(dir.filePath(entry), &info))
            continue;
        bool ok = false;
        const quint32 handle = entry.chopped(4).toUInt(&ok, 16);
        if (!ok || handle == 0)
            continue;
        if (ProcessIsGone(info.Pid)) {
            // Left behind by a process that died without destroying its window.
            QFile::remove(dir.filePath(entry));
            QFile::remove(dir.filePath(entry.chopped(4)));
            continue;
        }
        if (info.ClassName == className && info.WindowName == windowName && IsWindow(handle))
            return handle;
    }
    return 0;
}

bool IsWindow(quint32 handle)
{
    if (handle == 0)
        return false;
    if (TDispatcher::Instance().FindWindow(handle))
        return true;
    bool queueFull = false;
    const int fd = ConnectTo(handle, &queueFull);
    if (fd < 0)
        return queueFull;
    ::close(fd);
    return true;
}

namespace {

// Writes the frame and reads the answer, handling this process's own windows meanwhile.
TSendResult ExchangeFrame(int fd, const QByteArray &frame, qint32 *result)
{
    TDispatcher &dispatcher = TDispatcher::Instance();
    qint64 written = 0;
    QByteArray answer;
    quint64 handled = dispatcher.Dispatched;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    while (sinceProgress.elapsed() < SendTimeout()) {
        const bool writing = written < frame.size();
        const int left = int(qMax<qint64>(0, SendTimeout() - sinceProgress.elapsed()));
        const int events = dispatcher.PumpOnce(left, fd, writing ? POLLOUT : POLLIN);
        if (events == NothingHappened)
            continue;
        if (events == HandledOwn) {
            // Handling a request to our own windows counts as progress: the peer may be waiting
            // on it. Accepting connections or reading parts of frames does not, so that nobody
            // can keep a send waiting by trickling bytes at us.
            if (dispatcher.Dispatched != handled) {
                handled = dispatcher.Dispatched;
                sinceProgress.restart();
            }
            continue;
        }
        if (writing) {
            const ssize_t sent = ::send(fd, frame.constData() + written, frame.size() - written,
                                        MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                return TSendResult::Refused;
            if (sent > 0) {
                written += sent;
                sinceProgress.restart();
            }
            continue;
        }
        char buffer[AnswerSize];
        const ssize_t got = ::recv(fd, buffer, AnswerSize - answer.size(), MSG_DONTWAIT);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            continue;
        if (got <= 0)
            return TSendResult::Refused;
        answer.append(buffer, got);
        if (answer.size() < AnswerSize)
            continue;
        TAnswer decoded;
        if (!DecodeAnswer(answer.constData(), &decoded))
            return TSendResult::Refused;
        if (decoded.Status != AnswerHandled)
            return TSendResult::NoWindow;
        if (result)
            *result = decoded.Result;
        return TSendResult::Handled;
    }
    return TSendResult::TimedOut;
}

} // namespace

TSendResult SendCopyData(quint32 from, quint32 to, quint32 dataId, const QByteArray &data,
                         qint32 *result)
{
    if (result)
        *result = 0;
    if (data.size() > MaxBlockSize)
        return TSendResult::Refused;
    // A full queue of new connections is waited out like a peer that does not read, handling
    // our own windows' messages meanwhile.
    TDispatcher &dispatcher = TDispatcher::Instance();
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    bool queueFull = false;
    int fd = ConnectTo(to, &queueFull);
    while (fd < 0 && queueFull) {
        if (sinceProgress.elapsed() >= SendTimeout())
            return TSendResult::TimedOut;
        const quint64 handled = dispatcher.Dispatched;
        if (dispatcher.PumpOnce(ConnectRetryMs) == HandledOwn && dispatcher.Dispatched != handled)
            sinceProgress.restart();
        fd = ConnectTo(to, &queueFull);
    }
    if (fd < 0)
        return TSendResult::NoWindow;
    if (!PeerIsSameUser(fd)) {
        qWarning("WindowMessages: window %08x runs as another user; nothing sent", to);
        ::close(fd);
        return TSendResult::Refused;
    }
    const TSendResult outcome = ExchangeFrame(fd, EncodeRequest(from, to, dataId, data), result);
    ::close(fd);
    return outcome;
}

int SendTimeout()
{
    int &timeout = TDispatcher::Instance().TimeoutMs;
    if (timeout < 0) {
        bool ok = false;
        const int configured = qEnvironmentVariableIntValue(TimeoutVariable, &ok);
        timeout = ok && configured > 0 ? configured : DefaultSendTimeoutMs;
    }
    return timeout;
}

void SetSendTimeout(int milliseconds)
{
    TDispatcher::Instance().TimeoutMs = qMax(1, milliseconds);
}

} // namespace WindowMessages
