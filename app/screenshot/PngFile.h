#pragma once
// PNG files of the program's pictures, written by libpng with settings chosen for speed: the
// pictures are mostly vertical stripes and flat areas, so every row is filtered against the one
// above ("Up") and compressed at zlib's fastest level.
#include <QByteArray>
#include <QImage>
#include <QString>

// The picture as the bytes of a PNG file, 8-bit RGB, not interlaced. Alpha is not kept: the
// colour channels are written as they are, as if opaque. Empty for a null image.
QByteArray EncodePng(const QImage &image);

// Writes the picture as above to `file` through WriteFileSafely() (platform/SafeFile.h): on any
// failure the file keeps its old contents. False when the image is null or the file cannot be
// written; `reason` (when given) then says why.
bool WritePng(const QImage &image, const QString &file, QString *reason = nullptr);
