#include "app/Startup.h"

#include "app/AboutBox.h"
#include "app/MainScreenshot.h"
#include "app/ulumera.h"
#include "host/QuorlinDemon.h"
#include "platform/Fonts.h"
#include "translate/Lingovox2000.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QSaveFile>
#include <QTextStream>

namespace {

const QString IconNameKey = QStringLiteral("AppIconName");
const QString WorkAreaParameter = QStringLiteral("QuorlinWorkArea");
const QString ProgramTitle = QStringLiteral("Lumera Spectrum");

// A file the host hands over is written into the work area only under a plain file name, so a
// language file cannot make the program write anywhere else.
bool IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

// Without a display (offscreen platform, tests) nobody could close a message box.
bool HasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

TLumeraStartup::TLumeraStartup(const TStartupOptions &options)
    : FOptions(options), FFrmLumera(std::make_unique<TFrmLumera>())
{
    TFrmLumera &window = *FFrmLumera;
    FClient = FOptions.Arguments.isEmpty() ? new TkdbDemonClient(&window)
                                           : new TkdbDemonClient(&window, FOptions.Arguments);
    FClient->setObjectName(QStringLiteral("cliDemon"));
    FClient->SetAutoTranslate(true);
    FClient->SetAutoCreateItlFile(false);
    FClient->SetMultiStart(!FOptions.SingleInstance);
    FClient->SetUseQuorlinServer(false);
    window.cliDemon = FClient;
    // The window's components are all in place: the client's loading steps translate them.
    FClient->Loaded();

    // The dialog is translated only at the window's first showing.
    FFrmAbout = new TFrmAbout(&window);
    window.FrmAbout = FFrmAbout;
    window.StartUpSteps = [this] { RunShowSteps(); };
}

TLumeraStartup::~TLumeraStartup()
{
    if (FFrmLumera)
        FFrmLumera->StartUpSteps = nullptr;
}

QString TLumeraStartup::Translate(const QString &key)
{
    return FClient->Engine().Translate(key);
}

void TLumeraStartup::RunShowSteps()
{
    LoadIcon();
    FillAboutAtStart(
        *FFrmAbout, [this](const QString &key) { return Translate(key); },
        [this](QObject *component) { FClient->Engine().TranslateComponent(component); });
    if (FOptions.ShowAboutModally)
        FFrmAbout->exec();
}

bool TLumeraStartup::LoadIcon()
{
    const QString iconName = Translate(IconNameKey);
    if (iconName == IconNameKey)
        return false;
    const QString file = FClient->GetParameter(WorkAreaParameter) + iconName;
    if (FClient->UseQuorlinServer())
        FetchIconFromHost(iconName, file);
    if (!QFileInfo(file).isFile())
        return false;
    // A file that is no readable picture leaves the icons as they were, like a missing one.
    QPixmap picture;
    if (!picture.load(file))
        return false;
    const QIcon icon(picture);
    QApplication::setWindowIcon(icon);
    FFrmLumera->setWindowIcon(icon);
    FFrmAbout->setWindowIcon(icon);
    return true;
}

void TLumeraStartup::FetchIconFromHost(const QString &iconName, const QString &target)
{
    if (!IsPlainFileName(iconName))
        return;
    std::unique_ptr<QBuffer> stream;
    try {
        stream = FClient->GetFileStream(iconName);
    } catch (const EReadError &) {
        // The host did not answer: whatever icon is in the work area is used.
        return;
    }
    if (!stream || stream->size() <= 0)
        return;
    QSaveFile file(target);
    if (file.open(QIODevice::WriteOnly) && file.write(stream->data()) == stream->size())
        file.commit();
}

void ReportStartupError(const QString &message, bool messageBox)
{
    QTextStream(stderr) << "lumera: " << message << "\n";
    if (messageBox)
        QMessageBox::critical(nullptr, ProgramTitle, message);
}

int RunLumera(int argc, char **argv)
{
    const bool screenshot = WantsScreenshot(argc, argv);
    if (screenshot)
        ChooseScreenshotPlatform();
    QApplication application(argc, argv);
    RegisterFontSubstitutes();
    if (screenshot)
        return RunScreenshot(application.arguments().mid(1));

    std::unique_ptr<TLumeraStartup> startup;
    try {
        startup = std::make_unique<TLumeraStartup>();
    } catch (const EDocenta &error) {
        ReportStartupError(QString::fromStdString(error.what()), HasDisplay());
        return 1;
    }
    startup->FrmLumera().show();
    return application.exec();
}
