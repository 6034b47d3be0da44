// Every hint the lesson gives is in both shipped language files, with a place for each argument.
#include "app/lesson/LessonHints.h"
#include "tests/lesson/LessonFixture.h"
#include "tests/support/TestSupport.h"
#include "translate/Lingovox2000.h"

#include <gtest/gtest.h>

namespace {

class LessonTextsTest : public ::testing::TestWithParam<const char *>
{
};

TEST_P(LessonTextsTest, EveryHintIsTranslatedWithItsArguments)
{
    TLingovox2000 engine;
    ASSERT_TRUE(engine.LoadLanguageFile(SourcePath(QString::fromLatin1(GetParam()))));
    engine.SetAutoCreate(true); // collects the keys the file lacks

    const TLineLookup oneLine = [](int) { return std::vector<TLessonLine>{{500.25, 1, false}}; };
    const TLineLookup twoLines = [](int z) {
        return std::vector<TLessonLine>{{400.0 + z, 2, false}, {600.5, 1, false}};
    };
    // One element in and one out of the first rows, alone and in every mixture.
    const std::vector<std::vector<int>> puzzles = {{1}, {80}, {1, 2}, {1, 80}, {29, 80}};
    for (const std::vector<int> &elements : puzzles)
        for (const TLineLookup &lines : {oneLine, twoLines})
            for (int kind = 0; kind < HintKindCount; ++kind) {
                const THintText hint =
                    HintText(THintKind(kind), {elements, TPuzzleKind::pkEmission}, lines);
                SCOPED_TRACE(hint.Key.toStdString());
                const QString text = engine.Translate(hint.Key, hint.Arguments);
                EXPECT_NE(text, hint.Key);
                EXPECT_FALSE(text.contains(QLatin1String("<%")));
                for (const QString &argument : hint.Arguments)
                    EXPECT_TRUE(text.contains(argument)) << text.toStdString();
            }
    EXPECT_TRUE(engine.MissingEntries().isEmpty()) << engine.MissingEntries().join(' ').data();
    engine.SetAutoCreate(false); // nothing to write beside the test
}

INSTANTIATE_TEST_SUITE_P(Files, LessonTextsTest,
                         ::testing::Values("lang/english.itl", "lang/german.itl"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return LanguageFileTestName(info.param);
                         });

} // namespace
