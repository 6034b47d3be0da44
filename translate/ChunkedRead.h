#pragma once
// Reading a language file's bytes in chunks up to a limit, whatever they come from: `read` is
// called as read(buffer, wanted) and returns the bytes it read, 0 at the end, or a negative
// number on an error. At most `limit` bytes are read, so an endless source costs no more than
// a file of that size.
#include <QByteArray>
#include <QtGlobal>

template <typename Read> bool ReadInChunks(qint64 limit, QByteArray &data, Read read)
{
    constexpr qint64 ChunkSize = 64 * 1024;
    data.clear();
    while (data.size() < limit) {
        const qsizetype old = data.size();
        data.resize(old + qMin(ChunkSize, limit - old));
        const qint64 got = read(data.data() + old, data.size() - old);
        if (got < 0)
            return false;
        data.resize(old + got);
        if (got == 0)
            break;
    }
    return true;
}
