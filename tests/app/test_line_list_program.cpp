// The line list on the command line, tried on the program itself without a display:
// `--list-lines` and `--lines-csv` with their element and range, and the options they refuse.
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int ProcessBoundMs = 120000;
const QString Header = QStringLiteral("wavelength_air_nm\tspectrum\trelative_intensity\tstrength\t"
                                      "energy_eV\tfrequency_THz\twavenumber_per_cm\ttransition");

struct TListRun
{
    int ExitCode = -1;
    QByteArray Out;
    QString Err;
};

TListRun RunLumera(const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(variable));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(BinaryPath(QStringLiteral("app/lumera")), arguments);
    TListRun run;
    if (!process.waitForFinished(ProcessBoundMs)) {
        process.kill();
        process.waitForFinished(ProcessBoundMs);
        ADD_FAILURE() << "the program did not end";
        return run;
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    run.ExitCode = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The rows of a list without its header, each split into its fields.
QList<QStringList> Rows(const QString &text, const QString &separator, const QString &lineEnd)
{
    QStringList lines = text.split(lineEnd, Qt::SkipEmptyParts);
    EXPECT_FALSE(lines.isEmpty());
    if (lines.isEmpty())
        return {};
    EXPECT_EQ(lines.takeFirst(), QString(Header).replace(QLatin1Char('\t'), separator));
    QList<QStringList> rows;
    for (const QString &line : lines) {
        rows << line.split(separator);
        EXPECT_EQ(rows.last().size(), 8) << line.toStdString();
    }
    return rows;
}

TEST(LineListProgram, PrintsHydrogensBalmerLinesWithTheirTransitions)
{
    const TListRun run = RunLumera(
        {QStringLiteral("--list-lines"), QStringLiteral("--element"), QStringLiteral("H")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
    const QList<QStringList> rows =
        Rows(QString::fromUtf8(run.Out), QStringLiteral("\t"), QStringLiteral("\n"));
    ASSERT_EQ(rows.size(), 7);
    const char *const wavelengths[] = {"383.54", "388.90", "397.00", "410.17",
                                       "434.05", "486.13", "656.28"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i][0], QLatin1String(wavelengths[i]));
        EXPECT_EQ(rows[i][1], QStringLiteral("H I"));
        EXPECT_EQ(rows[i][7], QStringLiteral("%1 \u2192 2").arg(9 - i));
    }
    EXPECT_EQ(rows[6].mid(2, 5), (QStringList{QStringLiteral("500000"), QStringLiteral("strong"),
                                              QStringLiteral("1.8887"), QStringLiteral("456.68"),
                                              QStringLiteral("15233")}));
}

TEST(LineListProgram, ListsHeliumWithinTheRangeByDefaultAndAnyRangeGiven)
{
    const TListRun whole = RunLumera({QStringLiteral("--list-lines")});
    ASSERT_EQ(whole.ExitCode, 0) << whole.Err.toStdString();
    const QList<QStringList> helium =
        Rows(QString::fromUtf8(whole.Out), QStringLiteral("\t"), QStringLiteral("\n"));
    ASSERT_EQ(helium.size(), 24);
    EXPECT_EQ(helium.first()[1], QStringLiteral("He I"));
    EXPECT_TRUE(helium.first()[7].isEmpty());

    // The ends in either order, both included.
    const TListRun sodium = RunLumera({QStringLiteral("--list-lines"), QStringLiteral("--element"),
                                       QStringLiteral("sodium"), QStringLiteral("--range"),
                                       QStringLiteral("589.59"), QStringLiteral("589")});
    ASSERT_EQ(sodium.ExitCode, 0) << sodium.Err.toStdString();
    const QList<QStringList> doublet =
        Rows(QString::fromUtf8(sodium.Out), QStringLiteral("\t"), QStringLiteral("\n"));
    ASSERT_EQ(doublet.size(), 2);
    EXPECT_EQ(doublet[0][0], QStringLiteral("589.00"));
    EXPECT_EQ(doublet[1][0], QStringLiteral("589.59"));
}

TEST(LineListProgram, CsvFileHoldsTheSameNumbersAsTheText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString csv = dir.filePath(QStringLiteral("iron.csv"));
    const TListRun run = RunLumera({QStringLiteral("--list-lines"), QStringLiteral("--lines-csv"),
                                    csv, QStringLiteral("--element"), QStringLiteral("Fe")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QStringList> fromFile =
        Rows(QString::fromUtf8(file.readAll()), QStringLiteral(","), QStringLiteral("\r\n"));
    const QList<QStringList> printed =
        Rows(QString::fromUtf8(run.Out), QStringLiteral("\t"), QStringLiteral("\n"));
    ASSERT_EQ(fromFile.size(), 30);
    ASSERT_EQ(fromFile.size(), printed.size());
    for (qsizetype i = 0; i < printed.size(); ++i) {
        for (int column : {0, 2, 4, 5, 6}) {
            bool fileRead = false, textRead = false;
            EXPECT_EQ(fromFile[i][column].toDouble(&fileRead),
                      printed[i][column].toDouble(&textRead));
            EXPECT_TRUE(fileRead && textRead) << printed[i].join(' ').toStdString();
        }
        EXPECT_EQ(fromFile[i][1], printed[i][1]);
        EXPECT_EQ(fromFile[i][3], printed[i][3]);
    }
}

TEST(LineListProgram, ReportsAFileItCannotWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString csv = dir.filePath(QStringLiteral("no such folder/lines.csv"));
    const TListRun run = RunLumera({QStringLiteral("--lines-csv"), csv});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.contains(QStringLiteral("cannot write"))) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.isEmpty());
    EXPECT_FALSE(QFile::exists(csv));
}

TEST(LineListProgram, RefusesPictureOptionsAndAPictureAlongside)
{
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("--list-lines"), QStringLiteral("--emission")},
          QStringList{QStringLiteral("--list-lines"), QStringLiteral("--screenshot"),
                      QStringLiteral("x.png")},
          QStringList{QStringLiteral("--list-lines"), QStringLiteral("--element"),
                      QStringLiteral("Xx")},
          QStringList{QStringLiteral("--list-lines"), QStringLiteral("--range"),
                      QStringLiteral("500")}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const TListRun run = RunLumera(arguments);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_TRUE(run.Err.startsWith(QStringLiteral("lumera: "))) << run.Err.toStdString();
    }
}

} // namespace
