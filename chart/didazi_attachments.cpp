// Objects attached to the chart: text labels and the background description, and the chart's
// access to them and to its crosshairs.
#include "chart/VEX_didazi.h"

#include <algorithm>
#include <cmath>

namespace {

// A pixel position given as a number: rounded halves to even and kept within the range the
// mapping also keeps to.
int PixelOf(double value)
{
    // NaN has no nearest integer, so it maps to pixel 0 instead.
    if (std::isnan(value))
        return 0;
    // Clamping before the cast keeps the conversion within int. Under the default rounding mode,
    // 2.5 becomes 2 and 3.5 becomes 4.
    const double limited = std::clamp(value, -TLayerMapping::PixelLimit, TLayerMapping::PixelLimit);
    return static_cast<int>(std::nearbyint(limited));
}

} // namespace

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
    // lastIndexOf returns -1 for a missing separator. With neither separator present, cut is -1
    // and mid(0) keeps the whole path. For "a\b/c.bmp", cut is 3 and "c.bmp" remains.
    return path.mid(cut + 1);
}

void TBakGndImg::SetName(const QString &value)
{
    // With IncludePath off, the stored name is always reduced to its last component.
    name_ = includePath_ ? value : FileNamePart(value);
    Changed();
}

void TBakGndImg::SetIncludePath(bool value)
{
    includePath_ = value;
    // Turning IncludePath off strips a path that is already stored. Turning it back on cannot
    // bring back the dropped directory.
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
    // The type check comes first, so a self-assignment gets past it and then returns without
    // notifying.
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

void TCustomDIdazi::CreateAttachments()
{
    // All attachments share this one callback, so any change to them repaints only while
    // AutoRedraw is on.
    const TNotifyEvent repaint = [this](QObject *) { RepaintIfAuto(); };
    // Slots are filled from index 1 to the count, so element 0 of crossHairs_ and textLabels_ is
    // never filled here.
    for (int n = 1; n <= CrossHairCount; ++n) {
        auto *crossHair = new TCrossHair(this);
        crossHair->SetLayer(n);
        crossHair->OnChange = repaint;
        crossHairs_[n] = crossHair;
    }
    for (int n = 1; n <= TextLabelCount; ++n) {
        auto *label = new TTextLabel(this);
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
        label->SetFont(font_);
        label->SetVisible(false);
        label->SetMode(tlOff);
        // OnChange is attached only after the initial settings, so those settings cannot reach
        // RepaintIfAuto through it.
        label->OnChange = repaint;
        textLabels_[n] = label;
    }
    backGroundImg_ = new TBakGndImg(this);
    backGroundImg_->OnChange = repaint;
}

TCrossHair *TCustomDIdazi::CrossHair(int n) const
{
    // Any n outside 1..CrossHairCount, including 0, yields null.
    return n >= 1 && n <= CrossHairCount ? crossHairs_[n] : nullptr;
}

TTextLabel *TCustomDIdazi::TextLabels(int n) const
{
    return n >= 1 && n <= TextLabelCount ? textLabels_[n] : nullptr;
}

QPoint TCustomDIdazi::TextLabelAnchor(const TCustomTextLabel &label) const
{
    const TTxtLblAttachMode mode = label.AttachToData();
    // The data mapping is computed even when neither axis uses it. In tlamNone both coordinates
    // are taken as pixels, so PosX 12.6 gives x 13.
    const QPoint mapped = DataToPixel(label.Layer(), label.PosX(), label.PosY());
    const bool xFromData = mode == tlamXOnly || mode == tlamBoth;
    const bool yFromData = mode == tlamYOnly || mode == tlamBoth;
    return {xFromData ? mapped.x() : PixelOf(label.PosX()),
            yFromData ? mapped.y() : PixelOf(label.PosY())};
}

void TCustomDIdazi::AssignCrossHair(int n, TCrossHair *value)
{
    // Copying keeps the chart the only owner of its crosshairs; the copy notifies, which
    // repaints when AutoRedraw is on.
    if (value)
        CrossHair(n)->Assign(value);
}

void TCustomDIdazi::SetBackGroundImg(TBakGndImg *value)
{
    // A null value is ignored. Otherwise the chart's own object copies the settings and keeps its
    // own OnChange, which Assign does not copy.
    if (value)
        backGroundImg_->Assign(value);
}
