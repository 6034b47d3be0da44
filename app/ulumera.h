#pragma once
// The spectrum window's unit: the line table of the six elements, the wavelength colour rule and
// (with the window) TFrmLumera.
#include "platform/Colors.h"

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

constexpr int ElementCount = 6;
constexpr int MaxLinesPerElement = 30;
constexpr double VisibleLow = 380.0;
constexpr double VisibleHigh = 780.0;

// The measured lines, generated at build time from app/data/lines.tsv (sources in
// app/data/LINES.md).
//
// Row e (1..6) of the element list: slot 0 holds the line count, slots 1..30 the wavelengths in
// air in nanometres, ascending; unused slots are 0.
using TSpectralRow = double[MaxLinesPerElement + 1];
extern const TSpectralRow SpectralLineTable[ElementCount + 1];

// What line i of an element is, at index i - 1 of the element's row: its spectrum ("He I" for the
// neutral atom, "Sr II" for the singly charged ion) and its relative intensity as the measured
// data give it, comparable only between lines of the same spectrum.
struct TSpectralLineInfo
{
    const char *Spectrum;
    int RelativeIntensity;
};
extern const TSpectralLineInfo SpectralLineInfo[ElementCount + 1][MaxLinesPerElement];

// Number of lines of element e (1..6); 0 for any other element number.
int LineCount(int element);
// Wavelength i (1..LineCount) of element e; 0 for a line the element does not have.
double LineWavelength(int element, int i);
// Spectrum of line i of element e ("H I", "Sr II", ...); empty for a line the element does not
// have.
const char *LineSpectrum(int element, int i);
// Relative intensity of line i of element e; 0 for a line the element does not have.
int LineIntensity(int element, int i);

// Gamma step of one colour channel: 0 for a zero level, else round((c*f)^0.8 * 255), ties even.
std::uint8_t ChannelByte(double level, double factor);

// Colour of light of wavelength w (nm) as red, green and blue bytes.
void WavelengthToRGB(double w, std::uint8_t &red, std::uint8_t &green, std::uint8_t &blue);

// The same colour as a TColor (red + green*256 + blue*65536).
TColor WavelengthToColor(double w);

// ---------------------------------------------------------------------------------------------
// The spectrum window

class QLabel;
class QToolButton;
class TComboBox;
class TDIdazi;
class TFrmAbout;
class TkdbDemonClient;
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

    // The element (1..6) and type the controls show, and the redraw they ask for.
    int CurrentElement() const;
    bool EmissionSelected() const;
    void Redraw();

    // Rebuilds the chart's display list for an element: emission lines in their colours, or the
    // continuum of the current view with the element's lines in black.
    void DrawSpectrum(int element, bool emission);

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
    // After any change of the view but the buttons' own: Zoom Out and Reset are enabled exactly
    // when the view is narrower than the whole visible range.
    void FollowView();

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
    void DrawContinuum();
    void DrawDarkLines(int element);
    void DrawLine(double wavelength);
    void CreateInteraction();
    void ShowReadout();
    void RefreshReadout();
    // The chart's accessible name and description, the axis's range and the description's name
    // for the element and type just drawn.
    void FollowAccessibility(int element, bool emission);

    bool shown_ = false;
    std::unique_ptr<TWavelengthReadout> readout_;
};
