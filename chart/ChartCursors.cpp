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

// The chart cursors entered by LoadChartCursors whose images are not read yet: each is read at
// its first lookup, so that a chart that never shows a cursor (a picture) reads none.
std::array<bool, ChartCursorCount> &PendingCursors()
{
    static std::array<bool, ChartCursorCount> pending{};
    return pending;
}

// The place of a chart cursor's index in ChartCursors; -1 for any other index.
int ChartCursorSlot(int index)
{
    for (std::size_t i = 0; i < ChartCursors.size(); ++i)
        if (ChartCursors[i].Index == index)
            return static_cast<int>(i);
    return -1;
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
    PendingCursors().fill(true);
}

QCursor ScreenCursor(int index)
{
    const int slot = ChartCursorSlot(index);
    if (slot >= 0 && PendingCursors()[static_cast<std::size_t>(slot)]) {
        PendingCursors()[static_cast<std::size_t>(slot)] = false;
        const TCursorResource &resource = ChartCursors[static_cast<std::size_t>(slot)];
        CursorTable().insert(index, LoadCursorResource(QLatin1String(resource.Name)));
    }
    return CursorTable().value(index, QCursor(Qt::ArrowCursor));
}

void SetScreenCursor(int index, const QCursor &cursor)
{
    const int slot = ChartCursorSlot(index);
    if (slot >= 0)
        PendingCursors()[static_cast<std::size_t>(slot)] = false;
    CursorTable().insert(index, cursor);
}
