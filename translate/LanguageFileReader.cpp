// Reading the language file from disk: only a regular file of bounded size, opened so that a pipe
// or device named like the language file can neither block the start nor feed it without end.
#include "translate/ChunkedRead.h"
#include "translate/Lingovox2000.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes a file descriptor when it goes out of scope.
class TDescriptor
{
public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    ~TDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TDescriptor(const TDescriptor &) = delete;
    TDescriptor &operator=(const TDescriptor &) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Reads up to `limit` bytes; stops early at end of file. False with errno set on a read error.
bool ReadUpTo(int fd, qint64 limit, QByteArray &data)
{
    return ReadInChunks(limit, data, [fd](char *buffer, qint64 wanted) {
        ssize_t got;
        do
            got = ::read(fd, buffer, static_cast<size_t>(wanted));
        while (got < 0 && errno == EINTR);
        return static_cast<qint64>(got);
    });
}

} // namespace

bool TLingovox2000::LoadLanguageFile(const QString &path)
{
    ClearDictionary();
    lastError_.clear();
    lastFileName_ = path;
    const QByteArray name = QFile::encodeName(path);
    // The type is looked at before opening, because opening some devices already does something;
    // and again on the open file, which is the one read even if the name changed in between.
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0) {
        if (errno != ENOENT)
            Refuse(SystemErrorText(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        Refuse(QStringLiteral("it is not a regular file"));
        return false;
    }
    const TDescriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0) {
        Refuse(SystemErrorText(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        Refuse(QStringLiteral("it is not a regular file"));
        return false;
    }
    if (info.st_size > MaxFileSize) {
        Refuse(QStringLiteral("it is larger than %1 bytes").arg(MaxFileSize));
        return false;
    }
    // One byte more than allowed: a file that grows while it is read is caught as too large.
    QByteArray data;
    if (!ReadUpTo(fd.Get(), MaxFileSize + 1, data)) {
        Refuse(SystemErrorText(errno));
        return false;
    }
    LoadBytes(std::move(data));
    return lastError_.isEmpty();
}
