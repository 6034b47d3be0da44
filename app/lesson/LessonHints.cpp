#include "app/lesson/LessonHints.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

QStringList WavelengthArguments(double wavelength)
{
    const QString number = QString::number(wavelength, 'f', 2);
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    return {number.left(point), number.mid(point + 1)};
}

bool Stronger(const TLessonLine &a, const TLessonLine &b)
{
    if (a.Ionic != b.Ionic)
        return !a.Ionic;
    if (a.Intensity != b.Intensity)
        return a.Intensity > b.Intensity;
    return a.Wavelength < b.Wavelength;
}

double StrongestLine(int element, const TLineLookup &lines)
{
    const std::vector<TLessonLine> own = lines(element);
    if (own.empty())
        throw std::invalid_argument("Element " + std::to_string(element) +
                                    " has no lines to give a hint on");
    return std::min_element(own.begin(), own.end(), Stronger)->Wavelength;
}

THintText StrongestLineHint(const TPuzzle &puzzle, const TLineLookup &lines)
{
    std::vector<double> strongest;
    for (const int element : puzzle.Elements)
        strongest.push_back(StrongestLine(element, lines));
    std::sort(strongest.begin(), strongest.end());
    QStringList arguments;
    for (const double wavelength : strongest)
        arguments += WavelengthArguments(wavelength);
    return {strongest.size() == 1 ? QStringLiteral("Hint strongest line")
                                  : QStringLiteral("Hint strongest lines"),
            arguments};
}

THintText LineCountHint(const TPuzzle &puzzle, const TLineLookup &lines)
{
    const std::size_t count = LinesOf(puzzle.Elements, lines).size();
    if (count == 1)
        return {QStringLiteral("Hint one line"), {}};
    return {QStringLiteral("Hint line count"), {QString::number(count)}};
}

THintText FirstRowsHint(const TPuzzle &puzzle)
{
    const auto inFirstRows = std::count_if(puzzle.Elements.begin(), puzzle.Elements.end(),
                                           [](int z) { return z <= FirstRowsLastElement; });
    if (puzzle.Elements.size() == 1)
        return {inFirstRows ? QStringLiteral("Hint first rows")
                            : QStringLiteral("Hint not first rows"),
                {}};
    if (inFirstRows == 0)
        return {QStringLiteral("Hint first rows neither"), {}};
    return {inFirstRows == 1 ? QStringLiteral("Hint first rows one")
                             : QStringLiteral("Hint first rows both"),
            {}};
}

} // namespace

THintText HintText(THintKind kind, const TPuzzle &puzzle, const TLineLookup &lines)
{
    switch (kind) {
    case THintKind::hkStrongestLine:
        return StrongestLineHint(puzzle, lines);
    case THintKind::hkLineCount:
        return LineCountHint(puzzle, lines);
    case THintKind::hkFirstRows:
        break;
    }
    return FirstRowsHint(puzzle);
}

std::vector<double> LinesOf(const std::vector<int> &elements, const TLineLookup &lines)
{
    std::vector<double> wavelengths;
    for (const int element : elements)
        for (const TLessonLine &line : lines(element))
            wavelengths.push_back(line.Wavelength);
    std::sort(wavelengths.begin(), wavelengths.end());
    return wavelengths;
}

TLineMatch MatchLines(std::vector<double> unknown, std::vector<double> answer, double tolerance)
{
    if (!(tolerance > 0.0))
        tolerance = 0.0;
    for (std::vector<double> *list : {&unknown, &answer}) {
        // Only real wavelengths take part (and keep the sort's ordering well-defined).
        std::erase_if(*list, [](double w) { return !std::isfinite(w); });
        std::sort(list->begin(), list->end());
    }
    TLineMatch match;
    std::size_t u = 0, a = 0;
    while (u < unknown.size() && a < answer.size()) {
        if (std::fabs(unknown[u] - answer[a]) <= tolerance)
            match.Matched.emplace_back(unknown[u++], answer[a++]);
        else if (unknown[u] < answer[a])
            match.Missing.push_back(unknown[u++]);
        else
            match.Extra.push_back(answer[a++]);
    }
    match.Missing.insert(match.Missing.end(), unknown.begin() + u, unknown.end());
    match.Extra.insert(match.Extra.end(), answer.begin() + a, answer.end());
    return match;
}
