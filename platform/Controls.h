#pragma once
// Thin subclasses of Qt controls that publish, as properties, the texts Qt keeps out of its
// property system: the items of a drop-down list and of a radio group, the lines of a memo. The
// translation walk finds texts through properties only.
//
// Q_CLASSINFO("UntranslatedProperties", ...) names properties that merely mirror the published
// list (a drop-down list's current text is one of its items), so the walk leaves them alone.
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QVBoxLayout;

// A drop-down list without free text whose items are the published property Items. OnChange
// fires when the user picks an item with the mouse or the keyboard, not when the program sets
// ItemIndex or the items.
class TComboBox : public QComboBox
{
    Q_OBJECT
    Q_CLASSINFO("UntranslatedProperties", "currentText")
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)

public:
    explicit TComboBox(QWidget *parent = nullptr);

    std::function<void(QObject *sender)> OnChange;

    QStringList Items() const;
    // Replaces the items. With the same number of items only the texts change, so the selection
    // stays; otherwise the selection stays where it is still in range and is cleared if not.
    void SetItems(const QStringList &items);

    // The selected item, -1 for none.
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
};

// A group box of radio buttons, one per item of Items; ItemIndex is the checked one (-1 none).
// The buttons work with the mouse and with the arrow keys. OnClick fires when the user checks an
// item, not when ItemIndex is set by the program.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)

public:
    explicit TRadioGroup(QWidget *parent = nullptr);

    std::function<void(QObject *sender)> OnClick;

    QStringList Items() const { return items_; }
    // Same number of items: the texts change in place and the checked item stays. Otherwise the
    // buttons are rebuilt and the checked item stays where it is still in range.
    void SetItems(const QStringList &items);

    int ItemIndex() const { return itemIndex_; }
    // An index outside the items clears the selection.
    void SetItemIndex(int index);

    // The button of item i, for layout and tests; nullptr outside the items.
    QAbstractButton *Button(int index) const;

private:
    void RebuildButtons();
    void UserChecked(int index);
    void ShowItemIndex();

    QStringList items_;
    int itemIndex_ = -1;
    QButtonGroup *buttons_;
    QVBoxLayout *layout_;
};

// A multi-line text whose lines are the published property Lines.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT
    Q_CLASSINFO("UntranslatedProperties", "plainText")
    Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)

public:
    explicit TMemo(QWidget *parent = nullptr);

    // The text split at line breaks; an empty memo has no lines.
    QStringList Lines() const;
    // A line holding CR LF or LF becomes several lines.
    void SetLines(const QStringList &lines);
};
