// The chart's axes are no widgets: the chart draws them, and screen readers find them as the
// chart's accessible children, one for each shown axis, answering from its scale properties and
// the model the chart draws.
#include "chart/AxisAccessible.h"
#include "chart/VEX_didazi.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace {

class ChartAxes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chart.SetBounds(0, 0, 400, 250);
        chart.show();
        chart.SetViewRange(1, 380, 0, 780, 1);
        face = QAccessible::queryAccessibleInterface(&chart);
        ASSERT_NE(face, nullptr);
    }

    // The chart's accessible children as the objects they stand for.
    QList<QObject *> Children() const
    {
        QList<QObject *> objects;
        for (int i = 0; i < face->childCount(); ++i)
            objects << face->child(i)->object();
        return objects;
    }

    TDIdazi chart;
    QAccessibleInterface *face = nullptr;
};

TEST_F(ChartAxes, TheChartCreatesNoScaleWidget)
{
    EXPECT_TRUE(chart.findChildren<TScale *>().isEmpty());
    // Nor later: a new layout, shown axes of other layers and a full repaint draw the axes
    // without any widget of their own.
    chart.SetStandardLayout(rcl_X2Both_Y2Both);
    chart.XScaleProps(7)->SetVisible(true);
    chart.Paint();
    EXPECT_TRUE(chart.findChildren<TScale *>().isEmpty());
    EXPECT_TRUE(chart.findChildren<QWidget *>().isEmpty());
}

TEST_F(ChartAxes, ShownAxesAreTheChildrenLayerByLayerXBeforeY)
{
    // The standard layout shows layer 1's two axes.
    EXPECT_EQ(Children(), (QList<QObject *>{chart.Scale1X(), chart.Scale1Y()}));
    chart.XScaleProps(3)->SetVisible(true);
    chart.Scale1Y()->SetVisible(false);
    chart.YScaleProps(16)->SetVisible(true);
    ASSERT_EQ(Children(),
              (QList<QObject *>{chart.Scale1X(), chart.XScaleProps(3), chart.YScaleProps(16)}));
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface *child = face->child(i);
        EXPECT_EQ(face->indexOfChild(child), i);
        EXPECT_EQ(child->parent()->object(), &chart);
        EXPECT_EQ(child->role(), QAccessible::StaticText);
        EXPECT_FALSE(child->state().invisible);
    }
    EXPECT_EQ(face->child(3), nullptr);
    EXPECT_EQ(face->child(-1), nullptr);
    // A hidden axis is no child; its interface says it is not shown.
    QAccessibleInterface *hidden = QAccessible::queryAccessibleInterface(chart.Scale1Y());
    EXPECT_EQ(face->indexOfChild(hidden), -1);
    EXPECT_TRUE(hidden->state().invisible);
    chart.hide();
    EXPECT_TRUE(face->child(0)->state().invisible) << "the axes of a hidden chart are not shown";
}

struct TTextCase
{
    const char *Name;
    const char *Caption;
    const char *Inscript;
    const char *OwnerName;
    const char *OwnerDescription;
    const char *ExpectName;
    const char *ExpectDescription;
};

class AxisTexts : public ChartAxes, public ::testing::WithParamInterface<TTextCase>
{
};

TEST_P(AxisTexts, NameAndDescriptionComeFromTheOwnerOrTheAxis)
{
    const TTextCase &c = GetParam();
    TScalePropsHoriz *axis = chart.Scale1X();
    axis->SetCaption(QString::fromUtf8(c.Caption));
    axis->SetScaleInscript(QString::fromUtf8(c.Inscript));
    axis->SetAccessibleName(QString::fromUtf8(c.OwnerName));
    axis->SetAccessibleDescription(QString::fromUtf8(c.OwnerDescription));
    QAccessibleInterface *child = face->child(0);
    ASSERT_EQ(child->object(), axis);
    EXPECT_EQ(child->text(QAccessible::Name), QString::fromUtf8(c.ExpectName));
    EXPECT_EQ(child->text(QAccessible::Description), QString::fromUtf8(c.ExpectDescription));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AxisTexts,
    ::testing::Values(
        TTextCase{"RangeAndUnit", "&Wavelength", "& nm", "", "", "Wavelength",
                  "380 \u2013 780 nm"},
        TTextCase{"NoUnit", "Energy && mass", "", "", "", "Energy & mass", "380 \u2013 780"},
        TTextCase{"UnitNamesAnAxisWithoutCaption", "", "nm", "", "", "nm", "380 \u2013 780 nm"},
        TTextCase{"OwnersWords", "Wavelength", "nm", "Axis", "380 to 780 nm", "Axis",
                  "380 to 780 nm"}),
    [](const ::testing::TestParamInfo<TTextCase> &info) { return std::string(info.param.Name); });

TEST_F(ChartAxes, DescriptionFollowsTheView)
{
    QAccessibleInterface *child = face->child(0);
    chart.SetViewRange(1, 436, 0, 724, 1);
    EXPECT_EQ(child->text(QAccessible::Description), QStringLiteral("436 \u2013 724"));
}

// Each axis covers the band from its base line to the control's edge, along the plot.
TEST_F(ChartAxes, AnAxisCoversItsBandBesideThePlot)
{
    const TChartGeometry g = chart.Geometry();
    const QPoint origin = chart.mapToGlobal(QPoint(0, 0));
    const QRect x = face->child(0)->rect().translated(-origin);
    const QRect y = face->child(1)->rect().translated(-origin);
    // The x axis below the plot: the plot's columns (its frame included), from the frame's
    // bottom row down to the control's last row.
    EXPECT_EQ(x, QRect(QPoint(g.MarginLeft, 250 - g.MarginBottom),
                       QPoint(400 - g.MarginRight, 249)));
    // The y axis left of the plot: the plot's rows, from the control's left edge to the frame.
    EXPECT_EQ(y, QRect(QPoint(0, g.MarginTop), QPoint(g.MarginLeft, 250 - g.MarginBottom)));
}

} // namespace
