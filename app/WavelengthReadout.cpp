// The readout of the spectrum window: its text and the tooltip that shows it.
#include "app/WavelengthReadout.h"

#include "app/data/Elements.h"
#include "app/physics/Doppler.h"
#include "app/views/LineStrength.h"
#include "chart/LayerMapping.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolTip>
#include <cstdlib>

namespace {

const QString WavelengthKey = QStringLiteral("Readout wavelength");
const QString LineKey = QStringLiteral("Readout line");
const QString StrengthLineKey = QStringLiteral("Line with strength");
const QString ShiftedLineKey = QStringLiteral("Readout shifted line");

QString StrengthKey(TLineStrengthClass strength)
{
    switch (strength) {
    case TLineStrengthClass::Strong:
        return QStringLiteral("Strength strong");
    case TLineStrengthClass::Medium:
        return QStringLiteral("Strength medium");
    case TLineStrengthClass::Faint:
        break;
    }
    return QStringLiteral("Strength faint");
}

// Where the tooltip sits from the cursor's hot spot: below the hand cursor, slightly right.
constexpr int TipOffsetX = 12;
constexpr int TipOffsetY = 22;
// Inner margin of the tooltip, in pixels.
constexpr int TipMargin = 2;

} // namespace

QStringList SplitNumber(double value, int decimals)
{
    const QString number = QString::number(value, 'f', decimals);
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    return {number.left(point), number.mid(point + 1)};
}

QString LineNameText(int z, std::size_t index, const TTextLookup &text)
{
    const auto lines = ElementLines(z);
    if (index >= lines.size())
        return QString();
    return text(LineKey, QStringList{QString::fromLatin1(lines[index].Spectrum)} +
                             SplitNumber(lines[index].Wavelength, 2));
}

QString LineReadoutText(int z, std::size_t index, const TTextLookup &text)
{
    const auto lines = ElementLines(z);
    if (index >= lines.size())
        return QString();
    return text(StrengthLineKey,
                {LineNameText(z, index, text),
                 text(StrengthKey(LineStrengthClass(RelativeStrength(lines, index))), {})});
}

QString WavelengthReadoutText(int z, const TLayerMapping &mapping, int x, const TTextLookup &text,
                              double velocity)
{
    const auto lines = ElementLines(z);
    auto seenAt = [velocity](double rest) {
        return velocity == 0.0 ? rest : Physics::ShiftedWavelength(rest, velocity);
    };
    std::size_t nearest = lines.size();
    int nearestDistance = LineSnapPixels + 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int distance = std::abs(mapping.DataToPixelX(seenAt(lines[i].Wavelength)) - x);
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    if (nearest == lines.size())
        return text(WavelengthKey, SplitNumber(mapping.PixelToDataX(x), 1));
    if (velocity == 0.0)
        return LineReadoutText(z, nearest, text);
    return text(ShiftedLineKey, QStringList{LineReadoutText(z, nearest, text)} +
                                    SplitNumber(seenAt(lines[nearest].Wavelength), 2));
}

TWavelengthReadout::TWavelengthReadout(QWidget *owner) : tip_(new QLabel(owner, Qt::ToolTip))
{
    tip_->setObjectName(QStringLiteral("WavelengthReadout"));
    tip_->setPalette(QToolTip::palette());
    tip_->setFont(QToolTip::font());
    tip_->setForegroundRole(QPalette::ToolTipText);
    tip_->setBackgroundRole(QPalette::ToolTipBase);
    tip_->setAutoFillBackground(true);
    tip_->setFrameStyle(QFrame::Box | QFrame::Plain);
    tip_->setMargin(TipMargin);
    tip_->setTextFormat(Qt::PlainText);
    tip_->setAttribute(Qt::WA_TransparentForMouseEvents);
    tip_->setFocusPolicy(Qt::NoFocus);
    tip_->hide();
    // A switch to another program does not move the mouse off the chart, but the tip must go.
    QLabel *tip = tip_;
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, tip_,
                     [tip](Qt::ApplicationState state) {
                         if (state != Qt::ApplicationActive)
                             tip->hide();
                     });
}

void TWavelengthReadout::ShowAt(QPoint globalPosition, const QString &text)
{
    tip_->setText(text);
    tip_->adjustSize();
    QPoint place = globalPosition + QPoint(TipOffsetX, TipOffsetY);
    if (const QScreen *screen = QGuiApplication::screenAt(globalPosition)) {
        const QRect area = screen->availableGeometry();
        // Near the right or bottom edge the tip goes to the other side of the cursor.
        if (place.x() + tip_->width() > area.right())
            place.setX(globalPosition.x() - TipOffsetX - tip_->width());
        if (place.y() + tip_->height() > area.bottom())
            place.setY(globalPosition.y() - TipOffsetY - tip_->height());
    }
    tip_->move(place);
    tip_->show();
}

void TWavelengthReadout::Hide()
{
    tip_->hide();
}

bool TWavelengthReadout::Shown() const
{
    return tip_->isVisible();
}

QString TWavelengthReadout::Text() const
{
    return tip_->text();
}
