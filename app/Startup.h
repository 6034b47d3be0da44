#pragma once
// The program's start: the spectrum window with its host client and the client's loading steps,
// the About dialog and the start-up steps of the window's first showing.
#include <QString>
#include <QStringList>
#include <memory>

class TFrmAbout;
class TFrmLumera;
class TkdbDemonClient;

struct TStartupOptions
{
    // The command line the host client reads; argument 0 is the program file, beside which the
    // language file and the icon are looked for. Empty: the program's own command line.
    QStringList Arguments;
    // The first showing of the window shows the About dialog modally and waits for it to close.
    // Pictures and tests leave it off: nothing would ever close the dialog.
    bool ShowAboutModally = true;
    // A second start while this one runs ends in the host client's loading steps. A picture made
    // without a display is no second instance of the interactive program, so it turns this off.
    bool SingleInstance = true;
    // The host client gets its message window (through which a host or a later start reaches
    // this one). A picture run needs none, and so no message directory either.
    bool MessageWindow = true;
    // The About dialog is created (and filled at the first showing). A picture of the window
    // alone leaves it out: nothing would show it, and it is not part of the window's picture.
    bool AboutDialog = true;
    // The language file named on the command line (already checked). Empty: the file beside
    // the program, else the shipped one of the user's locale, else the shipped English one.
    QString LanguageFile;
};

// The main window with its host client and the About dialog, built in start-up order. The
// window owns the client and the dialog.
class TLumeraStartup
{
public:
    // Creates the main window and its host client, runs the client's loading steps (host
    // connection, language file, translation of the window, single-instance rule; a second
    // instance ends the process there) and creates the About dialog. Raises EDocenta when the
    // client cannot load.
    explicit TLumeraStartup(const TStartupOptions &options = {});
    ~TLumeraStartup();
    TLumeraStartup(const TLumeraStartup &) = delete;
    TLumeraStartup &operator=(const TLumeraStartup &) = delete;

    TFrmLumera &FrmLumera() const { return *frmLumera_; }
    // Only with TStartupOptions::AboutDialog.
    TFrmAbout &FrmAbout() const { return *frmAbout_; }
    TkdbDemonClient &Client() const { return *client_; }
    // Set once the host client is gone (a quit message ends it at any time, even inside the
    // modal About dialog, which it then closes): the program ends instead of running on.
    bool ClientGone() const { return clientGone_; }

    // What the window's first showing does before its display set-up: the icon, the About
    // dialog's texts and translation, and (when asked for) the modal About dialog.
    void RunShowSteps();

    // Loads the icon the language file names from the work area (fetching it from the host
    // first when the client works with one) into the application, the window and the About
    // dialog. Returns whether an icon was loaded; without one every icon stays as it was.
    bool LoadIcon();

private:
    QString Translate(const QString &key);
    void FetchIconFromHost(const QString &iconName, const QString &target);

    TStartupOptions options_;
    std::unique_ptr<TFrmLumera> frmLumera_;
    TkdbDemonClient *client_ = nullptr; // null once the client is gone
    bool clientGone_ = false;
    TFrmAbout *frmAbout_ = nullptr;
};

// Reports a start-up failure: on standard error, and in a message box when there is a display.
void ReportStartupError(const QString &message, bool messageBox);

// Whether a person can see the program's windows (not the offscreen or minimal platform).
bool ShowsWindows();
