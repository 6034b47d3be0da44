// The thin controls that publish their items and lines as properties.
#include "platform/Controls.h"

#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QStringList Elements = {"Hydrogen", "Helium", "Lithium"};

TEST(ComboBox, ItemsPropertyReadsAndWritesTheList)
{
    TComboBox box;
    EXPECT_FALSE(box.isEditable()) << "a drop-down list without free text";
    EXPECT_TRUE(box.setProperty("Items", Elements));
    EXPECT_EQ(box.property("Items").toStringList(), Elements);
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.ItemIndex(), -1) << "filling the list selects nothing";
}

TEST(ComboBox, SelectionSurvivesNewItems)
{
    struct TCase
    {
        const char *Name;
        QStringList NewItems;
        int Expected;
    };
    const TCase cases[] = {
        {"same count, texts replaced", {"Wasserstoff", "Helium", "Lithium"}, 2},
        {"more items", {"a", "b", "c", "d"}, 2},
        {"selection out of range", {"a", "b"}, -1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TComboBox box;
        box.SetItems(Elements);
        box.SetItemIndex(2);
        box.SetItems(c.NewItems);
        EXPECT_EQ(box.Items(), c.NewItems);
        EXPECT_EQ(box.ItemIndex(), c.Expected);
    }
}

TEST(ComboBox, ItemIndexOutsideTheItemsClearsTheSelection)
{
    TComboBox box;
    box.SetItems(Elements);
    for (int index : {-5, 3, 100}) {
        box.SetItemIndex(1);
        box.SetItemIndex(index);
        EXPECT_EQ(box.ItemIndex(), -1) << index;
    }
}

TEST(ComboBox, OnChangeFiresForTheUserOnly)
{
    TComboBox box;
    int changes = 0;
    box.OnChange = [&](QObject *sender) {
        EXPECT_EQ(sender, &box);
        ++changes;
    };
    box.SetItems(Elements);
    box.SetItemIndex(0);
    EXPECT_EQ(changes, 0);
    box.show();
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(changes, 1);
}

class RadioGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Group.SetItems({"Emission", "Absorption", "Both"});
        Group.OnClick = [this](QObject *sender) {
            EXPECT_EQ(sender, &Group);
            Clicks.append(Group.ItemIndex());
        };
    }
    TRadioGroup Group;
    QList<int> Clicks;
};

TEST_F(RadioGroupTest, OneButtonPerItem)
{
    EXPECT_EQ(Group.ItemIndex(), -1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Group.Button(i), nullptr);
        EXPECT_EQ(Group.Button(i)->text(), Group.Items().at(i));
        EXPECT_FALSE(Group.Button(i)->isChecked());
    }
    EXPECT_EQ(Group.Button(3), nullptr);
}

TEST_F(RadioGroupTest, ItemIndexChecksOneButtonWithoutClick)
{
    for (int index : {1, 2, -1, 0, 7}) {
        SCOPED_TRACE(index);
        Group.SetItemIndex(index);
        const int expected = index < 3 ? index : -1;
        EXPECT_EQ(Group.ItemIndex(), expected);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Group.Button(i)->isChecked(), i == expected) << i;
    }
    EXPECT_TRUE(Clicks.isEmpty());
}

TEST_F(RadioGroupTest, NewTextsKeepTheCheckedItemNewCountRebuilds)
{
    Group.SetItemIndex(2);
    Group.SetItems({"a", "b", "c"});
    EXPECT_EQ(Group.ItemIndex(), 2);
    EXPECT_TRUE(Group.Button(2)->isChecked());
    EXPECT_EQ(Group.Button(2)->text(), QStringLiteral("c"));

    Group.SetItems({"a", "b"});
    EXPECT_EQ(Group.ItemIndex(), -1);
    EXPECT_EQ(Group.Button(2), nullptr);
    EXPECT_FALSE(Group.Button(0)->isChecked());
    EXPECT_FALSE(Group.Button(1)->isChecked());
}

TEST_F(RadioGroupTest, MouseClickChecksTheItemAndFiresOnClick)
{
    Group.SetItemIndex(0);
    Group.show();
    QTest::mouseClick(Group.Button(1), Qt::LeftButton);
    EXPECT_EQ(Group.ItemIndex(), 1);
    EXPECT_TRUE(Group.Button(1)->isChecked());
    EXPECT_FALSE(Group.Button(0)->isChecked());
    EXPECT_EQ(Clicks, QList<int>({1}));
}

TEST_F(RadioGroupTest, ArrowKeyMovesTheCheckAndFiresOnClick)
{
    Group.SetItemIndex(0);
    Group.show();
    Group.activateWindow();
    ASSERT_TRUE(WaitFor([this] { return Group.isActiveWindow(); }));
    Group.Button(0)->setFocus();
    ASSERT_TRUE(WaitFor([this] { return Group.Button(0)->hasFocus(); }));
    QTest::keyClick(Group.Button(0), Qt::Key_Down);
    EXPECT_EQ(Group.ItemIndex(), 1);
    EXPECT_TRUE(Group.Button(1)->isChecked());
    EXPECT_EQ(Clicks, QList<int>({1}));
}

// The main window's spectrum-type group is 185 x 57 pixels with two items.
TEST_F(RadioGroupTest, ItemsFitTheGroupAtTheWindowsSize)
{
    Group.SetItems({"Emission spectrum", "Absorption spectrum"});
    Group.setGeometry(0, 0, 185, 57);
    Group.show();
    ASSERT_TRUE(WaitFor([this] { return Group.isVisible(); }));
    QRect previous;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QRect button = Group.Button(i)->geometry();
        EXPECT_TRUE(Group.rect().contains(button)) << button.y() << "+" << button.height();
        EXPECT_GE(button.height(), Group.Button(i)->sizeHint().height());
        EXPECT_FALSE(button.intersects(previous));
        previous = button;
    }
}

TEST(Memo, LinesPropertyReadsAndWritesTheText)
{
    TMemo memo;
    EXPECT_TRUE(memo.Lines().isEmpty()) << "an empty memo has no lines";
    const QStringList lines = {"LX_A", "plain", "", "LX_B"};
    EXPECT_TRUE(memo.setProperty("Lines", lines));
    EXPECT_EQ(memo.property("Lines").toStringList(), lines);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("LX_A\nplain\n\nLX_B"));
}

TEST(Memo, LineWithLineBreaksBecomesSeveralLines)
{
    TMemo memo;
    memo.SetLines({"one\r\ntwo", "three"});
    EXPECT_EQ(memo.Lines(), QStringList({"one", "two", "three"}));
}

} // namespace
