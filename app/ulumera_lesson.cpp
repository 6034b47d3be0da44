// TFrmLumera: the mystery-spectrum lesson. The round is played by a TLessonSession
// (app/lesson/LessonSession.h), shown in the "Lesson" tool window and in the chart's two bands;
// everything the window says about the unknown band names its wavelengths only.
#include "app/CatalogueWiring.h"
#include "app/ElementNames.h"
#include "app/LessonPanel.h"
#include "app/LineListPanel.h"
#include "app/WindowAccessibility.h"
#include "app/data/Elements.h"
#include "app/lesson/LessonLevels.h"
#include "app/lesson/LessonSession.h"
#include "app/lines/LineRows.h"
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"
#include "platform/Controls.h"

#include <QAction>
#include <QKeySequence>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

// A lesson opened from the window starts with this many puzzles, a teacher may choose others.
constexpr int WindowPuzzlesPerRound = 5;

// The unknown band's elements.
std::vector<int> UnknownElements(const TBandDescription &band)
{
    // Collects the band's AtomicNumber and then its MixedWith, skipping any that is zero or below:
    // a band of 2 mixed with 0 gives {2}, and a band with neither gives an empty list.
    std::vector<int> elements;
    for (const int z : {band.AtomicNumber, band.MixedWith})
        if (z > 0)
            elements.push_back(z);
    return elements;
}

// The wavelength reaches the "Unknown line" text as the arguments SplitNumber makes of it with 2
// digits, so no element name ever appears in it.
QString UnknownLineText(double wavelength, const TTextLookup &text)
{
    return text(QStringLiteral("Unknown line"), SplitNumber(wavelength, 2));
}

} // namespace

void TFrmLumera::CreateLesson()
{
    // The action is added to the chart as well as the window, so Ctrl+E works while the chart has
    // the focus.
    ActLesson = MakeAction(this, "ActLesson", "LX_Lesson...", QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(ActLesson, &QAction::triggered, this, [this] { ShowLessonPanel(); });
    addAction(ActLesson);
    RCSpec->addAction(ActLesson);
}

void TFrmLumera::ShowLessonPanel()
{
    // The panel is built and its handlers wired on the first call only; later calls just refresh
    // it and bring it forward. The seed it offers is bounded to 0..999999.
    if (!lessonPanel_) {
        lessonPanel_ = new TLessonPanel(TextFunction(), this);
        // A new seed for every lesson opened from the window; a teacher types the class's.
        lessonPanel_->SetChoice({QRandomGenerator::global()->bounded(1000000u), FirstLessonLevel,
                                 WindowPuzzlesPerRound});
        lessonPanel_->OnStart = [this](const TLessonPanel::TRoundChoice &choice) {
            StartLesson(choice.Seed, choice.Level, choice.Count);
        };
        lessonPanel_->OnCandidate = [this](int z) { TryCandidate(z); };
        lessonPanel_->OnKeep = [this] { LessonKeep(); };
        lessonPanel_->OnHint = [this] { LessonHint(); };
        lessonPanel_->OnAnswer = [this] { LessonAnswer(); };
        lessonPanel_->OnNext = [this] { LessonNext(); };
        lessonPanel_->OnClose = [this] { EndLesson(); };
        lessonPanel_->move(frameGeometry().topRight() + QPoint(8, 0));
    }
    // The panel is refreshed before it is shown, so it never shows an old session or candidate.
    FollowLessonPanel();
    lessonPanel_->show();
    lessonPanel_->raise();
    lessonPanel_->activateWindow();
}

bool TFrmLumera::StartLesson(std::uint64_t seed, int level, int count)
{
    std::shared_ptr<TLessonSession> session;
    // An invalid_argument from building the round returns false before anything changes: a running
    // lesson, the title and the panel stay as they were.
    try {
        session = std::make_shared<TLessonSession>(
            MakeRound(seed, level, count, ElementsWithLines()), CatalogueLessonLines);
    } catch (const std::invalid_argument &) {
        return false;
    }
    // The title is saved only when no lesson runs, so starting a second round mid-lesson still
    // restores the title from before the first.
    if (!lesson_)
        titleBeforeLesson_ = windowTitle();
    lesson_ = std::move(session);
    setWindowTitle(
        Text(QStringLiteral("Lesson title"), {QString::number(level), QString::number(seed)}));
    // The panel shows the seed, level and count that actually run, even when the round was started
    // without it.
    if (lessonPanel_)
        lessonPanel_->SetChoice({seed, level, count});
    ShowPuzzle();
    return true;
}

void TFrmLumera::EndLesson()
{
    if (!lesson_)
        return;
    lesson_.reset();
    setWindowTitle(titleBeforeLesson_);
    // A puzzle leaves the list empty (index -1); with no element chosen, item 1 is selected so the
    // chart has an element to draw.
    if (CurrentAtomicNumber() == 0)
        ComboBox1->SetItemIndex(1);
    Redraw();
    FollowLessonPanel();
}

void TFrmLumera::ShowPuzzle()
{
    // The candidate is cleared so the comparison band starts empty. Item 0 of the type group is
    // emission and item 1 absorption, matching the puzzle.
    ComboBox1->SetItemIndex(-1);
    RGSpecType->SetItemIndex(lesson_->PuzzleEmission() ? 0 : 1);
    Redraw();
}

void TFrmLumera::TryCandidate(int z)
{
    // A z of 0 or below clears the candidate. An element SelectElement refuses leaves the view as
    // it was, without a redraw.
    if (z <= 0)
        ComboBox1->SetItemIndex(-1);
    else if (!SelectElement(z))
        return;
    Redraw();
}

void TFrmLumera::LessonKeep()
{
    // Nothing changes when no lesson runs or the session refuses to keep the current element.
    if (!lesson_ || !lesson_->Keep(CurrentAtomicNumber()))
        return;
    // The kept element shows in the comparison band with the next one tried.
    ComboBox1->SetItemIndex(-1);
    Redraw();
}

void TFrmLumera::LessonHint()
{
    if (lesson_ && lesson_->TakeHint())
        FollowLessonPanel();
}

void TFrmLumera::LessonAnswer()
{
    if (lesson_ && lesson_->Answer(CurrentAtomicNumber()))
        FollowLessonPanel();
}

void TFrmLumera::LessonNext()
{
    if (!lesson_ || !lesson_->Next())
        return;
    // A finished round only redraws, because ShowPuzzle would ask the session for a puzzle it no
    // longer has.
    if (lesson_->Finished())
        Redraw();
    else
        ShowPuzzle();
}

void TFrmLumera::ApplyLesson(TViewDescription &view) const
{
    if (!lesson_)
        return;
    // The Sun or a shift would hide the unknown's lines or move them from the answer's.
    view.Sun = false;
    view.Velocity = 0.0;
    view.Measured.reset();
    // The type is read before Band is replaced, because UnknownBand takes it from the radio
    // group's choice.
    const bool emission = view.Band.Emission;
    view.Band = lesson_->UnknownBand(emission);
    // Exactly one comparison band is set; FollowLessonAccessibility reads it with front().
    view.MoreBands = {lesson_->ComparisonBand(CurrentAtomicNumber(), emission)};
}

QString TFrmLumera::LessonReadoutText(int x) const
{
    const TTextLookup text = TextFunction();
    const TViewDescription view = CurrentView();
    // The readout of the first band (the unknown); the comparison band's is the window's own.
    const TLayerMapping &mapping = RCSpec->LayerMapping(1);
    std::optional<double> nearest;
    int nearestDistance = LineSnapPixels + 1;
    for (const double wavelength : LinesOf(UnknownElements(view.Band), CatalogueLessonLines)) {
        const int distance = std::abs(mapping.DataToPixelX(wavelength) - x);
        if (distance < nearestDistance) {
            nearest = wavelength;
            nearestDistance = distance;
        }
    }
    if (nearest)
        return UnknownLineText(*nearest, text);
    // With no line near, atomic number 0 gives the bare wavelength, so no element is named.
    return WavelengthReadoutText(0, mapping, x, text);
}

void TFrmLumera::FollowLessonAccessibility(const TViewDescription &view)
{
    const TTextLookup text = TextFunction();
    const double low = RCSpec->Scale1X()->RangeLow();
    const double high = RCSpec->Scale1X()->RangeHigh();
    SetAccessibleName(RCSpec, ChartAccessibleName(Text(QStringLiteral("Unknown name")),
                                                  view.Band.Emission, low, high, text));
    QStringList lines;
    // Only the unknown's lines inside the visible range are spoken.
    for (const double wavelength : LinesOf(UnknownElements(view.Band), CatalogueLessonLines))
        if (wavelength >= low && wavelength <= high)
            lines << text(QStringLiteral("Unknown line item"), SplitNumber(wavelength, 2));
    QStringList description;
    description << (lines.isEmpty() ? Text(QStringLiteral("No unknown lines"))
                                    : Text(QStringLiteral("Unknown lines"),
                                           {lines.join(QStringLiteral("; "))}));
    const TBandDescription &comparison = view.MoreBands.front();
    if (comparison.AtomicNumber == 0) {
        description << Text(QStringLiteral("Comparison empty"));
    } else {
        QStringList names;
        // A kept element and the current candidate are named together, joined by " + ".
        for (const int z : UnknownElements(comparison))
            names << ElementName(z, text);
        description << Text(QStringLiteral("Comparison said"),
                            {names.join(QStringLiteral(" + ")),
                             ChartAccessibleDescription(comparison.AtomicNumber, low, high, text)});
    }
    SetAccessibleDescription(RCSpec, description.join(QStringLiteral("; ")));
    SetAccessibleDescription(RCSpec->Scale1X(), ScaleRangeText(low, high, text));
    SetAccessibleName(Memo1, Text(QStringLiteral("Description name")));
    FollowLessonPanel();
}

void TFrmLumera::UpdateLessonLineRows()
{
    const TBandDescription unknown = CurrentView().Band;
    std::vector<TLineRow> rows;
    for (const int z : UnknownElements(unknown)) {
        // Each element of the unknown band is listed as a known band of its own to get its rows,
        // which are then made anonymous.
        TBandDescription band = unknown;
        band.AtomicNumber = z;
        band.MixedWith = 0;
        band.Unknown = false;
        for (TLineRow &row :
             LineRows(band, RCSpec->Scale1X()->RangeLow(), RCSpec->Scale1X()->RangeHigh())) {
            // The spectrum and hydrogen's transition would name the element.
            row.Spectrum = "?";
            row.Transition.reset();
            rows.push_back(std::move(row));
        }
    }
    // Sorting by AirNm merges the elements' lists into one; the stable sort keeps equal
    // wavelengths in element order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TLineRow &a, const TLineRow &b) { return a.AirNm < b.AirNm; });
    LineList()->SetRows(std::move(rows));
}

void TFrmLumera::FollowLessonPanel()
{
    if (!lessonPanel_)
        return;
    std::vector<int> pool;
    // Without a lesson the pool stays empty, and the panel gets a null session.
    if (lesson_)
        pool = LevelPool(lesson_->Round().Level, ElementsWithLines());
    lessonPanel_->ShowSession(lesson_.get(), pool, CurrentAtomicNumber());
}
