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
    : QGroupBox(parent), buttons_(new QButtonGroup(this)), layout_(new QVBoxLayout(this))
{
    buttons_->setExclusive(true);
    connect(buttons_, &QButtonGroup::idClicked, this, &TRadioGroup::UserChecked);
}

QAbstractButton *TRadioGroup::Button(int index) const
{
    return buttons_->button(index);
}

void TRadioGroup::SetItems(const QStringList &items)
{
    const bool sameCount = items.size() == items_.size();
    items_ = items;
    if (sameCount) {
        for (int i = 0; i < items_.size(); ++i)
            buttons_->button(i)->setText(items_.at(i));
        return;
    }
    if (itemIndex_ >= items_.size())
        itemIndex_ = -1;
    RebuildButtons();
}

void TRadioGroup::RebuildButtons()
{
    for (QAbstractButton *button : buttons_->buttons()) {
        buttons_->removeButton(button);
        delete button;
    }
    for (int i = 0; i < items_.size(); ++i) {
        auto *button = new QRadioButton(items_.at(i), this);
        buttons_->addButton(button, i);
        layout_->addWidget(button);
    }
    ShowItemIndex();
}

void TRadioGroup::SetItemIndex(int index)
{
    itemIndex_ = index >= 0 && index < items_.size() ? index : -1;
    ShowItemIndex();
}

void TRadioGroup::ShowItemIndex()
{
    // An exclusive group cannot uncheck its last checked button.
    buttons_->setExclusive(false);
    for (QAbstractButton *button : buttons_->buttons())
        button->setChecked(buttons_->id(button) == itemIndex_);
    buttons_->setExclusive(true);
}

void TRadioGroup::UserChecked(int index)
{
    itemIndex_ = index;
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
