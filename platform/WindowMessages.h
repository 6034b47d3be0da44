#pragma once
// Hidden message windows and synchronous copy-data messages between processes.
//
// A message window is a listening local socket in a per-user directory that only its owner can
// enter, plus a small description file that names its class and window name, so that other
// processes can find it. A handle is a non-zero 32-bit number; the socket of window h is the
// file "%08x" of h in that directory.
//
// Sending is synchronous: SendCopyData returns when the target's window procedure has handled
// the block. While it waits, the sender keeps handling blocks addressed to its own windows (that
// is how replies arrive), so window procedures may run nested inside a send. A target that does
// not answer within SendTimeout() is given up on.
//
// Every frame is length-checked before anything is allocated: a garbage, truncated or oversized
// frame is refused and its connection closed, never dispatched. Both ends of a connection check
// that the other runs as the same user. Connections, buffered bytes and nesting are bounded
// (see the limits below), so that no peer can starve a window or exhaust the process.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

constexpr quint32 WM_COPYDATA = 0x004A;

// One message delivered to a window procedure. Only copy-data blocks travel between processes.
struct TWindowMessage
{
    quint32 Msg = WM_COPYDATA;
    quint32 Sender = 0; // the sending window's handle
    quint32 DataId = 0; // the copy-data block's identifier
    QByteArray Data;
};

// A window procedure; its result is handed back to the sender. Exceptions thrown by it are
// caught and reported as a warning; the sender then sees the result 0.
using TWindowProc = std::function<qint32(const TWindowMessage &)>;

namespace WindowMessages {

// Largest copy-data block accepted on the wire.
constexpr qint64 MaxBlockSize = 64 * 1024 * 1024;
// Bytes that unfinished incoming frames of this process may hold together, counted by the
// lengths their headers announce: a frame that would go beyond is refused at its header. One
// largest block always fits.
constexpr qint64 MaxBufferedBytes = 96 * 1024 * 1024;
// Open incoming connections per window. A new connection beyond closes the window's oldest
// connection that is not being handled, so idle peers cannot lock others out.
constexpr int MaxConnectionsPerWindow = 32;
// Window procedures running nested inside waiting sends. Beyond, requests wait until a send
// returns.
constexpr int MaxNestedDispatch = 16;
// When no descriptor is left for a new connection and none can be freed, accepting pauses this
// long (or until a connection closes) instead of retrying at once.
constexpr int AcceptPauseMs = 200;

// Environment variable that overrides the per-user socket directory (tests use their own).
constexpr const char *DirectoryVariable = "LUMERA_WM_DIR";
// Environment variable that sets the send timeout in milliseconds.
constexpr const char *TimeoutVariable = "LUMERA_WM_SEND_TIMEOUT_MS";
// A send gives up when its peer makes no progress for this long: does not take the frame, does
// not answer, and sends us nothing to handle meanwhile.
constexpr int DefaultSendTimeoutMs = 5000;

// The per-user socket directory, created with mode 0700 when missing. Returns false with a
// reason when it cannot be used (not a directory, owned by someone else, open to others).
//
// The directory is $XDG_RUNTIME_DIR/lumera-wm when that variable is set. Otherwise it is
// /tmp/lumera-wm-<uid>; when that name is taken by something that is not a plain directory of
// this user (another user's directory, a symbolic link, a file), the first usable one of
// /tmp/lumera-wm-<uid>.1 to .15 is taken instead, so that every process of the user still finds
// the same one. When all sixteen are taken, the first private directory of the user named
// /tmp/lumera-wm-<uid>-XXXXXX (six characters) is used, or a new one of a unique name is made
// (mkdtemp), which nobody can have prepared. A directory named by LUMERA_WM_DIR is used as it
// is or refused.
bool EnsureDirectory(QString *directory, QString *error);
// The directory EnsureDirectory would use when it exists already; never makes one. False when
// there is none (then there is no window to find either).
bool FindDirectory(QString *directory);
// The same rules below another folder than /tmp, for tests.
bool EnsurePrivateDirectoryUnder(const QString &parent, QString *directory, QString *error);
bool FindPrivateDirectoryUnder(const QString &parent, QString *directory);

// Incoming frames of this process not yet complete, with the bytes their headers announce.
qint64 BufferedBytes();
// Open incoming connections of one window of this process.
int ConnectionCount(quint32 handle);

// Window classes are counted per process: registering a class twice succeeds, and it stays
// registered until unregistered as often.
bool RegisterWindowClass(const QString &className, QString *error);
void UnregisterWindowClass(const QString &className);
bool IsClassRegistered(const QString &className);

// Creates a hidden message window of a registered class; 0 with a reason on failure.
quint32 CreateMessageWindow(const QString &className, const QString &windowName, TWindowProc proc,
                            QString *error);
// Destroys a window of this process; safe to call from inside its own window procedure.
void DestroyMessageWindow(quint32 handle);

// The first live window with exactly this class and window name, in any process of this user;
// 0 when there is none. Only regular files of the user are read as window descriptions (a link,
// a pipe or a device of that name is passed over without waiting on it); no directory is made.
quint32 FindMessageWindow(const QString &className, const QString &windowName);

// Whether the handle names a live window (of this or another process).
bool IsWindow(quint32 handle);

enum class TSendResult {
    Handled,  // the target's window procedure ran; *result holds its answer
    NoWindow, // no live window has this handle
    Refused,  // the target closed the connection without answering, or runs as another user
    TimedOut  // the target made no progress for SendTimeout()
};

// Sends one copy-data block from window `from` to window `to` and waits for it to be handled.
// A target whose queue of new connections is full is retried until the timeout.
TSendResult SendCopyData(quint32 from, quint32 to, quint32 dataId, const QByteArray &data,
                         qint32 *result = nullptr);

// Bound on one send, in milliseconds (from the environment variable, else the default).
int SendTimeout();
void SetSendTimeout(int milliseconds);

} // namespace WindowMessages
