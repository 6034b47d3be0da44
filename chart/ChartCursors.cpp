#include "chart/ChartCursors.h"

#include <QBitmap>
#include <QHash>
#include <QPixmap>
#include <array>

namespace {

struct TCursorResource
{
    int Index;
    const char *Name;
    int HotX;
    int HotY;
};

constexpr std::array<TCursorResource, ChartCursorCount> ChartCursors{{
    {crHand, "CURHAND", 12, 3},
    {crZoomWind, "CURZOOMW", 7, 9},
    {crZoomDrag, "CURZOOMD", 15, 15},
    {crZoomPos, "CURZOOMP", 7, 8},
}};

QHash<int, QCursor> &CursorTable()
{
    static QHash<int, QCursor> table;
    return table;
}

} // namespace

// Outside any namespace: the resource initialiser is declared where it is used.
static void InitCursorResources()
{
    // The resources live in a static library, so they are registered by hand.
    static const bool registered = [] {
        Q_INIT_RESOURCE(cursors);
        return true;
    }();
    (void)registered;
}

QCursor LoadCursorResource(const QString &name)
{
    InitCursorResources();
    for (const TCursorResource &resource : ChartCursors) {
        if (name != QLatin1String(resource.Name))
            continue;
        const QPixmap image(QStringLiteral(":/cursors/") + name);
        return QCursor(image, resource.HotX, resource.HotY);
    }
    return QCursor(QPixmap());
}

void LoadChartCursors()
{
    for (const TCursorResource &resource : ChartCursors)
        SetScreenCursor(resource.Index, LoadCursorResource(QLatin1String(resource.Name)));
}

QCursor ScreenCursor(int index)
{
    return CursorTable().value(index, QCursor(Qt::ArrowCursor));
}

void SetScreenCursor(int index, const QCursor &cursor)
{
    CursorTable().insert(index, cursor);
}
