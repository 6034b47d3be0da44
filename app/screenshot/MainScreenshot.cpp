#include "app/screenshot/MainScreenshot.h"

#include "app/Startup.h"
#include "app/screenshot/PngFile.h"
#include "app/screenshot/Screenshots.h"
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"
#include "host/QuorlinDemon.h"
#include "platform/Controls.h"

#include <QCheckBox>
#include <QTextStream>

void ChooseScreenshotPlatform()
{
    // The picture is rendered, never shown: the offscreen platform makes it the same on every
    // machine and needs no connection to a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

namespace {

// Nothing closes a dialog without a display, and a picture is no second interactive start: it
// neither takes the single-instance lock nor can be reached by messages.
TStartupOptions ScreenshotStartup(const QString &languageFile, bool aboutDialog)
{
    TStartupOptions options;
    options.LanguageFile = languageFile;
    options.AboutDialog = aboutDialog;
    options.ShowAboutModally = false;
    options.SingleInstance = false;
    options.MessageWindow = false;
    return options;
}

// Shows the window without it appearing, which runs its first showing (the start-up steps and the
// display set-up), then sets up the requested view. The display set-up has drawn the start-up
// view already, so that one is not drawn a second time.
void ShowForPicture(TFrmLumera &window, const TScreenshotRequest &request)
{
    // The chart draws at the picture's density from its first drawing on, so the picture needs no
    // drawing of its own afterwards.
    window.RCSpec->SetPixelRatio(request.Scale);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    // Before the first showing, so that the start-up draws at the picture's size and look.
    window.resize(request.Size);
    window.SetProjector(request.Projector);
    window.show();
    TViewDescription view;
    view.Band = {request.Element, request.Emission};
    // A stack: the first element in place of the element shown (the Sun keeps the first band),
    // the others below it.
    std::vector<TBandDescription> below;
    const std::size_t first = request.Sun ? 0 : 1;
    if (!request.Compare.empty() && !request.Sun)
        view.Band.AtomicNumber = request.Compare.front();
    for (std::size_t k = first; k < request.Compare.size(); ++k)
        below.push_back({request.Compare[k], request.Emission});
    view.MoreBands = below;
    view.Measured = request.Measured;
    view.LineStrength = request.LineStrength;
    view.Dark = request.Dark;
    view.Temperature = request.Temperature;
    view.Velocity = request.Velocity;
    view.Sun = request.Sun;
    view.ThickLines = request.Projector;
    const bool startUpView = !request.HasRange && window.CurrentView() == view;
    window.SetLightSource({request.Temperature, request.Velocity, request.Sun});
    window.RGSpecType->SetItemIndex(request.Emission ? 0 : 1);
    window.CBStrength->setChecked(request.LineStrength);
    window.CBDark->setChecked(request.Dark);
    if (request.HasRange)
        window.ShowWavelengths(request.Low, request.High);
    window.SetCompareBands(below);
    window.SetMeasured(request.Measured, request.MeasuredFile);
    window.SelectElement(view.Band.AtomicNumber);
    if (request.Quiz) {
        // The first puzzle of the round, in its own type unless one was asked for.
        if (!window.StartLesson(request.Quiz->Seed, request.Quiz->Level, request.Quiz->Count))
            throw EDocenta(
                QStringLiteral("the lesson round cannot be made from --seed and --level"));
        if (request.TypeChosen) {
            window.RGSpecType->SetItemIndex(request.Emission ? 0 : 1);
            window.Redraw();
        }
        return;
    }
    if (!startUpView)
        window.Redraw();
}

// The chart draws its own picture at the picture's density; the toolkit's controls follow the
// painter.
QImage ClientArea(TFrmLumera &window, double scale)
{
    QImage image = PictureImage(window.width(), window.height(), scale);
    window.RCSpec->SetPixelRatio(scale);
    window.render(&image);
    return image;
}

bool WritePicture(const QImage &image, const QString &file, QTextStream &err)
{
    QString reason;
    if (WritePng(image, file, &reason))
        return true;
    err << "lumera: cannot write the picture to \"" << file << "\": " << reason << "\n";
    return false;
}

int WritePictures(const TScreenshotRequest &request, const QString &languageFile, QTextStream &err)
{
    TLumeraStartup startup(ScreenshotStartup(languageFile, !request.AboutFile.isEmpty()));
    TFrmLumera &window = startup.FrmLumera();
    ShowForPicture(window, request);
    bool written = true;
    if (!request.File.isEmpty())
        written = WritePicture(ClientArea(window, request.Scale), request.File, err);
    if (!request.AboutFile.isEmpty())
        written = WritePicture(RenderAboutClientArea(startup.FrmAbout(), request.Scale),
                               request.AboutFile, err) &&
                  written;
    window.hide();
    return written ? 0 : 1;
}

} // namespace

QImage RenderMainWindow(const TScreenshotRequest &request, const QString &languageFile)
{
    TLumeraStartup startup(ScreenshotStartup(languageFile, false));
    TFrmLumera &window = startup.FrmLumera();
    ShowForPicture(window, request);
    const QImage image = ClientArea(window, request.Scale);
    window.hide();
    return image;
}

int RunScreenshot(const TScreenshotRequest &request, const QString &languageFile)
{
    QTextStream err(stderr);
    try {
        return WritePictures(request, languageFile, err);
    } catch (const EDocenta &failure) {
        err << "lumera: " << failure.what() << "\n";
        return 1;
    }
}
