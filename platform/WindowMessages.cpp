#include "platform/WindowMessages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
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

// Frame of one block: magic, sender, target, message, data id, data length, then the data.
constexpr quint32 RequestMagic = 0x314D574C; // "LWM1"
constexpr quint32 AnswerMagic = 0x414D574C;  // "LWMA"
constexpr int RequestHeaderSize = 24;
constexpr int AnswerSize = 12;
constexpr qint64 ReadChunkSize = 64 * 1024;
constexpr quint32 AnswerHandled = 0;
constexpr quint32 AnswerNoWindow = 1;

void PutUInt32(char *to, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        to[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

quint32 GetUInt32(const char *from)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<quint32>(static_cast<unsigned char>(from[i])) << (8 * i);
    return value;
}

struct TRequestHeader
{
    quint32 Sender = 0;
    quint32 Target = 0;
    quint32 Msg = 0;
    quint32 DataId = 0;
    quint32 Length = 0;
};

// Validates a request header; a frame whose header fails is refused before its data is read.
bool DecodeRequestHeader(const char *bytes, TRequestHeader *header)
{
    if (GetUInt32(bytes) != RequestMagic)
        return false;
    header->Sender = GetUInt32(bytes + 4);
    header->Target = GetUInt32(bytes + 8);
    header->Msg = GetUInt32(bytes + 12);
    header->DataId = GetUInt32(bytes + 16);
    header->Length = GetUInt32(bytes + 20);
    return header->Msg == WM_COPYDATA && header->Length <= MaxBlockSize;
}

QByteArray EncodeRequest(quint32 from, quint32 to, quint32 dataId, const QByteArray &data)
{
    QByteArray frame(RequestHeaderSize, '\0');
    PutUInt32(frame.data(), RequestMagic);
    PutUInt32(frame.data() + 4, from);
    PutUInt32(frame.data() + 8, to);
    PutUInt32(frame.data() + 12, WM_COPYDATA);
    PutUInt32(frame.data() + 16, dataId);
    PutUInt32(frame.data() + 20, static_cast<quint32>(data.size()));
    return frame + data;
}

QByteArray EncodeAnswer(quint32 status, qint32 result)
{
    QByteArray answer(AnswerSize, '\0');
    PutUInt32(answer.data(), AnswerMagic);
    PutUInt32(answer.data() + 4, status);
    PutUInt32(answer.data() + 8, static_cast<quint32>(result));
    return answer;
}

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

QString DefaultDirectory()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QFile::decodeName(runtime) + QStringLiteral("/lumera-wm");
    return QStringLiteral("/tmp/lumera-wm-%1").arg(::getuid());
}

QString ConfiguredDirectory()
{
    const QByteArray overridden = qgetenv(DirectoryVariable);
    return overridden.isEmpty() ? DefaultDirectory() : QFile::decodeName(overridden);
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
};

// One accepted connection: collects one request frame, dispatches it and answers.
struct TIncoming
{
    quint64 Id = 0;
    int Fd = -1;
    quint32 Window = 0;
    QByteArray Buffer;
    TRequestHeader Header;
    bool HeaderRead = false;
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

    TWindow *FindWindow(quint32 handle)
    {
        for (auto &window : Windows)
            if (window->Handle == handle)
                return window.get();
        return nullptr;
    }

    TWindow *FindWindowByListenFd(int fd)
    {
        for (auto &window : Windows)
            if (window->ListenFd == fd)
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

    void AcceptOn(quint32 handle);
    void ReadFrom(quint64 id);
    void Close(quint64 id);
    void Dispatch(const std::shared_ptr<TIncoming> &incoming);
    // Waits at most timeoutMs for one event on this process's windows or on `extraFd` (for
    // `extraEvents`). Returns the events seen on extraFd, HandledOwn when a message of our own
    // windows was handled instead, or NothingHappened.
    int PumpOnce(int timeoutMs, int extraFd = -1, short extraEvents = 0);
};

void TDispatcher::AcceptOn(quint32 handle)
{
    TWindow *window = FindWindow(handle);
    if (!window)
        return;
    const int fd = ::accept4(window->ListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
        return;
    auto incoming = std::make_shared<TIncoming>();
    incoming->Id = NextIncomingId++;
    incoming->Fd = fd;
    incoming->Window = handle;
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

void TDispatcher::Close(quint64 id)
{
    for (auto it = Incoming.begin(); it != Incoming.end(); ++it) {
        if ((*it)->Id != id)
            continue;
        (*it)->Notifier.reset();
        ::close((*it)->Fd);
        Incoming.erase(it);
        return;
    }
}

void TDispatcher::ReadFrom(quint64 id)
{
    auto incoming = FindIncoming(id);
    if (!incoming || incoming->Dispatching)
        return;
    for (;;) {
        const qint64 wanted = incoming->HeaderRead
                                  ? RequestHeaderSize + qint64(incoming->Header.Length)
                                  : RequestHeaderSize;
        const qint64 missing = wanted - incoming->Buffer.size();
        if (missing == 0)
            break;
        const qsizetype had = incoming->Buffer.size();
        // Read in chunks, so that memory grows with the bytes that really came, not with the
        // length a peer announced.
        static char chunk[ReadChunkSize];
        const ssize_t got = ::recv(incoming->Fd, chunk, qMin<qint64>(missing, ReadChunkSize), 0);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        if (got <= 0) {
            // End of data before a complete frame: a liveness probe when nothing came at all,
            // a truncated frame otherwise. Neither is dispatched.
            if (had > 0)
                qWarning("WindowMessages: truncated frame refused");
            Close(id);
            return;
        }
        incoming->Buffer.append(chunk, got);
        if (!incoming->HeaderRead && incoming->Buffer.size() == RequestHeaderSize) {
            if (!DecodeRequestHeader(incoming->Buffer.constData(), &incoming->Header) ||
                incoming->Header.Target != incoming->Window) {
                qWarning("WindowMessages: malformed or oversized frame refused");
                Close(id);
                return;
            }
            incoming->HeaderRead = true;
        }
    }
    Dispatch(incoming);
}

void TDispatcher::Dispatch(const std::shared_ptr<TIncoming> &incoming)
{
    incoming->Dispatching = true;
    incoming->Notifier->setEnabled(false);
    TWindowMessage message;
    message.Msg = incoming->Header.Msg;
    message.Sender = incoming->Header.Sender;
    message.DataId = incoming->Header.DataId;
    message.Data = incoming->Buffer.mid(RequestHeaderSize);
    incoming->Buffer.clear();

    quint32 status = AnswerNoWindow;
    qint32 result = 0;
    if (TWindow *window = FindWindow(incoming->Window)) {
        status = AnswerHandled;
        // The procedure may destroy its own window or run nested sends; keep a copy of it.
        const TWindowProc proc = window->Proc;
        try {
            result = proc(message);
        } catch (const std::exception &error) {
            qWarning("WindowMessages: window procedure failed: %s", error.what());
            result = 0;
        }
    }
    const QByteArray answer = EncodeAnswer(status, result);
    ::send(incoming->Fd, answer.constData(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    Close(incoming->Id);
}

int TDispatcher::PumpOnce(int timeoutMs, int extraFd, short extraEvents)
{
    std::vector<pollfd> fds;
    if (extraFd >= 0)
        fds.push_back({extraFd, extraEvents, 0});
    for (auto &window : Windows)
        fds.push_back({window->ListenFd, POLLIN, 0});
    for (auto &incoming : Incoming)
        if (!incoming->Dispatching)
            fds.push_back({incoming->Fd, POLLIN, 0});
    // Remember what each descriptor stood for: a handler below may change the tables.
    std::vector<quint32> listeners;
    std::vector<quint64> connections;
    for (auto &window : Windows)
        listeners.push_back(window->Handle);
    for (auto &incoming : Incoming)
        if (!incoming->Dispatching)
            connections.push_back(incoming->Id);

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
    QSaveFile file(window.InfoPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = window.ClassName.toUtf8() + '\n' + window.WindowName.toUtf8() + '\n' +
                            QByteArray::number(::getpid()) + '\n';
    file.write(text);
    return file.commit();
}

struct TWindowInfo
{
    QString ClassName;
    QString WindowName;
    qint64 Pid = 0;
};

bool ReadInfoFile(const QString &path, TWindowInfo *info)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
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
// listens there.
int ConnectTo(quint32 handle)
{
    QString directory;
    QString error;
    if (handle == 0 || !EnsureDirectory(&directory, &error))
        return -1;
    sockaddr_un address;
    if (!FillAddress(directory + QLatin1Char('/') + HandleName(handle), &address))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // A full backlog (EAGAIN) still means that someone listens; the send loop waits for it.
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0 ||
        errno == EAGAIN || errno == EINPROGRESS)
        return fd;
    ::close(fd);
    return -1;
}

} // namespace

// --- public interface -------------------------------------------------------------------------

bool EnsureDirectory(QString *directory, QString *error)
{
    const QString path = ConfiguredDirectory();
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        *error = ErrnoText(errno);
        return false;
    }
    struct stat info;
    if (::lstat(native.constData(), &info) != 0) {
        *error = ErrnoText(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        *error = QStringLiteral("%1 is not a directory of this user").arg(path);
        return false;
    }
    if ((info.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0) {
        *error = ErrnoText(errno);
        return false;
    }
    *directory = path;
    return true;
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
    QString directory;
    QString error;
    if (!EnsureDirectory(&directory, &error))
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
    const int fd = ConnectTo(handle);
    if (fd < 0)
        return false;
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
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    while (sinceProgress.elapsed() < SendTimeout()) {
        const bool writing = written < frame.size();
        const int left = int(qMax<qint64>(0, SendTimeout() - sinceProgress.elapsed()));
        const int events = dispatcher.PumpOnce(left, fd, writing ? POLLOUT : POLLIN);
        if (events == NothingHappened)
            continue;
        if (events == HandledOwn) {
            // Handling a message of our own counts as progress: the peer may be waiting on it.
            sinceProgress.restart();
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
        if (GetUInt32(answer.constData()) != AnswerMagic)
            return TSendResult::Refused;
        if (GetUInt32(answer.constData() + 4) != AnswerHandled)
            return TSendResult::NoWindow;
        if (result)
            *result = static_cast<qint32>(GetUInt32(answer.constData() + 8));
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
    const int fd = ConnectTo(to);
    if (fd < 0)
        return TSendResult::NoWindow;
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
