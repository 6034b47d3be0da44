// TFrmLumera: drawing the spectrum, the zoom buttons and the answers to the user's actions.
// Every action ends in one redraw that rebuilds the chart's display list from the line table.
#include "app/AboutBox.h"
#include "app/ulumera.h"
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
    DrawSpectrum(CurrentElement(), EmissionSelected());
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
    DrawSpectrum(CurrentElement(), false);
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

void TFrmLumera::DrawLine(double wavelength)
{
    RCSpec->MoveToPoint(wavelength, LineBottom);
    RCSpec->LineToPoint(wavelength, LineTop);
}

void TFrmLumera::DrawSpectrum(int element, bool emission)
{
    if (emission) {
        RCSpec->ClearItems();
        for (int i = 1; i <= LineCount(element); ++i) {
            const double wavelength = LineWavelength(element, i);
            RCSpec->SetDataColor(WavelengthToColor(wavelength));
            DrawLine(wavelength);
        }
        RCSpec->UpdateChart();
    } else {
        DrawContinuum();
        DrawDarkLines(element);
    }
    FollowAccessibility(element, emission);
}

// One stripe per pixel of the whole control, rebuilt for the current view, so zooming in gives
// finer colour steps rather than wider stripes. The step comes before each stripe: the first
// lies one step above the low end, the last is the first to reach or pass the high end.
void TFrmLumera::DrawContinuum()
{
    const double low = RCSpec->Scale1X()->RangeLow();
    const double high = RCSpec->Scale1X()->RangeHigh();
    const double step = (high - low) / RCSpec->width();
    RCSpec->ClearItems();
    double x = low;
    while (high > x) {
        const double next = x + step;
        // A step lost in rounding on a very narrow view would never reach the high end.
        if (!(next > x))
            break;
        x = next;
        RCSpec->SetDataColor(WavelengthToColor(x));
        DrawLine(x);
    }
    RCSpec->UpdateChart();
}

void TFrmLumera::DrawDarkLines(int element)
{
    RCSpec->SetDataColor(clBlack);
    for (int i = 1; i <= LineCount(element); ++i)
        DrawLine(LineWavelength(element, i));
    RCSpec->UpdateChart();
}
