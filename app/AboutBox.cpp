#include "app/AboutBox.h"

#include "app/VEX_urllab.h"
#include "platform/AsciiText.h"
#include "platform/Colors.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

const QString AboutVersionText = QStringLiteral("Version 1.0");
const QString AboutWebSiteEnglish =
    QStringLiteral("More information can be found at the following Web sites:");
const QString AboutWebSiteGerman =
    QStringLiteral("Mehr Informationen finden Sie auf folgenden Webseiten:");
const QString AboutDescriptionEnglish = QStringLiteral(
    "Lumera Spectrum shows the visible line spectra of six chemical elements as emission and "
    "absorption spectra. It is one of a series of simulations used in electronic textbooks.");
const QString AboutDescriptionGerman = QString::fromUtf8(
    "Lumera Spectrum zeigt die sichtbaren Linienspektren von sechs chemischen Elementen als "
    "Emissions- und Absorptionsspektren. Es gehört zu einer Reihe von Simulationen für "
    "elektronische Lehrbücher.");
const QString AboutRightsHolder = QString::fromUtf8("Copyright © 2026 Lumera Learning Media.");
const QString AboutRightsReservedKey = QStringLiteral("All rights reserved.");
const QString AboutGermanLanguage = QStringLiteral("lggerman");

namespace {

const QString HomePageKey = QStringLiteral("HomePage");

// Left of the three links inside their panel, and their design size.
constexpr int LinkLeft = 152;
constexpr int LinkWidth = 369;
constexpr int LinkHeight = 16;
constexpr int LinkTopHomepage = 40;

TFont DialogFont()
{
    TFont f;
    f.Name = QStringLiteral("Arial");
    f.Height = -13;
    f.Color = clBlack;
    return f;
}

TFont NameFont()
{
    TFont f = DialogFont();
    f.Height = -30;
    f.Bold = true;
    f.Italic = true;
    f.Color = clMaroon;
    return f;
}

TFont LinkFont()
{
    TFont f;
    f.Name = QStringLiteral("Courier New");
    f.Height = -13;
    f.Bold = true;
    f.Color = clBlue;
    return f;
}

TFont LinkHoverFont()
{
    TFont f = LinkFont();
    f.Underline = true;
    f.Color = clRed;
    return f;
}

void SetTextColor(QWidget *widget, TColor color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, ToQColor(color));
    p.setColor(QPalette::ButtonText, ToQColor(color));
    widget->setPalette(p);
}

void ApplyFont(QWidget *widget, const TFont &font)
{
    widget->setFont(font.ToQFont());
    SetTextColor(widget, font.Color);
}

// Substitute fonts can run wider than the ones the dialog was laid out with: rather than cut off
// the last line, a wrapped text steps its font down a pixel at a time until it fits its label.
constexpr int SmallestFittingPixelSize = 9;

void FitWrappedText(QLabel *label, const TFont &design)
{
    QFont font = design.ToQFont();
    label->setFont(font);
    while (label->heightForWidth(label->width()) > label->height() &&
           font.pixelSize() > SmallestFittingPixelSize) {
        font.setPixelSize(font.pixelSize() - 1);
        label->setFont(font);
    }
}

// A panel with a lowered outer and a raised inner bevel, one pixel each.
class TBevelPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), ToQColor(clBtnFace));
        const QRect outer = rect();
        DrawBevel(p, outer, clBtnShadow, clBtnHighlight);
        DrawBevel(p, outer.adjusted(1, 1, -1, -1), clBtnHighlight, clBtnShadow);
    }

private:
    static void DrawBevel(QPainter &p, const QRect &r, TColor topLeft, TColor bottomRight)
    {
        p.setPen(ToQColor(topLeft));
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(ToQColor(bottomRight));
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    }
};

QLabel *CreateLabel(QWidget *parent, const QString &name, const QRect &geometry,
                    const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

// The dialog's own small icon: a strip of spectral colours with two dark lines.
QIcon DialogIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor bands[] = {QColor(130, 0, 200), QColor(0, 0, 255),   QColor(0, 200, 255),
                            QColor(0, 200, 0),   QColor(255, 230, 0), QColor(255, 120, 0),
                            QColor(220, 0, 0),   QColor(150, 0, 0)};
    for (int i = 0; i < 8; ++i)
        p.fillRect(i * 2, 3, 2, 10, bands[i]);
    p.fillRect(5, 3, 1, 10, Qt::black);
    p.fillRect(11, 3, 1, 10, Qt::black);
    return QIcon(pixmap);
}

// The OK button's glyph: a green tick.
QIcon OkGlyph()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.drawLine(2, 8, 6, 12);
    p.drawLine(6, 12, 14, 3);
    return QIcon(pixmap);
}

} // namespace

TFrmAbout::TFrmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("LX_About"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    setWindowIcon(DialogIcon());
    ApplyFont(this, DialogFont());
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(clBtnFace));
    setPalette(p);
    setAutoFillBackground(true);

    CreatePanel1();
    CreateDescription();
    CreatePanel2();
    CreateOkButton();
}

void TFrmAbout::CreatePanel1()
{
    Panel1 = new TBevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 10, 529, 127);
    LblName = CreateLabel(Panel1, QStringLiteral("LblName"), QRect(8, 12, 513, 34),
                          QStringLiteral("App. name"));
    ApplyFont(LblName, NameFont());
    LblVersion = CreateLabel(Panel1, QStringLiteral("LblVersion"), QRect(8, 50, 513, 16),
                             QStringLiteral("App. version"));
    LblAuthor = CreateLabel(Panel1, QStringLiteral("LblAuthor"), QRect(8, 74, 513, 16), QString());
    LblCopyright = CreateLabel(Panel1, QStringLiteral("LblCopyright"), QRect(8, 100, 513, 16),
                               AboutRightsHolder + QLatin1Char(' ') + AboutRightsReservedKey);
}

void TFrmAbout::CreateDescription()
{
    LblDescription =
        CreateLabel(this, QStringLiteral("LblDescription"), QRect(8, 152, 529, 65), QString());
    LblDescription->setWordWrap(true);
    SetTextColor(LblDescription, clMaroon);
}

void TFrmAbout::CreatePanel2()
{
    Panel2 = new TBevelPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(8, 224, 529, 65);
    LblWebSite = CreateLabel(Panel2, QStringLiteral("LblWebSite"), QRect(8, 8, 135, 49), QString());
    LblWebSite->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LblWebSite->setWordWrap(true);

    UrlLabVEXSuite = CreateLink(QStringLiteral("UrlLabVEXSuite"), LinkTopFirst);
    UrlLabVEXSuite->SetCaption(QStringLiteral("LX_VEX chart components"));
    UrlLabVEXSuite->SetURL(QStringLiteral("http://example.org/vex-components/"));
    UrlLabSimulations = CreateLink(QStringLiteral("UrlLabSimulations"), LinkTopSecond);
    UrlLabSimulations->SetCaption(QStringLiteral("LX_Simulations for textbooks"));
    UrlLabSimulations->SetURL(QStringLiteral("http://example.org/lumera/simulations/"));
    UrlLabHomepage = CreateLink(QStringLiteral("UrlLabHomepage"), LinkTopHomepage);
    UrlLabHomepage->SetCaption(QStringLiteral("LX_HomePage"));
    UrlLabHomepage->setVisible(false);
}

TUrlLab *TFrmAbout::CreateLink(const QString &name, int top)
{
    auto *link = new TUrlLab(Panel2);
    link->setObjectName(name);
    // The design size is kept whatever the caption, so the three links line up as one block.
    link->SetAutoSize(false);
    link->setGeometry(LinkLeft, top, LinkWidth, LinkHeight);
    link->SetFont(LinkFont());
    link->SetFontActive(LinkHoverFont());
    link->setCursor(Qt::PointingHandCursor);
    link->Loaded();
    return link;
}

void TFrmAbout::CreateOkButton()
{
    BButOK = new QPushButton(QStringLiteral("LX_OK"), this);
    BButOK->setObjectName(QStringLiteral("BButOK"));
    BButOK->setGeometry(424, 296, 113, 33);
    BButOK->setIcon(OkGlyph());
    BButOK->setDefault(true);
    connect(BButOK, &QPushButton::clicked, this, [this] { BButOKClick(); });
}

void TFrmAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        if (const QScreen *s = screen())
            move(s->availableGeometry().center() - rect().center());
        BButOK->setFocus();
    }
    FormShow();
}

void TFrmAbout::FormShow()
{
    const bool untranslated = UrlLabHomepage->Caption() == HomePageKey;
    UrlLabHomepage->setVisible(!untranslated);
    const int shift = untranslated ? LinkShiftWithoutHomepage : 0;
    UrlLabVEXSuite->move(LinkLeft, LinkTopFirst + shift);
    UrlLabSimulations->move(LinkLeft, LinkTopSecond + shift);
}

void TFrmAbout::BButOKClick()
{
    accept();
}

void TFrmAbout::SetLanguageTexts(const QString &language)
{
    const bool german = language == AboutGermanLanguage;
    LblWebSite->setText(german ? AboutWebSiteGerman : AboutWebSiteEnglish);
    LblDescription->setText(german ? AboutDescriptionGerman : AboutDescriptionEnglish);
    FitWrappedText(LblWebSite, DialogFont());
    FitWrappedText(LblDescription, DialogFont());
}

void FillAboutAtStart(TFrmAbout &about, const TAboutLookup &translate,
                      const TComponentTranslator &translateComponent)
{
    about.LblName->setText(translate(QStringLiteral("Lumera Spectrum")));
    about.LblVersion->setText(AboutVersionText);
    about.LblCopyright->setText(AboutRightsHolder + QLatin1Char(' ') +
                                translate(AboutRightsReservedKey));
    about.UrlLabHomepage->SetURL(translate(QStringLiteral("HomePageURL")));
    const QString language = AsciiLower(translate(QStringLiteral("$dlglanguage$")));
    if (translateComponent)
        translateComponent(&about);
    about.SetLanguageTexts(language);
}
