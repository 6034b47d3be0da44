#pragma once
// The chart component: a control that records drawing operations in a display list in data
// coordinates, maps sixteen layers of data coordinates onto one plot rectangle and owns the
// objects attached to it (scale properties of every layer, layer joining, crosshairs, text
// labels, background description). Its axes are no widgets: the chart lays each out from its
// scale properties (TChartAxis) and draws it onto its own picture.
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
#include "base/CrossHair.h"
#include "base/CustomTextLabel.h"
#include "base/VEX_vexbase.h"
#include "chart/ChartAttachments.h"
#include "chart/ChartBackground.h"
#include "chart/ChartDisplayList.h"
#include "chart/ChartJointLayers.h"
#include "chart/ChartLayout.h"
#include "chart/ChartMouse.h"
#include "chart/ChartNavigation.h"
#include "chart/ChartPainting.h"
#include "chart/ChartRanges.h"
#include "chart/ChartRendering.h"
#include "chart/ChartScaleProps.h"
#include "chart/ChartTextLabel.h"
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
    // Item `index` (0-based) of the display list, a copy of its fields.
    TDisplayItem Item(int index) const { return DisplayList().Item(index); }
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
    // The axes of a layer as the chart draws them (laid-out model, mapping, ticks of the last
    // drawing); layer 1's for numbers outside 1..16. They are no widgets: the chart paints them.
    const TChartAxis &XAxis(int layer) const { return ranges_.XAxis(layer); }
    const TChartAxis &YAxis(int layer) const { return ranges_.YAxis(layer); }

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
    GridStyleType GridStyle() const { return rendering_.Look().GridStyle; }
    void SetGridStyle(GridStyleType value);
    // Grid spacing in x: 0 puts the lines at the x axis' ticks; on a logarithmic axis -1
    // puts them at decades, -2 at 1-2-5 steps, -3 at every integer multiple of a decade.
    double GridDx() const { return rendering_.Look().GridDx; }
    void SetGridDx(double value);
    // Grid spacing in y, with the same rules as GridDx.
    double GridDy() const { return rendering_.Look().GridDy; }
    void SetGridDy(double value);
    // Colour of the frame around the plot rectangle.
    TColor ChartFrameColor() const { return rendering_.Look().ChartFrameColor; }
    void SetChartFrameColor(TColor value);
    // Background colour of the plot rectangle.
    TColor ChartColor() const { return rendering_.Look().ChartColor; }
    void SetChartColor(TColor value);
    // Background colour of the control around the plot rectangle.
    TColor WindColor() const { return rendering_.Look().WindColor; }
    void SetWindColor(TColor value);
    // Colour of the grid.
    TColor GridColor() const { return rendering_.Look().GridColor; }
    void SetGridColor(TColor value);
    // The chart's caption, a line of text placed by CaptionAnchorHoriz/CaptionAnchorVert.
    QString Caption() const { return rendering_.Look().Caption; }
    void SetCaption(const QString &value);
    // Offset of the caption from its anchor, in pixels.
    int CaptionPosX() const { return rendering_.Look().CaptionPosX; }
    void SetCaptionPosX(int value);
    int CaptionPosY() const { return rendering_.Look().CaptionPosY; }
    void SetCaptionPosY(int value);
    // Alignment of the caption on its anchor point.
    TAlignment CaptionAlignment() const { return rendering_.Look().CaptionAlignment; }
    void SetCaptionAlignment(TAlignment value);
    // What the caption's x position is counted from: a control or plot edge or the plot's
    // centre.
    TCaptionAnchorHoriz CaptionAnchorHoriz() const { return rendering_.Look().CaptionAnchorHoriz; }
    void SetCaptionAnchorHoriz(TCaptionAnchorHoriz value);
    // What the caption's y position is counted from.
    TCaptionAnchorVert CaptionAnchorVert() const { return rendering_.Look().CaptionAnchorVert; }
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
    TShadowStyle ShadowStyle() const { return rendering_.Look().ShadowStyle; }
    void SetShadowStyle(TShadowStyle value);
    // Colour of the shadow, and of the background behind it.
    TColor ShadowColor() const { return rendering_.Look().ShadowColor; }
    void SetShadowColor(TColor value);
    TColor ShadowBakColor() const { return rendering_.Look().ShadowBakColor; }
    void SetShadowBakColor(TColor value);
    // Joins the data-sharing group of the given chart (its owner, if it is a user itself) or,
    // with null, leaves the current group. Refusals are reported in an information message.
    void SetUseDataOf(TCustomDIdazi *value) { displayList_.SetUseDataOf(value); }
    // Font style, background and background colour of the text items appended from now on.
    TFontStyles TextFontStyle() const { return rendering_.Look().TextFontStyle; }
    void SetTextFontStyle(TFontStyles value);
    TTextBkg TextBkStyle() const { return rendering_.Look().TextBkStyle; }
    void SetTextBkStyle(TTextBkg value);
    TColor TextBkColor() const { return rendering_.Look().TextBkColor; }
    void SetTextBkColor(TColor value);
    // Stored only: text items carry their own alignment.
    TAlignment TextAlignment() const { return rendering_.Look().TextAlignment; }
    void SetTextAlignment(TAlignment value);
    // The chart's font: caption, and the font new text labels start with.
    TFont Font() const { return rendering_.Look().Font; }
    void SetFont(const TFont &value);

    // Data-area background: image by fill mode, or ChartColor with the area band.
    virtual void DrawDataBackground(TCanvas &canvas, int xOffset, int yOffset);
    // Grid, display items, text labels and data-area frame.
    virtual void RenderData(TCanvas &canvas, int xOffset, int yOffset, bool monochrome, int noGrid);

    // The picture of the whole control: surroundings and scales.
    TBitmap &ControlBitmap() { return rendering_.ControlBitmap(); }
    // The data bitmap always has the data area's size + 1 (at least 0) in each direction.
    TBitmap &DataBitmap() { return rendering_.DataBitmap(); }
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

    bool mouseCursorFixed_ = true;
    TrcLayout standardLayout_ = rcl_X1Bottom_Y1Left;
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
    // The data-sharing group: a chart's display-list part joins another chart's and so reaches
    // that chart's part (TChartDisplayList::Of) and its protected group hooks (JoinDataGroup,
    // LeaveDataGroup); publishing the part instead would put it into the published interface.
    friend class TChartDisplayList;
    // The batch holds and gives back the paint lock without painting in between; the published
    // SetPaintLocked(false) always paints, and a setter that does not would be published too.
    friend class TPaintBatch;

    void ReadAspect();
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
    // The mouse helper draws its XOR rectangle onto the picture the control shows (the rendering
    // part's screen bitmap, which the face publishes only as a read-only image).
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
    // How + and - hold the view within the range limits: shifted back inside keeping its width
    // (at creation), or cut at each limit on its own, as a window's own zoom buttons may do.
    TLimitRule ZoomKeyLimitRule() const { return navigation_->ZoomKeyLimitRule(); }
    void SetZoomKeyLimitRule(TLimitRule value) { navigation_->SetZoomKeyLimitRule(value); }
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
