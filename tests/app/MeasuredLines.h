#pragma once
// The measured lines as app/data/elements.tsv gives them, read by the tests themselves, so that
// the expectations come from the data file rather than from the compiled tables they check.
#include "app/ulumera.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <vector>

struct TMeasuredLine
{
    double Wavelength;
    QString Spectrum;
    int Intensity;
};

// Every element's lines in file order, by atomic number, with the symbol the file gives.
struct TMeasuredData
{
    std::map<int, std::vector<TMeasuredLine>> Lines;
    std::map<int, QString> Symbols;
};

inline const TMeasuredData &MeasuredData()
{
    static const TMeasuredData data = [] {
        TMeasuredData read;
        QFile file(SourcePath(QStringLiteral("app/data/elements.tsv")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << "app/data/elements.tsv";
        file.readLine(); // the header
        while (!file.atEnd()) {
            const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split('\t');
            if (fields.size() != 6)
                continue;
            bool zRead = false, wavelengthRead = false, intensityRead = false;
            const int z = fields[0].toInt(&zRead);
            read.Lines[z].push_back(
                {fields[2].toDouble(&wavelengthRead), fields[3], fields[4].toInt(&intensityRead)});
            read.Symbols[z] = fields[1];
            EXPECT_TRUE(zRead && wavelengthRead && intensityRead) << fields.join(' ').toStdString();
        }
        return read;
    }();
    return data;
}

// The atomic numbers of the six elements of the window's list, in its order.
inline int ListedAtomicNumber(int element)
{
    static const int Numbers[] = {0, 1, 2, 3, 4, 29, 38};
    return element >= 1 && element <= 6 ? Numbers[element] : 0;
}

// The lines of element e (1..6) of the window's list in file order.
inline std::vector<TMeasuredLine> MeasuredLines(int element)
{
    const auto found = MeasuredData().Lines.find(ListedAtomicNumber(element));
    return found == MeasuredData().Lines.end() ? std::vector<TMeasuredLine>() : found->second;
}
