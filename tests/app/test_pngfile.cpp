#include "app/screenshot/PngFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Rainbow-like vertical stripes with a few dark lines and a frame, as the main window shows:
// most rows repeat the one above, a few do not.
QImage Stripes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x * 7) % 256, (x * 3 + 40) % 256, 255 - x % 256);
        if (y == 0 || y == height / 2 || y == height - 1)
            std::fill(row, row + width, qRgb(0, 0, 0));
        if (y > height / 2 && y < height / 2 + 10)
            row[y % width] = qRgb(255, 255, 255);
    }
    return image;
}

QImage Noise(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    QRandomGenerator random(12345);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = random.generate();
    }
    return image;
}

QImage Flat(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// What the written file must hold: the colours of each pixel, opaque.
QImage Expected(const QImage &source)
{
    QImage straight = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < straight.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(straight.scanLine(y));
        for (int x = 0; x < straight.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    return straight.convertToFormat(QImage::Format_RGB32);
}

struct PictureCase
{
    const char *Name;
    std::function<QImage()> Make;
};

const std::vector<PictureCase> Pictures = {
    {"window-sized stripes", [] { return Stripes(787, 259); }},
    {"random noise", [] { return Noise(64, 48, QImage::Format_RGB32); }},
    {"one pixel", [] { return Flat(1, 1, qRgb(12, 34, 56)); }},
    {"odd width, flat", [] { return Flat(13, 7, qRgb(200, 100, 50)); }},
    {"odd width, stripes", [] { return Stripes(3, 5); }},
    {"one column of noise", [] { return Noise(1, 31, QImage::Format_RGB32); }},
    {"translucent pixels keep their colour", [] { return Noise(17, 9, QImage::Format_ARGB32); }},
    {"short stripes of an even width", [] { return Stripes(86, 6); }},
    {"very wide rows", [] { return Stripes(11000, 4); }},
    {"noise rows repeated", [] { return Noise(40, 3, QImage::Format_RGB32).scaled(40, 30); }},
    {"palette picture", [] { return Stripes(21, 11).convertToFormat(QImage::Format_Indexed8); }},
};

TEST(PngFile, PicturesReadBackPixelForPixel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const PictureCase &c : Pictures) {
        SCOPED_TRACE(c.Name);
        const QImage source = c.Make();
        const QString file = dir.filePath(QStringLiteral("picture.png"));
        ASSERT_TRUE(WritePng(source, file));

        QImageReader reader(file, "png");
        const QImage written = reader.read();
        ASSERT_FALSE(written.isNull()) << reader.errorString().toStdString();
        EXPECT_FALSE(written.hasAlphaChannel());
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), Expected(source));
    }
}

TEST(PngFile, RepeatedRowsMakeASmallFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage stripes = Stripes(787, 259);
    const qint64 rawSize = qint64(stripes.width()) * stripes.height() * 3;
    const QString file = dir.filePath(QStringLiteral("stripes.png"));
    ASSERT_TRUE(WritePng(stripes, file));
    // Rows like the one above filter to zeros, which cost next to nothing even at the fastest
    // compression.
    EXPECT_LT(QFileInfo(file).size(), rawSize / 20);
}

TEST(PngFile, RefusesWhatItCannotWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(WritePng(Stripes(8, 8), dir.filePath(QStringLiteral("missing/picture.png"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/picture.png"))));

    const QString nullFile = dir.filePath(QStringLiteral("null.png"));
    EXPECT_FALSE(WritePng(QImage(), nullFile));
    EXPECT_FALSE(QFile::exists(nullFile));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "no temporary file left";
}

TEST(PngFile, ReplacesAnEarlierPictureWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(WritePng(Noise(300, 200, QImage::Format_RGB32), file));
    const QImage small = Flat(5, 4, qRgb(1, 2, 3));
    ASSERT_TRUE(WritePng(small, file));
    EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_RGB32), Expected(small));
}

} // namespace
