// TFrmLumera: drawing the spectrum, the zoom buttons and the answers to the user's actions.
// Every action ends in one redraw that rebuilds the chart's display list from the description of
// what the controls show.
#include "app/AboutBox.h"
#include "app/ulumera.h"
#include "app/views/BandDrawing.h"
#include "chart/VEX_didazi.h"
#include "platform/Controls.h"

#include <QToolButton>

namespace {

// Bottom and top of every spectral line in data units of the chart's y axis.
constexpr double LineBottom = 0.0;
constexpr double LineTop = 1.0;

} // namespace

int TFrmLumera::CurrentElement() const
{
    return ComboBox1->ItemIndex() + 1;
}

bool TFrmLumera::EmissionSelected() const
{
    return RGSpecType->ItemIndex() == 0;
}

void TFrmLumera::Redraw()
{
    DrawSpectrum(CurrentView());
}

void TFrmLumera::FormShow()
{
    if (StartUpSteps)
        StartUpSteps();
    DisplaySetUp();
}

// Helium in absorption at the full range; panning may never leave the visible window.
void TFrmLumera::DisplaySetUp()
{
    ComboBox1->SetItemIndex(1);
    RGSpecType->SetItemIndex(1);
    DrawSpectrum(CurrentView());
    RCSpec->SetRangeLimits(VisibleLow, LineBottom, VisibleHigh, LineTop);
}

void TFrmLumera::ComboBox1Change(QObject *)
{
    Redraw();
}

void TFrmLumera::RGSpecTypeClick(QObject *)
{
    Redraw();
}

void TFrmLumera::RCSpecMouseUp(QObject *)
{
    Redraw();
}

void TFrmLumera::RCSpecZoomPan(QObject *)
{
    FollowView();
    Redraw();
    RefreshReadout();
}

// Each side is clipped on its own, so near an edge the centre moves; the + and - keys of the
// chart zoom by the same rule (see CreateInteraction).
TFrmLumera::TView TFrmLumera::ZoomedView(double halfWidth) const
{
    const TScaleProps &x = *RCSpec->Scale1X();
    const TNavSpan view = TViewNavigation::ZoomCentred(
        {x.RangeLow(), x.RangeHigh(), false}, 2 * halfWidth, x.MinRange(),
        {VisibleLow, VisibleHigh, TLimitRule::ClipEachSide});
    return {static_cast<double>(view.Low), static_cast<double>(view.High)};
}

void TFrmLumera::ShowView(TView view)
{
    RCSpec->SetViewRange(1, view.Low, LineBottom, view.High, LineTop);
    Redraw();
}

void TFrmLumera::SBZoomInClick()
{
    const TView view = ZoomedView(ZoomInHalfWidth);
    SBZoomOut->setEnabled(true);
    SBReset->setEnabled(true);
    ShowView(view);
}

// The button goes grey on the first click that no longer changes the view.
void TFrmLumera::SBZoomOutClick()
{
    const TView view = ZoomedView(ZoomOutHalfWidth);
    if (view.Low == RCSpec->Scale1X()->RangeLow() && view.High == RCSpec->Scale1X()->RangeHigh())
        SBZoomOut->setEnabled(false);
    ShowView(view);
}

void TFrmLumera::SBResetClick()
{
    SBReset->setEnabled(false);
    SBZoomOut->setEnabled(false);
    ShowView({VisibleLow, VisibleHigh});
}

void TFrmLumera::SpeedButton1Click()
{
    if (FrmAbout)
        FrmAbout->exec();
}

void TFrmLumera::SpeedButton2Click()
{
    close();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void TFrmLumera::DrawSpectrum(const TViewDescription &view)
{
    DrawView(*RCSpec, view, BandCaptions(view));
    FollowAccessibility(view);
    FollowLineList();
}
