#pragma once
// Objects attached to the chart: its four crosshairs, thirty text labels and the description of
// the background behind the data, created with the chart and owned by it.
#include <QPoint>
#include <array>

class TBakGndImg;
class TCrossHair;
class TCustomDIdazi;
class TCustomTextLabel;
class TTextLabel;

class TChartAttachments
{
public:
    static constexpr int CrossHairCount = 4;
    static constexpr int TextLabelCount = 30;

    explicit TChartAttachments(TCustomDIdazi &chart);

    // Creates the attachments with their initial settings; each change repaints the chart when
    // AutoRedraw is on.
    void Create();
    // Frees them (the chart calls it while it is still whole).
    void Destroy();

    TCrossHair *CrossHair(int n) const;
    TTextLabel *TextLabels(int n) const;
    QPoint TextLabelAnchor(const TCustomTextLabel &label) const;
    TBakGndImg *BackGroundImg() const { return backGroundImg_; }

    void AssignCrossHair(int n, TCrossHair *value);
    void SetBackGroundImg(TBakGndImg *value);

private:
    TCustomDIdazi &chart_;
    // Index 0 unused.
    std::array<TCrossHair *, CrossHairCount + 1> crossHairs_{};
    std::array<TTextLabel *, TextLabelCount + 1> textLabels_{};
    TBakGndImg *backGroundImg_ = nullptr;
};
