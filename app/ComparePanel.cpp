/*
 * Shows and edits the extra spectrum bands, forwards measured-spectrum and identification requests
 * to its owner, and lists identification results. The panel keeps its own copy of the bands in
 * bands_. User edits through AddBand and RemoveBand are reported with OnBandsChange, while
 * SetBands replaces the copy without reporting it. Opening, removing and identifying are only
 * passed on to callbacks; the owner answers by calling ShowIdentification or ShowMessage.
 * ShowIdentification records where the element rows start, so that PickResult can turn an
 * activated row into an atomic number.
 */
#include "app/ComparePanel.h"

#include "app/ElementNames.h"
#include "app/IdentifyCommand.h"
#include "app/data/Elements.h"
#include "app/measure/LineIdentification.h"
#include "app/views/BandDrawing.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Positions of the two types in CBType; AddBand derives Emission by comparing the current index
// with EmissionRow, so the insertion order in CreateControls must match these values.
constexpr int EmissionRow = 0;
constexpr int AbsorptionRow = 1;
// Starting tolerance and spin step, in nm, for the identification.
constexpr double DefaultTolerance = 0.5;
constexpr double ToleranceStep = 0.1;

// The buddy lets the label's shortcut move focus to the control it names.
QLabel *Caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// A band with atomic number 0 that is not marked unknown gets its own caption; every other band is
// captioned by its type, with BandSymbolText as the argument.
QString BandCaptionText(const TBandDescription &band, const TTextLookup &text)
{
    if (band.AtomicNumber == 0 && !band.Unknown)
        return text(QStringLiteral("Empty band"), {});
    return text(band.Emission ? QStringLiteral("Band emission") : QStringLiteral("Band absorption"),
                {BandSymbolText(band)});
}

TComparePanel::TComparePanel(std::vector<TBandDescription> bands, TTextLookup text,
                             QWidget *parent)
    : QDialog(parent, Qt::Tool), bands_(std::move(bands)), text_(std::move(text))
{
    setObjectName(QStringLiteral("ComparePanel"));
    setWindowTitle(Text("Compare spectra"));
    CreateControls();
    Wire();
    ShowBands();
}

// With no lookup the key itself is shown, so the panel still works without translations.
QString TComparePanel::Text(const char *key, const QStringList &arguments) const
{
    return text_ ? text_(QLatin1String(key), arguments) : QLatin1String(key);
}

void TComparePanel::CreateControls()
{
    LWBands = new QListWidget(this);
    LWBands->setObjectName(QStringLiteral("LWBands"));
    CBElement = new QComboBox(this);
    CBElement->setObjectName(QStringLiteral("CBElement"));
    // Each entry carries its atomic number as item data, which AddBand reads back with
    // currentData().
    for (const int z : ElementsWithLines())
        CBElement->addItem(QStringLiteral("%1  %2").arg(QString::fromLatin1(FindElement(z)->Symbol),
                                                          ElementName(z, text_)),
                           z);
    CBType = new QComboBox(this);
    CBType->setObjectName(QStringLiteral("CBType"));
    CBType->insertItem(EmissionRow, Text("Emission name"));
    CBType->insertItem(AbsorptionRow, Text("Absorption name"));
    BTAdd = new QPushButton(Text("Add band"), this);
    BTAdd->setObjectName(QStringLiteral("BTAdd"));
    BTRemove = new QPushButton(Text("Remove band"), this);
    BTRemove->setObjectName(QStringLiteral("BTRemove"));
    BTOpen = new QPushButton(Text("Open measured spectrum..."), this);
    BTOpen->setObjectName(QStringLiteral("BTOpen"));
    BTRemoveMeasured = new QPushButton(Text("Remove measured spectrum"), this);
    BTRemoveMeasured->setObjectName(QStringLiteral("BTRemoveMeasured"));
    SBTolerance = new QDoubleSpinBox(this);
    SBTolerance->setObjectName(QStringLiteral("SBTolerance"));
    SBTolerance->setRange(MinIdentifyTolerance, MaxIdentifyTolerance);
    SBTolerance->setDecimals(2);
    SBTolerance->setSingleStep(ToleranceStep);
    SBTolerance->setValue(DefaultTolerance);
    BTIdentify = new QPushButton(Text("Identify lines"), this);
    BTIdentify->setObjectName(QStringLiteral("BTIdentify"));
    LWResults = new QListWidget(this);
    LWResults->setObjectName(QStringLiteral("LWResults"));
    LBMessage = new QLabel(this);
    LBMessage->setObjectName(QStringLiteral("LBMessage"));
    LBMessage->setWordWrap(true);
    LBMessage->setStyleSheet(QStringLiteral("color: #a00000"));

    LWBands->setAccessibleName(Text("Bands compared"));
    CBElement->setAccessibleName(Text("Band element"));
    CBType->setAccessibleName(Text("Band type"));
    SBTolerance->setAccessibleName(Text("Tolerance"));
    LWResults->setAccessibleName(Text("Identification"));
    LBMessage->setAccessibleName(Text("Compare message name"));

    // Four columns: the lists and the message span all of them, and the buttons sit in the
    // right-hand ones.
    auto *grid = new QGridLayout(this);
    grid->addWidget(Caption(Text("Bands compared"), LWBands, this), 0, 0, 1, 4);
    grid->addWidget(LWBands, 1, 0, 1, 4);
    grid->addWidget(CBElement, 2, 0, 1, 2);
    grid->addWidget(CBType, 2, 2);
    grid->addWidget(BTAdd, 2, 3);
    grid->addWidget(BTRemove, 3, 3);
    grid->addWidget(BTOpen, 4, 0, 1, 2);
    grid->addWidget(BTRemoveMeasured, 4, 2, 1, 2);
    grid->addWidget(Caption(Text("Tolerance"), SBTolerance, this), 5, 0);
    grid->addWidget(SBTolerance, 5, 1);
    grid->addWidget(BTIdentify, 5, 2, 1, 2);
    grid->addWidget(LWResults, 6, 0, 1, 4);
    grid->addWidget(LBMessage, 7, 0, 1, 4);
    // Tab order follows the layout from top to bottom.
    setTabOrder(LWBands, CBElement);
    setTabOrder(CBElement, CBType);
    setTabOrder(CBType, BTAdd);
    setTabOrder(BTAdd, BTRemove);
    setTabOrder(BTRemove, BTOpen);
    setTabOrder(BTOpen, BTRemoveMeasured);
    setTabOrder(BTRemoveMeasured, SBTolerance);
    setTabOrder(SBTolerance, BTIdentify);
    setTabOrder(BTIdentify, LWResults);
}

void TComparePanel::Wire()
{
    connect(BTAdd, &QPushButton::clicked, this, [this] { AddBand(); });
    connect(BTRemove, &QPushButton::clicked, this, [this] { RemoveBand(); });
    // The panel does no file work itself; when no callback is set, the button does nothing.
    connect(BTOpen, &QPushButton::clicked, this, [this] {
        if (OnOpenMeasured)
            OnOpenMeasured();
    });
    connect(BTRemoveMeasured, &QPushButton::clicked, this, [this] {
        if (OnRemoveMeasured)
            OnRemoveMeasured();
    });
    connect(BTIdentify, &QPushButton::clicked, this, [this] {
        if (OnIdentify)
            OnIdentify(SBTolerance->value());
    });
    connect(LWResults, &QListWidget::itemActivated, this, [this] { PickResult(); });
}

void TComparePanel::ShowBands()
{
    // The selected row is remembered before clearing and then clamped to the new size. For
    // example, removing the last of three bands at row 2 leaves two bands, so the selection
    // becomes clamp(2, 0, 1) = 1. A missing selection (-1) becomes row 0.
    const int row = LWBands->currentRow();
    LWBands->clear();
    for (const TBandDescription &band : bands_)
        LWBands->addItem(BandCaptionText(band, text_));
    if (!bands_.empty())
        LWBands->setCurrentRow(std::clamp(row, 0, static_cast<int>(bands_.size()) - 1));
    // One band of MaxBands is the window's own element, so at most MaxBands - 1 extra bands are
    // allowed; with MaxBands = 4 that is three.
    BTAdd->setEnabled(static_cast<int>(bands_.size()) < MaxBands - 1);
    BTRemove->setEnabled(!bands_.empty());
}

void TComparePanel::SetBands(std::vector<TBandDescription> bands)
{
    // Applies the same cap as AddBand, silently dropping any bands beyond it.
    if (bands.size() > static_cast<std::size_t>(MaxBands - 1))
        bands.resize(MaxBands - 1);
    bands_ = std::move(bands);
    ShowBands();
}

void TComparePanel::AddBand()
{
    // A full stack is refused with a message rather than a disabled-button check alone, since
    // AddBand is public and can be called directly.
    if (static_cast<int>(bands_.size()) >= MaxBands - 1) {
        ShowMessage(Text("Stack full", {QString::number(MaxBands)}));
        return;
    }
    TBandDescription band;
    band.AtomicNumber = CBElement->currentData().toInt();
    band.Emission = CBType->currentIndex() == EmissionRow;
    bands_.push_back(band);
    // A successful add clears any earlier refusal.
    ShowMessage(QString());
    ShowBands();
    // Selects the new band, replacing the row that ShowBands restored.
    LWBands->setCurrentRow(static_cast<int>(bands_.size()) - 1);
    if (OnBandsChange)
        OnBandsChange(bands_);
}

void TComparePanel::RemoveBand()
{
    // With no selected row, nothing is removed and nothing is reported.
    const int row = LWBands->currentRow();
    if (row < 0 || row >= static_cast<int>(bands_.size()))
        return;
    bands_.erase(bands_.begin() + row);
    ShowBands();
    if (OnBandsChange)
        OnBandsChange(bands_);
}

void TComparePanel::ShowMessage(const QString &message)
{
    LBMessage->setText(message);
}

QString TComparePanel::Message() const
{
    return LBMessage->text();
}

void TComparePanel::ShowIdentification(const Measure::TIdentification &identification,
                                       const std::vector<Measure::TReferenceLine> &lines)
{
    LWResults->clear();
    identified_.clear();
    const auto &peaks = identification.Analysis.Peaks;
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        // PeakLine may be shorter than the peak list; peaks without an entry are treated as
        // unmatched (-1).
        const int line = i < identification.PeakLine.size() ? identification.PeakLine[i] : -1;
        const QString matched = QString::fromStdString(Measure::PeakLineText(lines, line));
        // The peak's wavelength is passed as the arguments SplitNumber gives with 2; for a matched
        // peak, the line text is appended as one more argument.
        const QStringList number = SplitNumber(peaks[i].Wavelength, 2);
        LWResults->addItem(line < 0 ? Text("Peak unmatched", number)
                                    : Text("Peak matched", number + QStringList{matched}));
    }
    // Element rows start after all peak rows. When there are no elements, the "Nothing identified"
    // row sits here, but identified_ stays empty, so PickResult ignores that row.
    firstElementRow_ = LWResults->count();
    if (identification.Elements.empty())
        LWResults->addItem(Text("Nothing identified"));
    for (const Measure::TElementScore &element : identification.Elements) {
        identified_.push_back(element.AtomicNumber);
        LWResults->addItem(Text("Element identified",
                                {QString::fromStdString(element.Symbol),
                                 ElementName(element.AtomicNumber, text_),
                                 QString::number(element.Found), QString::number(element.StrongLines)}));
    }
    // The first element is preselected, so Enter picks the best-scoring element at once.
    if (!identified_.empty())
        LWResults->setCurrentRow(firstElementRow_);
}

void TComparePanel::PickResult()
{
    // Converts a list row to an index into identified_. For example, with three peaks
    // firstElementRow_ is 3, so row 4 gives index 1; peak rows give negative indexes and are
    // ignored.
    const int index = LWResults->currentRow() - firstElementRow_;
    if (index < 0 || index >= static_cast<int>(identified_.size()))
        return;
    if (OnPickElement)
        OnPickElement(identified_[static_cast<std::size_t>(index)]);
}
