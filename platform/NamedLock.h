#pragma once
// A named single-instance lock that dies with its process: an flock on a file in the per-user
// message directory. A crashed holder never leaves a stale lock behind, because the kernel
// releases the flock when the process ends.
//
// While a lock is held, its directory carries a shared flock too: cleaners of shared temporary
// folders leave a locked directory alone, so the lock file is not removed under its holder.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

class TNamedLock
{
public:
    enum class TResult { Acquired, HeldElsewhere, Failed };

    explicit TNamedLock(const QString &name);
    ~TNamedLock();
    TNamedLock(const TNamedLock &) = delete;
    TNamedLock &operator=(const TNamedLock &) = delete;

    // Takes the lock without waiting. HeldElsewhere when another holder (any process, or
    // another TNamedLock of this process) has it.
    TResult TryAcquire();
    void Release();
    bool IsHeld() const { return fd_ >= 0; }
    // A non-zero number standing for the held lock; 0 when not held.
    quint32 Handle() const { return fd_ >= 0 ? quint32(fd_) : 0; }
    // Reason of the last Failed result.
    QString ErrorString() const { return error_; }

    // While the lock is held: leaves a short note (at most MaxNoteSize bytes) in the lock file for
    // those who find the lock held, such as where to reach the holder. False when not held or
    // not written.
    bool SetNote(const QByteArray &note);
    // The note of whoever holds (or last held) the lock; empty when there is none or the lock
    // file is not a regular file of this user. Never waits and never makes the directory.
    QByteArray Note() const;
    static constexpr qsizetype MaxNoteSize = 256;

    // The lock file's name for a lock name: characters other than letters, digits, '.', '_' and
    // '-' are written as %XX, so that any name maps to one plain file.
    static QString FileNameFor(const QString &name);

private:
    QString name_;
    QString error_;
    int fd_ = -1;
    int directoryFd_ = -1;
};
