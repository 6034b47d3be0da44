// TFrmLumera: the line list beside the chart, its actions, and the line it marks on the chart.
#include "app/LineListPanel.h"
#include "app/WavelengthReadout.h"
#include "app/lines/LineRows.h"
#include "app/physics/Doppler.h"
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"

#include <QAction>
#include <QSettings>
#include <cstdlib>

namespace {

const QString ShownSetting = QStringLiteral("LineList/Shown");
// The list's window sits this far below the spectrum window.
constexpr int PanelGap = 8;
// The mark of the selected line: the chart's first crosshair, vertical, dotted grey.
constexpr int MarkCrossHair = 1;
// A press and release this close together are a click, not a drag.
constexpr int ClickSlopPixels = 2;

} // namespace

QString TFrmLumera::SettingsFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Lumera"),
                     QStringLiteral("Lumera Spectrum"))
        .fileName();
}

TLineListPanel *TFrmLumera::LineList()
{
    if (lineList_)
        return lineList_;
    lineList_ = new TLineListPanel(this, TextFunction());
    lineList_->OnSelect = [this](const TLineRow &row) { MarkLine(row); };
    lineList_->OnClose = [this] { ActLineList->setChecked(false); };
    return lineList_;
}

// The actions are there from the start (the chart's context menu and the shortcuts offer them);
// the tool window only once one of them needs it.
void TFrmLumera::CreateLineList()
{
    ActLineList =
        MakeAction(this, "ActLineList", "LX_Line list", QKeySequence(Qt::CTRL | Qt::Key_L));
    ActLineList->setCheckable(true);
    ActCopyLines = MakeAction(this, "ActCopyLines", "LX_Copy lines",
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    ActSaveLines = MakeAction(this, "ActSaveLines", "LX_Save lines...",
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(ActLineList, &QAction::toggled, this, [this](bool shown) { ShowLineList(shown); });
    connect(ActCopyLines, &QAction::triggered, this, [this] {
        UpdateLineRows();
        LineList()->CopyLines();
    });
    connect(ActSaveLines, &QAction::triggered, this, [this] {
        UpdateLineRows();
        LineList()->SaveLines();
    });
    for (QAction *action : {ActLineList, ActCopyLines, ActSaveLines}) {
        addAction(action);
        RCSpec->addAction(action);
    }

    // A click on a line of the chart selects its row; the handlers before stay as they were.
    const auto pressed = RCSpec->OnMouseDown;
    RCSpec->OnMouseDown = [this, pressed](QObject *sender, TMouseButton button, TShiftState shift,
                                          int x, int y) {
        if (pressed)
            pressed(sender, button, shift, x, y);
        pressX_ = button == mbLeft ? x : -1;
    };
    const auto released = RCSpec->OnMouseUp;
    RCSpec->OnMouseUp = [this, released](QObject *sender, TMouseButton button, TShiftState shift,
                                         int x, int y) {
        if (released)
            released(sender, button, shift, x, y);
        if (button == mbLeft && pressX_ >= 0 && std::abs(x - pressX_) <= ClickSlopPixels)
            SelectLineAt(x);
        pressX_ = -1;
    };
}

void TFrmLumera::ShowLineList(bool shown)
{
    if (ActLineList->isChecked() != shown) {
        // The action's toggle comes back here.
        ActLineList->setChecked(shown);
        return;
    }
    QSettings(SettingsFile(), QSettings::IniFormat).setValue(ShownSetting, shown);
    if (!shown) {
        if (lineList_)
            lineList_->hide();
        ClearLineMark();
        return;
    }
    TLineListPanel *list = LineList();
    if (!list->isVisible()) {
        list->Retranslate();
        list->move(frameGeometry().bottomLeft() + QPoint(0, PanelGap));
        list->show();
    }
    FollowLineList();
}

void TFrmLumera::RestoreLineList()
{
    if (QSettings(SettingsFile(), QSettings::IniFormat).value(ShownSetting, false).toBool())
        ShowLineList(true);
}

void TFrmLumera::FollowLineList()
{
    // A hidden list is brought up to date when it is shown or its lines are copied or saved, not
    // on every redraw of a pan or zoom.
    if (!lineList_ || !lineList_->isVisible())
        return;
    UpdateLineRows();
    const std::optional<std::size_t> selected = lineList_->SelectedRow();
    // The mark stays on its line; the readout moves only when the user selects.
    if (selected)
        MarkLineOnChart(lineList_->Rows()[*selected].AirNm);
    else
        ClearLineMark();
}

void TFrmLumera::UpdateLineRows()
{
    if (lesson_)
        return UpdateLessonLineRows();
    // A moving source's lines where they are seen, each with its rest wavelength beside it.
    const TViewDescription view = CurrentView();
    LineList()->SetRows(
        LineRows(view.Band, RCSpec->Scale1X()->RangeLow(), RCSpec->Scale1X()->RangeHigh(),
                 view.Velocity == 0.0 ? 1.0 : Physics::DopplerFactor(view.Velocity)));
}

void TFrmLumera::MarkLineOnChart(double wavelength)
{
    TCrossHair *mark = RCSpec->CrossHair(MarkCrossHair);
    mark->SetLayer(1);
    mark->SetColor(clGray);
    mark->SetLineType(psDot);
    mark->SetPosX(wavelength);
    mark->SetMode(chVert);
}

void TFrmLumera::MarkLine(const TLineRow &row)
{
    MarkLineOnChart(row.AirNm);
    const int x = RCSpec->LayerMapping(1).DataToPixelX(row.AirNm);
    // In a lesson the rows are the unknown's: its wavelength only.
    const QString text = lesson_ ? Text(QStringLiteral("Unknown line"), SplitNumber(row.AirNm, 2))
                                 : LineReadoutText(row.AtomicNumber, row.Index, TextFunction());
    readout_->ShowAt(RCSpec->mapToGlobal(QPoint(x, RCSpec->height() / 2)), text);
}

void TFrmLumera::ClearLineMark()
{
    TCrossHair *mark = RCSpec->CrossHair(MarkCrossHair);
    if (mark->Mode() != chOff)
        mark->SetMode(chOff);
}

void TFrmLumera::SelectLineAt(int x)
{
    if (!lineList_ || !lineList_->isVisible())
        return;
    const std::vector<TLineRow> &rows = lineList_->Rows();
    std::optional<std::size_t> nearest;
    int nearestDistance = LineSnapPixels + 1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int distance = std::abs(RCSpec->LayerMapping(1).DataToPixelX(rows[r].AirNm) - x);
        if (distance < nearestDistance) {
            nearest = r;
            nearestDistance = distance;
        }
    }
    if (nearest)
        lineList_->SelectRow(*nearest);
}
