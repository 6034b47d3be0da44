#pragma once
// `--answers --seed N --level L [--count K]`: prints the answer key of the lesson round of that
// seed and level (K puzzles, DefaultPuzzlesPerRound by default) as tab-separated text with the
// header row "puzzle\tsymbols\tnames" (see AnswerKeyText in app/lesson/LessonRound.h). The names
// are English, or those of the language `--language` chooses.
#include "app/WavelengthReadout.h"
#include "app/lesson/LessonRound.h"

#include <QString>
#include <cstdint>

// The round `--seed`, `--level` and `--count` choose.
struct TRoundRequest
{
    bool HasSeed = false;
    std::uint64_t Seed = 0;
    // 0 until `--level` is given.
    int Level = 0;
    int Count = DefaultPuzzlesPerRound;
};

// Readers of the options' values; false with `error` set for a bad one. A seed is a whole number
// from 0 to 2^64 - 1, a level 1 to 4, a count 1 to MaxPuzzlesPerRound.
bool ReadRoundSeed(const QString &text, TRoundRequest &request, QString &error);
bool ReadRoundLevel(const QString &text, TRoundRequest &request, QString &error);
bool ReadRoundCount(const QString &text, TRoundRequest &request, QString &error);

// The answer key of the round, names in the language of `text`.
QString AnswerKeyOfRound(const TRoundRequest &request, const TTextLookup &text);

// Runs the command: the key on standard output and 0. The names are those of `languageFile`, or
// English when it is empty.
int RunAnswers(const TRoundRequest &request, const QString &languageFile);
