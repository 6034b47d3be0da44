// TFrmLumera: what the window adds to the chart for the classroom: the readout under the mouse,
// copying and saving the picture, and the buttons following every change of the view.
#include "app/LightSourcePanel.h"
#include "app/PictureActions.h"
#include "app/WavelengthReadout.h"
#include "app/WindowAccessibility.h"
#include "app/data/Elements.h"
#include "app/measure/Spectrum.h"
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"
#include "host/QuorlinDemon.h"
#include "platform/Controls.h"
#include "translate/Lingovox2000.h"

#include <QFileInfo>
#include <QToolButton>

namespace {

bool AnyButton(TShiftState shift)
{
    return (shift & (ssLeft | ssRight | ssMiddle)) != 0;
}

} // namespace

void TFrmLumera::CreateInteraction()
{
    InstallWindowAccessibility();
    readout_ = std::make_unique<TWavelengthReadout>(this);
    PictureActions =
        new TPictureActions(this, RCSpec, TextFunction(), [this] { return PictureSubject(); });
    // The readout follows the mouse over the plot and gives way to drags.
    RCSpec->OnMouseMoveInChart = [this](QObject *, bool inChart, TShiftState shift, double,
                                        double) {
        if (inChart && !AnyButton(shift))
            ShowReadout();
        else
            readout_->Hide();
    };
    RCSpec->OnMouseDown = [this](QObject *, TMouseButton, TShiftState, int, int) {
        readout_->Hide();
    };
    RCSpec->OnMouseLeave = [this](QObject *) { readout_->Hide(); };
    // + and - give the view the Zoom In and Zoom Out buttons give.
    RCSpec->SetZoomKeyLimitRule(TLimitRule::ClipEachSide);
    // Every way of zooming stops at the narrowest view.
    RCSpec->Scale1X()->SetMinRange(MinViewWidth);
}

QString TFrmLumera::Text(const QString &key, const QStringList &arguments) const
{
    if (TextLookup)
        return TextLookup(key, arguments);
    if (cliDemon)
        return cliDemon->Engine().Translate(key, arguments);
    TLingovox2000 noDictionary;
    return noDictionary.Translate(key, arguments);
}

std::function<QString(const QString &key, const QStringList &arguments)>
TFrmLumera::TextFunction() const
{
    return
        [this](const QString &key, const QStringList &arguments) { return Text(key, arguments); };
}

QString TFrmLumera::ReadoutText(int x) const
{
    if (lesson_)
        return LessonReadoutText(x);
    return WavelengthReadoutText(lightSource_.Sun ? 0 : CurrentAtomicNumber(),
                                 RCSpec->LayerMapping(1), x, TextFunction(), lightSource_.Velocity);
}

QString TFrmLumera::ReadoutText(int x, int y) const
{
    const TViewDescription view = CurrentView();
    const int band = BandAtRow(view, y);
    // A lesson's unknown band names its lines by wavelength (ReadoutText(x)).
    if (band == 0 && (!view.Band.Unknown || lesson_))
        return ReadoutText(x);
    const TBandDescription *shown =
        band > 0 ? &view.MoreBands[static_cast<std::size_t>(band - 1)] : nullptr;
    // Outside every band and over an unknown one: the wavelength only.
    const int z = shown && !shown->Unknown ? shown->AtomicNumber : 0;
    return WavelengthReadoutText(z, RCSpec->LayerMapping(1), x, TextFunction(), view.Velocity);
}

void TFrmLumera::ShowReadout()
{
    const QPoint mouse(RCSpec->LastMouseX(), RCSpec->LastMouseY());
    readout_->ShowAt(RCSpec->mapToGlobal(mouse), ReadoutText(mouse.x(), mouse.y()));
}

// A wheel turn or a key changes what lies under a mouse that has not moved.
void TFrmLumera::RefreshReadout()
{
    if (readout_->Shown())
        ShowReadout();
}

// Screen readers hear what the chart shows after every redraw: a changed name or description is
// announced to them once.
void TFrmLumera::FollowAccessibility(const TViewDescription &view)
{
    if (lesson_)
        return FollowLessonAccessibility(view);
    const TTextLookup text = TextFunction();
    const double low = RCSpec->Scale1X()->RangeLow();
    const double high = RCSpec->Scale1X()->RangeHigh();
    SetAccessibleName(RCSpec, ShownName(view));
    QStringList description;
    if (const QString light = LightSourceDescription(view, text); !light.isEmpty())
        description << light;
    // The Sun's lines are no element's: its description is the light source's.
    if (!view.Sun)
        description << (view.Band.Unknown
                            ? UnknownBandDescription(view.Band, low, high, text)
                            : ChartAccessibleDescription(view.Band.AtomicNumber, low, high, text));
    // Each band below the first as the single chart says its lines, after its caption.
    const std::vector<QString> captions = BandCaptions(view);
    for (std::size_t k = 0; k < view.MoreBands.size() && k + 1 < captions.size(); ++k) {
        const TBandDescription &band = view.MoreBands[k];
        const QString lines = band.Unknown || band.MixedWith != 0
                                  ? UnknownBandDescription(band, low, high, text)
                              : band.AtomicNumber == 0
                                  ? Text(QStringLiteral("No lines in view"))
                                  : ChartAccessibleDescription(band.AtomicNumber, low, high, text);
        description << Text(QStringLiteral("Band said"), {captions[k + 1], lines});
    }
    if (measured_)
        description << Text(QStringLiteral("Measured said"),
                            {QFileInfo(measuredFile_).fileName(),
                             QString::number(static_cast<qulonglong>(measured_->Size()))});
    SetAccessibleDescription(RCSpec, description.join(QStringLiteral("; ")));
    SetAccessibleDescription(RCSpec->Scale1X(), ScaleRangeText(low, high, text));
    SetAccessibleName(Memo1, Text(QStringLiteral("Description name")));
}

// What the chart shows in words: "Helium, absorption spectrum, 380 to 780 nm".
QString TFrmLumera::ShownName(const TViewDescription &view) const
{
    const TTextLookup text = TextFunction();
    const QString shown = view.Sun ? Text(QStringLiteral("Sun name")) : ComboBox1->currentText();
    return ChartAccessibleName(shown, view.Band.Emission && !view.Sun,
                               RCSpec->Scale1X()->RangeLow(), RCSpec->Scale1X()->RangeHigh(), text);
}

// A captioned picture says what the chart shows as a screen reader hears it; its file is named
// after the element's English name and the type, which stay plain ASCII in every language.
TPictureActions::TSubject TFrmLumera::PictureSubject() const
{
    const TViewDescription view = CurrentView();
    QString stem = QStringLiteral("sun");
    if (!view.Sun) {
        const TElementRecord *element = FindElement(view.Band.AtomicNumber);
        stem = element ? QString::fromLatin1(element->NameKey) : QString();
        stem += view.Band.Emission ? QStringLiteral(" emission") : QStringLiteral(" absorption");
    }
    return {ShownName(view), stem};
}

void TFrmLumera::FollowView()
{
    const double width = RCSpec->Scale1X()->RangeHigh() - RCSpec->Scale1X()->RangeLow();
    const bool narrower = width < VisibleHigh - VisibleLow;
    SBZoomOut->setEnabled(narrower);
    SBReset->setEnabled(narrower);
    FollowZoomLimit();
}
