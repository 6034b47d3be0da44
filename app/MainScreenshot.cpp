#include "app/MainScreenshot.h"

#include "app/PngWriter.h"
#include "app/Screenshots.h"
#include "app/Startup.h"
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"
#include "host/QuorlinDemon.h"
#include "platform/Controls.h"

#include <QTextStream>
#include <cmath>
#include <cstring>

namespace {

const QString ScreenshotOption = QStringLiteral("--screenshot");
const QString AboutScreenshotOption = QStringLiteral("--screenshot-about");
const QString Usage = QStringLiteral("usage: lumera --screenshot FILE.png [--screenshot-about "
                                     "FILE.png] [--element 1..6] [--emission|--absorption] "
                                     "[--range LOW HIGH]");

bool ReadNumber(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

// The value after option `i`, or an error when the arguments end there.
std::optional<QString> ValueAfter(const QStringList &arguments, qsizetype &i, QString &error)
{
    if (i + 1 >= arguments.size()) {
        error = QStringLiteral("%1 needs a value").arg(arguments[i]);
        return std::nullopt;
    }
    return arguments[++i];
}

bool ReadElement(const QString &text, int &element, QString &error)
{
    bool ok = false;
    element = text.toInt(&ok);
    if (ok && element >= 1 && element <= ElementCount)
        return true;
    error = QStringLiteral("--element must be a number from 1 to %1, not \"%2\"")
                .arg(ElementCount)
                .arg(text);
    return false;
}

bool ReadRange(const QStringList &arguments, qsizetype &i, TScreenshotRequest &request,
               QString &error)
{
    if (i + 2 >= arguments.size()) {
        error = QStringLiteral("--range needs two numbers, LOW and HIGH");
        return false;
    }
    const QString low = arguments[++i];
    const QString high = arguments[++i];
    if (!ReadNumber(low, request.Low) || !ReadNumber(high, request.High)) {
        error = QStringLiteral("--range needs two numbers, not \"%1\" \"%2\"").arg(low, high);
        return false;
    }
    if (request.Low == request.High) {
        error = QStringLiteral("--range needs two different numbers");
        return false;
    }
    request.HasRange = true;
    return true;
}

} // namespace

bool WantsScreenshot(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 ||
            std::strcmp(argv[i], "--screenshot-about") == 0)
            return true;
    }
    return false;
}

void ChooseScreenshotPlatform()
{
    const bool noDisplay =
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (noDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

std::optional<TScreenshotRequest> ParseScreenshotArguments(const QStringList &arguments,
                                                           QString &error)
{
    TScreenshotRequest request;
    bool haveFile = false;
    bool haveType = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == ScreenshotOption) {
            const auto value = ValueAfter(arguments, i, error);
            if (!value)
                return std::nullopt;
            request.File = *value;
            haveFile = true;
        } else if (argument == AboutScreenshotOption) {
            const auto value = ValueAfter(arguments, i, error);
            if (!value)
                return std::nullopt;
            if (value->isEmpty()) {
                error =
                    QStringLiteral("--screenshot-about needs the name of the PNG file to write");
                return std::nullopt;
            }
            request.AboutFile = *value;
        } else if (argument == QLatin1String("--element")) {
            const auto value = ValueAfter(arguments, i, error);
            if (!value || !ReadElement(*value, request.Element, error))
                return std::nullopt;
        } else if (argument == QLatin1String("--emission") ||
                   argument == QLatin1String("--absorption")) {
            const bool emission = argument == QLatin1String("--emission");
            if (haveType && emission != request.Emission) {
                error = QStringLiteral("--emission and --absorption exclude each other");
                return std::nullopt;
            }
            request.Emission = emission;
            haveType = true;
        } else if (argument == QLatin1String("--range")) {
            if (!ReadRange(arguments, i, request, error))
                return std::nullopt;
        } else {
            error = QStringLiteral("unknown argument \"%1\"").arg(argument);
            return std::nullopt;
        }
    }
    const bool noPicture = !haveFile && request.AboutFile.isEmpty();
    if (noPicture || (haveFile && request.File.isEmpty())) {
        error = QStringLiteral("--screenshot needs the name of the PNG file to write");
        return std::nullopt;
    }
    return request;
}

namespace {

// Nothing closes a dialog without a display, and a picture is no second interactive start.
TStartupOptions ScreenshotStartup()
{
    TStartupOptions options;
    options.ShowAboutModally = false;
    options.SingleInstance = false;
    return options;
}

// Shows the window without it appearing, which runs its first showing (the start-up steps and the
// display set-up), then sets up the requested view. The display set-up has drawn the start-up
// view already, so that one is not drawn a second time.
void ShowForPicture(TFrmLumera &window, const TScreenshotRequest &request)
{
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    const bool startUpView = !request.HasRange && window.CurrentElement() == request.Element &&
                             window.EmissionSelected() == request.Emission;
    window.ComboBox1->SetItemIndex(request.Element - 1);
    window.RGSpecType->SetItemIndex(request.Emission ? 0 : 1);
    if (request.HasRange)
        window.RCSpec->SetViewRange(1, request.Low, 0, request.High, 1);
    if (!startUpView)
        window.Redraw();
}

QImage ClientArea(TFrmLumera &window)
{
    QImage image(TFrmLumera::ClientWidth, TFrmLumera::ClientHeight, QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    image.fill(Qt::white);
    window.render(&image);
    return image;
}

// Our own writer: the window's rows mostly repeat, which it stores at almost no cost, where the
// general image writer spent a good part of the whole start-up on the same picture.
bool WritePicture(const QImage &image, const QString &file, QTextStream &err)
{
    if (WritePng(image, file))
        return true;
    err << "lumera: cannot write the picture to \"" << file << "\"\n";
    return false;
}

int WritePictures(const TScreenshotRequest &request, QTextStream &err)
{
    TLumeraStartup startup(ScreenshotStartup());
    TFrmLumera &window = startup.FrmLumera();
    ShowForPicture(window, request);
    bool written = true;
    if (!request.File.isEmpty())
        written = WritePicture(ClientArea(window), request.File, err);
    if (!request.AboutFile.isEmpty())
        written = WritePicture(RenderAboutClientArea(startup.FrmAbout()), request.AboutFile, err) &&
                  written;
    window.hide();
    return written ? 0 : 1;
}

} // namespace

QImage RenderMainWindow(const TScreenshotRequest &request)
{
    TLumeraStartup startup(ScreenshotStartup());
    TFrmLumera &window = startup.FrmLumera();
    ShowForPicture(window, request);
    const QImage image = ClientArea(window);
    window.hide();
    return image;
}

int RunScreenshot(const QStringList &arguments)
{
    QTextStream err(stderr);
    QString error;
    const auto request = ParseScreenshotArguments(arguments, error);
    if (!request) {
        err << "lumera: " << error << "\n" << Usage << "\n";
        return 2;
    }
    try {
        return WritePictures(*request, err);
    } catch (const EDocenta &failure) {
        err << "lumera: " << failure.what() << "\n";
        return 1;
    }
}
