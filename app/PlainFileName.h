#pragma once
// Names that come from outside (a language file, the host) and are joined to a folder of ours.
#include <QString>

// A name of a file directly inside a folder: not empty, no "/" or "\" (either separator, since
// the host may think in either), not "." or "..", no NUL character. Anything else could reach
// outside the folder it is joined to.
bool IsPlainFileName(const QString &name);
