/// @file
/// TOrvikLiquidIndicator: a segment display as a Qt widget, the public
/// interface of the library Orvik::LiquidIndicator: the control, its
/// properties and the enumerations they use (OrvikLiquidIndicatorTypes.h).
/// How the picture is made lives on the private side, so that it can change
/// without breaking programs built against the library.
#pragma once

#include "OrvikLiquidIndicatorTypes.h"
#include "orvik_liquidindicator_export.h"

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class TOrvikLiquidIndicatorPrivate;

/// A self-drawn segment display: a short text as a row of character cells
/// made of segments (7 or 9) or of dots (5 x 7), framed by an outer and an
/// inner bevel, turnable by any angle and optionally see-through outside the
/// parts it draws.
///
/// A new control is loading: until loading ends, SignNumber,
/// IndicatorWidth, IndicatorHeight and IndicatorAngle only store their
/// values, and ColorScheme only records the scheme without applying its
/// colours; every other property redraws at once. Loading ends
/// - by itself, when the control is first polished: when it (or its window)
///   is shown, grabbed or rendered, when adjustSize() runs, or at the first
///   turn of the event loop after its creation, whichever comes first; so a
///   form built by uic or QUiLoader, or a control set up in code, is loaded
///   before it is first painted, with nothing to call;
/// - earlier with Loaded(), or finishLoading(form) for a whole form, for a
///   program that wants the size properties and ColorScheme to act at once
///   in its set-up code. Called once loading has ended, they do nothing;
/// - in Qt Designer, at once: its controls are in design mode
///   (setDesignMode()).
///
/// When loading ends, a scheme recorded while loading applies its colours to
/// each of the five colours that was not set after it (a form that stores
/// ColorScheme alone shows the scheme; colours stored after it stay).
/// Loading keeps a size that the program, the form or a layout gave the
/// control; a control that nobody sized takes the size that its properties
/// ask for (sizeHint()), so a display turned while loading is shown whole.
///
/// A value equal to the current one is ignored (ColorScheme and the
/// materials always act); refused values leave the property and the display
/// as they were. Each change is announced by the property's signal.
///
/// Most changes make the new picture at once; it reaches the screen with the
/// next paint. A colour scheme applied once ready, the pointer entering or
/// leaving, and a new size at 0 or 180 degrees also post an event to the
/// control that redraws it when the event loop delivers it. Painting, grab()
/// and render() never wait for that: a picture that is behind the settings
/// or the control's size is brought up to date before it is painted, so they
/// always show the current display and cover every pixel of the control.
///
/// Colours are 0x00BBGGRR, red in the low byte, so a QRgb such as
/// QColor(Qt::red).rgb() is not one. A high byte of 0xFF names a system
/// colour, taken from the control's palette: 0xFF00000F the button face
/// (QPalette::Button), 0xFF000008 the window text (QPalette::WindowText);
/// orvik::systemColor() gives it by palette role or by name. Each colour has
/// a QColor view beside it (backgroundColor for BackColor, frameColor,
/// segmentColor, hoverSegmentColor, unlitSegmentColor), which Qt Designer
/// edits with its colour editor; orvik::toColorRef() and fromColorRef()
/// convert.
///
/// At angles 0 and 180 degrees the display follows the control's size, at 90
/// and 270 degrees with its sides swapped; at any other angle the control
/// keeps the bounding size of the turned display, and the corners outside
/// the turned display are not part of the control (its mask, once it has a
/// parent): the parent shows through them. In a layout the control asks for
/// that bounding size (sizeHint()); upright it may be given more or less,
/// down to minimumSizeHint(), and the display follows; turned it keeps its
/// size. No size makes IndicatorWidth or IndicatorHeight less than 1.

/// @code
/// auto* lcd = new TOrvikLiquidIndicator(parent);
/// lcd->setSignNumber(4);
/// lcd->setIndicatorWidth(120);
/// lcd->display(180);
/// lcd->adjustSize(); // 120 x 36, the size the properties ask for
/// lcd->Loaded();
/// lcd->setColorScheme(orvik::csPlasma); // applied once loaded
/// @endcode
class ORVIK_LIQUIDINDICATOR_EXPORT TOrvikLiquidIndicator : public QWidget
{
    Q_OBJECT
    // Stored properties, in the order a stored form writes them.
    Q_PROPERTY(
        orvik::TOVColorScheme ColorScheme READ ColorScheme WRITE setColorScheme NOTIFY colorSchemeChanged)
    Q_PROPERTY(int SignNumber READ SignNumber WRITE setSignNumber NOTIFY signNumberChanged)
    Q_PROPERTY(int IndicatorWidth READ IndicatorWidth WRITE setIndicatorWidth NOTIFY indicatorWidthChanged)
    Q_PROPERTY(
        int IndicatorHeight READ IndicatorHeight WRITE setIndicatorHeight NOTIFY indicatorHeightChanged)
    Q_PROPERTY(int IndicatorAngle READ IndicatorAngle WRITE setIndicatorAngle NOTIFY indicatorAngleChanged)
    Q_PROPERTY(int IndicatorGap READ IndicatorGap WRITE setIndicatorGap NOTIFY indicatorGapChanged)
    Q_PROPERTY(
        QString Indicatorstring READ Indicatorstring WRITE setIndicatorstring NOTIFY indicatorstringChanged)
    Q_PROPERTY(orvik::TOVIndicatorKind IndicatorKind READ IndicatorKind WRITE setIndicatorKind NOTIFY
                   indicatorKindChanged)
    Q_PROPERTY(orvik::TOVBevelKind InnerBevel READ InnerBevel WRITE setInnerBevel NOTIFY innerBevelChanged)
    Q_PROPERTY(orvik::TOVBevelKind OuterBevel READ OuterBevel WRITE setOuterBevel NOTIFY outerBevelChanged)
    Q_PROPERTY(
        int InnerBevelWidth READ InnerBevelWidth WRITE setInnerBevelWidth NOTIFY innerBevelWidthChanged)
    Q_PROPERTY(
        int OuterBevelWidth READ OuterBevelWidth WRITE setOuterBevelWidth NOTIFY outerBevelWidthChanged)
    Q_PROPERTY(uint BevelColor READ BevelColor WRITE setBevelColor NOTIFY bevelColorChanged)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor NOTIFY backColorChanged)
    Q_PROPERTY(
        uint NumberForeColor READ NumberForeColor WRITE setNumberForeColor NOTIFY numberForeColorChanged)
    Q_PROPERTY(
        uint NumberForeColor1 READ NumberForeColor1 WRITE setNumberForeColor1 NOTIFY numberForeColor1Changed)
    Q_PROPERTY(
        uint NumberBackColor READ NumberBackColor WRITE setNumberBackColor NOTIFY numberBackColorChanged)
    Q_PROPERTY(orvik::TOVIndicatorStyle IndicatorStyle READ IndicatorStyle WRITE setIndicatorStyle NOTIFY
                   indicatorStyleChanged)
    Q_PROPERTY(
        orvik::TOVMouseAction MouseAction READ MouseAction WRITE setMouseAction NOTIFY mouseActionChanged)
    Q_PROPERTY(orvik::TOVTransparentMode TransparentMode READ TransparentMode WRITE setTransparentMode NOTIFY
                   transparentModeChanged)
    // Qt Designer edits no QImage: it edits the materials as pixmaps, through
    // BackMaterialPixmap and ForeMaterialPixmap below.
    Q_PROPERTY(QImage BackMaterial READ BackMaterial WRITE setBackMaterial NOTIFY backMaterialChanged
                   DESIGNABLE false)
    Q_PROPERTY(QImage ForeMaterial READ ForeMaterial WRITE setForeMaterial NOTIFY foreMaterialChanged
                   DESIGNABLE false)
    Q_PROPERTY(orvik::TOVMaterialShadowMode MaterialShadowMode READ MaterialShadowMode WRITE
                   setMaterialShadowMode NOTIFY materialShadowModeChanged)
    Q_PROPERTY(orvik::TOVMaterialMode MaterialMode READ MaterialMode WRITE setMaterialMode NOTIFY
                   materialModeChanged)
    Q_PROPERTY(orvik::TOVMaterialMode ForeMaterialMode READ ForeMaterialMode WRITE setForeMaterialMode NOTIFY
                   foreMaterialModeChanged)
    // The two materials as pixmaps, for form designers and .ui files.
    Q_PROPERTY(QPixmap BackMaterialPixmap READ BackMaterialPixmap WRITE setBackMaterialPixmap NOTIFY
                   backMaterialChanged)
    Q_PROPERTY(QPixmap ForeMaterialPixmap READ ForeMaterialPixmap WRITE setForeMaterialPixmap NOTIFY
                   foreMaterialChanged)
    // The five colours as QColor, for Qt code and Designer's colour editor:
    // each is a view of the 0x00BBGGRR property beside it, announced by a
    // signal of its own beside the number's; a form stores the colour once,
    // through the numeric property.
    Q_PROPERTY(QColor frameColor READ frameColor WRITE setFrameColor NOTIFY frameColorChanged STORED false)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY
                   backgroundColorChanged STORED false)
    Q_PROPERTY(
        QColor segmentColor READ segmentColor WRITE setSegmentColor NOTIFY segmentColorChanged STORED false)
    Q_PROPERTY(QColor hoverSegmentColor READ hoverSegmentColor WRITE setHoverSegmentColor NOTIFY
                   hoverSegmentColorChanged STORED false)
    Q_PROPERTY(QColor unlitSegmentColor READ unlitSegmentColor WRITE setUnlitSegmentColor NOTIFY
                   unlitSegmentColorChanged STORED false)

public:
    /// Called with the control as sender when the pointer enters or leaves.
    using TMouseInOutEvent = std::function<void(TOrvikLiquidIndicator* sender)>;

    /// Makes a loading control with the defaults: ten cells of seven segments,
    /// 172 x 36 pixels, silver colours, no text.
    explicit TOrvikLiquidIndicator(QWidget* parent = nullptr);
    /// Destroys the control with its drawing and materials.
    ~TOrvikLiquidIndicator() override;

    /// Ends loading now, as the first polish would: from here on the size
    /// properties and ColorScheme act at once. The control keeps a size it
    /// was given (one nobody gave it becomes sizeHint()), applies a
    /// scheme recorded while loading to the colours not set after it, and
    /// derives the material shades, its window shape and its drawing anew.
    /// Once loading has ended (by an earlier call, or by itself) it does
    /// nothing.
    void Loaded();
    /// Ends loading of every control in a form that has not been loaded yet:
    /// the form itself if it is a TOrvikLiquidIndicator, and all its
    /// descendants, each by one call of Loaded(). Loading ends by itself
    /// before the form is first shown or painted; a program calls this only
    /// to have the size properties and ColorScheme act at once in its own
    /// set-up code right after the form is built:
    /// @code
    /// ui.setupUi(this);
    /// TOrvikLiquidIndicator::finishLoading(this); // optional
    /// ui.clock->setColorScheme(orvik::csPlasma);   // applied at once
    /// @endcode
    /// @param form the form; nullptr does nothing.
    static void finishLoading(QWidget* form);
    /// Switches design mode: a control placed on a form in a form designer is
    /// ready from creation, so the size properties and ColorScheme act at
    /// once. Switching it on brings the drawing up to date as Loaded() does.
    /// The Qt Designer plugin switches it on for the controls it makes.
    /// @param designing whether the control is on a form being designed.
    void setDesignMode(bool designing);
    /// Whether the control is in design mode.
    bool designMode() const;
    /// Whether the control is ready: loaded (Imloaded()) or in design mode.
    /// Until then SignNumber, the size properties and ColorScheme only store
    /// their values.
    bool isReady() const;

    /// The colour scheme last chosen.
    orvik::TOVColorScheme ColorScheme() const;
    /// The number of character cells (at least 1; default 10).
    int SignNumber() const;
    /// The width of the display in pixels before turning (at least 1; default 172).
    int IndicatorWidth() const;
    /// The height of the display in pixels before turning (at least 1; default 36).
    int IndicatorHeight() const;
    /// The turn of the display in tenths of a degree (any value; default 0).
    int IndicatorAngle() const;
    /// The margin in pixels between the bevels and the character cells (may be negative; default 2).
    int IndicatorGap() const;
    /// The text shown in the cells (empty by default: every segment unlit).
    QString Indicatorstring() const;
    /// The kind of character cell (default ik7segment).
    orvik::TOVIndicatorKind IndicatorKind() const;
    /// The inner bevel (default bkDown).
    orvik::TOVBevelKind InnerBevel() const;
    /// The outer bevel (default bkUP).
    orvik::TOVBevelKind OuterBevel() const;
    /// The width of the inner bevel in pixels (at least 1; default 2).
    int InnerBevelWidth() const;
    /// The width of the outer bevel in pixels (at least 1; default 2).
    int OuterBevelWidth() const;
    /// The base colour of the bevel faces, as 0x00BBGGRR (default 0x00DDDDDD).
    uint BevelColor() const;
    /// The background colour, as 0x00BBGGRR (default 0x00DDDDDD).
    uint BackColor() const;
    /// The colour of lit segments, as 0x00BBGGRR (default 0x00363636).
    uint NumberForeColor() const;
    /// The colour of lit segments while hovered with maColor or maBoth (default 0x000000FF, red).
    uint NumberForeColor1() const;
    /// The colour of unlit segments, as 0x00BBGGRR (default 0x00D3D3D3).
    uint NumberBackColor() const;
    /// The stroke of segments and dots (default isNormal).
    orvik::TOVIndicatorStyle IndicatorStyle() const;
    /// What hovering changes (default maNone).
    orvik::TOVMouseAction MouseAction() const;
    /// Which parts are see-through (default tmNone).
    orvik::TOVTransparentMode TransparentMode() const;
    /// The background texture; a null image when there is none.
    QImage BackMaterial() const;
    /// The texture of lit segments; a null image when there is none.
    QImage ForeMaterial() const;
    /// How the back material's shade under unlit segments is derived (default msmDark).
    orvik::TOVMaterialShadowMode MaterialShadowMode() const;
    /// How the back material covers the display (default mmStretch).
    orvik::TOVMaterialMode MaterialMode() const;
    /// How the fore material covers lit segments (default mmStretch).
    orvik::TOVMaterialMode ForeMaterialMode() const;

    // Setters refuse counts and sizes below 1 and ignore a value equal to the
    // current one (ColorScheme and the materials always act). Each is virtual.
    /// Sets the colour scheme. When ready it replaces BackColor, BevelColor, NumberBackColor,
    /// NumberForeColor and NumberForeColor1 by the scheme's and redraws after the current event; before, it
    /// only records the scheme. Always acts, also on the scheme already held.
    virtual void setColorScheme(orvik::TOVColorScheme value);
    /// Sets the number of cells; values below 1 are refused. When ready it redraws; before, it only stores.
    virtual void setSignNumber(int value);
    /// Sets the width; values below 1 are refused. When ready the control takes the bounding size of the
    /// turned display; before, it only stores.
    virtual void setIndicatorWidth(int value);
    /// Sets the height; values below 1 are refused. When ready the control takes the bounding size of the
    /// turned display; before, it only stores.
    virtual void setIndicatorHeight(int value);
    /// Sets the turn. When ready the control takes the bounding size of the turned display; before, it only
    /// stores.
    virtual void setIndicatorAngle(int value);
    /// Sets the margin and redraws.
    virtual void setIndicatorGap(int value);
    /// Sets the text and redraws; assistive technology is told of the new text.
    virtual void setIndicatorstring(const QString& value);
    /// Sets the kind of cell and redraws.
    virtual void setIndicatorKind(orvik::TOVIndicatorKind value);
    /// Sets the inner bevel and redraws.
    virtual void setInnerBevel(orvik::TOVBevelKind value);
    /// Sets the outer bevel and redraws.
    virtual void setOuterBevel(orvik::TOVBevelKind value);
    /// Sets the inner bevel's width; values below 1 are refused.
    virtual void setInnerBevelWidth(int value);
    /// Sets the outer bevel's width; values below 1 are refused.
    virtual void setOuterBevelWidth(int value);
    /// Sets the bevel colour and redraws.
    virtual void setBevelColor(uint value);
    /// Sets the background colour and redraws.
    virtual void setBackColor(uint value);
    /// Sets the colour of lit segments and redraws.
    virtual void setNumberForeColor(uint value);
    /// Sets the hovered colour of lit segments and redraws.
    virtual void setNumberForeColor1(uint value);
    /// Sets the colour of unlit segments and redraws.
    virtual void setNumberBackColor(uint value);
    /// Sets the stroke and redraws.
    virtual void setIndicatorStyle(orvik::TOVIndicatorStyle value);
    /// Sets what hovering changes and redraws.
    virtual void setMouseAction(orvik::TOVMouseAction value);
    /// Sets the see-through parts; the control is opaque only in tmNone.
    virtual void setTransparentMode(orvik::TOVTransparentMode value);
    /// Copies the background texture (a null image empties it), derives its shades and redraws. Always
    /// acts.
    virtual void setBackMaterial(const QImage& value);
    /// Copies the texture of lit segments (a null image empties it) and redraws. Always acts.
    virtual void setForeMaterial(const QImage& value);
    /// Sets how the shade is derived, derives it again and redraws.
    virtual void setMaterialShadowMode(orvik::TOVMaterialShadowMode value);
    /// Sets how the back material covers the display and redraws.
    virtual void setMaterialMode(orvik::TOVMaterialMode value);
    /// Sets how the fore material covers lit segments and redraws.
    virtual void setForeMaterialMode(orvik::TOVMaterialMode value);

    /// The back material as a pixmap (Qt Designer and .ui files edit the
    /// materials through the pixmap properties; Designer has no QImage editor).
    QPixmap BackMaterialPixmap() const;
    /// The fore material as a pixmap.
    QPixmap ForeMaterialPixmap() const;
    /// Sets the back material from a pixmap, as setBackMaterial() does.
    void setBackMaterialPixmap(const QPixmap& value);
    /// Sets the fore material from a pixmap, as setForeMaterial() does.
    void setForeMaterialPixmap(const QPixmap& value);

    /// The handler called when the pointer enters the control.
    const TMouseInOutEvent& onMouseEnter() const;
    /// Sets the handler called when the pointer enters (after the redraw is posted).
    void setOnMouseEnter(TMouseInOutEvent handler);
    /// The handler called when the pointer leaves the control.
    const TMouseInOutEvent& onMouseExit() const;
    /// Sets the handler called when the pointer leaves (after the redraw is posted).
    void setOnMouseExit(TMouseInOutEvent handler);

    /// Whether the pointer is over the control.
    bool Moused() const;
    /// Whether Loaded() has run (design mode aside; see isReady()).
    bool Imloaded() const;

    /// BevelColor as the colour drawn: a system colour resolved through the
    /// control's palette.
    QColor frameColor() const;
    /// BackColor as the colour drawn.
    QColor backgroundColor() const;
    /// NumberForeColor as the colour drawn.
    QColor segmentColor() const;
    /// NumberForeColor1 as the colour drawn.
    QColor hoverSegmentColor() const;
    /// NumberBackColor as the colour drawn.
    QColor unlitSegmentColor() const;
    /// Sets BevelColor to a plain colour. The display draws opaque colours only: an invalid colour, or one
    /// that is not fully opaque (alpha below 255), is refused with a warning and the colour stays as it was
    /// (TransparentMode makes parts of the display see-through). A system colour, which follows the
    /// palette, is set through BevelColor with orvik::systemColor().
    void setFrameColor(const QColor& color);
    /// Sets BackColor to a plain colour, as setFrameColor() does.
    void setBackgroundColor(const QColor& color);
    /// Sets NumberForeColor to a plain colour, as setFrameColor() does.
    void setSegmentColor(const QColor& color);
    /// Sets NumberForeColor1 to a plain colour, as setFrameColor() does.
    void setHoverSegmentColor(const QColor& color);
    /// Sets NumberBackColor to a plain colour, as setFrameColor() does.
    void setUnlitSegmentColor(const QColor& color);

    /// The size of the turned display: IndicatorWidth x IndicatorHeight at
    /// IndicatorAngle, as the properties last set them (a layout that widens an
    /// upright display does not change its hint).
    QSize sizeHint() const override;
    /// Upright, the smallest size at which every cell still shows its segments
    /// or dots as separate strokes, within the bevels and the gap (never more
    /// than sizeHint()): a layout may shrink the display to it. Turned, the
    /// control keeps its size, so the same as sizeHint().
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    /// Shows text, as setIndicatorstring() does.
    void display(const QString& text);
    /// Shows a whole number in decimal. A number that needs more cells than
    /// SignNumber (its minus sign counts as a cell) is not shown: the text
    /// stays as it was and overflow() is emitted, as QLCDNumber does.
    void display(int number);
    /// Shows a number with as many of its digits as the cells hold: a
    /// decimal point that the display draws in the cell before it takes no
    /// cell of its own on the segment kinds; on ik5x7matrix it takes one.
    /// Digits after the point are rounded away as needed, and a number
    /// whose whole part, or (below 1) whose first significant digit, needs
    /// more cells is not shown: the text stays as it was and overflow() is
    /// emitted. Only ik5x7matrix, which has a glyph for e, falls back to an
    /// exponent (1e10) before that. NaN and the infinities overflow.
    void display(double number);

Q_SIGNALS:
    // Each property's signal is emitted once for each change of its value,
    // with the new value; never for an equal or refused value. A colour
    // scheme that replaces the colours emits their signals too; an upright
    // display that follows a new control size emits the size signals.
    /// ColorScheme changed.
    void colorSchemeChanged(orvik::TOVColorScheme scheme);
    /// SignNumber changed.
    void signNumberChanged(int cells);
    /// IndicatorWidth changed.
    void indicatorWidthChanged(int width);
    /// IndicatorHeight changed.
    void indicatorHeightChanged(int height);
    /// IndicatorAngle changed.
    void indicatorAngleChanged(int angle);
    /// IndicatorGap changed.
    void indicatorGapChanged(int gap);
    /// Indicatorstring changed.
    void indicatorstringChanged(const QString& text);
    /// IndicatorKind changed.
    void indicatorKindChanged(orvik::TOVIndicatorKind kind);
    /// InnerBevel changed.
    void innerBevelChanged(orvik::TOVBevelKind bevel);
    /// OuterBevel changed.
    void outerBevelChanged(orvik::TOVBevelKind bevel);
    /// InnerBevelWidth changed.
    void innerBevelWidthChanged(int width);
    /// OuterBevelWidth changed.
    void outerBevelWidthChanged(int width);
    /// BevelColor (and so frameColor) changed; the new value as 0x00BBGGRR.
    void bevelColorChanged(uint color);
    /// BackColor (and so backgroundColor) changed.
    void backColorChanged(uint color);
    /// NumberForeColor (and so segmentColor) changed.
    void numberForeColorChanged(uint color);
    /// NumberForeColor1 (and so hoverSegmentColor) changed.
    void numberForeColor1Changed(uint color);
    /// NumberBackColor (and so unlitSegmentColor) changed.
    void numberBackColorChanged(uint color);
    /// IndicatorStyle changed.
    void indicatorStyleChanged(orvik::TOVIndicatorStyle style);
    /// MouseAction changed.
    void mouseActionChanged(orvik::TOVMouseAction action);
    /// TransparentMode changed.
    void transparentModeChanged(orvik::TOVTransparentMode mode);
    /// The back material (and so BackMaterialPixmap) was set to a different picture.
    void backMaterialChanged();
    /// The fore material (and so ForeMaterialPixmap) was set to a different picture.
    void foreMaterialChanged();
    /// MaterialShadowMode changed.
    void materialShadowModeChanged(orvik::TOVMaterialShadowMode mode);
    /// MaterialMode changed.
    void materialModeChanged(orvik::TOVMaterialMode mode);
    /// ForeMaterialMode changed.
    void foreMaterialModeChanged(orvik::TOVMaterialMode mode);
    /// The pointer entered the control: emitted after onMouseEnter() was called.
    void mouseEntered();
    /// The pointer left the control: emitted after onMouseExit() was called.
    void mouseExited();
    /// display(int) or display(double) was given a number that does not fit
    /// in the cells; the text was left as it was.
    void overflow();
    /// frameColor changed (with BevelColor).
    void frameColorChanged(const QColor& color);
    /// backgroundColor changed.
    void backgroundColorChanged(const QColor& color);
    /// segmentColor changed.
    void segmentColorChanged(const QColor& color);
    /// hoverSegmentColor changed.
    void hoverSegmentColorChanged(const QColor& color);
    /// unlitSegmentColor changed.
    void unlitSegmentColorChanged(const QColor& color);

protected:
    /// Handles the deferred redraw the control posts to itself and follows a
    /// change of screen or device pixel ratio.
    bool event(QEvent* event) override;
    /// Redraws when the palette changes: system colours follow it.
    void changeEvent(QEvent* event) override;
    /// Keeps the display in step with the control's size (see the class notes).
    void resizeEvent(QResizeEvent* event) override;
    /// Marks the control hovered, posts a redraw and calls onMouseEnter().
    void enterEvent(QEnterEvent* event) override;
    /// Clears the hover, posts a redraw and calls onMouseExit().
    void leaveEvent(QEvent* event) override;
    /// Copies the off-screen picture through the clip region.
    void paintEvent(QPaintEvent* event) override;

private:
    // Named apart from QObject's own d_ptr, which it would hide.
    const std::unique_ptr<TOrvikLiquidIndicatorPrivate> m_d;
    Q_DECLARE_PRIVATE_D(m_d, TOrvikLiquidIndicator)
};

namespace orvik {

/// The colour as 0x00BBGGRR (red in the low byte), its alpha dropped; an
/// invalid colour gives black.
ORVIK_LIQUIDINDICATOR_EXPORT uint toColorRef(const QColor& color);
/// The colour a 0x00BBGGRR value draws with: a system colour (see
/// isSystemColor()) is taken from palette, as the control takes it from its own.
ORVIK_LIQUIDINDICATOR_EXPORT QColor fromColorRef(uint color, const QPalette& palette = QPalette());
/// Whether a colour value names a system colour: its top bit is set (the value
/// is negative as a signed 32-bit number), and its low byte is the index into
/// the system colour table. The control and the functions below write system
/// colours as 0xFF0000nn. A value without the top bit is a plain colour, drawn
/// from its low three bytes.
ORVIK_LIQUIDINDICATOR_EXPORT bool isSystemColor(uint color);
/// The system colour that follows a palette role, as 0xFF0000nn: Button gives
/// 0xFF00000F (the button face), WindowText 0xFF000008; Window, Base,
/// ButtonText, Light, Midlight, Mid, Dark, Shadow, Highlight,
/// HighlightedText, ToolTipBase, ToolTipText and Link have one too. None for
/// the other roles.
ORVIK_LIQUIDINDICATOR_EXPORT std::optional<uint> systemColor(QPalette::ColorRole role);
/// The system colour of a name, as 0xFF0000nn: the names of the Windows
/// colour table, "clBtnFace" (0xFF00000F), "clWindowText" (0xFF000008),
/// "clHighlight" and the rest, matched without regard to case. None for any
/// other name.
ORVIK_LIQUIDINDICATOR_EXPORT std::optional<uint> systemColor(QStringView name);

} // namespace orvik
