#pragma once
// The desktop shell: open a web address with the user's default handler, or start a program with
// parameters. Results follow the convention the callers test against: a value greater than 32 is
// success, 32 or less names the failure (the ShellErr* codes below).
//
// Every request goes through one replaceable handler, so tests can watch what would be opened
// or started without a browser or a child process ever appearing.
#include <QString>
#include <functional>

constexpr int ShellSuccess = 42;
constexpr int ShellErrFileNotFound = 2;
constexpr int ShellErrPathNotFound = 3;
constexpr int ShellErrAccessDenied = 5;
constexpr int ShellErrBadFormat = 11;
constexpr int ShellErrNoAssociation = 31;

// True for the results that mean the request was carried out.
constexpr bool ShellSucceeded(int result)
{
    return result > 32;
}

struct TShellRequest
{
    enum TKind { skOpenAddress, skStartProgram };
    TKind Kind = skOpenAddress;
    QString File;       // the web address or the program file
    QString Parameters; // command-line parameters of a program; empty for an address
};

using TShellHandler = std::function<int(const TShellRequest &request)>;

// Opens a web address with the desktop's default handler.
int ShellOpenAddress(const QString &address);

// Starts a program detached from this process. Parameters are split like a command line
// (blanks separate, double quotes group).
int ShellStartProgram(const QString &program, const QString &parameters);

// What the shell does when no handler is installed: the real desktop and process start.
int ShellDefaultHandler(const TShellRequest &request);

// Installs a handler for every later request (an empty one restores the default); returns the
// handler it replaces.
TShellHandler SetShellHandler(TShellHandler handler);

// Installs a handler for the lifetime of the object, then puts the previous one back.
class TScopedShellHandler
{
public:
    explicit TScopedShellHandler(TShellHandler handler)
        : previous_(SetShellHandler(std::move(handler)))
    {
    }
    ~TScopedShellHandler() { SetShellHandler(std::move(previous_)); }
    TScopedShellHandler(const TScopedShellHandler &) = delete;
    TScopedShellHandler &operator=(const TScopedShellHandler &) = delete;

private:
    TShellHandler previous_;
};
