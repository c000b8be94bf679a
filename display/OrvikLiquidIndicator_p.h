// The private side of TOrvikLiquidIndicator: the stored settings, the materials
// and the current drawing, and the machinery that decides when the engine
// rebuilds, keeps the control's size in step with the turned indicator and
// shapes its window. Not installed, and none of it is exported: its layout may
// change with any release.
// The library's own tools and tests read the drawing through it
// (indicatorInternals) without any exported symbol: what they call here is
// inline, and bringing a held-back drawing up to date runs the engine, which
// they link themselves (sorvo_display_engine, a static library).
#pragma once

#include "display/IndicatorAccessible.h"
#include "display/OrvikLiquidIndicator.h"
#include "display/engine/ColorSchemes.h"
#include "display/engine/DeviceScaling.h"
#include "display/engine/IndicatorTypes.h"
#include "display/engine/RebuildIndicator.h"
#include "display/engine/SystemColors.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <array>
#include <optional>

class TOrvikLiquidIndicatorPrivate;

// Watches a minimised window for its restore, to run a rebuild held back
// while it was minimised.
class IndicatorRestoreWatch : public QObject
{
public:
    explicit IndicatorRestoreWatch(TOrvikLiquidIndicatorPrivate& control) : m_control(control) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TOrvikLiquidIndicatorPrivate& m_control;
};

class TOrvikLiquidIndicatorPrivate
{
    Q_DECLARE_PUBLIC(TOrvikLiquidIndicator)

public:
    // The event type of the control's deferred redraw, which it posts to
    // itself (a value in Qt's user event range).
    static constexpr QEvent::Type CM_INDICATORREBUILD = static_cast<QEvent::Type>(0xB065);

    explicit TOrvikLiquidIndicatorPrivate(TOrvikLiquidIndicator* control);

    static const TOrvikLiquidIndicatorPrivate& of(const TOrvikLiquidIndicator& control)
    {
        return *control.d_func();
    }
    static TOrvikLiquidIndicatorPrivate& of(TOrvikLiquidIndicator& control) { return *control.d_func(); }

    // The drawing state of the last rebuild; a rebuild held back while the
    // window is minimised, or made for another device pixel ratio than the
    // control's screen now has, runs first. The drawing is made in device
    // pixels: at ratio r the engine draws the display r times as large (every
    // pixel-valued setting scaled, see scaledSettings) into a canvas of the
    // control's size times r, whose devicePixelRatio() is r. The polygons,
    // CanvasBitmap and ClipRGN are in that canvas's pixels, which at ratio 1
    // are the control coordinates. The properties, settings() and
    // windowShape() stay logical at every ratio.
    const orvik::IndicatorSettings& settings() const { return m_settings; }
    const orvik::Tpoints& BlackPolyPoly() const { return drawing().black.points; }
    const orvik::Tintegers& blackVertex() const { return drawing().black.counts; }
    int BlackN() const { return drawing().black.n; }
    const orvik::Tpoints& GrayPOlyPoly() const { return drawing().gray.points; }
    const orvik::Tintegers& grayVertex() const { return drawing().gray.counts; }
    int GrayN() const { return drawing().gray.n; }
    const QImage& CanvasBitmap() const { return drawing().canvas; }
    // None in tmNone; otherwise the union of the parts the last rebuild drew.
    const std::optional<QRegion>& ClipRGN() const { return drawing().clip; }
    // The outline of the window shape, in logical control coordinates (none
    // until the control has had a parent when its shape was renewed). The
    // shape itself is scan-converted in device pixels like the picture and
    // given to the window in logical pixels (see logicalRegion).
    const std::optional<std::array<orvik::Point, 4>>& windowShape() const { return m_windowShape; }
    // How many rebuilds have run since construction.
    int rebuildCount() const { return m_rebuildCount; }
    // How many times the drawn materials and their shades were made (see
    // drawnMaterials): once per change of what they are made from, not once
    // per rebuild.
    int shadeBuildCount() const { return m_shadeBuildCount; }
    // Where the announcements of the control's text go, and how often at most.
    const orvik::AnnouncementRoute& announcementRoute() const { return m_announcementRoute; }
    void setAnnouncementRoute(const orvik::AnnouncementRoute& route) { m_announcementRoute = route; }

private:
    friend class TOrvikLiquidIndicator;
    friend class IndicatorRestoreWatch;

    // Runs the engine on the current settings and size, then repaints. While
    // the window is minimised nobody sees the display: the run waits until the
    // drawing is needed again, to paint or to be read.
    void rebuild();
    inline void runRebuild() const;
    // The watched window is restored: a held-back rebuild runs, and the
    // control is painted again.
    void restored();
    // What becoming ready does: the material shades, the window shape and
    // the drawing made anew from the stored settings.
    void bringUpToDate();
    // Ends loading unless it has ended or the control is in design mode.
    void endLoading();
    // A scheme recorded while loading: its colours replace each of the five
    // that was not set after it.
    void applyRecordedScheme();
    // The size properties as they read: in design mode a layout's stretch
    // is drawn but not reported, so that a form saves its author's size.
    int reportedWidth() const;
    int reportedHeight() const;
    // BackColor resolved through the palette: what the back material is laid over.
    orvik::Color backdrop() const;
    // The drawn materials and the back material's shades made anew by the
    // next rebuild, whatever they are made from.
    void buildShades();
    // The materials as a rebuild at ratio draws them, over backdrop (see
    // orvik::drawnMaterials). Resampling a material and deriving its shades
    // is work in proportion to its pixels, so they are kept and made again
    // only when their key changes or buildShades asks.
    inline const orvik::MaterialSet& drawnMaterials(orvik::Color backdrop, double ratio) const;
    inline const orvik::IndicatorDrawing& drawing() const;
    // The device pixel ratio of the screen the control is on now.
    double deviceRatio() const { return q_func()->devicePixelRatioF(); }
    // Draws and shapes the control again when its screen's ratio is no longer
    // the one the drawing and the shape were made for.
    void followDeviceRatio();
    void postRebuild();
    // The plain setters: store unless equal, then rebuild.
    template <typename T, typename U> bool storeAndRebuild(T& field, U value);
    // A colour setter: stores unless equal, rebuilds, announces.
    void storeColor(orvik::Color& field, orvik::Color value);
    // Makes the window's shape the turned indicator rectangle (parent only).
    void UpdateWindowShape();
    // Resize sequence steps 1 to 6: the bounding size of the indicator set as
    // the control's size and the window shape made for it, the old shape's
    // area of the parent invalidated.
    void moveToBoundingSize();
    void resizeSequence();
    void angleSequence();
    // The size policy the angle allows: upright, a layout may resize the
    // control (at least to its hint); turned, the control keeps its size.
    void followSizeRules();
    // Emits the signals (number and QColor) of each colour that differs from
    // before.
    void announceColors(const orvik::IndicatorSettings& before);
    // The settings as they were when a scheme was recorded while loading.
    std::optional<orvik::IndicatorSettings> m_schemeRecordedOver;

    TOrvikLiquidIndicator* const q_ptr;
    orvik::IndicatorSettings m_settings;
    // The indicator size the properties last asked for, the base of the size
    // hint: a layout that resizes an upright display leaves it alone.
    int m_askedWidth = m_settings.IndicatorWidth;
    int m_askedHeight = m_settings.IndicatorHeight;
    orvik::MaterialSet m_materials;
    mutable orvik::MaterialSet m_drawnMaterials;
    mutable std::optional<orvik::DrawnMaterialKey> m_drawnMaterialKey;
    mutable int m_shadeBuildCount = 0;
    // Filled on demand after a held-back rebuild, hence mutable.
    mutable orvik::IndicatorDrawing m_drawing;
    mutable bool m_rebuildHeld = false;
    // A posted redraw not yet delivered, and the control size the drawing was
    // made for: painting brings a drawing that is behind up to date first.
    mutable bool m_rebuildPosted = false;
    mutable QSize m_drawnSize;
    // The device pixel ratios the drawing and the window shape were made for.
    mutable double m_drawnRatio = 1.0;
    double m_shapeRatio = 1.0;
    // The minimised window watched for its restore while a rebuild is held.
    QPointer<QWidget> m_heldWindow;
    IndicatorRestoreWatch m_restoreWatch{*this};
    std::optional<std::array<orvik::Point, 4>> m_windowShape;
    TOrvikLiquidIndicator::TMouseInOutEvent m_onMouseEnter;
    TOrvikLiquidIndicator::TMouseInOutEvent m_onMouseLeave;
    bool m_moused = false;
    bool m_imloaded = false;
    bool m_designMode = false;
    mutable int m_rebuildCount = 0;
    orvik::AnnouncementRoute m_announcementRoute;
};

void TOrvikLiquidIndicatorPrivate::runRebuild() const
{
    Q_Q(const TOrvikLiquidIndicator);
    m_rebuildHeld = false;
    m_rebuildPosted = false;
    m_drawnSize = q->size();
    // System colours follow the palette the control is drawn with, which is
    // the application palette unless a holder has set its own.
    // At a device pixel ratio other than 1 the display is drawn as a designer
    // would draw it that many times as large, never as a resampled picture.
    const double ratio = deviceRatio();
    const orvik::SystemColors colors = orvik::systemColorsFromPalette(q->palette());
    const orvik::Color back = orvik::resolveColor(m_settings.BackColor, colors);
    orvik::rebuildIndicatorInto(m_drawing, orvik::scaledSettings(m_settings, ratio),
                                drawnMaterials(back, ratio), m_moused, orvik::deviceSize(q->size(), ratio),
                                colors);
    m_drawing.canvas.setDevicePixelRatio(ratio);
    m_drawnRatio = ratio;
    ++m_rebuildCount;
}

inline const orvik::MaterialSet& TOrvikLiquidIndicatorPrivate::drawnMaterials(orvik::Color backdrop,
                                                                              double ratio) const
{
    Q_Q(const TOrvikLiquidIndicator);
    const orvik::DrawnMaterialKey key = orvik::drawnMaterialKey(m_materials, m_settings, q->size(), ratio);
    if (key != m_drawnMaterialKey) {
        m_drawnMaterials = orvik::drawnMaterials(m_materials, m_settings, backdrop, q->size(), ratio);
        m_drawnMaterialKey = key;
        ++m_shadeBuildCount;
    }
    return m_drawnMaterials;
}

const orvik::IndicatorDrawing& TOrvikLiquidIndicatorPrivate::drawing() const
{
    Q_Q(const TOrvikLiquidIndicator);
    if (m_rebuildHeld || m_rebuildPosted || m_drawnSize != q->size() || m_drawnRatio != deviceRatio())
        runRebuild();
    return m_drawing;
}

// The private side of a control, for the library's own tools and tests.
inline const TOrvikLiquidIndicatorPrivate& indicatorInternals(const TOrvikLiquidIndicator& control)
{
    return TOrvikLiquidIndicatorPrivate::of(control);
}
inline TOrvikLiquidIndicatorPrivate& indicatorInternals(TOrvikLiquidIndicator& control)
{
    return TOrvikLiquidIndicatorPrivate::of(control);
}
