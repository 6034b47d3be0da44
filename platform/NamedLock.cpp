#include "platform/NamedLock.h"

#include "platform/WindowMessages.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

TNamedLock::TNamedLock(const QString &name) : name_(name) {}

TNamedLock::~TNamedLock()
{
    Release();
}

QString TNamedLock::FileNameFor(const QString &name)
{
    QString file = QStringLiteral("lock-");
    for (const unsigned char byte : name.toUtf8()) {
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '.' || byte == '_' ||
                           byte == '-';
        if (plain)
            file += QLatin1Char(char(byte));
        else
            file += QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return file;
}

TNamedLock::TResult TNamedLock::TryAcquire()
{
    if (IsHeld())
        return TResult::Acquired;
    QString directory;
    if (!WindowMessages::EnsureDirectory(&directory, &error_))
        return TResult::Failed;
    const QByteArray path = QFile::encodeName(directory + QLatin1Char('/') + FileNameFor(name_));
    // A file removed (or replaced) between opening and locking would be locked in vain: the
    // next opener creates a new one. The lock counts only while the name still leads to it.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            return TResult::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return TResult::HeldElsewhere;
            error_ = QString::fromLocal8Bit(std::strerror(error));
            return TResult::Failed;
        }
        struct stat held;
        struct stat named;
        if (::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            fd_ = fd;
            directoryFd_ = ::open(QFile::encodeName(directory).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (directoryFd_ >= 0)
                ::flock(directoryFd_, LOCK_SH | LOCK_NB);
            return TResult::Acquired;
        }
        ::close(fd);
    }
    error_ = QStringLiteral("the lock file keeps disappearing");
    return TResult::Failed;
}

void TNamedLock::Release()
{
    if (fd_ < 0)
        return;
    // Closing the descriptor drops the flock; the file stays, so that a racing opener never
    // locks a file that is about to disappear.
    ::close(fd_);
    fd_ = -1;
    if (directoryFd_ >= 0) {
        ::close(directoryFd_);
        directoryFd_ = -1;
    }
}
