#pragma once
// The chart component: a control that records drawing operations in a display list in data
// coordinates, maps sixteen layers of data coordinates onto one plot rectangle and owns the
// objects attached to it (scale properties and scales of every layer, layer joining,
// crosshairs, text labels, background description).
//
// TCustomDIdazi is the published face of the chart; each job is done by one part it owns:
// ranges and layers (ChartRanges), the display list and data sharing (ChartDisplayList),
// rendering (ChartRendering), the mouse (ChartMouse) and the attachments (ChartAttachments).
// Its own sources hold the component life and layout (ChartComponent.cpp) and the published
// look (ChartProperties.cpp).
//
// Every change that should become visible goes through RepaintIfAuto or Paint; PaintLocked
// defers painting while several settings change. Paint counts the full repaints it performs
// (PaintCount) so that the repaint rules can be checked without looking at pixels.
#include "base/VEX_vexbase.h"
#include "chart/ChartAttachments.h"
#include "chart/ChartDisplayList.h"
#include "chart/ChartLayout.h"
#include "chart/ChartMouse.h"
#include "chart/ChartNavigation.h"
#include "chart/ChartPainting.h"
#include "chart/ChartRanges.h"
#include "chart/ChartRendering.h"
#include "chart/DisplayItem.h"
#include "chart/LayerMapping.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "scale/VEX_Scale.h"

#include <QPoint>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCustomDIdazi;

// Side of the plot an x axis is drawn on.
enum TScaleLocationHoriz : std::uint8_t { slTop, slBottom };
// Side of the plot a y axis is drawn on.
enum TScaleLocationVert : std::uint8_t { slLeft, slRight };
// The coloured band behind the data (TBakGndImg::AreaMode): none, the part left of, right of,
// above or below a value, a vertical or horizontal stripe between two values, or a rectangle.
enum TBGAreaMode : std::uint8_t {
    bamNone,
    bamLeft,
    bamRight,
    bamTop,
    bamBottom,
    bamVStripe,
    bamHStripe,
    bamRect
};

// ---------------------------------------------------------------------------------------------
// Scale properties: the range and the look of one axis of one layer.

class TScaleProps : public QObject
{
    Q_OBJECT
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
    QString Caption() const { return caption_; }
    // Offset of the caption from its anchor, in pixels.
    int CaptionPosX() const { return captionPosX_; }
    int CaptionPosY() const { return captionPosY_; }
    // Alignment of the caption on its anchor point.
    TAlignment CaptionAlignment() const { return captionAlignment_; }
    // Which end of the axis the caption is anchored to.
    TScaleUnitAnchor CaptionAnchor() const { return captionAnchor_; }
    // Colour of the axis line, ticks and labels.
    TColor ColorScale() const { return colorScale_; }
    // The axis' own date format object (labels of LabelType ftDateTime).
    TDTLabel *DateFormat() const { return dateFormat_; }
    // Decimal places of numeric labels; negative values choose them from the tick spacing.
    int DecPlaces() const { return decPlaces_; }
    // Font of the labels and the caption.
    TFont Font() const { return font_; }
    // Whether the axis is logarithmic.
    bool Logarithmic() const { return logarithmic_; }
    // What the labels show: nothing, numbers, time of day, date/time, or UserTickText.
    TFigType LabelType() const { return labelType_; }
    // The fewest ticks the tick spacing aims at.
    int MinTicks() const { return minTicks_; }
    // The narrowest range the axis takes.
    double MinRange() const { return minRange_; }
    // The value at the left (bottom) end of the axis.
    double RangeLow() const { return rangeLow_; }
    // The value at the right (top) end of the axis.
    double RangeHigh() const { return rangeHigh_; }
    // Whether short ticks are drawn between the labelled ones.
    bool ShortTicks() const { return shortTicks_; }
    // A text written beside the axis' labels (the unit, for instance).
    QString ScaleInscript() const { return scaleInscript_; }
    // Distance of the axis from the plot, in pixels, for its current placement.
    int ScalePos() const;
    // The label texts for LabelType ftUserText.
    QString UserTickText() const { return userTickText_; }
    // Whether the axis is drawn.
    bool Visible() const { return visible_; }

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
    TScaleType ScaleTypeCode() const { return scaleTypeCode_; }
    void SetScaleTypeCode(TScaleType value) { scaleTypeCode_ = value; }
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

    // Fired once for every change; the owning chart re-applies the ranges and repaints.
    TNotifyEvent OnChange;

protected:
    // Fires OnChange.
    void Changed();

private:
    friend class TChartRanges;
    bool IsHorizontalCode() const { return scaleTypeCode_ == sctXB || scaleTypeCode_ == sctXT; }
    bool AcceptsLogarithmic() const;

    QString caption_;
    int captionPosX_ = 0;
    int captionPosY_ = 0;
    TAlignment captionAlignment_ = taCenter;
    TScaleUnitAnchor captionAnchor_ = uaSclTopLft;
    TColor colorScale_ = clBlack;
    TDTLabel *dateFormat_ = nullptr;
    int decPlaces_ = -2;
    bool logarithmic_ = false;
    TFigType labelType_ = ftNum;
    TFont font_;
    int minTicks_ = 3;
    bool loadingFlag_ = true;
    double rangeLow_ = 0.0;
    double rangeHigh_ = 1.0;
    bool shortTicks_ = true;
    QString scaleInscript_;
    TScaleType scaleTypeCode_ = sctXT;
    int vertScalePos_ = 0;
    int horizScalePos_ = 0;
    double minRange_ = DefaultMinRange;
    QString userTickText_;
    bool visible_ = false;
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

// ---------------------------------------------------------------------------------------------
// Layer joining: layer i's x (y) range follows the x (y) range of layer XControlledBy(i)
// (YControlledBy(i)). A layer that others follow is never itself joined.

// Published accessors of one layer's two entries (two-digit layer number NN, layer N).
#define LUMERA_JOINT_LAYER_ACCESSORS(NN, N)                                                        \
    int L##NN##xControlledBy() const                                                               \
    {                                                                                              \
        return XControlledBy(N);                                                                   \
    }                                                                                              \
    void SetL##NN##xControlledBy(int value)                                                        \
    {                                                                                              \
        SetXControlledBy(N, value);                                                                \
    }                                                                                              \
    int L##NN##yControlledBy() const                                                               \
    {                                                                                              \
        return YControlledBy(N);                                                                   \
    }                                                                                              \
    void SetL##NN##yControlledBy(int value)                                                        \
    {                                                                                              \
        SetYControlledBy(N, value);                                                                \
    }

// The table of joined layers of a chart: two entries per layer, published as L01xControlledBy
// .. L16yControlledBy.
class TJointLayers : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int L01xControlledBy READ L01xControlledBy WRITE SetL01xControlledBy)
    Q_PROPERTY(int L01yControlledBy READ L01yControlledBy WRITE SetL01yControlledBy)
    Q_PROPERTY(int L02xControlledBy READ L02xControlledBy WRITE SetL02xControlledBy)
    Q_PROPERTY(int L02yControlledBy READ L02yControlledBy WRITE SetL02yControlledBy)
    Q_PROPERTY(int L03xControlledBy READ L03xControlledBy WRITE SetL03xControlledBy)
    Q_PROPERTY(int L03yControlledBy READ L03yControlledBy WRITE SetL03yControlledBy)
    Q_PROPERTY(int L04xControlledBy READ L04xControlledBy WRITE SetL04xControlledBy)
    Q_PROPERTY(int L04yControlledBy READ L04yControlledBy WRITE SetL04yControlledBy)
    Q_PROPERTY(int L05xControlledBy READ L05xControlledBy WRITE SetL05xControlledBy)
    Q_PROPERTY(int L05yControlledBy READ L05yControlledBy WRITE SetL05yControlledBy)
    Q_PROPERTY(int L06xControlledBy READ L06xControlledBy WRITE SetL06xControlledBy)
    Q_PROPERTY(int L06yControlledBy READ L06yControlledBy WRITE SetL06yControlledBy)
    Q_PROPERTY(int L07xControlledBy READ L07xControlledBy WRITE SetL07xControlledBy)
    Q_PROPERTY(int L07yControlledBy READ L07yControlledBy WRITE SetL07yControlledBy)
    Q_PROPERTY(int L08xControlledBy READ L08xControlledBy WRITE SetL08xControlledBy)
    Q_PROPERTY(int L08yControlledBy READ L08yControlledBy WRITE SetL08yControlledBy)
    Q_PROPERTY(int L09xControlledBy READ L09xControlledBy WRITE SetL09xControlledBy)
    Q_PROPERTY(int L09yControlledBy READ L09yControlledBy WRITE SetL09yControlledBy)
    Q_PROPERTY(int L10xControlledBy READ L10xControlledBy WRITE SetL10xControlledBy)
    Q_PROPERTY(int L10yControlledBy READ L10yControlledBy WRITE SetL10yControlledBy)
    Q_PROPERTY(int L11xControlledBy READ L11xControlledBy WRITE SetL11xControlledBy)
    Q_PROPERTY(int L11yControlledBy READ L11yControlledBy WRITE SetL11yControlledBy)
    Q_PROPERTY(int L12xControlledBy READ L12xControlledBy WRITE SetL12xControlledBy)
    Q_PROPERTY(int L12yControlledBy READ L12yControlledBy WRITE SetL12yControlledBy)
    Q_PROPERTY(int L13xControlledBy READ L13xControlledBy WRITE SetL13xControlledBy)
    Q_PROPERTY(int L13yControlledBy READ L13yControlledBy WRITE SetL13yControlledBy)
    Q_PROPERTY(int L14xControlledBy READ L14xControlledBy WRITE SetL14xControlledBy)
    Q_PROPERTY(int L14yControlledBy READ L14yControlledBy WRITE SetL14yControlledBy)
    Q_PROPERTY(int L15xControlledBy READ L15xControlledBy WRITE SetL15xControlledBy)
    Q_PROPERTY(int L15yControlledBy READ L15yControlledBy WRITE SetL15yControlledBy)
    Q_PROPERTY(int L16xControlledBy READ L16xControlledBy WRITE SetL16xControlledBy)
    Q_PROPERTY(int L16yControlledBy READ L16yControlledBy WRITE SetL16yControlledBy)

public:
    // Number of layers (data coordinate systems), numbered 1..LayerCount.
    static constexpr int LayerCount = ChartLayerCount;

    // The chart re-applies ranges when a layer is joined; without one only the table changes.
    explicit TJointLayers(TCustomDIdazi *chart = nullptr, QObject *parent = nullptr);

    // The layer whose range layer `layer` follows (the layer itself when independent); 0 for a
    // layer outside 1..16.
    int XControlledBy(int layer) const;
    int YControlledBy(int layer) const;
    // Joins layer `layer` to layer `value` (or frees it when value == layer). Raises
    // EVEXDIdaziError, leaving the table unchanged, when the destination is out of range or
    // itself joined, or when other layers follow `layer`. A `layer` outside 1..16 is ignored.
    void SetXControlledBy(int layer, int value);
    void SetYControlledBy(int layer, int value);

    LUMERA_JOINT_LAYER_ACCESSORS(01, 1)
    LUMERA_JOINT_LAYER_ACCESSORS(02, 2)
    LUMERA_JOINT_LAYER_ACCESSORS(03, 3)
    LUMERA_JOINT_LAYER_ACCESSORS(04, 4)
    LUMERA_JOINT_LAYER_ACCESSORS(05, 5)
    LUMERA_JOINT_LAYER_ACCESSORS(06, 6)
    LUMERA_JOINT_LAYER_ACCESSORS(07, 7)
    LUMERA_JOINT_LAYER_ACCESSORS(08, 8)
    LUMERA_JOINT_LAYER_ACCESSORS(09, 9)
    LUMERA_JOINT_LAYER_ACCESSORS(10, 10)
    LUMERA_JOINT_LAYER_ACCESSORS(11, 11)
    LUMERA_JOINT_LAYER_ACCESSORS(12, 12)
    LUMERA_JOINT_LAYER_ACCESSORS(13, 13)
    LUMERA_JOINT_LAYER_ACCESSORS(14, 14)
    LUMERA_JOINT_LAYER_ACCESSORS(15, 15)
    LUMERA_JOINT_LAYER_ACCESSORS(16, 16)

    // Copies the 32 entries as they are, without checks and without re-applying ranges; any
    // other source is refused with the generic assignment error. Does not notify.
    void Assign(const QObject *source);

    // Fired after every change of the table.
    TNotifyEvent OnChange;

private:
    enum class Axis { X, Y };
    using Table = std::array<int, LayerCount + 1>; // index 0 unused

    void Join(Axis axis, int layer, int value);
    Table &TableOf(Axis axis) { return axis == Axis::X ? xControlledBy_ : yControlledBy_; }
    const Table &TableOf(Axis axis) const
    {
        return axis == Axis::X ? xControlledBy_ : yControlledBy_;
    }
    void Changed();

    TCustomDIdazi *chart_;
    Table xControlledBy_{};
    Table yControlledBy_{};
};

#undef LUMERA_JOINT_LAYER_ACCESSORS

// ---------------------------------------------------------------------------------------------
// Attachments

// A text label of the chart (behaviour in TCustomTextLabel).
class TTextLabel : public TCustomTextLabel
{
    Q_OBJECT
    Q_PROPERTY(double PosX READ PosX WRITE SetPosX)
    Q_PROPERTY(double PosY READ PosY WRITE SetPosY)
    Q_PROPERTY(int Layer READ Layer WRITE SetLayer)
    Q_PROPERTY(TTxtLblAttachMode AttachToData READ AttachToData WRITE SetAttachToData)
    Q_PROPERTY(TColor ColorBkg READ ColorBkg WRITE SetColorBkg)
    Q_PROPERTY(TColor ColorBorder READ ColorBorder WRITE SetColorBorder)
    Q_PROPERTY(TColor ColorShadow READ ColorShadow WRITE SetColorShadow)
    Q_PROPERTY(int ShadowDx READ ShadowDx WRITE SetShadowDx)
    Q_PROPERTY(int ShadowDy READ ShadowDy WRITE SetShadowDy)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(
        TVerticalAlignment VerticalAlignment READ VerticalAlignment WRITE SetVerticalAlignment)
    Q_PROPERTY(TFont Font READ Font WRITE SetFont)
    Q_PROPERTY(TTxtLblMode Mode READ Mode WRITE SetMode)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    // A label with the defaults of TCustomTextLabel; the chart switches its own labels off.
    explicit TTextLabel(QObject *parent = nullptr);
};

// What is shown behind the data: an image file, or a coloured band in data units of layer 1.
class TBakGndImg : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(bool IncludePath READ IncludePath WRITE SetIncludePath)
    Q_PROPERTY(TBkgFill FillMode READ FillMode WRITE SetFillMode)
    Q_PROPERTY(TBGAreaMode AreaMode READ AreaMode WRITE SetAreaMode)
    Q_PROPERTY(TColor AreaColor READ AreaColor WRITE SetAreaColor)
    Q_PROPERTY(double AreaLeft READ AreaLeft WRITE SetAreaLeft)
    Q_PROPERTY(double AreaRight READ AreaRight WRITE SetAreaRight)
    Q_PROPERTY(double AreaTop READ AreaTop WRITE SetAreaTop)
    Q_PROPERTY(double AreaBottom READ AreaBottom WRITE SetAreaBottom)

public:
    // AreaColor after construction (light grey).
    static constexpr TColor DefaultAreaColor = 0xDDDDDD;

    // No image and no band.
    explicit TBakGndImg(QObject *parent = nullptr);

    // The image file shown behind the data; empty for none.
    QString Name() const { return name_; }
    // Whether Name keeps its folder.
    bool IncludePath() const { return includePath_; }
    // How the image fills the plot: as it is, stretched or tiled.
    TBkgFill FillMode() const { return fillMode_; }
    // The coloured band shown instead of an image, in data units of layer 1.
    TBGAreaMode AreaMode() const { return areaMode_; }
    // Colour of the band.
    TColor AreaColor() const { return areaColor_; }
    // Edges of the band in data units of layer 1 (which of them count depends on
    // AreaMode).
    double AreaLeft() const { return areaLeft_; }
    double AreaRight() const { return areaRight_; }
    double AreaTop() const { return areaTop_; }
    double AreaBottom() const { return areaBottom_; }

    // Without IncludePath only the file-name part is kept.
    void SetName(const QString &value);
    // Switching it off cuts the current name to its file-name part at once.
    void SetIncludePath(bool value);
    void SetFillMode(TBkgFill value);
    void SetAreaMode(TBGAreaMode value);
    void SetAreaColor(TColor value);
    void SetAreaLeft(double value);
    void SetAreaRight(double value);
    void SetAreaTop(double value);
    void SetAreaBottom(double value);

    // Copies the settings of another TBakGndImg and notifies once; any other source is refused
    // with the generic assignment error.
    void Assign(const QObject *source);

    // The file-name part of a path: everything after the last '/' or '\'.
    static QString FileNamePart(const QString &path);

    // Not published: the owner's change handler.
    TNotifyEvent OnChange;

private:
    void Changed();

    QString name_;
    bool includePath_ = false;
    TBkgFill fillMode_ = bfStretch;
    TBGAreaMode areaMode_ = bamNone;
    TColor areaColor_ = DefaultAreaColor;
    double areaLeft_ = -1.0;
    double areaRight_ = 1.0;
    double areaTop_ = 1.0;
    double areaBottom_ = -1.0;
};

// ---------------------------------------------------------------------------------------------
// The chart

class TCustomDIdazi : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int AllocSize READ AllocSize WRITE SetAllocSize)
    Q_PROPERTY(bool AutoRedraw READ AutoRedraw WRITE SetAutoRedraw)
    Q_PROPERTY(int MarginLeft READ MarginLeft WRITE SetMarginLeft)
    Q_PROPERTY(int MarginRight READ MarginRight WRITE SetMarginRight)
    Q_PROPERTY(int MarginTop READ MarginTop WRITE SetMarginTop)
    Q_PROPERTY(int MarginBottom READ MarginBottom WRITE SetMarginBottom)
    Q_PROPERTY(TBakGndImg *BackGroundImg READ BackGroundImg WRITE SetBackGroundImg)
    Q_PROPERTY(int ClassDefault READ ClassDefault WRITE SetClassDefault)
    Q_PROPERTY(bool Isometric READ Isometric WRITE SetIsometric)
    Q_PROPERTY(TColor DataColor READ DataColor WRITE SetDataColor)
    Q_PROPERTY(TPenStyle PenStyle READ PenStyle WRITE SetPenStyle)
    Q_PROPERTY(TColor FillColor READ FillColor WRITE SetFillColor)
    Q_PROPERTY(TJointLayers *JointLayers READ JointLayers WRITE SetJointLayers)
    Q_PROPERTY(int LineWidth READ LineWidth WRITE SetLineWidth)
    Q_PROPERTY(TCrossHair *CrossHair1 READ CrossHair1 WRITE SetCrossHair1)
    Q_PROPERTY(TCrossHair *CrossHair2 READ CrossHair2 WRITE SetCrossHair2)
    Q_PROPERTY(TCrossHair *CrossHair3 READ CrossHair3 WRITE SetCrossHair3)
    Q_PROPERTY(TCrossHair *CrossHair4 READ CrossHair4 WRITE SetCrossHair4)
    Q_PROPERTY(TMouseActMode MouseAction READ MouseAction WRITE SetMouseAction)
    Q_PROPERTY(TScalePropsHoriz *Scale1X READ Scale1X WRITE SetScale1X)
    Q_PROPERTY(TScalePropsHoriz *Scale2X READ Scale2X WRITE SetScale2X)
    Q_PROPERTY(TScalePropsHoriz *Scale3X READ Scale3X WRITE SetScale3X)
    Q_PROPERTY(TScalePropsHoriz *Scale4X READ Scale4X WRITE SetScale4X)
    Q_PROPERTY(TScalePropsVert *Scale1Y READ Scale1Y WRITE SetScale1Y)
    Q_PROPERTY(TScalePropsVert *Scale2Y READ Scale2Y WRITE SetScale2Y)
    Q_PROPERTY(TScalePropsVert *Scale3Y READ Scale3Y WRITE SetScale3Y)
    Q_PROPERTY(TScalePropsVert *Scale4Y READ Scale4Y WRITE SetScale4Y)
    Q_PROPERTY(int ShadowWidth READ ShadowWidth WRITE SetShadowWidth)
    Q_PROPERTY(bool WheelZoom READ WheelZoom WRITE SetWheelZoom)
    Q_PROPERTY(bool KeyboardNavigation READ KeyboardNavigation WRITE SetKeyboardNavigation)
    Q_PROPERTY(double PixelRatio READ PixelRatio WRITE SetPixelRatio)

public:
    // Number of layers (data coordinate systems), numbered 1..LayerCount.
    static constexpr int LayerCount = ChartLayerCount;
    // Number of crosshairs, numbered 1..CrossHairCount.
    static constexpr int CrossHairCount = TChartAttachments::CrossHairCount;
    // Number of text labels, numbered 1..TextLabelCount.
    static constexpr int TextLabelCount = TChartAttachments::TextLabelCount;
    // Number of item classes (0..ClassCount - 1) whose visibility is switched together.
    static constexpr int ClassCount = TChartDisplayList::ClassCount;
    // Most charts that may use one chart's display list.
    static constexpr int MaxDataUsers = TChartDisplayList::MaxDataUsers;
    // The smallest value a logarithmic axis accepts.
    static constexpr long double MinLogValue = TLayerMapping::MinLogValue;
    // AllocSize after construction.
    static constexpr int DefaultAllocSize = TChartDisplayList::DefaultAllocSize;
    // Largest AllocSize.
    static constexpr int MaxAllocSize = TChartDisplayList::MaxAllocSize;
    // Largest ShadowWidth.
    static constexpr int MaxShadowWidth = 32;

    // A chart of 280 x 200 pixels with the standard layout (x axis below, y axis left of the
    // plot); painting stays locked until the control is shown (TDIdazi).
    explicit TCustomDIdazi(QWidget *parent = nullptr);
    // Leaves the data-sharing group and frees the owned objects.
    ~TCustomDIdazi() override;

    // --- display list ---------------------------------------------------------------------
    // Appends a pen move / a line to (x, y) in data units of CurrentLayer, with the current
    // drawing state. Nothing is drawn until UpdateChart.
    void MoveToPoint(double x, double y) { displayList_.AppendItem(ikMoveTo, x, y, false); }
    void LineToPoint(double x, double y) { displayList_.AppendItem(ikLineTo, x, y, true); }
    // Empties the list (the screen keeps its picture until the next UpdateChart or repaint).
    void ClearItems();
    // Shows the list on screen and asks the other charts of the data-sharing group to repaint.
    void UpdateChart();

    // Number of items in the display list.
    int ItemCount() const { return DisplayList().Count(); }
    // Items the display list has room for before it grows again.
    int AllocatedLength() const { return DisplayList().AllocatedLength(); }
    // Item `index` (0-based) of the display list.
    const TDisplayItem &Item(int index) const { return DisplayList().Item(index); }
    // The display list this chart draws (the owner's when it uses another chart's data).
    const TDisplayList &DisplayList() const { return displayList_.List(); }

    // --- drawing state --------------------------------------------------------------------
    // Items the display list grows by when it is full.
    int AllocSize() const { return displayList_.AllocSize(); }
    // Kept only in 1..MaxAllocSize.
    void SetAllocSize(int value) { displayList_.SetAllocSize(value); }
    // Colour of the lines and marks appended from now on.
    TColor DataColor() const { return displayList_.DataColor(); }
    void SetDataColor(TColor value) { displayList_.SetDataColor(value); }
    // Fill colour of the filled items appended from now on.
    TColor FillColor() const { return displayList_.FillColor(); }
    void SetFillColor(TColor value) { displayList_.SetFillColor(value); }
    // Line style of the lines appended from now on.
    TPenStyle PenStyle() const { return displayList_.PenStyle(); }
    void SetPenStyle(TPenStyle value) { displayList_.SetPenStyle(value); }
    // Line width in pixels of the lines appended from now on.
    int LineWidth() const { return displayList_.LineWidth(); }
    void SetLineWidth(int value) { displayList_.SetLineWidth(value); }
    // Item class (0..254) of the items appended from now on; see ClassVisible.
    int ClassDefault() const { return displayList_.ClassDefault(); }
    // 255 is ignored (and so is anything outside 0..254).
    void SetClassDefault(int value) { displayList_.SetClassDefault(value); }
    // Layer (1..16) whose data units the items appended from now on use.
    int CurrentLayer() const { return displayList_.CurrentLayer(); }
    // Layers outside 1..16 are ignored.
    void SetCurrentLayer(int value) { displayList_.SetCurrentLayer(value); }

    // Visibility of item classes 0..255 and layers 1..16; numbers outside read as hidden and
    // are ignored when set.
    bool ClassVisible(int itemClass) const { return displayList_.ClassVisible(itemClass); }
    void SetClassVisible(int itemClass, bool visible)
    {
        displayList_.SetClassVisible(itemClass, visible);
    }
    bool LayerVisible(int layer) const { return displayList_.LayerVisible(layer); }
    void SetLayerVisible(int layer, bool visible) { displayList_.SetLayerVisible(layer, visible); }

    // --- data sharing ---------------------------------------------------------------------
    // The chart whose display list this one uses, or null.
    TCustomDIdazi *UseDataOf() const { return displayList_.UseDataOf(); }
    // Number of charts that use this chart's display list.
    int DataUserCount() const { return displayList_.DataUserCount(); }
    // User i (0-based, packed) of this chart's list.
    TCustomDIdazi *DataUser(int index) const { return displayList_.DataUser(index); }
    // Makes every chart of the group hold this chart's list.
    void PropagateData() { displayList_.PropagateData(); }

    // --- painting -------------------------------------------------------------------------
    // Whether changes of the look repaint at once (RepaintIfAuto); on after construction.
    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool value) { autoRedraw_ = value; }
    // While locked, Paint does nothing; see SetPaintLocked.
    bool PaintLocked() const { return paintLocked_; }
    // Releasing the lock paints.
    void SetPaintLocked(bool value);
    // Paints when AutoRedraw is on.
    void RepaintIfAuto();
    // Full repaint; does nothing while the chart is hidden, being loaded or PaintLocked.
    void Paint();
    // Number of full repaints Paint has carried out, and of data-area refreshes UpdateChart
    // has asked for.
    int PaintCount() const { return paintCount_; }
    // Number of data-area refreshes UpdateChart has asked for.
    int DataRefreshCount() const { return dataRefreshCount_; }
    // Visible as the form sets it: not explicitly hidden with Qt (a chart on a form not yet
    // shown counts as visible).
    bool ControlVisible() const;

    // --- component life -------------------------------------------------------------------
    // A form that streams design-time values calls BeginLoading first and Loaded after the
    // last value.
    void BeginLoading() { loading_ = true; }
    // Ends loading: finishes the scale settings, recomputes the factors and paints.
    virtual void Loaded();
    // Whether the chart is between BeginLoading and Loaded.
    bool Loading() const { return loading_; }

    // --- layout ---------------------------------------------------------------------------
    // Margins between the control's edges and the plot rectangle, in pixels.
    int MarginLeft() const { return marginLeft_; }
    int MarginRight() const { return marginRight_; }
    int MarginTop() const { return marginTop_; }
    int MarginBottom() const { return marginBottom_; }
    // Width of the shadow right of and below the plot rectangle, in pixels.
    int ShadowWidth() const { return shadowWidth_; }
    // Any margin is taken; the scales and factors follow and the chart repaints.
    void SetMarginLeft(int value);
    void SetMarginRight(int value);
    void SetMarginTop(int value);
    void SetMarginBottom(int value);
    // Limited to 0..MaxShadowWidth.
    void SetShadowWidth(int value);
    // Moves and resizes the control, never smaller than its margins and shadow plus 80 x 20.
    void SetBounds(int left, int top, int width, int height);
    // Size, margins and shadow the mappings are computed for.
    TChartGeometry Geometry() const;
    // Whether a data unit covers as many pixels in y as in x (by the screen's aspect).
    bool Isometric() const { return isometric_; }
    // Switching it on re-centres every layer's y range to the x range's pixel scale.
    void SetIsometric(bool value);
    // The screen's pixel aspect: relative width and height of one pixel.
    int AspectX() const { return aspectX_; }
    int AspectY() const { return aspectY_; }
    // What a drag with the left button does: pan, zoom, draw a zoom window or rubber
    // band, drag a crosshair or a text label (maNone: nothing).
    TMouseActMode MouseAction() const { return mouseAction_; }
    void SetMouseAction(TMouseActMode value) { mouseAction_ = value; }

    // --- ranges and layers ----------------------------------------------------------------
    // Sets the view of one layer (1..16) or of all layers (0); XLow > XHigh reverses the axis.
    // Other layer numbers are ignored.
    void SetViewRange(int layer, long double xLow, long double yLow, long double xHigh,
                      long double yHigh)
    {
        ranges_.SetViewRange(layer, xLow, yLow, xHigh, yHigh);
    }
    // Bounds for mouse panning and zoom dragging; all zero means none.
    void SetRangeLimits(double xLow, double yLow, double xHigh, double yHigh)
    {
        ranges_.SetRangeLimits(xLow, yLow, xHigh, yHigh);
    }
    long double RangeLimitXLow() const { return ranges_.RangeLimitXLow(); }
    long double RangeLimitYLow() const { return ranges_.RangeLimitYLow(); }
    long double RangeLimitXHigh() const { return ranges_.RangeLimitXHigh(); }
    long double RangeLimitYHigh() const { return ranges_.RangeLimitYHigh(); }

    // Layer numbers outside 1..16 are taken as the nearest of them.
    QPoint DataToPixel(int layer, double x, double y) const
    {
        return LayerMapping(layer).DataToPixel(x, y);
    }
    // Control pixels to data units of a layer (the nearest layer for numbers outside 1..16).
    QPointF PixelToData(int layer, int pixX, int pixY) const
    {
        return LayerMapping(layer).PixelToData(pixX, pixY);
    }
    // The data-to-pixel mapping of a layer, as the rendering and the mouse use it.
    const TLayerMapping &LayerMapping(int layer) const { return ranges_.LayerMapping(layer); }
    // Factors and offsets of a layer's mapping: pixel = value (or its logarithm) * factor
    // + offset.
    long double XScaleFactor(int layer) const { return LayerMapping(layer).XScaleFactor(); }
    long double XScaleOffset(int layer) const { return LayerMapping(layer).XScaleOffset(); }
    long double YScaleFactor(int layer) const { return LayerMapping(layer).YScaleFactor(); }
    long double YScaleOffset(int layer) const { return LayerMapping(layer).YScaleOffset(); }

    // A new range for a layer and the layers joined to it; used by SetViewRange, by scale
    // property changes and by mouse panning (clamp) and zoom dragging (clamp).
    void PropagateLayerRange(int layer, bool clamp, long double x1, long double y1, long double x2,
                             long double y2)
    {
        ranges_.PropagateLayerRange(layer, clamp, x1, y1, x2, y2);
    }
    // Stores a range in one layer: clamping to the range limits (clamp), the minimum width,
    // the logarithmic positive-only rule; then syncs its scales and recomputes the factors.
    void ApplyLayerRange(int layer, bool clamp, long double x1, long double y1, long double x2,
                         long double y2)
    {
        ranges_.ApplyLayerRange(layer, clamp, x1, y1, x2, y2);
    }
    // Recomputes the data-to-pixel factors of all layers (not while loading).
    virtual void UpdateScaleFactors() { ranges_.UpdateScaleFactors(); }

    // The scale properties of a layer; layer 1's for numbers outside 1..16.
    TScalePropsHoriz *XScaleProps(int layer) const { return ranges_.XScaleProps(layer); }
    TScalePropsVert *YScaleProps(int layer) const { return ranges_.YScaleProps(layer); }
    // The axis scales of a layer; layer 1's for numbers outside 1..16.
    TScale *XScale(int layer) const { return ranges_.XScale(layer); }
    TScale *YScale(int layer) const { return ranges_.YScale(layer); }

    // The published scale properties of layers 1..4 (XScaleProps, YScaleProps).
    TScalePropsHoriz *Scale1X() const { return XScaleProps(1); }
    TScalePropsHoriz *Scale2X() const { return XScaleProps(2); }
    TScalePropsHoriz *Scale3X() const { return XScaleProps(3); }
    TScalePropsHoriz *Scale4X() const { return XScaleProps(4); }
    TScalePropsVert *Scale1Y() const { return YScaleProps(1); }
    TScalePropsVert *Scale2Y() const { return YScaleProps(2); }
    TScalePropsVert *Scale3Y() const { return YScaleProps(3); }
    TScalePropsVert *Scale4Y() const { return YScaleProps(4); }
    // The given object's settings are copied into the chart's own (which stays owned); a null
    // object is ignored.
    void SetScale1X(TScalePropsHoriz *value) { AssignScaleProps(XScaleProps(1), value); }
    void SetScale2X(TScalePropsHoriz *value) { AssignScaleProps(XScaleProps(2), value); }
    void SetScale3X(TScalePropsHoriz *value) { AssignScaleProps(XScaleProps(3), value); }
    void SetScale4X(TScalePropsHoriz *value) { AssignScaleProps(XScaleProps(4), value); }
    void SetScale1Y(TScalePropsVert *value) { AssignScaleProps(YScaleProps(1), value); }
    void SetScale2Y(TScalePropsVert *value) { AssignScaleProps(YScaleProps(2), value); }
    void SetScale3Y(TScalePropsVert *value) { AssignScaleProps(YScaleProps(3), value); }
    void SetScale4Y(TScalePropsVert *value) { AssignScaleProps(YScaleProps(4), value); }

    // The table of joined layers: which layer's x (y) range each layer follows.
    TJointLayers *JointLayers() const { return ranges_.JointLayers(); }
    // Copies the given table into the chart's own and repaints; null is ignored.
    void SetJointLayers(TJointLayers *value) { ranges_.SetJointLayers(value); }

    // Brings one scale into line with its property object.
    void SyncScale(TScale *scale, const TScaleProps *props) { ranges_.SyncScale(scale, props); }
    // The change handler of every scale-properties object and of its date format.
    void ScalePropsChanged() { ranges_.ScalePropsChanged(); }

    // --- attachments ----------------------------------------------------------------------
    // Crosshair n (1..4); null for other numbers.
    TCrossHair *CrossHair(int n) const { return attachments_.CrossHair(n); }
    TCrossHair *CrossHair1() const { return CrossHair(1); }
    TCrossHair *CrossHair2() const { return CrossHair(2); }
    TCrossHair *CrossHair3() const { return CrossHair(3); }
    TCrossHair *CrossHair4() const { return CrossHair(4); }
    // The given crosshair's settings are copied into the chart's own; null is ignored.
    void SetCrossHair1(TCrossHair *value) { attachments_.AssignCrossHair(1, value); }
    void SetCrossHair2(TCrossHair *value) { attachments_.AssignCrossHair(2, value); }
    void SetCrossHair3(TCrossHair *value) { attachments_.AssignCrossHair(3, value); }
    void SetCrossHair4(TCrossHair *value) { attachments_.AssignCrossHair(4, value); }
    // Text label n (1..30); null for other numbers.
    TTextLabel *TextLabels(int n) const { return attachments_.TextLabels(n); }
    // Where a label is anchored, in control pixels: each coordinate the label attaches to data
    // goes through its layer's mapping, the others are taken as pixels (rounded).
    QPoint TextLabelAnchor(const TCustomTextLabel &label) const
    {
        return attachments_.TextLabelAnchor(label);
    }
    // What is shown behind the data: an image file or a coloured band.
    TBakGndImg *BackGroundImg() const { return attachments_.BackGroundImg(); }
    // Copies the given settings into the chart's own and repaints; null is ignored.
    void SetBackGroundImg(TBakGndImg *value) { attachments_.SetBackGroundImg(value); }

    // --- rendering and the published look (ChartRendering, ChartProperties.cpp) -----------
    Q_PROPERTY(int LRim READ MarginLeft WRITE SetMarginLeft)
    Q_PROPERTY(int RRim READ MarginRight WRITE SetMarginRight)
    Q_PROPERTY(int TRim READ MarginTop WRITE SetMarginTop)
    Q_PROPERTY(int BRim READ MarginBottom WRITE SetMarginBottom)
    Q_PROPERTY(GridStyleType GridStyle READ GridStyle WRITE SetGridStyle)
    Q_PROPERTY(double GridDx READ GridDx WRITE SetGridDx)
    Q_PROPERTY(double GridDy READ GridDy WRITE SetGridDy)
    Q_PROPERTY(TColor ChartFrameColor READ ChartFrameColor WRITE SetChartFrameColor)
    Q_PROPERTY(TColor ChartColor READ ChartColor WRITE SetChartColor)
    Q_PROPERTY(TColor WindColor READ WindColor WRITE SetWindColor)
    Q_PROPERTY(TColor GridColor READ GridColor WRITE SetGridColor)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int CaptionPosX READ CaptionPosX WRITE SetCaptionPosX)
    Q_PROPERTY(int CaptionPosY READ CaptionPosY WRITE SetCaptionPosY)
    Q_PROPERTY(TAlignment CaptionAlignment READ CaptionAlignment WRITE SetCaptionAlignment)
    Q_PROPERTY(
        TCaptionAnchorHoriz CaptionAnchorHoriz READ CaptionAnchorHoriz WRITE SetCaptionAnchorHoriz)
    Q_PROPERTY(
        TCaptionAnchorVert CaptionAnchorVert READ CaptionAnchorVert WRITE SetCaptionAnchorVert)
    Q_PROPERTY(bool MouseCursorFixed READ MouseCursorFixed WRITE SetMouseCursorFixed)
    Q_PROPERTY(TrcLayout StandardLayout READ StandardLayout WRITE SetStandardLayout STORED false)
    Q_PROPERTY(TShadowStyle ShadowStyle READ ShadowStyle WRITE SetShadowStyle)
    Q_PROPERTY(TColor ShadowColor READ ShadowColor WRITE SetShadowColor)
    Q_PROPERTY(TColor ShadowBakColor READ ShadowBakColor WRITE SetShadowBakColor)
    Q_PROPERTY(TCustomDIdazi *UseDataOf READ UseDataOf WRITE SetUseDataOf)
    Q_PROPERTY(TFontStyles TextFontStyle READ TextFontStyle WRITE SetTextFontStyle)
    Q_PROPERTY(TTextBkg TextBkStyle READ TextBkStyle WRITE SetTextBkStyle)
    Q_PROPERTY(TColor TextBkColor READ TextBkColor WRITE SetTextBkColor)
    Q_PROPERTY(TAlignment TextAlignment READ TextAlignment WRITE SetTextAlignment)
    Q_PROPERTY(TFont Font READ Font WRITE SetFont)

public:
    // (Sender, var Canvas, Top, Left): a control pixel (px, py) is canvas pixel
    // (px - Left, py - Top).
    using TRenderEvent = std::function<void(QObject *sender, TCanvas *&canvas, int top, int left)>;
    // Shows a message to the user.
    using TInformationMessage = std::function<void(const QString &text)>;

    // Grid settings below the last sentinel (-3) are ignored.
    static constexpr double MinGridStep = GridStepDigits;

    // Grid drawn over the plot: none, points, lines or dotted lines, vertical and/or
    // horizontal.
    GridStyleType GridStyle() const { return gridStyle_; }
    void SetGridStyle(GridStyleType value);
    // Grid spacing in x: 0 puts the lines at the x axis' ticks; on a logarithmic axis -1
    // puts them at decades, -2 at 1-2-5 steps, -3 at every integer multiple of a decade.
    double GridDx() const { return gridDx_; }
    void SetGridDx(double value);
    // Grid spacing in y, with the same rules as GridDx.
    double GridDy() const { return gridDy_; }
    void SetGridDy(double value);
    // Colour of the frame around the plot rectangle.
    TColor ChartFrameColor() const { return chartFrameColor_; }
    void SetChartFrameColor(TColor value);
    // Background colour of the plot rectangle.
    TColor ChartColor() const { return chartColor_; }
    void SetChartColor(TColor value);
    // Background colour of the control around the plot rectangle.
    TColor WindColor() const { return windColor_; }
    void SetWindColor(TColor value);
    // Colour of the grid.
    TColor GridColor() const { return gridColor_; }
    void SetGridColor(TColor value);
    // The chart's caption, a line of text placed by CaptionAnchorHoriz/CaptionAnchorVert.
    QString Caption() const { return caption_; }
    void SetCaption(const QString &value);
    // Offset of the caption from its anchor, in pixels.
    int CaptionPosX() const { return captionPosX_; }
    void SetCaptionPosX(int value);
    int CaptionPosY() const { return captionPosY_; }
    void SetCaptionPosY(int value);
    // Alignment of the caption on its anchor point.
    TAlignment CaptionAlignment() const { return captionAlignment_; }
    void SetCaptionAlignment(TAlignment value);
    // What the caption's x position is counted from: a control or plot edge or the plot's
    // centre.
    TCaptionAnchorHoriz CaptionAnchorHoriz() const { return captionAnchorHoriz_; }
    void SetCaptionAnchorHoriz(TCaptionAnchorHoriz value);
    // What the caption's y position is counted from.
    TCaptionAnchorVert CaptionAnchorVert() const { return captionAnchorVert_; }
    void SetCaptionAnchorVert(TCaptionAnchorVert value);
    // True: the chart never shows a cursor of its own for MouseAction over the plot.
    bool MouseCursorFixed() const { return mouseCursorFixed_; }
    void SetMouseCursorFixed(bool value) { mouseCursorFixed_ = value; }
    // The standard layout last applied.
    TrcLayout StandardLayout() const { return standardLayout_; }
    // Applies the preset's margins, caption placement and axes of layers 1..4 and hides the
    // axes of layers 5..16, painting once at the end.
    void SetStandardLayout(TrcLayout value);
    // Look of the shadow: a flying shadow or a box.
    TShadowStyle ShadowStyle() const { return shadowStyle_; }
    void SetShadowStyle(TShadowStyle value);
    // Colour of the shadow, and of the background behind it.
    TColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(TColor value);
    TColor ShadowBakColor() const { return shadowBakColor_; }
    void SetShadowBakColor(TColor value);
    // Joins the data-sharing group of the given chart (its owner, if it is a user itself) or,
    // with null, leaves the current group. Refusals are reported in an information message.
    void SetUseDataOf(TCustomDIdazi *value) { displayList_.SetUseDataOf(value); }
    // Font style, background and background colour of the text items appended from now on.
    TFontStyles TextFontStyle() const { return textFontStyle_; }
    void SetTextFontStyle(TFontStyles value);
    TTextBkg TextBkStyle() const { return textBkStyle_; }
    void SetTextBkStyle(TTextBkg value);
    TColor TextBkColor() const { return textBkColor_; }
    void SetTextBkColor(TColor value);
    // Stored only: text items carry their own alignment.
    TAlignment TextAlignment() const { return textAlignment_; }
    void SetTextAlignment(TAlignment value);
    // The chart's font: caption, and the font new text labels start with.
    TFont Font() const { return font_; }
    void SetFont(const TFont &value);

    // Full picture: background, shadow, caption, scales (onto ControlBitmap), then events.
    void DrawSurroundings(TCanvas &canvas) { rendering_.DrawSurroundings(canvas); }
    // Data-area background: image by fill mode, or ChartColor with the area band.
    virtual void DrawDataBackground(TCanvas &canvas, int xOffset, int yOffset);
    // Grid, display items, text labels and data-area frame.
    virtual void RenderData(TCanvas &canvas, int xOffset, int yOffset, bool monochrome, int noGrid);
    // Draws the crosshairs into the bitmap and shows it on the control at the offset.
    void ShowWithCrossHairs(int xOffset, int yOffset, TBitmap &bitmap)
    {
        rendering_.ShowWithCrossHairs(xOffset, yOffset, bitmap);
    }

    // The picture of the whole control: surroundings and scales.
    TBitmap &ControlBitmap() { return rendering_.ControlBitmap(); }
    // The data bitmap always has the data area's size + 1 (at least 0) in each direction.
    TBitmap &DataBitmap() { return rendering_.DataBitmap(); }
    // The background image as loaded from BackGroundImg.
    TBitmap &ImageBitmap() { return rendering_.ImageBitmap(); }
    // What the control shows: the bitmaps as last copied to the screen.
    const QImage &ScreenImage() const { return rendering_.ScreenImage(); }

    // Fired before the data are drawn, after they are drawn, and after the scales are drawn;
    // the handler may draw on the canvas (and replace it).
    TRenderEvent OnBeforeRenderData;
    TRenderEvent OnDataRendered;
    TRenderEvent OnScalesRendered;
    // Fired for every tick any axis of the chart draws.
    TScaleTickDrawnEvent OnScaleTickDrawn;

    // Shows the data-sharing refusals; an information message box unless replaced.
    TInformationMessage InformationMessage;

protected:
    // Shows the picture last rendered.
    void paintEvent(QPaintEvent *event) override;
    // The chart wants the arrow keys and Tab: with the focus, Tab reaches its key handling
    // and is kept there instead of moving the focus on.
    bool event(QEvent *event) override;

private:
    void ApplyScaleLayout(TScaleProps *props, const TScaleLayout &layout, bool horizontal);

    GridStyleType gridStyle_ = gsNone;
    double gridDx_ = 0.0;
    double gridDy_ = 0.0;
    TColor chartFrameColor_ = clBlack;
    TColor chartColor_ = clWhite;
    TColor windColor_ = clBtnFace;
    TColor gridColor_ = clBlack;
    QString caption_;
    int captionPosX_ = 0;
    int captionPosY_ = -16;
    TAlignment captionAlignment_ = taRightJustify;
    TCaptionAnchorHoriz captionAnchorHoriz_ = cahChartRight;
    TCaptionAnchorVert captionAnchorVert_ = cavChartTop;
    bool mouseCursorFixed_ = true;
    TrcLayout standardLayout_ = rcl_X1Bottom_Y1Left;
    TShadowStyle shadowStyle_ = ssFlying;
    TColor shadowColor_ = clGrayText;
    TColor shadowBakColor_ = clBtnFace;
    TFontStyles textFontStyle_ = 0;
    TTextBkg textBkStyle_ = tbClear;
    TColor textBkColor_ = clWhite;
    TAlignment textAlignment_ = taCenter;
    TFont font_;
    // --- end of rendering and the published look ----------------------------------------------

protected:
    // Where the control is first shown by Qt: painting becomes possible (see TDIdazi).
    virtual void CreateWnd() {}
    // The first show creates the window (CreateWnd).
    void showEvent(QShowEvent *event) override;
    // A size given by a layout or the window system instead of SetBounds: scales and factors
    // follow it all the same.
    void resizeEvent(QResizeEvent *event) override;

    // Hooks of the rendering: the full picture of Paint, the data-area refresh of
    // UpdateChart, and the data-area background ClearItems leaves in the data bitmap. Until
    // the chart renders, they only ask Qt to update the control.
    virtual void PaintPicture();
    virtual void ShowDataPicture();
    virtual void ClearDataPicture();

    // Data-sharing group membership, for the UseDataOf setter: join the group of `owner`
    // (taking its list) or leave the current group (keeping a copy of the list).
    void JoinDataGroup(TCustomDIdazi *owner) { displayList_.JoinDataGroup(owner); }
    void LeaveDataGroup() { displayList_.LeaveDataGroup(); }

    // Stores a layer's range as PropagateLayerRange does, for charts derived from this one.
    void SetLayerRange(int layer, bool clamp, long double x1, long double y1, long double x2,
                       long double y2)
    {
        ranges_.SetLayerRange(layer, clamp, x1, y1, x2, y2);
    }
    // The isometric re-centring of a layer's y range through the range setters.
    void ApplyIsometricAdjustment(int layer) { ranges_.ApplyIsometricAdjustment(layer); }

private:
    // The parts reach the chart's shared state (paint lock, layout, look) directly.
    friend class TChartAttachments;
    friend class TChartDisplayList;
    friend class TChartRanges;
    friend class TChartRendering;

    void ReadAspect();
    void RestorePaintLock(bool value) { paintLocked_ = value; }
    void FollowGeometry();
    void AssignScaleProps(TScaleProps *own, TScaleProps *value)
    {
        // Copying keeps the chart the only owner of its property objects; the copy notifies,
        // which re-applies the ranges and repaints.
        if (value)
            own->Assign(value);
    }

    // Painting
    bool autoRedraw_ = false;
    bool paintLocked_ = true;
    bool loading_ = false;
    bool windowCreated_ = false;
    bool settingBounds_ = false;
    bool constructing_ = true;
    int paintCount_ = 0;
    int dataRefreshCount_ = 0;

    // Layout
    int marginLeft_ = 50;
    int marginRight_ = 10;
    int marginTop_ = 16;
    int marginBottom_ = 32;
    int shadowWidth_ = 0;
    bool isometric_ = false;
    int aspectX_ = 1;
    int aspectY_ = 1;
    TMouseActMode mouseAction_ = maNone;

    // The parts
    TChartDisplayList displayList_{*this};
    TChartRanges ranges_{*this};
    TChartAttachments attachments_{*this};
    TChartRendering rendering_{*this};

    // --- mouse interaction (ChartMouse.cpp) -----------------------------------------------
public:
    // The control's plain mouse events, fired before the chart acts on the mouse.
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnDblClick;
    // What the chart reports: the view was panned or zoomed with the mouse, a rubber band was
    // completed (once per layer), every move over the control, a dragged crosshair or text
    // label, the mouse entering or leaving the control.
    TZoomPanEvent OnZoomPan;
    TRubberBandEvent OnRubberBand;
    TMouseMoveInChartEvent OnMouseMoveInChart;
    TCrossHairMoveEvent OnCrossHairMove;
    TTextLabelMoveEvent OnTextLabelMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // The layers pans, zoom drags, zoom windows and rubber bands act on (only layer 1 at first).
    bool LayerMouseEnabled(int layer) const { return mouse_->LayerMouseEnabled(layer); }
    void SetLayerMouseEnabled(int layer, bool value) { mouse_->SetLayerMouseEnabled(layer, value); }
    // The mouse box: set msFirstCorner to ask the user for a rectangle, wait for msFinished.
    TMouseBoxState MouseBoxState() const { return mouse_->MouseBoxState(); }
    void SetMouseBoxState(TMouseBoxState value) { mouse_->SetMouseBoxState(value); }
    int MouseBoxX1() const { return mouse_->MouseBoxX1(); }
    int MouseBoxY1() const { return mouse_->MouseBoxY1(); }
    int MouseBoxX2() const { return mouse_->MouseBoxX2(); }
    int MouseBoxY2() const { return mouse_->MouseBoxY2(); }
    // Position of the last mouse move over the control, in pixels.
    int LastMouseX() const { return mouse_->LastMouseX(); }
    int LastMouseY() const { return mouse_->LastMouseY(); }
    // The last mouse position inside the plot, in data units of CurrentLayer.
    double MouseDataX() const { return mouse_->MouseDataX(); }
    double MouseDataY() const { return mouse_->MouseDataY(); }
    // The chart's mouse handling, for reading its state.
    const TChartMouse &Mouse() const { return *mouse_; }

protected:
    // The toolkit's mouse events, handed to the chart's mouse handling.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // The mouse helper draws its XOR rectangle onto the picture the control shows.
    friend class TChartMouse;
    std::unique_ptr<TChartMouse> mouse_ = std::make_unique<TChartMouse>(*this);
    // --- end of mouse interaction ---------------------------------------------------------

    // --- wheel and keyboard navigation (ChartNavigation.cpp) ------------------------------
public:
    // Wheel zoom, off at creation: a notch zooms layer 1 and its joined layers about the point
    // under the cursor, Shift+wheel pans sideways; limits and OnZoomPan as for a zoom drag.
    bool WheelZoom() const { return navigation_->WheelZoom(); }
    void SetWheelZoom(bool value) { navigation_->SetWheelZoom(value); }
    // Keyboard navigation, off at creation: the chart takes the focus on a click and by Tab and
    // answers the arrow keys (pan), + and - (zoom about the centre) and Home (range limits).
    bool KeyboardNavigation() const { return navigation_->KeyboardNavigation(); }
    void SetKeyboardNavigation(bool value) { navigation_->SetKeyboardNavigation(value); }
    // The wheel and keyboard navigation part, for its zoom factors and state.
    const TChartNavigation &Navigation() const { return *navigation_; }

protected:
    // A wheel notch zooms (Shift+wheel pans) while WheelZoom is on.
    void wheelEvent(QWheelEvent *event) override;
    // The navigation keys while KeyboardNavigation is on.
    void keyPressEvent(QKeyEvent *event) override;
    // Show and hide the focus frame while KeyboardNavigation is on.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    std::unique_ptr<TChartNavigation> navigation_ = std::make_unique<TChartNavigation>(*this);
    // --- end of wheel and keyboard navigation ---------------------------------------------

public:
    // --- pixel density (ChartComponent.cpp) ------------------------------------------------
    // Device pixels per logical pixel of the chart's pictures: 1 at creation (the pictures a
    // high-density screen blows up), FollowScreenRatio for the ratio of the screen the chart is
    // on (drawn again when it moves to another), or a fixed ratio from 1 to MaxPixelRatio for
    // pictures made for another device. Zero, negative or not-a-number values follow the
    // screen. Everything callers and events see stays in logical pixels.
    double PixelRatio() const { return pixelRatio_; }
    void SetPixelRatio(double value);
    // The ratio the pictures are made at now.
    double RenderRatio() const;

private:
    // Draws again when the chart follows its screen and has moved to one of another density.
    void FollowScreen();
    double pixelRatio_ = 1.0;
    // --- end of pixel density -------------------------------------------------------------
};

// The published chart: enables painting once its window exists.
class TDIdazi : public TCustomDIdazi
{
    Q_OBJECT

public:
    // A chart as TCustomDIdazi makes it; it paints from the moment it is first shown.
    explicit TDIdazi(QWidget *parent = nullptr);

protected:
    void CreateWnd() override;
};
