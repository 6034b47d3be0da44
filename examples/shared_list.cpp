// Two charts sharing one display list, with joined layers and a crosshair.
//
// The upper chart owns the data: a signal on layer 1 (left axis) and a fill level on layer 2
// (right axis, its own units). Layer 2's x range is joined to layer 1's, so both always show
// the same stretch of time. The lower chart uses the upper chart's list (UseDataOf) and shows a
// close-up of it: the data is stored once, and drawing into the upper chart updates both.
// Drag the green crosshair in the upper chart; the lower chart's crosshair follows. Drag in the
// lower chart to pan its close-up.
#include "chart/VEX_didazi.h"
#include "examples/ExampleWindow.h"

#include <QApplication>
#include <QWidget>
#include <cmath>
#include <numbers>

namespace {

constexpr double Duration = 10.0; // seconds
constexpr double Period = 5.0;    // of the signal
constexpr int Samples = 400;
constexpr double CrossHairStart = 4.0;

double Signal(double t)
{
    return std::sin(2 * std::numbers::pi * t / Period);
}

double FillLevel(double t)
{
    return 100 * t / Duration;
}

// Both charts look alike: a left axis for layer 1, a right axis for layer 2, the plot rectangle
// from (60, 20) to (580, 260) of the chart, layer 2's x range joined to layer 1's.
void SetUpChart(TDIdazi &chart, int top)
{
    chart.SetStandardLayout(rcl_X1Bottom_Y2Both);
    chart.SetBounds(0, top, 640, 300);
    chart.SetMarginLeft(60);
    chart.SetMarginRight(60);
    chart.SetMarginTop(20);
    chart.SetMarginBottom(40);
    chart.Scale1Y()->SetColorScale(clRed);
    chart.Scale2Y()->SetColorScale(clBlue);
    chart.JointLayers()->SetXControlledBy(2, 1);

    TCrossHair *cross = chart.CrossHair1();
    cross->SetMode(chVert);
    cross->SetColor(clGreen);
    cross->SetPosX(CrossHairStart);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Shared display list"));
    window.resize(640, 600);
    TDIdazi overview(&window);
    TDIdazi closeUp(&window);
    SetUpChart(overview, 0);
    SetUpChart(closeUp, 300);

    // Ranges: layer 2 gets its y range; its x range then follows layer 1.
    overview.SetViewRange(2, 0, 0, Duration, 100);
    overview.SetViewRange(1, 0, -1.5, Duration, 1.5);
    closeUp.SetViewRange(2, 0, 0, Duration, 100);
    closeUp.SetViewRange(1, Duration / 4, -1.5, Duration / 2, 1.5);

    // The close-up draws the overview's list; it needs no data of its own.
    closeUp.SetUseDataOf(&overview);

    // The data goes into the overview, each curve in the layer of its units.
    overview.SetCurrentLayer(1);
    overview.SetDataColor(clRed);
    overview.MoveToPoint(0, Signal(0));
    for (int i = 1; i <= Samples; ++i)
        overview.LineToPoint(Duration * i / Samples, Signal(Duration * i / Samples));
    overview.SetCurrentLayer(2);
    overview.SetDataColor(clBlue);
    overview.MoveToPoint(0, FillLevel(0));
    overview.LineToPoint(Duration, FillLevel(Duration));

    // Dragging the overview's crosshair moves the close-up's to the same time.
    overview.SetMouseAction(maDragCrossH);
    overview.OnCrossHairMove = [&closeUp](QObject *, TCrossHair *moved) {
        closeUp.CrossHair1()->SetPosX(moved->PosX());
    };
    closeUp.SetMouseAction(maPanHoriz);

    overview.Loaded();
    closeUp.Loaded();
    // Shows the list in the overview and asks the close-up to repaint from it.
    overview.UpdateChart();

    return RunExample(app, window);
}
