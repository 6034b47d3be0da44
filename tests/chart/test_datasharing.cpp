// Charts sharing one display list: joining, the three refusals with their messages, leaving,
// the group repaint of UpdateChart, and destroying a member of a group.
#include "chart/VEX_didazi.h"

#include <QStringList>
#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Six charts, each shown, with all their information messages gathered into one list, so a test
// can check exactly what a refusal said.
class Group : public ::testing::Test
{
protected:
    static constexpr int Count = 6;
    // Each chart is held by its own pointer so that a test can destroy a single member with reset.
    std::array<std::unique_ptr<TDIdazi>, Count> charts;
    QStringList messages;

    void SetUp() override
    {
        for (auto &chart : charts) {
            chart = std::make_unique<TDIdazi>();
            chart->InformationMessage = [this](const QString &text) { messages << text; };
            chart->show();
        }
    }

    // C dereferences without a check, so it must not be called for a chart that has been reset.
    TDIdazi &C(int i) { return *charts[static_cast<size_t>(i)]; }

    // Users lists the owner's users in index order, so the comparisons check order as well as
    // membership.
    std::vector<TCustomDIdazi *> Users(int owner)
    {
        std::vector<TCustomDIdazi *> users;
        for (int i = 0; i < C(owner).DataUserCount(); ++i)
            users.push_back(C(owner).DataUser(i));
        return users;
    }
};

} // namespace

TEST_F(Group, JoiningSharesTheListBothWays)
{
    C(0).MoveToPoint(0.1, 0.1);
    // The user sees the item the owner already had, and its own append raises the owner's count to
    // 2: both read one display list object.
    C(1).SetUseDataOf(&C(0));
    EXPECT_EQ(C(1).UseDataOf(), &C(0));
    EXPECT_EQ(Users(0), std::vector<TCustomDIdazi *>{&C(1)});
    EXPECT_EQ(C(1).ItemCount(), 1);
    C(1).LineToPoint(0.5, 0.5);
    EXPECT_EQ(C(0).ItemCount(), 2);
    EXPECT_EQ(&C(0).DisplayList(), &C(1).DisplayList());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Group, RefusalsShowAMessageAndChangeNothing)
{
    C(1).SetUseDataOf(&C(0));
    for (int i = 2; i <= 4; ++i)
        C(i).SetUseDataOf(&C(0));
    ASSERT_EQ(C(0).DataUserCount(), 4);

    struct Case
    {
        const char *name;
        int chart;
        int target;
        const char *message;
    };
    // The four refusals are: sharing with itself; an owner that has users trying to use other
    // data; a fifth user; and a fifth user joining through a user, which is sent to the full
    // owner.
    const Case cases[] = {
        {"myself", 5, 5, "DIdazi: Cannot share data with myself"},
        {"owner of users", 0, 5,
         "DIdazi: Cannot use foreign data. Other DIdazis are using my own data."},
        {"fifth user", 5, 0, "DIdazi: Max. number of data shares exceeded"},
        {"fifth user through a user", 5, 2, "DIdazi: Max. number of data shares exceeded"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const int paints = C(c.chart).PaintCount();
        C(c.chart).SetUseDataOf(&C(c.target));
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(C(c.chart).UseDataOf(), nullptr);
        EXPECT_EQ(C(0).DataUserCount(), 4);
        // A refusal leaves the link, the owner's user count and the chart's paint count unchanged.
        EXPECT_EQ(C(c.chart).PaintCount(), paints);
    }
}

TEST_F(Group, JoiningAUserJoinsItsOwner)
{
    C(1).SetUseDataOf(&C(0));
    // Joining a user joins that user's owner instead, so a user never gains users of its own.
    C(2).SetUseDataOf(&C(1));
    EXPECT_EQ(C(2).UseDataOf(), &C(0));
    EXPECT_EQ(Users(0), (std::vector<TCustomDIdazi *>{&C(1), &C(2)}));
    EXPECT_EQ(C(1).DataUserCount(), 0);
    // Setting the same owner again changes nothing, not even the order.
    C(1).SetUseDataOf(&C(2));
    EXPECT_EQ(Users(0), (std::vector<TCustomDIdazi *>{&C(1), &C(2)}));
}

TEST_F(Group, LeavingPacksTheUsersAndKeepsTheItems)
{
    for (int i = 1; i <= 3; ++i)
        C(i).SetUseDataOf(&C(0));
    C(0).MoveToPoint(0.2, 0.2);
    C(0).LineToPoint(0.8, 0.8);
    // Leaving closes the gap in the user list and keeps a copy of the two items; from then on,
    // appends and clears on either side stay separate.
    C(2).SetUseDataOf(nullptr);
    EXPECT_EQ(Users(0), (std::vector<TCustomDIdazi *>{&C(1), &C(3)}));
    EXPECT_EQ(C(2).UseDataOf(), nullptr);
    EXPECT_EQ(C(2).ItemCount(), 2);
    // The chart that left no longer changes the group's list, nor the group its list.
    C(2).LineToPoint(0.1, 0.9);
    C(0).ClearItems();
    EXPECT_EQ(C(2).ItemCount(), 3);
    EXPECT_EQ(C(1).ItemCount(), 0);

    // Moving to another owner leaves the first group.
    C(3).SetUseDataOf(&C(4));
    EXPECT_EQ(Users(0), std::vector<TCustomDIdazi *>{&C(1)});
    EXPECT_EQ(Users(4), std::vector<TCustomDIdazi *>{&C(3)});
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Group, UpdateChartRepaintsTheWholeGroupEvenWhenHidden)
{
    C(1).SetUseDataOf(&C(0));
    C(2).SetUseDataOf(&C(0));
    C(1).hide();
    std::array<int, 3> before{};
    for (int i = 0; i < 3; ++i)
        before[static_cast<size_t>(i)] = C(i).PaintCount();
    C(1).MoveToPoint(0, 0.5);
    C(1).LineToPoint(1, 0.5);
    // UpdateChart on the hidden user repaints the owner and the other user once each but not the
    // hidden chart itself.
    C(1).UpdateChart();
    EXPECT_EQ(C(0).PaintCount(), before[0] + 1);
    EXPECT_EQ(C(2).PaintCount(), before[2] + 1);
    EXPECT_EQ(C(1).PaintCount(), before[1]);
    // The owner's picture shows the line the hidden user appended.
    const int y = C(0).DataToPixel(1, 0, 0.5).y();
    EXPECT_EQ(PixelToColor(C(0).ScreenImage().pixel(150, y)), clBlack);
    EXPECT_EQ(PixelToColor(C(2).ScreenImage().pixel(150, y)), clBlack);
}

TEST_F(Group, DestroyingAMemberLeavesTheOthersWorking)
{
    C(1).SetUseDataOf(&C(0));
    C(2).SetUseDataOf(&C(0));
    C(0).MoveToPoint(0.2, 0.2);

    // Destroying a user removes it from its owner's list, and the owner keeps serving the others.
    charts[1].reset(); // a user goes
    EXPECT_EQ(Users(0), std::vector<TCustomDIdazi *>{&C(2)});
    C(0).LineToPoint(0.4, 0.4);
    C(0).UpdateChart();
    EXPECT_EQ(C(2).ItemCount(), 2);

    // Destroying the owner leaves the remaining user on its own, with the items it had, free to
    // append and to join another group.
    charts[0].reset(); // the owner goes
    EXPECT_EQ(C(2).UseDataOf(), nullptr);
    EXPECT_EQ(C(2).ItemCount(), 2);
    C(2).LineToPoint(0.6, 0.6);
    C(2).UpdateChart();
    EXPECT_EQ(C(2).ItemCount(), 3);
    // It can join another group afterwards.
    C(2).SetUseDataOf(&C(3));
    EXPECT_EQ(C(2).UseDataOf(), &C(3));
    EXPECT_TRUE(messages.isEmpty());
}
