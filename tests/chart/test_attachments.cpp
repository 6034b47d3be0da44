// Objects attached to the chart: crosshairs, text labels and the background description, with
// their setter rules, change notification and the values the chart gives them.
#include "chart/VEX_didazi.h"
#include "tests/support/PictureSupport.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Counts the change notifications of one object and checks that it names itself as sender.
template <typename T> struct ChangeCounter
{
    // The handler captures this counter, so the counter has to outlive any call that can still
    // notify; it also replaces any OnChange set before, so changes made before it exists, like the
    // source setup in the Assign test, go uncounted.
    explicit ChangeCounter(T &object) : object(object)
    {
        // Checking the sender on every notification means each counted change also proves that the
        // object names itself rather than some other object.
        object.OnChange = [this](QObject *sender) {
            EXPECT_EQ(sender, &this->object);
            ++count;
        };
    }
    T &object;
    int count = 0;
};

TEST(PublishedOrder, AttachmentsStreamInTheirOrder)
{
    // The lists are compared whole and in order, so adding, dropping or reordering a published
    // property of any of the three classes fails here, not just a missing name.
    EXPECT_EQ(PublishedProperties(TCrossHair::staticMetaObject),
              (QStringList{"PosX", "PosY", "Color", "Layer", "Mode", "LineType", "LineWid"}));
    EXPECT_EQ(PublishedProperties(TTextLabel::staticMetaObject),
              (QStringList{"PosX", "PosY", "Layer", "AttachToData", "ColorBkg", "ColorBorder",
                           "ColorShadow", "ShadowDx", "ShadowDy", "Transparent", "Alignment",
                           "VerticalAlignment", "Font", "Mode", "Caption", "Visible"}));
    EXPECT_EQ(PublishedProperties(TBakGndImg::staticMetaObject),
              (QStringList{"Name", "IncludePath", "FillMode", "AreaMode", "AreaColor", "AreaLeft",
                           "AreaRight", "AreaTop", "AreaBottom"}));
}

TEST(PublishedOrder, LabelCaptionWrittenAsPropertyKeepsItsRule)
{
    TTextLabel label;
    // Writing through the meta-property still turns the tab into a space, so the caption rule
    // tested below also holds when the property is set by name.
    ASSERT_TRUE(label.setProperty("Caption", QStringLiteral("a\tb")));
    EXPECT_EQ(label.property("Caption").toString(), QStringLiteral("a b"));
}

// ---------------------------------------------------------------------------------------------
// Crosshairs

TEST(CrossHair, LayerIsClampedToOneToSixteen)
{
    TCrossHair crossHair;
    ChangeCounter changes(crossHair);
    struct Case
    {
        int value;
        int layer;
    };
    // Each case pairs the written value with the layer read back: anything below 1 reads as 1 and
    // anything above 16 reads as 16, e.g. 40 gives 16 and -5 gives 1, while 7, 16 and 1 are kept
    // as written.
    const Case cases[] = {{0, 1}, {40, 16}, {-5, 1}, {7, 7}, {16, 16}, {17, 16}, {1, 1}};
    int expectedChanges = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        crossHair.SetLayer(c.value);
        EXPECT_EQ(crossHair.Layer(), c.layer);
        // The expected count rises by one on every case, so the crosshair notifies even when
        // clamping leaves the layer unchanged, as 17 does after 16.
        EXPECT_EQ(changes.count, ++expectedChanges);
    }
}

TEST(CrossHair, EverySetterNotifiesOnceEvenWithoutChange)
{
    TCrossHair crossHair;
    ChangeCounter changes(crossHair);
    // The last setter repeats SetPosX(1.5), and the count still rises to seven, so a crosshair
    // setter notifies whether or not the value changes.
    const std::vector<std::function<void()>> setters = {
        [&] { crossHair.SetPosX(1.5); },       [&] { crossHair.SetPosY(-2); },
        [&] { crossHair.SetColor(clRed); },    [&] { crossHair.SetMode(chBoth); },
        [&] { crossHair.SetLineType(psDot); }, [&] { crossHair.SetLineWid(3); },
        [&] { crossHair.SetPosX(1.5); },
    };
    for (size_t i = 0; i < setters.size(); ++i) {
        setters[i]();
        EXPECT_EQ(changes.count, static_cast<int>(i + 1)) << i;
    }
    EXPECT_EQ(crossHair.PosX(), 1.5);
    EXPECT_EQ(crossHair.PosY(), -2);
    EXPECT_EQ(crossHair.Color(), clRed);
    EXPECT_EQ(crossHair.Mode(), chBoth);
    EXPECT_EQ(crossHair.LineType(), psDot);
    EXPECT_EQ(crossHair.LineWid(), 3);
}

TEST(CrossHair, AssignCopiesSettingsAndRefusesOtherClasses)
{
    TCrossHair source;
    source.SetPosX(3);
    source.SetPosY(4);
    source.SetLayer(9);
    source.SetMode(chVert);
    source.SetColor(clBlue);
    TCrossHair target;
    ChangeCounter changes(target);
    target.Assign(&source);
    EXPECT_EQ(target.PosX(), 3);
    EXPECT_EQ(target.PosY(), 4);
    EXPECT_EQ(target.Layer(), 9);
    EXPECT_EQ(target.Mode(), chVert);
    EXPECT_EQ(target.Color(), clBlue);
    // Assign copies position, layer, mode and colour yet notifies exactly once, not once per
    // field.
    EXPECT_EQ(changes.count, 1);

    TTextLabel label;
    try {
        // Assigning a text label must throw EConvertError whose message names both classes; FAIL
        // catches the case where the call returns without throwing.
        target.Assign(&label);
        FAIL() << "no error raised";
    } catch (const EConvertError &e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TTextLabel to a TCrossHair");
    }
}

class ChartAttachmentTest : public ::testing::Test
{
protected:
    TDIdazi chart;
};

TEST_F(ChartAttachmentTest, ChartCreatesFourCrosshairsOffOnTheirOwnLayers)
{
    // Crosshairs are numbered from 1 to CrossHairCount, and crosshair n starts on layer n,
    // switched off, at 0,0, black, solid and one pixel wide.
    for (int n = 1; n <= TCustomDIdazi::CrossHairCount; ++n) {
        SCOPED_TRACE(n);
        const TCrossHair *crossHair = chart.CrossHair(n);
        ASSERT_NE(crossHair, nullptr);
        EXPECT_EQ(crossHair->Layer(), n);
        EXPECT_EQ(crossHair->Mode(), chOff);
        EXPECT_EQ(crossHair->PosX(), 0);
        EXPECT_EQ(crossHair->PosY(), 0);
        EXPECT_EQ(crossHair->Color(), clBlack);
        EXPECT_EQ(crossHair->LineType(), psSolid);
        EXPECT_EQ(crossHair->LineWid(), 1);
    }
    // Numbers outside the valid range, here 0 and 5, give null rather than an error.
    EXPECT_EQ(chart.CrossHair(0), nullptr);
    EXPECT_EQ(chart.CrossHair(5), nullptr);
    // The named accessor returns the same object as the numbered one.
    EXPECT_EQ(chart.CrossHair2(), chart.CrossHair(2));
}

TEST_F(ChartAttachmentTest, CrosshairChangeRepaintsOnlyWithAutoRedraw)
{
    // The chart is shown first so that repaints are counted; the baseline is taken after showing.
    chart.show();
    int paints = chart.PaintCount();
    chart.CrossHair1()->SetMode(chBoth);
    EXPECT_EQ(chart.PaintCount(), ++paints);
    // With AutoRedraw off, a crosshair change no longer repaints, so the count stays where the
    // mode change left it.
    chart.SetAutoRedraw(false);
    chart.CrossHair1()->SetPosX(5);
    EXPECT_EQ(chart.PaintCount(), paints);
}

TEST_F(ChartAttachmentTest, AssignedCrosshairIsCopiedIntoTheChartsOwn)
{
    chart.show();
    const int paints = chart.PaintCount();
    TCrossHair given;
    given.SetMode(chHoriz);
    given.SetPosY(0.5);
    TCrossHair *own = chart.CrossHair3();
    // SetCrossHair3 copies the given crosshair into the chart's own instance rather than storing
    // the pointer, so the accessor still returns the same object and the copy costs one repaint.
    chart.SetCrossHair3(&given);
    EXPECT_EQ(chart.CrossHair3(), own);
    EXPECT_EQ(own->Mode(), chHoriz);
    EXPECT_EQ(own->PosY(), 0.5);
    EXPECT_EQ(chart.PaintCount(), paints + 1);
    // The owner's notification survives the copy.
    own->SetPosX(1);
    EXPECT_EQ(chart.PaintCount(), paints + 2);
    // Passing null leaves the chart's own crosshair in place.
    chart.SetCrossHair3(nullptr);
    EXPECT_EQ(chart.CrossHair3(), own);
}

// ---------------------------------------------------------------------------------------------
// Text labels

TEST(TextLabel, NewLabelDefaults)
{
    // A label made on its own has these defaults; the chart's labels read differently (position
    // 0,0, attached on both axes, white background, off and hidden), so the chart sets its labels
    // after creating them.
    const TTextLabel label;
    EXPECT_EQ(label.PosX(), 100);
    EXPECT_EQ(label.PosY(), 10);
    EXPECT_EQ(label.Layer(), 1);
    EXPECT_EQ(label.ColorShadow(), 8421504);
    EXPECT_EQ(label.Alignment(), taCenter);
    EXPECT_EQ(label.VerticalAlignment(), vaBottom);
    EXPECT_EQ(label.AttachToData(), tlamNone);
    EXPECT_EQ(label.ColorBkg(), 12632256);
    EXPECT_EQ(label.ColorBorder(), 0);
    EXPECT_FALSE(label.Transparent());
    EXPECT_TRUE(label.Caption().isEmpty());
    EXPECT_EQ(label.Mode(), tlsimple);
    EXPECT_TRUE(label.Visible());
}

TEST(TextLabel, LayerOutsideOneToSixteenIsIgnoredWithoutNotification)
{
    TTextLabel label;
    ChangeCounter changes(label);
    label.SetLayer(4);
    EXPECT_EQ(changes.count, 1);
    // Unlike the crosshair, a label ignores an out-of-range layer, keeping 4 and sending no
    // notification.
    for (int value : {17, 0, -1, 100}) {
        label.SetLayer(value);
        EXPECT_EQ(label.Layer(), 4) << value;
    }
    EXPECT_EQ(changes.count, 1);
    // 16 is the upper bound and is taken, with a notification.
    label.SetLayer(16);
    EXPECT_EQ(label.Layer(), 16);
    EXPECT_EQ(changes.count, 2);
}

TEST(TextLabel, CaptionControlCharactersBecomeSpacesExceptLineFeed)
{
    TTextLabel label;
    ChangeCounter changes(label);
    struct Case
    {
        QString given;
        QString stored;
        int lines;
    };
    // Codes below 32 other than line feed become spaces: "A\tB\r\nC" stores "A B \nC" and splits
    // into two lines; 1 and 31 become spaces, 32 stays a space and 127 is kept; an empty caption
    // stays empty yet still counts as one line.
    const Case cases[] = {
        {QStringLiteral("A\tB\r\nC"), QStringLiteral("A B \nC"), 2},
        {QString(QChar(1)) + QChar(31) + QChar(32) + QChar(127), QStringLiteral("   ") + QChar(127),
         1},
        {QStringLiteral("one\ntwo\nthree"), QStringLiteral("one\ntwo\nthree"), 3},
        {QString(), QString(), 1},
    };
    int expectedChanges = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        label.SetCaption(c.given);
        EXPECT_EQ(label.Caption(), c.stored);
        EXPECT_EQ(label.CaptionLines().size(), c.lines);
        // Every SetCaption notifies, the empty one included.
        EXPECT_EQ(changes.count, ++expectedChanges);
    }
}

TEST(TextLabel, EverySetterNotifiesOnce)
{
    TTextLabel label;
    ChangeCounter changes(label);
    // A bold font makes SetFont a change that can be checked after the loop.
    TFont font;
    font.Bold = true;
    // The two SetVisible(false) calls at the end show that a repeated value still notifies.
    const std::vector<std::function<void()>> setters = {
        [&] { label.SetPosX(1); },
        [&] { label.SetPosY(2); },
        [&] { label.SetShadowDx(4); },
        [&] { label.SetShadowDy(5); },
        [&] { label.SetColorShadow(clRed); },
        [&] { label.SetAlignment(taLeftJustify); },
        [&] { label.SetVerticalAlignment(vaTop); },
        [&] { label.SetAttachToData(tlamXOnly); },
        [&] { label.SetColorBkg(clAqua); },
        [&] { label.SetColorBorder(clBlue); },
        [&] { label.SetTransparent(true); },
        [&] { label.SetFont(font); },
        [&] { label.SetMode(tlShadow); },
        [&] { label.SetVisible(false); },
        [&] { label.SetVisible(false); },
    };
    for (size_t i = 0; i < setters.size(); ++i) {
        setters[i]();
        EXPECT_EQ(changes.count, static_cast<int>(i + 1)) << i;
    }
    EXPECT_TRUE(label.Font().Bold);
    EXPECT_EQ(label.AttachToData(), tlamXOnly);
    EXPECT_EQ(label.Mode(), tlShadow);
}

TEST_F(ChartAttachmentTest, ChartCreatesThirtyHiddenLabels)
{
    // Labels are numbered 1 to TextLabelCount, each starting at 0,0, attached on both axes, on
    // white, with a 3,3 shadow, off and hidden.
    for (int n = 1; n <= TCustomDIdazi::TextLabelCount; ++n) {
        SCOPED_TRACE(n);
        const TTextLabel *label = chart.TextLabels(n);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->PosX(), 0);
        EXPECT_EQ(label->PosY(), 0);
        EXPECT_EQ(label->AttachToData(), tlamBoth);
        EXPECT_EQ(label->ColorBkg(), clWhite);
        EXPECT_EQ(label->ShadowDx(), 3);
        EXPECT_EQ(label->ShadowDy(), 3);
        EXPECT_EQ(label->ColorShadow(), 8421504);
        EXPECT_EQ(label->Mode(), tlOff);
        EXPECT_FALSE(label->Visible());
    }
    // 0 and 31 fall outside the numbering and give null.
    EXPECT_EQ(chart.TextLabels(0), nullptr);
    EXPECT_EQ(chart.TextLabels(31), nullptr);
    // Each number has its own label object.
    EXPECT_NE(chart.TextLabels(1), chart.TextLabels(2));
}

TEST_F(ChartAttachmentTest, LabelChangeRepaintsChart)
{
    chart.show();
    const int paints = chart.PaintCount();
    chart.TextLabels(30)->SetCaption(QStringLiteral("Na"));
    // Layer 17 is ignored without a notification, so only the caption change repaints, which ties
    // the label's notification to the chart's repaint.
    chart.TextLabels(30)->SetLayer(17);
    EXPECT_EQ(chart.PaintCount(), paints + 1);
}

TEST_F(ChartAttachmentTest, LabelAnchorFollowsAttachMode)
{
    // Layer 1 gets x 380 to 780 and y 0 to 1; layer 2 gets 0 to 10 on both axes.
    chart.SetViewRange(1, 380, 0, 780, 1);
    chart.SetViewRange(2, 0, 0, 10, 10);
    TTextLabel *label = chart.TextLabels(1);
    label->SetPosX(100);
    label->SetPosY(10);
    label->SetAttachToData(tlamNone);
    // Without attachment, PosX and PosY are pixels, so the anchor is 100,10 whatever the layer's
    // range.
    EXPECT_EQ(chart.TextLabelAnchor(*label), QPoint(100, 10));
    // Changing layer 1's range leaves the pixel anchor where it was.
    chart.SetViewRange(1, 0, -5, 1, 5);
    EXPECT_EQ(chart.TextLabelAnchor(*label), QPoint(100, 10));

    // On layer 2, an attached label maps through layer 2's range, so the data point 5,5 lands
    // wherever DataToPixel puts it.
    label->SetLayer(2);
    label->SetPosX(5);
    label->SetPosY(5);
    const QPoint mapped = chart.DataToPixel(2, 5, 5);
    struct Case
    {
        TTxtLblAttachMode mode;
        QPoint anchor;
    };
    // XOnly maps only x and keeps 5 as a pixel row; YOnly maps only y and keeps 5 as a pixel
    // column; None takes both as pixels.
    for (const Case &c : {Case{tlamBoth, mapped}, Case{tlamXOnly, QPoint(mapped.x(), 5)},
                          Case{tlamYOnly, QPoint(5, mapped.y())}, Case{tlamNone, QPoint(5, 5)}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        label->SetAttachToData(c.mode);
        EXPECT_EQ(chart.TextLabelAnchor(*label), c.anchor);
    }

    label->SetAttachToData(tlamNone);
    label->SetPosX(2.5);
    label->SetPosY(3.5);
    // Fractional pixel positions are rounded to even at halves: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(chart.TextLabelAnchor(*label), QPoint(2, 4));
}

// ---------------------------------------------------------------------------------------------
// Background description

TEST(BakGndImg, Defaults)
{
    const TBakGndImg background;
    // A new description has no file, stretches, draws no area, and spans -1 to 1 on both axes.
    EXPECT_TRUE(background.Name().isEmpty());
    EXPECT_FALSE(background.IncludePath());
    EXPECT_EQ(background.FillMode(), bfStretch);
    EXPECT_EQ(background.AreaMode(), bamNone);
    EXPECT_EQ(background.AreaColor(), 14540253);
    EXPECT_EQ(background.AreaLeft(), -1);
    EXPECT_EQ(background.AreaRight(), 1);
    EXPECT_EQ(background.AreaTop(), 1);
    EXPECT_EQ(background.AreaBottom(), -1);
}

TEST(BakGndImg, NameKeepsItsDirectoryOnlyWithIncludePath)
{
    TBakGndImg background;
    ChangeCounter changes(background);
    // Without IncludePath, SetName keeps only the file name part.
    background.SetName(QStringLiteral("/home/pupil/images/sky.bmp"));
    EXPECT_EQ(background.Name(), QStringLiteral("sky.bmp"));
    background.SetIncludePath(true);
    // Turning IncludePath on does not bring back the directory that was already cut off.
    EXPECT_EQ(background.Name(), QStringLiteral("sky.bmp"));
    background.SetName(QStringLiteral("/home/pupil/images/sea.bmp"));
    EXPECT_EQ(background.Name(), QStringLiteral("/home/pupil/images/sea.bmp"));
    background.SetIncludePath(false);
    // Turning IncludePath off cuts the stored path down to its file name; the four notifications
    // are the two names and the two switches.
    EXPECT_EQ(background.Name(), QStringLiteral("sea.bmp"));
    EXPECT_EQ(changes.count, 4);
}

TEST(BakGndImg, FileNamePartCutsAtLastSeparator)
{
    struct Case
    {
        const char *path;
        const char *name;
    };
    // FileNamePart cuts after the last slash or backslash, whichever comes later: a trailing
    // separator leaves an empty name, and a string with no separator comes back whole.
    for (const Case &c :
         {Case{"a/b/c.png", "c.png"}, Case{"plain.bmp", "plain.bmp"}, Case{"dir/", ""},
          Case{"C:\\img\\x.bmp", "x.bmp"}, Case{"mixed\\dir/y.bmp", "y.bmp"}, Case{"", ""}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(TBakGndImg::FileNamePart(QString::fromLatin1(c.path)), QLatin1String(c.name));
    }
}

TEST(BakGndImg, EverySetterNotifiesOnce)
{
    TBakGndImg background;
    ChangeCounter changes(background);
    // The last setter writes an empty name over an empty name and still notifies.
    const std::vector<std::function<void()>> setters = {
        [&] { background.SetFillMode(bfTile); },  [&] { background.SetAreaMode(bamRect); },
        [&] { background.SetAreaColor(clLime); }, [&] { background.SetAreaLeft(-3); },
        [&] { background.SetAreaRight(3); },      [&] { background.SetAreaTop(2); },
        [&] { background.SetAreaBottom(-2); },    [&] { background.SetName(QString()); },
    };
    for (size_t i = 0; i < setters.size(); ++i) {
        setters[i]();
        EXPECT_EQ(changes.count, static_cast<int>(i + 1)) << i;
    }
    EXPECT_EQ(background.FillMode(), bfTile);
    EXPECT_EQ(background.AreaMode(), bamRect);
    EXPECT_EQ(background.AreaBottom(), -2);
}

TEST_F(ChartAttachmentTest, AssignedBackgroundIsCopiedAndRepaints)
{
    chart.show();
    const int paints = chart.PaintCount();
    TBakGndImg given;
    given.SetAreaMode(bamVStripe);
    given.SetAreaLeft(500);
    TBakGndImg *own = chart.BackGroundImg();
    // As with the crosshair, the given description is copied into the chart's own object with one
    // repaint, and later changes to that object repaint again.
    chart.SetBackGroundImg(&given);
    EXPECT_EQ(chart.BackGroundImg(), own);
    EXPECT_EQ(own->AreaMode(), bamVStripe);
    EXPECT_EQ(own->AreaLeft(), 500);
    EXPECT_EQ(chart.PaintCount(), paints + 1);
    own->SetAreaRight(600);
    EXPECT_EQ(chart.PaintCount(), paints + 2);
}

} // namespace
