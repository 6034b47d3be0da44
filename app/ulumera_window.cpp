// TFrmLumera: the window's size and state. The chart grows with the window (app/WindowLayout.h),
// the window goes full screen with F11 or its button and leaves it with Escape or either again,
// the projector switch draws thicker lines and larger axis and label fonts, and the size, the
// state and the switch are remembered between runs and can be reset.
#include "app/WindowLayout.h"
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"
#include "platform/Controls.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QResizeEvent>
#include <QScreen>
#include <QSettings>
#include <QToolButton>
#include <cmath>

static_assert(TFrmLumera::ClientWidth == DesignClientWidth &&
              TFrmLumera::ClientHeight == DesignClientHeight);

namespace {

const QString SizeSetting = QStringLiteral("Window/Size");
const QString MaximizedSetting = QStringLiteral("Window/Maximized");
const QString FullScreenSetting = QStringLiteral("Window/FullScreen");
const QString ProjectorSetting = QStringLiteral("Window/Projector");

// The projector look: the axis's labels and caption, the chart's own labels and the room below
// the plot that holds the axis grow by this factor.
constexpr double ProjectorTextScale = 1.5;

QAction *MakeWindowAction(QWidget *window, const char *name, const char *caption,
                          const QKeySequence &key)
{
    QAction *action = MakeAction(window, name, caption, key);
    window->addAction(action);
    return action;
}

int Scaled(int value, bool projector)
{
    return projector ? static_cast<int>(std::nearbyint(value * ProjectorTextScale)) : value;
}

TFont ScaledFont(TFont font, bool projector)
{
    font.Height = Scaled(font.Height, projector);
    return font;
}

} // namespace

void TFrmLumera::WireWindowControls()
{
    ActFullScreen =
        MakeWindowAction(this, "ActFullScreen", "LX_Full screen", QKeySequence(Qt::Key_F11));
    ActFullScreen->setCheckable(true);
    // Only while the window fills the screen, so that Escape keeps its meaning elsewhere.
    ActLeaveFullScreen =
        MakeWindowAction(this, "ActLeaveFullScreen", "", QKeySequence(Qt::Key_Escape));
    ActLeaveFullScreen->setEnabled(false);
    ActProjector = MakeWindowAction(this, "ActProjector", "LX_Projector", QKeySequence());
    ActProjector->setCheckable(true);
    ActResetWindowSize =
        MakeWindowAction(this, "ActResetWindowSize", "LX_Reset window size", QKeySequence());
    for (QAction *action : {ActFullScreen, ActProjector, ActResetWindowSize})
        RCSpec->addAction(action);

    connect(ActFullScreen, &QAction::triggered, this, [this](bool on) { SetFullScreen(on); });
    connect(SBFullScreen, &QToolButton::clicked, this, [this](bool on) { SetFullScreen(on); });
    connect(ActLeaveFullScreen, &QAction::triggered, this, [this] { SetFullScreen(false); });
    connect(ActProjector, &QAction::triggered, this, [this](bool on) { SetProjector(on); });
    connect(SBProjector, &QToolButton::clicked, this, [this](bool on) { SetProjector(on); });
    connect(ActResetWindowSize, &QAction::triggered, this, [this] { ResetWindowSize(); });
}

struct TFrmLumera::TDesignLook
{
    TFont AxisFont;
    TFont ChartFont;
    int MarginBottom;
    int CaptionPosY;
};

// Every control but the chart and the description keeps its design place relative to the
// bottom left corner; the chart's look as loaded is what the projector look grows from.
void TFrmLumera::RememberDesignLayout()
{
    designLook_ = std::make_shared<TDesignLook>(TDesignLook{RCSpec->Scale1X()->Font(),
                                                            RCSpec->Font(), RCSpec->MarginBottom(),
                                                            RCSpec->Scale1X()->CaptionPosY()});
    designLayout_.clear();
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control == RCSpec || control == Memo1 || control->isWindow())
            continue;
        designLayout_.push_back({control, control->geometry()});
    }
}

void TFrmLumera::LayOutControls()
{
    if (designLayout_.empty())
        return;
    const TWindowLayout layout = WindowLayout(size());
    if (RCSpec->geometry() != layout.Chart)
        RCSpec->SetBounds(layout.Chart.x(), layout.Chart.y(), layout.Chart.width(),
                          layout.Chart.height());
    Memo1->setGeometry(layout.Description);
    for (const TDesignPlace &place : designLayout_)
        place.Control->setGeometry(place.Rect.translated(layout.ControlOffset));
}

// The continuum has one stripe per pixel of the chart and the band's letters sit in pixels, so a
// new size is drawn anew.
void TFrmLumera::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        normalSize_ = size();
    const QSize chartBefore = RCSpec->size();
    LayOutControls();
    if (shown_ && RCSpec->size() != chartBefore)
        Redraw();
}

void TFrmLumera::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FollowFullScreen();
}

void TFrmLumera::closeEvent(QCloseEvent *event)
{
    if (remembersState_)
        RememberWindowState();
    QWidget::closeEvent(event);
}

bool TFrmLumera::FullScreen() const
{
    return windowState().testFlag(Qt::WindowFullScreen);
}

// Leaving full screen returns to the state before it, maximised or not.
void TFrmLumera::SetFullScreen(bool on)
{
    if (on != FullScreen()) {
        const QSize normal = normalSize_;
        setWindowState(windowState() ^ Qt::WindowFullScreen);
        // Not every window system knows the normal size of a window that opened full screen.
        if (windowState() == Qt::WindowNoState && normal.isValid())
            resize(normal);
    }
    FollowFullScreen();
}

void TFrmLumera::FollowFullScreen()
{
    const bool on = FullScreen();
    SBFullScreen->setChecked(on);
    if (ActFullScreen) {
        ActFullScreen->setChecked(on);
        ActLeaveFullScreen->setEnabled(on);
    }
}

bool TFrmLumera::Projector() const
{
    return projector_;
}

void TFrmLumera::SetProjector(bool on)
{
    SBProjector->setChecked(on);
    if (ActProjector)
        ActProjector->setChecked(on);
    if (on == projector_)
        return;
    projector_ = on;
    ApplyProjectorLook();
    if (remembersState_)
        QSettings(SettingsFile(), QSettings::IniFormat).setValue(ProjectorSetting, on);
    if (shown_)
        Redraw();
}

// The design's fonts and the room under the plot, or both grown for the projector. The lines
// grow with the view (TViewDescription::ThickLines).
void TFrmLumera::ApplyProjectorLook()
{
    const TDesignLook &design = *designLook_;
    const bool locked = RCSpec->PaintLocked();
    RCSpec->SetPaintLocked(true);
    RCSpec->Scale1X()->SetFont(ScaledFont(design.AxisFont, projector_));
    RCSpec->Scale1X()->SetCaptionPosY(Scaled(design.CaptionPosY, projector_));
    RCSpec->SetFont(ScaledFont(design.ChartFont, projector_));
    RCSpec->SetMarginBottom(Scaled(design.MarginBottom, projector_));
    RCSpec->SetPaintLocked(locked);
}

void TFrmLumera::ResetWindowSize()
{
    setWindowState(Qt::WindowNoState);
    normalSize_ = QSize(ClientWidth, ClientHeight);
    resize(normalSize_);
    CentreOnScreen();
    if (remembersState_) {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        for (const QString &key : {SizeSetting, MaximizedSetting, FullScreenSetting})
            settings.remove(key);
    }
}

void TFrmLumera::RestoreWindowState()
{
    const QSettings settings(SettingsFile(), QSettings::IniFormat);
    QSize size = settings.value(SizeSetting).toSize();
    if (size.isValid()) {
        // A smaller screen than last time (a projector) still shows the whole window.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            size = size.boundedTo(screen->availableGeometry().size());
        normalSize_ = size.expandedTo(minimumSize());
        resize(normalSize_);
        CentreOnScreen();
    }
    Qt::WindowStates state = Qt::WindowNoState;
    if (settings.value(MaximizedSetting, false).toBool())
        state |= Qt::WindowMaximized;
    if (settings.value(FullScreenSetting, false).toBool())
        state |= Qt::WindowFullScreen;
    setWindowState(state);
    FollowFullScreen();
    SetProjector(settings.value(ProjectorSetting, false).toBool());
    if (remembersState_)
        return;
    remembersState_ = true;
    // The host may end the program without closing the window.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this,
                [this] { RememberWindowState(); });
}

// The size of the normal state, to which a maximised or full screen window returns.
void TFrmLumera::RememberWindowState() const
{
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    const QSize size = normalSize_.isValid() ? normalSize_ : this->size();
    settings.setValue(SizeSetting, size.expandedTo(minimumSize()));
    settings.setValue(MaximizedSetting, windowState().testFlag(Qt::WindowMaximized));
    settings.setValue(FullScreenSetting, FullScreen());
    settings.setValue(ProjectorSetting, projector_);
}
