// The chart's picture as the control shows it: a new chart, the full repaint and the data-only
// refresh, grid, background image, crosshairs, text labels and shadow, read back from the
// image the screen receives.
#include "chart/VEX_didazi.h"
#include "tests/support/PictureSupport.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr TColor Data = clRed;

class ShownChart : public ::testing::Test
{
protected:
    TDIdazi chart;

    void SetUp() override
    {
        chart.show();
        ASSERT_FALSE(chart.PaintLocked());
    }

    TColor Screen(int x, int y) const { return PixelToColor(chart.ScreenImage().pixel(x, y)); }
    TColor Wind() const { return ColorToRGB(chart.WindColor()); }

    // Pixels of the screen image inside the rectangle that differ from the colour.
    int CountOther(const QRect &r, TColor color) const
    {
        return CountInk(chart.ScreenImage(), ColorToPixel(ColorToRGB(color)), r);
    }
    int CountColor(const QRect &r, TColor color) const
    {
        return ::CountColor(chart.ScreenImage(), ColorToPixel(ColorToRGB(color)), r);
    }

    // A vertical segment in data units of layer 1.
    void AddVertical(double x, double y1, double y2, TColor color = Data)
    {
        chart.SetDataColor(color);
        chart.MoveToPoint(x, y1);
        chart.LineToPoint(x, y2);
    }
};

} // namespace

TEST_F(ShownChart, NewChartShowsFrameAndLayerOneAxesOnly)
{
    ASSERT_EQ(chart.ScreenImage().size(), QSize(280, 200));
    EXPECT_EQ(chart.width(), 280);
    EXPECT_EQ(chart.height(), 200);
    // The data area runs from (50, 20) to (260, 160); its frame is black, its inside white.
    for (QPoint p : {QPoint(50, 20), QPoint(260, 20), QPoint(260, 160), QPoint(50, 160),
                     QPoint(150, 20), QPoint(50, 90)}) {
        SCOPED_TRACE(p.x() * 1000 + p.y());
        EXPECT_EQ(Screen(p.x(), p.y()), clBlack);
    }
    EXPECT_EQ(CountOther(QRect(QPoint(51, 21), QPoint(259, 159)), clWhite), 0);
    // The x axis of layer 1 below the data area, the y axis of layer 1 left of it.
    EXPECT_GT(CountOther(QRect(QPoint(45, 161), QPoint(265, 199)), Wind()), 20);
    EXPECT_GT(CountOther(QRect(QPoint(0, 15), QPoint(49, 165)), Wind()), 20);
    // Nothing else: no caption, no axes above or right of the data area (the last x label
    // reaches a little beyond the data area's right edge, below it).
    EXPECT_EQ(CountOther(QRect(QPoint(60, 0), QPoint(279, 10)), Wind()), 0);
    EXPECT_EQ(CountOther(QRect(QPoint(262, 0), QPoint(279, 165)), Wind()), 0);
}

TEST_F(ShownChart, EmptyListRendersBackgroundAndFrameAndFiresTheEventsOnce)
{
    int before = 0;
    int after = 0;
    QPoint origin;
    chart.OnBeforeRenderData = [&](QObject *sender, TCanvas *&, int top, int left) {
        EXPECT_EQ(sender, &chart);
        origin = QPoint(left, top);
        ++before;
    };
    chart.OnDataRendered = [&](QObject *, TCanvas *&, int, int) { ++after; };
    chart.ClearItems();
    chart.UpdateChart();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(origin, QPoint(50, 20));
    EXPECT_EQ(CountOther(QRect(QPoint(51, 21), QPoint(259, 159)), clWhite), 0);
    EXPECT_EQ(Screen(50, 20), clBlack);
}

TEST_F(ShownChart, DataRefreshRedrawsTheDataAreaOnly)
{
    int scalePaints = 0;
    chart.OnScalesRendered = [&](QObject *, TCanvas *&, int, int) { ++scalePaints; };
    chart.SetViewRange(1, 0, 0, 100, 1);
    ASSERT_EQ(scalePaints, 1);
    const int paints = chart.PaintCount();

    AddVertical(50, 0.25, 0.75);
    const QPoint top = chart.DataToPixel(1, 50, 0.75);
    const QPoint bottom = chart.DataToPixel(1, 50, 0.25);
    EXPECT_EQ(Screen(top.x(), (top.y() + bottom.y()) / 2), clWhite) << "appending draws nothing";

    chart.UpdateChart();
    EXPECT_EQ(scalePaints, 1);
    EXPECT_EQ(chart.PaintCount(), paints);
    // The segment from the lower point up to (not including) the upper one.
    EXPECT_EQ(CountColor(QRect(top.x(), 21, 1, 139), Data), bottom.y() - top.y());
    EXPECT_EQ(Screen(top.x(), bottom.y()), Data);
    EXPECT_EQ(Screen(top.x(), top.y()), clWhite);

    // ClearItems repaints only the data bitmap; the screen keeps its picture until UpdateChart.
    chart.ClearItems();
    EXPECT_EQ(Screen(top.x(), bottom.y()), Data);
    EXPECT_EQ(chart.DataBitmap().Canvas().Pixel(top.x() - 50, bottom.y() - 20), clWhite);
    chart.UpdateChart();
    EXPECT_EQ(Screen(top.x(), bottom.y()), clWhite);
}

TEST_F(ShownChart, LineToWithoutMoveStartsAtTheDataAreaCorner)
{
    chart.SetViewRange(1, 0, 0, 210, 140);
    chart.LineToPoint(210, 0); // to the lower right corner
    chart.UpdateChart();
    EXPECT_EQ(Screen(51, 21), clBlack);
    EXPECT_EQ(Screen(155, 90), clBlack);
}

TEST_F(ShownChart, HiddenClassesAndLayersAreNotDrawn)
{
    chart.SetViewRange(0, 0, 0, 100, 1);
    chart.SetClassDefault(7);
    AddVertical(30, 0.2, 0.8);
    chart.SetClassDefault(0);
    chart.SetCurrentLayer(2);
    AddVertical(60, 0.2, 0.8, clBlue);
    chart.SetClassVisible(7, false);
    chart.SetLayerVisible(2, false);
    chart.UpdateChart();
    EXPECT_EQ(CountOther(QRect(QPoint(51, 21), QPoint(259, 159)), clWhite), 0);
    chart.SetLayerVisible(2, true);
    chart.UpdateChart();
    EXPECT_EQ(CountColor(QRect(QPoint(51, 21), QPoint(259, 159)), clBlue),
              chart.DataToPixel(2, 60, 0.2).y() - chart.DataToPixel(2, 60, 0.8).y());
}

// ---------------------------------------------------------------------------------------------
// Grid

TEST_F(ShownChart, LineGridAtTheXScaleTicksWithoutTheUpperEnd)
{
    chart.SetViewRange(1, 0, 0, 100, 1);
    chart.SetGridColor(clGreen);
    chart.SetGridStyle(gsVertLines);
    const std::vector<double> ticks = chart.XAxis(1).TickPositions();
    ASSERT_GE(ticks.size(), 3u);
    int lines = 0;
    for (double tick : ticks) {
        const int x = chart.DataToPixel(1, tick, 0).x();
        SCOPED_TRACE(x);
        if (tick <= 0 || tick >= 100) {
            EXPECT_EQ(Screen(x, 90), clBlack) << "the frame lies on the range ends";
        } else {
            EXPECT_EQ(Screen(x, 90), clGreen);
            ++lines;
        }
    }
    EXPECT_GE(lines, 1);
    EXPECT_EQ(CountColor(QRect(QPoint(51, 90), QPoint(259, 90)), clGreen), lines);
}

TEST_F(ShownChart, LogarithmicDecadeGrid)
{
    chart.SetViewRange(1, 1, 0, 1000, 1);
    chart.Scale1X()->SetLogarithmic(true);
    ASSERT_TRUE(chart.Scale1X()->Logarithmic());
    chart.SetGridColor(clGreen);
    chart.SetGridDx(-1);
    chart.SetGridStyle(gsVertLines);
    for (double x : {10.0, 100.0})
        EXPECT_EQ(Screen(chart.DataToPixel(1, x, 0).x(), 90), clGreen) << x;
    EXPECT_EQ(chart.DataToPixel(1, 1, 0).x(), 50);
    EXPECT_EQ(CountColor(QRect(QPoint(51, 90), QPoint(259, 90)), clGreen), 2);
}

// ---------------------------------------------------------------------------------------------
// Background image and area band

TEST_F(ShownChart, MissingBackgroundImageLeavesChartColorAndClearsTheName)
{
    chart.SetChartColor(clYellow);
    chart.BackGroundImg()->SetName("/no/such/dir/lumera_missing.bmp");
    EXPECT_TRUE(chart.BackGroundImg()->Name().isEmpty());
    EXPECT_EQ(CountOther(QRect(QPoint(51, 21), QPoint(259, 159)), clYellow), 0);
    EXPECT_EQ(Screen(50, 20), clBlack);
}

TEST_F(ShownChart, BackgroundImageStretchedOverTheDataArea)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, ColorToPixel(clBlue));
    image.setPixel(1, 0, ColorToPixel(clLime));
    const QString path = dir.filePath("band.png");
    ASSERT_TRUE(image.save(path));
    chart.BackGroundImg()->SetIncludePath(true);
    chart.BackGroundImg()->SetFillMode(bfStretch);
    chart.BackGroundImg()->SetName(path);
    EXPECT_EQ(chart.BackGroundImg()->Name(), path);
    EXPECT_EQ(Screen(60, 90), clBlue);
    EXPECT_EQ(Screen(250, 90), clLime);
}

TEST_F(ShownChart, AreaBandInLayerOneUnits)
{
    chart.SetViewRange(1, 0, 0, 100, 1);
    chart.BackGroundImg()->SetAreaColor(clAqua);
    chart.BackGroundImg()->SetAreaLeft(20);
    chart.BackGroundImg()->SetAreaRight(40);
    chart.BackGroundImg()->SetAreaMode(bamVStripe);
    const int left = chart.DataToPixel(1, 20, 0).x();
    const int right = chart.DataToPixel(1, 40, 0).x();
    EXPECT_EQ(CountColor(QRect(QPoint(51, 90), QPoint(259, 90)), clAqua), right - left);
    EXPECT_EQ(Screen(left, 90), clAqua);
    EXPECT_EQ(Screen(right, 90), clWhite);
}

// ---------------------------------------------------------------------------------------------
// Crosshairs, text labels, caption, shadow

TEST_F(ShownChart, CrossHairsInsideButNotOnTheDataAreaEdge)
{
    chart.SetViewRange(1, 0, 0, 100, 1);
    TCrossHair *crossHair = chart.CrossHair1();
    crossHair->SetColor(clFuchsia);
    crossHair->SetPosX(0); // on the left edge: no vertical line
    crossHair->SetPosY(0.5);
    crossHair->SetMode(chBoth);
    const int y = chart.DataToPixel(1, 0, 0.5).y();
    EXPECT_EQ(CountColor(QRect(QPoint(0, 0), QPoint(279, 199)), clFuchsia), 260 - 51);
    EXPECT_EQ(Screen(100, y), clFuchsia);
    EXPECT_EQ(Screen(50, y), clBlack);

    crossHair->SetPosX(50);
    const int x = chart.DataToPixel(1, 50, 0).x();
    EXPECT_EQ(Screen(x, 40), clFuchsia);

    // The data-only refresh draws them into the data bitmap.
    chart.UpdateChart();
    EXPECT_EQ(Screen(x, 40), clFuchsia);
    EXPECT_EQ(chart.DataBitmap().Canvas().Pixel(x - 50, 40 - 20), clFuchsia);
}

TEST_F(ShownChart, TextLabelInPixelsWithABox)
{
    TTextLabel *label = chart.TextLabels(1);
    label->SetAttachToData(tlamNone);
    label->SetPosX(150);
    label->SetPosY(100);
    label->SetAlignment(taLeftJustify);
    label->SetColorBorder(clRed);
    label->SetCaption("He");
    label->SetMode(tlBox);
    EXPECT_EQ(CountColor(QRect(0, 0, 280, 200), clRed), 0) << "not visible yet";
    label->SetVisible(true);
    // The box's bottom-left corner lies at (x - 4, y + 1).
    EXPECT_EQ(Screen(146, 101), clRed);
    EXPECT_EQ(Screen(145, 101), clWhite);
    EXPECT_EQ(Screen(146, 102), clWhite);
}

TEST_F(ShownChart, CaptionAtTheTopRightOfTheDataArea)
{
    chart.SetCaption("Helium");
    const QRect ink = [&] {
        QRect box;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 280; ++x)
                if (Screen(x, y) != Wind())
                    box |= QRect(x, y, 1, 1);
        return box;
    }();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.right(), 260);
    EXPECT_GE(ink.right(), 255);
    EXPECT_GE(ink.top(), 4); // CaptionPosY -16 from the data area's top
}

TEST_F(ShownChart, ShadowStylesOnTheControl)
{
    chart.SetShadowColor(clMaroon);
    chart.SetShadowWidth(8);
    EXPECT_EQ(Screen(275, 100), clMaroon);
    EXPECT_EQ(Screen(279, 100), clMaroon);
    EXPECT_EQ(Screen(0, 0), clBlack);
    chart.SetShadowStyle(ssBox);
    EXPECT_EQ(Screen(279, 100), clBlack);
    EXPECT_EQ(Screen(275, 100), clMaroon);
    chart.SetShadowWidth(0);
    EXPECT_EQ(Screen(279, 100), Wind());
    EXPECT_EQ(Screen(0, 0), Wind());
}

TEST_F(ShownChart, ScaleTickEventsArePassedOnWithTheChartAsSender)
{
    std::vector<double> ticks;
    chart.OnScaleTickDrawn = [&](QObject *sender, TCanvas *&canvas, TScaleType, double position,
                                 int, int) {
        EXPECT_EQ(sender, &chart);
        EXPECT_EQ(canvas, &chart.ControlBitmap().Canvas());
        ticks.push_back(position);
    };
    chart.Paint();
    EXPECT_FALSE(ticks.empty());
    const int first = static_cast<int>(ticks.size());
    ticks.clear();
    chart.UpdateChart(); // the data-only refresh leaves the scales alone
    EXPECT_TRUE(ticks.empty());
    chart.Paint();
    EXPECT_EQ(static_cast<int>(ticks.size()), first);
}

TEST_F(ShownChart, DataAreaWithoutRoomLeavesTheRestOfThePicture)
{
    int rendered = 0;
    chart.OnDataRendered = [&](QObject *, TCanvas *&, int, int) { ++rendered; };
    chart.CrossHair1()->SetMode(chBoth);
    chart.SetMarginTop(500); // margins take any value
    EXPECT_EQ(chart.DataBitmap().Height(), 0);
    EXPECT_GE(rendered, 1);
    // The rest of the picture is still drawn: the y axis of layer 1 left of where the data
    // area would be.
    EXPECT_GT(CountOther(QRect(QPoint(0, 0), QPoint(49, 199)), Wind()), 20);
    // A crossing line in red over the whole range, on a picture that has no red yet, reaches
    // no pixel of the screen.
    const QImage before = chart.ScreenImage().copy();
    ASSERT_EQ(CountColor(QRect(0, 0, 280, 200), clRed), 0);
    chart.SetDataColor(clRed);
    chart.MoveToPoint(0, 0);
    chart.LineToPoint(1, 1);
    chart.UpdateChart();
    EXPECT_EQ(CountColor(QRect(0, 0, 280, 200), clRed), 0);
    EXPECT_EQ(chart.ScreenImage(), before);
}

// An event that moves the data area while the picture is drawn (without a repaint of its own)
// leaves no stale pixels where the old data area was: the surroundings show there.
TEST_F(ShownChart, LayoutChangedDuringThePictureLeavesNoStalePixels)
{
    AddVertical(0.5, 0.2, 0.8);
    chart.SetMarginLeft(30);
    chart.Paint();
    chart.Paint();
    chart.SetAutoRedraw(false);
    bool moved = false;
    chart.OnBeforeRenderData = [&](QObject *, TCanvas *&, int, int) {
        if (!moved) {
            moved = true;
            chart.SetMarginLeft(70);
        }
    };
    chart.Paint();
    ASSERT_TRUE(moved);
    // Left of the new data area, inside the rows of the old one, the picture is the one of a
    // chart laid out like that from the start (the background and the y axis).
    TDIdazi fresh;
    fresh.show();
    fresh.SetMarginLeft(70);
    fresh.Paint();
    const QRect uncovered(QPoint(31, 40), QPoint(60, 140));
    EXPECT_EQ(chart.ControlBitmap().Image().copy(uncovered),
              fresh.ControlBitmap().Image().copy(uncovered));
    EXPECT_GT(::CountColor(chart.ControlBitmap().Image(), ColorToPixel(Wind()), uncovered), 0);
}
