// A logarithmic axis with a grid and text labels.
//
// The gain of a first-order low-pass filter with its corner at 1 kHz, from 10 Hz to 100 kHz on
// a logarithmic frequency axis, with grid lines at the axis' ticks and two text labels fixed
// to points of the data.
#include "chart/VEX_didazi.h"
#include "examples/ExampleWindow.h"

#include <QApplication>
#include <cmath>

namespace {

constexpr double CornerHz = 1000.0;
constexpr double LowHz = 10.0;
constexpr double HighHz = 100000.0;
constexpr int PointsPerDecade = 50;

// Gain in decibels of the filter at a frequency.
double GainDb(double hz)
{
    const double ratio = hz / CornerHz;
    return -10 * std::log10(1 + ratio * ratio);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    TDIdazi chart;
    chart.setWindowTitle(QStringLiteral("Logarithmic axis"));
    // The plot rectangle runs from (60, 20) to (620, 320).
    chart.SetBounds(0, 0, 640, 360);
    chart.SetMarginLeft(60);
    chart.SetMarginRight(20);
    chart.SetMarginTop(20);
    chart.SetMarginBottom(40);
    chart.SetCaption(QStringLiteral("Low-pass filter"));

    // A logarithmic axis takes only ranges above zero, so the range comes first.
    chart.SetViewRange(1, LowHz, -50, HighHz, 10);
    chart.Scale1X()->SetLogarithmic(true);
    chart.Scale1X()->SetCaption(QStringLiteral("Hz"));
    chart.Scale1Y()->SetCaption(QStringLiteral("dB"));

    // Grid lines at the ticks of both axes (GridDx and GridDy stay 0).
    chart.SetGridStyle(gsLines);
    chart.SetGridColor(clSilver);

    // The curve, evenly spaced on the logarithmic axis.
    chart.SetDataColor(clRed);
    const int decades = static_cast<int>(std::lround(std::log10(HighHz / LowHz)));
    for (int i = 0; i <= decades * PointsPerDecade; ++i) {
        const double hz = LowHz * std::pow(10.0, static_cast<double>(i) / PointsPerDecade);
        if (i == 0)
            chart.MoveToPoint(hz, GainDb(hz));
        else
            chart.LineToPoint(hz, GainDb(hz));
    }

    // The labels hang at points given in data units (the default attachment), so they follow
    // the curve when the view changes. Label 1 is boxed, label 2 plain text.
    TTextLabel *corner = chart.TextLabels(1);
    corner->SetPosX(CornerHz);
    corner->SetPosY(GainDb(CornerHz));
    corner->SetMode(tlBox);
    corner->SetColorBkg(clYellow);
    corner->SetCaption(QStringLiteral("corner: -3 dB"));
    corner->SetVisible(true); // the chart's 30 labels start hidden
    TTextLabel *slope = chart.TextLabels(2);
    slope->SetPosX(30000);
    slope->SetPosY(-10);
    slope->SetMode(tlsimple); // labels start with tlOff
    slope->SetCaption(QStringLiteral("20 dB per decade"));
    slope->SetVisible(true);

    chart.Loaded();
    chart.UpdateChart();

    return RunExample(app, chart);
}
