#pragma once
// Helpers shared by the translation tests.
#include "translate/Lingovox2000.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>

// Loads the dictionary from bytes held in memory.
inline void LoadBytes(TLingovox2000 &engine, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    engine.LoadDictionary(buffer);
}

// Loads the dictionary from a file; false when the file cannot be opened.
inline bool LoadFile(TLingovox2000 &engine, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    engine.LoadDictionary(file);
    return true;
}

inline QByteArray ReadAllBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Texts with umlauts written in this source file (UTF-8) for comparison with screen text.
inline QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}
