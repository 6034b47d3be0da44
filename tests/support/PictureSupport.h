#pragma once
// Helpers shared by the tests that read pictures back and list published properties: counting
// and boxing pixels of an image, comparing two images over a region, and the property names a
// class publishes in its streaming order. Qt types only, so every test folder can use them.
#include <QImage>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QRect>
#include <QStringList>

// The region clipped to the image; a null region means the whole image.
inline QRect ClippedRegion(const QImage &image, const QRect &region)
{
    return region.isNull() ? image.rect() : region.intersected(image.rect());
}

// Pixels of the region that have exactly the colour.
inline int CountColor(const QImage &image, QRgb color, const QRect &region = QRect())
{
    const QRect r = ClippedRegion(image, region);
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += image.pixel(x, y) == color;
    return count;
}

// Pixels of the region that differ from the background colour.
inline int CountInk(const QImage &image, QRgb background, const QRect &region = QRect())
{
    const QRect r = ClippedRegion(image, region);
    return r.width() * r.height() - CountColor(image, background, r);
}

inline bool HasInk(const QImage &image, QRgb background, const QRect &region = QRect())
{
    return CountInk(image, background, region) > 0;
}

// Bounding box of the pixels of the region that differ from the background; empty when none do.
inline QRect InkBox(const QImage &image, QRgb background, const QRect &region = QRect())
{
    const QRect r = ClippedRegion(image, region);
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Pixels of the region in which two images of the same size differ.
inline int CountDiffering(const QImage &a, const QImage &b, const QRect &region = QRect())
{
    const QRect r = ClippedRegion(a, region);
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Published properties of a class (without QObject's own), in declaration order.
inline QStringList PublishedProperties(const QMetaObject &meta)
{
    QStringList names;
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i)
        names << QString::fromLatin1(meta.property(i).name());
    return names;
}
