#pragma once
// Labels along a band that must never be drawn over each other: each label is a box of a given
// width centred on its line, and the layout puts it into the lowest row (row 0 next to the band)
// where it keeps a gap to every box already there. The more important labels are placed first;
// a label that fits into no row is left out (thinned). Pure: pixels in, rows out.
#include <span>
#include <vector>

struct TLabelBox
{
    // Centre and width of the label, pixels.
    double Centre = 0.0;
    double Width = 0.0;
    // Lower comes first; equal priorities keep the order of the list.
    int Priority = 0;
};

// Left out of the layout.
constexpr int ThinnedLabel = -1;

// The row (0..rows-1) of every label in the order given, or ThinnedLabel. Two boxes in one row
// keep at least `gap` pixels between them. No rows: every label is thinned.
std::vector<int> LayOutLabels(std::span<const TLabelBox> labels, int rows, double gap);
