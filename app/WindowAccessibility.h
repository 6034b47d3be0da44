#pragma once
// What the spectrum window tells a screen reader about the chart: its name says what is shown
// ("Helium, absorption spectrum, 380 to 780 nm") and its description lists the element's lines in
// the view with their wavelengths, each as the readout names it ("He I 447.15 nm").
//
// Texts come from the language file: "Chart name" with the element, the spectrum type and the
// two ends of the view as arguments 1 to 4; "Emission name" and "Absorption name" for the type;
// "View number" with a whole and a tenth for an end that is not a whole number; "Lines in view"
// with the list, "No lines in view" without one; "Scale range" with the two ends for the
// wavelength axis.
#include "app/WavelengthReadout.h"

#include <QString>
#include <functional>

class QAccessibleEvent;
class QWidget;

// Where the announcements below go: to Qt's accessibility, which hands them to a listening
// screen reader. Replaceable, so that what the window announces can be checked without one.
extern std::function<void(QAccessibleEvent *event)> AnnounceAccessibleChange;

// An end of the view to a tenth of a nanometre, without the tenth when it is zero.
QString ViewNumberText(double value, const TTextLookup &text);

// The chart's name for element name `element` (as the element list shows it), the type and the
// view from `low` to `high` nanometres.
QString ChartAccessibleName(const QString &element, bool emission, double low, double high,
                            const TTextLookup &text);

// The lines of element number `element` (1..6) from `low` to `high` nanometres, ends included,
// in order of wavelength.
QString ChartAccessibleDescription(int element, double low, double high, const TTextLookup &text);

// Set a widget's accessible name or description; a change is announced to screen readers
// (NameChanged, DescriptionChanged), which Qt's own setters leave unsaid.
void SetAccessibleName(QWidget *widget, const QString &name);
void SetAccessibleDescription(QWidget *widget, const QString &description);

// The wavelength axis's range.
QString ScaleRangeText(double low, double high, const TTextLookup &text);
