#pragma once
// The measured lines as app/data/lines.tsv gives them, read by the tests themselves, so that the
// expectations come from the data file rather than from the compiled table they check.
#include "app/ulumera.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

struct TMeasuredLine
{
    double Wavelength;
    QString Spectrum;
    int Intensity;
};

// The lines of element e (1..6) in file order.
inline std::vector<TMeasuredLine> MeasuredLines(int element)
{
    static const QStringList Elements = {"hydrogen",  "helium", "lithium",
                                         "beryllium", "copper", "strontium"};
    std::vector<TMeasuredLine> lines;
    QFile file(SourcePath(QStringLiteral("app/data/lines.tsv")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << "app/data/lines.tsv";
    file.readLine(); // the header
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split('\t');
        if (fields.size() != 5 || Elements.indexOf(fields[0]) + 1 != element)
            continue;
        bool wavelengthRead = false, intensityRead = false;
        lines.push_back(
            {fields[1].toDouble(&wavelengthRead), fields[2], fields[3].toInt(&intensityRead)});
        EXPECT_TRUE(wavelengthRead && intensityRead) << fields.join(' ').toStdString();
    }
    return lines;
}
