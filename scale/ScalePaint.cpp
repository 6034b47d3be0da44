// TScale's painting pipeline: where a scale draws (a chart's canvas or its own), background,
// axis, base line and frame, and how a stand-alone scale gets onto the screen.
#include "scale/ScaleFrame.h"
#include "scale/VEX_Scale.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

bool TScale::MayPaint() const
{
    // Nothing is ever designed in this program, so an invisible scale never paints.
    return visible_ && !loading_ && !paintLocked_;
}

bool TScale::EnsureOwnImage()
{
    if (width() <= 0 || height() <= 0)
        return false;
    const qreal ratio = RenderRatio();
    const QSize pixels(static_cast<int>(std::ceil(width() * ratio)),
                       static_cast<int>(std::ceil(height() * ratio)));
    if (ownImage_.size() != pixels || ownImage_.devicePixelRatio() != ratio) {
        ownImage_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        ownImage_.setDevicePixelRatio(ratio);
    }
    if (transparent_)
        ownImage_.fill(Qt::transparent);
    return true;
}

void TScale::Paint()
{
    if (!MayPaint())
        return;
    TCanvas *target = targetCanvas_;
    int offsetX = targetX_;
    int offsetY = targetY_;
    std::unique_ptr<TCanvas> own;
    if (!target) {
        if (!EnsureOwnImage())
            return;
        own = std::make_unique<TCanvas>(&ownImage_);
        target = own.get();
        offsetX = 0;
        offsetY = 0;
    }
    target->Font = font_;
    if (OnBeforeScaleRendered)
        OnBeforeScaleRendered(this, target);
    if (transparent_)
        PaintTransparent(*target, offsetX, offsetY);
    else
        PaintOpaque(*target, offsetX, offsetY);
    if (own) {
        own->Release();
        if (!inPaintEvent_)
            update();
    }
}

int TScale::AxisPosition(int offsetX, int offsetY) const
{
    switch (scaleType_) {
    case sctXB:
        return offsetY + height() - marginBottom_ - 1;
    case sctXT:
        return offsetY + marginTop_;
    case sctYL:
        return offsetX + marginLeft_;
    case sctYR:
        return offsetX + width() - marginRight_ - 1;
    }
    return 0;
}

void TScale::DrawAxis(TCanvas &canvas, int offsetX, int offsetY)
{
    // Ticks and base line are plain one-pixel lines whatever the canvas was left with.
    canvas.Pen.Color = colorScale_;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = 1;
    canvas.Pen.Mode = pmCopy;
    const int axisPos = AxisPosition(offsetX, offsetY);
    if (IsVertical())
        DrawVertical(canvas, axisPos);
    else
        DrawHorizontal(canvas, axisPos);
    if (showBaseLine_)
        DrawBaseLine(canvas, axisPos);
}

void TScale::DrawBaseLine(TCanvas &canvas, int axisPos)
{
    canvas.Pen.Color = colorScale_;
    if (IsVertical()) {
        canvas.MoveTo(axisPos, marginTop_);
        canvas.LineTo(axisPos, height() - marginBottom_ - 1);
    } else {
        canvas.MoveTo(marginLeft_, axisPos);
        canvas.LineTo(width() - marginRight_ - 1, axisPos);
    }
}

void TScale::PaintTransparent(TCanvas &target, int x, int y)
{
    DrawAxis(target, x, y);
    if (OnAfterScaleRendered)
        OnAfterScaleRendered(this, &target);
}

void TScale::PaintOpaque(TCanvas &target, int x, int y)
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    // Drawn at the density of the canvas it lands on.
    TBitmap bitmap;
    bitmap.SetRatio(target.Ratio());
    bitmap.SetSize(w, h);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Font = font_;
    canvas.Pen.Color = colorBackGnd_;
    canvas.Brush.Color = colorBackGnd_;
    canvas.Brush.Style = bsSolid;
    canvas.Rectangle(0, 0, w, h);
    DrawAxis(canvas, 0, 0);
    if (OnAfterScaleRendered)
        OnAfterScaleRendered(this, &canvas);
    DrawFrame(canvas, frameStyle_, 0, 0, w - 1, h - 1, frameLineColor_, frameShadowColor_, clSilver,
              frameLightColor_);
    canvas.Release();
    target.Draw(x, y, bitmap);
}

void TScale::SetPixelRatio(double value)
{
    value = PixelRatioSetting(value);
    if (value == pixelRatio_)
        return;
    pixelRatio_ = value;
    if (!embedded_)
        Paint();
}

double TScale::RenderRatio() const
{
    return RenderPixelRatio(pixelRatio_, devicePixelRatioF());
}

void TScale::paintEvent(QPaintEvent *)
{
    // An embedded scale is drawn by its chart only.
    if (embedded_)
        return;
    inPaintEvent_ = true;
    Paint();
    inPaintEvent_ = false;
    if (ownImage_.isNull() || targetCanvas_)
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, ownImage_);
}

void TScale::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ComputeMapping();
}

void TScale::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!windowCreated_ && !embedded_)
        CreateWnd();
}
