// What the package installs for the desktop besides the program: the icons drawn from the one
// scalable drawing, the screenshots the AppStream description lists, the copyright file.
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

QString BuiltIcon(int size)
{
    return BinaryPath(QStringLiteral("packaging/icons/%1x%1/apps/lumera.png").arg(size));
}

QByteArray SourceFile(const QString &relative)
{
    QFile file(SourcePath(relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}

// The largest difference of one channel between two pictures of the same size.
int LargestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q),
                                qAlpha(p) - qAlpha(q)})
                largest = std::max(largest, std::abs(d));
        }
    return largest;
}

// Pairs of neighbouring pixels, side by side, whose brightness differs by more than half.
int SharpEdges(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int edges = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 1; x < rgb.width(); ++x)
            if (std::abs(qGray(rgb.pixel(x, y)) - qGray(rgb.pixel(x - 1, y))) > 128)
                ++edges;
    return edges;
}

TEST(Icons, EverySizeIsDrawnAtItsSizeFromTheDrawing)
{
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage icon(BuiltIcon(size));
        ASSERT_FALSE(icon.isNull()) << "build the lumera-desktop-files target first";
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(icon.hasAlphaChannel());
        // The rounded corners are transparent, the middle is drawn.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
    // Drawn at 256 pixels, not scaled up from a small picture: its edges are as sharp as the
    // drawing's, where a scaled-up picture blurs every edge over several pixels.
    const QImage large(BuiltIcon(256));
    const QImage scaledUp =
        QImage(BuiltIcon(48)).scaled(256, 256, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_GT(SharpEdges(large), 3 * SharpEdges(scaledUp));
}

TEST(Icons, ProgramIconIsTheDrawingAt48Pixels)
{
    const QImage program(SourcePath(QStringLiteral("app/resources/icons/lumera.png")));
    const QImage drawn(BuiltIcon(48));
    ASSERT_FALSE(drawn.isNull()) << "build the lumera-desktop-files target first";
    ASSERT_EQ(program.size(), QSize(48, 48));
    // Redraw it with `--target lumera-program-icon` after changing packaging/lumera.svg.
    EXPECT_LE(LargestDifference(program.convertToFormat(QImage::Format_ARGB32),
                                drawn.convertToFormat(QImage::Format_ARGB32)),
              2);
}

TEST(Screenshots, TheMetainfoListsTheTwoTheBuildTakes)
{
    const QString metainfo =
        QString::fromUtf8(SourceFile(QStringLiteral("packaging/org.example.Lumera.metainfo.xml")));
    QStringList listed;
    const QRegularExpression image(QStringLiteral("<image[^>]*>([^<]*)</image>"));
    for (auto it = image.globalMatch(metainfo); it.hasNext();)
        listed << it.next().captured(1).section(QLatin1Char('/'), -1);
    EXPECT_EQ(listed,
              QStringList({QStringLiteral("emission.png"), QStringLiteral("absorption.png")}));
    std::vector<QImage> pictures;
    for (const QString &name : listed) {
        SCOPED_TRACE(name.toStdString());
        const QImage picture(BinaryPath(QStringLiteral("packaging/screenshots/") + name));
        ASSERT_FALSE(picture.isNull()) << "build the lumera-desktop-files target first";
        EXPECT_GE(picture.width(), 620) << "AppStream asks for screenshots at least 620 wide";
        pictures.push_back(picture);
    }
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_NE(pictures[0], pictures[1]);
}

TEST(Copyright, MachineReadableWithTheLicenceAndTheDataCitation)
{
    const QString copyright = QString::fromUtf8(SourceFile(QStringLiteral("packaging/copyright")));
    EXPECT_TRUE(copyright.startsWith(QStringLiteral(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    // Every licence a Files paragraph names has its text in a paragraph of its own.
    const QRegularExpression named(
        QStringLiteral("^Files: [^\n]*\n(?:[^\n]+\n)*?License: ([^\n]+)\n"),
        QRegularExpression::MultilineOption);
    int files = 0;
    for (auto it = named.globalMatch(copyright); it.hasNext(); ++files) {
        const QString licence = it.next().captured(1);
        SCOPED_TRACE(licence.toStdString());
        EXPECT_TRUE(
            copyright.contains(QStringLiteral("\n\nLicense: ") + licence + QLatin1Char('\n')));
    }
    EXPECT_GE(files, 2);
    QString flat = copyright;
    flat.replace(QRegularExpression(QStringLiteral("\n ")), QStringLiteral(" "));
    EXPECT_TRUE(flat.contains(QStringLiteral(
        "Kramida, A., Ralchenko, Yu., Reader, J., and NIST ASD Team, NIST Atomic Spectra "
        "Database, National Institute of Standards and Technology, Gaithersburg, MD")));
}

} // namespace
