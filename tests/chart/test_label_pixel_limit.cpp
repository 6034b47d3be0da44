// Text labels attached to data far outside the view: their anchor lies at the pixel limit, and
// aligning or offsetting it from there must neither overflow nor bring the label into view.
#include "chart/VEX_didazi.h"
#include "tests/support/PictureSupport.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

class LabelAtThePixelLimit : public ::testing::Test
{
protected:
    TDIdazi chart;

    void SetUp() override
    {
        chart.show();
        ASSERT_FALSE(chart.PaintLocked());
    }

    int CountScreen(TColor color) const
    {
        return CountColor(chart.ScreenImage(), ColorToPixel(color));
    }
};

// A label attached to a data point far outside the view is mapped to the pixel limit
// (+-2147483647); aligning it from there must neither overflow nor bring it into the picture.
TEST_F(LabelAtThePixelLimit, StaysOutOfThePicture)
{
    struct Case
    {
        const char *name;
        double posX;
        double posY;
        TAlignment alignment;
        TVerticalAlignment verticalAlignment;
    };
    const Case cases[] = {
        {"far below, top-aligned", 0.5, -1e12, taLeftJustify, vaTop},
        {"far below, centred", 0.5, -1e12, taLeftJustify, vaCenter},
        {"far left, right-aligned", -1e12, 0.5, taRightJustify, vaBottom},
        {"far left, centred", -1e12, 0.5, taCenter, vaBottom},
    };
    TTextLabel *label = chart.TextLabels(1);
    label->SetAttachToData(tlamBoth);
    label->SetCaption("He");
    label->SetColorBorder(clRed);
    label->SetColorBkg(clRed);
    label->SetMode(tlBox);
    label->SetVisible(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        label->SetAlignment(c.alignment);
        label->SetVerticalAlignment(c.verticalAlignment);
        label->SetPosX(c.posX);
        label->SetPosY(c.posY);
        chart.Paint();
        EXPECT_EQ(CountScreen(clRed), 0);
    }
    // The same label inside the view is drawn, so the cases above test the placement.
    label->SetPosX(0.5);
    label->SetPosY(0.5);
    chart.Paint();
    EXPECT_GT(CountScreen(clRed), 0);
}

// Rendering into a canvas of the caller's with an offset adds the offset to the label's anchor;
// an anchor at the pixel limit must not overflow there either.
TEST_F(LabelAtThePixelLimit, StaysOutWhenRenderedWithAnOffset)
{
    TTextLabel *label = chart.TextLabels(1);
    label->SetAttachToData(tlamBoth);
    label->SetAlignment(taLeftJustify);
    label->SetVerticalAlignment(vaBottom);
    label->SetCaption("He");
    label->SetColorBorder(clRed);
    label->SetColorBkg(clRed);
    label->SetMode(tlBox);
    label->SetVisible(true);
    auto redAfterRendering = [&](double posX, double posY) {
        label->SetPosX(posX);
        label->SetPosY(posY);
        TBitmap target(300, 200);
        target.Canvas().Brush.Color = clWhite;
        target.Canvas().FillRect(QRect(0, 0, 300, 200));
        chart.RenderData(target.Canvas(), 5, 5, false, 0);
        target.Canvas().Release();
        return CountColor(target.Image(), ColorToPixel(clRed));
    };
    EXPECT_EQ(redAfterRendering(1e12, 0.5), 0) << "far right";
    EXPECT_EQ(redAfterRendering(0.5, -1e12), 0) << "far below";
    EXPECT_GT(redAfterRendering(0.5, 0.5), 0) << "in view";
}

} // namespace
