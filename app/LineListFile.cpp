#include "app/LineListFile.h"

#include "app/lines/LineRows.h"
#include "app/lines/LineText.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QTextStream>
#include <cstdio>

bool WriteLinesFile(const QString &path, const std::string &text, QString &reason)
{
    reason = WriteFileSafely(path, QByteArray(text.data(), qsizetype(text.size())));
    return reason.isEmpty();
}

int RunLineList(const TLineListRequest &request)
{
    const std::vector<TLineRow> rows =
        LineRows(TBandDescription{request.Element, true}, request.Low, request.High);
    if (request.Print) {
        const std::string text = LinesTabText(rows);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
    if (!request.CsvFile.isEmpty()) {
        QString reason;
        if (!WriteLinesFile(request.CsvFile, LinesCsvText(rows), reason)) {
            QTextStream(stderr) << "lumera: cannot write "
                                << QDir::toNativeSeparators(request.CsvFile) << ": " << reason
                                << "\n";
            return 1;
        }
    }
    return 0;
}
