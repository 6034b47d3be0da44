#pragma once
// The "Light source" tool window of the spectrum window: a glowing body's temperature (a slider
// and a number field, switched on and off), the source's radial velocity (a slider and a field)
// with the redshift z as the same setting shown another way, and the Sun in place of the element.
// A small readout names the Wien peak and the colour of the glow. A value typed outside its range,
// or no number at all, is refused: the field shows the setting again and a message says why.
//
// It opens beside the window and leaves the window's layout alone; every control is reached with
// Tab and named for screen readers; Escape closes it.
#include "app/WavelengthReadout.h"
#include "app/physics/Ranges.h"
#include "app/ulumera.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

// What a screen reader hears of the light source: the temperature with its Wien peak and colour,
// the velocity, the Sun; empty for a view without any.
QString LightSourceDescription(const TViewDescription &view, const TTextLookup &text);

// The Wien peak and the colour of a glowing body ("Wien peak 502 nm, yellow-white").
QString WienReadoutText(double kelvin, const TTextLookup &text);

class TLightSourcePanel : public QDialog
{
    Q_OBJECT

public:
    using TLightSource = TFrmLumera::TLightSource;

    TLightSourcePanel(const TLightSource &source, TTextLookup text, QWidget *parent = nullptr);

    // Shows a source without reporting it.
    void SetSource(const TLightSource &source);
    const TLightSource &Source() const { return source_; }
    // The last refusal; empty after an accepted change.
    QString Message() const;

    // Reports every change the user makes.
    std::function<void(const TLightSource &source)> OnChange;

    QCheckBox *CBTemperature;
    QSlider *SLTemperature;
    QLineEdit *EDTemperature;
    QSlider *SLVelocity;
    QLineEdit *EDVelocity;
    QLineEdit *EDRedshift;
    QCheckBox *CBSun;
    QLabel *LBPeak;
    QLabel *LBMessage;

    // A number typed into a field, accepted or refused (the field's own handlers).
    void TemperatureEntered();
    void VelocityEntered();
    void RedshiftEntered();

private:
    void CreateControls();
    void Wire();
    void ShowSource();
    void Change();
    void Refuse(const QString &message);
    // The number typed into a field when the check lets it pass; otherwise the refusal is shown.
    using TRangeCheck = std::optional<Physics::TRangeError> (*)(double);
    std::optional<double> Accepted(const QLineEdit *field, TRangeCheck check);
    QString Text(const char *key, const QStringList &arguments = {}) const;

    TLightSource source_;
    TTextLookup text_;
    // The slider position of the temperature while it is switched off.
    double kelvin_ = 5772.0;
    bool showing_ = false;
};
