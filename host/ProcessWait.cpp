// Waiting for a process that the host started for us.
#include "host/QuorlinDemon.h"

#include <cerrno>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A descriptor that becomes readable when the process ends, whoever its parent is.
int OpenProcess(pid_t pid)
{
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

} // namespace

bool WaitForProcessEnd(qint64 pid, qint32 *exitCode)
{
    if (pid <= 0)
        return false;
    int status = 0;
    pid_t waited;
    do
        waited = ::waitpid(static_cast<pid_t>(pid), &status, 0);
    while (waited < 0 && errno == EINTR);
    if (waited == pid) {
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }
    // Not a child of ours: only its end can be seen, not its exit code.
    const int fd = OpenProcess(static_cast<pid_t>(pid));
    if (fd < 0) {
        if (errno != ESRCH)
            return false;
        // Already gone before we could look: it has ended.
        *exitCode = TkdbDemonClient::ExitCodeUnknown;
        return true;
    }
    pollfd ended{fd, POLLIN, 0};
    int ready;
    do
        ready = ::poll(&ended, 1, -1);
    while (ready < 0 && errno == EINTR);
    ::close(fd);
    *exitCode = TkdbDemonClient::ExitCodeUnknown;
    return ready > 0;
}
