#include "chart/ChartLayout.h"

namespace {

// Axes the layout does not use: hidden, with their captions out of the way.
constexpr TScaleLayout HiddenX{10, 100, taCenter, uaSclCenter, 0, false, false};
constexpr TScaleLayout HiddenY{10, 100, taRightJustify, uaSclTopLft, 0, false, false};
constexpr TScaleLayout HiddenYNear{0, -23, taRightJustify, uaSclTopLft, 0, false, false};

constexpr TScaleLayout BottomX{0, 22, taCenter, uaSclCenter, 0, false, true};
constexpr TScaleLayout StackedX(int pos)
{
    return {-20, 7, taRightJustify, uaSclTopLft, pos, false, true};
}
constexpr TScaleLayout LeftY(int pos)
{
    return {0, -23, taRightJustify, uaSclTopLft, pos, false, true};
}

constexpr TScaleLayout SingleLeftY{0, -16, taLeftJustify, uaSclTopLft, 0, false, true};
constexpr TScaleLayout RightY{0, -23, taLeftJustify, uaSclTopLft, 0, true, true};

// Two x and two y axes round the plot.
constexpr TScaleLayout TopX{-20, -24, taRightJustify, uaSclTopLft, 0, true, true};
constexpr TScaleLayout FramedLeftY{0, -40, taRightJustify, uaSclTopLft, 0, false, true};
constexpr TScaleLayout FramedRightY{0, -40, taLeftJustify, uaSclTopLft, 0, true, true};

constexpr std::array<TLayoutPreset, LayoutCount> Presets = {{
    {50,
     20,
     20,
     40,
     0,
     -16,
     taRightJustify,
     cahChartRight,
     cavChartTop,
     {BottomX, HiddenX, HiddenX, HiddenX},
     {SingleLeftY, HiddenY, HiddenY, HiddenY}},
    {100,
     20,
     24,
     40,
     0,
     -16,
     taRightJustify,
     cahChartRight,
     cavChartTop,
     {BottomX, HiddenX, HiddenX, HiddenX},
     {LeftY(0), LeftY(50), HiddenY, HiddenY}},
    {150,
     20,
     24,
     40,
     0,
     -16,
     taRightJustify,
     cahChartRight,
     cavChartTop,
     {BottomX, HiddenX, HiddenX, HiddenX},
     {LeftY(0), LeftY(50), LeftY(100), HiddenY}},
    {200,
     20,
     24,
     40,
     0,
     -16,
     taRightJustify,
     cahChartRight,
     cavChartTop,
     {BottomX, HiddenX, HiddenX, HiddenX},
     {LeftY(0), LeftY(50), LeftY(100), LeftY(150)}},
    {50,
     50,
     24,
     40,
     0,
     -20,
     taCenter,
     cahChartCenter,
     cavChartTop,
     {BottomX, HiddenX, HiddenX, HiddenX},
     {LeftY(0), RightY, HiddenY, HiddenY}},
    {100,
     20,
     24,
     70,
     0,
     -16,
     taRightJustify,
     cahChartRight,
     cavChartTop,
     {StackedX(0), StackedX(30), HiddenX, HiddenX},
     {LeftY(0), LeftY(50), HiddenY, HiddenY}},
    {50,
     50,
     48,
     40,
     0,
     -46,
     taCenter,
     cahChartCenter,
     cavChartTop,
     {StackedX(0), TopX, HiddenX, HiddenX},
     {FramedLeftY, FramedRightY, HiddenYNear, HiddenYNear}},
}};

} // namespace

const TLayoutPreset &LayoutPreset(TrcLayout layout)
{
    const auto index = static_cast<size_t>(layout);
    return Presets[index < Presets.size() ? index : 0];
}
