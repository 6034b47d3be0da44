#pragma once
// The line list outside the window: the CSV file "Save lines..." and `--lines-csv` write, and the
// command line's `--list-lines`.
#include "app/CommandLine.h"

#include <QString>
#include <string>

// Writes `text` (the CSV of app/lines/LineText.h, UTF-8 with a decimal point in every number) to
// `path` through the program's safe writer (platform/SafeFile.h): whole or not at all, never
// through a link or over something that is not a regular file. False with the reason when the
// file cannot be written.
bool WriteLinesFile(const QString &path, const std::string &text, QString &reason);

// Prints the request's line list on standard output and/or writes its CSV file; the exit status
// (0, or 1 with the reason on standard error when the file cannot be written).
int RunLineList(const TLineListRequest &request);
