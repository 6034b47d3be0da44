#pragma once
// Writing a file that belongs to the user running the program, in a folder of that user, safely
// in a shared place: never through a symbolic link, never over another user's file, and never
// leaving a half-written file under the real name.
#include <QByteArray>
#include <QString>

// Replaces (or creates) the file at `path` with `data` through WriteFileSafely() (see
// platform/SafeFile.h), which leaves the target with either its old or its new contents.
// Refused besides what that refuses: a folder that is not the user's or that other users may
// change (group- or world-writable, without the sticky bit), and another user's file. Returns an
// empty text on success, else the reason.
QString WriteOwnFile(const QString &path, const QByteArray &data);

// The name every temporary file of WriteOwnFile for the file name starts with; the writer's
// process id and a random part follow.
QString OwnFileTemporaryPrefix(const QString &fileName);
