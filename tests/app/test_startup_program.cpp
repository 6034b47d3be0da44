// The program itself, copied into a directory of its own with or without a language file beside
// it: its start-up pictures of both windows, a second start while the first runs, and a host
// client that cannot load.
#include "app/AboutBox.h"
#include "app/Startup.h"
#include "app/screenshot/Screenshots.h"
#include "app/ulumera.h"
#include "host/QuorlinDemon.h"
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/NamedLock.h"
#include "platform/WindowMessages.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int ProcessBoundMs = 120000;

// A copy of the built program in a directory of its own, run without a display and with a
// message directory no other test uses.
class ProgramCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString built = BinaryPath(QStringLiteral("app/lumera"));
        ASSERT_TRUE(QFileInfo(built).isExecutable()) << "build the lumera target first";
        ASSERT_TRUE(QFile::copy(built, Program()));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("wm")));
    }

    QString Program() const { return dir.filePath(QStringLiteral("lumera")); }
    QString Path(const QString &name) const { return dir.filePath(name); }
    QString MessageDir() const { return dir.filePath(QStringLiteral("wm")); }

    void UseLanguageFile(const char *shipped)
    {
        ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("lang/") + QLatin1String(shipped)),
                                Path(QStringLiteral("lumera.itl"))));
    }

    QProcessEnvironment Environment(const QString &messageDir) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QLatin1String(WindowMessages::DirectoryVariable), messageDir);
        // The window's remembered size and look come from the test's own settings.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        return env;
    }

    void Launch(QProcess &process, const QStringList &arguments) const
    {
        process.setProcessEnvironment(Environment(MessageDir()));
        process.setWorkingDirectory(dir.path());
        process.start(Program(), arguments);
        ASSERT_TRUE(process.waitForStarted(ProcessBoundMs));
    }

    // Runs the program to its end; returns its exit code, standard error in `errors`.
    int RunToEnd(const QStringList &arguments, QString &errors)
    {
        QProcess process;
        Launch(process, arguments);
        EXPECT_TRUE(process.waitForFinished(ProcessBoundMs));
        errors = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QTemporaryDir dir;
};

// ---------------------------------------------------------------------------------------------
// Start-up pictures

// Rows of the About picture with link-blue ink in the link column of the lower panel.
std::vector<int> LinkRows(const QImage &about)
{
    const QRgb blue = ToQColor(clBlue).rgb();
    std::vector<int> rows;
    for (int y = 224; y < 224 + 65; ++y)
        for (int x = 8 + 152; x < 8 + 152 + 369; ++x)
            if (about.pixel(x, y) == blue) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// The same start-up in this process, for the same directory, rendered the way the program
// renders its pictures; its widget texts are what the captions must show.
struct Reference
{
    QImage Window;
    QImage About;
    QString ZoomIn;
    QString AboutTitle;
};

Reference RenderInProcess(const QString &programFile, const QString &messageDir)
{
    const QByteArray previous = qgetenv(WindowMessages::DirectoryVariable);
    qputenv(WindowMessages::DirectoryVariable, QFile::encodeName(messageDir));
    Reference reference;
    {
        TStartupOptions options;
        options.Arguments = {programFile};
        options.ShowAboutModally = false;
        options.SingleInstance = false;
        TLumeraStartup startup(options);
        TFrmLumera &window = startup.FrmLumera();
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
        reference.Window =
            QImage(TFrmLumera::ClientWidth, TFrmLumera::ClientHeight, QImage::Format_RGB32);
        reference.Window.fill(Qt::white);
        window.render(&reference.Window);
        reference.About = RenderAboutClientArea(startup.FrmAbout());
        reference.ZoomIn = window.SBZoomIn->text();
        reference.AboutTitle = startup.FrmAbout().windowTitle();
        window.hide();
    }
    QApplication::setWindowIcon(QIcon());
    qputenv(WindowMessages::DirectoryVariable, previous);
    return reference;
}

struct PictureCase
{
    const char *Name;
    const char *LanguageFile;
    QString ZoomIn;
    QString AboutTitle;
    bool HomePage;
};

class StartupPictures : public ProgramCopy, public ::testing::WithParamInterface<PictureCase>
{
};

TEST_P(StartupPictures, BothWindowsAsTheStartUpLeavesThem)
{
    const PictureCase &c = GetParam();
    if (c.LanguageFile)
        UseLanguageFile(c.LanguageFile);
    QString errors;
    ASSERT_EQ(RunToEnd({QStringLiteral("--screenshot"), Path(QStringLiteral("main.png")),
                        QStringLiteral("--screenshot-about"), Path(QStringLiteral("about.png"))},
                       errors),
              0)
        << errors.toStdString();
    const QImage window =
        QImage(Path(QStringLiteral("main.png"))).convertToFormat(QImage::Format_RGB32);
    const QImage about =
        QImage(Path(QStringLiteral("about.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(window.size(), QSize(TFrmLumera::ClientWidth, TFrmLumera::ClientHeight));
    ASSERT_EQ(about.size(), QSize(TFrmAbout::ClientWidth, TFrmAbout::ClientHeight));

    // The links: without a home-page translation two of them from top 16 of the lower panel.
    const std::vector<int> rows = LinkRows(about);
    ASSERT_FALSE(rows.empty());
    if (c.HomePage) {
        EXPECT_LT(rows.front(), 224 + 16);
        EXPECT_GE(rows.back(), 224 + 40) << "home-page link drawn";
    } else {
        EXPECT_GE(rows.front(), 224 + 16);
        EXPECT_LT(rows.back(), 224 + 48) << "nothing of the hidden link";
    }

    // The program's pictures show what this process builds from the same directory, whose
    // captions are the translated ones.
    const Reference reference = RenderInProcess(Program(), MessageDir());
    EXPECT_EQ(reference.ZoomIn, c.ZoomIn);
    EXPECT_EQ(reference.AboutTitle, c.AboutTitle);
    EXPECT_TRUE(window == reference.Window) << "window picture differs";
    EXPECT_TRUE(about == reference.About) << "About picture differs";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, StartupPictures,
    ::testing::Values(PictureCase{"None", nullptr, QStringLiteral("Zoom In"),
                                  QStringLiteral("About"), false},
                      PictureCase{"English", "english.itl", QStringLiteral("Zoom In"),
                                  QStringLiteral("About"), true},
                      PictureCase{"German", "german.itl", QString::fromUtf8("Vergrößern"),
                                  QStringLiteral("Info"), true}),
    [](const ::testing::TestParamInfo<PictureCase> &info) { return info.param.Name; });

TEST_F(ProgramCopy, GermanAndUntranslatedCaptionsDrawDifferently)
{
    QString errors;
    ASSERT_EQ(RunToEnd({QStringLiteral("--screenshot"), Path(QStringLiteral("none.png"))}, errors),
              0)
        << errors.toStdString();
    UseLanguageFile("german.itl");
    ASSERT_EQ(
        RunToEnd({QStringLiteral("--screenshot"), Path(QStringLiteral("german.png"))}, errors), 0)
        << errors.toStdString();
    const QImage none(Path(QStringLiteral("none.png")));
    const QImage german(Path(QStringLiteral("german.png")));
    ASSERT_FALSE(none.isNull());
    ASSERT_FALSE(german.isNull());
    TFrmLumera layout;
    // The zoom-in button and the spectrum-type group carry translated captions; the spectrum in
    // the chart's plot area has no text.
    for (QWidget *control :
         {static_cast<QWidget *>(layout.SBZoomIn), static_cast<QWidget *>(layout.RGSpecType)}) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(none.copy(control->geometry()) != german.copy(control->geometry()));
    }
    const QRect plot(16, 20, 761, 61);
    EXPECT_TRUE(none.copy(plot) == german.copy(plot));
}

TEST_F(ProgramCopy, AboutPictureAloneNeedsNoWindowPicture)
{
    QString errors;
    ASSERT_EQ(
        RunToEnd({QStringLiteral("--screenshot-about"), Path(QStringLiteral("about.png"))}, errors),
        0)
        << errors.toStdString();
    EXPECT_EQ(QImage(Path(QStringLiteral("about.png"))).size(),
              QSize(TFrmAbout::ClientWidth, TFrmAbout::ClientHeight));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("main.png"))));
}

TEST_F(ProgramCopy, UnwritableAboutPictureIsAFailure)
{
    QString errors;
    EXPECT_NE(
        RunToEnd({QStringLiteral("--screenshot-about"), Path(QStringLiteral("missing/about.png"))},
                 errors),
        0);
    EXPECT_TRUE(errors.contains(QLatin1String("cannot write"))) << errors.toStdString();
}

// The installed layout: started through its command in bin, the program finds the shipped
// language files in the folder beside its own file and takes the English one for an English
// locale, so the About dialog shows the home-page link.
TEST_F(ProgramCopy, InstalledProgramStartsTranslated)
{
    const QString prefix = Path(QStringLiteral("prefix"));
    QProcess install;
    install.start(QStringLiteral("cmake"),
                  {QStringLiteral("--install"), QStringLiteral(LUMERA_BINARY_DIR),
                   QStringLiteral("--prefix"), prefix});
    ASSERT_TRUE(install.waitForFinished(ProcessBoundMs));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    for (const char *file : {"bin/lumera", "share/applications/lumera.desktop",
                             "share/icons/hicolor/48x48/apps/lumera.png"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(QFileInfo::exists(prefix + QLatin1Char('/') + QLatin1String(file)));
    }
    const QString command = prefix + QStringLiteral("/bin/lumera");
    const QString programDir = QFileInfo(QFileInfo(command).canonicalFilePath()).path();
    EXPECT_TRUE(QFileInfo::exists(programDir + QStringLiteral("/lang/english.itl")));
    EXPECT_TRUE(QFileInfo::exists(programDir + QStringLiteral("/lang/german.itl")));
    EXPECT_TRUE(QFileInfo::exists(programDir + QStringLiteral("/lumera.png")));
    // Nothing over the shipped files: the locale chooses among them.
    EXPECT_FALSE(QFileInfo::exists(programDir + QStringLiteral("/lumera.itl")));

    QProcess program;
    QProcessEnvironment env = Environment(MessageDir());
    for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QLatin1String(variable));
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_GB.UTF-8"));
    program.setProcessEnvironment(env);
    program.start(command, {QStringLiteral("--screenshot-about"), Path(QStringLiteral("a.png"))});
    ASSERT_TRUE(program.waitForFinished(ProcessBoundMs));
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QImage about =
        QImage(Path(QStringLiteral("a.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(about.isNull());
    const std::vector<int> rows = LinkRows(about);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.back(), 224 + 40) << "home-page link drawn";
}

// ---------------------------------------------------------------------------------------------
// A language file that is no language file

struct RefusedFileCase
{
    const char *Name;
    std::function<void(const QString &path)> Plant;
    const char *Reason;
};

// Test names show the case's name, not its bytes.
void PrintTo(const RefusedFileCase &c, std::ostream *os)
{
    *os << c.Name;
}

class RefusedLanguageFile : public ProgramCopy,
                            public ::testing::WithParamInterface<RefusedFileCase>
{
};

// Each would once hang the start, eat memory or delay it for seconds. Now the program names the
// file and the reason in one message and makes its picture untranslated.
TEST_P(RefusedLanguageFile, StartGoesOnUntranslatedWithOneMessage)
{
    const RefusedFileCase &c = GetParam();
    const QString languageFile = Path(QStringLiteral("lumera.itl"));
    c.Plant(languageFile);
    QString errors;
    ASSERT_EQ(RunToEnd({QStringLiteral("--screenshot"), Path(QStringLiteral("main.png"))}, errors),
              0)
        << errors.toStdString();
    const QString expected =
        QStringLiteral("lumera: The language file \"%1\" was not used: ").arg(languageFile) +
        QLatin1String(c.Reason);
    const QStringList lines = errors.split(QLatin1Char('\n'));
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const QString &line) { return line.startsWith(QLatin1String("lumera: ")); }),
              1)
        << errors.toStdString();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString &line) {
        return line.startsWith(expected);
    })) << errors.toStdString();
    EXPECT_FALSE(QImage(Path(QStringLiteral("main.png"))).isNull());
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedLanguageFile,
    ::testing::Values(
        RefusedFileCase{"Fifo",
                        [](const QString &path) {
                            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                        },
                        "it is not a regular file"},
        RefusedFileCase{"LinkToDevZero",
                        [](const QString &path) {
                            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
                        },
                        "it is not a regular file"},
        RefusedFileCase{"Directory", [](const QString &path) { ASSERT_TRUE(QDir().mkdir(path)); },
                        "it is not a regular file"},
        RefusedFileCase{"LinkLoop",
                        [](const QString &path) { ASSERT_TRUE(QFile::link(path, path)); },
                        "Too many levels of symbolic links"},
        RefusedFileCase{"InvalidUtf8",
                        [](const QString &path) {
                            WriteFile(path, "\xEF\xBB\xBF[Zoom In]=Vergr\xF6\xDF"
                                            "ern|$$");
                        },
                        "it starts with the UTF-8 byte-order mark but is not valid UTF-8"},
        RefusedFileCase{
            "OversizeFile",
            [](const QString &path) {
                WriteFile(path, "[Zoom In]=Larger|$$");
                ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), 200 * 1024 * 1024), 0);
            },
            "it is larger than 4194304 bytes"},
        RefusedFileCase{"TwentyMegabyteDescription",
                        [](const QString &path) {
                            WriteFile(path, "[Description]=" + QByteArray(20 * 1024 * 1024, 'x'));
                        },
                        "it is larger than 4194304 bytes"},
        RefusedFileCase{"LongDescription",
                        [](const QString &path) {
                            WriteFile(path, "[Description]=" + QByteArray(40000, 'x') + "|$$");
                        },
                        "entry 1 has a key or value longer than 32768 bytes"}),
    [](const ::testing::TestParamInfo<RefusedFileCase> &info) { return info.param.Name; });

// ---------------------------------------------------------------------------------------------
// A second start

TEST_F(ProgramCopy, SecondStartEndsWhileTheFirstRuns)
{
    QProcess first;
    Launch(first, {});
    // The first start holds the single-instance lock once its loading steps ran.
    const QString lockFile =
        QDir(MessageDir()).filePath(TNamedLock::FileNameFor(QStringLiteral("DC_lumera")));
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(lockFile); }, ProcessBoundMs))
        << QString::fromLocal8Bit(first.readAllStandardError()).toStdString();
    ASSERT_EQ(first.state(), QProcess::Running);

    // Without the rule the second start would sit in its own About dialog until killed.
    QProcess second;
    Launch(second, {QStringLiteral("a-parameter")});
    EXPECT_TRUE(second.waitForFinished(ProcessBoundMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0)
        << QString::fromLocal8Bit(second.readAllStandardError()).toStdString();
    EXPECT_EQ(first.state(), QProcess::Running) << "the first start must keep running";

    first.kill();
    EXPECT_TRUE(first.waitForFinished(ProcessBoundMs));
}

// A quit message ends the program at any time, also while its start-up About dialog is open
// (the first showing waits in it, as nobody closes it here), and only once: the next start is
// the first instance again and runs.
TEST_F(ProgramCopy, QuitDuringTheAboutDialogEndsTheProgram)
{
    qputenv(WindowMessages::DirectoryVariable, QFile::encodeName(MessageDir()));
    const auto lockState = [] { return TNamedLock(QStringLiteral("DC_lumera")).TryAcquire(); };
    QString error;
    ASSERT_TRUE(WindowMessages::RegisterWindowClass(QStringLiteral("QuitSender"), &error));
    const quint32 sender = WindowMessages::CreateMessageWindow(
        QStringLiteral("QuitSender"), QString(), [](const TWindowMessage &) { return 0; }, &error);
    ASSERT_NE(sender, 0u) << error.toStdString();
    WindowMessages::SetSendTimeout(ProcessBoundMs);
    const auto startAndQuit = [&](QProcess &program, quint32 previous, quint32 *started) {
        Launch(program, {});
        // The client's window comes before the loading steps; the lock is not probed while
        // the program starts, as a probe holding it for a moment would make it a second
        // instance. The first message loop the program runs is the About dialog's, so the quit
        // is handled there.
        quint32 window = 0;
        ASSERT_TRUE(WaitFor(
            [&] {
                window = WindowMessages::FindMessageWindow(
                    QLatin1String(TkdbDemonClient::WindowClassName), QString());
                return window != 0 && window != previous;
            },
            ProcessBoundMs))
            << QString::fromLocal8Bit(program.readAllStandardError()).toStdString();
        // Stamp, then the "server down" flag.
        const QByteArray quit = QByteArray(8, '\0') + QByteArray(1, '\0');
        // Handled: the program ran its About dialog, so it was the first instance (a second
        // one ends in its loading steps without answering).
        EXPECT_EQ(WindowMessages::SendCopyData(sender, window, msgQuit, quit),
                  WindowMessages::TSendResult::Handled);
        ASSERT_TRUE(program.waitForFinished(ProcessBoundMs)) << "the program runs on";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0)
            << QString::fromLocal8Bit(program.readAllStandardError()).toStdString();
        // The lock went with the program.
        EXPECT_EQ(lockState(), TNamedLock::TResult::Acquired);
        *started = window;
    };
    QProcess first;
    quint32 firstWindow = 0;
    startAndQuit(first, 0, &firstWindow);
    ASSERT_NE(firstWindow, 0u);
    // The next start is the first instance again: it runs until told to quit.
    QProcess next;
    quint32 nextWindow = 0;
    startAndQuit(next, firstWindow, &nextWindow);
    EXPECT_NE(nextWindow, 0u);

    WindowMessages::DestroyMessageWindow(sender);
    WindowMessages::UnregisterWindowClass(QStringLiteral("QuitSender"));
    qunsetenv(WindowMessages::DirectoryVariable);
}

TEST_F(ProgramCopy, PicturesAreMadeWhileTheProgramRuns)
{
    QProcess first;
    Launch(first, {});
    const QString lockFile =
        QDir(MessageDir()).filePath(TNamedLock::FileNameFor(QStringLiteral("DC_lumera")));
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(lockFile); }, ProcessBoundMs));
    QString errors;
    EXPECT_EQ(RunToEnd({QStringLiteral("--screenshot"), Path(QStringLiteral("main.png"))}, errors),
              0)
        << errors.toStdString();
    EXPECT_FALSE(QImage(Path(QStringLiteral("main.png"))).isNull());
    first.kill();
    EXPECT_TRUE(first.waitForFinished(ProcessBoundMs));
}

// ---------------------------------------------------------------------------------------------
// A host client that cannot load

TEST_F(ProgramCopy, ClientFailureIsReportedAndTheProgramEndsWithoutAWindow)
{
    // A message directory that is a plain file: the client cannot create its message window. (A
    // picture needs none; see the picture tests.)
    const QString notADirectory = Path(QStringLiteral("wm-file"));
    QFile file(notADirectory);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QStringList &arguments : {QStringList{}}) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        QProcess process;
        process.setProcessEnvironment(Environment(notADirectory));
        process.start(Program(), arguments);
        ASSERT_TRUE(process.waitForFinished(ProcessBoundMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(process.exitCode(), 0);
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        // The client's own message, on a line of the program's (the toolkit may warn first).
        const QStringList lines = errors.split(QLatin1Char('\n'));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &line) {
            return line.startsWith(QLatin1String("lumera: ")) &&
                   line.contains(QLatin1String("wm-file"));
        })) << errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("shot.png"))));
    }
}

} // namespace
