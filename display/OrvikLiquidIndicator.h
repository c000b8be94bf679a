/// @file
/// TOrvikLiquidIndicator: the segment display as a Qt widget. Owns the stored
/// settings, the materials and the current drawing; decides when the engine
/// rebuilds, keeps its own size in step with the turned indicator, shapes its
/// window, tracks hover and paints the off-screen picture through the clip region.
#pragma once

#include "display/engine/IndicatorTypes.h"
#include "display/engine/RebuildIndicator.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

/// A self-drawn segment display: a short text as a row of character cells
/// made of segments (7 or 9) or of dots (5 x 7), framed by an outer and an
/// inner bevel, turnable by any angle and optionally see-through outside the
/// parts it draws.
///
/// A new control is loading: SignNumber, IndicatorWidth, IndicatorHeight,
/// IndicatorAngle and ColorScheme only store their values until Loaded()
/// (or finishLoading() for a whole form) ends loading, or the control is in
/// design mode (setDesignMode()); every other property redraws at once. A
/// value equal to the current one is ignored (ColorScheme and the materials
/// always act); refused values leave the property and the display as they
/// were.
///
/// At angles 0 and 180 degrees the display follows the control's size, at 90
/// and 270 degrees with its sides swapped; at any other angle the control
/// keeps the bounding size of the turned display.
///
/// @code
/// auto* lcd = new TOrvikLiquidIndicator(parent);
/// lcd->setSignNumber(5);
/// lcd->setIndicatorstring(QStringLiteral("03:00"));
/// lcd->Loaded();
/// @endcode
class TOrvikLiquidIndicator : public QWidget
{
    Q_OBJECT
    // Stored properties, in the order a stored form writes them.
    Q_PROPERTY(sorvo::display::TOVColorScheme ColorScheme READ ColorScheme WRITE setColorScheme)
    Q_PROPERTY(int SignNumber READ SignNumber WRITE setSignNumber)
    Q_PROPERTY(int IndicatorWidth READ IndicatorWidth WRITE setIndicatorWidth)
    Q_PROPERTY(int IndicatorHeight READ IndicatorHeight WRITE setIndicatorHeight)
    Q_PROPERTY(int IndicatorAngle READ IndicatorAngle WRITE setIndicatorAngle)
    Q_PROPERTY(int IndicatorGap READ IndicatorGap WRITE setIndicatorGap)
    Q_PROPERTY(QString Indicatorstring READ Indicatorstring WRITE setIndicatorstring)
    Q_PROPERTY(sorvo::display::TOVIndicatorKind IndicatorKind READ IndicatorKind WRITE setIndicatorKind)
    Q_PROPERTY(sorvo::display::TOVBevelKind InnerBevel READ InnerBevel WRITE setInnerBevel)
    Q_PROPERTY(sorvo::display::TOVBevelKind OuterBevel READ OuterBevel WRITE setOuterBevel)
    Q_PROPERTY(int InnerBevelWidth READ InnerBevelWidth WRITE setInnerBevelWidth)
    Q_PROPERTY(int OuterBevelWidth READ OuterBevelWidth WRITE setOuterBevelWidth)
    Q_PROPERTY(uint BevelColor READ BevelColor WRITE setBevelColor)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint NumberForeColor READ NumberForeColor WRITE setNumberForeColor)
    Q_PROPERTY(uint NumberForeColor1 READ NumberForeColor1 WRITE setNumberForeColor1)
    Q_PROPERTY(uint NumberBackColor READ NumberBackColor WRITE setNumberBackColor)
    Q_PROPERTY(sorvo::display::TOVIndicatorStyle IndicatorStyle READ IndicatorStyle WRITE setIndicatorStyle)
    Q_PROPERTY(sorvo::display::TOVMouseAction MouseAction READ MouseAction WRITE setMouseAction)
    Q_PROPERTY(
        sorvo::display::TOVTransparentMode TransparentMode READ TransparentMode WRITE setTransparentMode)
    // Qt Designer edits no QImage: it edits the materials as pixmaps, through
    // BackMaterialPixmap and ForeMaterialPixmap below.
    Q_PROPERTY(QImage BackMaterial READ BackMaterial WRITE setBackMaterial DESIGNABLE false)
    Q_PROPERTY(QImage ForeMaterial READ ForeMaterial WRITE setForeMaterial DESIGNABLE false)
    Q_PROPERTY(sorvo::display::TOVMaterialShadowMode MaterialShadowMode READ MaterialShadowMode WRITE
                   setMaterialShadowMode)
    Q_PROPERTY(sorvo::display::TOVMaterialMode MaterialMode READ MaterialMode WRITE setMaterialMode)
    Q_PROPERTY(
        sorvo::display::TOVMaterialMode ForeMaterialMode READ ForeMaterialMode WRITE setForeMaterialMode)
    // The two materials as pixmaps, for form designers and .ui files.
    Q_PROPERTY(QPixmap BackMaterialPixmap READ BackMaterialPixmap WRITE setBackMaterialPixmap)
    Q_PROPERTY(QPixmap ForeMaterialPixmap READ ForeMaterialPixmap WRITE setForeMaterialPixmap)

public:
    /// The event type of the control's deferred redraw, which it posts to
    /// itself (a value in Qt's user event range).
    static constexpr int CM_INDICATORREBUILD = 0xB065;

    /// Called with the control as sender when the pointer enters or leaves.
    using TMouseInOutEvent = std::function<void(TOrvikLiquidIndicator* sender)>;

    /// Makes a loading control with the defaults: ten cells of seven segments,
    /// 172 x 36 pixels, silver colours, no text.
    explicit TOrvikLiquidIndicator(QWidget* parent = nullptr);
    /// Destroys the control with its drawing and materials.
    ~TOrvikLiquidIndicator() override;

    /// Ends loading: from here on the size properties and ColorScheme act at
    /// once. A holder that sets the control up in code calls it once, after
    /// the initial properties; the control keeps its size, and derives the
    /// material shades, its window shape and its drawing anew.
    void Loaded();
    /// Ends loading of every control in a form that has not been loaded yet:
    /// the form itself if it is a TOrvikLiquidIndicator, and all its
    /// descendants, each by one call of Loaded(). A program that builds its
    /// form with uic's setupUi or with QUiLoader calls it once the form is
    /// built, as a form reader ends loading once all properties are read:
    /// @code
    /// ui.setupUi(this);
    /// TOrvikLiquidIndicator::finishLoading(this);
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
    bool designMode() const { return m_designMode; }
    /// Whether the control is ready: loaded (Imloaded()) or in design mode.
    /// Until then SignNumber, the size properties and ColorScheme only store
    /// their values.
    bool isReady() const { return m_imloaded || m_designMode; }

    /// The colour scheme last chosen.
    sorvo::display::TOVColorScheme ColorScheme() const { return m_settings.ColorScheme; }
    /// The number of character cells (at least 1; default 10).
    int SignNumber() const { return m_settings.SignNumber; }
    /// The width of the display in pixels before turning (at least 1; default 172).
    int IndicatorWidth() const { return m_settings.IndicatorWidth; }
    /// The height of the display in pixels before turning (at least 1; default 36).
    int IndicatorHeight() const { return m_settings.IndicatorHeight; }
    /// The turn of the display in tenths of a degree (any value; default 0).
    int IndicatorAngle() const { return m_settings.IndicatorAngle; }
    /// The margin in pixels between the bevels and the character cells (may be negative; default 2).
    int IndicatorGap() const { return m_settings.IndicatorGap; }
    /// The text shown in the cells (empty by default: every segment unlit).
    QString Indicatorstring() const;
    /// The kind of character cell (default ik7segment).
    sorvo::display::TOVIndicatorKind IndicatorKind() const { return m_settings.IndicatorKind; }
    /// The inner bevel (default bkDown).
    sorvo::display::TOVBevelKind InnerBevel() const { return m_settings.InnerBevel; }
    /// The outer bevel (default bkUP).
    sorvo::display::TOVBevelKind OuterBevel() const { return m_settings.OuterBevel; }
    /// The width of the inner bevel in pixels (at least 1; default 2).
    int InnerBevelWidth() const { return m_settings.InnerBevelWidth; }
    /// The width of the outer bevel in pixels (at least 1; default 2).
    int OuterBevelWidth() const { return m_settings.OuterBevelWidth; }
    /// The base colour of the bevel faces, as sorvo::display::Color (default 0x00DDDDDD).
    uint BevelColor() const { return m_settings.BevelColor; }
    /// The background colour, as sorvo::display::Color (default 0x00DDDDDD).
    uint BackColor() const { return m_settings.BackColor; }
    /// The colour of lit segments, as sorvo::display::Color (default 0x00363636).
    uint NumberForeColor() const { return m_settings.NumberForeColor; }
    /// The colour of lit segments while hovered with maColor or maBoth (default 0x000000FF, red).
    uint NumberForeColor1() const { return m_settings.NumberForeColor1; }
    /// The colour of unlit segments, as sorvo::display::Color (default 0x00D3D3D3).
    uint NumberBackColor() const { return m_settings.NumberBackColor; }
    /// The stroke of segments and dots (default isNormal).
    sorvo::display::TOVIndicatorStyle IndicatorStyle() const { return m_settings.IndicatorStyle; }
    /// What hovering changes (default maNone).
    sorvo::display::TOVMouseAction MouseAction() const { return m_settings.MouseAction; }
    /// Which parts are see-through (default tmNone).
    sorvo::display::TOVTransparentMode TransparentMode() const { return m_settings.TransparentMode; }
    /// The background texture; a null image when there is none.
    QImage BackMaterial() const { return m_materials.back; }
    /// The texture of lit segments; a null image when there is none.
    QImage ForeMaterial() const { return m_materials.fore; }
    /// How the back material's shade under unlit segments is derived (default msmDark).
    sorvo::display::TOVMaterialShadowMode MaterialShadowMode() const { return m_settings.MaterialShadowMode; }
    /// How the back material covers the display (default mmStretch).
    sorvo::display::TOVMaterialMode MaterialMode() const { return m_settings.MaterialMode; }
    /// How the fore material covers lit segments (default mmStretch).
    sorvo::display::TOVMaterialMode ForeMaterialMode() const { return m_settings.ForeMaterialMode; }

    // Setters refuse counts and sizes below 1 and ignore a value equal to the
    // current one (ColorScheme and the materials always act). Each is virtual.
    /// Sets the colour scheme. When ready it replaces BackColor, BevelColor, NumberBackColor,
    /// NumberForeColor and NumberForeColor1 by the scheme's and redraws after the current event; before, it
    /// only records the scheme. Always acts, also on the scheme already held.
    virtual void setColorScheme(sorvo::display::TOVColorScheme value);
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
    virtual void setIndicatorKind(sorvo::display::TOVIndicatorKind value);
    /// Sets the inner bevel and redraws.
    virtual void setInnerBevel(sorvo::display::TOVBevelKind value);
    /// Sets the outer bevel and redraws.
    virtual void setOuterBevel(sorvo::display::TOVBevelKind value);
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
    virtual void setIndicatorStyle(sorvo::display::TOVIndicatorStyle value);
    /// Sets what hovering changes and redraws.
    virtual void setMouseAction(sorvo::display::TOVMouseAction value);
    /// Sets the see-through parts; the control is opaque only in tmNone.
    virtual void setTransparentMode(sorvo::display::TOVTransparentMode value);
    /// Copies the background texture (a null image empties it), derives its shades and redraws. Always
    /// acts.
    virtual void setBackMaterial(const QImage& value);
    /// Copies the texture of lit segments (a null image empties it) and redraws. Always acts.
    virtual void setForeMaterial(const QImage& value);
    /// Sets how the shade is derived, derives it again and redraws.
    virtual void setMaterialShadowMode(sorvo::display::TOVMaterialShadowMode value);
    /// Sets how the back material covers the display and redraws.
    virtual void setMaterialMode(sorvo::display::TOVMaterialMode value);
    /// Sets how the fore material covers lit segments and redraws.
    virtual void setForeMaterialMode(sorvo::display::TOVMaterialMode value);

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
    const TMouseInOutEvent& onMouseEnter() const { return m_onMouseEnter; }
    /// Sets the handler called when the pointer enters (after the redraw is posted).
    void setOnMouseEnter(TMouseInOutEvent handler) { m_onMouseEnter = std::move(handler); }
    /// The handler called when the pointer leaves the control.
    const TMouseInOutEvent& onMouseExit() const { return m_onMouseLeave; }
    /// Sets the handler called when the pointer leaves (after the redraw is posted).
    void setOnMouseExit(TMouseInOutEvent handler) { m_onMouseLeave = std::move(handler); }

    // The drawing state of the last rebuild; a rebuild held back while the
    // window is minimised, or made for another device pixel ratio than the
    // control's screen now has, runs first. The drawing is made in device
    // pixels: at ratio r the engine draws the display r times as large (every
    // pixel-valued setting scaled) into a canvas of the control's size times
    // r, whose devicePixelRatio() is r. The polygons, CanvasBitmap() and
    // ClipRGN() are in that canvas's pixels, which at ratio 1 are the control
    // coordinates. The properties, settings() and windowShape() stay logical
    // at every ratio.
    /// All stored settings at once.
    const sorvo::display::IndicatorSettings& settings() const { return m_settings; }
    /// The materials with the back material's derived shades.
    const sorvo::display::MaterialSet& materials() const { return m_materials; }
    /// The vertices of the lit polygons.
    const sorvo::display::Tpoints& BlackPolyPoly() const { return drawing().black.points; }
    /// The vertex count of each lit polygon.
    const sorvo::display::Tintegers& blackVertex() const { return drawing().black.counts; }
    /// The number of lit polygons.
    int BlackN() const { return drawing().black.n; }
    /// The vertices of the unlit polygons.
    const sorvo::display::Tpoints& GrayPOlyPoly() const { return drawing().gray.points; }
    /// The vertex count of each unlit polygon.
    const sorvo::display::Tintegers& grayVertex() const { return drawing().gray.counts; }
    /// The number of unlit polygons.
    int GrayN() const { return drawing().gray.n; }
    /// The off-screen picture that painting copies to the screen.
    const QImage& CanvasBitmap() const { return drawing().canvas; }
    /// None in tmNone; otherwise the union of the parts the last rebuild drew.
    const std::optional<QRegion>& ClipRGN() const { return drawing().clip; }
    /// The outline of the window shape, in logical control coordinates (none
    /// until the control has had a parent when its shape was renewed). The
    /// shape itself is scan-converted in device pixels like the picture and
    /// given to the window in logical pixels.
    const std::optional<std::array<sorvo::display::Point, 4>>& windowShape() const { return m_windowShape; }
    /// Whether the pointer is over the control.
    bool Moused() const { return m_moused; }
    /// Whether Loaded() has run (design mode aside; see isReady()).
    bool Imloaded() const { return m_imloaded; }
    /// How many rebuilds have run since construction (for tests and tools).
    int rebuildCount() const { return m_rebuildCount; }

protected:
    /// Handles the deferred redraw (CM_INDICATORREBUILD) and follows a change
    /// of screen or device pixel ratio.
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
    /// Watches a minimised window for its restore, to run a held-back rebuild.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs the engine on the current settings and size, then repaints. While
    // the window is minimised nobody sees the display: the run waits until the
    // drawing is needed again, to paint or to be read.
    void rebuild();
    void runRebuild() const;
    // What becoming ready does: the material shades, the window shape and
    // the drawing made anew from the stored settings.
    void bringUpToDate();
    // BackColor resolved through the palette: what the back material is laid over.
    sorvo::display::Color backdrop() const;
    const sorvo::display::IndicatorDrawing& drawing() const;
    // The device pixel ratio of the screen the control is on now.
    double deviceRatio() const { return devicePixelRatioF(); }
    // Draws and shapes the control again when its screen's ratio is no longer
    // the one the drawing and the shape were made for.
    void followDeviceRatio();
    void postRebuild();
    // The plain setters: store unless equal, then rebuild.
    template <typename T, typename U> void storeAndRebuild(T& field, U value);
    // Makes the window's shape the turned indicator rectangle (parent only).
    void UpdateWindowShape();
    enum class ShapeRenewal
    {
        Renew,
        Keep
    };
    // Resize sequence steps 1 to 6: the bounding size of the indicator set as
    // the control's size, the old shape's area of the parent invalidated.
    void moveToBoundingSize(ShapeRenewal shape);
    void resizeSequence();
    void angleSequence();

    sorvo::display::IndicatorSettings m_settings;
    sorvo::display::MaterialSet m_materials;
    // Filled on demand after a held-back rebuild, hence mutable.
    mutable sorvo::display::IndicatorDrawing m_drawing;
    mutable bool m_rebuildHeld = false;
    // The device pixel ratios the drawing and the window shape were made for.
    mutable double m_drawnRatio = 1.0;
    double m_shapeRatio = 1.0;
    // The minimised window watched for its restore while a rebuild is held.
    QPointer<QWidget> m_heldWindow;
    std::optional<std::array<sorvo::display::Point, 4>> m_windowShape;
    TMouseInOutEvent m_onMouseEnter;
    TMouseInOutEvent m_onMouseLeave;
    bool m_moused = false;
    bool m_imloaded = false;
    bool m_designMode = false;
    mutable int m_rebuildCount = 0;
};
