// Draws one horizontal line in a chart and writes the chart's picture into the PNG file named
// on the command line.
#include "chart/VEX_didazi.h"

#include <QApplication>
#include <QImage>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;

    TDIdazi chart;
    chart.SetBounds(0, 0, 300, 200);
    chart.SetMarginLeft(40);
    chart.SetMarginRight(20);
    chart.SetMarginTop(20);
    chart.SetMarginBottom(40);
    chart.SetViewRange(1, 0, 0, 12, 7);
    chart.SetDataColor(clRed);
    chart.MoveToPoint(3, 3.5);
    chart.LineToPoint(9, 3.5);
    chart.Loaded();
    chart.show();
    chart.UpdateChart();
    return chart.ScreenImage().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
