#include "app/LineListFile.h"

#include "app/lines/LineRows.h"
#include "app/lines/LineText.h"

#include <QDir>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

bool WriteLinesFile(const QString &path, const std::string &text, QString &reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
        return false;
    }
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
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
