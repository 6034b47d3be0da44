// Published properties of the chart's look (colours, grid, caption, shadow, text items) and the
// standard layouts.
#include "chart/ChartPaintBatch.h"
#include "chart/VEX_didazi.h"

// ---------------------------------------------------------------------------------------------
// Look: stored, then repainted when AutoRedraw is on

void TCustomDIdazi::SetGridStyle(GridStyleType value)
{
    gridStyle_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetGridDx(double value)
{
    if (value < MinGridStep)
        return;
    gridDx_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetGridDy(double value)
{
    if (value < MinGridStep)
        return;
    gridDy_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetChartFrameColor(TColor value)
{
    chartFrameColor_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetChartColor(TColor value)
{
    chartColor_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetWindColor(TColor value)
{
    windColor_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetGridColor(TColor value)
{
    gridColor_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetCaption(const QString &value)
{
    caption_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetCaptionPosX(int value)
{
    captionPosX_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetCaptionPosY(int value)
{
    captionPosY_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetCaptionAlignment(TAlignment value)
{
    captionAlignment_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetCaptionAnchorHoriz(TCaptionAnchorHoriz value)
{
    captionAnchorHoriz_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetCaptionAnchorVert(TCaptionAnchorVert value)
{
    captionAnchorVert_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetShadowStyle(TShadowStyle value)
{
    shadowStyle_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetShadowColor(TColor value)
{
    shadowColor_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetShadowBakColor(TColor value)
{
    shadowBakColor_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetTextFontStyle(TFontStyles value)
{
    textFontStyle_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetTextBkStyle(TTextBkg value)
{
    textBkStyle_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetTextBkColor(TColor value)
{
    textBkColor_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetTextAlignment(TAlignment value)
{
    textAlignment_ = value;
    RepaintIfAuto();
}

void TCustomDIdazi::SetFont(const TFont &value)
{
    font_ = value;
    RepaintIfAuto();
}

// ---------------------------------------------------------------------------------------------
// Standard layouts

void TCustomDIdazi::ApplyScaleLayout(TScaleProps *props, const TScaleLayout &layout,
                                     bool horizontal)
{
    if (horizontal)
        static_cast<TScalePropsHoriz *>(props)->SetScaleLocation(layout.FarSide ? slTop : slBottom);
    else
        static_cast<TScalePropsVert *>(props)->SetScaleLocation(layout.FarSide ? slRight : slLeft);
    props->SetCaptionPosX(layout.CaptionPosX);
    props->SetCaptionPosY(layout.CaptionPosY);
    props->SetCaptionAlignment(layout.CaptionAlignment);
    props->SetCaptionAnchor(layout.CaptionAnchor);
    props->SetScalePos(layout.ScalePos);
    props->SetVisible(layout.Visible);
}

void TCustomDIdazi::SetStandardLayout(TrcLayout value)
{
    const TLayoutPreset &preset = LayoutPreset(value);
    standardLayout_ = value;
    // Releasing the lock at the end paints once for the whole preset (and not at all while the
    // lock was held).
    const TPaintBatch batch(*this);
    SetMarginLeft(preset.MarginLeft);
    SetMarginRight(preset.MarginRight);
    SetMarginTop(preset.MarginTop);
    SetMarginBottom(preset.MarginBottom);
    captionPosX_ = preset.CaptionPosX;
    captionPosY_ = preset.CaptionPosY;
    captionAlignment_ = preset.CaptionAlignment;
    captionAnchorHoriz_ = preset.CaptionAnchorHoriz;
    captionAnchorVert_ = preset.CaptionAnchorVert;
    for (int i = 1; i <= 4; ++i) {
        ApplyScaleLayout(XScaleProps(i), preset.X[static_cast<size_t>(i - 1)], true);
        ApplyScaleLayout(YScaleProps(i), preset.Y[static_cast<size_t>(i - 1)], false);
    }
    for (int n = 5; n <= LayerCount; ++n) {
        XScaleProps(n)->SetVisible(false);
        YScaleProps(n)->SetVisible(false);
    }
    ranges_.SyncAllScales();
}
