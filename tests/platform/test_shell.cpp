#include "platform/Shell.h"
#include "tests/support/TestSupport.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <vector>

// Stands in for the desktop's browser: Qt hands it every address of the registered scheme.
class AddressCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl &url) { Opened.append(url); }
};

namespace {

class ShellAddress : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "Open");
    }
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    AddressCatcher catcher;
};

TEST_F(ShellAddress, WebAddressGoesToTheDesktopHandler)
{
    const int result = ShellOpenAddress(QStringLiteral("http://example.org/spectra?x=1"));
    EXPECT_TRUE(ShellSucceeded(result)) << result;
    ASSERT_EQ(catcher.Opened.size(), 1);
    EXPECT_EQ(catcher.Opened[0], QUrl(QStringLiteral("http://example.org/spectra?x=1")));
}

TEST_F(ShellAddress, BlanksInAnAddressAreEncodedNotRefused)
{
    EXPECT_TRUE(ShellSucceeded(ShellOpenAddress(QStringLiteral("http://example.org/a b"))));
    ASSERT_EQ(catcher.Opened.size(), 1);
    EXPECT_EQ(catcher.Opened[0].toEncoded(), QByteArray("http://example.org/a%20b"));
}

TEST_F(ShellAddress, AddressWithoutSchemeOrEmptyFailsWithoutOpening)
{
    for (const QString &address : {QStringLiteral("no scheme here"), QString()}) {
        SCOPED_TRACE(address.toStdString());
        const int result = ShellOpenAddress(address);
        EXPECT_FALSE(ShellSucceeded(result)) << result;
    }
    EXPECT_TRUE(catcher.Opened.isEmpty());
}

// A small directory with files of every kind a program path can name.
class ShellProgram : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Write(const QString &name, const QByteArray &content, bool executable)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        file.setPermissions(permissions);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(ShellProgram, FailuresNameTheirCause)
{
    const QString plain = Write(QStringLiteral("notes.txt"), "text", false);
    const QString garbage =
        Write(QStringLiteral("garbage.bin"), "\x01\x02\x03 not a program", true);
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    struct Case
    {
        QString program;
        int expected;
    };
    const std::vector<Case> cases = {
        {dir.filePath(QStringLiteral("missing/tool")), ShellErrPathNotFound},
        {dir.filePath(QStringLiteral("tool.exe")), ShellErrFileNotFound},
        {QStringLiteral("lumera-no-such-program-on-path"), ShellErrFileNotFound},
        {plain, ShellErrAccessDenied},
        {dir.filePath(QStringLiteral("folder")), ShellErrAccessDenied},
        {garbage, ShellErrBadFormat},
        {QString(), ShellErrFileNotFound},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        EXPECT_EQ(ShellStartProgram(c.program, QString()), c.expected);
    }
}

TEST_F(ShellProgram, StartsProgramWithSplitParameters)
{
    const QString out = dir.filePath(QStringLiteral("args.out"));
    const QString script = Write(QStringLiteral("Setup.EXE"),
                                 "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\"\n"
                                 "mv \"$0.tmp\" '" +
                                     out.toUtf8() + "'\n",
                                 true);
    const int result = ShellStartProgram(script, QStringLiteral("one \"two words\""));
    ASSERT_TRUE(ShellSucceeded(result)) << result;
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(out); }));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("one\ntwo words\n"));
}

TEST(ShellHandler, InstalledHandlerSeesEveryRequestAndIsRestored)
{
    std::vector<TShellRequest> seen;
    {
        TScopedShellHandler scoped([&](const TShellRequest &request) {
            seen.push_back(request);
            return request.Kind == TShellRequest::skOpenAddress ? ShellSuccess
                                                                : ShellErrAccessDenied;
        });
        EXPECT_EQ(ShellOpenAddress(QStringLiteral("http://example.org/")), ShellSuccess);
        EXPECT_EQ(ShellStartProgram(QStringLiteral("/opt/x/run.exe"), QStringLiteral("-a b")),
                  ShellErrAccessDenied);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Kind, TShellRequest::skOpenAddress);
    EXPECT_EQ(seen[0].File, QStringLiteral("http://example.org/"));
    EXPECT_TRUE(seen[0].Parameters.isEmpty());
    EXPECT_EQ(seen[1].Kind, TShellRequest::skStartProgram);
    EXPECT_EQ(seen[1].File, QStringLiteral("/opt/x/run.exe"));
    EXPECT_EQ(seen[1].Parameters, QStringLiteral("-a b"));

    // With the scope gone the default is back: the bare handler is empty again, and a request for
    // a missing program is answered by the real shell.
    EXPECT_FALSE(SetShellHandler(TShellHandler()));
    EXPECT_EQ(ShellStartProgram(QStringLiteral("/nonexistent-dir/run.exe"), QString()),
              ShellErrPathNotFound);
    EXPECT_EQ(seen.size(), 2u);
}

} // namespace

#include "test_shell.moc"
