// Objects attached to the chart: text labels and the background description, and the chart's
// access to them and to its crosshairs.
#include "chart/ChartAttachments.h"

#include "chart/VEX_didazi.h"

#include <algorithm>

TTextLabel::TTextLabel(QObject *parent) : TCustomTextLabel(parent) {}

// ---------------------------------------------------------------------------------------------
// TBakGndImg

TBakGndImg::TBakGndImg(QObject *parent) : QObject(parent) {}

void TBakGndImg::Changed()
{
    if (OnChange)
        OnChange(this);
}

QString TBakGndImg::FileNamePart(const QString &path)
{
    // Names from form files written elsewhere may carry backslashes as directory separators.
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

void TBakGndImg::SetName(const QString &value)
{
    name_ = includePath_ ? value : FileNamePart(value);
    Changed();
}

void TBakGndImg::SetIncludePath(bool value)
{
    includePath_ = value;
    if (!value)
        name_ = FileNamePart(name_);
    Changed();
}

void TBakGndImg::SetFillMode(TBkgFill value)
{
    fillMode_ = value;
    Changed();
}

void TBakGndImg::SetAreaMode(TBGAreaMode value)
{
    areaMode_ = value;
    Changed();
}

void TBakGndImg::SetAreaColor(TColor value)
{
    areaColor_ = value;
    Changed();
}

void TBakGndImg::SetAreaLeft(double value)
{
    areaLeft_ = value;
    Changed();
}

void TBakGndImg::SetAreaRight(double value)
{
    areaRight_ = value;
    Changed();
}

void TBakGndImg::SetAreaTop(double value)
{
    areaTop_ = value;
    Changed();
}

void TBakGndImg::SetAreaBottom(double value)
{
    areaBottom_ = value;
    Changed();
}

void TBakGndImg::Assign(const QObject *source)
{
    const auto *other = qobject_cast<const TBakGndImg *>(source);
    if (!other)
        throw AssignError(source, this);
    if (other == this)
        return;
    name_ = other->name_;
    includePath_ = other->includePath_;
    fillMode_ = other->fillMode_;
    areaMode_ = other->areaMode_;
    areaColor_ = other->areaColor_;
    areaLeft_ = other->areaLeft_;
    areaRight_ = other->areaRight_;
    areaTop_ = other->areaTop_;
    areaBottom_ = other->areaBottom_;
    Changed();
}

// ---------------------------------------------------------------------------------------------
// The chart's attachments

TChartAttachments::TChartAttachments(TCustomDIdazi &chart) : chart_(chart) {}

void TChartAttachments::Create()
{
    const TNotifyEvent repaint = [this](QObject *) { chart_.RepaintIfAuto(); };
    for (int n = 1; n <= CrossHairCount; ++n) {
        auto *crossHair = new TCrossHair(&chart_);
        crossHair->SetLayer(n);
        crossHair->OnChange = repaint;
        crossHairs_[n] = crossHair;
    }
    for (int n = 1; n <= TextLabelCount; ++n) {
        auto *label = new TTextLabel(&chart_);
        label->SetPosX(0);
        label->SetPosY(0);
        label->SetLayer(1);
        label->SetAttachToData(tlamBoth);
        label->SetAlignment(taCenter);
        label->SetVerticalAlignment(vaBottom);
        label->SetColorBkg(clWhite);
        label->SetColorBorder(clBlack);
        label->SetShadowDx(3);
        label->SetShadowDy(3);
        label->SetColorShadow(clGray);
        label->SetTransparent(false);
        label->SetCaption(QString());
        label->SetFont(chart_.Font());
        label->SetVisible(false);
        label->SetMode(tlOff);
        label->OnChange = repaint;
        textLabels_[n] = label;
    }
    backGroundImg_ = new TBakGndImg(&chart_);
    backGroundImg_->OnChange = repaint;
}

void TChartAttachments::Destroy()
{
    for (TCrossHair *&crossHair : crossHairs_) {
        delete crossHair;
        crossHair = nullptr;
    }
    for (TTextLabel *&label : textLabels_) {
        delete label;
        label = nullptr;
    }
    delete backGroundImg_;
    backGroundImg_ = nullptr;
}

TCrossHair *TChartAttachments::CrossHair(int n) const
{
    return n >= 1 && n <= CrossHairCount ? crossHairs_[n] : nullptr;
}

TTextLabel *TChartAttachments::TextLabels(int n) const
{
    return n >= 1 && n <= TextLabelCount ? textLabels_[n] : nullptr;
}

QPoint TChartAttachments::TextLabelAnchor(const TCustomTextLabel &label) const
{
    const TTxtLblAttachMode mode = label.AttachToData();
    const QPoint mapped = chart_.DataToPixel(label.Layer(), label.PosX(), label.PosY());
    const bool xFromData = mode == tlamXOnly || mode == tlamBoth;
    const bool yFromData = mode == tlamYOnly || mode == tlamBoth;
    return {xFromData ? mapped.x() : RoundToPixel(label.PosX()),
            yFromData ? mapped.y() : RoundToPixel(label.PosY())};
}

void TChartAttachments::AssignCrossHair(int n, TCrossHair *value)
{
    // Copying keeps the chart the only owner of its crosshairs; the copy notifies, which
    // repaints when AutoRedraw is on.
    if (value)
        CrossHair(n)->Assign(value);
}

void TChartAttachments::SetBackGroundImg(TBakGndImg *value)
{
    if (value)
        backGroundImg_->Assign(value);
}
