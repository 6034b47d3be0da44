// The canvas's texts against a plain painter over a fixed list of random scenes (see
// tools/text-compare, which runs any number of them): fonts of every style and size, texts
// inside, across and outside the image, clips, ratios 1, 1.5 and 2, images at 72, 96 and 300
// dpi, texts repeated within and across scenes and texts new in each.
#include "tests/support/PictureSupport.h"
#include "tools/text-compare/TextScenes.h"

#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

constexpr std::uint32_t FirstSeed = 1;
constexpr std::uint32_t Scenes = 300;
// Scenes that once differed: 1538 replayed a text cut by the image's bottom edge (ratio 2,
// 300 dpi).
constexpr std::uint32_t Remembered[] = {1538};

TEST(TextCompare, CanvasDrawsEveryRandomSceneAsThePainterDoes)
{
    int texts = 0;
    int inked = 0;
    std::vector<std::uint32_t> seeds(std::begin(Remembered), std::end(Remembered));
    for (std::uint32_t seed = FirstSeed; seed < FirstSeed + Scenes; ++seed)
        seeds.push_back(seed);
    for (const std::uint32_t seed : seeds) {
        const TTextScene scene = TextScenes::MakeScene(seed);
        const QImage canvas = TextScenes::DrawThroughCanvas(scene);
        const QImage painter = TextScenes::DrawThroughPainter(scene);
        EXPECT_EQ(TextScenes::DifferingPixels(canvas, painter), 0)
            << qPrintable(TextScenes::Describe(scene));
        for (const TTextStep &step : scene.Steps)
            texts += step.Kind == TTextStep::Text;
        inked += CountInk(painter, ColorToPixel(scene.Paper)) > 0;
    }
    // The scenes are what they claim: many texts, and most pictures show some.
    EXPECT_GT(texts, static_cast<int>(Scenes) * 10);
    EXPECT_GT(inked, static_cast<int>(Scenes) * 3 / 4);
}

// A scene is made from its seed alone.
TEST(TextCompare, SceneIsMadeFromItsSeedAlone)
{
    const TTextScene a = TextScenes::MakeScene(42);
    const TTextScene b = TextScenes::MakeScene(42);
    const TTextScene c = TextScenes::MakeScene(43);
    EXPECT_EQ(TextScenes::Describe(a), TextScenes::Describe(b));
    EXPECT_EQ(TextScenes::DrawThroughPainter(a), TextScenes::DrawThroughPainter(b));
    EXPECT_NE(TextScenes::Describe(a), TextScenes::Describe(c));
}

} // namespace
