#pragma once
// The labels of a scale as its last drawing laid them out: each label's text with its width and
// height in the label font, in drawing order, and the caption's width. Drawing the same scale
// again takes them from here instead of formatting and measuring every text anew. The scale
// drops the cache whenever its font, range, label format or size changes; a text measured with
// another canvas font or pixel ratio than the cached ones drops it too.
#include "platform/Canvas.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TScaleLabelCache
{
public:
    struct TLabel
    {
        QString Text;
        int Width = 0;
        int Height = 0;
    };

    void Invalidate();

    // The label drawn as number `index` (0-based, in drawing order): from the cache when it holds
    // that label, otherwise formatted by `format`, measured on the canvas and kept.
    template <typename Format>
    const TLabel &Label(const TCanvas &canvas, int index, Format &&format)
    {
        FollowFont(canvas);
        if (index < static_cast<int>(labels_.size()))
            return labels_[static_cast<size_t>(index)];
        TLabel label;
        label.Text = format();
        label.Width = label.Text.isEmpty() ? 0 : canvas.TextWidth(label.Text);
        label.Height = label.Text.isEmpty() ? 0 : canvas.TextHeight(label.Text);
        // Labels are kept only in order; one laid out after a change during the drawing is not.
        if (index != static_cast<int>(labels_.size())) {
            scratch_ = std::move(label);
            return scratch_;
        }
        labels_.push_back(std::move(label));
        return labels_.back();
    }

    // Width of the caption text in the label font.
    int CaptionWidth(const TCanvas &canvas, const QString &caption);

    int CachedLabels() const { return static_cast<int>(labels_.size()); }
    QStringList Texts() const
    {
        QStringList texts;
        for (const TLabel &label : labels_)
            texts << label.Text;
        return texts;
    }

private:
    // Drops everything laid out with another font than the canvas has now.
    void FollowFont(const TCanvas &canvas);

    std::optional<TFont> font_;
    qreal ratio_ = 1;
    std::vector<TLabel> labels_;
    TLabel scratch_;
    std::optional<QString> caption_;
    int captionWidth_ = 0;
};
