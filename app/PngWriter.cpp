#include "app/PngWriter.h"

#include <QFile>
#include <QtEndian>
#include <array>
#include <cstring>

namespace {

using CrcTable = std::array<std::uint32_t, 256>;

constexpr CrcTable MakeCrcTable()
{
    CrcTable table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr CrcTable Crc32Table = MakeCrcTable();

constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int BytesPerPixel = 3;
constexpr unsigned char FilterNone = 0;
constexpr unsigned char FilterUp = 2;

// Level 1 is the fastest that still compresses; the repeated rows are zeros, which it handles
// as well as any level.
constexpr int DeflateLevel = 1;

void AppendBigEndian(QByteArray &out, std::uint32_t value)
{
    unsigned char bytes[4];
    qToBigEndian(value, bytes);
    out.append(reinterpret_cast<const char *>(bytes), 4);
}

// A chunk: length, type, data, and the CRC over type and data.
void AppendChunk(QByteArray &out, const char type[4], const char *data, qsizetype size)
{
    AppendBigEndian(out, std::uint32_t(size));
    const qsizetype typeAt = out.size();
    out.append(type, 4);
    out.append(data, size);
    const auto *crcStart = reinterpret_cast<const unsigned char *>(out.constData() + typeAt);
    AppendBigEndian(out, PngCrc32(crcStart, std::size_t(size) + 4));
}

QByteArray HeaderData(const QImage &image)
{
    QByteArray header;
    AppendBigEndian(header, std::uint32_t(image.width()));
    AppendBigEndian(header, std::uint32_t(image.height()));
    const char rest[5] = {8, 2, 0, 0, 0}; // 8 bits, RGB, deflate, adaptive filters, no interlace
    header.append(rest, 5);
    return header;
}

void RowToRgb(const QRgb *pixels, int width, unsigned char *out)
{
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = pixels[x];
        *out++ = static_cast<unsigned char>(qRed(pixel));
        *out++ = static_cast<unsigned char>(qGreen(pixel));
        *out++ = static_cast<unsigned char>(qBlue(pixel));
    }
}

// The filtered rows, each led by its filter type: a row like the one above becomes zeros under
// "Up"; any other row is stored as it is, which for the flat areas of a window deflates as well
// as a filtered one and costs nothing to choose.
QByteArray FilteredRows(const QImage &image)
{
    const int width = image.width();
    const qsizetype rowBytes = qsizetype(width) * BytesPerPixel;
    QByteArray rows(qsizetype(image.height()) * (rowBytes + 1), Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(rows.data());
    const QRgb *above = nullptr;
    for (int y = 0; y < image.height(); ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const bool sameAsAbove =
            above && std::memcmp(above, pixels, std::size_t(width) * sizeof(QRgb)) == 0;
        *out++ = sameAsAbove ? FilterUp : FilterNone;
        if (sameAsAbove)
            std::memset(out, 0, std::size_t(rowBytes));
        else
            RowToRgb(pixels, width, out);
        out += rowBytes;
        above = pixels;
    }
    return rows;
}

// Opaque 32-bit pixels, so rows compare and convert the same way whatever the source format.
QImage AsOpaqueRgb32(const QImage &image)
{
    if (image.format() == QImage::Format_RGB32)
        return image;
    // Drop alpha without blending: the colour channels are written as they are.
    QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    return straight.convertToFormat(QImage::Format_RGB32);
}

} // namespace

std::uint32_t PngCrc32(const unsigned char *data, std::size_t size, std::uint32_t crc)
{
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = Crc32Table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

QByteArray EncodePng(const QImage &source)
{
    if (source.isNull())
        return {};
    const QImage image = AsOpaqueRgb32(source);
    const QByteArray rows = FilteredRows(image);
    // qCompress gives a zlib stream behind a 4-byte length of its own.
    const QByteArray compressed = qCompress(rows, DeflateLevel);
    const QByteArray header = HeaderData(image);

    QByteArray png;
    png.reserve(compressed.size() + 64);
    png.append(reinterpret_cast<const char *>(Signature), sizeof Signature);
    AppendChunk(png, "IHDR", header.constData(), header.size());
    AppendChunk(png, "IDAT", compressed.constData() + 4, compressed.size() - 4);
    AppendChunk(png, "IEND", nullptr, 0);
    return png;
}

bool WritePng(const QImage &image, const QString &file)
{
    const QByteArray png = EncodePng(image);
    if (png.isEmpty())
        return false;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = out.write(png) == png.size() && out.flush();
    out.close();
    if (!written)
        out.remove();
    return written;
}
