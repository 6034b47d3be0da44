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

enum TScaleLocationHoriz : std::uint8_t { slTop, slBottom };
enum TScaleLocationVert : std::uint8_t { slLeft, slRight };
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
    static constexpr double MinLogValue = 1e-100;
    static constexpr double DefaultMinRange = 1e-10;
    static constexpr int MinDecPlaces = -3;
    static constexpr int MaxDecPlaces = 12;

    explicit TScaleProps(QObject *parent = nullptr);

    QString Caption() const { return caption_; }
    int CaptionPosX() const { return captionPosX_; }
    int CaptionPosY() const { return captionPosY_; }
    TAlignment CaptionAlignment() const { return captionAlignment_; }
    TScaleUnitAnchor CaptionAnchor() const { return captionAnchor_; }
    TColor ColorScale() const { return colorScale_; }
    TDTLabel *DateFormat() const { return dateFormat_; }
    int DecPlaces() const { return decPlaces_; }
    TFont Font() const { return font_; }
    bool Logarithmic() const { return logarithmic_; }
    TFigType LabelType() const { return labelType_; }
    int MinTicks() const { return minTicks_; }
    double MinRange() const { return minRange_; }
    double RangeLow() const { return rangeLow_; }
    double RangeHigh() const { return rangeHigh_; }
    bool ShortTicks() const { return shortTicks_; }
    QString ScaleInscript() const { return scaleInscript_; }
    int ScalePos() const;
    QString UserTickText() const { return userTickText_; }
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
    bool LoadingFlag() const { return loadingFlag_; }
    void SetLoadingFlag(bool value) { loadingFlag_ = value; }
    int HorizScalePos() const { return horizScalePos_; }
    int VertScalePos() const { return vertScalePos_; }

    // Copies every setting of another TScaleProps (range, look, placement, date format;
    // not the notification and not the loading flag) and notifies once. Any other source is
    // refused with the generic assignment error.
    virtual void Assign(const QObject *source);

    TNotifyEvent OnChange;

protected:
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

class TScalePropsHoriz : public TScaleProps
{
    Q_OBJECT
    Q_PROPERTY(TScaleLocationHoriz ScaleLocation READ ScaleLocation WRITE SetScaleLocation)

public:
    explicit TScalePropsHoriz(QObject *parent = nullptr);

    TScaleLocationHoriz ScaleLocation() const { return scaleLocation_; }
    // slTop puts the axis above the plot (sctXB), slBottom below it (sctXT).
    void SetScaleLocation(TScaleLocationHoriz value);

    void Assign(const QObject *source) override;

private:
    TScaleLocationHoriz scaleLocation_ = slBottom;
};

class TScalePropsVert : public TScaleProps
{
    Q_OBJECT
    Q_PROPERTY(TScaleLocationVert ScaleLocation READ ScaleLocation WRITE SetScaleLocation)

public:
    explicit TScalePropsVert(QObject *parent = nullptr);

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
    static constexpr int LayerCount = 16;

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
    static constexpr TColor DefaultAreaColor = 0xDDDDDD;

    explicit TBakGndImg(QObject *parent = nullptr);

    QString Name() const { return name_; }
    bool IncludePath() const { return includePath_; }
    TBkgFill FillMode() const { return fillMode_; }
    TBGAreaMode AreaMode() const { return areaMode_; }
    TColor AreaColor() const { return areaColor_; }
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
    static constexpr int LayerCount = ChartLayerCount;
    static constexpr int CrossHairCount = TChartAttachments::CrossHairCount;
    static constexpr int TextLabelCount = TChartAttachments::TextLabelCount;
    static constexpr int ClassCount = TChartDisplayList::ClassCount;
    static constexpr int MaxDataUsers = TChartDisplayList::MaxDataUsers;
    static constexpr long double MinLogValue = TLayerMapping::MinLogValue;
    static constexpr int DefaultAllocSize = TChartDisplayList::DefaultAllocSize;
    static constexpr int MaxAllocSize = TChartDisplayList::MaxAllocSize;
    static constexpr int MaxShadowWidth = 32;

    explicit TCustomDIdazi(QWidget *parent = nullptr);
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

    int ItemCount() const { return DisplayList().Count(); }
    int AllocatedLength() const { return DisplayList().AllocatedLength(); }
    const TDisplayItem &Item(int index) const { return DisplayList().Item(index); }
    const TDisplayList &DisplayList() const { return displayList_.List(); }

    // --- drawing state --------------------------------------------------------------------
    int AllocSize() const { return displayList_.AllocSize(); }
    // Kept only in 1..MaxAllocSize.
    void SetAllocSize(int value) { displayList_.SetAllocSize(value); }
    TColor DataColor() const { return displayList_.DataColor(); }
    void SetDataColor(TColor value) { displayList_.SetDataColor(value); }
    TColor FillColor() const { return displayList_.FillColor(); }
    void SetFillColor(TColor value) { displayList_.SetFillColor(value); }
    TPenStyle PenStyle() const { return displayList_.PenStyle(); }
    void SetPenStyle(TPenStyle value) { displayList_.SetPenStyle(value); }
    int LineWidth() const { return displayList_.LineWidth(); }
    void SetLineWidth(int value) { displayList_.SetLineWidth(value); }
    int ClassDefault() const { return displayList_.ClassDefault(); }
    // 255 is ignored (and so is anything outside 0..254).
    void SetClassDefault(int value) { displayList_.SetClassDefault(value); }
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
    int DataUserCount() const { return displayList_.DataUserCount(); }
    // User i (0-based, packed) of this chart's list.
    TCustomDIdazi *DataUser(int index) const { return displayList_.DataUser(index); }
    // Makes every chart of the group hold this chart's list.
    void PropagateData() { displayList_.PropagateData(); }

    // --- painting -------------------------------------------------------------------------
    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool value) { autoRedraw_ = value; }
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
    int DataRefreshCount() const { return dataRefreshCount_; }
    // The toolkit's Visible: not explicitly hidden (a chart on a form not yet shown counts as
    // visible).
    bool ControlVisible() const;

    // --- component life -------------------------------------------------------------------
    // A form that streams design-time values calls BeginLoading first and Loaded after the
    // last value.
    void BeginLoading() { loading_ = true; }
    virtual void Loaded();
    bool Loading() const { return loading_; }

    // --- layout ---------------------------------------------------------------------------
    int MarginLeft() const { return marginLeft_; }
    int MarginRight() const { return marginRight_; }
    int MarginTop() const { return marginTop_; }
    int MarginBottom() const { return marginBottom_; }
    int ShadowWidth() const { return shadowWidth_; }
    void SetMarginLeft(int value);
    void SetMarginRight(int value);
    void SetMarginTop(int value);
    void SetMarginBottom(int value);
    // Limited to 0..MaxShadowWidth.
    void SetShadowWidth(int value);
    // Moves and resizes the control, never smaller than its margins and shadow plus 80 x 20.
    void SetBounds(int left, int top, int width, int height);
    TChartGeometry Geometry() const;
    bool Isometric() const { return isometric_; }
    // Switching it on re-centres every layer's y range to the x range's pixel scale.
    void SetIsometric(bool value);
    int AspectX() const { return aspectX_; }
    int AspectY() const { return aspectY_; }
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
    QPointF PixelToData(int layer, int pixX, int pixY) const
    {
        return LayerMapping(layer).PixelToData(pixX, pixY);
    }
    const TLayerMapping &LayerMapping(int layer) const { return ranges_.LayerMapping(layer); }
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
    using TInformationMessage = std::function<void(const QString &text)>;

    // Grid settings below -3 are ignored.
    static constexpr double MinGridStep = -3.0;

    GridStyleType GridStyle() const { return gridStyle_; }
    void SetGridStyle(GridStyleType value);
    double GridDx() const { return gridDx_; }
    void SetGridDx(double value);
    double GridDy() const { return gridDy_; }
    void SetGridDy(double value);
    TColor ChartFrameColor() const { return chartFrameColor_; }
    void SetChartFrameColor(TColor value);
    TColor ChartColor() const { return chartColor_; }
    void SetChartColor(TColor value);
    TColor WindColor() const { return windColor_; }
    void SetWindColor(TColor value);
    TColor GridColor() const { return gridColor_; }
    void SetGridColor(TColor value);
    QString Caption() const { return caption_; }
    void SetCaption(const QString &value);
    int CaptionPosX() const { return captionPosX_; }
    void SetCaptionPosX(int value);
    int CaptionPosY() const { return captionPosY_; }
    void SetCaptionPosY(int value);
    TAlignment CaptionAlignment() const { return captionAlignment_; }
    void SetCaptionAlignment(TAlignment value);
    TCaptionAnchorHoriz CaptionAnchorHoriz() const { return captionAnchorHoriz_; }
    void SetCaptionAnchorHoriz(TCaptionAnchorHoriz value);
    TCaptionAnchorVert CaptionAnchorVert() const { return captionAnchorVert_; }
    void SetCaptionAnchorVert(TCaptionAnchorVert value);
    bool MouseCursorFixed() const { return mouseCursorFixed_; }
    void SetMouseCursorFixed(bool value) { mouseCursorFixed_ = value; }
    TrcLayout StandardLayout() const { return standardLayout_; }
    // Applies the preset's margins, caption placement and axes of layers 1..4 and hides the
    // axes of layers 5..16, painting once at the end.
    void SetStandardLayout(TrcLayout value);
    TShadowStyle ShadowStyle() const { return shadowStyle_; }
    void SetShadowStyle(TShadowStyle value);
    TColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(TColor value);
    TColor ShadowBakColor() const { return shadowBakColor_; }
    void SetShadowBakColor(TColor value);
    // Joins the data-sharing group of the given chart (its owner, if it is a user itself) or,
    // with null, leaves the current group. Refusals are reported in an information message.
    void SetUseDataOf(TCustomDIdazi *value) { displayList_.SetUseDataOf(value); }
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

    TBitmap &ControlBitmap() { return rendering_.ControlBitmap(); }
    // The data bitmap always has the data area's size + 1 (at least 0) in each direction.
    TBitmap &DataBitmap() { return rendering_.DataBitmap(); }
    TBitmap &ImageBitmap() { return rendering_.ImageBitmap(); }
    // What the control shows: the bitmaps as last copied to the screen.
    const QImage &ScreenImage() const { return rendering_.ScreenImage(); }

    TRenderEvent OnBeforeRenderData;
    TRenderEvent OnDataRendered;
    TRenderEvent OnScalesRendered;
    TScaleTickDrawnEvent OnScaleTickDrawn;

    // Shows the data-sharing refusals; an information message box unless replaced.
    TInformationMessage InformationMessage;

protected:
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
    // Where the toolkit's window appears: painting becomes possible (see TDIdazi).
    virtual void CreateWnd() {}
    void showEvent(QShowEvent *event) override;
    // A size given by a layout or the window system instead of SetBounds: scales and factors
    // follow it all the same.
    void resizeEvent(QResizeEvent *event) override;

    // Hooks of the rendering: the full picture of Paint, the data-area refresh of
    // UpdateChart, and the data-area background ClearItems leaves in the data bitmap. Until
    // the chart renders, they only ask the toolkit to update the control.
    virtual void PaintPicture();
    virtual void ShowDataPicture();
    virtual void ClearDataPicture();

    // Data-sharing group membership, for the UseDataOf setter: join the group of `owner`
    // (taking its list) or leave the current group (keeping a copy of the list).
    void JoinDataGroup(TCustomDIdazi *owner) { displayList_.JoinDataGroup(owner); }
    void LeaveDataGroup() { displayList_.LeaveDataGroup(); }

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
    // The toolkit's own mouse events, fired before the chart acts on the mouse.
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
    int LastMouseX() const { return mouse_->LastMouseX(); }
    int LastMouseY() const { return mouse_->LastMouseY(); }
    double MouseDataX() const { return mouse_->MouseDataX(); }
    double MouseDataY() const { return mouse_->MouseDataY(); }
    const TChartMouse &Mouse() const { return *mouse_; }

protected:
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
    // Off at creation. Wheel zoom: a notch zooms about the point under the cursor, Shift+wheel
    // pans sideways. Keyboard navigation: the chart takes the focus and answers the arrow keys,
    // + and - and Home. Details in ChartNavigation.h.
    bool WheelZoom() const { return navigation_->WheelZoom(); }
    void SetWheelZoom(bool value) { navigation_->SetWheelZoom(value); }
    bool KeyboardNavigation() const { return navigation_->KeyboardNavigation(); }
    void SetKeyboardNavigation(bool value) { navigation_->SetKeyboardNavigation(value); }
    const TChartNavigation &Navigation() const { return *navigation_; }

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

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    std::unique_ptr<TChartNavigation> navigation_ = std::make_unique<TChartNavigation>(*this);
    // --- end of wheel and keyboard navigation ---------------------------------------------

    void FollowScreen();
    double pixelRatio_ = 1.0;
};

// The published chart: enables painting once its window exists.
class TDIdazi : public TCustomDIdazi
{
    Q_OBJECT

public:
    explicit TDIdazi(QWidget *parent = nullptr);

protected:
    void CreateWnd() override;
};
