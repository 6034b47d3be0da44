#include "app/WindowLayout.h"

#include <algorithm>

TWindowLayout WindowLayout(QSize client)
{
    const int extraWidth = std::max(0, client.width() - DesignClientWidth);
    const int extraHeight = std::max(0, client.height() - DesignClientHeight);
    const int descriptionGrowth =
        std::min(extraHeight / DescriptionShareOfExtraHeight, MaxExtraDescriptionHeight);
    const int chartGrowth = extraHeight - descriptionGrowth;
    TWindowLayout layout;
    layout.Chart = DesignChartRect.adjusted(0, 0, extraWidth, chartGrowth);
    layout.Description = DesignDescriptionRect.adjusted(0, chartGrowth, extraWidth, extraHeight);
    layout.ControlOffset = QPoint(0, chartGrowth);
    return layout;
}
