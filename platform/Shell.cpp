#include "platform/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

TShellHandler &InstalledHandler()
{
    static TShellHandler handler;
    return handler;
}

int Dispatch(const TShellRequest &request)
{
    const TShellHandler &handler = InstalledHandler();
    return handler ? handler(request) : ShellDefaultHandler(request);
}

int OpenWithDesktop(const QString &address)
{
    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return ShellErrFileNotFound;
    return QDesktopServices::openUrl(url) ? ShellSuccess : ShellErrNoAssociation;
}

// The program file that would run, or the failure code when there is none. A bare name is looked
// up on PATH, as a shell would; a name with a directory is taken as it stands.
int ResolveProgram(const QString &program, QString &resolved)
{
    if (!program.contains(QLatin1Char('/'))) {
        resolved = QStandardPaths::findExecutable(program);
        return resolved.isEmpty() ? ShellErrFileNotFound : ShellSuccess;
    }
    const QFileInfo file(program);
    if (!file.dir().exists())
        return ShellErrPathNotFound;
    if (!file.exists())
        return ShellErrFileNotFound;
    if (!file.isFile() || !file.isExecutable())
        return ShellErrAccessDenied;
    resolved = file.absoluteFilePath();
    return ShellSuccess;
}

int StartDetached(const QString &program, const QString &parameters)
{
    QString resolved;
    const int found = ResolveProgram(program, resolved);
    if (!ShellSucceeded(found))
        return found;
    // A file that has the executable bit but is neither a binary nor a script fails to start.
    return QProcess::startDetached(resolved, QProcess::splitCommand(parameters))
               ? ShellSuccess
               : ShellErrBadFormat;
}

} // namespace

int ShellDefaultHandler(const TShellRequest &request)
{
    if (request.File.isEmpty())
        return ShellErrFileNotFound;
    switch (request.Kind) {
    case TShellRequest::skOpenAddress:
        return OpenWithDesktop(request.File);
    case TShellRequest::skStartProgram:
        return StartDetached(request.File, request.Parameters);
    }
    return ShellErrBadFormat;
}

int ShellOpenAddress(const QString &address)
{
    return Dispatch({TShellRequest::skOpenAddress, address, QString()});
}

int ShellStartProgram(const QString &program, const QString &parameters)
{
    return Dispatch({TShellRequest::skStartProgram, program, parameters});
}

TShellHandler SetShellHandler(TShellHandler handler)
{
    TShellHandler previous = std::move(InstalledHandler());
    InstalledHandler() = std::move(handler);
    return previous;
}
