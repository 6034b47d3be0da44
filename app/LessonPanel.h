#pragma once
// The "Lesson" tool window of the spectrum window: the mystery-spectrum lesson's controls beside
// the chart, which shows the unknown spectrum ("?") above the comparison band.
//
// Before a round: the level (1 to 4), the seed (the number a teacher hands the class) and the
// number of puzzles, and Start. During a round: the level, the seed and the puzzle's place in the
// round; the candidate tried in the comparison band (the level's elements, also chosen through the
// window's element list or periodic table); Keep (at level 3, the first of the two elements
// named); Hint; Answer; Next puzzle; the hints taken, the verdict, the unknown's lines matched
// against the answer's (matched, missing and extra lines each with a mark of its own) and the
// score. Nothing in it names the unknown's element before the answer.
//
// Every control is reached with Tab and named for screen readers; the verdict is the accessible
// description of the Next button, which takes the focus after an answer. Escape and the close
// button end the lesson (OnClose).
#include "app/WavelengthReadout.h"
#include "app/lesson/LessonSession.h"

#include <QDialog>
#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// The feedback as one entry per line, ascending by wavelength: its kind, and its text with the
// kind's mark in front, the same in every language: "=" matched ("= 587.56 nm matched by
// 587.56 nm"), "-" a line of the unknown missing from the answer, "+" a line of the answer the
// unknown does not have.
enum class TFeedbackKind { fkMatched, fkMissing, fkExtra };
struct TFeedbackLine
{
    TFeedbackKind Kind;
    QString Text;
};
std::vector<TFeedbackLine> FeedbackLines(const TLineMatch &match, const TTextLookup &text);

class TLessonPanel : public QDialog
{
    Q_OBJECT

public:
    TLessonPanel(TTextLookup text, QWidget *parent = nullptr);

    // The round asked for in the start controls.
    struct TRoundChoice
    {
        std::uint64_t Seed = 0;
        int Level = 1;
        int Count = 3;
    };
    // Fills the start controls without reporting.
    void SetChoice(const TRoundChoice &choice);
    // The choice in the start controls; none (and a message shown) for a seed that is no number.
    std::optional<TRoundChoice> Choice();

    // Shows the session's state with the candidate (0: none) tried in the comparison band; the
    // candidate list offers the elements of `pool`. nullptr: no round (the start controls only).
    void ShowSession(const TLessonSession *session, const std::vector<int> &pool, int candidate);

    // Reports of the user's actions.
    std::function<void(const TRoundChoice &choice)> OnStart;
    std::function<void(int z)> OnCandidate;
    std::function<void()> OnKeep;
    std::function<void()> OnHint;
    std::function<void()> OnAnswer;
    std::function<void()> OnNext;
    std::function<void()> OnClose;

    QComboBox *CBLevel;
    QLineEdit *EDSeed;
    QSpinBox *SECount;
    QPushButton *PBStart;
    QLabel *LBRound;
    QComboBox *CBCandidate;
    QPushButton *PBKeep;
    QPushButton *PBHint;
    QPushButton *PBAnswer;
    QPushButton *PBNext;
    QLabel *LBTask;
    QListWidget *LWHints;
    QLabel *LBVerdict;
    QListWidget *LWFeedback;
    QLabel *LBScore;

protected:
    // Escape and the close button.
    void reject() override;

private:
    QString Text(const char *key, const QStringList &arguments = {}) const;
    void CreateControls();
    void Wire();
    void FillCandidates(const std::vector<int> &pool);

    TTextLookup text_;
    std::vector<int> pool_;
    bool showing_ = false;
    // The session and puzzle last shown, to move the focus only when they change.
    const TLessonSession *shownSession_ = nullptr;
    // The puzzle last shown, to move the focus only when it changes.
    int shownPuzzle_ = -1;
    bool shownAnswered_ = false;
};
