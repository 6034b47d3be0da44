#include "app/Startup.h"

#include "app/AboutBox.h"
#include "app/LanguageChoice.h"
#include "app/LanguageFileReport.h"
#include "app/PlainFileName.h"
#include "app/QtTranslations.h"
#include "app/ulumera.h"
#include "host/QuorlinDemon.h"
#include "platform/SafeFile.h"
#include "translate/Lingovox2000.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QTextStream>

namespace {

const QString IconNameKey = QStringLiteral("AppIconName");
const QString WorkAreaParameter = QStringLiteral("QuorlinWorkArea");
const QString ProgramTitle = QStringLiteral("Lumera Spectrum");

} // namespace

TLumeraStartup::TLumeraStartup(const TStartupOptions &options)
    : options_(options), frmLumera_(std::make_unique<TFrmLumera>())
{
    TFrmLumera &window = *frmLumera_;
    const auto messageWindow = options_.MessageWindow ? TkdbDemonClient::TMessageWindow::Create
                                                      : TkdbDemonClient::TMessageWindow::None;
    client_ = options_.Arguments.isEmpty()
                  ? new TkdbDemonClient(&window, messageWindow)
                  : new TkdbDemonClient(&window, options_.Arguments, messageWindow);
    client_->setObjectName(QStringLiteral("cliDemon"));
    client_->SetAutoTranslate(true);
    client_->SetAutoCreateItlFile(false);
    client_->SetMultiStart(!options_.SingleInstance);
    client_->SetUseQuorlinServer(false);
    client_->SetLanguageFile(options_.LanguageFile.isEmpty()
                                 ? ChooseLanguageFile(client_->ProgramFile(), SystemEnvironment)
                                 : options_.LanguageFile);
    window.cliDemon = client_;
    // Disconnected again before the window (and with it the client) goes.
    QObject::connect(client_, &QObject::destroyed, &window, [this] {
        clientGone_ = true;
        client_ = nullptr;
        frmLumera_->cliDemon = nullptr;
        if (frmAbout_ && frmAbout_->isVisible())
            frmAbout_->done(QDialog::Rejected);
    });
    // The window's components are all in place: the client's loading steps translate them.
    client_->Loaded();
    InstallQtTranslations(client_->Engine().Translate(QStringLiteral("$dlglanguage$")));
    ReportLanguageFileProblem(client_->Engine(), ShowsWindows());

    // The dialog is translated only at the window's first showing.
    if (options_.AboutDialog) {
        frmAbout_ = new TFrmAbout(&window);
        window.FrmAbout = frmAbout_;
    }
    window.StartUpSteps = [this] { RunShowSteps(); };
}

TLumeraStartup::~TLumeraStartup()
{
    if (client_)
        QObject::disconnect(client_, nullptr, frmLumera_.get(), nullptr);
    if (frmLumera_)
        frmLumera_->StartUpSteps = nullptr;
}

QString TLumeraStartup::Translate(const QString &key)
{
    return client_ ? client_->Engine().Translate(key) : key;
}

void TLumeraStartup::RunShowSteps()
{
    if (!client_)
        return;
    LoadIcon();
    if (!frmAbout_)
        return;
    FillAboutAtStart(
        *frmAbout_, [this](const QString &key) { return Translate(key); },
        [this](QObject *component) {
            if (client_)
                client_->Engine().TranslateComponent(component);
        });
    if (options_.ShowAboutModally && client_)
        frmAbout_->exec();
}

bool TLumeraStartup::LoadIcon()
{
    const QString iconName = Translate(IconNameKey);
    if (iconName == IconNameKey)
        return false;
    if (!client_)
        return false;
    // The icon is a file of the work area: a name with a path in it could load (or have the host
    // write) a file anywhere else.
    if (!IsPlainFileName(iconName))
        return false;
    const QString file = client_->GetParameter(WorkAreaParameter) + iconName;
    if (client_->UseQuorlinServer())
        FetchIconFromHost(iconName, file);
    if (!QFileInfo(file).isFile())
        return false;
    // A file that is no readable picture leaves the icons as they were, like a missing one.
    QPixmap picture;
    if (!picture.load(file))
        return false;
    const QIcon icon(picture);
    QApplication::setWindowIcon(icon);
    frmLumera_->setWindowIcon(icon);
    if (frmAbout_)
        frmAbout_->setWindowIcon(icon);
    return true;
}

void TLumeraStartup::FetchIconFromHost(const QString &iconName, const QString &target)
{
    std::unique_ptr<QBuffer> stream;
    try {
        stream = client_->GetFileStream(iconName);
    } catch (const EReadError &) {
        // The host did not answer: whatever icon is in the work area is used.
        return;
    }
    if (!stream || stream->size() <= 0)
        return;
    // A file that cannot be written leaves the one there (if any) as it was.
    WriteFileSafely(target, stream->data());
}

void ReportStartupError(const QString &message, bool messageBox)
{
    QTextStream(stderr) << "lumera: " << message << "\n";
    if (messageBox)
        QMessageBox::critical(nullptr, ProgramTitle, message);
}

bool ShowsWindows()
{
    // Without a display (offscreen platform, tests) nobody could close a message box.
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}
