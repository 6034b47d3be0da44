#include "app/LineListPanel.h"

#include "app/LineListFile.h"
#include "app/lines/LineText.h"
#include "platform/Colors.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The column captions, in the order of TLineColumn.
constexpr const char *ColumnKeys[LineColumnCount] = {
    "Line wavelength", "Line spectrum",  "Line intensity",  "Line strength",
    "Line energy",     "Line frequency", "Line wavenumber", "Line transition"};

// The readout's words: "Strength strong" and so on.
QString StrengthKey(TLineStrengthClass strength)
{
    return QStringLiteral("Strength ") + QLatin1String(StrengthWord(strength));
}

constexpr int PanelWidth = 760;
constexpr int PanelHeight = 280;
// The swatch beside the wavelength, pixels.
constexpr int SwatchSize = 12;

const QString CsvPattern = QStringLiteral(" (*.csv)");

QString AskWithDialog(QWidget *parent, const QString &caption, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
}

void WarnWithMessageBox(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox::warning(parent, caption, text);
}

} // namespace

TLineListPanel::TLineListPanel(QWidget *owner, TTextLookup text)
    : QWidget(owner, Qt::Tool), AskFileName(AskWithDialog), ReportError(WarnWithMessageBox),
      text_(std::move(text)), table_(new QTableWidget(0, LineColumnCount, this)),
      copyButton_(new QPushButton(this)), saveButton_(new QPushButton(this))
{
    setObjectName(QStringLiteral("LineListPanel"));
    table_->setObjectName(QStringLiteral("LineTable"));
    copyButton_->setObjectName(QStringLiteral("BCopyLines"));
    saveButton_->setObjectName(QStringLiteral("BSaveLines"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setTabKeyNavigation(false);
    table_->setIconSize(QSize(SwatchSize, SwatchSize));
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyButton_);
    buttons->addWidget(saveButton_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);
    resize(PanelWidth, PanelHeight);

    connect(copyButton_, &QPushButton::clicked, this, [this] { CopyLines(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { SaveLines(); });
    // The keyboard's current cell selects its row too, so the arrow keys walk the lines.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (filling_ || row < 0 || std::size_t(row) >= rows_.size())
            return;
        selectedLine_ = rows_[std::size_t(row)].Index;
        selectedElement_ = rows_[std::size_t(row)].AtomicNumber;
        if (OnSelect)
            OnSelect(rows_[std::size_t(row)]);
    });
    Retranslate();
}

QString TLineListPanel::Text(const char *key, const QStringList &arguments) const
{
    return text_(QLatin1String(key), arguments);
}

// The language file writes its numbers with its own sign: the one between "1" and "2".
QString TLineListPanel::DecimalSign() const
{
    const QString number = Text("View number", {QStringLiteral("1"), QStringLiteral("2")});
    const qsizetype one = number.indexOf(QLatin1Char('1'));
    const qsizetype two = number.lastIndexOf(QLatin1Char('2'));
    if (one < 0 || two <= one + 1)
        return QStringLiteral(".");
    return number.mid(one + 1, two - one - 1);
}

void TLineListPanel::Retranslate()
{
    setWindowTitle(Text("Line list"));
    table_->setAccessibleName(Text("Line list"));
    QStringList captions;
    for (const char *key : ColumnKeys)
        captions << Text(key);
    table_->setHorizontalHeaderLabels(captions);
    copyButton_->setText(Text("Copy lines"));
    saveButton_->setText(Text("Save lines..."));
    FillTable();
}

void TLineListPanel::SetRows(std::vector<TLineRow> rows)
{
    rows_ = std::move(rows);
    FillTable();
}

void TLineListPanel::FillTable()
{
    filling_ = true;
    const std::string sign = DecimalSign().toStdString();
    QStringList captions;
    for (const char *key : ColumnKeys)
        captions << Text(key);
    table_->clearContents();
    table_->setRowCount(int(rows_.size()));
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const TLineRow &row = rows_[r];
        QString transition;
        if (row.Transition)
            transition = QString::fromStdString(Physics::HydrogenTransitionText(*row.Transition) +
                                                ", " + Physics::HydrogenLineName(*row.Transition));
        const QString seen =
            QString::fromStdString(DisplayNumber(row.AirNm, Physics::WavelengthDecimals, sign));
        const QString cells[LineColumnCount] = {
            row.AirNm == row.RestAirNm
                ? seen
                : Text("Shifted wavelength",
                       {seen, QString::fromStdString(DisplayNumber(
                                  row.RestAirNm, Physics::WavelengthDecimals, sign))}),
            QString::fromStdString(row.Spectrum),
            QString::number(row.RelativeIntensity),
            text_(StrengthKey(row.Strength), {}),
            QString::fromStdString(
                DisplayNumber(row.Photon.EnergyEv, Physics::EnergyDecimals, sign)),
            QString::fromStdString(
                DisplayNumber(row.Photon.FrequencyTHz, Physics::FrequencyDecimals, sign)),
            QString::fromStdString(
                DisplayNumber(row.Photon.WavenumberPerCm, Physics::WavenumberDecimals, sign)),
            transition};
        for (int c = 0; c < LineColumnCount; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // A screen reader hears the column with the value ("Energy (eV): 1.8887").
            item->setData(Qt::AccessibleTextRole, captions[c] + QStringLiteral(": ") + cells[c]);
            if (c != int(TLineColumn::Spectrum) && c != int(TLineColumn::Strength) &&
                c != int(TLineColumn::Transition))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(int(r), c, item);
        }
        table_->item(int(r), 0)->setData(Qt::DecorationRole, ToQColor(row.Colour));
    }
    table_->resizeColumnsToContents();
    table_->clearSelection();
    table_->setCurrentItem(nullptr);
    std::optional<std::size_t> keep;
    if (selectedLine_ && !rows_.empty() && rows_.front().AtomicNumber == selectedElement_)
        keep = RowOfLine(*selectedLine_);
    if (keep)
        table_->setCurrentCell(int(*keep), 0);
    else
        selectedLine_.reset();
    filling_ = false;
}

std::optional<std::size_t> TLineListPanel::SelectedRow() const
{
    if (!selectedLine_ || rows_.empty() || rows_.front().AtomicNumber != selectedElement_)
        return std::nullopt;
    return RowOfLine(*selectedLine_);
}

void TLineListPanel::SelectRow(std::size_t row)
{
    if (row >= rows_.size())
        return;
    if (table_->currentRow() == int(row)) {
        // Selected already: tell it again, the mark may have to be drawn anew.
        if (OnSelect)
            OnSelect(rows_[row]);
        return;
    }
    table_->setCurrentCell(int(row), 0);
}

std::optional<std::size_t> TLineListPanel::RowOfLine(std::size_t index) const
{
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (rows_[r].Index == index)
            return r;
    return std::nullopt;
}

void TLineListPanel::CopyLines()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(LinesTabText(rows_)));
}

bool TLineListPanel::SaveLines()
{
    const QString path = AskFileName(this, Text("Save lines"), Text("CSV files") + CsvPattern);
    if (path.isEmpty())
        return false;
    QString reason;
    if (WriteLinesFile(path, LinesCsvText(rows_), reason))
        return true;
    ReportError(this, Text("Lines not saved"),
                Text("Lines could not be written", {QDir::toNativeSeparators(path), reason}));
    return false;
}

void TLineListPanel::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (OnClose)
        OnClose();
}
