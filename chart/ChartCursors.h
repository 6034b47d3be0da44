#pragma once
// The application-wide cursor table and the chart's four cursors: an open hand for panning and
// three zoom cursors, loaded from the program's resources by name and entered at fixed indexes.
#include <QCursor>
#include <QString>

constexpr int crDefault = 0;
constexpr int crHand = 1;     // "CURHAND"
constexpr int crZoomWind = 2; // "CURZOOMW"
constexpr int crZoomDrag = 3; // "CURZOOMD"
constexpr int crZoomPos = 4;  // "CURZOOMP"
constexpr int ChartCursorCount = 4;

// Enters the four cursors into the table (again on every call, as each new chart does, replacing
// whatever was entered at their indexes). Each image is read from the resources at its first
// lookup.
void LoadChartCursors();

// The cursor of a table index; the default arrow for an index nothing was entered at.
QCursor ScreenCursor(int index);

// Enters a cursor into the table.
void SetScreenCursor(int index, const QCursor &cursor);

// A cursor resource by name ("CURHAND", ...): its image and hot spot; a null cursor image for an
// unknown name.
QCursor LoadCursorResource(const QString &name);
