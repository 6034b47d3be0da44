// Published properties of the chart's look (colours, grid, caption, shadow, text items) and the
// standard layouts.
#include "chart/ChartPaintBatch.h"
#include "chart/VEX_didazi.h"

// ---------------------------------------------------------------------------------------------
// Look: stored, then repainted when AutoRedraw is on

void TCustomDIdazi::SetGridStyle(GridStyleType value)
{
    rendering_.Look().GridStyle = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetGridDx(double value)
{
    // Step values below MinGridStep are dropped silently: the old step stays and nothing is
    // repainted. This keeps any value at or above that bound, including the special settings
    // GridStepTicks, GridStepDecades, GridStep125 and GridStepDigits when they are not below it.
    if (value < MinGridStep)
        return;
    rendering_.Look().GridDx = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetGridDy(double value)
{
    // Same bound as SetGridDx: a y step below MinGridStep leaves GridDy unchanged and paints
    // nothing.
    if (value < MinGridStep)
        return;
    rendering_.Look().GridDy = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetChartFrameColor(TColor value)
{
    rendering_.Look().ChartFrameColor = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetChartColor(TColor value)
{
    rendering_.Look().ChartColor = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetWindColor(TColor value)
{
    rendering_.Look().WindColor = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetGridColor(TColor value)
{
    rendering_.Look().GridColor = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetCaption(const QString &value)
{
    rendering_.Look().Caption = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetCaptionPosX(int value)
{
    rendering_.Look().CaptionPosX = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetCaptionPosY(int value)
{
    rendering_.Look().CaptionPosY = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetCaptionAlignment(TAlignment value)
{
    rendering_.Look().CaptionAlignment = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetCaptionAnchorHoriz(TCaptionAnchorHoriz value)
{
    rendering_.Look().CaptionAnchorHoriz = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetCaptionAnchorVert(TCaptionAnchorVert value)
{
    rendering_.Look().CaptionAnchorVert = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetShadowStyle(TShadowStyle value)
{
    rendering_.Look().ShadowStyle = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetShadowColor(TColor value)
{
    rendering_.Look().ShadowColor = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetShadowBakColor(TColor value)
{
    rendering_.Look().ShadowBakColor = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetTextFontStyle(TFontStyles value)
{
    rendering_.Look().TextFontStyle = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetTextBkStyle(TTextBkg value)
{
    rendering_.Look().TextBkStyle = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetTextBkColor(TColor value)
{
    rendering_.Look().TextBkColor = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetTextAlignment(TAlignment value)
{
    rendering_.Look().TextAlignment = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetFont(const TFont &value)
{
    rendering_.Look().Font = value;
    RepaintIfAuto();
}

// ---------------------------------------------------------------------------------------------
// Standard layouts

void TCustomDIdazi::ApplyScaleLayout(TScaleProps *props, const TScaleLayout &layout,
                                     bool horizontal)
{
    // The static_cast relies on the caller passing a TScalePropsHoriz when horizontal is true and
    // a TScalePropsVert otherwise. FarSide puts an x axis on top and a y axis on the right;
    // without it they go to the bottom and left.
    if (horizontal)
        static_cast<TScalePropsHoriz *>(props)->SetScaleLocation(layout.FarSide ? slTop : slBottom);
    else
        static_cast<TScalePropsVert *>(props)->SetScaleLocation(layout.FarSide ? slRight : slLeft);
    // These setters go through the property object, so each change can fire its OnChange; under
    // the caller's TPaintBatch that work does not paint until the batch ends.
    props->SetCaptionPosX(layout.CaptionPosX);
    props->SetCaptionPosY(layout.CaptionPosY);
    props->SetCaptionAlignment(layout.CaptionAlignment);
    props->SetCaptionAnchor(layout.CaptionAnchor);
    props->SetScalePos(layout.ScalePos);
    props->SetVisible(layout.Visible);
}

void TCustomDIdazi::SetStandardLayout(TrcLayout value)
{
    // The preset is looked up before anything changes, and standardLayout_ is recorded before the
    // setters run.
    const TLayoutPreset &preset = LayoutPreset(value);
    standardLayout_ = value;
    // Releasing the lock at the end paints once for the whole preset (and not at all while the
    // lock was held).
    const TPaintBatch batch(*this);
    // Margins go through their setters rather than straight into the look, so whatever those
    // setters do besides storing still happens, under the batch lock.
    SetMarginLeft(preset.MarginLeft);
    SetMarginRight(preset.MarginRight);
    SetMarginTop(preset.MarginTop);
    SetMarginBottom(preset.MarginBottom);
    // Caption fields are written straight into the look, skipping SetCaption* and its
    // RepaintIfAuto; the batch's one paint at the end shows them.
    rendering_.Look().CaptionPosX = preset.CaptionPosX;
    rendering_.Look().CaptionPosY = preset.CaptionPosY;
    rendering_.Look().CaptionAlignment = preset.CaptionAlignment;
    rendering_.Look().CaptionAnchorHoriz = preset.CaptionAnchorHoriz;
    rendering_.Look().CaptionAnchorVert = preset.CaptionAnchorVert;
    // Layers 1 to 4 take their x and y layouts from the preset arrays, index i - 1, so preset.X[0]
    // belongs to layer 1.
    for (int i = 1; i <= 4; ++i) {
        ApplyScaleLayout(XScaleProps(i), preset.X[static_cast<size_t>(i - 1)], true);
        ApplyScaleLayout(YScaleProps(i), preset.Y[static_cast<size_t>(i - 1)], false);
    }
    // Every layer above 4 up to LayerCount has both axes hidden, whatever it showed before.
    for (int n = 5; n <= LayerCount; ++n) {
        XScaleProps(n)->SetVisible(false);
        YScaleProps(n)->SetVisible(false);
    }
    // Lays every layer's axes out again with the new margins and scale positions before the batch
    // ends and paints.
    ranges_.PlaceScales();
}
