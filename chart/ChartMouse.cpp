// Mouse interaction of the chart. The chart's Qt event handlers at the end of this file turn Qt's
// events into the press / move / release / double-click calls of TChartMouse.
#include "chart/ChartMouse.h"

#include "chart/ChartCursors.h"
#include "chart/ChartPaintBatch.h"
#include "chart/VEX_didazi.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Larger than any squared pixel distance, so the first candidate always wins.
constexpr double NoCandidate = 1.7e308;

bool IsPan(TMouseActMode action)
{
    return action == maPan || action == maPanHoriz || action == maPanVert;
}

bool LeftDown(TShiftState shift)
{
    return (shift & ssLeft) != 0;
}

// A point forced into the plot rectangle (both edges belong to it).
int ForceInto(int value, int low, int high)
{
    return std::clamp(value, low, high);
}

// Puts the pair in the direction of the axis range: ascending axes get ascending pairs.
void OrderLikeAxis(long double &a, long double &c, double rangeLow, double rangeHigh)
{
    if ((c < a && rangeLow < rangeHigh) || (c > a && rangeLow > rangeHigh))
        std::swap(a, c);
}

} // namespace

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

TMouseButton MouseButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    default:
        return mbMiddle;
    }
}

TChartMouse::TChartMouse(TCustomDIdazi &chart) : chart_(chart)
{
    layerMouseEnabled_[1] = true;
    // Moves without a button must arrive too: they end drags and report the mouse position.
    chart_.setMouseTracking(true);
}

bool TChartMouse::LayerMouseEnabled(int layer) const
{
    return TLayerIndex::Valid(layer) && layerMouseEnabled_[static_cast<size_t>(layer)];
}

void TChartMouse::SetLayerMouseEnabled(int layer, bool value)
{
    if (TLayerIndex::Valid(layer))
        layerMouseEnabled_[static_cast<size_t>(layer)] = value;
}

// Every drag starts where the button went down, so that its first move counts too (a touch
// board sends few, large moves). A drag whose press came under another mouse action starts on its
// first move instead.
void TChartMouse::StartDrag(int x, int y)
{
    switch (chart_.MouseAction()) {
    case maPan:
    case maPanHoriz:
    case maPanVert:
    case maZoomDrag:
        CaptureDrag(x, y);
        break;
    case maDragCrossH:
        CaptureDrag(x, y);
        PickCrossHair(x, y);
        break;
    case maDragLabel:
        CaptureDrag(x, y);
        PickTextLabel(x, y);
        break;
    default:
        break;
    }
}

bool TChartMouse::WindowMode() const
{
    const TMouseActMode action = chart_.MouseAction();
    return action == maRubberBand || action == maZoomWind || action == maZoomWindPos;
}

template <typename Body> void TChartMouse::Locked(Body body)
{
    const TPaintBatch batch(chart_);
    body();
}

// ---------------------------------------------------------------------------------------------
// Press, release, double click

void TChartMouse::DblClick()
{
    dblClickPending_ = true;
    if (chart_.OnDblClick)
        chart_.OnDblClick(&chart_);
}

void TChartMouse::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (dblClickPending_) {
        dblClickPending_ = false;
        return;
    }
    if (chart_.OnMouseDown)
        chart_.OnMouseDown(&chart_, button, shift, x, y);
    if (boxState_ == msFirstCorner) {
        if (button == mbRight) {
            boxState_ = msNormal;
        } else {
            boxX1_ = rubberCornerX_ = x;
            boxY1_ = rubberCornerY_ = y;
            boxState_ = msRectDraw;
        }
    }
    if (button == mbLeft)
        StartDrag(x, y);
    if (WindowMode() && zoomState_ == zsNormal && button == mbLeft &&
        chart_.Geometry().Contains(x, y)) {
        zoomState_ = zsDrawWin;
        rubberAnchorX_ = rubberCornerX_ = x;
        rubberAnchorY_ = rubberCornerY_ = y;
    }
}

void TChartMouse::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (dblClickPending_) {
        dblClickPending_ = false;
        return;
    }
    if (chart_.OnMouseUp)
        chart_.OnMouseUp(&chart_, button, shift, x, y);
    if (boxState_ == msRectDraw)
        FinishMouseBox(button, x, y);
    if (WindowMode() && zoomState_ == zsDrawWin) {
        zoomState_ = zsNormal;
        FinishWindow(button);
    }
}

void TChartMouse::FinishMouseBox(TMouseButton button, int x, int y)
{
    if (button == mbRight) {
        boxState_ = msNormal;
    } else {
        boxX2_ = x;
        boxY2_ = y;
        boxState_ = msFinished;
    }
    DrawRubberRect(boxX1_, boxY1_, rubberCornerX_, rubberCornerY_);
}

void TChartMouse::FinishWindow(TMouseButton button)
{
    // Only the left button completes a window; any other release cancels it.
    if (button != mbLeft) {
        DrawRubberRect(rubberAnchorX_, rubberAnchorY_, rubberCornerX_, rubberCornerY_);
        return;
    }
    if (rubberAnchorX_ == rubberCornerX_ || rubberAnchorY_ == rubberCornerY_)
        return;
    const TPaintBatch batch(chart_);
    for (int layer = 1; layer <= LayerCount; ++layer) {
        if (LayerMouseEnabled(layer))
            ApplyWindowToLayer(layer);
    }
    if (chart_.OnZoomPan)
        chart_.OnZoomPan(&chart_);
    // The repaint at the end of the batch also removes the rectangle.
}

void TChartMouse::ApplyWindowToLayer(int layer)
{
    const TMouseActMode action = chart_.MouseAction();
    const QPointF anchor = chart_.PixelToData(layer, rubberAnchorX_, rubberAnchorY_);
    const QPointF corner = chart_.PixelToData(layer, rubberCornerX_, rubberCornerY_);
    long double xa = anchor.x();
    long double ya = anchor.y();
    long double xc = corner.x();
    long double yc = corner.y();
    if (action == maZoomWindPos || action == maRubberBand) {
        const TScaleProps *xProps = chart_.XScaleProps(layer);
        const TScaleProps *yProps = chart_.YScaleProps(layer);
        OrderLikeAxis(xa, xc, xProps->RangeLow(), xProps->RangeHigh());
        OrderLikeAxis(ya, yc, yProps->RangeLow(), yProps->RangeHigh());
    }
    if (chart_.Isometric()) {
        const TChartGeometry g = chart_.Geometry();
        const double centre = static_cast<double>((ya + yc) / 2);
        const long double half = (xc - xa) * (g.PlotHeight() + 1) / (g.PlotWidth() + 1) *
                                 chart_.AspectY() / chart_.AspectX() / 2;
        yc = centre + half;
        ya = centre - half;
    }
    if (action == maRubberBand) {
        if (chart_.OnRubberBand)
            chart_.OnRubberBand(&chart_, layer, static_cast<double>(xa), static_cast<double>(ya),
                                static_cast<double>(xc), static_cast<double>(yc));
        return;
    }
    chart_.PropagateLayerRange(layer, false, xa, ya, xc, yc);
}

// ---------------------------------------------------------------------------------------------
// Moves

void TChartMouse::MouseMove(TShiftState shift, int x, int y)
{
    lastMouseX_ = x;
    lastMouseY_ = y;
    if (chart_.OnMouseMove)
        chart_.OnMouseMove(&chart_, shift, x, y);
    if (boxState_ == msRectDraw)
        MoveMouseBox(x, y);
    if (!LeftDown(shift))
        dragStarted_ = false;
    switch (chart_.MouseAction()) {
    case maPan:
    case maPanHoriz:
    case maPanVert:
        DragLayersStep(shift, x, y, &TChartMouse::PanLayer);
        break;
    case maZoomDrag:
        DragLayersStep(shift, x, y, &TChartMouse::ZoomDragLayer);
        break;
    case maRubberBand:
    case maZoomWind:
    case maZoomWindPos:
        if (zoomState_ == zsDrawWin)
            WindowStep(x, y);
        break;
    case maDragCrossH:
        CrossHairStep(shift, x, y);
        break;
    case maDragLabel:
        LabelStep(shift, x, y);
        break;
    default:
        break;
    }
    UpdateCursorAndPosition(x, y);
}

void TChartMouse::MoveMessage(TShiftState shift, int x, int y)
{
    if (!chart_.OnMouseMoveInChart)
        return;
    const QPointF data = chart_.PixelToData(chart_.CurrentLayer(), x, y);
    chart_.OnMouseMoveInChart(&chart_, chart_.Geometry().Contains(x, y), shift, data.x(), data.y());
}

void TChartMouse::MoveMouseBox(int &x, int &y)
{
    const TChartGeometry g = chart_.Geometry();
    x = ForceInto(x, g.PlotLeft(), g.PlotRight());
    y = ForceInto(y, g.PlotTop(), g.PlotBottom());
    DrawRubberRect(boxX1_, boxY1_, rubberCornerX_, rubberCornerY_);
    DrawRubberRect(boxX1_, boxY1_, x, y);
    rubberCornerX_ = x;
    rubberCornerY_ = y;
}

void TChartMouse::CaptureDrag(int x, int y)
{
    for (int layer = 1; layer <= LayerCount; ++layer) {
        const TScaleProps *xProps = chart_.XScaleProps(layer);
        const TScaleProps *yProps = chart_.YScaleProps(layer);
        dragStart_[static_cast<size_t>(layer)] = {
            x, y, xProps->RangeLow(), yProps->RangeLow(), xProps->RangeHigh(), yProps->RangeHigh()};
    }
    dragStarted_ = true;
}

// Pans and zoom drags share one step: from the start captured at the press, every move inside the
// plot moves every mouse-enabled layer and reports the change.
void TChartMouse::DragLayersStep(TShiftState shift, int x, int y,
                                 void (TChartMouse::*moveLayer)(int layer, int x, int y))
{
    if (!LeftDown(shift))
        return;
    if (!dragStarted_) {
        CaptureDrag(x, y);
        return;
    }
    // Outside the plot the drag pauses; it resumes from the same start when the mouse returns.
    if (!chart_.Geometry().Contains(x, y))
        return;
    Locked([&] {
        for (int layer = 1; layer <= LayerCount; ++layer) {
            if (LayerMouseEnabled(layer))
                (this->*moveLayer)(layer, x, y);
        }
    });
    if (chart_.OnZoomPan)
        chart_.OnZoomPan(&chart_);
}

// The content follows the mouse: dragging right lowers the x values shown, dragging down raises
// the y values. An axis without plot extent keeps its range instead of dividing by zero.
void TChartMouse::PanLayer(int layer, int x, int y)
{
    const TScaleProps *xProps = chart_.XScaleProps(layer);
    const TScaleProps *yProps = chart_.YScaleProps(layer);
    const TDragStart &start = dragStart_[static_cast<size_t>(layer)];
    const TChartGeometry g = chart_.Geometry();
    const TMouseActMode action = chart_.MouseAction();
    long double xLow = xProps->RangeLow();
    long double xHigh = xProps->RangeHigh();
    long double yLow = yProps->RangeLow();
    long double yHigh = yProps->RangeHigh();
    if (action != maPanVert && g.PlotWidth() != 0) {
        const long double width = g.PlotWidth();
        if (xProps->Logarithmic()) {
            const long double f = std::exp(std::log(xHigh / xLow) * (start.X - x) / width);
            xLow = start.XLow * f;
            xHigh = start.XHigh * f;
        } else {
            const long double d = (xHigh - xLow) * (x - start.X) / width;
            xLow = start.XLow - d;
            xHigh = start.XHigh - d;
        }
    }
    if (action != maPanHoriz && g.PlotHeight() != 0) {
        const long double height = g.PlotHeight();
        if (yProps->Logarithmic()) {
            const long double f = std::exp(std::log(yHigh / yLow) * (y - start.Y) / height);
            yLow = start.YLow * f;
            yHigh = start.YHigh * f;
        } else {
            const long double d = (yHigh - yLow) * (y - start.Y) / height;
            yLow = start.YLow + d;
            yHigh = start.YHigh + d;
        }
    }
    chart_.PropagateLayerRange(layer, true, xLow, yLow, xHigh, yHigh);
}

// Right or up zooms in, left or down zooms out, about the centre of the view at the start. The
// factors are taken over the whole control and applied linearly, on logarithmic axes too.
void TChartMouse::ZoomDragLayer(int layer, int x, int y)
{
    const TDragStart &start = dragStart_[static_cast<size_t>(layer)];
    const long double width = std::max(1, chart_.width());
    const long double height = std::max(1, chart_.height());
    const long double fx = 1 - (x - start.X) / width;
    const long double fy = chart_.Isometric() ? fx : 1 + (y - start.Y) / height;
    const long double cx = (static_cast<long double>(start.XLow) + start.XHigh) / 2;
    const long double hx = (static_cast<long double>(start.XHigh) - start.XLow) * fx / 2;
    const long double cy = (static_cast<long double>(start.YLow) + start.YHigh) / 2;
    const long double hy = (static_cast<long double>(start.YHigh) - start.YLow) * fy / 2;
    chart_.PropagateLayerRange(layer, true, cx - hx, cy - hy, cx + hx, cy + hy);
}

void TChartMouse::WindowStep(int &x, int &y)
{
    const TChartGeometry g = chart_.Geometry();
    x = ForceInto(x, g.PlotLeft(), g.PlotRight());
    if (chart_.Isometric()) {
        const int ax = x - rubberAnchorX_;
        const int ay = y - rubberAnchorY_;
        y = static_cast<long long>(ax) * ay > 0 ? rubberAnchorY_ + ax : rubberAnchorY_ - ax;
    }
    y = ForceInto(y, g.PlotTop(), g.PlotBottom());
    DrawRubberRect(rubberAnchorX_, rubberAnchorY_, rubberCornerX_, rubberCornerY_);
    DrawRubberRect(rubberAnchorX_, rubberAnchorY_, x, y);
    rubberCornerX_ = x;
    rubberCornerY_ = y;
}

// ---------------------------------------------------------------------------------------------
// Dragging attachments

void TChartMouse::CrossHairStep(TShiftState shift, int x, int y)
{
    if (!LeftDown(shift))
        return;
    if (!dragStarted_) {
        CaptureDrag(x, y);
        PickCrossHair(x, y);
        return;
    }
    TCrossHair *crossHair = chart_.CrossHair(selectedCrossHair_);
    const QPointF data = chart_.PixelToData(crossHair->Layer(), x, y);
    Locked([&] {
        crossHair->SetPosX(data.x());
        crossHair->SetPosY(data.y());
    });
    if (chart_.OnCrossHairMove)
        chart_.OnCrossHairMove(&chart_, crossHair);
}

// The nearest line wins: vertical lines by x distance, horizontal ones by y distance. Ties keep
// the earlier crosshair; with none to pick, crosshair 1 is dragged.
void TChartMouse::PickCrossHair(int x, int y)
{
    selectedCrossHair_ = 1;
    double best = NoCandidate;
    for (int n = 1; n <= TCustomDIdazi::CrossHairCount; ++n) {
        const TCrossHair *crossHair = chart_.CrossHair(n);
        const QPoint p =
            chart_.DataToPixel(crossHair->Layer(), crossHair->PosX(), crossHair->PosY());
        const TCrossHMode mode = crossHair->Mode();
        if (mode == chVert || mode == chBoth) {
            const double dx = static_cast<double>(p.x() - x);
            if (dx * dx < best) {
                best = dx * dx;
                selectedCrossHair_ = n;
            }
        }
        if (mode == chHoriz || mode == chBoth) {
            const double dy = static_cast<double>(p.y() - y);
            if (dy * dy < best) {
                best = dy * dy;
                selectedCrossHair_ = n;
            }
        }
    }
}

void TChartMouse::LabelStep(TShiftState shift, int x, int y)
{
    if (!LeftDown(shift))
        return;
    if (!dragStarted_) {
        CaptureDrag(x, y);
        PickTextLabel(x, y);
        return;
    }
    TTextLabel *label = chart_.TextLabels(selectedTextLabel_);
    const QPointF data = chart_.PixelToData(label->Layer(), x, y);
    Locked([&] {
        switch (label->AttachToData()) {
        case tlamNone:
            label->SetPosX(x);
            label->SetPosY(y);
            break;
        case tlamXOnly:
            label->SetPosX(data.x());
            label->SetPosY(y);
            break;
        case tlamYOnly:
            label->SetPosX(x);
            label->SetPosY(data.y());
            break;
        case tlamBoth:
            label->SetPosX(data.x());
            label->SetPosY(data.y());
            break;
        }
    });
    if (chart_.OnTextLabelMove)
        chart_.OnTextLabelMove(&chart_, label);
}

// The visible label whose anchor lies nearest to the mouse; ties keep the lower number, and
// with no candidate label 1 is dragged.
void TChartMouse::PickTextLabel(int x, int y)
{
    selectedTextLabel_ = 1;
    double best = NoCandidate;
    for (int n = 1; n <= TCustomDIdazi::TextLabelCount; ++n) {
        const TTextLabel *label = chart_.TextLabels(n);
        if (label->Mode() == tlOff || !label->Visible())
            continue;
        const QPoint p = chart_.TextLabelAnchor(*label);
        const double dx = static_cast<double>(p.x() - x);
        const double dy = static_cast<double>(p.y() - y);
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            selectedTextLabel_ = n;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Cursor, position and the rubber rectangle

void TChartMouse::UpdateCursorAndPosition(int x, int y)
{
    const QPointF data = chart_.PixelToData(chart_.CurrentLayer(), x, y);
    const bool inPlot = chart_.Geometry().Contains(x, y);
    if (inPlot) {
        mouseDataX_ = data.x();
        mouseDataY_ = data.y();
    }
    if (!inPlot || chart_.MouseCursorFixed()) {
        chart_.setCursor(Qt::ArrowCursor);
        return;
    }
    const TMouseActMode action = chart_.MouseAction();
    if (action == maNone)
        chart_.setCursor(Qt::CrossCursor);
    else if (IsPan(action))
        chart_.setCursor(ScreenCursor(crHand));
    else if (action == maZoomWind)
        chart_.setCursor(ScreenCursor(crZoomWind));
    else if (action == maZoomDrag)
        chart_.setCursor(ScreenCursor(crZoomDrag));
    else if (action == maZoomWindPos)
        chart_.setCursor(ScreenCursor(crZoomPos));
    else if (action == maRubberBand || action == maDragCrossH || action == maDragLabel)
        chart_.setCursor(Qt::ArrowCursor);
    // maZoom and the rotation modes leave the cursor as it is.
}

void TChartMouse::DrawRubberRect(int x1, int y1, int x2, int y2)
{
    TBitmap &screen = chart_.rendering_.ScreenBitmap();
    if (screen.Empty())
        return;
    TCanvas &canvas = screen.Canvas();
    canvas.Pen.Mode = pmXor;
    canvas.Pen.Color = clWhite;
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(x1, y1, x2, y2);
    canvas.Pen.Mode = pmCopy;
    canvas.Brush.Style = bsSolid;
    chart_.update();
}

// ---------------------------------------------------------------------------------------------
// The chart's Qt event handlers

namespace {

QPoint EventPosition(const QMouseEvent *event)
{
    return event->position().toPoint();
}

} // namespace

void TCustomDIdazi::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = EventPosition(event);
    mouse_->MouseDown(MouseButtonOf(event->button()),
                      ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TCustomDIdazi::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = EventPosition(event);
    const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    mouse_->MouseMove(shift, p.x(), p.y());
    mouse_->MoveMessage(shift, p.x(), p.y());
}

void TCustomDIdazi::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = EventPosition(event);
    mouse_->MouseUp(MouseButtonOf(event->button()),
                    ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

// Qt delivers the second press of a double click as this event. The chart's double click comes
// first and then swallows that press, so the release that follows is handled as usual.
void TCustomDIdazi::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint p = EventPosition(event);
    mouse_->DblClick();
    mouse_->MouseDown(MouseButtonOf(event->button()),
                      ShiftStateOf(event->modifiers(), event->buttons()) | ssDouble, p.x(), p.y());
}

void TCustomDIdazi::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TCustomDIdazi::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}
