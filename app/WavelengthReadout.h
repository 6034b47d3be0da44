#pragma once
// The readout of the spectrum window: while the mouse is over the plot, a small tooltip beside
// the cursor names the wavelength under it to 0.1 nm, or the element's line when one lies within
// LineSnapPixels of the cursor ("Sr I 460.73 nm"). It floats above the window, so the window's
// layout never changes; it hides when the mouse leaves the chart or a drag starts.
//
// Its texts come from the language file: "Readout wavelength" with the whole nanometres and the
// tenth as arguments 1 and 2, "Readout line" with the spectrum, the whole nanometres and the two
// decimals as arguments 1 to 3. The file's text puts the decimal separator between them, so
// each language writes the number its own way.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>

class QLabel;
class QWidget;
class TLayerMapping;

// A lookup of the translation engine: key and arguments to text.
using TTextLookup = std::function<QString(const QString &key, const QStringList &arguments)>;

// A line nearer to the cursor than this, in pixels, is named instead of the wavelength.
constexpr int LineSnapPixels = 3;

// A number with `decimals` decimals as its whole part and its decimals, for a language file to
// join with its own separator.
QStringList SplitNumber(double value, int decimals);

// Line `index` (0-based) of element z by its spectrum and wavelength ("Sr I 460.73 nm").
QString LineNameText(int z, std::size_t index, const TTextLookup &text);

// The same with its relative strength in words, as the readout names it
// ("Sr I 460.73 nm (strong)").
QString LineReadoutText(int z, std::size_t index, const TTextLookup &text);

// The readout for control pixel x of the chart: the nearest line of element z within
// LineSnapPixels (the lower one of two at the same distance), else the wavelength under x. A
// source moving at `velocity` km/s shows its lines shifted: a line is found where it is seen and
// named with its rest wavelength and the one it is seen at ("Readout shifted line", with the line
// as argument 1 and the whole nanometres and the two decimals seen as arguments 2 and 3).
QString WavelengthReadoutText(int z, const TLayerMapping &mapping, int x, const TTextLookup &text,
                              double velocity = 0.0);

class TWavelengthReadout
{
public:
    // The tooltip is a window of its own above `owner`, closed with it.
    explicit TWavelengthReadout(QWidget *owner);

    // Shows `text` beside `globalPosition` (the cursor), kept on the cursor's screen.
    void ShowAt(QPoint globalPosition, const QString &text);
    void Hide();
    bool Shown() const;
    QString Text() const;

private:
    QLabel *tip_;
};
