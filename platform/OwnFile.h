#pragma once
// Writing a file that belongs to the user running the program, in a folder of that user, safely
// in a shared place: never through a symbolic link, never over another user's file, and never
// leaving a half-written file under the real name.
#include <QByteArray>
#include <QString>

// Replaces (or creates) the file at `path` with `data`. The data goes to a new temporary file in
// the same folder, which is renamed over the target once it is complete on disk, so the target
// holds either its old or its new contents. Refused: a folder that is not the user's or that
// every user may change (without the sticky bit), and a target that is a symbolic link, not a
// regular file, or another user's file. Temporaries left by a writer that died before its rename
// are removed first. Returns an empty text on success, else the reason.
QString WriteOwnFile(const QString &path, const QByteArray &data);

// The name every temporary file of WriteOwnFile for the file name starts with; the writer's
// process id and a random part follow.
QString OwnFileTemporaryPrefix(const QString &fileName);
