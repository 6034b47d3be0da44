// The chart as a component: construction and destruction, the paint lock and repaint rules,
// loading, and the layout of the plot rectangle. The jobs themselves are done by the chart's
// parts (ranges and layers, display list, rendering, mouse, attachments).
#include "chart/ChartAccessible.h"
#include "chart/ChartPaintBatch.h"
#include "chart/VEX_didazi.h"

#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr int InitialWidth = 280;
constexpr int InitialHeight = 200;
// Smallest plot extent SetBounds leaves inside the margins and the shadow.
constexpr int MinPlotWidth = 80;
constexpr int MinPlotHeight = 20;

} // namespace

TCustomDIdazi::TCustomDIdazi(QWidget *parent) : QWidget(parent)
{
    attachments_.Create();
    ranges_.CreateJointLayers();
    ReadAspect();
    ranges_.CreateLayers();
    SetBounds(x(), y(), InitialWidth, InitialHeight);
    SetStandardLayout(rcl_X1Bottom_Y1Left);
    ranges_.StartFollowingProps();
    ranges_.PlaceScales();
    ranges_.ScalePropsChanged();
    autoRedraw_ = true;
    InstallChartAccessibility();
}

// Frees the owned objects while the chart is still whole, with their notifications cut, so
// that nothing calls back into a chart that is being destroyed.
TCustomDIdazi::~TCustomDIdazi()
{
    LeaveDataGroup();
    displayList_.ReleaseDataUsers();
    attachments_.Destroy();
    ranges_.Destroy();
}

// The screen's pixel aspect, as the relative width and height of one pixel.
void TCustomDIdazi::ReadAspect()
{
    const QImage probe(10, 10, QImage::Format_RGB32);
    aspectX_ = std::max(1, probe.physicalDpiY());
    aspectY_ = std::max(1, probe.physicalDpiX());
}

TDIdazi::TDIdazi(QWidget *parent) : TCustomDIdazi(parent) {}

void TDIdazi::CreateWnd()
{
    SetPaintLocked(false);
}

void TCustomDIdazi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!windowCreated_) {
        windowCreated_ = true;
        CreateWnd();
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

bool TCustomDIdazi::ControlVisible() const
{
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

void TCustomDIdazi::SetPaintLocked(bool value)
{
    if (paintLocked_ == value)
        return;
    paintLocked_ = value;
    if (!value)
        Paint();
}

void TCustomDIdazi::RepaintIfAuto()
{
    if (autoRedraw_)
        Paint();
}

void TCustomDIdazi::Paint()
{
    if (!ControlVisible() || loading_ || paintLocked_)
        return;
    ++paintCount_;
    PaintPicture();
}

void TCustomDIdazi::PaintPicture()
{
    rendering_.PaintPicture();
}

void TCustomDIdazi::ShowDataPicture()
{
    rendering_.ShowDataPicture();
}

void TCustomDIdazi::ClearDataPicture()
{
    rendering_.ClearDataPicture();
}

void TCustomDIdazi::paintEvent(QPaintEvent *event)
{
    rendering_.PaintOnControl(event);
}

// ---------------------------------------------------------------------------------------------
// Pixel density

void TCustomDIdazi::SetPixelRatio(double value)
{
    value = PixelRatioSetting(value);
    if (value == pixelRatio_)
        return;
    pixelRatio_ = value;
    RepaintIfAuto();
}

double TCustomDIdazi::RenderRatio() const
{
    return RenderPixelRatio(pixelRatio_, devicePixelRatioF());
}

// A chart that follows its screen draws again when it has moved to one of another density.
void TCustomDIdazi::FollowScreen()
{
    if (pixelRatio_ == FollowScreenRatio && RenderRatio() != rendering_.ScreenBitmap().Ratio())
        Paint();
}

void TCustomDIdazi::DrawDataBackground(TCanvas &canvas, int xOffset, int yOffset)
{
    rendering_.DrawDataBackground(canvas, xOffset, yOffset);
}

void TCustomDIdazi::RenderData(TCanvas &canvas, int xOffset, int yOffset, bool monochrome,
                               int noGrid)
{
    rendering_.RenderData(canvas, xOffset, yOffset, monochrome, noGrid);
}

void TCustomDIdazi::Loaded()
{
    loading_ = false;
    ranges_.FinishLoading();
    UpdateScaleFactors();
    Paint();
}

// ---------------------------------------------------------------------------------------------
// Display list

void TCustomDIdazi::ClearItems()
{
    ClearDataPicture();
    displayList_.Clear();
}

void TCustomDIdazi::UpdateChart()
{
    if (ControlVisible()) {
        PropagateData();
        if (autoRedraw_) {
            ++dataRefreshCount_;
            ShowDataPicture();
        } else {
            Paint();
        }
    }
    displayList_.RepaintGroup();
}

// ---------------------------------------------------------------------------------------------
// Layout

TChartGeometry TCustomDIdazi::Geometry() const
{
    TChartGeometry g;
    g.Width = width();
    g.Height = height();
    g.MarginLeft = marginLeft_;
    g.MarginTop = marginTop_;
    g.MarginRight = marginRight_;
    g.MarginBottom = marginBottom_;
    g.ShadowWidth = shadowWidth_;
    return g;
}

void TCustomDIdazi::SetMarginLeft(int value)
{
    marginLeft_ = value;
    FollowGeometry();
    RepaintIfAuto();
}

void TCustomDIdazi::SetMarginRight(int value)
{
    marginRight_ = value;
    FollowGeometry();
    RepaintIfAuto();
}

void TCustomDIdazi::SetMarginTop(int value)
{
    marginTop_ = value;
    FollowGeometry();
    RepaintIfAuto();
}

void TCustomDIdazi::SetMarginBottom(int value)
{
    marginBottom_ = value;
    FollowGeometry();
    RepaintIfAuto();
}

void TCustomDIdazi::SetShadowWidth(int value)
{
    shadowWidth_ = std::clamp(value, 0, MaxShadowWidth);
    ranges_.PlaceScales();
    UpdateScaleFactors();
    RepaintIfAuto();
}

void TCustomDIdazi::SetBounds(int left, int top, int width, int height)
{
    const TPaintBatch batch(*this, TPaintBatch::TEnd::Restore);
    height = std::max(height, marginTop_ + marginBottom_ + shadowWidth_ + MinPlotHeight);
    width = std::max(width, marginLeft_ + marginRight_ + shadowWidth_ + MinPlotWidth);
    settingBounds_ = true;
    setGeometry(left, top, width, height);
    settingBounds_ = false;
    FollowGeometry();
}

// After a change of size or margins: the isometric y ranges, the scales and the factors.
void TCustomDIdazi::FollowGeometry()
{
    if (isometric_)
        ranges_.ApplyIsometricToAll();
    ranges_.PlaceScales();
    UpdateScaleFactors();
}

void TCustomDIdazi::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (settingBounds_)
        return;
    const TChartGeometry &mapped = LayerMapping(1).Geometry();
    if (mapped.Width == width() && mapped.Height == height())
        return;
    const TPaintBatch batch(*this, TPaintBatch::TEnd::Restore);
    FollowGeometry();
}

void TCustomDIdazi::SetIsometric(bool value)
{
    isometric_ = value;
    if (!value)
        return;
    ranges_.ApplyIsometricToAll();
    RepaintIfAuto();
}

// ---------------------------------------------------------------------------------------------
// Keyboard

bool TCustomDIdazi::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // With keyboard navigation Tab moves on, like from any other control.
        if (tab && !KeyboardNavigation() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            // Accepted, so that the form does not take it on to the next control either.
            key->accept();
            return true;
        }
    }
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ScreenChangeInternal)
        FollowScreen();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event->type() == QEvent::DevicePixelRatioChange)
        FollowScreen();
#endif
    return handled;
}
