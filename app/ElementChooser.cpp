#include "app/ElementChooser.h"

#include "app/ElementNames.h"
#include "app/data/Elements.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

namespace {

// The empty row between the main table and the lanthanide and actinide rows.
constexpr int GapRowHeight = 8;
constexpr int GapRow = 8;

} // namespace

TElementChooser::TElementChooser(int current, const TTextLookup &text, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ElementChooser"));
    setWindowTitle(text(QStringLiteral("Periodic table"), {}));
    CreateCells(text);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cancel =
        buttons->addButton(text(QStringLiteral("Cancel"), {}), QDialogButtonBox::RejectRole);
    cancel->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout()->addWidget(buttons);
    if (QPushButton *start = Cell(current); start && start->isEnabled())
        start->setFocus(Qt::OtherFocusReason);
}

void TElementChooser::CreateCells(const TTextLookup &text)
{
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setSpacing(1);
    grid->setRowMinimumHeight(GapRow - 1, GapRowHeight);
    outer->addLayout(grid);
    for (int z = 1; z <= PeriodicElementCount; ++z) {
        const TElementRecord &element = *FindElement(z);
        const QString symbol = QString::fromLatin1(element.Symbol);
        const QString name = ElementName(z, text);
        auto *cell = new QPushButton(QStringLiteral("%1\n%2").arg(symbol).arg(z), this);
        cell->setObjectName(QStringLiteral("Cell%1").arg(z));
        cell->setFixedSize(CellSize, CellSize);
        cell->setAutoDefault(false);
        cell->setAccessibleName(
            text(QStringLiteral("Chooser cell"), {name, symbol, QString::number(z)}));
        const bool lines = HasVisibleLines(z);
        cell->setEnabled(lines);
        cell->setToolTip(lines ? name : text(QStringLiteral("No visible lines"), {name}));
        cell->installEventFilter(this);
        connect(cell, &QPushButton::clicked, this, [this, z] { Pick(z); });
        grid->addWidget(cell, element.Row - 1, element.Column - 1);
        cells_[static_cast<std::size_t>(z)] = cell;
    }
}

QPushButton *TElementChooser::Cell(int z) const
{
    return z >= 1 && z <= PeriodicElementCount ? cells_[static_cast<std::size_t>(z)] : nullptr;
}

void TElementChooser::Pick(int z)
{
    picked_ = z;
    accept();
    if (OnPick)
        OnPick(z);
}

int TElementChooser::CellAt(int row, int column) const
{
    for (int z = 1; z <= PeriodicElementCount; ++z) {
        const TElementRecord &element = *FindElement(z);
        if (element.Row == row && element.Column == column && Cell(z)->isEnabled())
            return z;
    }
    return 0;
}

int TElementChooser::Neighbour(int z, int key) const
{
    const TElementRecord &from = *FindElement(z);
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int step = key == Qt::Key_Left ? -1 : 1;
        for (int column = from.Column + step; column >= 1 && column <= PeriodicColumns;
             column += step)
            if (const int found = CellAt(from.Row, column))
                return found;
        return z;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
        const bool home = key == Qt::Key_Home;
        for (int i = 1; i <= PeriodicColumns; ++i)
            if (const int found = CellAt(from.Row, home ? i : PeriodicColumns + 1 - i))
                return found;
        return z;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // The next row that has an enabled cell, at the column nearest to this one (the left
        // one of two as near).
        const int step = key == Qt::Key_Up ? -1 : 1;
        for (int row = from.Row + step; row >= 1 && row <= PeriodicRows; row += step) {
            int best = 0;
            int bestDistance = PeriodicColumns + 1;
            for (int column = 1; column <= PeriodicColumns; ++column) {
                const int found = CellAt(row, column);
                const int distance = std::abs(column - from.Column);
                if (found && distance < bestDistance) {
                    best = found;
                    bestDistance = distance;
                }
            }
            if (best)
                return best;
        }
        return z;
    }
    default:
        return z;
    }
}

bool TElementChooser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    int z = 0;
    for (int i = 1; i <= PeriodicElementCount && !z; ++i)
        if (Cell(i) == watched)
            z = i;
    if (!z)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Pick(z);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        Cell(Neighbour(z, key))->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}
