// TFrmLumera: spectra compared on one wavelength axis and a measured spectrum brought in, set in
// the "Compare spectra" tool window, which Ctrl+B and the chart's context menu open; Ctrl+O opens
// a measured spectrum. The window's own layout stays as it is.
#include "app/CatalogueWiring.h"
#include "app/ComparePanel.h"
#include "app/measure/LineIdentification.h"
#include "app/measure/SpectrumReader.h"
#include "app/ulumera.h"
#include "app/views/BandDrawing.h"
#include "chart/VEX_didazi.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QKeySequence>

void TFrmLumera::CreateCompare()
{
    QAction *compare = MakeAction(this, "ActCompare", "LX_Compare spectra...",
                                  QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(compare, &QAction::triggered, this, [this] { ShowComparePanel(); });
    QAction *open = MakeAction(this, "ActOpenMeasured", "LX_Open measured spectrum...",
                               QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, [this] { ChooseMeasuredFile(); });
    for (QAction *action : {compare, open}) {
        addAction(action);
        RCSpec->addAction(action);
    }
}

void TFrmLumera::SetCompareBands(std::vector<TBandDescription> bands)
{
    if (bands.size() > static_cast<std::size_t>(MaxBands - 1))
        bands.resize(MaxBands - 1);
    compareBands_ = std::move(bands);
    if (comparePanel_)
        comparePanel_->SetBands(compareBands_);
}

void TFrmLumera::SetMeasured(std::shared_ptr<const Measure::TSpectrum> spectrum,
                             const QString &file)
{
    measured_ = std::move(spectrum);
    measuredFile_ = measured_ ? file : QString();
}

QString TFrmLumera::OpenMeasured(const QString &file)
{
    const Measure::TReadResult read =
        Measure::ReadSpectrumFile(QFile::encodeName(file).toStdString());
    if (read.Error) {
        const QString message = QString::fromLocal8Bit(read.Error->Message());
        if (comparePanel_)
            comparePanel_->ShowMessage(message);
        return message;
    }
    SetMeasured(std::make_shared<const Measure::TSpectrum>(read.Spectrum), file);
    if (comparePanel_)
        comparePanel_->ShowMessage(QString());
    Redraw();
    return QString();
}

void TFrmLumera::ChooseMeasuredFile()
{
    const QString file =
        QFileDialog::getOpenFileName(this, Text(QStringLiteral("Open measured spectrum")),
                                     QString(), Text(QStringLiteral("Measured spectrum files")));
    if (file.isEmpty())
        return;
    if (!OpenMeasured(file).isEmpty())
        ShowComparePanel();
}

bool TFrmLumera::IdentifyMeasured(double toleranceNm)
{
    if (!measured_) {
        if (comparePanel_)
            comparePanel_->ShowMessage(Text(QStringLiteral("No measured spectrum")));
        return false;
    }
    Measure::TIdentifyOptions options;
    options.ToleranceNm = toleranceNm;
    const std::vector<Measure::TReferenceLine> lines = CatalogueReferenceLines();
    const Measure::TIdentification found = Measure::IdentifyLines(*measured_, lines, options);
    ShowComparePanel();
    comparePanel_->ShowMessage(QString());
    comparePanel_->ShowIdentification(found, lines);
    return true;
}

void TFrmLumera::ShowComparePanel()
{
    if (!comparePanel_) {
        comparePanel_ = new TComparePanel(compareBands_, TextFunction(), this);
        comparePanel_->OnBandsChange = [this](const std::vector<TBandDescription> &bands) {
            compareBands_ = bands;
            Redraw();
        };
        comparePanel_->OnOpenMeasured = [this] { ChooseMeasuredFile(); };
        comparePanel_->OnRemoveMeasured = [this] {
            SetMeasured(nullptr, QString());
            Redraw();
        };
        comparePanel_->OnIdentify = [this](double tolerance) { IdentifyMeasured(tolerance); };
        comparePanel_->OnPickElement = [this](int z) { ChooseElement(z); };
    }
    comparePanel_->show();
    comparePanel_->raise();
    comparePanel_->activateWindow();
}

std::vector<QString> TFrmLumera::BandCaptions(const TViewDescription &view) const
{
    const TTextLookup text = TextFunction();
    std::vector<QString> captions;
    for (int k = 0; k < view.BandCount(); ++k) {
        if (k == 0 && view.Sun)
            captions.push_back(Text(QStringLiteral("Sun name")));
        else
            captions.push_back(BandCaptionText(
                k == 0 ? view.Band : view.MoreBands[static_cast<std::size_t>(k - 1)], text));
    }
    return captions;
}

int TFrmLumera::BandAtRow(int y) const
{
    return BandAtRow(CurrentView(), y);
}

int TFrmLumera::BandAtRow(const TViewDescription &view, int y) const
{
    if (view.BandCount() == 1)
        return 0;
    // The bands lie where their layers put them.
    std::vector<TBandSlot> stack;
    for (int k = 0; k < view.BandCount(); ++k) {
        const int layer = FirstBandLayer + k;
        stack.push_back(
            {layer, RCSpec->DataToPixel(layer, 0, 1).y(), RCSpec->DataToPixel(layer, 0, 0).y()});
    }
    return BandAt(stack, y);
}
