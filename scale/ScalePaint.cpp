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
    return model_.Visible && !loading_ && !paintLocked_;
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
    if (model_.Transparent)
        ownImage_.fill(Qt::transparent);
    return true;
}

void TScale::Paint()
{
    if (!MayPaint())
        return;
    // The widget's geometry is the rectangle the model is drawn in, whatever moved it last.
    model_.Width = width();
    model_.Height = height();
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
    Painter().Paint(*target, offsetX, offsetY);
    if (own) {
        own->Release();
        if (!inPaintEvent_)
            update();
    }
}

TScalePainter TScale::Painter()
{
    return TScalePainter(model_, labels_, ticks_,
                         {this, &OnScaleTickDrawn, &OnBeforeScaleRendered, &OnAfterScaleRendered});
}

void TScale::DrawHorizontal(TCanvas &canvas, int axisY)
{
    Painter().DrawHorizontal(canvas, axisY);
}

void TScale::DrawVertical(TCanvas &canvas, int axisX)
{
    Painter().DrawVertical(canvas, axisX);
}

void TScale::PlaceHorizontalLabel(TCanvas &canvas, int x, int axisY, const QString &text)
{
    Painter().PlaceHorizontalLabel(canvas, x, axisY, text);
}

// ---------------------------------------------------------------------------------------------

TScalePainter::TScalePainter(const TAxisModel &model, TScaleLabelCache &labels, TTickRecord &ticks,
                             const TScalePaintEvents &events)
    : model_(model), labels_(labels), ticks_(ticks), events_(events)
{
}

void TScalePainter::Rendered(const TScaleRenderedEvent *event, TCanvas *canvas) const
{
    if (event && *event)
        (*event)(events_.Sender, canvas);
}

void TScalePainter::Paint(TCanvas &target, int x, int y)
{
    target.Font = model_.Font;
    Rendered(events_.BeforeRendered, &target);
    if (model_.Transparent) {
        DrawAxis(target, x, y);
        Rendered(events_.AfterRendered, &target);
        return;
    }
    const int w = model_.Width;
    const int h = model_.Height;
    if (w <= 0 || h <= 0)
        return;
    // Drawn at the density of the canvas it lands on.
    TBitmap bitmap;
    bitmap.SetRatio(target.Ratio());
    bitmap.SetSize(w, h);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Font = model_.Font;
    canvas.Pen.Color = model_.ColorBackGnd;
    canvas.Brush.Color = model_.ColorBackGnd;
    canvas.Brush.Style = bsSolid;
    canvas.Rectangle(0, 0, w, h);
    DrawAxis(canvas, 0, 0);
    Rendered(events_.AfterRendered, &canvas);
    DrawFrame(canvas, model_.FrameStyle, 0, 0, w - 1, h - 1, model_.FrameLineColor,
              model_.FrameShadowColor, clSilver, model_.FrameLightColor);
    canvas.Release();
    target.Draw(x, y, bitmap);
}

void TScalePainter::DrawAxis(TCanvas &canvas, int offsetX, int offsetY)
{
    // Ticks and base line are plain one-pixel lines whatever the canvas was left with.
    canvas.Pen.Color = model_.ColorScale;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = 1;
    canvas.Pen.Mode = pmCopy;
    const int axisPos = model_.AxisPosition(offsetX, offsetY);
    if (IsVertical())
        DrawVertical(canvas, axisPos);
    else
        DrawHorizontal(canvas, axisPos);
    if (model_.ShowBaseLine)
        DrawBaseLine(canvas, axisPos);
}

void TScalePainter::DrawBaseLine(TCanvas &canvas, int axisPos)
{
    canvas.Pen.Color = model_.ColorScale;
    if (IsVertical()) {
        canvas.MoveTo(axisPos, model_.MarginTop);
        canvas.LineTo(axisPos, model_.Height - model_.MarginBottom - 1);
    } else {
        canvas.MoveTo(model_.MarginLeft, axisPos);
        canvas.LineTo(model_.Width - model_.MarginRight - 1, axisPos);
    }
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
