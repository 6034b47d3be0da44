// The man page documents every option the program's `--help` lists.
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

constexpr int ProcessBoundMs = 120000;

// The options of the help text: every "-x" and "--name" at the start of an option's line, and
// its other names after a comma ("-h, --help"); not the options a description mentions on its
// indented continuation lines.
QStringList HelpOptions(const QString &help)
{
    QStringList options;
    const QRegularExpression optionLine(QStringLiteral("^ {1,4}(-[^ ,]+(?:, -[^ ,]+)*)"));
    const QRegularExpression name(QStringLiteral("--?[A-Za-z][A-Za-z0-9-]*"));
    for (const QString &line : help.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = optionLine.match(line);
        if (!match.hasMatch())
            continue;
        auto names = name.globalMatch(match.captured(1));
        while (names.hasNext())
            options << names.next().captured();
    }
    return options;
}

// The OPTIONS section of the man page as it reads, its escaped dashes made plain.
QString ManPageOptionsSection(const QString &source)
{
    QString text = source;
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    const qsizetype start = text.indexOf(QStringLiteral("\n.SH OPTIONS"));
    if (start < 0)
        return QString();
    const qsizetype end = text.indexOf(QStringLiteral("\n.SH "), start + 1);
    return text.mid(start, end < 0 ? -1 : end - start);
}

bool Mentions(const QString &text, const QString &option)
{
    const QRegularExpression word(QStringLiteral("(?<![A-Za-z0-9-])") +
                                  QRegularExpression::escape(option) +
                                  QStringLiteral("(?![A-Za-z0-9-])"));
    return word.match(text).hasMatch();
}

TEST(ManPage, ListsEveryOptionOfHelp)
{
    const QString program = BinaryPath(QStringLiteral("app/lumera"));
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << "build the lumera target first";
    QProcess process;
    process.start(program, {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished(ProcessBoundMs));
    ASSERT_EQ(process.exitCode(), 0);
    const QStringList options =
        HelpOptions(QString::fromLocal8Bit(process.readAllStandardOutput()));
    // The help text is read as it should be: the options every version has are found.
    for (const char *known : {"-h", "--help", "-v", "--version", "--screenshot", "--language"})
        ASSERT_TRUE(options.contains(QLatin1String(known))) << known << " not found in --help";

    QFile page(SourcePath(QStringLiteral("packaging/lumera.1")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString section = ManPageOptionsSection(QString::fromUtf8(page.readAll()));
    ASSERT_FALSE(section.isEmpty()) << "no OPTIONS section";
    for (const QString &option : options)
        EXPECT_TRUE(Mentions(section, option)) << option.toStdString() << " missing in lumera.1";
}

TEST(ManPage, OptionsAreFoundAsWholeWords)
{
    const QString help = QStringLiteral("Usage: lumera [options]\n\nOptions:\n"
                                        "  -h, --help                Displays help.\n"
                                        "  --screenshot-about <FILE.png>  Picture, with --scale.\n"
                                        "  --range <LOW HIGH>        View, narrower\n"
                                        "                            than --scale allows.\n"
                                        "Arguments:\n  parameters  Host's.\n");
    EXPECT_EQ(HelpOptions(help),
              QStringList({QStringLiteral("-h"), QStringLiteral("--help"),
                           QStringLiteral("--screenshot-about"), QStringLiteral("--range")}));
    const QString section = ManPageOptionsSection(
        QStringLiteral(".SH NAME\n--range\n.SH OPTIONS\n.BI \\-\\-screenshot\\-about\n"
                       ".SH EXAMPLES\n--scale\n"));
    EXPECT_TRUE(Mentions(section, QStringLiteral("--screenshot-about")));
    EXPECT_FALSE(Mentions(section, QStringLiteral("--screenshot")));
    EXPECT_FALSE(Mentions(section, QStringLiteral("--range"))) << "outside the section";
    EXPECT_FALSE(Mentions(section, QStringLiteral("--scale"))) << "outside the section";
}

} // namespace
