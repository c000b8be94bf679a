// TOrvikLiquidIndicator: the segment display as a Qt widget. Owns the stored
// settings, the materials and the current drawing; decides when the engine
// rebuilds, keeps its own size in step with the turned indicator, shapes its
// window, tracks hover and paints the off-screen picture through the clip region.
#pragma once

#include "display/engine/IndicatorTypes.h"
#include "display/engine/RebuildIndicator.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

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
    Q_PROPERTY(QImage BackMaterial READ BackMaterial WRITE setBackMaterial)
    Q_PROPERTY(QImage ForeMaterial READ ForeMaterial WRITE setForeMaterial)
    Q_PROPERTY(sorvo::display::TOVMaterialShadowMode MaterialShadowMode READ MaterialShadowMode WRITE
                   setMaterialShadowMode)
    Q_PROPERTY(sorvo::display::TOVMaterialMode MaterialMode READ MaterialMode WRITE setMaterialMode)
    Q_PROPERTY(
        sorvo::display::TOVMaterialMode ForeMaterialMode READ ForeMaterialMode WRITE setForeMaterialMode)

public:
    // The control's private deferred-rebuild message, posted to itself.
    static constexpr int CM_INDICATORREBUILD = 0xB065;

    // Called with the control as sender when the pointer enters or leaves.
    using TMouseInOutEvent = std::function<void(TOrvikLiquidIndicator* sender)>;

    explicit TOrvikLiquidIndicator(QWidget* parent = nullptr);
    ~TOrvikLiquidIndicator() override;

    // Ends the loading phase: from here on the size properties and ColorScheme
    // act at once. A holder calls it once, after setting the initial properties.
    void Loaded();
    // Ends loading of every control in a form that has not been loaded yet:
    // the form itself if it is a TOrvikLiquidIndicator, and all its
    // descendants, each by one call of Loaded. A program that builds its form
    // with uic (setupUi) or QUiLoader calls it once the form is built:
    //     ui.setupUi(this);
    //     TOrvikLiquidIndicator::finishLoading(this);
    static void finishLoading(QWidget* form);
    // Design mode: a control placed on a form in a form designer is ready
    // from creation, so the size properties and ColorScheme act at once.
    // Switching it on brings the drawing up to date as Loaded does.
    void setDesignMode(bool designing);
    bool designMode() const { return m_designMode; }
    // Ready: loaded (Imloaded) or in design mode. Until then SignNumber, the
    // three size properties and ColorScheme only store their values.
    bool isReady() const { return m_imloaded || m_designMode; }

    sorvo::display::TOVColorScheme ColorScheme() const { return m_settings.ColorScheme; }
    int SignNumber() const { return m_settings.SignNumber; }
    int IndicatorWidth() const { return m_settings.IndicatorWidth; }
    int IndicatorHeight() const { return m_settings.IndicatorHeight; }
    int IndicatorAngle() const { return m_settings.IndicatorAngle; }
    int IndicatorGap() const { return m_settings.IndicatorGap; }
    QString Indicatorstring() const;
    sorvo::display::TOVIndicatorKind IndicatorKind() const { return m_settings.IndicatorKind; }
    sorvo::display::TOVBevelKind InnerBevel() const { return m_settings.InnerBevel; }
    sorvo::display::TOVBevelKind OuterBevel() const { return m_settings.OuterBevel; }
    int InnerBevelWidth() const { return m_settings.InnerBevelWidth; }
    int OuterBevelWidth() const { return m_settings.OuterBevelWidth; }
    uint BevelColor() const { return m_settings.BevelColor; }
    uint BackColor() const { return m_settings.BackColor; }
    uint NumberForeColor() const { return m_settings.NumberForeColor; }
    uint NumberForeColor1() const { return m_settings.NumberForeColor1; }
    uint NumberBackColor() const { return m_settings.NumberBackColor; }
    sorvo::display::TOVIndicatorStyle IndicatorStyle() const { return m_settings.IndicatorStyle; }
    sorvo::display::TOVMouseAction MouseAction() const { return m_settings.MouseAction; }
    sorvo::display::TOVTransparentMode TransparentMode() const { return m_settings.TransparentMode; }
    QImage BackMaterial() const { return m_materials.back; }
    QImage ForeMaterial() const { return m_materials.fore; }
    sorvo::display::TOVMaterialShadowMode MaterialShadowMode() const { return m_settings.MaterialShadowMode; }
    sorvo::display::TOVMaterialMode MaterialMode() const { return m_settings.MaterialMode; }
    sorvo::display::TOVMaterialMode ForeMaterialMode() const { return m_settings.ForeMaterialMode; }

    // Setters refuse counts and sizes below 1 and ignore a value equal to the
    // current one (ColorScheme and the materials always act).
    virtual void setColorScheme(sorvo::display::TOVColorScheme value);
    virtual void setSignNumber(int value);
    virtual void setIndicatorWidth(int value);
    virtual void setIndicatorHeight(int value);
    virtual void setIndicatorAngle(int value);
    virtual void setIndicatorGap(int value);
    virtual void setIndicatorstring(const QString& value);
    virtual void setIndicatorKind(sorvo::display::TOVIndicatorKind value);
    virtual void setInnerBevel(sorvo::display::TOVBevelKind value);
    virtual void setOuterBevel(sorvo::display::TOVBevelKind value);
    virtual void setInnerBevelWidth(int value);
    virtual void setOuterBevelWidth(int value);
    virtual void setBevelColor(uint value);
    virtual void setBackColor(uint value);
    virtual void setNumberForeColor(uint value);
    virtual void setNumberForeColor1(uint value);
    virtual void setNumberBackColor(uint value);
    virtual void setIndicatorStyle(sorvo::display::TOVIndicatorStyle value);
    virtual void setMouseAction(sorvo::display::TOVMouseAction value);
    virtual void setTransparentMode(sorvo::display::TOVTransparentMode value);
    // A null image empties the material.
    virtual void setBackMaterial(const QImage& value);
    virtual void setForeMaterial(const QImage& value);
    virtual void setMaterialShadowMode(sorvo::display::TOVMaterialShadowMode value);
    virtual void setMaterialMode(sorvo::display::TOVMaterialMode value);
    virtual void setForeMaterialMode(sorvo::display::TOVMaterialMode value);

    const TMouseInOutEvent& onMouseEnter() const { return m_onMouseEnter; }
    void setOnMouseEnter(TMouseInOutEvent handler) { m_onMouseEnter = std::move(handler); }
    const TMouseInOutEvent& onMouseExit() const { return m_onMouseLeave; }
    void setOnMouseExit(TMouseInOutEvent handler) { m_onMouseLeave = std::move(handler); }

    // The drawing state of the last rebuild; a rebuild held back while the
    // window is minimised, or made for another device pixel ratio than the
    // control's screen now has, runs first. The drawing is made in device
    // pixels: at ratio r the engine draws the display r times as large (every
    // pixel-valued setting scaled, see ScaledSettings) into a canvas of the
    // control's size times r, whose devicePixelRatio() is r. The polygons,
    // CanvasBitmap and ClipRGN are in that canvas's pixels, which at ratio 1
    // are the control coordinates. The properties, settings() and
    // windowShape() stay logical at every ratio.
    const sorvo::display::IndicatorSettings& settings() const { return m_settings; }
    const sorvo::display::MaterialSet& materials() const { return m_materials; }
    const sorvo::display::Tpoints& BlackPolyPoly() const { return drawing().black.points; }
    const sorvo::display::Tintegers& blackVertex() const { return drawing().black.counts; }
    int BlackN() const { return drawing().black.n; }
    const sorvo::display::Tpoints& GrayPOlyPoly() const { return drawing().gray.points; }
    const sorvo::display::Tintegers& grayVertex() const { return drawing().gray.counts; }
    int GrayN() const { return drawing().gray.n; }
    const QImage& CanvasBitmap() const { return drawing().canvas; }
    // None in tmNone; otherwise the union of the parts the last rebuild drew.
    const std::optional<QRegion>& ClipRGN() const { return drawing().clip; }
    // The outline of the window shape, in logical control coordinates (none
    // until the control has had a parent when its shape was renewed). The
    // shape itself is scan-converted in device pixels like the picture and
    // given to the window in logical pixels (see LogicalRegion).
    const std::optional<std::array<sorvo::display::Point, 4>>& windowShape() const { return m_windowShape; }
    bool Moused() const { return m_moused; }
    // Loaded has run (design mode aside; see isReady).
    bool Imloaded() const { return m_imloaded; }
    // How many rebuilds have run since construction (for tests and the tool).
    int rebuildCount() const { return m_rebuildCount; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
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
