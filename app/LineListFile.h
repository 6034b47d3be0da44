#pragma once
// The line list outside the window: the CSV file "Save lines..." and `--lines-csv` write, and the
// command line's `--list-lines`.
#include "app/CommandLine.h"

#include <QString>
#include <string>

// Writes `text` (the CSV of app/lines/LineText.h, UTF-8 with a decimal point in every number) to
// `path` whole or not at all: an existing file is replaced only once everything is written. False
// with the reason when the file cannot be written.
bool WriteLinesFile(const QString &path, const std::string &text, QString &reason);

// Prints the request's line list on standard output and/or writes its CSV file; the exit status
// (0, or 1 with the reason on standard error when the file cannot be written).
int RunLineList(const TLineListRequest &request);
