#pragma once
// What the spectrum window tells a screen reader about the chart: its name says what is shown
// ("Helium, absorption spectrum, 380 to 780 nm") and its description names the strongest lines in
// the view first, then lists every line in the view with its wavelength and strength, each as the
// readout names it ("Strongest: Na I 589.00 nm, Na I 589.59 nm; Lines in view: Na II 385.83 nm
// (strong); ...").
//
// Texts come from the language file: "Chart name" with the element, the spectrum type and the
// two ends of the view as arguments 1 to 4; "Emission name" and "Absorption name" for the type;
// "View number" with a whole and a tenth for an end that is not a whole number; "Strongest lines"
// with the strongest; "Lines in view" with the list, "No lines in view" without one; "Scale
// range" with the two ends for the wavelength axis.
#include "app/WavelengthReadout.h"
#include "app/views/ViewDescription.h"

#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

class QAccessibleEvent;
class QWidget;

// Where the announcements below go: to Qt's accessibility, which hands them to a listening
// screen reader. Replaceable, so that what the window announces can be checked without one.
extern std::function<void(QAccessibleEvent *event)> AnnounceAccessibleChange;

// A band whose element must not be named (a lesson's unknown, a mixture): the wavelengths of its
// lines in view, in order, without their spectra ("Lines in view: 587.56 nm; 667.82 nm").
QString UnknownBandDescription(const TBandDescription &band, double low, double high,
                               const TTextLookup &text);

// An end of the view to a tenth of a nanometre, without the tenth when it is zero.
QString ViewNumberText(double value, const TTextLookup &text);

// The chart's name for element name `element` (as the element list shows it), the type and the
// view from `low` to `high` nanometres.
QString ChartAccessibleName(const QString &element, bool emission, double low, double high,
                            const TTextLookup &text);

// The strongest lines shown: the strong lines (app/views/LineStrength.h) of the lowest ionisation
// stage among them, since a lamp or a flame shows the neutral atom while its ion needs a hotter
// source, and intensities of different spectra cannot be compared. Strongest first, at most
// MaxStrongestLines; indices into the element's lines (0-based).
constexpr int MaxStrongestLines = 5;
std::vector<std::size_t> StrongestLines(int z, double low, double high);

// The strongest lines of element z (atomic number) from `low` to `high` nanometres, then all of
// them in order of wavelength, ends included.
QString ChartAccessibleDescription(int z, double low, double high, const TTextLookup &text);

// Set a widget's accessible name or description; a change is announced to screen readers
// (NameChanged, DescriptionChanged), which Qt's own setters leave unsaid.
void SetAccessibleName(QWidget *widget, const QString &name);
void SetAccessibleDescription(QWidget *widget, const QString &description);

// The wavelength axis's range.
QString ScaleRangeText(double low, double high, const TTextLookup &text);
