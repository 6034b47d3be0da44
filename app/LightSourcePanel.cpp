#include "app/LightSourcePanel.h"

#include "app/physics/BlackBody.h"
#include "app/physics/Doppler.h"
#include "app/physics/Ranges.h"
#include "app/views/BandDrawing.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <cmath>

namespace {

// Slider steps: a temperature moves by 100 K, a velocity by 100 km/s; Page Up and Down by ten
// times that.
constexpr int TemperatureStep = 100;
constexpr int VelocityStep = 100;
constexpr int PageSteps = 10;
constexpr int RedshiftDecimals = 5;

// Numbers as the program writes them everywhere: "." and no thousands separator.
QString Number(double value, int decimals = 0)
{
    return QString::number(value, 'f', decimals);
}

// A number typed by the user; a decimal comma is taken as a point.
std::optional<double> ReadNumber(const QString &typed)
{
    QString text = typed.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString GlowKey(Physics::TGlowColour colour)
{
    return QStringLiteral("Glow %1").arg(QString::fromStdString(Physics::GlowColourWord(colour)));
}

const char *RangeKey(Physics::TQuantity quantity)
{
    switch (quantity) {
    case Physics::TQuantity::Velocity:
        return "Velocity out of range";
    case Physics::TQuantity::Redshift:
        return "Redshift out of range";
    case Physics::TQuantity::Temperature:
        break;
    }
    return "Temperature out of range";
}

QString RangeMessage(const Physics::TRangeError &error, const TTextLookup &text)
{
    const int decimals = error.Quantity == Physics::TQuantity::Redshift ? 4 : 0;
    return text(QLatin1String(RangeKey(error.Quantity)),
                {Number(error.Lowest, decimals), Number(error.Highest, decimals),
                 QString::number(error.Value, 'g', 10)});
}

QLabel *Caption(const char *key, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(QLatin1String(key), parent);
    label->setBuddy(buddy);
    return label;
}

QSlider *Slider(const char *name, int low, int high, int step, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(low, high);
    slider->setSingleStep(step);
    slider->setPageStep(step * PageSteps);
    slider->setMinimumWidth(220);
    return slider;
}

QLineEdit *Field(const char *name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMaximumWidth(90);
    return field;
}

} // namespace

QString WienReadoutText(double kelvin, const TTextLookup &text)
{
    return text(QStringLiteral("Wien peak"), {Number(Physics::WienPeakNm(kelvin)),
                                              text(GlowKey(Physics::GlowColour(kelvin)), {})});
}

QString LightSourceDescription(const TViewDescription &view, const TTextLookup &text)
{
    QStringList parts;
    if (view.Sun)
        parts << text(QStringLiteral("Sun said"), {});
    const std::optional<double> kelvin = ContinuumTemperature(view);
    if (kelvin)
        parts << text(QStringLiteral("Temperature said"),
                      {Number(*kelvin), WienReadoutText(*kelvin, text)});
    if (view.Velocity != 0.0)
        parts << text(QStringLiteral("Velocity said"), {Number(view.Velocity)});
    return parts.join(QStringLiteral("; "));
}

TLightSourcePanel::TLightSourcePanel(const TLightSource &source, TTextLookup text, QWidget *parent)
    : QDialog(parent, Qt::Tool), source_(source), text_(std::move(text))
{
    setObjectName(QStringLiteral("LightSourcePanel"));
    setWindowTitle(Text("Light source"));
    CreateControls();
    Wire();
    ShowSource();
}

QString TLightSourcePanel::Text(const char *key, const QStringList &arguments) const
{
    return text_ ? text_(QLatin1String(key), arguments) : QLatin1String(key);
}

void TLightSourcePanel::CreateControls()
{
    CBTemperature = new QCheckBox(Text("Glowing body"), this);
    CBTemperature->setObjectName(QStringLiteral("CBTemperature"));
    SLTemperature = Slider("SLTemperature", static_cast<int>(Physics::LowestTemperature),
                           static_cast<int>(Physics::HighestTemperature), TemperatureStep, this);
    EDTemperature = Field("EDTemperature", this);
    SLVelocity = Slider("SLVelocity", static_cast<int>(Physics::LowestVelocity),
                        static_cast<int>(Physics::HighestVelocity), VelocityStep, this);
    EDVelocity = Field("EDVelocity", this);
    EDRedshift = Field("EDRedshift", this);
    CBSun = new QCheckBox(Text("The Sun"), this);
    CBSun->setObjectName(QStringLiteral("CBSun"));
    LBPeak = new QLabel(this);
    LBPeak->setObjectName(QStringLiteral("LBPeak"));
    LBMessage = new QLabel(this);
    LBMessage->setObjectName(QStringLiteral("LBMessage"));
    LBMessage->setWordWrap(true);
    LBMessage->setStyleSheet(QStringLiteral("color: #a00000"));

    // Screen readers name each control by what it sets.
    SLTemperature->setAccessibleName(Text("Temperature slider"));
    EDTemperature->setAccessibleName(Text("Temperature field"));
    SLVelocity->setAccessibleName(Text("Velocity slider"));
    EDVelocity->setAccessibleName(Text("Velocity field"));
    EDRedshift->setAccessibleName(Text("Redshift field"));
    LBPeak->setAccessibleName(Text("Wien readout name"));
    LBMessage->setAccessibleName(Text("Light source message name"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(CBTemperature, 0, 0);
    grid->addWidget(SLTemperature, 0, 1);
    grid->addWidget(EDTemperature, 0, 2);
    grid->addWidget(Caption("Temperature unit", EDTemperature, this), 0, 3);
    grid->addWidget(LBPeak, 1, 1, 1, 3);
    grid->addWidget(Caption("Velocity", SLVelocity, this), 2, 0);
    grid->addWidget(SLVelocity, 2, 1);
    grid->addWidget(EDVelocity, 2, 2);
    grid->addWidget(Caption("Velocity unit", EDVelocity, this), 2, 3);
    grid->addWidget(Caption("Redshift", EDRedshift, this), 3, 0);
    grid->addWidget(EDRedshift, 3, 2);
    grid->addWidget(CBSun, 4, 0, 1, 4);
    grid->addWidget(LBMessage, 5, 0, 1, 4);
    setTabOrder(CBTemperature, SLTemperature);
    setTabOrder(SLTemperature, EDTemperature);
    setTabOrder(EDTemperature, SLVelocity);
    setTabOrder(SLVelocity, EDVelocity);
    setTabOrder(EDVelocity, EDRedshift);
    setTabOrder(EDRedshift, CBSun);
}

void TLightSourcePanel::Wire()
{
    connect(CBTemperature, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_)
            return;
        source_.Temperature = on ? std::optional<double>(kelvin_) : std::nullopt;
        Change();
    });
    connect(SLTemperature, &QSlider::valueChanged, this, [this](int value) {
        if (showing_)
            return;
        kelvin_ = value;
        source_.Temperature = kelvin_;
        Change();
    });
    connect(SLVelocity, &QSlider::valueChanged, this, [this](int value) {
        if (showing_)
            return;
        source_.Velocity = value;
        Change();
    });
    connect(CBSun, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_)
            return;
        source_.Sun = on;
        Change();
    });
    connect(EDTemperature, &QLineEdit::editingFinished, this, [this] { TemperatureEntered(); });
    connect(EDVelocity, &QLineEdit::editingFinished, this, [this] { VelocityEntered(); });
    connect(EDRedshift, &QLineEdit::editingFinished, this, [this] { RedshiftEntered(); });
}

void TLightSourcePanel::SetSource(const TLightSource &source)
{
    source_ = source;
    ShowSource();
}

QString TLightSourcePanel::Message() const
{
    return LBMessage->text();
}

// Every control shows the source; nothing is reported while they follow.
void TLightSourcePanel::ShowSource()
{
    showing_ = true;
    if (source_.Temperature)
        kelvin_ = *source_.Temperature;
    CBTemperature->setChecked(source_.Temperature.has_value());
    SLTemperature->setValue(static_cast<int>(std::lround(kelvin_)));
    EDTemperature->setText(Number(kelvin_));
    SLVelocity->setValue(static_cast<int>(std::lround(source_.Velocity)));
    EDVelocity->setText(Number(source_.Velocity));
    EDRedshift->setText(Number(Physics::RedshiftFromVelocity(source_.Velocity), RedshiftDecimals));
    CBSun->setChecked(source_.Sun);
    TViewDescription view;
    view.Temperature = source_.Temperature;
    view.Sun = source_.Sun;
    const std::optional<double> kelvin = ContinuumTemperature(view);
    LBPeak->setText(kelvin ? WienReadoutText(*kelvin, text_) : QString());
    showing_ = false;
}

void TLightSourcePanel::Change()
{
    LBMessage->clear();
    ShowSource();
    if (OnChange)
        OnChange(source_);
}

void TLightSourcePanel::Refuse(const QString &message)
{
    ShowSource();
    LBMessage->setText(message);
}

std::optional<double> TLightSourcePanel::Accepted(const QLineEdit *field, TRangeCheck check)
{
    const std::optional<double> value = ReadNumber(field->text());
    if (!value) {
        Refuse(Text("Not a number", {field->text()}));
        return std::nullopt;
    }
    if (const auto refused = check(*value)) {
        Refuse(RangeMessage(*refused, text_));
        return std::nullopt;
    }
    return value;
}

void TLightSourcePanel::TemperatureEntered()
{
    const std::optional<double> kelvin = Accepted(EDTemperature, Physics::CheckTemperature);
    if (!kelvin)
        return;
    // Passing through the field with its value unchanged changes nothing, not even the switch.
    if (*kelvin == kelvin_)
        return ShowSource();
    kelvin_ = *kelvin;
    source_.Temperature = kelvin;
    Change();
}

void TLightSourcePanel::VelocityEntered()
{
    const std::optional<double> velocity = Accepted(EDVelocity, Physics::CheckVelocity);
    if (!velocity)
        return;
    if (source_.Velocity == *velocity)
        return ShowSource();
    source_.Velocity = *velocity;
    Change();
}

void TLightSourcePanel::RedshiftEntered()
{
    const std::optional<double> z = Accepted(EDRedshift, Physics::CheckRedshift);
    if (!z)
        return;
    // The redshift shown is rounded: the same text keeps the velocity as it is.
    if (EDRedshift->text().trimmed() ==
        Number(Physics::RedshiftFromVelocity(source_.Velocity), RedshiftDecimals))
        return ShowSource();
    // Within the redshift's limits the velocity may still pass its own by a rounding.
    source_.Velocity = std::clamp(Physics::VelocityFromRedshift(*z), Physics::LowestVelocity,
                                  Physics::HighestVelocity);
    Change();
}
