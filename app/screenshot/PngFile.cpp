#include "app/screenshot/PngFile.h"

#include <QSaveFile>
#include <csetjmp>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace {

// 32-bit pixels whose colour channels are the picture's own, whatever its format.
QImage AsRgb32Pixels(const QImage &image)
{
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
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
    // Memory holds each 32-bit pixel as one number 0xAARRGGBB: the fourth byte is dropped.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePng(const QImage &image, const QString &file)
{
    if (image.isNull())
        return false;
    const QImage pixels = AsRgb32Pixels(image);
    std::vector<png_bytep> rows(std::size_t(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(pixels.constScanLine(y));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (!EncodeRows(out, pixels.width(), pixels.height(), rows.data())) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
