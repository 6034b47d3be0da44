#pragma once
// Scale properties: the published range and look of one axis of one chart layer (TScaleProps),
// with the side of the plot for an x axis (TScalePropsHoriz) and a y axis (TScalePropsVert).
#include "base/VEX_vexbase.h"
#include "base/DTLabel.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "scale/VEX_Scale.h"

#include <QObject>
#include <QString>
#include <cstdint>

// Side of the plot an x axis is drawn on.
enum TScaleLocationHoriz : std::uint8_t { slTop, slBottom };
// Side of the plot a y axis is drawn on.
enum TScaleLocationVert : std::uint8_t { slLeft, slRight };

class TScaleProps : public QObject
{
    Q_OBJECT
    // The form translation searches these objects: the captions are texts of the window.
    Q_CLASSINFO("TranslatedInside", "true")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int CaptionPosX READ CaptionPosX WRITE SetCaptionPosX)
    Q_PROPERTY(int CaptionPosY READ CaptionPosY WRITE SetCaptionPosY)
    Q_PROPERTY(TAlignment CaptionAlignment READ CaptionAlignment WRITE SetCaptionAlignment)
    Q_PROPERTY(TScaleUnitAnchor CaptionAnchor READ CaptionAnchor WRITE SetCaptionAnchor)
    Q_PROPERTY(TColor ColorScale READ ColorScale WRITE SetColorScale)
    Q_PROPERTY(TDTLabel *DateFormat READ DateFormat WRITE SetDateFormat)
    Q_PROPERTY(int DecPlaces READ DecPlaces WRITE SetDecPlaces)
    Q_PROPERTY(TFont Font READ Font WRITE SetFont)
    Q_PROPERTY(bool Logarithmic READ Logarithmic WRITE SetLogarithmic)
    Q_PROPERTY(TFigType LabelType READ LabelType WRITE SetLabelType)
    Q_PROPERTY(int MinTicks READ MinTicks WRITE SetMinTicks)
    Q_PROPERTY(double MinRange READ MinRange WRITE SetMinRange)
    Q_PROPERTY(double RangeLow READ RangeLow WRITE SetRangeLow)
    Q_PROPERTY(double RangeHigh READ RangeHigh WRITE SetRangeHigh)
    Q_PROPERTY(bool ShortTicks READ ShortTicks WRITE SetShortTicks)
    Q_PROPERTY(QString ScaleInscript READ ScaleInscript WRITE SetScaleInscript)
    Q_PROPERTY(int ScalePos READ ScalePos WRITE SetScalePos)
    Q_PROPERTY(QString UserTickText READ UserTickText WRITE SetUserTickText)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    // Beyond the classic properties, after them in the stream.
    Q_PROPERTY(QChar DecimalSeparator READ DecimalSeparator WRITE SetDecimalSeparator)

public:
    // The smallest range end a logarithmic axis accepts.
    static constexpr double MinLogValue = 1e-100;
    // MinRange after construction.
    static constexpr double DefaultMinRange = 1e-10;
    // Limits of DecPlaces.
    static constexpr int MinDecPlaces = -3;
    static constexpr int MaxDecPlaces = 12;

    // An invisible linear axis over 0..1 with numeric labels.
    explicit TScaleProps(QObject *parent = nullptr);

    // The axis' caption, placed by CaptionAnchor, CaptionPosX/Y and CaptionAlignment.
    QString Caption() const { return model_.Caption; }
    // Offset of the caption from its anchor, in pixels.
    int CaptionPosX() const { return model_.CaptionPosX; }
    int CaptionPosY() const { return model_.CaptionPosY; }
    // Alignment of the caption on its anchor point.
    TAlignment CaptionAlignment() const { return model_.CaptionAlignment; }
    // Which end of the axis the caption is anchored to.
    TScaleUnitAnchor CaptionAnchor() const { return model_.CaptionAnchor; }
    // Colour of the axis line, ticks and labels.
    TColor ColorScale() const { return model_.ColorScale; }
    // The axis' own date format object (labels of LabelType ftDateTime).
    TDTLabel *DateFormat() const { return dateFormat_; }
    // Decimal places of numeric labels; negative values choose them from the tick spacing.
    int DecPlaces() const { return model_.DecPlaces; }
    // The character between the whole and the fractional part of numeric labels ("." at
    // creation).
    QChar DecimalSeparator() const { return model_.DecimalSeparator; }
    // Font of the labels and the caption.
    TFont Font() const { return model_.Font; }
    // Whether the axis is logarithmic.
    bool Logarithmic() const { return model_.Logarithmic; }
    // What the labels show: nothing, numbers, time of day, date/time, or UserTickText.
    TFigType LabelType() const { return model_.LabelType; }
    // The fewest ticks the tick spacing aims at.
    int MinTicks() const { return model_.MinTicks; }
    // The narrowest range the axis takes.
    double MinRange() const { return model_.MinRange; }
    // The value at the left (bottom) end of the axis.
    double RangeLow() const { return model_.RangeLow; }
    // The value at the right (top) end of the axis.
    double RangeHigh() const { return model_.RangeHigh; }
    // Whether short ticks are drawn between the labelled ones.
    bool ShortTicks() const { return model_.ShortTicks; }
    // A text written beside the axis' labels (the unit, for instance).
    QString ScaleInscript() const { return model_.ScaleInscript; }
    // Distance of the axis from the plot, in pixels, for its current placement.
    int ScalePos() const;
    // The label texts for LabelType ftUserText.
    QString UserTickText() const { return model_.UserTickText; }
    // Whether the axis is drawn.
    bool Visible() const { return model_.Visible; }

    void SetCaption(const QString &value);
    void SetCaptionPosX(int value);
    void SetCaptionPosY(int value);
    void SetCaptionAlignment(TAlignment value);
    void SetCaptionAnchor(TScaleUnitAnchor value);
    void SetColorScale(TColor value);
    // Copies the settings of the given object into the owned one (which stays owned) and
    // notifies once; a null object is ignored.
    void SetDateFormat(TDTLabel *value);
    // Limited to MinDecPlaces..MaxDecPlaces.
    void SetDecPlaces(int value);
    void SetDecimalSeparator(QChar value);
    // Takes a copy of the font and notifies.
    void SetFont(const TFont &value);
    // False is always taken; true only while loading, or on a range with both ends at least
    // MinLogValue and labels that are not date/time.
    void SetLogarithmic(bool value);
    // ftDateTime switches the axis to linear; ftTime sets four decimal places.
    void SetLabelType(TFigType value);
    void SetMinTicks(int value);
    // Values at or below MinLogValue are ignored; a range narrower than the new width is
    // widened about its centre.
    void SetMinRange(double value);
    // A new end closer than MinRange to the other end moves the other end; on a logarithmic
    // axis an end below MinLogValue is ignored.
    void SetRangeLow(double value);
    void SetRangeHigh(double value);
    void SetShortTicks(bool value);
    void SetScaleInscript(const QString &value);
    // Writes the position field that belongs to the current placement code.
    void SetScalePos(int value);
    void SetUserTickText(const QString &value);
    void SetVisible(bool value);

    // Not published: the placement code handed to the layer's scale, and the flag that is set
    // from creation until the owning chart has been loaded.
    TScaleType ScaleTypeCode() const { return model_.ScaleType; }
    void SetScaleTypeCode(TScaleType value) { model_.ScaleType = value; }
    // Set from creation until the owning chart has been loaded; while set, Logarithmic
    // accepts true without checks.
    bool LoadingFlag() const { return loadingFlag_; }
    void SetLoadingFlag(bool value) { loadingFlag_ = value; }
    // The distances from the plot kept for a horizontal and for a vertical placement.
    int HorizScalePos() const { return horizScalePos_; }
    int VertScalePos() const { return vertScalePos_; }

    // Copies every setting of another TScaleProps (range, look, placement, date format;
    // not the notification and not the loading flag) and notifies once. Any other source is
    // refused with the generic assignment error.
    virtual void Assign(const QObject *source);

    // The axis these properties describe, as the chart lays it out and draws it.
    const TAxisModel &Model() const;

    // What screen readers hear of the axis (see TAxisAccessible): the name and description its
    // owner gives it; empty ones leave the axis named by its caption and described by its range
    // and unit. Neither is a published property, and neither is copied by Assign.
    QString AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(const QString &value) { accessibleName_ = value; }
    QString AccessibleDescription() const { return accessibleDescription_; }
    void SetAccessibleDescription(const QString &value) { accessibleDescription_ = value; }

    // Stores a range the way a view change does, without notification: a width below MinRange
    // is refused, and on a logarithmic axis each end below MinLogValue is refused on its own.
    void StoreRange(long double low, long double high);

    // Fired once for every change; the owning chart re-applies the ranges and repaints.
    TNotifyEvent OnChange;

protected:
    // Fires OnChange.
    void Changed();

private:
    bool IsHorizontalCode() const { return !model_.IsVertical(); }
    bool AcceptsLogarithmic() const;

    // Range, labels, caption and look of the axis; the date format object below holds the
    // date/time label settings and the model reads them from it.
    mutable TAxisModel model_;
    TDTLabel *dateFormat_ = nullptr;
    bool loadingFlag_ = true;
    int vertScalePos_ = 0;
    int horizScalePos_ = 0;
    QString accessibleName_;
    QString accessibleDescription_;
};

// Scale properties of an x axis: TScaleProps and the side of the plot it is drawn on.
class TScalePropsHoriz : public TScaleProps
{
    Q_OBJECT
    Q_PROPERTY(TScaleLocationHoriz ScaleLocation READ ScaleLocation WRITE SetScaleLocation)

public:
    // An x axis below the plot.
    explicit TScalePropsHoriz(QObject *parent = nullptr);

    // Side of the plot the axis is drawn on.
    TScaleLocationHoriz ScaleLocation() const { return scaleLocation_; }
    // slTop puts the axis above the plot (sctXB), slBottom below it (sctXT).
    void SetScaleLocation(TScaleLocationHoriz value);

    void Assign(const QObject *source) override;

private:
    TScaleLocationHoriz scaleLocation_ = slBottom;
};

// Scale properties of a y axis: TScaleProps and the side of the plot it is drawn on.
class TScalePropsVert : public TScaleProps
{
    Q_OBJECT
    Q_PROPERTY(TScaleLocationVert ScaleLocation READ ScaleLocation WRITE SetScaleLocation)

public:
    // A y axis left of the plot.
    explicit TScalePropsVert(QObject *parent = nullptr);

    // Side of the plot the axis is drawn on.
    TScaleLocationVert ScaleLocation() const { return scaleLocation_; }
    // slLeft puts the axis left of the plot (sctYR), slRight right of it (sctYL).
    void SetScaleLocation(TScaleLocationVert value);

    void Assign(const QObject *source) override;

private:
    TScaleLocationVert scaleLocation_ = slLeft;
};
