#pragma once
// The "Compare spectra" tool window of the spectrum window: the bands stacked below the window's
// own element (up to three more, each an element of the data with its type), a measured spectrum
// opened from a file and drawn over the first band, and the identification of its lines.
//
// The list shows the extra bands from the top down; "Add band" appends the element and type
// chosen beside it, "Remove band" takes the selected band away. The identification lists the
// measured curve's peaks with the lines matched to them and the likely elements, best first;
// Enter or a double click on an element shows its reference lines under the curve.
//
// It opens beside the window and leaves the window's layout alone; every control is reached with
// Tab and named for screen readers; Escape closes it.
#include "app/WavelengthReadout.h"
#include "app/views/ViewDescription.h"

#include <QDialog>
#include <functional>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace Measure {
struct TIdentification;
struct TReferenceLine;
} // namespace Measure

// A band as the list and the captions name it: "He absorption", "Hg+Ne emission", "? emission".
QString BandCaptionText(const TBandDescription &band, const TTextLookup &text);

class TComparePanel : public QDialog
{
    Q_OBJECT

public:
    TComparePanel(std::vector<TBandDescription> bands, TTextLookup text, QWidget *parent = nullptr);

    // Shows bands without reporting them.
    void SetBands(std::vector<TBandDescription> bands);
    const std::vector<TBandDescription> &Bands() const { return bands_; }
    // Shows a message (a refused file, a full stack); empty clears it.
    void ShowMessage(const QString &message);
    QString Message() const;
    // Lists an identification: its peaks with their lines, then the identified elements.
    void ShowIdentification(const Measure::TIdentification &identification,
                            const std::vector<Measure::TReferenceLine> &lines);
    // The elements of the listed identification, best first.
    const std::vector<int> &IdentifiedElements() const { return identified_; }

    // Every change of the bands the user makes.
    std::function<void(const std::vector<TBandDescription> &bands)> OnBandsChange;
    // "Open measured spectrum...", "Remove measured spectrum", "Identify lines" (with the
    // tolerance in nm) and an identified element picked.
    std::function<void()> OnOpenMeasured;
    std::function<void()> OnRemoveMeasured;
    std::function<void(double toleranceNm)> OnIdentify;
    std::function<void(int z)> OnPickElement;

    QListWidget *LWBands;
    QComboBox *CBElement;
    QComboBox *CBType;
    QPushButton *BTAdd;
    QPushButton *BTRemove;
    QPushButton *BTOpen;
    QPushButton *BTRemoveMeasured;
    QDoubleSpinBox *SBTolerance;
    QPushButton *BTIdentify;
    QListWidget *LWResults;
    QLabel *LBMessage;

    // The buttons' own handlers.
    void AddBand();
    void RemoveBand();
    void PickResult();

private:
    void CreateControls();
    void Wire();
    void ShowBands();
    QString Text(const char *key, const QStringList &arguments = {}) const;

    std::vector<TBandDescription> bands_;
    TTextLookup text_;
    std::vector<int> identified_;
    // The first row of LWResults that names an element.
    int firstElementRow_ = 0;
};
