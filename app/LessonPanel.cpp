#include "app/LessonPanel.h"

#include "app/ElementNames.h"
#include "app/lesson/LessonLevels.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

namespace {

// The marks of the feedback, one a kind of line, the same in every language (and the colours of
// the list's rows with them).
const QColor MatchedColour(0, 110, 0);
const QColor MissingColour(170, 0, 0);
const QColor ExtraColour(0, 60, 170);

// A number typed by the user: decimal digits only, up to 2^64 - 1.
std::optional<std::uint64_t> ReadSeed(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || text.size() > 20)
        return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const std::uint64_t seed = text.toULongLong(&ok, 10);
    return ok ? std::optional<std::uint64_t>(seed) : std::nullopt;
}

QString NamesText(const std::vector<int> &elements, const TTextLookup &text)
{
    QStringList names;
    for (const int z : elements)
        names << ElementName(z, text);
    return names.join(QStringLiteral(" + "));
}

QPushButton *Button(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

std::vector<TFeedbackLine> FeedbackLines(const TLineMatch &match, const TTextLookup &text)
{
    struct TEntry
    {
        double Wavelength;
        TFeedbackLine Line;
    };
    std::vector<TEntry> entries;
    for (const auto &[unknown, answer] : match.Matched)
        entries.push_back(
            {unknown,
             {TFeedbackKind::fkMatched,
              QStringLiteral("= ") + text(QStringLiteral("Lesson matched"),
                                          SplitNumber(unknown, 2) + SplitNumber(answer, 2))}});
    for (const double unknown : match.Missing)
        entries.push_back({unknown,
                           {TFeedbackKind::fkMissing,
                            QStringLiteral("- ") +
                                text(QStringLiteral("Lesson missing"), SplitNumber(unknown, 2))}});
    for (const double extra : match.Extra)
        entries.push_back(
            {extra,
             {TFeedbackKind::fkExtra,
              QStringLiteral("+ ") + text(QStringLiteral("Lesson extra"), SplitNumber(extra, 2))}});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TEntry &a, const TEntry &b) { return a.Wavelength < b.Wavelength; });
    std::vector<TFeedbackLine> lines;
    for (TEntry &entry : entries)
        lines.push_back(std::move(entry.Line));
    return lines;
}

TLessonPanel::TLessonPanel(TTextLookup text, QWidget *parent)
    : QDialog(parent, Qt::Tool), text_(std::move(text))
{
    setObjectName(QStringLiteral("LessonPanel"));
    setWindowTitle(Text("Lesson"));
    CreateControls();
    Wire();
    ShowSession(nullptr, {}, 0);
}

QString TLessonPanel::Text(const char *key, const QStringList &arguments) const
{
    return text_(QLatin1String(key), arguments);
}

void TLessonPanel::CreateControls()
{
    auto *grid = new QGridLayout(this);
    int row = 0;
    auto caption = [this, grid, &row](const char *key, QWidget *control) {
        auto *label = new QLabel(Text(key), this);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1, 1, 3);
        ++row;
    };

    CBLevel = new QComboBox(this);
    CBLevel->setObjectName(QStringLiteral("CBLevel"));
    for (int level = FirstLessonLevel; level <= LastLessonLevel; ++level)
        CBLevel->addItem(text_(QStringLiteral("Lesson level %1").arg(level), {}), level);
    caption("Lesson level", CBLevel);
    EDSeed = new QLineEdit(this);
    EDSeed->setObjectName(QStringLiteral("EDSeed"));
    caption("Lesson seed", EDSeed);
    SECount = new QSpinBox(this);
    SECount->setObjectName(QStringLiteral("SECount"));
    SECount->setRange(1, MaxPuzzlesPerRound);
    SECount->setValue(DefaultPuzzlesPerRound);
    caption("Lesson count", SECount);
    PBStart = Button("PBStart", Text("Lesson start"), this);
    grid->addWidget(PBStart, row++, 1);

    LBRound = new QLabel(this);
    LBRound->setObjectName(QStringLiteral("LBRound"));
    grid->addWidget(LBRound, row++, 0, 1, 4);
    LBTask = new QLabel(this);
    LBTask->setObjectName(QStringLiteral("LBTask"));
    LBTask->setWordWrap(true);
    grid->addWidget(LBTask, row++, 0, 1, 4);

    CBCandidate = new QComboBox(this);
    CBCandidate->setObjectName(QStringLiteral("CBCandidate"));
    caption("Lesson candidate", CBCandidate);

    auto *buttons = new QHBoxLayout;
    PBKeep = Button("PBKeep", Text("Lesson keep"), this);
    PBHint = Button("PBHint", Text("Lesson hint"), this);
    PBAnswer = Button("PBAnswer", Text("Lesson answer"), this);
    PBNext = Button("PBNext", Text("Lesson next"), this);
    for (QPushButton *button : {PBKeep, PBHint, PBAnswer, PBNext})
        buttons->addWidget(button);
    grid->addLayout(buttons, row++, 0, 1, 4);

    LWHints = new QListWidget(this);
    LWHints->setObjectName(QStringLiteral("LWHints"));
    LWHints->setAccessibleName(Text("Lesson hints name"));
    LWHints->setMaximumHeight(70);
    grid->addWidget(LWHints, row++, 0, 1, 4);
    LBVerdict = new QLabel(this);
    LBVerdict->setObjectName(QStringLiteral("LBVerdict"));
    LBVerdict->setWordWrap(true);
    grid->addWidget(LBVerdict, row++, 0, 1, 4);
    LWFeedback = new QListWidget(this);
    LWFeedback->setObjectName(QStringLiteral("LWFeedback"));
    LWFeedback->setAccessibleName(Text("Lesson feedback name"));
    LWFeedback->setMinimumWidth(380);
    grid->addWidget(LWFeedback, row++, 0, 1, 4);
    LBScore = new QLabel(this);
    LBScore->setObjectName(QStringLiteral("LBScore"));
    LBScore->setWordWrap(true);
    grid->addWidget(LBScore, row++, 0, 1, 4);

    const QList<QWidget *> order = {CBLevel, EDSeed,   SECount, PBStart, CBCandidate, PBKeep,
                                    PBHint,  PBAnswer, PBNext,  LWHints, LWFeedback};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TLessonPanel::Wire()
{
    connect(PBStart, &QPushButton::clicked, this, [this] {
        if (const auto choice = Choice(); choice && OnStart)
            OnStart(*choice);
    });
    connect(EDSeed, &QLineEdit::returnPressed, PBStart, &QPushButton::click);
    connect(CBCandidate, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!showing_ && OnCandidate)
            OnCandidate(index < 0 ? 0 : CBCandidate->itemData(index).toInt());
    });
    const auto report = [this](QPushButton *button, std::function<void()> TLessonPanel::*handler) {
        connect(button, &QPushButton::clicked, this, [this, handler] {
            if (this->*handler)
                (this->*handler)();
        });
    };
    report(PBKeep, &TLessonPanel::OnKeep);
    report(PBHint, &TLessonPanel::OnHint);
    report(PBAnswer, &TLessonPanel::OnAnswer);
    report(PBNext, &TLessonPanel::OnNext);
}

void TLessonPanel::reject()
{
    if (OnClose)
        OnClose();
    QDialog::reject();
}

void TLessonPanel::SetChoice(const TRoundChoice &choice)
{
    CBLevel->setCurrentIndex(std::clamp(choice.Level, FirstLessonLevel, LastLessonLevel) -
                             FirstLessonLevel);
    EDSeed->setText(QString::number(choice.Seed));
    SECount->setValue(choice.Count);
}

std::optional<TLessonPanel::TRoundChoice> TLessonPanel::Choice()
{
    const std::optional<std::uint64_t> seed = ReadSeed(EDSeed->text());
    if (!seed) {
        LBRound->setText(Text("Lesson bad seed", {EDSeed->text()}));
        EDSeed->setFocus();
        return std::nullopt;
    }
    return TRoundChoice{*seed, CBLevel->currentData().toInt(), SECount->value()};
}

void TLessonPanel::FillCandidates(const std::vector<int> &pool)
{
    if (pool == pool_ && CBCandidate->count() == int(pool.size()) + 1)
        return;
    pool_ = pool;
    CBCandidate->clear();
    CBCandidate->addItem(Text("Lesson no candidate"), 0);
    for (const int z : pool)
        CBCandidate->addItem(ElementName(z, text_), z);
}

void TLessonPanel::ShowSession(const TLessonSession *session, const std::vector<int> &pool,
                               int candidate)
{
    showing_ = true;
    if (session != shownSession_) {
        shownSession_ = session;
        shownPuzzle_ = -1;
    }
    const bool playing = session && !session->Finished();
    FillCandidates(playing ? pool : std::vector<int>{});
    CBCandidate->setCurrentIndex(std::max(0, CBCandidate->findData(candidate)));
    const bool answered = playing && session->Feedback().has_value();
    CBCandidate->setEnabled(playing && !answered);
    PBKeep->setEnabled(playing && !answered && session->ElementsToName() > 1 && candidate > 0);
    PBHint->setEnabled(playing && session->HintsLeft());
    PBAnswer->setEnabled(playing && session->CanAnswer(candidate));
    PBNext->setEnabled(playing);

    LWHints->clear();
    LWFeedback->clear();
    if (!session) {
        LBRound->setText(Text("Lesson choose round"));
        LBTask->clear();
        LBVerdict->clear();
        LBScore->clear();
        showing_ = false;
        return;
    }
    const TLessonScore &score = session->Score();
    const QString level = QString::number(session->Round().Level);
    const QString seed = QString::number(session->Round().Seed);
    LBScore->setText(Text("Lesson score",
                          {QString::number(score.Points()), QString::number(score.MaxPoints()),
                           QString::number(score.RightAnswers()), QString::number(score.Attempts()),
                           QString::number(score.HintsTaken())}));
    if (!playing) {
        LBRound->setText(Text("Lesson round over", {level, seed}));
        LBTask->clear();
        LBVerdict->setText(Text("Lesson round done", {QString::number(score.Points()),
                                                      QString::number(score.MaxPoints())}));
        PBStart->setAccessibleDescription(LBVerdict->text() + QLatin1Char(' ') + LBScore->text());
        // Past the last puzzle: the focus goes to Start, which says the score.
        if (shownPuzzle_ != session->PuzzleCount() + 1) {
            shownPuzzle_ = session->PuzzleCount() + 1;
            PBStart->setFocus();
        }
        showing_ = false;
        return;
    }
    LBRound->setText(Text("Lesson round", {level, seed, QString::number(session->PuzzleNumber()),
                                           QString::number(session->PuzzleCount())}));
    QString task = Text(session->ElementsToName() > 1 ? "Lesson task two" : "Lesson task one");
    if (session->Kept() > 0)
        task += QLatin1Char(' ') + Text("Lesson kept", {ElementName(session->Kept(), text_)});
    LBTask->setText(task);
    for (const THintText &hint : session->Hints())
        LWHints->addItem(text_(hint.Key, hint.Arguments));

    QString verdict;
    if (const auto &feedback = session->Feedback()) {
        const QString truth =
            NamesText(session->Round().Puzzles[session->PuzzleNumber() - 1].Elements, text_);
        const char *key = feedback->Verdict == TVerdict::vdRight     ? "Lesson right"
                          : feedback->Verdict == TVerdict::vdPartial ? "Lesson partial"
                                                                     : "Lesson wrong";
        verdict = Text(key, {truth, QString::number(feedback->Points)});
        for (const TFeedbackLine &line : FeedbackLines(feedback->Match, text_)) {
            auto *item = new QListWidgetItem(line.Text, LWFeedback);
            item->setForeground(line.Kind == TFeedbackKind::fkMatched   ? MatchedColour
                                : line.Kind == TFeedbackKind::fkMissing ? MissingColour
                                                                        : ExtraColour);
        }
    }
    LBVerdict->setText(verdict);
    PBNext->setAccessibleDescription(verdict);
    const int puzzle = session->PuzzleNumber();
    if (puzzle != shownPuzzle_) {
        shownPuzzle_ = puzzle;
        shownAnswered_ = false;
        CBCandidate->setFocus();
    }
    if (answered && !shownAnswered_) {
        shownAnswered_ = true;
        PBNext->setFocus();
    }
    showing_ = false;
}
