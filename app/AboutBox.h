#pragma once
// TFrmAbout: the About dialog. The main window fills its name, version, home-page address and
// language texts once at start-up (FillAboutAtStart); every showing places the links.
#include "platform/Canvas.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class TUrlLab;

// Texts of the dialog that are not in the language file.
extern const QString AboutVersionText;
extern const QString AboutWebSiteEnglish;
extern const QString AboutWebSiteGerman;
extern const QString AboutDescriptionEnglish;
extern const QString AboutDescriptionGerman;
// The rights notice: the holder as it stands, then the translation of the reservation's key.
extern const QString AboutRightsHolder;
extern const QString AboutRightsReservedKey;
extern const QString AboutGermanLanguage; // the lower-cased "$dlglanguage$" value for German

class TFrmAbout : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 543;
    static constexpr int ClientHeight = 332;
    // Tops of the two fixed links inside their panel, with and without the home-page link.
    static constexpr int LinkTopFirst = 8;
    static constexpr int LinkTopSecond = 24;
    static constexpr int LinkShiftWithoutHomepage = 8;

    explicit TFrmAbout(QWidget *parent = nullptr);

    QWidget *Panel1;
    QLabel *LblName;
    QLabel *LblVersion;
    QLabel *LblAuthor;
    QLabel *LblCopyright;
    QLabel *LblDescription;
    QWidget *Panel2;
    QLabel *LblWebSite;
    TUrlLab *UrlLabVEXSuite;
    TUrlLab *UrlLabSimulations;
    TUrlLab *UrlLabHomepage;
    QPushButton *BButOK;

    // Runs on every showing: without a translated home-page link the link is hidden and the
    // other two move down to close the gap; with one, all three sit at their places.
    void FormShow();
    void BButOKClick();

    // The web-site line and the description in German for AboutGermanLanguage, else in English.
    void SetLanguageTexts(const QString &language);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreatePanel1();
    void CreateDescription();
    void CreatePanel2();
    void CreateOkButton();
    TUrlLab *CreateLink(const QString &name, int top);
};

using TAboutLookup = std::function<QString(const QString &key)>;
using TComponentTranslator = std::function<void(QObject *component)>;

// What the first showing of the main window does to the About dialog: the name line, the
// version, the rights notice, the home-page address, the translation walk and the texts of the
// language the language file names. Only the dialog is touched.
void FillAboutAtStart(TFrmAbout &about, const TAboutLookup &translate,
                      const TComponentTranslator &translateComponent);
