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
    // locks a file that is about to disappear. The note goes: it spoke for this holder.
    // A note that stays behind names a window that is gone by then; readers check that.
    [[maybe_unused]] const int cleared = ::ftruncate(fd_, 0);
    ::close(fd_);
    fd_ = -1;
    if (directoryFd_ >= 0) {
        ::close(directoryFd_);
        directoryFd_ = -1;
    }
}

bool TNamedLock::SetNote(const QByteArray &note)
{
    if (fd_ < 0 || note.size() > MaxNoteSize)
        return false;
    return ::ftruncate(fd_, 0) == 0 &&
           ::pwrite(fd_, note.constData(), size_t(note.size()), 0) == ssize_t(note.size());
}

QByteArray TNamedLock::Note() const
{
    QString directory;
    if (!WindowMessages::FindDirectory(&directory))
        return QByteArray();
    const QByteArray path = QFile::encodeName(directory + QLatin1Char('/') + FileNameFor(name_));
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    QByteArray note;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid()) {
        note.resize(MaxNoteSize);
        const ssize_t got = ::pread(fd, note.data(), size_t(MaxNoteSize), 0);
        note.truncate(got > 0 ? qsizetype(got) : 0);
    }
    ::close(fd);
    return note;
}
