#pragma once
// Mouse interaction of the chart: panning, zoom dragging, zoom windows, the rubber band, the
// mouse box, dragging crosshairs and text labels, the swallowed press after a double click and
// the cursor that matches the mouse action. TChartMouse holds the drag state and acts on its
// chart only through the chart's public operations (ranges, mapping, attachments, paint lock),
// apart from drawing the XOR rubber rectangle onto the picture the control shows.
#include "base/VEX_vexbase.h"

#include <QtGlobal>
#include <array>
#include <cstdint>
#include <functional>

class TCrossHair;

class QObject;
class TCustomDIdazi;
class TTextLabel;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

// Keys and buttons held during a mouse event, one bit each.
enum TShiftStateFlag : std::uint8_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64
};
using TShiftState = std::uint8_t;

enum TMouseBoxState : std::uint8_t { msNormal, msFirstCorner, msRectDraw, msFinished };
enum TZoomState : std::uint8_t { zsNormal, zsDrawWin };

using TMouseEvent =
    std::function<void(QObject *sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(QObject *sender, TShiftState shift, int x, int y)>;
using TZoomPanEvent = std::function<void(QObject *sender)>;
using TRubberBandEvent =
    std::function<void(QObject *sender, int layer, double loX, double loY, double hiX, double hiY)>;
using TMouseMoveInChartEvent =
    std::function<void(QObject *sender, bool inChart, TShiftState shift, double x, double y)>;
using TCrossHairMoveEvent = std::function<void(QObject *sender, TCrossHair *crossHair)>;
using TTextLabelMoveEvent = std::function<void(QObject *sender, TTextLabel *label)>;

// Qt's key and button flags as a shift state.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
// Qt's button as the chart's; anything that is not left or right counts as middle.
TMouseButton MouseButtonOf(Qt::MouseButton button);

class TChartMouse
{
public:
    static constexpr int LayerCount = ChartLayerCount;

    explicit TChartMouse(TCustomDIdazi &chart);

    // The chart's mouse handling, in the order Qt delivers the events. Each runs the chart's own
    // plain mouse event first (OnMouseDown, OnMouseMove, OnMouseUp, OnDblClick).
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void MouseMove(TShiftState shift, int x, int y);
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void DblClick();
    // The mouse-move message after MouseMove: reports the raw position to OnMouseMoveInChart.
    void MoveMessage(TShiftState shift, int x, int y);

    bool LayerMouseEnabled(int layer) const;
    // Layers outside 1..16 are ignored.
    void SetLayerMouseEnabled(int layer, bool value);

    TMouseBoxState MouseBoxState() const { return boxState_; }
    void SetMouseBoxState(TMouseBoxState value) { boxState_ = value; }
    int MouseBoxX1() const { return boxX1_; }
    int MouseBoxY1() const { return boxY1_; }
    int MouseBoxX2() const { return boxX2_; }
    int MouseBoxY2() const { return boxY2_; }
    int LastMouseX() const { return lastMouseX_; }
    int LastMouseY() const { return lastMouseY_; }
    double MouseDataX() const { return mouseDataX_; }
    double MouseDataY() const { return mouseDataY_; }

    // Drag state, for callers that show it and for tests.
    bool DragStarted() const { return dragStarted_; }
    TZoomState ZoomState() const { return zoomState_; }
    int SelectedCrossHair() const { return selectedCrossHair_; }
    int SelectedTextLabel() const { return selectedTextLabel_; }

private:
    struct TDragStart
    {
        int X = 0;
        int Y = 0;
        double XLow = 0.0;
        double YLow = 0.0;
        double XHigh = 0.0;
        double YHigh = 0.0;
    };

    bool WindowMode() const;
    // A left press: the start of the drag the mouse action makes (and the crosshair or label it
    // picks).
    void StartDrag(int x, int y);
    void CaptureDrag(int x, int y);
    void DragLayersStep(TShiftState shift, int x, int y,
                        void (TChartMouse::*moveLayer)(int layer, int x, int y));
    void WindowStep(int &x, int &y);
    void CrossHairStep(TShiftState shift, int x, int y);
    void LabelStep(TShiftState shift, int x, int y);
    void PickCrossHair(int x, int y);
    void PickTextLabel(int x, int y);
    void PanLayer(int layer, int x, int y);
    void ZoomDragLayer(int layer, int x, int y);
    void FinishWindow(TMouseButton button);
    void ApplyWindowToLayer(int layer);
    void MoveMouseBox(int &x, int &y);
    void FinishMouseBox(TMouseButton button, int x, int y);
    void UpdateCursorAndPosition(int x, int y);
    // XOR rectangle from (x1, y1) to (x2, y2) on the picture the control shows.
    void DrawRubberRect(int x1, int y1, int x2, int y2);
    // Runs a batch of range changes under the paint lock and restores it afterwards.
    template <typename Body> void Locked(Body body);

    TCustomDIdazi &chart_;
    std::array<bool, LayerCount + 1> layerMouseEnabled_{};
    TMouseBoxState boxState_ = msNormal;
    int boxX1_ = 0;
    int boxY1_ = 0;
    int boxX2_ = 0;
    int boxY2_ = 0;
    int lastMouseX_ = 0;
    int lastMouseY_ = 0;
    double mouseDataX_ = 0.0;
    double mouseDataY_ = 0.0;
    bool dragStarted_ = false;
    std::array<TDragStart, LayerCount + 1> dragStart_{};
    TZoomState zoomState_ = zsNormal;
    int rubberAnchorX_ = 0;
    int rubberAnchorY_ = 0;
    int rubberCornerX_ = 0;
    int rubberCornerY_ = 0;
    int selectedCrossHair_ = 0;
    int selectedTextLabel_ = 0;
    bool dblClickPending_ = false;
};
