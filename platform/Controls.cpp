#include "platform/Controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

// --- TComboBox ---

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

QStringList TComboBox::Items() const
{
    QStringList items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return items;
}

void TComboBox::SetItems(const QStringList &items)
{
    if (items.size() == count()) {
        for (int i = 0; i < count(); ++i)
            setItemText(i, items.at(i));
        return;
    }
    const int selected = currentIndex();
    clear();
    addItems(items);
    setCurrentIndex(selected < count() ? selected : -1);
}

void TComboBox::SetItemIndex(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

// --- TRadioGroup ---

TRadioGroup::TRadioGroup(QWidget *parent)
    : QGroupBox(parent), FButtons(new QButtonGroup(this)), FLayout(new QVBoxLayout(this))
{
    FButtons->setExclusive(true);
    connect(FButtons, &QButtonGroup::idClicked, this, &TRadioGroup::UserChecked);
}

QAbstractButton *TRadioGroup::Button(int index) const
{
    return FButtons->button(index);
}

void TRadioGroup::SetItems(const QStringList &items)
{
    const bool sameCount = items.size() == FItems.size();
    FItems = items;
    if (sameCount) {
        for (int i = 0; i < FItems.size(); ++i)
            FButtons->button(i)->setText(FItems.at(i));
        return;
    }
    if (FItemIndex >= FItems.size())
        FItemIndex = -1;
    RebuildButtons();
}

void TRadioGroup::RebuildButtons()
{
    for (QAbstractButton *button : FButtons->buttons()) {
        FButtons->removeButton(button);
        delete button;
    }
    for (int i = 0; i < FItems.size(); ++i) {
        auto *button = new QRadioButton(FItems.at(i), this);
        FButtons->addButton(button, i);
        FLayout->addWidget(button);
    }
    ShowItemIndex();
}

void TRadioGroup::SetItemIndex(int index)
{
    FItemIndex = index >= 0 && index < FItems.size() ? index : -1;
    ShowItemIndex();
}

void TRadioGroup::ShowItemIndex()
{
    // An exclusive group cannot uncheck its last checked button.
    FButtons->setExclusive(false);
    for (QAbstractButton *button : FButtons->buttons())
        button->setChecked(FButtons->id(button) == FItemIndex);
    FButtons->setExclusive(true);
}

void TRadioGroup::UserChecked(int index)
{
    FItemIndex = index;
    if (OnClick)
        OnClick(this);
}

// --- TMemo ---

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent) {}

QStringList TMemo::Lines() const
{
    const QString text = toPlainText();
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

void TMemo::SetLines(const QStringList &lines)
{
    setPlainText(lines.join(QLatin1Char('\n')));
}
