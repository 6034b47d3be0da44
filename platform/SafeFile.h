#pragma once
// The one way the program writes a file: the target holds either its old or its complete new
// contents, whatever fails on the way (a full disk, a file-size limit, a crash), and the write
// never goes through a symbolic link or over something that is not a regular file.
//
// The data goes to a new temporary file ".NAME.tmp-PID-RANDOM" in the target's folder (created
// exclusively, never through a link), is written and checked write by write, flushed to the disk
// (fsync) and closed with its errors checked, and only then renamed over the target; the folder
// is flushed after the rename. On any failure the temporary is removed and the old file stays.
// Temporaries of the same name left behind by a writer that died are removed first.
//
// Refused: a target that is a symbolic link, a device, a pipe, a folder or anything else that is
// not a regular file; a read-only target; a name holding U+FFFD (the mark of bytes that were not
// valid text, which would name another file than the one meant).
#include <QByteArray>
#include <QString>

enum class TWriteScope {
    // Any folder the user may write into.
    AnyFolder,
    // Only a folder of the user that no other user may change (group- or world-writable only
    // with the sticky bit), and never over another user's file: for files the program writes on
    // its own in a shared place.
    OwnFolder,
};

// Replaces (or creates) the file at `path` with `data` as above. Returns an empty text on
// success, else the reason ("No space left on device", "it is a symbolic link", ...).
QString WriteFileSafely(const QString &path, const QByteArray &data,
                        TWriteScope scope = TWriteScope::AnyFolder);

// The name every temporary file of WriteFileSafely for the file name starts with; the writer's
// process id and a random part follow.
QString SafeFileTemporaryPrefix(const QString &fileName);
