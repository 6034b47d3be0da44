#pragma once
// The program file and names derived from it. The program file has no extension on this
// platform, so a name derived by replacing the file's extension gets the new one appended.
#include <QString>

// Full path of the running program file.
QString ProgramFilePath();

// The path with its file's extension replaced by `extension` (given without the dot), or with
// ".extension" appended when the file has none. A dot that starts the file name or that lies
// in a directory name is not an extension.
QString ReplaceProgramExtension(const QString &path, const QString &extension);

// The file name without its directory (both '/' and '\' end a directory).
QString FileNameOf(const QString &path);

// The directory of a path, ending in a separator; empty when the path has no directory.
QString DirectoryOf(const QString &path);
