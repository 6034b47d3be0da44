#pragma once
// PNG files of the program's pictures, written by libpng with settings chosen for speed: the
// pictures are mostly vertical stripes and flat areas, so every row is filtered against the one
// above ("Up") and compressed at zlib's fastest level.
#include <QImage>
#include <QString>

// Writes the picture to `file` as 8-bit RGB, not interlaced. Alpha is not kept: the colour
// channels are written as they are, as if opaque. False when the image is null or the file
// cannot be written; then no file of that name is left behind.
bool WritePng(const QImage &image, const QString &file);
