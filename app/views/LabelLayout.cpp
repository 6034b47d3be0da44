#include "app/views/LabelLayout.h"

#include <algorithm>
#include <numeric>

namespace {

struct TSpan
{
    double Left;
    double Right;
};

TSpan SpanOf(const TLabelBox &label)
{
    return {label.Centre - label.Width / 2, label.Centre + label.Width / 2};
}

bool Clear(const std::vector<TSpan> &row, TSpan span, double gap)
{
    return std::none_of(row.begin(), row.end(), [&](const TSpan &taken) {
        return span.Left < taken.Right + gap && taken.Left < span.Right + gap;
    });
}

} // namespace

std::vector<int> LayOutLabels(std::span<const TLabelBox> labels, int rows, double gap)
{
    std::vector<int> placed(labels.size(), ThinnedLabel);
    if (rows <= 0)
        return placed;
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return labels[a].Priority < labels[b].Priority;
    });
    std::vector<std::vector<TSpan>> taken(static_cast<std::size_t>(rows));
    for (const std::size_t i : order) {
        const TSpan span = SpanOf(labels[i]);
        for (int row = 0; row < rows; ++row) {
            auto &spans = taken[static_cast<std::size_t>(row)];
            if (Clear(spans, span, gap)) {
                spans.push_back(span);
                placed[i] = row;
                break;
            }
        }
    }
    return placed;
}
