// The form walk over a real chart: its scale-property objects are published as object
// properties, and their captions are translated like any other caption.
#include "chart/VEX_didazi.h"
#include "tests/translate/TranslateTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartWalk, ScaleCaptionsOfEveryLayerAreTranslated)
{
    TLingovox2000 engine;
    LoadBytes(engine, "[Wavelength]=Wellenl\xE4nge|$$[Intensity]=Intensit\xE4t|$$[Title]=Titel|$$");
    TDIdazi chart;
    chart.setObjectName(QStringLiteral("LX_Title"));
    // Layers 1..4 are published as Scale1X..Scale4Y, layers 5..16 are owned objects only.
    for (int layer = 1; layer <= TCustomDIdazi::LayerCount; ++layer) {
        chart.XScaleProps(layer)->SetCaption(QStringLiteral("LX_Wavelength"));
        chart.YScaleProps(layer)->SetCaption(QStringLiteral("LX_Intensity"));
    }
    chart.SetCaption(QStringLiteral("LX_Title"));

    engine.TranslateComponent(&chart);

    for (int layer = 1; layer <= TCustomDIdazi::LayerCount; ++layer) {
        EXPECT_EQ(chart.XScaleProps(layer)->Caption(), Utf8("Wellenlänge")) << "layer " << layer;
        EXPECT_EQ(chart.YScaleProps(layer)->Caption(), Utf8("Intensität")) << "layer " << layer;
    }
    EXPECT_EQ(chart.Caption(), QStringLiteral("Titel"));
    EXPECT_EQ(chart.objectName(), QStringLiteral("LX_Title"))
        << "the component name is never touched";
}

TEST(ChartWalk, ScaleCaptionsLeftEmptyStayEmpty)
{
    TLingovox2000 engine;
    LoadBytes(engine, "[Wavelength]=Wellenl\xE4nge|$$");
    TDIdazi chart;
    chart.Scale1X()->SetCaption(QStringLiteral("LX_Wavelength"));
    engine.TranslateComponent(&chart);
    EXPECT_EQ(chart.Scale1X()->Caption(), Utf8("Wellenlänge"));
    EXPECT_EQ(chart.Scale2X()->Caption(), QString());
}

} // namespace
