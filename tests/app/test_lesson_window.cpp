// The mystery-spectrum lesson in the window: --quiz and its picture, the "Lesson" tool window
// played with the keyboard alone, and what the window tells anyone about the unknown spectrum:
// its wavelengths, never its element.
#include "app/CatalogueWiring.h"
#include "app/CommandLine.h"
#include "app/ElementChooser.h"
#include "app/ElementNames.h"
#include "app/LessonPanel.h"
#include "app/LineListPanel.h"
#include "app/data/Elements.h"
#include "app/data/SpectralLines.h"
#include "app/lesson/LessonRound.h"
#include "app/lesson/LessonSession.h"
#include "app/screenshot/MainScreenshot.h"
#include "app/ulumera.h"
#include "app/views/BandDrawing.h"
#include "chart/VEX_didazi.h"
#include "platform/Controls.h"
#include "tests/app/WindowLanguage.h"
#include "tests/support/TestSupport.h"
#include "translate/Lingovox2000.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Builds a round of puzzle + 1 puzzles, so that index puzzle exists, and returns the atomic
// numbers of that puzzle's elements. With the default 0 it is a round of one puzzle and its single
// entry.
std::vector<int> AnswerOf(std::uint64_t seed, int level, int puzzle = 0)
{
    return MakeRound(seed, level, puzzle + 1, ElementsWithLines()).Puzzles[puzzle].Elements;
}

// ---------------------------------------------------------------------------------------------
// The command line

TEST(QuizOptions, ChooseTheRoundOfThePictureOrTheWindow)
{
    QString error;
    // Every quiz option at once. The seed and level must come back as given, and "--emission" must
    // set both TypeChosen and Emission.
    const auto picture = ParseCommandLine({"--quiz", "--seed", "42", "--level", "3", "--count", "2",
                                           "--emission", "--screenshot", "q.png"},
                                          error);
    ASSERT_TRUE(picture.has_value()) << error.toStdString();
    // Screenshot and its Quiz are both optional. The assertion stops the test before either is
    // read when one is empty.
    ASSERT_TRUE(picture->Screenshot && picture->Screenshot->Quiz);
    EXPECT_EQ(picture->Screenshot->Quiz->Seed, 42u);
    EXPECT_EQ(picture->Screenshot->Quiz->Level, 3);
    EXPECT_TRUE(picture->Screenshot->TypeChosen);
    EXPECT_TRUE(picture->Screenshot->Emission);
    // Without a type the puzzle's own.
    const auto ownType =
        ParseCommandLine({"--quiz", "--seed", "1", "--level", "1", "--screenshot", "q.png"}, error);
    ASSERT_TRUE(ownType.has_value()) << error.toStdString();
    // With no type option, TypeChosen stays false, so the picture keeps the kind of spectrum the
    // puzzle has.
    EXPECT_FALSE(ownType->Screenshot->TypeChosen);
    // The window: with or without a round.
    const auto window = ParseCommandLine({"--quiz", "--seed", "5", "--level", "2"}, error);
    ASSERT_TRUE(window.has_value()) << error.toStdString();
    // Without "--screenshot" the quiz is for the window: the Quiz flag is set and no picture is
    // requested.
    EXPECT_TRUE(window->Quiz);
    EXPECT_FALSE(window->Screenshot.has_value());
    // A bare "--quiz" is accepted. Seed and level are only demanded with a picture, or once a seed
    // is given (see SeedWithoutLevel below).
    EXPECT_TRUE(ParseCommandLine({"--quiz"}, error).has_value()) << error.toStdString();
}

// One refused command line. Name becomes the test's name, and Mentions is a piece of text the
// error message must contain.
struct TRefusedQuiz
{
    const char *Name;
    QStringList Arguments;
    const char *Mentions;
};

class RefusedQuiz : public ::testing::TestWithParam<TRefusedQuiz>
{
};

TEST_P(RefusedQuiz, NamesWhatIsWrong)
{
    QString error;
    // The parse must fail and leave an error that contains the expected wording, which is printed
    // when the check fails.
    EXPECT_FALSE(ParseCommandLine(GetParam().Arguments, error).has_value());
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().Mentions))) << error.toStdString();
}

// Each case breaks one rule: a seed or level missing, "--quiz" combined with "--element", "--sun"
// or "--answers", a seed or level without a mode, and a level outside 1 to 4 (here 5).
INSTANTIATE_TEST_SUITE_P(
    Quiz, RefusedQuiz,
    ::testing::Values(
        TRefusedQuiz{"PictureWithoutSeed",
                     {"--quiz", "--level", "1", "--screenshot", "q.png"},
                     "--quiz with --screenshot needs the round's number: --seed N"},
        TRefusedQuiz{"PictureWithoutLevel",
                     {"--quiz", "--seed", "1", "--screenshot", "q.png"},
                     "needs the round's level"},
        TRefusedQuiz{"SeedWithoutLevel", {"--quiz", "--seed", "1"}, "needs the round's level"},
        TRefusedQuiz{
            "WithAnElement",
            {"--quiz", "--seed", "1", "--level", "1", "--element", "Na", "--screenshot", "q.png"},
            "--quiz and --element exclude each other"},
        TRefusedQuiz{"WithTheSun",
                     {"--quiz", "--seed", "1", "--level", "1", "--sun", "--screenshot", "q.png"},
                     "--quiz and --sun exclude each other"},
        TRefusedQuiz{"WithAnswers",
                     {"--quiz", "--answers", "--seed", "1", "--level", "1"},
                     "--quiz and --answers exclude each other"},
        TRefusedQuiz{
            "SeedAlone", {"--seed", "1", "--level", "1"}, "use them with --answers or --quiz"},
        TRefusedQuiz{
            "BadLevel", {"--quiz", "--seed", "1", "--level", "5"}, "--level must be 1 to 4"}),
    [](const auto &info) { return std::string(info.param.Name); });

// Runs the built program as a separate process, with DISPLAY and QT_QPA_PLATFORM removed from its
// environment. The picture must be written with neither variable set, and must have the window's
// client size.
TEST(QuizProgram, WritesThePictureOfTheFirstPuzzleAndEnds)
{
    QTemporaryDir dir;
    const QString program = BinaryPath(QStringLiteral("app/lumera"));
    // Fails with a plain hint when the program has not been built, rather than with a process
    // error.
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << "build the lumera target first";
    const QString file = dir.filePath(QStringLiteral("quiz.png"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(program, {"--quiz", "--seed", "42", "--level", "1", "--screenshot", file});
    // Two minutes at most. The exit code and the picture are only checked after the process has
    // ended.
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage image(file);
    EXPECT_EQ(image.size(), QSize(TFrmLumera::ClientWidth, TFrmLumera::ClientHeight));
}

// ---------------------------------------------------------------------------------------------
// The picture

// The column of a wavelength in the full view: 761 plot pixels from column 16.
int Column(double wavelength)
{
    // 400 nm from 380 to 780 spread over 761 pixels and rounded to the nearest column. For
    // example, 380 gives 16, 780 gives 777, and 587.56 gives 16 + 207.56 × 1.9025 ≈ 410.9, so
    // column 411.
    return static_cast<int>(std::nearbyint(16 + (wavelength - 380.0) * 761 / 400.0));
}

// One seed and level for the quiz picture test.
struct TQuizPicture
{
    std::uint64_t Seed;
    int Level;
};

class QuizPicture : public ::testing::TestWithParam<TQuizPicture>
{
};

// The unknown band shows exactly the lines of the answer key's element(s): each column of one of
// their lines in a line's colour, every other column of the plot white; the comparison band is
// empty.
TEST_P(QuizPicture, TheUnknownBandShowsExactlyTheLinesOfTheAnswer)
{
    // The picture request: a three-puzzle round with this seed and level, drawn as emission
    // whatever the puzzle's own type.
    TScreenshotRequest request;
    request.File = QStringLiteral("unused.png");
    request.Emission = true;
    request.TypeChosen = true;
    request.Quiz = TRoundRequest{true, GetParam().Seed, GetParam().Level, 3};
    const QImage image = RenderMainWindow(request);

    // Where the two bands lie, from a window showing the same puzzle.
    TFrmLumera window;
    // The window must be shown and running the same lesson, so that BandSlots gives the band
    // positions the picture uses.
    window.show();
    ASSERT_TRUE(window.StartLesson(GetParam().Seed, GetParam().Level, 3));
    // Two slots asked for: [0] is the unknown band and [1] the comparison band.
    const std::vector<TBandSlot> stack = BandSlots(*window.RCSpec, 2);
    ASSERT_EQ(stack.size(), 2u);
    // Below the band's caption at its top left.
    const int unknownRow = stack[0].Bottom - 2;
    // The comparison band is read in its middle row.
    const int comparisonRow = (stack[1].Top + stack[1].Bottom) / 2;

    // Column to allowed colours. A set, because lines closer than about half a column (roughly
    // 0.26 nm) round to the same column and may each draw there.
    std::map<int, std::set<QRgb>> lineColours;
    for (const int z : AnswerOf(GetParam().Seed, GetParam().Level))
        for (const TElementLine &line : ElementLines(z))
            lineColours[Column(line.Wavelength)].insert(
                ToQColor(WavelengthToColor(line.Wavelength)).rgb());
    // An answer with no lines would let every column pass as white.
    ASSERT_FALSE(lineColours.empty());
    // Columns 17 to 775, inside the plot's span from 16 to 777.
    for (int x = 17; x < 776; ++x) {
        SCOPED_TRACE(x);
        // OR-ing in 0xFF000000 forces the alpha to opaque, so the pixel compares with qRgb values,
        // which are always opaque.
        const QRgb pixel = image.pixel(x, unknownRow) | 0xFF000000u;
        const auto line = lineColours.find(x);
        if (line == lineColours.end())
            EXPECT_EQ(pixel, qRgb(255, 255, 255));
        else
            EXPECT_TRUE(line->second.count(pixel)) << std::hex << pixel;
        // The comparison band holds no candidate in a fresh puzzle, so every checked column of it
        // is white.
        EXPECT_EQ(image.pixel(x, comparisonRow) | 0xFF000000u, qRgb(255, 255, 255));
    }
}

// One case per level, 1 to 4. Names come out as, for example, "Seed42Level1".
INSTANTIATE_TEST_SUITE_P(Seeds, QuizPicture,
                         ::testing::Values(TQuizPicture{42, 1}, TQuizPicture{7, 2},
                                           TQuizPicture{42, 3}, TQuizPicture{2026, 4}),
                         [](const auto &info) {
                             return "Seed" + std::to_string(info.param.Seed) + "Level" +
                                    std::to_string(info.param.Level);
                         });

TEST(QuizPicture, ShowsThePuzzlesOwnTypeUnlessOneIsAsked)
{
    // The first puzzle of seed 42 at level 1 is shown as absorption: a rainbow behind dark lines.
    const TRound round = MakeRound(42, 1, 1, ElementsWithLines());
    // A precondition: the check below only means something if this puzzle is absorption.
    ASSERT_EQ(round.Puzzles.front().Kind, TPuzzleKind::pkAbsorption);
    TScreenshotRequest request;
    request.File = QStringLiteral("unused.png");
    // TypeChosen is not set here, so the puzzle's own type is drawn.
    request.Quiz = TRoundRequest{true, 42, 1, 1};
    TFrmLumera window;
    window.show();
    ASSERT_TRUE(window.StartLesson(42, 1, 1));
    // The same row as in the test above: just above the bottom of the unknown band.
    const int row = BandSlots(*window.RCSpec, 2)[0].Bottom - 2;
    const QImage own = RenderMainWindow(request);
    // Column(520) is 16 + 140 × 1.9025 ≈ 282. In absorption the rainbow background there is
    // coloured, not white.
    EXPECT_NE(own.pixel(Column(520), row) | 0xFF000000u, qRgb(255, 255, 255));
    request.TypeChosen = true;
    request.Emission = true;
    const QImage emission = RenderMainWindow(request);
    // Asked for emission, the same column turns white: the background is white and no line of the
    // answer falls on it.
    EXPECT_EQ(emission.pixel(Column(520), row) | 0xFF000000u, qRgb(255, 255, 255));
}

// ---------------------------------------------------------------------------------------------
// Nothing gives the answer away

// Every name, description and value of an accessible object and its children; the choices
// inside a list box (the element list, the lesson's candidates) are what the learner picks
// from and are left out, the list box's own value (the choice made) is not.
void CollectAccessibleTexts(QAccessibleInterface *object, QStringList &texts, int depth = 0)
{
    // Null children end the walk. The depth of 40 bounds the recursion if the tree is deeper than
    // expected or cyclic.
    if (!object || depth > 40)
        return;
    // Help text is read too, though the function's own comment lists only name, description and
    // value.
    for (const QAccessible::Text kind :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
        if (const QString text = object->text(kind); !text.isEmpty())
            texts << text;
    // Checked after the combo box's own texts are recorded, so its current choice is kept while
    // its list of items is skipped.
    if (object->role() == QAccessible::ComboBox)
        return;
    for (int i = 0; i < object->childCount(); ++i)
        CollectAccessibleTexts(object->child(i), texts, depth + 1);
}

// Texts of the widget's whole accessible tree, starting at its own interface.
QStringList AccessibleTexts(QWidget *widget)
{
    QStringList texts;
    CollectAccessibleTexts(QAccessible::queryAccessibleInterface(widget), texts);
    return texts;
}

struct TSecret
{
    QString Symbol;
    QString EnglishName;
    QString GermanName;
};

// Parameterised by the language file the window reads its texts from.
class LessonSecrets : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        // The window's texts must be looked up in the language file before it is shown.
        LookUpWindowTextsIn(engine, window, QString::fromLatin1(GetParam()));
        window.show();
        window.ShowLessonPanel();
        // Every test here needs the lesson panel, so a missing one stops the test.
        ASSERT_NE(window.LessonPanel(), nullptr);
    }

    // The answer's symbol as a word, and its names in both languages.
    void ExpectNoneNamed(const QStringList &texts, const std::vector<int> &answer)
    {
        // An empty collection would make every check below pass trivially.
        ASSERT_FALSE(texts.isEmpty());
        // Both languages are loaded whatever the window uses, so a name in either language counts
        // as a give-away.
        TLingovox2000 english;
        TLingovox2000 german;
        ASSERT_TRUE(english.LoadLanguageFile(SourcePath(QStringLiteral("lang/english.itl"))));
        ASSERT_TRUE(german.LoadLanguageFile(SourcePath(QStringLiteral("lang/german.itl"))));
        for (const int z : answer) {
            // Word boundaries make "He" match only as a word: "He" in a sentence counts, while
            // "Help" does not. The match is case-sensitive.
            const QRegularExpression symbol(
                QStringLiteral("\\b%1\\b").arg(QString::fromLatin1(FindElement(z)->Symbol)));
            const QStringList names = {
                ElementName(z, [&](const QString &k,
                                   const QStringList &a) { return english.Translate(k, a); }),
                ElementName(z, [&](const QString &k, const QStringList &a) {
                    return german.Translate(k, a);
                })};
            for (const QString &text : texts) {
                EXPECT_FALSE(symbol.match(text).hasMatch()) << text.toStdString();
                for (const QString &name : names)
                    EXPECT_FALSE(text.contains(name, Qt::CaseInsensitive))
                        << name.toStdString() << " in " << text.toStdString();
            }
        }
    }

    // Everything the window says: the accessible trees of the window, the lesson and the line
    // list, the title, the readout over every column of the plot, and the copied line list.
    QStringList EverythingSaid()
    {
        // The lesson panel and line list are gathered separately, in addition to the window's own
        // tree.
        QStringList texts = AccessibleTexts(&window);
        texts << AccessibleTexts(window.LessonPanel());
        texts << AccessibleTexts(window.LineList());
        texts << window.windowTitle();
        // The readout is taken at every pixel column of the chart, once with only the column and
        // once with 30 as the second argument.
        for (int x = 0; x < window.RCSpec->width(); ++x)
            texts << window.ReadoutText(x) << window.ReadoutText(x, 30);
        // Both the shown text and the accessible text of each table cell are gathered.
        const QTableWidget *table = window.LineList()->Table();
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem *item = table->item(r, c))
                    texts << item->text() << item->data(Qt::AccessibleTextRole).toString();
        return texts;
    }

    // The engine is declared first, so it is built before the window and destroyed after it.
    TLingovox2000 engine;
    TFrmLumera window;
};

TEST_P(LessonSecrets, NoTextNamesTheUnknownsElement)
{
    // Helium alone, then helium with xenon.
    for (const int level : {1, 3}) {
        SCOPED_TRACE(level);
        // Seed 42 with three puzzles: helium at level 1, helium with xenon at level 3.
        ASSERT_TRUE(window.StartLesson(42, level, 3));
        window.ShowLineList(true);
        const std::vector<int> answer = AnswerOf(42, level);
        // Three digits in a row stand for a stated wavelength; the description must give the
        // unknown's lines.
        ASSERT_TRUE(
            window.RCSpec->accessibleDescription().contains(QRegularExpression("\\d\\d\\d")))
            << "the unknown's wavelengths are said";
        ExpectNoneNamed(EverythingSaid(), answer);
        // A wrong candidate in the comparison band is named, the unknown still is not.
        window.TryCandidate(3);
        EXPECT_EQ(window.CurrentView().MoreBands.front().AtomicNumber, 3);
        ExpectNoneNamed(EverythingSaid(), answer);
        // A line selected in the list is marked and read out by its wavelength.
        ASSERT_GT(window.LineList()->Rows().size(), 0u);
        // Selecting the first row moves the readout to that line, which must then give a
        // wavelength in nm and still no element.
        window.LineList()->SelectRow(0);
        EXPECT_TRUE(window.Readout().Text().contains(QStringLiteral("nm")));
        ExpectNoneNamed({window.Readout().Text()}, answer);
        window.ShowLineList(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LessonSecrets,
                         ::testing::Values("lang/english.itl", "lang/german.itl"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // Test names are derived from the language file's path.
                             return LanguageFileTestName(info.param);
                         });

TEST(LessonWindow, TheUnknownsLinesAreReadOutAndListedByWavelength)
{
    TLingovox2000 engine;
    TFrmLumera window;
    LookUpWindowTextsIn(engine, window, QStringLiteral("lang/english.itl"));
    window.show();
    // Seed 42, level 1, three puzzles: the first puzzle is helium as absorption.
    ASSERT_TRUE(window.StartLesson(42, 1, 3)); // helium
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Lumera Spectrum - Lesson, level 1, seed 42"));
    // Only the start is fixed; the rest of the name may go on.
    EXPECT_TRUE(window.RCSpec->accessibleName().startsWith(
        QStringLiteral("Unknown spectrum, absorption spectrum, 380 to 780 nm")))
        << window.RCSpec->accessibleName().toStdString();
    const QString description = window.RCSpec->accessibleDescription();
    // 587.56 nm is one of helium's lines, and the description states it by wavelength.
    EXPECT_TRUE(description.contains(QStringLiteral("587.56 nm"))) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("Comparison band: empty")))
        << description.toStdString();
    // The pixel column of that wavelength on the chart, so the readout there is the unknown's
    // line.
    const int x = window.RCSpec->DataToPixel(1, 587.56, 0).x();
    EXPECT_EQ(window.ReadoutText(x), QStringLiteral("Unknown line at 587.56 nm"));
    window.UpdateLineRows();
    const auto &rows = window.LineList()->Rows();
    // One row per helium line, each with its spectrum shown as "?" rather than a name.
    ASSERT_EQ(rows.size(), ElementLines(2).size());
    for (const TLineRow &row : rows)
        EXPECT_EQ(row.Spectrum, "?");
    // Leaving the lesson gives the window back.
    window.EndLesson();
    EXPECT_EQ(window.Lesson(), nullptr);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("LX_Lumera Studio"));
    EXPECT_TRUE(window.CurrentView().MoreBands.empty());
    EXPECT_NE(window.CurrentAtomicNumber(), 0);
}

// ---------------------------------------------------------------------------------------------
// The keyboard alone

class LessonKeyboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window must be active before any key clicks, so they reach the focused control.
        LookUpWindowTextsIn(engine, window, QStringLiteral("lang/english.itl"));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget *Focus() const { return QApplication::focusWidget(); }

    // The window the system has made active (a tool window counts as active with its owner, so
    // QTest::qWaitForWindowActive does not tell).
    static bool WaitActive(QWidget *window)
    {
        // Polls up to 500 times every 10 ms, about five seconds, before giving up.
        for (int i = 0; i < 500 && QApplication::activeWindow() != window; ++i)
            QTest::qWait(10);
        return QApplication::activeWindow() == window;
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A failed assertion in this helper ends only the helper. The test goes on, with the
        // failure recorded.
        QWidget *target = Focus();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }

    void Type(const QString &text)
    {
        // Each character is sent as its Latin-1 key, which suits digits.
        for (const QChar c : text)
            QTest::keyClick(Focus(), c.toLatin1());
    }

    // Tab until `control` has the focus; a dozen Tabs at most.
    void TabTo(QWidget *control)
    {
        // Stops as soon as the control has the focus. Twelve Tabs is the limit before the
        // assertion names whatever holds the focus.
        for (int i = 0; i < 12 && Focus() != control; ++i)
            Key(Qt::Key_Tab);
        ASSERT_EQ(Focus(), control) << (Focus() ? Focus()->objectName().toStdString() : "none");
    }

    // Down in the candidate list until it holds element z.
    void ChooseCandidate(TLessonPanel &panel, int z)
    {
        ASSERT_EQ(Focus(), panel.CBCandidate);
        // Up to 120 presses of Down; the candidate list is expected to reach z within that.
        for (int i = 0; i < 120 && panel.CBCandidate->currentData().toInt() != z; ++i)
            Key(Qt::Key_Down);
        ASSERT_EQ(panel.CBCandidate->currentData().toInt(), z);
    }

    TLingovox2000 engine;
    TFrmLumera window;
};

TEST_F(LessonKeyboard, PlaysARoundOfThreePuzzlesToTheEnd)
{
    // The expected round is built independently, to compare with the one the panel starts.
    const TRound round = MakeRound(42, 1, 3, ElementsWithLines());
    // Ctrl+E opens the lesson panel, the shortcut of the ActLesson action checked further down.
    Key(Qt::Key_E, Qt::ControlModifier);
    ASSERT_NE(window.LessonPanel(), nullptr);
    TLessonPanel &panel = *window.LessonPanel();
    ASSERT_TRUE(WaitActive(&panel));
    TabTo(panel.CBLevel);
    // Home picks the first level, 1.
    Key(Qt::Key_Home); // level 1
    TabTo(panel.EDSeed);
    // Ctrl+A selects the field's text, so the typed digits replace it rather than being added.
    Key(Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("42"));
    TabTo(panel.SECount);
    Key(Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("3"));
    TabTo(panel.PBStart);
    // Space presses the focused button.
    Key(Qt::Key_Space);
    ASSERT_NE(window.Lesson(), nullptr);
    EXPECT_EQ(window.Lesson()->Round(), round);
    EXPECT_EQ(panel.LBRound->text(), QStringLiteral("Level 1, seed 42, puzzle 1 of 3"));

    // Puzzle 1 right after a hint, puzzle 2 wrong, puzzle 3 right.
    for (int puzzle = 0; puzzle < 3; ++puzzle) {
        SCOPED_TRACE(puzzle);
        // Every puzzle starts with an empty comparison band, atomic number 0.
        ASSERT_EQ(window.CurrentView().MoreBands.front().AtomicNumber, 0) << "starts empty";
        // In the type group, index 0 is emission and index 1 absorption, following the puzzle's
        // kind.
        EXPECT_EQ(window.RGSpecType->ItemIndex(),
                  round.Puzzles[puzzle].Kind == TPuzzleKind::pkEmission ? 0 : 1);
        const int answer = round.Puzzles[puzzle].Elements.front();
        // Puzzle 2 (index 1) tries a wrong element: hydrogen (1), or helium (2) if the answer is
        // hydrogen. The other puzzles try the answer.
        const int tried = puzzle == 1 ? (answer == 1 ? 2 : 1) : answer;
        ChooseCandidate(panel, tried);
        EXPECT_EQ(window.CurrentView().MoreBands.front().AtomicNumber, tried);
        if (puzzle == 0) {
            TabTo(panel.PBHint);
            Key(Qt::Key_Space);
            EXPECT_EQ(panel.LWHints->count(), 1);
        }
        TabTo(panel.PBAnswer);
        Key(Qt::Key_Space);
        // The verdict is said where the focus goes, and the lines are marked.
        ASSERT_EQ(Focus(), panel.PBNext);
        const QString verdict = panel.PBNext->accessibleDescription();
        EXPECT_TRUE(verdict.startsWith(puzzle == 1 ? QStringLiteral("Wrong: it was ")
                                                   : QStringLiteral("Right: ")))
            << verdict.toStdString();
        ASSERT_GT(panel.LWFeedback->count(), 0);
        const QString first = panel.LWFeedback->item(0)->text();
        // A wrong answer's first feedback line starts with "-" or "+", a right one's with "=".
        EXPECT_TRUE(puzzle == 1 ? first.startsWith('-') || first.startsWith('+')
                                : first.startsWith('='))
            << first.toStdString();
        // Space on Next goes to the following puzzle, or ends the round after the third.
        Key(Qt::Key_Space);
    }
    ASSERT_TRUE(window.Lesson()->Finished());
    EXPECT_EQ(Focus(), panel.PBStart);
    const TLessonScore &score = window.Lesson()->Score();
    // Two right answers and one hint, so the label's 7 must equal this sum.
    EXPECT_EQ(score.Points(), RightPoints - HintCost + RightPoints);
    EXPECT_EQ(score.RightAnswers(), 2);
    EXPECT_EQ(score.Attempts(), 3);
    EXPECT_EQ(score.HintsTaken(), 1);
    EXPECT_EQ(panel.LBScore->text(),
              QStringLiteral("Score: 7 of 12 points; 2 right, 3 answers, 1 hints"));
    EXPECT_EQ(panel.LBRound->text(), QStringLiteral("Level 1, seed 42: the round is over."));
    // Escape closes the lesson and gives the window back.
    Key(Qt::Key_Escape);
    EXPECT_EQ(window.Lesson(), nullptr);
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(LessonKeyboard, AMixtureIsNamedByKeepingOneElement)
{
    window.ShowLessonPanel();
    TLessonPanel &panel = *window.LessonPanel();
    // Seed 42, level 3, one puzzle: a mixture of two elements.
    ASSERT_TRUE(window.StartLesson(42, 3, 1)); // helium and xenon
    ASSERT_TRUE(WaitActive(&panel));
    const std::vector<int> answer = AnswerOf(42, 3);
    ASSERT_EQ(answer.size(), 2u);
    // The second element is kept first, then the first is chosen. The order is fixed by the test,
    // not by the answer.
    ChooseCandidate(panel, answer[1]);
    TabTo(panel.PBKeep);
    Key(Qt::Key_Space);
    EXPECT_EQ(window.Lesson()->Kept(), answer[1]);
    TabTo(panel.CBCandidate);
    ChooseCandidate(panel, answer[0]);
    // The comparison band shows both elements, one as AtomicNumber and one as MixedWith. Sets are
    // compared, so which holds which is not fixed.
    const TBandDescription comparison = window.CurrentView().MoreBands.front();
    EXPECT_EQ(std::set<int>({comparison.AtomicNumber, comparison.MixedWith}),
              std::set<int>(answer.begin(), answer.end()));
    TabTo(panel.PBAnswer);
    Key(Qt::Key_Space);
    EXPECT_EQ(window.Lesson()->Score().RightAnswers(), 1);
    // One right answer and no hint give exactly RightPoints.
    EXPECT_EQ(window.Lesson()->Score().Points(), RightPoints);
}

TEST(LessonWindowActions, LessonIsInTheChartsMenuWithItsOwnKeys)
{
    TFrmLumera window;
    const auto actions = window.RCSpec->actions();
    // The action sits among the chart's actions with Ctrl+E.
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [](const QAction *action) {
        return action->objectName() == QLatin1String("ActLesson") &&
               action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_E);
    }));
    QList<QKeySequence> shortcuts;
    // Only actions that have a shortcut are compared. Each shortcut must appear once among the
    // window's own actions.
    for (const QAction *action : window.actions()) {
        if (action->shortcut().isEmpty())
            continue;
        EXPECT_FALSE(shortcuts.contains(action->shortcut())) << action->objectName().toStdString();
        shortcuts << action->shortcut();
    }
}

} // namespace

namespace {

// The periodic table and the window's element list put their element into the comparison band,
// and the lesson's list follows them.
TEST(LessonWindow, ThePeriodicTableAndTheElementListTryCandidates)
{
    TLingovox2000 engine;
    TFrmLumera window;
    LookUpWindowTextsIn(engine, window, QStringLiteral("lang/english.itl"));
    window.show();
    window.ShowLessonPanel();
    ASSERT_TRUE(window.StartLesson(7, 2, 3));
    TLessonPanel &panel = *window.LessonPanel();
    // A fresh puzzle has no candidate, shown as data 0.
    EXPECT_EQ(panel.CBCandidate->currentData().toInt(), 0);

    window.SBChooserClick();
    ASSERT_NE(window.Chooser(), nullptr);
    // Space on cell 10 picks neon from the periodic table.
    QTest::keyClick(window.Chooser()->Cell(10), Qt::Key_Space); // neon
    // The table closes itself after the pick; let it go before the window does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.Chooser(), nullptr);
    EXPECT_EQ(window.CurrentView().MoreBands.front().AtomicNumber, 10);
    // A picked candidate is not marked as the unknown band.
    EXPECT_FALSE(window.CurrentView().MoreBands.front().Unknown);
    EXPECT_EQ(panel.CBCandidate->currentData().toInt(), 10);
    EXPECT_TRUE(panel.PBAnswer->isEnabled());

    // The index is set and then the change handler is called directly, as a pick in the list would
    // do.
    window.ComboBox1->SetItemIndex(0); // hydrogen, as a pick in the list
    window.ComboBox1Change(window.ComboBox1);
    EXPECT_EQ(window.CurrentView().MoreBands.front().AtomicNumber, 1);
    EXPECT_EQ(panel.CBCandidate->currentData().toInt(), 1);
    // The type group switches both bands.
    window.RGSpecType->SetItemIndex(0);
    window.RGSpecTypeClick(window.RGSpecType);
    EXPECT_TRUE(window.CurrentView().Band.Emission);
    EXPECT_TRUE(window.CurrentView().MoreBands.front().Emission);
    // The next puzzle starts empty again, in its own type.
    window.LessonAnswer();
    window.LessonNext();
    EXPECT_EQ(window.CurrentView().MoreBands.front().AtomicNumber, 0);
    EXPECT_EQ(window.CurrentView().Band.Emission, window.Lesson()->PuzzleEmission());
}

} // namespace
