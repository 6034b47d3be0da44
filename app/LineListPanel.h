#pragma once
// The line list: a tool window of its own beside the spectrum window, so the window's layout never
// changes. One row per line of the shown element in the view, ascending: the wavelength in air
// with a swatch of the line's colour, the spectrum, the relative intensity, the strength in words,
// the photon energy, frequency and wavenumber, and hydrogen's transition. The rows come from
// app/lines/LineRows.h; numbers are shown with the digits of app/physics/Photon.h and the decimal
// sign of the captions' language, so a German list reads "1,8887".
//
// Every cell is reached with the arrow keys and tells a screen reader its column and value.
// "Copy lines" puts the list on the clipboard and "Save lines..." writes it as CSV; both as the
// command line's `--list-lines` writes it (app/lines/LineText.h: a decimal point whatever the
// language). The file dialog and the message box are hooks, so that a test can answer them.
#include "app/WavelengthReadout.h"
#include "app/lines/LineRows.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QPushButton;
class QTableWidget;

class TLineListPanel : public QWidget
{
    Q_OBJECT

public:
    // (parent, caption, name filter) -> the chosen file, empty when the user cancelled.
    using TAskFileName =
        std::function<QString(QWidget *parent, const QString &caption, const QString &filter)>;
    // (parent, caption, text): tells the user what went wrong.
    using TReportError =
        std::function<void(QWidget *parent, const QString &caption, const QString &text)>;

    // A tool window above `owner`, hidden until shown.
    TLineListPanel(QWidget *owner, TTextLookup text);

    // Shows the rows; the selected line stays selected while it is among them.
    void SetRows(std::vector<TLineRow> rows);
    const std::vector<TLineRow> &Rows() const { return rows_; }
    // The captions and the numbers again in the language of the lookup.
    void Retranslate();

    // The row selected, if any; selecting one calls OnSelect.
    std::optional<std::size_t> SelectedRow() const;
    void SelectRow(std::size_t row);
    // The row of line `index` of the element (ElementLines), if it is in the list.
    std::optional<std::size_t> RowOfLine(std::size_t index) const;

    // The list as the clipboard and the files get it.
    void CopyLines();
    // Asks for the file and writes the list; a failure is reported through ReportError. True when
    // a file was written.
    bool SaveLines();

    QTableWidget *Table() const { return table_; }
    QPushButton *CopyButton() const { return copyButton_; }
    QPushButton *SaveButton() const { return saveButton_; }

    // A row was selected by the user or by SelectRow.
    std::function<void(const TLineRow &row)> OnSelect;
    // The user closed the window.
    std::function<void()> OnClose;
    TAskFileName AskFileName;
    TReportError ReportError;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString Text(const char *key, const QStringList &arguments = QStringList()) const;
    QString DecimalSign() const;
    void FillTable();

    TTextLookup text_;
    QTableWidget *table_;
    QPushButton *copyButton_;
    QPushButton *saveButton_;
    std::vector<TLineRow> rows_;
    // The line selected, as its place among the element's lines, and its element.
    std::optional<std::size_t> selectedLine_;
    int selectedElement_ = 0;
    bool filling_ = false;
};
