#include "platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int TemporaryNameAttempts = 16;
// No target file yet, so no permissions to keep.
constexpr mode_t NoMode = mode_t(-1);

QString SystemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

class TDescriptor
{
public:
    explicit TDescriptor(int fd = -1) : fd_(fd) {}
    ~TDescriptor() { Close(); }
    TDescriptor(const TDescriptor &) = delete;
    TDescriptor &operator=(const TDescriptor &) = delete;
    int Get() const { return fd_; }
    // Closes now and tells whether the close reported an error (a late write error shows here).
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const QByteArray &data)
{
    const char *next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

// A temporary whose writer is gone: the process id after the prefix names no running process.
// A process of another user counts as running (kill answers EPERM then).
bool IsStrayTemporary(const QByteArray &rest)
{
    const qsizetype dash = rest.indexOf('-');
    bool ok = false;
    const long pid = rest.left(dash).toLong(&ok);
    if (!ok || pid <= 0)
        return true;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

void RemoveStrayTemporaries(int folder, const QByteArray &prefix)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix) || !IsStrayTemporary(name.mid(prefix.size())))
            continue;
        struct stat info = {};
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

// Creates a new temporary file in the folder; its name is returned in `name`.
int CreateTemporary(int folder, const QByteArray &prefix, QByteArray &name)
{
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        name = prefix + QByteArray::number(qint64(::getpid())) + '-' +
               QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::openat(folder, name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Checks what stands at the target name now; `mode` receives the permissions of a file there.
QString CheckTarget(int folder, const QByteArray &name, TWriteScope scope, mode_t &mode)
{
    struct stat info = {};
    if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? QString() : SystemErrorText(errno);
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("it is a symbolic link");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("it is not a regular file");
    if (scope == TWriteScope::OwnFolder && info.st_uid != ::geteuid())
        return QStringLiteral("it belongs to another user");
    // The rename would replace it, though the user (root included) marked it unwritable.
    if ((info.st_mode & 0222) == 0 ||
        ::faccessat(folder, name.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
        return QStringLiteral("it is read-only");
    mode = info.st_mode & 0777;
    return QString();
}

// A folder of the user that nobody else may change, except under the sticky bit (then nobody
// else may remove or rename the user's files in it).
QString CheckOwnFolder(const struct stat &info)
{
    if (info.st_uid != ::geteuid())
        return QStringLiteral("its folder belongs to another user");
    // Anyone who may change the folder could swap the temporary for a file of theirs before
    // the rename.
    if (info.st_mode & S_ISVTX)
        return QString();
    if (info.st_mode & S_IWOTH)
        return QStringLiteral("its folder can be changed by every user");
    if (info.st_mode & S_IWGRP)
        return QStringLiteral("its folder can be changed by the users of its group");
    return QString();
}

// A replaced file keeps its permissions; a new one gets the usual ones for the umask. Every
// write is checked, then the data is flushed to the disk: a full disk may show only there.
QString WriteTemporary(int fd, const QByteArray &data, mode_t mode)
{
    if (mode != NoMode && ::fchmod(fd, mode) != 0)
        return SystemErrorText(errno);
    if (!WriteAll(fd, data) || ::fsync(fd) != 0)
        return SystemErrorText(errno);
    return QString();
}

// U+FFFD stands for bytes of a name that were not valid text; the name it makes is another one.
bool HoldsReplacementCharacter(const QString &text)
{
    return text.contains(QChar(QChar::ReplacementCharacter));
}

} // namespace

QString SafeFileTemporaryPrefix(const QString &fileName)
{
    return QLatin1Char('.') + fileName + QStringLiteral(".tmp-");
}

QString WriteFileSafely(const QString &path, const QByteArray &data, TWriteScope scope)
{
    if (HoldsReplacementCharacter(path))
        return QStringLiteral("its name is not valid text (it holds U+FFFD)");
    const QFileInfo file(path);
    const QByteArray name = QFile::encodeName(file.fileName());
    if (name.isEmpty())
        return QStringLiteral("no file name given");
    const TDescriptor folder(::open(QFile::encodeName(file.absolutePath()).constData(),
                                    O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat info = {};
    if (folder.Get() < 0 || ::fstat(folder.Get(), &info) != 0)
        return SystemErrorText(errno);
    QString error = scope == TWriteScope::OwnFolder ? CheckOwnFolder(info) : QString();
    if (!error.isEmpty())
        return error;

    const QByteArray prefix = QFile::encodeName(SafeFileTemporaryPrefix(file.fileName()));
    RemoveStrayTemporaries(folder.Get(), prefix);
    mode_t mode = NoMode;
    error = CheckTarget(folder.Get(), name, scope, mode);
    if (!error.isEmpty())
        return error;

    QByteArray temporaryName;
    TDescriptor temporary(CreateTemporary(folder.Get(), prefix, temporaryName));
    if (temporary.Get() < 0)
        return SystemErrorText(errno);
    error = WriteTemporary(temporary.Get(), data, mode);
    if (error.isEmpty() && !temporary.Close())
        error = SystemErrorText(errno);
    // The rename replaces whatever is at the name by now, a link planted since the check
    // included, without following it.
    if (error.isEmpty() &&
        ::renameat(folder.Get(), temporaryName.constData(), folder.Get(), name.constData()) != 0)
        error = SystemErrorText(errno);
    if (!error.isEmpty()) {
        ::unlinkat(folder.Get(), temporaryName.constData(), 0);
        return error;
    }
    // The new name on the disk too; the file is in place already, so a failure here is no
    // failure of the write.
    ::fsync(folder.Get());
    return QString();
}
