#pragma once
// Where the spectrum window's parts go at a given client size. The window is designed at
// 787 x 259; at that size every part sits where the design puts it. A larger window gives its
// extra width to the chart and the description below it, and its extra height to the chart, but
// for a share that lets the description show more of its text. Every other control keeps its
// distance to the window's bottom left corner, so the controls stay together under the chart,
// between it and the description. A size below the design size is laid out as the design size.
#include <QPoint>
#include <QRect>
#include <QSize>

// The design size of the client area.
constexpr int DesignClientWidth = 787;
constexpr int DesignClientHeight = 259;
// The chart and the description at the design size.
constexpr QRect DesignChartRect(0, 0, 785, 121);
constexpr QRect DesignDescriptionRect(0, 204, 787, 55);
// The description gets this share of the extra height, up to MaxExtraDescriptionHeight pixels
// (about six lines more).
constexpr int DescriptionShareOfExtraHeight = 4;
constexpr int MaxExtraDescriptionHeight = 96;

struct TWindowLayout
{
    QRect Chart;
    QRect Description;
    // How far every other control moves from its place in the design.
    QPoint ControlOffset;

    bool operator==(const TWindowLayout &) const = default;
};

TWindowLayout WindowLayout(QSize client);
