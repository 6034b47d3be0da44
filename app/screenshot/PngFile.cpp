#include "app/screenshot/PngFile.h"

#include "platform/SafeFile.h"

#include <QBuffer>
#include <csetjmp>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace {

// The picture as 8-bit RGB rows, the layout the file holds, so libpng writes them as they are.
// Alpha is dropped without blending: the colour channels keep their values.
QImage AsRgb888(const QImage &image)
{
    if (image.format() == QImage::Format_RGB888)
        return image;
    if (image.format() == QImage::Format_RGB32)
        return image.convertToFormat(QImage::Format_RGB888);
    QImage opaque = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    opaque.reinterpretAsFormat(QImage::Format_RGB32);
    return opaque.convertToFormat(QImage::Format_RGB888);
}

void WriteToDevice(png_structp png, png_bytep data, png_size_t size)
{
    auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
    if (device->write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        png_error(png, "write failed");
}

void FlushDevice(png_structp) {}

// The libpng part, kept free of objects with destructors, as its errors return by longjmp.
bool EncodeRows(QIODevice &device, int width, int height, png_bytep *rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &device, WriteToDevice, FlushDevice);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

QByteArray EncodePng(const QImage &image)
{
    if (image.isNull())
        return QByteArray();
    const QImage pixels = AsRgb888(image);
    std::vector<png_bytep> rows(std::size_t(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(pixels.constScanLine(y));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!EncodeRows(buffer, pixels.width(), pixels.height(), rows.data()))
        return QByteArray();
    return bytes;
}

bool WritePng(const QImage &image, const QString &file, QString *reason)
{
    const QByteArray bytes = EncodePng(image);
    QString error = bytes.isEmpty() ? QStringLiteral("the picture could not be encoded")
                                    : WriteFileSafely(file, bytes);
    if (reason)
        *reason = error;
    return error.isEmpty();
}
