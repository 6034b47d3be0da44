/*
 * Tests the TUrlLab link label: SetURL and SetTaskParams strip surrounding spaces, the caption
 * shows an ampersand as text, Click passes web and mail addresses to the shell and refuses
 * anything else with EVEXURLLabError, a mouse click reports that error through OnClickError, and
 * hovering swaps between the normal and active fonts taken at Loaded. The UrlLabClick fixture
 * installs a recording TScopedShellHandler for its lifetime, so no click reaches the desktop. One
 * test instead counts requests on their way to ShellDefaultHandler and uses a marker script to
 * show that a program path never runs.
 */
#include "app/VEX_urllab.h"
#include "platform/Shell.h"

#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// A fixed-width bold blue font, so glyph widths can be measured in the ampersand test.
TFont LinkFont()
{
    TFont f;
    f.Name = QStringLiteral("Courier New");
    f.Height = -13;
    f.Bold = true;
    f.Color = clBlue;
    return f;
}

// Differs from LinkFont only by underline and red, so a switch shows in both the font and the
// palette.
TFont HoverFont()
{
    TFont f = LinkFont();
    f.Underline = true;
    f.Color = clRed;
    return f;
}

// Sends the enter event straight to the widget, so hover tests do not depend on where the real
// pointer is.
void SendEnter(QWidget *widget)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(widget, &event);
}

void SendLeave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

TEST(UrlLabText, AddressAndParametersLoseSurroundingBlanksOnly)
{
    struct Case
    {
        QString given;
        QString stored;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("  http://example.org/  "), QStringLiteral("http://example.org/")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
        {QStringLiteral("a b"), QStringLiteral("a b")},
        {QStringLiteral("\thttp://x \t"), QStringLiteral("\thttp://x \t")},
        {QStringLiteral(" -v  --fast "), QStringLiteral("-v  --fast")},
    };
    TUrlLab label;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        label.SetURL(c.given);
        label.SetTaskParams(c.given);
        EXPECT_EQ(label.URL(), c.stored);
        EXPECT_EQ(label.TaskParams(), c.stored);
    }
}

TEST(UrlLabText, AmpersandIsShownNotTakenAsAccelerator)
{
    TUrlLab label;
    label.SetFont(LinkFont());
    label.SetCaption(QStringLiteral("R&D"));
    label.SetColor(clWhite);
    // The image has the label's size and is filled with white. The label's own colour is set to
    // white, so any dark pixel is caption ink.
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    label.render(&image);
    // inkLeft starts at the width and inkRight at -1. If no dark pixel is found, right stays below
    // left and the assertion below fails.
    int inkLeft = image.width(), inkRight = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    // A monospaced font: three glyphs are drawn, not two with an underlined "D".
    const int cell = QFontMetrics(LinkFont().ToQFont()).horizontalAdvance(QLatin1Char('M'));
    ASSERT_GE(inkRight, inkLeft);
    // Ink wider than two 'M' cells means all three characters were drawn.
    EXPECT_GT(inkRight - inkLeft + 1, 2 * cell);
    EXPECT_EQ(label.Caption(), QStringLiteral("R&D"));
}

// A label with link fonts and a shell that records instead of acting.
class UrlLabClick : public ::testing::Test
{
protected:
    // OnClick checks that the sender is the label and counts calls; the tests compare the count
    // against shell requests.
    void SetUp() override
    {
        label.setObjectName(QStringLiteral("UrlLabTest"));
        label.OnClick = [this](QObject *sender) {
            EXPECT_EQ(sender, &label);
            ++clicks;
        };
    }

    // Every request the shell handler received, in order.
    std::vector<TShellRequest> requests;
    int shellResult = ShellSuccess;
    // The label's cursor shape at the moment of the request, empty if the shell was never asked.
    std::optional<Qt::CursorShape> cursorDuringRequest;
    QWidget form;
    // Created with form as parent, which deletes it. form is declared first, so it exists before
    // the label and is destroyed after it.
    TUrlLab &label = *new TUrlLab(&form);
    int clicks = 0;
    // Installed for the fixture's lifetime. It records the request and the label's cursor, then
    // returns shellResult in place of a real shell.
    TScopedShellHandler shell{[this](const TShellRequest &request) {
        requests.push_back(request);
        cursorDuringRequest = label.cursor().shape();
        return shellResult;
    }};

    // Returns the message of an EVEXURLLabError thrown by Click, or an empty string when Click
    // returns normally.
    std::string ClickError()
    {
        try {
            label.Click();
        } catch (const EVEXURLLabError &error) {
            return error.what();
        }
        return {};
    }
};

// The scheme is accepted in any letter case. The address reaches the shell unchanged, with empty
// parameters, and OnClick fires once per click.
TEST_F(UrlLabClick, WebAndMailAddressesInAnyCaseOpenThroughTheShell)
{
    for (const QString &url :
         {QStringLiteral("HTTP://example.org/Spectra"), QStringLiteral("http://example.org/"),
          QStringLiteral("Http://example.org/x"), QStringLiteral("https://example.org/"),
          QStringLiteral("HTTPS://example.org/secure?a=1"),
          QStringLiteral("mailto:info@example.org"), QStringLiteral("MailTo:info@example.org")}) {
        SCOPED_TRACE(url.toStdString());
        requests.clear();
        clicks = 0;
        label.SetURL(url);
        EXPECT_EQ(ClickError(), "");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].Kind, TShellRequest::skOpenAddress);
        EXPECT_EQ(requests[0].File, url);
        EXPECT_TRUE(requests[0].Parameters.isEmpty());
        EXPECT_EQ(clicks, 1);
    }
}

// A browser that does not come up is the user's to notice: nothing is reported.
TEST_F(UrlLabClick, AddressTheDesktopCannotOpenIsNotReported)
{
    // The shell's error code is returned, yet Click neither throws nor skips OnClick.
    shellResult = ShellErrNoAssociation;
    label.SetURL(QStringLiteral("https://example.org/"));
    EXPECT_EQ(ClickError(), "");
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(clicks, 1);
}

// The form's cross cursor is inherited. During the request the label shows the busy cursor;
// afterwards it has no cursor of its own, so the form's cross shows again, and a cursor set on the
// label is restored.
TEST_F(UrlLabClick, BusyCursorWhileTheAddressOpensThenTheOldOneIsBack)
{
    label.SetURL(QStringLiteral("http://example.org/"));
    form.setCursor(Qt::CrossCursor);
    label.Click();
    EXPECT_EQ(cursorDuringRequest, Qt::BusyCursor);
    EXPECT_FALSE(label.testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(label.cursor().shape(), Qt::CrossCursor);

    label.setCursor(Qt::PointingHandCursor);
    label.Click();
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
}

// Programs are never started, whatever the name looks like: the address comes from a language
// file. Everything that is no web or mail address is refused before the shell is asked.
TEST_F(UrlLabClick, AnythingButAWebOrMailAddressIsRefusedBeforeTheShell)
{
    // Task parameters are set so the refusal cannot depend on them being empty. The list includes
    // near misses such as "http:/example.org" and "mailto" without a colon.
    label.SetTaskParams(QStringLiteral("--lang de"));
    for (const QString &url :
         {QStringLiteral("/opt/tools/setup.EXE"), QStringLiteral("setup.exe"),
          QStringLiteral("/bin/sh"), QStringLiteral("sh"), QStringLiteral("ftp://example.org/file"),
          QStringLiteral("file:///usr/share/doc/manual.pdf"), QStringLiteral("/no/such/dir/tool"),
          QStringLiteral("javascript:alert(1)"), QStringLiteral("http:/example.org"),
          QStringLiteral("mailto"), QStringLiteral("xhttp://example.org")}) {
        SCOPED_TRACE(url.toStdString());
        label.SetURL(url);
        // The message names the component by its object name, set in SetUp.
        EXPECT_EQ(ClickError(), "Component \"UrlLabTest\": URL of URLLab is invalid");
    }
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(clicks, 0);
}

TEST_F(UrlLabClick, EmptyAddressOnlyFiresOnClick)
{
    // Spaces trim to an empty address, so there is no shell request; only OnClick fires.
    label.SetURL(QStringLiteral("  "));
    EXPECT_EQ(ClickError(), "");
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UrlLabClick, MouseClickReportsTheErrorInsteadOfThrowing)
{
    // With OnClickError set, a mouse click delivers the error there instead of throwing.
    std::vector<std::string> reported;
    label.OnClickError = [&](QObject *, const EVEXError &error) {
        reported.push_back(error.what());
    };
    label.SetCaption(QStringLiteral("Setup"));
    // The form must be shown and exposed for QTest mouse events to reach the label.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    label.SetURL(QStringLiteral("setup.exe"));
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "Component \"UrlLabTest\": URL of URLLab is invalid");
    EXPECT_EQ(clicks, 0);

    label.SetURL(QStringLiteral("http://example.org/"));
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
    // The right button does not click: there is still one request and one OnClick.
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(reported.size(), 1u);
}

// With the real shell behind it: a script that would leave a marker file when run. Run directly
// it does leave one, so its absence after the clicks means it never ran.
TEST(UrlLabRealShell, ProgramPathNeverStarts)
{
    // Two executable copies of a script that touches its first argument. The control run proves
    // the script works, so an absent marker later means it never ran.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString marker = dir.filePath(QStringLiteral("marker"));
    const QByteArray script = "#!/bin/sh\ntouch \"$1\"\n";
    const QFileDevice::Permissions executable =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QStringList programs;
    for (const char *name : {"viewer", "setup.exe"}) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        ASSERT_TRUE(QFile::setPermissions(path, executable));
        programs << path;
    }
    const QString control = dir.filePath(QStringLiteral("control"));
    ASSERT_EQ(QProcess::execute(programs[0], {control}), 0);
    ASSERT_TRUE(QFileInfo::exists(control)) << "the script leaves its marker when it runs";

    // Every request still goes to the real shell; it is only counted on the way.
    int shellRequests = 0;
    // Counts each request, then passes it to ShellDefaultHandler, so a request that got through
    // would reach the real shell.
    const TScopedShellHandler counting([&](const TShellRequest &request) {
        ++shellRequests;
        return ShellDefaultHandler(request);
    });
    TUrlLab label;
    label.setObjectName(QStringLiteral("UrlLabSetup"));
    // The marker path goes in as task parameters, so running the script would create it.
    label.SetTaskParams(marker);
    for (const QString &program : programs) {
        SCOPED_TRACE(program.toStdString());
        label.SetURL(program);
        try {
            label.Click();
            ADD_FAILURE() << "a program path was accepted";
        } catch (const EVEXURLLabError &error) {
            EXPECT_STREQ(error.what(), "Component \"UrlLabSetup\": URL of URLLab is invalid");
        }
    }
    // The refusal must happen before the shell is asked, not be reported by it.
    EXPECT_EQ(shellRequests, 0);
    EXPECT_FALSE(QFileInfo::exists(marker));
}

class UrlLabHover : public ::testing::Test
{
protected:
    // Loaded is called after the fonts are set; the tests below show that the font at that point
    // is the one restored on leave.
    void SetUp() override
    {
        label.SetFont(LinkFont());
        label.SetFontActive(HoverFont());
        label.Loaded();
    }
    TUrlLab label;
};

TEST_F(UrlLabHover, EnabledLabelSwitchesToActiveFontAndBack)
{
    SendEnter(&label);
    EXPECT_EQ(label.Font(), HoverFont());
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), ToQColor(clRed));
    SendLeave(&label);
    EXPECT_EQ(label.Font(), LinkFont());
    EXPECT_FALSE(label.font().underline());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), ToQColor(clBlue));
}

// Hovering over a disabled label changes nothing, on enter or on leave.
TEST_F(UrlLabHover, DisabledLabelKeepsItsFont)
{
    label.SetEnabled(false);
    SendEnter(&label);
    EXPECT_EQ(label.Font(), LinkFont());
    SendLeave(&label);
    EXPECT_EQ(label.Font(), LinkFont());
}

// Calling Loaded again takes the new font as the normal one, so leave restores it rather than
// LinkFont.
TEST_F(UrlLabHover, LeaveRestoresTheFontTakenWhenLoadingEnded)
{
    TFont designFont = LinkFont();
    designFont.Color = clGreen;
    label.SetFont(designFont);
    label.Loaded();
    SendEnter(&label);
    SendLeave(&label);
    EXPECT_EQ(label.Font(), designFont);
    EXPECT_EQ(label.NormalFont(), designFont);
}

// Without Loaded, the active and normal fonts equal the label's font. Address and parameters start
// empty, and AutoSize starts on.
TEST(UrlLabConstruction, ActiveAndNormalFontsStartAsTheLabelsFont)
{
    TUrlLab label;
    EXPECT_EQ(label.FontActive(), label.Font());
    EXPECT_EQ(label.NormalFont(), label.Font());
    EXPECT_TRUE(label.URL().isEmpty());
    EXPECT_TRUE(label.TaskParams().isEmpty());
    EXPECT_TRUE(label.AutoSize());
}

} // namespace
