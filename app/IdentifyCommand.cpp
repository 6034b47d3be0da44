#include "app/IdentifyCommand.h"

#include "app/CatalogueWiring.h"
#include "app/CommandLine.h"
#include "app/measure/SpectrumReader.h"

#include <QFile>
#include <QTextStream>
#include <cmath>

bool ReadIdentifyTolerance(const QString &text, double &tolerance, QString &error)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < MinIdentifyTolerance ||
        value > MaxIdentifyTolerance) {
        error = QStringLiteral("--tolerance must be a number of nm from %1 to %2, not \"%3\"")
                    .arg(MinIdentifyTolerance)
                    .arg(MaxIdentifyTolerance)
                    .arg(text);
        return false;
    }
    tolerance = value;
    return true;
}

QString IdentificationText(const Measure::TIdentification &identification,
                           const std::vector<Measure::TReferenceLine> &lines)
{
    QString text = QStringLiteral("wavelength_nm\theight\tline\n");
    const std::vector<Measure::TPeak> &peaks = identification.Analysis.Peaks;
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        const int line = i < identification.PeakLine.size() ? identification.PeakLine[i] : -1;
        text += QStringLiteral("%1\t%2\t%3\n")
                    .arg(QString::number(peaks[i].Wavelength, 'f', 2),
                         QString::number(peaks[i].Height, 'g', 6),
                         QString::fromStdString(Measure::PeakLineText(lines, line)));
    }
    text += QStringLiteral("\nrank\tsymbol\tscore\n");
    int rank = 0;
    for (const Measure::TElementScore &element : identification.Elements)
        text += QStringLiteral("%1\t%2\t%3\n")
                    .arg(++rank)
                    .arg(QString::fromStdString(element.Symbol),
                         QString::number(element.Score, 'f', 3));
    return text;
}

int RunIdentify(const TIdentifyRequest &request)
{
    const Measure::TReadResult read =
        Measure::ReadSpectrumFile(QFile::encodeName(request.File).toStdString());
    if (read.Error) {
        QTextStream(stderr) << "lumera: " << QString::fromLocal8Bit(read.Error->Message()) << "\n";
        return UsageExitStatus;
    }
    Measure::TIdentifyOptions options;
    options.ToleranceNm = request.ToleranceNm;
    const std::vector<Measure::TReferenceLine> lines = CatalogueReferenceLines();
    QTextStream(stdout) << IdentificationText(Measure::IdentifyLines(read.Spectrum, lines, options),
                                              lines);
    return 0;
}
