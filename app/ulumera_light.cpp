// TFrmLumera: the light source beyond the element's lamp, set in the "Light source" tool window,
// which Ctrl+T and the chart's context menu open. The window's own layout stays as it is.
#include "app/LightSourcePanel.h"
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"

#include <QAction>
#include <QKeySequence>

void TFrmLumera::CreateLightSource()
{
    QAction *action = MakeAction(this, "ActLightSource", "LX_Light source...",
                                 QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(action, &QAction::triggered, this, [this] { ShowLightSourcePanel(); });
    addAction(action);
    RCSpec->addAction(action);
}

void TFrmLumera::SetLightSource(const TLightSource &source)
{
    lightSource_ = source;
    if (lightSourcePanel_)
        lightSourcePanel_->SetSource(source);
}

void TFrmLumera::ShowLightSourcePanel()
{
    if (!lightSourcePanel_) {
        lightSourcePanel_ = new TLightSourcePanel(lightSource_, TextFunction(), this);
        lightSourcePanel_->OnChange = [this](const TLightSource &source) {
            lightSource_ = source;
            Redraw();
        };
    }
    lightSourcePanel_->show();
    lightSourcePanel_->raise();
    lightSourcePanel_->activateWindow();
}
