// A day of measured data on a date/time axis.
//
// One sample every five minutes of an outdoor temperature on 1 March 2024, plotted against the
// time of day. Drag with the left mouse button to move along the day; hold Shift while dragging
// to zoom (to the right: in, to the left: out). The mouse wheel zooms about the time under the
// cursor, Shift+wheel moves along the day. The view never leaves the day.
#include "chart/VEX_didazi.h"
#include "examples/ExampleWindow.h"
#include "scale/DateTimeFormat.h"

#include <QApplication>
#include <QDate>
#include <cmath>
#include <numbers>

namespace {

constexpr int SamplesPerDay = 24 * 12;  // every five minutes
constexpr double MinTemperature = 6.0;  // at 03:00
constexpr double MaxTemperature = 18.0; // at 15:00

// The "measured" temperature at an hour of the day: a smooth daily swing between the two.
double Temperature(double hour)
{
    const double mean = (MinTemperature + MaxTemperature) / 2;
    const double swing = (MaxTemperature - MinTemperature) / 2;
    return mean - swing * std::cos(2 * std::numbers::pi * (hour - 3) / 24);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    TDIdazi chart;
    chart.setWindowTitle(QStringLiteral("Measured data"));
    // The plot rectangle runs from (60, 20) to (620, 320).
    chart.SetBounds(0, 0, 640, 360);
    chart.SetMarginLeft(60);
    chart.SetMarginRight(20);
    chart.SetMarginTop(20);
    chart.SetMarginBottom(40);
    chart.SetCaption(QStringLiteral("Outdoor temperature, 1 March 2024"));

    // Date/time values are day serials: whole days since 30 December 1899, the time of day as
    // the fraction. The x axis shows one day with clock labels.
    const double dayStart = DateToSerial(QDate(2024, 3, 1));
    const double dayEnd = dayStart + 1;
    chart.Scale1X()->SetLabelType(ftDateTime);
    chart.Scale1X()->DateFormat()->SetTimeFormat(tfHHhMM);
    chart.Scale1Y()->SetCaption(QStringLiteral("deg C"));
    chart.SetViewRange(1, dayStart, 0, dayEnd, 25);
    chart.SetGridStyle(gsDotLines);
    chart.SetGridColor(clSilver);

    // Plain drags pan along the time axis, Shift-drags zoom; neither leaves the day. The chart
    // fires OnMouseDown before it acts on the press, so the action can be chosen there.
    chart.SetRangeLimits(dayStart, 0, dayEnd, 25);
    chart.SetMouseAction(maPanHoriz);
    chart.OnMouseDown = [&chart](QObject *, TMouseButton, TShiftState shift, int, int) {
        const bool zoom = (shift & ssShift) != 0;
        chart.SetMouseAction(zoom ? maZoomDrag : maPanHoriz);
    };
    chart.SetMouseCursorFixed(false); // a hand (pan) or zoom cursor over the plot
    chart.SetWheelZoom(true);         // a notch zooms about the point under the cursor

    // The samples: a pen move to the first, a line to each of the others, in data units.
    chart.SetDataColor(clRed);
    for (int i = 0; i <= SamplesPerDay; ++i) {
        const double hour = 24.0 * i / SamplesPerDay;
        const double when = dayStart + hour / 24;
        if (i == 0)
            chart.MoveToPoint(when, Temperature(hour));
        else
            chart.LineToPoint(when, Temperature(hour));
    }
    chart.Loaded();
    chart.UpdateChart();

    return RunExample(app, chart);
}
