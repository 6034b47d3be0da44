// TFrmLumera: building the window with its design-time settings and wiring its events.
#include "app/WavelengthReadout.h"
#include "app/ulumera.h"
#include "chart/VEX_didazi.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

// Outside any namespace: the resource initialiser is declared where it is used.
static void InitGlyphResources()
{
    // The glyphs live in a static library, so they are registered by hand.
    static const bool registered = [] {
        Q_INIT_RESOURCE(lumera);
        return true;
    }();
    (void)registered;
}

namespace {

constexpr int DesignFontHeight = -13;
// Left and right inner margin of the radio group's items.
constexpr int RadioGroupMargin = 8;
// Grey of a disabled glyph.
constexpr QRgb DisabledGlyphGrey = qRgb(128, 128, 128);

TFont DesignFont()
{
    TFont font;
    font.Height = DesignFontHeight;
    return font;
}

// A disabled glyph keeps the shape of the enabled one in flat grey.
QPixmap DisabledGlyph(const QPixmap &enabled)
{
    QImage image = enabled.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            line[x] = qRgba(qRed(DisabledGlyphGrey), qGreen(DisabledGlyphGrey),
                            qBlue(DisabledGlyphGrey), alpha);
        }
    }
    return QPixmap::fromImage(image);
}

QIcon Glyph(const QString &name, bool twoState)
{
    InitGlyphResources();
    const QPixmap enabled(QStringLiteral(":/glyphs/") + name);
    QIcon icon;
    icon.addPixmap(enabled, QIcon::Normal);
    if (twoState)
        icon.addPixmap(DisabledGlyph(enabled), QIcon::Disabled);
    return icon;
}

void SetFaceColor(QWidget *widget, TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

TFrmLumera::TFrmLumera(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmLumera"));
    // A fixed-size window with the system menu only: no minimise, maximise or resize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("LX_Lumera Studio"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(DesignFont().ToQFont());
    SetFaceColor(this, clBtnFace);
    CreateChart();
    CreateControls();
    CreateButtons();
    CreateViewControls();
    ArrangeTabOrder();
    WireEvents();
    CreateInteraction();
    CreateLineList();
    CreateLightSource();
    CreateCompare();
    CentreOnScreen();
}

TFrmLumera::~TFrmLumera() = default;

void TFrmLumera::CreateChart()
{
    RCSpec = new TDIdazi(this);
    RCSpec->setObjectName(QStringLiteral("RCSpec"));
    RCSpec->BeginLoading();
    ApplyChartSettings();
    RCSpec->Loaded();
}

// The chart's design-time values, applied while it is being loaded.
void TFrmLumera::ApplyChartSettings()
{
    RCSpec->SetBounds(0, 0, 785, 121);
    RCSpec->SetAllocSize(1000);
    RCSpec->SetAutoRedraw(true);
    RCSpec->SetMarginLeft(16);
    RCSpec->SetMarginRight(8);
    RCSpec->SetMarginTop(20);
    RCSpec->SetMarginBottom(40);
    RCSpec->SetGridStyle(gsNone);
    RCSpec->SetMouseAction(maPanHoriz);
    RCSpec->SetMouseCursorFixed(false);
    RCSpec->SetClassDefault(0);
    for (int n = 1; n <= TCustomDIdazi::CrossHairCount; ++n)
        RCSpec->CrossHair(n)->SetMode(chOff);
    RCSpec->SetShadowStyle(ssBox);
    RCSpec->SetShadowColor(clGrayText);
    RCSpec->SetShadowBakColor(clBtnFace);
    RCSpec->SetTextBkStyle(tbClear);
    RCSpec->SetTextBkColor(clWhite);
    RCSpec->SetTextAlignment(taCenter);
    RCSpec->SetCaptionPosX(0);
    RCSpec->SetCaptionPosY(-16);
    RCSpec->SetCaptionAlignment(taRightJustify);
    RCSpec->SetCaptionAnchorHoriz(cahChartRight);
    RCSpec->SetCaptionAnchorVert(cavChartTop);
    RCSpec->SetWheelZoom(true);
    RCSpec->SetKeyboardNavigation(true);
    // Sharp on high-density screens and projectors.
    RCSpec->SetPixelRatio(FollowScreenRatio);
    // Every layer follows only itself.
    for (int n = 1; n <= TCustomDIdazi::LayerCount; ++n) {
        RCSpec->JointLayers()->SetXControlledBy(n, n);
        RCSpec->JointLayers()->SetYControlledBy(n, n);
    }
    ApplyWavelengthAxis();
    for (int n = 1; n <= 4; ++n) {
        if (n > 1) {
            RCSpec->XScaleProps(n)->SetVisible(false);
            RCSpec->XScaleProps(n)->SetRangeLow(0);
            RCSpec->XScaleProps(n)->SetRangeHigh(1);
        }
        RCSpec->YScaleProps(n)->SetVisible(false);
        RCSpec->YScaleProps(n)->SetRangeLow(0);
        RCSpec->YScaleProps(n)->SetRangeHigh(1);
    }
}

void TFrmLumera::ApplyWavelengthAxis()
{
    TScalePropsHoriz *axis = RCSpec->Scale1X();
    axis->SetVisible(true);
    axis->SetScaleLocation(slBottom);
    axis->SetRangeHigh(VisibleHigh);
    axis->SetRangeLow(VisibleLow);
    axis->SetScaleInscript(QStringLiteral("& nm"));
    axis->SetCaption(QStringLiteral("LX_Wavelength"));
    axis->SetCaptionPosX(0);
    axis->SetCaptionPosY(22);
    axis->SetCaptionAlignment(taCenter);
    axis->SetCaptionAnchor(uaSclCenter);
    axis->SetColorScale(clBlack);
    axis->SetDecPlaces(-2);
    axis->SetLabelType(ftNum);
    axis->SetLogarithmic(false);
    axis->SetMinTicks(3);
    axis->SetMinRange(1e-10);
    axis->SetShortTicks(true);
    axis->SetFont(DesignFont());
}

void TFrmLumera::CreateControls()
{
    Label1 = new QLabel(QStringLiteral("LX_Element"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 136, 73, 16);

    ComboBox1 = new TComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(16, 152, 145, 24);
    ComboBox1->SetItems({QStringLiteral("LX_Hydrogen"), QStringLiteral("LX_Helium"),
                         QStringLiteral("LX_Lithium"), QStringLiteral("LX_Beryllium"),
                         QStringLiteral("LX_Copper"), QStringLiteral("LX_Strontium")});

    RGSpecType = new TRadioGroup(this);
    RGSpecType->setObjectName(QStringLiteral("RGSpecType"));
    RGSpecType->setGeometry(176, 136, 185, 57);
    RGSpecType->setTitle(QStringLiteral("LX_SpecType"));
    RGSpecType->SetItems({QStringLiteral("LX_Emission"), QStringLiteral("LX_Absorption")});
    RGSpecType->SetItemIndex(1);
    // Two items in a 57-pixel group: Qt's default layout margins would make them overlap.
    if (QLayout *layout = RGSpecType->layout()) {
        layout->setContentsMargins(RadioGroupMargin, 0, RadioGroupMargin, 0);
        layout->setSpacing(0);
    }

    Memo1 = new TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 204, ClientWidth, 55);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->SetLines({QStringLiteral("LX_Description")});
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Base, ToQColor(clCream));
    Memo1->setPalette(palette);

    // The list is named by its caption for screen readers.
    Label1->setBuddy(ComboBox1);
}

// Tab runs through the element list with the view options under it, the type, the buttons in
// reading order, the description and the chart, and from there back to the list. The list comes
// first, so it has the focus when the window opens.
void TFrmLumera::ArrangeTabOrder()
{
    const QList<QWidget *> order = {ComboBox1, CBStrength,   CBDark,    RGSpecType,
                                    SBZoomOut, SBZoomIn,     SBChooser, SpeedButton1,
                                    SBReset,   SpeedButton2, Memo1,     RCSpec};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Tab enters the type group at its checked button, as in any group of radio buttons; the
    // arrow keys move within the group.
    for (int i = 0; QAbstractButton *button = RGSpecType->Button(i); ++i) {
        const auto follow = [button](bool checked) {
            button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        };
        follow(button->isChecked());
        connect(button, &QAbstractButton::toggled, button, follow);
    }
    ComboBox1->setFocus();
}

void TFrmLumera::CreateButtons()
{
    auto makeButton = [this](const char *name, const char *caption, int left, int top) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(QLatin1String(caption));
        button->setGeometry(left, top, 121, 29);
        // Reached with Tab, never taken by a click: the chart keeps the focus for its keys.
        button->setFocusPolicy(Qt::TabFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return button;
    };
    SBZoomOut = makeButton("SBZoomOut", "LX_Zoom Out", 400, 136);
    SBZoomOut->setEnabled(false);
    SBZoomIn = makeButton("SBZoomIn", "LX_Zoom In", 528, 136);
    SpeedButton1 = makeButton("SpeedButton1", "LX_About", 400, 168);
    SpeedButton1->setIcon(Glyph(QStringLiteral("about"), true));
    SBReset = makeButton("SBReset", "LX_Reset", 528, 168);
    SBReset->setIcon(Glyph(QStringLiteral("reset"), true));
    SBReset->setEnabled(false);
    SpeedButton2 = makeButton("SpeedButton2", "LX_Exit", 656, 168);
    SpeedButton2->setIcon(Glyph(QStringLiteral("exit"), false));
}

void TFrmLumera::WireEvents()
{
    RCSpec->OnMouseUp = [this](QObject *sender, TMouseButton, TShiftState, int, int) {
        RCSpecMouseUp(sender);
    };
    RCSpec->OnZoomPan = [this](QObject *sender) { RCSpecZoomPan(sender); };
    ComboBox1->OnChange = [this](QObject *sender) { ComboBox1Change(sender); };
    RGSpecType->OnClick = [this](QObject *sender) { RGSpecTypeClick(sender); };
    connect(SBZoomOut, &QToolButton::clicked, this, [this] { SBZoomOutClick(); });
    connect(SBZoomIn, &QToolButton::clicked, this, [this] { SBZoomInClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SBReset, &QToolButton::clicked, this, [this] { SBResetClick(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    WireViewControls();
}

void TFrmLumera::CentreOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

// Only the first showing runs the start-up: the window is shown once for the program's life, and
// a restore from the minimised state must not start it over.
void TFrmLumera::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (shown_ || event->spontaneous())
        return;
    shown_ = true;
    FormShow();
}
