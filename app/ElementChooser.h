#pragma once
// The periodic table as a dialog: one cell per element, laid out as the table is (app/data/
// Elements.h), each showing its symbol over its atomic number, with the element's name as its
// tooltip and its name for screen readers. Elements without visible lines are shown disabled.
//
// Keyboard: the arrow keys move between the enabled cells (Left/Right along the row, Up/Down to
// the nearest enabled cell of the next row that has one), Home and End to the first and last
// element of the row, Enter or Space picks the cell, Escape closes the dialog without a choice;
// Tab walks the cells in order of atomic number. A click picks a cell too.
//
// Texts from the language file: "Periodic table" (the title), "Chooser cell" with name, symbol
// and number as arguments 1 to 3 (the name a screen reader says), "No visible lines" with the
// name (the tooltip of a disabled cell), "Cancel".
#include "app/WavelengthReadout.h"

#include <QDialog>
#include <array>
#include <functional>

class QAbstractButton;
class QPushButton;

class TElementChooser : public QDialog
{
    Q_OBJECT

public:
    static constexpr int CellSize = 34;

    // The cell of `current` has the focus when the dialog opens.
    TElementChooser(int current, const TTextLookup &text, QWidget *parent = nullptr);

    // Called with the atomic number of the picked element, after the dialog is accepted.
    std::function<void(int z)> OnPick;

    // The cell of element z (1..118); nullptr outside.
    QPushButton *Cell(int z) const;
    // The element picked; 0 until one is.
    int Picked() const { return picked_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateCells(const TTextLookup &text);
    void Pick(int z);
    // The enabled cell the arrow key `key` leads to from element z; z itself when none.
    int Neighbour(int z, int key) const;
    int CellAt(int row, int column) const;

    std::array<QPushButton *, 119> cells_{};
    int picked_ = 0;
};
