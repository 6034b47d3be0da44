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
    chart.Scale1X()->SetCaption(QStringLiteral("LX_Wavelength"));
    chart.Scale4Y()->SetCaption(QStringLiteral("LX_Intensity"));
    chart.SetCaption(QStringLiteral("LX_Title"));

    engine.TranslateComponent(&chart);

    EXPECT_EQ(chart.Scale1X()->Caption(), Utf8("Wellenlänge"));
    EXPECT_EQ(chart.Scale4Y()->Caption(), Utf8("Intensität"));
    EXPECT_EQ(chart.Caption(), QStringLiteral("Titel"));
    EXPECT_EQ(chart.objectName(), QStringLiteral("LX_Title"))
        << "the component name is never touched";
    EXPECT_EQ(chart.Scale2X()->Caption(), QString());
}

} // namespace
