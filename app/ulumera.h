#pragma once
// The spectrum window's unit: the line table of the six elements and the wavelength colour rule
// (app/data/SpectralLines.h), and the window TFrmLumera.
#include "app/data/SpectralLines.h"
#include "app/views/ViewDescription.h"

#include <QStringList>
#include <QWidget>
#include <vector>
#include <functional>
#include <memory>
#include <optional>

namespace Measure {
struct TIdentification;
struct TSpectrum;
} // namespace Measure

// ---------------------------------------------------------------------------------------------
// The spectrum window

class QAction;
class QCheckBox;
class QLabel;
class QToolButton;
class TComboBox;
class TComparePanel;
class TDIdazi;
class TElementChooser;
class TFrmAbout;
class TkdbDemonClient;
class TLineListPanel;
struct TLineRow;
class TLightSourcePanel;
class TMemo;
class TPictureActions;
class TRadioGroup;
class TWavelengthReadout;

// Cream, the description's background.
constexpr TColor clCream = 0xF0FBFF;

class TFrmLumera : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 787;
    static constexpr int ClientHeight = 259;
    // A zoom in keeps 2 x 0.36 of the width about the centre, a zoom out makes it 2 x 0.65.
    static constexpr double ZoomInHalfWidth = 0.36;
    static constexpr double ZoomOutHalfWidth = 0.65;

    explicit TFrmLumera(QWidget *parent = nullptr);
    ~TFrmLumera() override;

    TDIdazi *RCSpec;
    QLabel *Label1;
    TComboBox *ComboBox1;
    TRadioGroup *RGSpecType;
    QToolButton *SBZoomOut;
    QToolButton *SBZoomIn;
    QToolButton *SpeedButton1;
    QToolButton *SBReset;
    QToolButton *SpeedButton2;
    TMemo *Memo1;
    // Beyond the six of the list: the periodic table of every element, and the view options.
    QToolButton *SBChooser;
    QCheckBox *CBStrength;
    QCheckBox *CBDark;
    // The host client and the About dialog belong to the program's start-up, which sets them;
    // the window works without either.
    TkdbDemonClient *cliDemon = nullptr;
    TFrmAbout *FrmAbout = nullptr;
    // The start-up steps of the first showing that come before the display set-up (icon, About
    // dialog); set by the program's start-up.
    std::function<void()> StartUpSteps;

    // Event handlers.
    void FormShow();
    void ComboBox1Change(QObject *sender);
    void RGSpecTypeClick(QObject *sender);
    void RCSpecMouseUp(QObject *sender);
    void RCSpecZoomPan(QObject *sender);
    void SBZoomInClick();
    void SBZoomOutClick();
    void SBResetClick();
    void SpeedButton1Click();
    void SpeedButton2Click();

    // The position in the element list plus one (1..6 for its six elements, 7 for the element
    // picked from the periodic table), the type the controls show, and the redraw they ask for.
    int CurrentElement() const;
    bool EmissionSelected() const;
    void Redraw();

    // --- every element and the view options (ulumera_elements.cpp) ------------------------
    // The atomic number of the element shown.
    int CurrentAtomicNumber() const;
    // What the controls ask to be shown.
    TViewDescription CurrentView() const;
    // Selects element z (1..118) in the list without drawing: one of the six by its place in the
    // list, any other as an extra entry at the end of the list, which each such choice replaces.
    // False (and nothing changes) for a number outside 1..118.
    bool SelectElement(int z);
    // SelectElement, then the redraw.
    void ChooseElement(int z);
    // Opens the periodic table (window-modal, returning at once); picking an element in it shows
    // that element.
    void SBChooserClick();
    // The periodic table while it is open; nullptr otherwise.
    TElementChooser *Chooser() const { return chooser_; }

    // --- the light source (ulumera_light.cpp) --------------------------------------------
    // Beyond the element's lamp: a glowing body's temperature (none: the rainbow), the source's
    // radial velocity and the Sun in place of the element, as the "Light source" tool window
    // (Ctrl+T, and the chart's context menu) sets them. Set without drawing.
    struct TLightSource
    {
        std::optional<double> Temperature;
        double Velocity = 0.0;
        bool Sun = false;
    };
    void SetLightSource(const TLightSource &source);
    const TLightSource &LightSource() const { return lightSource_; }
    // Opens the tool window (or raises it); nullptr while it was never opened.
    void ShowLightSourcePanel();
    TLightSourcePanel *LightSourcePanel() const { return lightSourcePanel_; }

    // Rebuilds the chart's display list for a view: emission lines in their colours, or the
    // continuum of the current view with the element's lines dark, as the view's options say.
    void DrawSpectrum(const TViewDescription &view);

    // --- compared and measured spectra (ulumera_compare.cpp) -----------------------------
    // The bands stacked below the window's own element (at most MaxBands - 1), as the "Compare
    // spectra" tool window (Ctrl+B, and the chart's context menu) sets them; set without drawing.
    void SetCompareBands(std::vector<TBandDescription> bands);
    const std::vector<TBandDescription> &CompareBands() const { return compareBands_; }
    // Reads a measured spectrum (app/measure/SpectrumReader.h) to draw it over the first band.
    // Empty on success; otherwise the message naming the file, the line and the reason, and
    // the view stays as it was. Draws.
    QString OpenMeasured(const QString &file);
    // A measured spectrum read before (the command line's pictures); nullptr removes it. Set
    // without drawing.
    void SetMeasured(std::shared_ptr<const Measure::TSpectrum> spectrum, const QString &file);
    const Measure::TSpectrum *Measured() const { return measured_.get(); }
    QString MeasuredFile() const { return measuredFile_; }
    // The peaks of the measured spectrum matched against every element within the tolerance
    // (nm), listed in the tool window; false without a measured spectrum.
    bool IdentifyMeasured(double toleranceNm);
    // Opens the tool window (or raises it); nullptr while it was never opened.
    void ShowComparePanel();
    TComparePanel *ComparePanel() const { return comparePanel_; }
    // The captions of a view's bands, top down ("He absorption").
    std::vector<QString> BandCaptions(const TViewDescription &view) const;
    // The band (0-based, top down) at control row y of the chart; -1 outside every band, 0
    // while the view has one band.
    int BandAtRow(int y) const;

    // --- classroom interaction (ulumera_interaction.cpp) ----------------------------------
    // Copy and save of the chart's picture, with the chart's context menu and the shortcuts.
    TPictureActions *PictureActions = nullptr;
    // The lookup of the texts the window's own code shows (readout, picture dialogs): the host
    // client's translation engine unless replaced; without either, the key with its arguments.
    std::function<QString(const QString &key, const QStringList &arguments)> TextLookup;
    QString Text(const QString &key, const QStringList &arguments = QStringList()) const;
    // The tooltip that names the wavelength or line under the mouse.
    const TWavelengthReadout &Readout() const { return *readout_; }
    // The readout for control pixel x of the chart, for the element shown.
    QString ReadoutText(int x) const;
    // The same for the band at control row y: its element's lines; an unknown band's and the
    // Sun's wavelengths only.
    QString ReadoutText(int x, int y) const;
    // After any change of the view but the buttons' own: Zoom Out and Reset are enabled exactly
    // when the view is narrower than the whole visible range.
    void FollowView();

    // --- the line list (ulumera_lines.cpp) ------------------------------------------------
    // The lines of the element in view in a tool window of their own (app/LineListPanel.h),
    // shown and hidden by "Line list" (Ctrl+L) of the chart's context menu, which also offers
    // "Copy lines" (Ctrl+Shift+C) and "Save lines..." (Ctrl+Shift+S). Whether the list is shown
    // is remembered for the next start.
    // The list's tool window, built the first time it is asked for (shown, copied or saved):
    // the start-up and the first picture do without it.
    TLineListPanel *LineList();
    bool LineListBuilt() const { return lineList_ != nullptr; }
    QAction *ActLineList = nullptr;
    QAction *ActCopyLines = nullptr;
    QAction *ActSaveLines = nullptr;
    // Shows or hides the list and remembers it.
    void ShowLineList(bool shown);
    // Shows the list when it was shown at the end of the last run.
    void RestoreLineList();
    // While the list is shown: its rows for the element and the view shown, and its mark.
    void FollowLineList();
    // The list's rows for the element and view shown, whether the list is shown or not.
    void UpdateLineRows();
    // Marks the line on the chart (a vertical crosshair) and names it in the readout.
    void MarkLine(const TLineRow &row);
    // The settings the window remembers between runs.
    static QString SettingsFile();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateChart();
    void ApplyChartSettings();
    void ApplyWavelengthAxis();
    void CreateControls();
    void CreateButtons();
    void ArrangeTabOrder();
    void WireEvents();
    void CentreOnScreen();
    void DisplaySetUp();
    // The wavelength range of the view after a zoom about its centre to halfWidth of its width
    // on each side, each side clipped to the visible window on its own.
    struct TView
    {
        double Low;
        double High;
    };
    TView ZoomedView(double halfWidth) const;
    // Shows the given wavelength range across the full height and redraws.
    void ShowView(TView view);
    void CreateViewControls();
    void WireViewControls();
    void CreateInteraction();
    void CreateLineList();
    // A click (no drag) at control pixel x on a line of the list selects its row.
    void SelectLineAt(int x);
    void MarkLineOnChart(double wavelength);
    void ClearLineMark();
    void ShowReadout();
    void RefreshReadout();
    // The chart's accessible name and description, the axis's range and the description's name
    // for the view just drawn.
    void FollowAccessibility(const TViewDescription &view);

    void CreateLightSource();
    void CreateCompare();
    void ChooseMeasuredFile();

    std::vector<TBandDescription> compareBands_;
    std::shared_ptr<const Measure::TSpectrum> measured_;
    QString measuredFile_;
    TComparePanel *comparePanel_ = nullptr;

    bool shown_ = false;
    TLightSource lightSource_;
    TLightSourcePanel *lightSourcePanel_ = nullptr;
    std::unique_ptr<TWavelengthReadout> readout_;
    // The element of the extra entry of the list; 0 while there is none.
    int extraElement_ = 0;
    TElementChooser *chooser_ = nullptr;
    TLineListPanel *lineList_ = nullptr;
    // Where the left mouse button went down on the chart, to tell a click from a drag.
    int pressX_ = -1;
};
