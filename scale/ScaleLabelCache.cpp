#include "scale/ScaleLabelCache.h"

namespace {

// The font as it shapes and measures text; its colour does not matter.
TFont MeasuringFont(const TCanvas &canvas)
{
    TFont font = canvas.Font;
    font.Color = clBlack;
    return font;
}

} // namespace

void TScaleLabelCache::FollowFont(const TCanvas &canvas)
{
    // Text is measured at the canvas's pixel ratio: another ratio measures anew too.
    const TFont font = MeasuringFont(canvas);
    if (font_ && *font_ == font && ratio_ == canvas.Ratio())
        return;
    Invalidate();
    font_ = font;
    ratio_ = canvas.Ratio();
}

void TScaleLabelCache::Invalidate()
{
    font_.reset();
    labels_.clear();
    caption_.reset();
    captionWidth_ = 0;
}

int TScaleLabelCache::CaptionWidth(const TCanvas &canvas, const QString &caption)
{
    FollowFont(canvas);
    if (!caption_ || *caption_ != caption) {
        caption_ = caption;
        captionWidth_ = canvas.TextWidth(caption);
    }
    return captionWidth_;
}
