#pragma once
// The spectrum window's unit: the line table of the six elements and the wavelength colour rule
// (app/data/SpectralLines.h), and the window TFrmLumera.
#include "app/PictureActions.h"
#include "app/data/SpectralLines.h"
#include "app/views/ViewDescription.h"

#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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
class TLessonPanel;
class TLessonSession;
class TLineListPanel;
struct TLineRow;
class TLightSourcePanel;
class TMemo;
class TRadioGroup;
class TWavelengthReadout;

// Cream, the description's background.
constexpr TColor clCream = 0xF0FBFF;

class TFrmLumera : public QWidget
{
    Q_OBJECT

public:
    // The client size the window is designed at, and its smallest size: at it every control sits
    // where the design puts it; a larger window gives the extra room to the chart (see
    // ulumera_window.cpp).
    static constexpr int ClientWidth = 787;
    static constexpr int ClientHeight = 259;
    // A zoom in keeps 2 x 0.36 of the width about the centre, a zoom out makes it 2 x 0.65.
    static constexpr double ZoomInHalfWidth = 0.36;
    static constexpr double ZoomOutHalfWidth = 0.65;
    // The narrowest view in nanometres. The wheel, the + key, Zoom In and a picture's range all
    // stop there (it is the wavelength axis's MinRange), and Zoom In is disabled at it; the axis
    // labels still differ from each other at that width.
    static constexpr double MinViewWidth = 1.0;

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
    TElementChooser *Chooser() const;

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
    int BandAtRow(const TViewDescription &view, int y) const;

    // --- classroom interaction (ulumera_interaction.cpp) ----------------------------------
    // Copy and save of the chart's picture, with the chart's context menu and the shortcuts.
    TPictureActions *PictureActions = nullptr;
    // The lookup of the texts the window's own code shows (readout, picture dialogs): the host
    // client's translation engine unless replaced; without either, the key with its arguments.
    std::function<QString(const QString &key, const QStringList &arguments)> TextLookup;
    QString Text(const QString &key, const QStringList &arguments = QStringList()) const;
    // Text as the lookup function the readout, the descriptions and the tool windows take.
    std::function<QString(const QString &key, const QStringList &arguments)> TextFunction() const;
    // The tooltip that names the wavelength or line under the mouse.
    const TWavelengthReadout &Readout() const { return *readout_; }
    // The readout for control pixel x of the chart, for the element shown.
    QString ReadoutText(int x) const;
    // The same for the band at control row y: its element's lines; an unknown band's and the
    // Sun's wavelengths only.
    QString ReadoutText(int x, int y) const;
    // After any change of the view but the buttons' own: Zoom Out and Reset are enabled exactly
    // when the view is narrower than the whole visible range, Zoom In while it is wider than
    // MinViewWidth.
    void FollowView();
    // Shows low..high nanometres as the window's own view, without the redraw: each end cut at
    // the visible window, then widened to MinViewWidth about its centre and moved back inside
    // the visible window if needed; the buttons follow (a picture's --range).
    void ShowWavelengths(double low, double high);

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

    // --- the mystery-spectrum lesson (ulumera_lesson.cpp) ----------------------------------
    // "Lesson..." (Ctrl+E, and the chart's context menu) opens the lesson's tool window
    // (app/LessonPanel.h). While a round is played the chart shows the unknown spectrum in a band
    // labelled "?" above the comparison band, which shows the element chosen in the element list,
    // the periodic table or the lesson's window (none at the start of a puzzle); the type group
    // switches both. The window's title, the readout, the chart's accessible name and
    // description and the line list then give the unknown's wavelengths only, never its element.
    QAction *ActLesson = nullptr;
    // Opens the tool window (or raises it); nullptr while it was never opened.
    void ShowLessonPanel();
    TLessonPanel *LessonPanel() const { return lessonPanel_; }
    // Starts a round of `count` puzzles and shows its first puzzle; false (and nothing changes)
    // for a level, count or seed no round is made from.
    bool StartLesson(std::uint64_t seed, int level, int count);
    // Leaves lesson mode: the window shows the element list's element again.
    void EndLesson();
    // The round being played; nullptr outside lesson mode.
    const TLessonSession *Lesson() const { return lesson_.get(); }
    // The learner's actions, as the lesson's window reports them: the candidate (0: none), keep
    // it as the first of two elements, a hint, the answer, the next puzzle.
    void TryCandidate(int z);
    void LessonKeep();
    void LessonHint();
    void LessonAnswer();
    void LessonNext();
    // --- size, full screen and the projector (ulumera_window.cpp) -------------------------
    // Full screen (F11 and the button; Escape leaves it), the projector switch (thicker lines,
    // larger axis and label fonts) and "Reset window size" of the chart's context menu.
    QToolButton *SBFullScreen;
    QToolButton *SBProjector;
    QAction *ActFullScreen = nullptr;
    QAction *ActLeaveFullScreen = nullptr;
    QAction *ActProjector = nullptr;
    QAction *ActResetWindowSize = nullptr;
    bool FullScreen() const;
    void SetFullScreen(bool on);
    bool Projector() const;
    // Switches the projector look on or off and redraws once shown; remembered while the window
    // remembers its state.
    void SetProjector(bool on);
    // The specified size in the normal state, centred on the screen; the remembered size and
    // state are forgotten.
    void ResetWindowSize();
    // Takes the size, state and projector switch of the last run, then remembers them from now
    // on (when the window is closed and when the program ends). A window that never restores
    // leaves the settings alone.
    void RestoreWindowState();
    // Writes the size, state and projector switch to the settings.
    void RememberWindowState() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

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
    // Zoom In is enabled exactly while the view is wider than MinViewWidth.
    void FollowZoomLimit();
    // The wavelength axis's decimal separator: the one of the language the texts are in.
    void FollowLanguage();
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
    // The chart's name for a view: what it shows, the type and the range.
    QString ShownName(const TViewDescription &view) const;
    // The caption and file name of a picture of what is shown.
    TPictureActions::TSubject PictureSubject() const;

    void CreateLightSource();
    void CreateCompare();
    void ChooseMeasuredFile();

    std::vector<TBandDescription> compareBands_;
    std::shared_ptr<const Measure::TSpectrum> measured_;
    QString measuredFile_;
    TComparePanel *comparePanel_ = nullptr;
    // Size, full screen and projector (ulumera_window.cpp).
    void CreateWindowControls();
    void WireWindowControls();
    // Notes every control's place in the design layout, which LayOutControls starts from.
    void RememberDesignLayout();
    void LayOutControls();
    void FollowFullScreen();
    void ApplyProjectorLook();

    void CreateLesson();
    // In lesson mode: the unknown band and the comparison band in place of the element's band.
    void ApplyLesson(TViewDescription &view) const;
    QString LessonReadoutText(int x) const;
    void FollowLessonAccessibility(const TViewDescription &view);
    void UpdateLessonLineRows();
    void FollowLessonPanel();
    // Shows the current puzzle's start: its type, nothing in the comparison band.
    void ShowPuzzle();

    bool shown_ = false;
    TLightSource lightSource_;
    TLightSourcePanel *lightSourcePanel_ = nullptr;
    std::shared_ptr<TLessonSession> lesson_;
    TLessonPanel *lessonPanel_ = nullptr;
    QString titleBeforeLesson_;
    std::unique_ptr<TWavelengthReadout> readout_;
    // The element of the extra entry of the list; 0 while there is none.
    int extraElement_ = 0;
    // Empty once the table has closed (it deletes itself), and never written to by a table that
    // goes with the window.
    QPointer<TElementChooser> chooser_;
    TLineListPanel *lineList_ = nullptr;
    // Where the left mouse button went down on the chart, to tell a click from a drag.
    int pressX_ = -1;
    // Each control's place at the design size (the chart and the description are placed by
    // rules of their own).
    struct TDesignPlace
    {
        QWidget *Control;
        QRect Rect;
    };
    std::vector<TDesignPlace> designLayout_;
    // The chart's fonts and room below the plot as designed.
    struct TDesignLook;
    std::shared_ptr<const TDesignLook> designLook_;
    bool projector_ = false;
    // The size of the normal state, to which a maximised or full screen window returns.
    QSize normalSize_;
    // Set by RestoreWindowState: only the program's window writes its state to the settings.
    bool remembersState_ = false;
};
