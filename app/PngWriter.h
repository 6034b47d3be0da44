#pragma once
// A small PNG writer for the program's own pictures (window screenshots). They are mostly
// vertical stripes and flat areas: rows repeat the one above and pixels the one to their left.
// Its compressor looks for exactly those two copies and nothing else, so it does far less work
// than a general one; the file comes out two to three times as large (the main window's picture
// about 30 KB instead of 11 KB), which nobody waits for.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>

// CRC-32 (the polynomial PNG and zlib use) of `size` bytes, continued from `crc` (0 to start).
std::uint32_t PngCrc32(const unsigned char *data, std::size_t size, std::uint32_t crc = 0);

// The picture as a PNG file's bytes: 8-bit RGB, not interlaced. Alpha is not kept: the pixels
// are written as if opaque. An empty result for a null image.
QByteArray EncodePng(const QImage &image);

// Writes the picture to `file` as above; false when the image is null or the file cannot be
// written (a partly written file is removed).
bool WritePng(const QImage &image, const QString &file);
