// The chart's display list: growth, the drawing state copied into items, clearing, showing the
// list, and one list shared by the charts of a data-sharing group.
#include "chart/VEX_didazi.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A chart whose data-group membership can be set directly (the UseDataOf setter adds its
// checks and messages on top of these).
class GroupChart : public TDIdazi
{
public:
    using TDIdazi::JoinDataGroup;
    using TDIdazi::LeaveDataGroup;
};

class DisplayListTest : public ::testing::Test
{
protected:
    TDIdazi chart;

    void AppendLines(int count)
    {
        for (int i = 0; i < count; ++i)
            chart.LineToPoint(i, -i);
    }
};

TEST_F(DisplayListTest, NewChartHasEmptyListAndInitialDrawingState)
{
    EXPECT_EQ(chart.ItemCount(), 0);
    EXPECT_EQ(chart.AllocatedLength(), 0);
    EXPECT_EQ(chart.AllocSize(), 1000);
    EXPECT_EQ(chart.DataColor(), clBlack);
    EXPECT_EQ(chart.FillColor(), 12632256);
    EXPECT_EQ(chart.PenStyle(), psSolid);
    EXPECT_EQ(chart.LineWidth(), 1);
    EXPECT_EQ(chart.ClassDefault(), 0);
    EXPECT_EQ(chart.CurrentLayer(), 1);
    for (int c = 0; c < TCustomDIdazi::ClassCount; ++c)
        EXPECT_TRUE(chart.ClassVisible(c)) << c;
    for (int layer = 1; layer <= TCustomDIdazi::LayerCount; ++layer)
        EXPECT_TRUE(chart.LayerVisible(layer)) << layer;
}

struct GrowthCase
{
    int allocSize;
    int appended;
    int allocated;
};

class DisplayListGrowth : public ::testing::TestWithParam<GrowthCase>
{
};

TEST_P(DisplayListGrowth, StorageGrowsInStepsOfAllocSize)
{
    const GrowthCase c = GetParam();
    TDIdazi chart;
    chart.SetAllocSize(c.allocSize);
    for (int i = 0; i < c.appended; ++i)
        chart.MoveToPoint(i, 2.0 * i);
    EXPECT_EQ(chart.ItemCount(), c.appended);
    EXPECT_EQ(chart.AllocatedLength(), c.allocated);
    // Growing keeps the items already there, in order.
    for (int i = 0; i < c.appended; ++i) {
        ASSERT_EQ(chart.Item(i).X1, i);
        ASSERT_EQ(chart.Item(i).Y1, 2.0 * i);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, DisplayListGrowth,
                         ::testing::Values(GrowthCase{1000, 1, 1000}, GrowthCase{1000, 1000, 1000},
                                           GrowthCase{1000, 1001, 2000}, GrowthCase{3, 3, 3},
                                           GrowthCase{3, 4, 6}, GrowthCase{3, 7, 9},
                                           GrowthCase{1, 5, 5}),
                         [](const ::testing::TestParamInfo<GrowthCase> &info) {
                             return "Alloc" + std::to_string(info.param.allocSize) + "Append" +
                                    std::to_string(info.param.appended);
                         });

TEST_F(DisplayListTest, AllocSizeKeepsOnlyValuesFromOneToOneMillion)
{
    struct Case
    {
        int value;
        int expected;
    };
    const Case cases[] = {{0, 1000}, {-5, 1000},         {1000001, 1000},
                          {1, 1},    {1000000, 1000000}, {250, 250}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        chart.SetAllocSize(1000);
        chart.SetAllocSize(c.value);
        EXPECT_EQ(chart.AllocSize(), c.expected);
    }
}

TEST_F(DisplayListTest, MoveToPointCopiesDrawingStateWithoutFill)
{
    chart.SetDataColor(clRed);
    chart.SetFillColor(clLime);
    chart.SetPenStyle(psDash);
    chart.SetLineWidth(3);
    chart.SetClassDefault(7);
    chart.SetCurrentLayer(5);
    chart.MoveToPoint(1.5, -2.5);

    const TDisplayItem &item = chart.Item(0);
    EXPECT_EQ(item.Kind, ikMoveTo);
    EXPECT_EQ(item.X1, 1.5);
    EXPECT_EQ(item.Y1, -2.5);
    EXPECT_EQ(item.Color, clRed);
    EXPECT_EQ(item.FillColor, 0);
    EXPECT_EQ(item.PenStyle, psDash);
    EXPECT_EQ(item.LineWidth, 3);
    EXPECT_EQ(item.Class, 7);
    EXPECT_EQ(item.Layer, 5);
}

TEST_F(DisplayListTest, LineToPointCopiesDrawingStateWithFill)
{
    chart.SetDataColor(clNavy);
    chart.SetFillColor(clLime);
    chart.SetPenStyle(psDot);
    chart.SetLineWidth(2);
    chart.SetClassDefault(9);
    chart.SetCurrentLayer(16);
    chart.LineToPoint(3, 4);

    const TDisplayItem &item = chart.Item(0);
    EXPECT_EQ(item.Kind, ikLineTo);
    EXPECT_EQ(item.X1, 3);
    EXPECT_EQ(item.Y1, 4);
    EXPECT_EQ(item.Color, clNavy);
    EXPECT_EQ(item.FillColor, clLime);
    EXPECT_EQ(item.PenStyle, psDot);
    EXPECT_EQ(item.LineWidth, 2);
    EXPECT_EQ(item.Class, 9);
    EXPECT_EQ(item.Layer, 16);
}

TEST_F(DisplayListTest, LaterStateChangesLeaveAppendedItemsAlone)
{
    chart.SetDataColor(clRed);
    chart.LineToPoint(1, 1);
    chart.SetDataColor(clBlue);
    chart.SetFillColor(clYellow);
    chart.LineToPoint(2, 2);

    EXPECT_EQ(chart.Item(0).Color, clRed);
    EXPECT_EQ(chart.Item(0).FillColor, clSilver);
    EXPECT_EQ(chart.Item(1).Color, clBlue);
    EXPECT_EQ(chart.Item(1).FillColor, clYellow);
}

TEST_F(DisplayListTest, ClassDefaultIgnoresReservedClass)
{
    chart.SetClassDefault(254);
    chart.SetClassDefault(255);
    EXPECT_EQ(chart.ClassDefault(), 254);
}

TEST_F(DisplayListTest, CurrentLayerAndVisibilityTablesIgnoreNumbersOutsideTheirRange)
{
    chart.SetCurrentLayer(3);
    chart.SetCurrentLayer(0);
    chart.SetCurrentLayer(17);
    EXPECT_EQ(chart.CurrentLayer(), 3);

    chart.SetLayerVisible(2, false);
    chart.SetLayerVisible(17, false);
    EXPECT_FALSE(chart.LayerVisible(2));
    EXPECT_TRUE(chart.LayerVisible(16));
    EXPECT_FALSE(chart.LayerVisible(0));

    chart.SetClassVisible(200, false);
    chart.SetClassVisible(256, false);
    EXPECT_FALSE(chart.ClassVisible(200));
    EXPECT_TRUE(chart.ClassVisible(255));
}

TEST_F(DisplayListTest, ClearItemsEmptiesListAndReleasesStorage)
{
    AppendLines(5);
    chart.ClearItems();
    EXPECT_EQ(chart.ItemCount(), 0);
    EXPECT_EQ(chart.AllocatedLength(), 0);
    chart.MoveToPoint(7, 8);
    EXPECT_EQ(chart.ItemCount(), 1);
    EXPECT_EQ(chart.Item(0).X1, 7);
}

TEST_F(DisplayListTest, ClearItemsDoesNotRepaint)
{
    chart.show();
    AppendLines(3);
    const int paints = chart.PaintCount();
    const int refreshes = chart.DataRefreshCount();
    chart.ClearItems();
    EXPECT_EQ(chart.PaintCount(), paints);
    EXPECT_EQ(chart.DataRefreshCount(), refreshes);
}

TEST_F(DisplayListTest, UpdateChartRefreshesDataAreaWhenAutoRedrawIsOn)
{
    chart.show();
    const int paints = chart.PaintCount();
    chart.UpdateChart();
    EXPECT_EQ(chart.DataRefreshCount(), 1);
    EXPECT_EQ(chart.PaintCount(), paints);
}

TEST_F(DisplayListTest, UpdateChartRepaintsWholeChartWhenAutoRedrawIsOff)
{
    chart.show();
    chart.SetAutoRedraw(false);
    const int paints = chart.PaintCount();
    chart.UpdateChart();
    EXPECT_EQ(chart.DataRefreshCount(), 0);
    EXPECT_EQ(chart.PaintCount(), paints + 1);
}

// ---------------------------------------------------------------------------------------------
// Data-sharing groups

class DataGroupTest : public ::testing::Test
{
protected:
    GroupChart owner;
    GroupChart first;
    GroupChart second;

    void SetUp() override
    {
        first.JoinDataGroup(&owner);
        second.JoinDataGroup(&owner);
    }

    void ExpectSameList(const TCustomDIdazi &a, const TCustomDIdazi &b)
    {
        EXPECT_EQ(&a.DisplayList(), &b.DisplayList());
        EXPECT_EQ(a.ItemCount(), b.ItemCount());
    }
};

TEST_F(DataGroupTest, JoiningTakesOwnersListAndRegistersUser)
{
    EXPECT_EQ(first.UseDataOf(), &owner);
    ASSERT_EQ(owner.DataUserCount(), 2);
    EXPECT_EQ(owner.DataUser(0), &first);
    EXPECT_EQ(owner.DataUser(1), &second);
    ExpectSameList(owner, first);
}

TEST_F(DataGroupTest, ItemsAppendedByAnyMemberReachTheWholeGroup)
{
    owner.MoveToPoint(1, 1);
    first.LineToPoint(2, 2);
    second.LineToPoint(3, 3);
    for (const TCustomDIdazi *chart : {&owner, &first, &second}) {
        ASSERT_EQ(chart->ItemCount(), 3);
        EXPECT_EQ(chart->Item(2).X1, 3);
    }
    ExpectSameList(owner, second);
}

TEST_F(DataGroupTest, ClearItemsOfAUserEmptiesTheGroup)
{
    owner.LineToPoint(1, 1);
    second.ClearItems();
    EXPECT_EQ(owner.ItemCount(), 0);
    EXPECT_EQ(first.ItemCount(), 0);
    first.LineToPoint(5, 5);
    ExpectSameList(owner, second);
}

TEST_F(DataGroupTest, LeavingKeepsItemsButStopsSharing)
{
    owner.LineToPoint(1, 1);
    first.LeaveDataGroup();
    EXPECT_EQ(first.UseDataOf(), nullptr);
    ASSERT_EQ(owner.DataUserCount(), 1);
    EXPECT_EQ(owner.DataUser(0), &second);
    EXPECT_EQ(first.ItemCount(), 1);

    first.LineToPoint(2, 2);
    owner.LineToPoint(3, 3);
    EXPECT_EQ(first.ItemCount(), 2);
    EXPECT_EQ(first.Item(1).X1, 2);
    EXPECT_EQ(owner.ItemCount(), 2);
    EXPECT_EQ(owner.Item(1).X1, 3);
}

TEST_F(DataGroupTest, RemovingTheMiddleUserKeepsTheOthersPacked)
{
    GroupChart third;
    third.JoinDataGroup(&owner);
    second.LeaveDataGroup();
    ASSERT_EQ(owner.DataUserCount(), 2);
    EXPECT_EQ(owner.DataUser(0), &first);
    EXPECT_EQ(owner.DataUser(1), &third);
}

TEST_F(DataGroupTest, DestroyedUserLeavesTheGroup)
{
    {
        GroupChart passing;
        passing.JoinDataGroup(&owner);
        EXPECT_EQ(owner.DataUserCount(), 3);
    }
    EXPECT_EQ(owner.DataUserCount(), 2);
    owner.LineToPoint(1, 1);
    ExpectSameList(owner, first);
}

TEST(DataGroupLifetime, UsersOfADestroyedOwnerKeepTheirItemsAndEachOthersPictureAlone)
{
    GroupChart first;
    GroupChart second;
    {
        GroupChart owner;
        first.JoinDataGroup(&owner);
        second.JoinDataGroup(&owner);
        owner.LineToPoint(1, 1);
    }
    EXPECT_EQ(first.UseDataOf(), nullptr);
    EXPECT_EQ(first.ItemCount(), 1);
    first.LineToPoint(2, 2);
    EXPECT_EQ(first.ItemCount(), 2);
    EXPECT_EQ(second.ItemCount(), 1);
}

TEST_F(DataGroupTest, UpdateChartOfHiddenUserDrawsNothingButRepaintsTheGroup)
{
    owner.show();
    first.show();
    second.hide();
    const int ownerPaints = owner.PaintCount();
    const int firstPaints = first.PaintCount();
    second.LineToPoint(1, 1);
    second.UpdateChart();

    EXPECT_EQ(second.DataRefreshCount(), 0);
    EXPECT_EQ(second.PaintCount(), 0);
    EXPECT_EQ(owner.PaintCount(), ownerPaints + 1);
    EXPECT_EQ(first.PaintCount(), firstPaints + 1);
}

TEST_F(DataGroupTest, UpdateChartOfOwnerRepaintsItsUsers)
{
    owner.show();
    first.show();
    second.show();
    const int firstPaints = first.PaintCount();
    const int secondPaints = second.PaintCount();
    owner.UpdateChart();
    EXPECT_EQ(owner.DataRefreshCount(), 1);
    EXPECT_EQ(first.PaintCount(), firstPaints + 1);
    EXPECT_EQ(second.PaintCount(), secondPaints + 1);
}

} // namespace
