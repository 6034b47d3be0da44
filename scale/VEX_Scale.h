#pragma once
// TScale: one axis of the component library. It maps a numeric range onto a run of pixels,
// chooses tick values, writes their labels and draws ticks, labels, base line, caption,
// background and frame.
//
// Two ways of use:
// - stand-alone on a form: a normal child widget that paints itself (through an offscreen
//   bitmap) whenever Qt asks it to;
// - embedded in a chart: the chart locks painting, sets Embedded and a target canvas, and calls
//   ForcePaint while it draws its own surface. The QWidget of an embedded scale is kept hidden
//   for its whole life; its published Visible is a flag of its own that only decides whether
//   the scale draws.
#include "base/VEX_vexbase.h"
#include "base/DTLabel.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "scale/AxisModel.h"
#include "scale/ScaleLabelCache.h"
#include "scale/ScalePainter.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

// Mouse events of the control (button and position in the control's own coordinates).
using TScaleMouseEvent = std::function<void(QObject *sender, Qt::MouseButton button,
                                            Qt::KeyboardModifiers shift, int x, int y)>;
// Mouse moves over the control (keys held, position in the control's own coordinates).
using TScaleMouseMoveEvent =
    std::function<void(QObject *sender, Qt::KeyboardModifiers shift, int x, int y)>;

// One axis as a control of its own, or drawn by a chart onto its picture (see the top of this
// file).
class TScale : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int CaptionPosX READ CaptionPosX WRITE SetCaptionPosX)
    Q_PROPERTY(int CaptionPosY READ CaptionPosY WRITE SetCaptionPosY)
    Q_PROPERTY(TAlignment CaptionAlignment READ CaptionAlignment WRITE SetCaptionAlignment)
    Q_PROPERTY(TScaleUnitAnchor CaptionAnchor READ CaptionAnchor WRITE SetCaptionAnchor)
    Q_PROPERTY(TColor ColorBackGnd READ ColorBackGnd WRITE SetColorBackGnd)
    Q_PROPERTY(TColor ColorScale READ ColorScale WRITE SetColorScale)
    Q_PROPERTY(TColorScheme ColorScheme READ ColorScheme WRITE SetColorScheme)
    Q_PROPERTY(TDTLabel *DateFormat READ DateFormat WRITE SetDateFormat)
    Q_PROPERTY(int DecPlaces READ DecPlaces WRITE SetDecPlaces)
    Q_PROPERTY(QChar DecimalSeparator READ DecimalSeparator WRITE SetDecimalSeparator)
    Q_PROPERTY(TFont Font READ Font WRITE SetFont)
    Q_PROPERTY(TFrameStyle FrameStyle READ FrameStyle WRITE SetFrameStyle)
    Q_PROPERTY(TFigType LabelType READ LabelType WRITE SetLabelType)
    Q_PROPERTY(bool Logarithmic READ Logarithmic WRITE SetLogarithmic)
    Q_PROPERTY(int MarginTop READ MarginTop WRITE SetMarginTop)
    Q_PROPERTY(int MarginBottom READ MarginBottom WRITE SetMarginBottom)
    Q_PROPERTY(int MarginLeft READ MarginLeft WRITE SetMarginLeft)
    Q_PROPERTY(int MarginRight READ MarginRight WRITE SetMarginRight)
    Q_PROPERTY(int MinTicks READ MinTicks WRITE SetMinTicks)
    Q_PROPERTY(int NumTicks READ NumTicks)
    Q_PROPERTY(double RangeLow READ RangeLow WRITE SetRangeLow)
    Q_PROPERTY(double RangeHigh READ RangeHigh WRITE SetRangeHigh)
    Q_PROPERTY(bool ShortTicks READ ShortTicks WRITE SetShortTicks)
    Q_PROPERTY(bool ShowBaseLine READ ShowBaseLine WRITE SetShowBaseLine)
    Q_PROPERTY(QString ScaleInscript READ ScaleInscript WRITE SetScaleInscript)
    Q_PROPERTY(TScaleType ScaleType READ ScaleType WRITE SetScaleType)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(QString UserTickText READ UserTickText WRITE SetUserTickText)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(double PixelRatio READ PixelRatio WRITE SetPixelRatio)

public:
    // The smallest range end a logarithmic scale accepts.
    static constexpr double MinLogValue = 1e-100;

    // A horizontal scale (sctXB) over 0..100 with a lowered frame; its painting is locked until
    // it is shown.
    explicit TScale(QWidget *owner = nullptr);
    ~TScale() override;

    // --- published properties -----------------------------------------------------------
    // The value at the left (bottom) end of the axis; a range of zero width is widened.
    double RangeLow() const { return model_.RangeLow; }
    void SetRangeLow(double value);
    // The value at the right (top) end of the axis.
    double RangeHigh() const { return model_.RangeHigh; }
    void SetRangeHigh(double value);
    // Logarithmic axis: taken only for a range above MinLogValue and labels that are not
    // date/time.
    bool Logarithmic() const { return model_.Logarithmic; }
    void SetLogarithmic(bool value);
    // Orientation and side of the ticks: sctXB/sctXT horizontal, sctYL/sctYR vertical.
    TScaleType ScaleType() const { return model_.ScaleType; }
    void SetScaleType(TScaleType value);
    // What the labels show: nothing, numbers, time of day, date/time, or UserTickText.
    TFigType LabelType() const { return model_.LabelType; }
    void SetLabelType(TFigType value);
    // Decimal places of numeric labels; negative values choose them from the tick spacing.
    int DecPlaces() const { return model_.DecPlaces; }
    void SetDecPlaces(int value);
    // Beyond the classic labels: the character between the whole and the fractional part of
    // numeric labels, "." at creation (a German window sets ",").
    QChar DecimalSeparator() const { return model_.DecimalSeparator; }
    void SetDecimalSeparator(QChar value);
    // The fewest ticks the tick spacing aims at.
    int MinTicks() const { return model_.MinTicks; }
    void SetMinTicks(int value);
    // Number of ticks of the last drawing (see TickPosition).
    int NumTicks() const { return ticks_.Count; }
    // Whether short ticks are drawn between the labelled ones.
    bool ShortTicks() const { return model_.ShortTicks; }
    void SetShortTicks(bool value);
    // Whether the axis line itself is drawn.
    bool ShowBaseLine() const { return model_.ShowBaseLine; }
    void SetShowBaseLine(bool value);
    // A text written beside the axis' labels (the unit, for instance).
    QString ScaleInscript() const { return model_.ScaleInscript; }
    void SetScaleInscript(const QString &value);
    // The label texts for LabelType ftUserText.
    QString UserTickText() const { return model_.UserTickText; }
    void SetUserTickText(const QString &value);
    // The scale's caption, placed by CaptionAnchor, CaptionPosX/Y and CaptionAlignment.
    QString Caption() const { return model_.Caption; }
    void SetCaption(const QString &value);
    // Offset of the caption from its anchor, in pixels.
    int CaptionPosX() const { return model_.CaptionPosX; }
    void SetCaptionPosX(int value);
    int CaptionPosY() const { return model_.CaptionPosY; }
    void SetCaptionPosY(int value);
    // Alignment of the caption on its anchor point.
    TAlignment CaptionAlignment() const { return model_.CaptionAlignment; }
    void SetCaptionAlignment(TAlignment value);
    // Which end of the axis the caption is anchored to: top/left, centre, bottom/right.
    TScaleUnitAnchor CaptionAnchor() const { return model_.CaptionAnchor; }
    void SetCaptionAnchor(TScaleUnitAnchor value);
    // Distances of the axis from the control's edges, in pixels: the run of pixels the
    // range is mapped onto lies between them.
    int MarginTop() const { return model_.MarginTop; }
    void SetMarginTop(int value);
    int MarginBottom() const { return model_.MarginBottom; }
    void SetMarginBottom(int value);
    int MarginLeft() const { return model_.MarginLeft; }
    void SetMarginLeft(int value);
    int MarginRight() const { return model_.MarginRight; }
    void SetMarginRight(int value);
    // Colour of the axis line, ticks and labels.
    TColor ColorScale() const { return model_.ColorScale; }
    void SetColorScale(TColor value);
    // Background colour of the control (unless Transparent).
    TColor ColorBackGnd() const { return model_.ColorBackGnd; }
    void SetColorBackGnd(TColor value);
    // Colours of the frame: black, white and grey, or the system's.
    TColorScheme ColorScheme() const { return model_.ColorScheme; }
    void SetColorScheme(TColorScheme value);
    // Frame around the control: none, simple, lowered, raised, embossed or engraved.
    TFrameStyle FrameStyle() const { return model_.FrameStyle; }
    void SetFrameStyle(TFrameStyle value);
    // Whether the scale leaves what lies behind it visible instead of filling its background.
    bool Transparent() const { return model_.Transparent; }
    void SetTransparent(bool value);
    // The scale's own date format object; setting copies the given object's settings.
    TDTLabel *DateFormat() const { return dateFormat_; }
    // Copies the settings of the given object; null is ignored.
    void SetDateFormat(TDTLabel *value);
    // The font labels and caption are drawn with.
    const TFont &Font() const { return model_.Font; }
    // Takes a copy of the font and redraws.
    void SetFont(const TFont &value);
    // Whether the scale draws at all. For an embedded scale this is a flag only: its widget
    // stays hidden.
    bool Visible() const { return model_.Visible; }
    // Switches the drawing on or off.
    void SetVisible(bool value);
    // Device pixels per logical pixel of a stand-alone scale's picture: 1 at creation,
    // FollowScreenRatio for the ratio of its screen, or a fixed ratio up to MaxPixelRatio. An
    // embedded scale draws at the density of its chart's canvas.
    double PixelRatio() const { return pixelRatio_; }
    void SetPixelRatio(double value);
    // The ratio the picture is made at now.
    double RenderRatio() const;

    // Size and position of the control; every change recomputes the mapping and redraws.
    int Width() const { return width(); }
    // The control's height in pixels.
    int Height() const { return height(); }
    // Changes the width; the mapping is recomputed and the scale redraws.
    void SetWidth(int value);
    // Changes the height; the mapping is recomputed and the scale redraws.
    void SetHeight(int value);
    // Moves and resizes the control; the mapping is recomputed and the scale redraws.
    void SetBounds(int left, int top, int width, int height);

    // --- events ---------------------------------------------------------------------------
    // Fired after each drawn tick (see TScaleTickDrawnEvent).
    TScaleTickDrawnEvent OnScaleTickDrawn;
    // Fired before and after the scale is drawn.
    TScaleRenderedEvent OnBeforeScaleRendered;
    TScaleRenderedEvent OnAfterScaleRendered;
    // The toolkit's click, double-click and mouse events of the control.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TScaleMouseEvent OnMouseDown;
    TScaleMouseEvent OnMouseUp;
    TScaleMouseMoveEvent OnMouseMove;

    // --- component life -------------------------------------------------------------------
    // A form that streams design-time values in calls BeginLoading first and Loaded after the
    // last value; in between the mapping is not computed and nothing paints.
    void BeginLoading();
    // Ends loading: computes the mapping and paints.
    void Loaded();
    // Whether the scale is between BeginLoading and Loaded.
    bool Loading() const { return loading_; }
    // Set from creation until Loaded; while set, Logarithmic accepts true without checks.
    bool StreamLoading() const { return streamLoading_; }

    // Copies every setting of another TScale except Font, Embedded, StreamLoading and the two
    // rendered events, then redraws; any other source raises the generic assignment error.
    void Assign(const QObject *source);
    // Copies this scale's settings into another TScale (Assign seen from the source).
    void AssignTo(QObject *dest) const;

    // --- operations the chart uses --------------------------------------------------------
    // Paints again now; a transparent stand-alone scale asks the toolkit for an update instead.
    void Redraw();
    // While locked the scale does not paint on its own; unlocking paints.
    bool PaintLocked() const { return paintLocked_; }
    void SetPaintLocked(bool value);
    // Paints once even while painting is locked.
    void ForcePaint();
    // Whether the scale is drawn by a chart instead of being a control of its own.
    bool Embedded() const { return embedded_; }
    void SetEmbedded(bool value);
    // The canvas Paint draws on instead of the control's own (borrowed, not owned), and the
    // offsets on it.
    void SetTargetCanvas(TCanvas *canvas, int x, int y);
    // The borrowed target canvas and the offsets on it (see SetTargetCanvas).
    TCanvas *TargetCanvas() const { return targetCanvas_; }
    int TargetX() const { return targetX_; }
    int TargetY() const { return targetY_; }

    // Recomputes the value-to-pixel mapping from the range and the margins.
    void ComputeMapping();
    // Pixel of a value in the scale's own coordinates (TargetX/TargetY not added).
    int ValueToPixel(double value) const;
    // Value of recorded tick Index (1-based) of the last drawing; 0 outside 1..NumTicks.
    double TickPosition(int index) const;
    // The recorded tick values of the last drawing (NumTicks of them).
    std::vector<double> TickPositions() const;
    // The label texts of the last drawing, in drawing order; empty after a change that has not
    // been drawn yet.
    QStringList LabelTexts() const { return labels_.Texts(); }

    // What the scale draws: range, look, layout and mapping.
    const TAxisModel &Model() const { return model_; }
    // Takes a whole axis at once: the model's size becomes the control's, the tick count is
    // kept within its bounds, the label type's rules apply (date/time labels are linear, time
    // labels have four decimals) and an empty range shows reversed over one unit, as the
    // single setters leave it; then the mapping is recomputed and the scale redraws.
    void SetModel(const TAxisModel &value);
    // The mapping: pixel = value (or its logarithm) * PixelFactor + PixelOffset.
    double PixelFactor() const { return model_.PixelFactor; }
    double PixelOffset() const { return model_.PixelOffset; }
    // The colours the frame is drawn with, by ColorScheme.
    TColor FrameLineColor() const { return model_.FrameLineColor; }
    TColor FrameShadowColor() const { return model_.FrameShadowColor; }
    TColor FrameLightColor() const { return model_.FrameLightColor; }

    // The painting pipeline: background, axis, base line, frame onto the target.
    void Paint();
    // The orientation drawers: ticks, labels and caption on the given canvas, base line at
    // row AxisY (horizontal) or column AxisX (vertical).
    void DrawHorizontal(TCanvas &canvas, int axisY);
    void DrawVertical(TCanvas &canvas, int axisX);

    // Draws one horizontal label for the tick at pixel X, centred on it and kept inside the
    // control (left edge never before pixel 2, right edge never beyond Width - 2).
    void PlaceHorizontalLabel(TCanvas &canvas, int x, int axisY, const QString &text);

protected:
    // The toolkit's events: painting, size, showing and the mouse.
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

public:
    // Keeps the widget of an embedded scale hidden whatever the caller asks for.
    void setVisible(bool visible) override;

private:
    void CreateWnd();
    void DateFormatChanged();
    bool MayPaint() const;
    // A painter over this scale's model, label cache, tick record and events.
    TScalePainter Painter();
    bool EnsureOwnImage();

    // Range, look and layout of the axis and its mapping.
    TAxisModel model_;
    TDTLabel *dateFormat_ = nullptr;

    bool streamLoading_ = true;
    bool loading_ = false;
    bool embedded_ = false;
    // The tick values of the last drawing.
    TTickRecord ticks_;
    TCanvas *targetCanvas_ = nullptr;
    int targetX_ = 0;
    int targetY_ = 0;
    bool paintLocked_ = true;
    bool windowCreated_ = false;
    bool inPaintEvent_ = false;
    // The control's own canvas: what a stand-alone scale shows on screen.
    QImage ownImage_;
    double pixelRatio_ = 1.0;
    // The labels of the last drawing with their sizes, and the caption's width.
    TScaleLabelCache labels_;
};
