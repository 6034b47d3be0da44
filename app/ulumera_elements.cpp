// TFrmLumera: every element beyond the six of the list, through the periodic table, and the view
// options that change how the spectrum is drawn.
#include "app/ElementChooser.h"
#include "app/ElementNames.h"
#include "app/data/Elements.h"
#include "app/ulumera.h"
#include "platform/Controls.h"

#include <QCheckBox>
#include <QToolButton>

void TFrmLumera::CreateViewControls()
{
    SBChooser = new QToolButton(this);
    SBChooser->setObjectName(QStringLiteral("SBChooser"));
    SBChooser->setText(QStringLiteral("LX_Periodic table..."));
    SBChooser->setToolTip(QStringLiteral("LX_Periodic table tip"));
    SBChooser->setGeometry(656, 136, 121, 29);
    // Reached with Tab, never taken by a click, like the other buttons.
    SBChooser->setFocusPolicy(Qt::TabFocus);

    auto makeOption = [this](const char *name, const char *caption, const char *tip, int left,
                             int width) {
        auto *option = new QCheckBox(QLatin1String(caption), this);
        option->setObjectName(QLatin1String(name));
        option->setToolTip(QLatin1String(tip));
        option->setGeometry(left, 178, width, 22);
        option->setFocusPolicy(Qt::TabFocus);
        return option;
    };
    CBStrength = makeOption("CBStrength", "LX_Strength", "LX_Strength tip", 16, 80);
    CBDark = makeOption("CBDark", "LX_Dark", "LX_Dark tip", 98, 76);
}

void TFrmLumera::WireViewControls()
{
    connect(SBChooser, &QToolButton::clicked, this, [this] { SBChooserClick(); });
    // Only the user's clicks redraw: the program sets the options without drawing twice.
    connect(CBStrength, &QCheckBox::clicked, this, [this] { Redraw(); });
    connect(CBDark, &QCheckBox::clicked, this, [this] { Redraw(); });
}

int TFrmLumera::CurrentAtomicNumber() const
{
    const int element = CurrentElement();
    if (element >= 1 && element <= ElementCount)
        return ClassicAtomicNumber(element);
    return element == ElementCount + 1 ? extraElement_ : 0;
}

TViewDescription TFrmLumera::CurrentView() const
{
    TViewDescription view;
    view.Band.AtomicNumber = CurrentAtomicNumber();
    view.Band.Emission = EmissionSelected();
    view.LineStrength = CBStrength->isChecked();
    view.Dark = CBDark->isChecked();
    view.Temperature = lightSource_.Temperature;
    view.Velocity = lightSource_.Velocity;
    view.Sun = lightSource_.Sun;
    view.Measured = measured_;
    view.MoreBands = compareBands_;
    view.ThickLines = projector_;
    ApplyLesson(view);
    return view;
}

bool TFrmLumera::SelectElement(int z)
{
    if (!FindElement(z))
        return false;
    if (const int element = ClassicElementNumber(z)) {
        ComboBox1->SetItemIndex(element - 1);
        return true;
    }
    const QString name = ElementName(z, TextFunction());
    if (ComboBox1->count() > ElementCount)
        ComboBox1->setItemText(ElementCount, name);
    else
        ComboBox1->addItem(name);
    extraElement_ = z;
    ComboBox1->SetItemIndex(ElementCount);
    return true;
}

void TFrmLumera::ChooseElement(int z)
{
    if (SelectElement(z))
        Redraw();
}

TElementChooser *TFrmLumera::Chooser() const
{
    return chooser_;
}

void TFrmLumera::SBChooserClick()
{
    if (chooser_)
        return;
    chooser_ = new TElementChooser(CurrentAtomicNumber(), TextFunction(), this);
    chooser_->setAttribute(Qt::WA_DeleteOnClose);
    chooser_->OnPick = [this](int z) { ChooseElement(z); };
    chooser_->open();
}
