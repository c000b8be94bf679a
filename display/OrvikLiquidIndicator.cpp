// TOrvikLiquidIndicator: when the engine rebuilds, how the control's size
// follows the indicator, the window shape, hover and painting.
#include "display/OrvikLiquidIndicator.h"

#include "display/IndicatorAccessible.h"
#include "display/engine/ColorSchemes.h"
#include "display/engine/DeviceScaling.h"
#include "display/engine/PointTransforms.h"
#include "display/engine/SystemColors.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>
#include <numbers>

using namespace sorvo::display;

namespace {

// The bounding size of the turned indicator, held at the largest side a widget
// takes (Qt holds it there anyway), so that the geometry's right and bottom
// edges stay within the int range.
QSize widgetBoundingSize(const IndicatorSettings& settings)
{
    return BoundingSize(settings.IndicatorWidth, settings.IndicatorHeight, settings.IndicatorAngle)
        .boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// Below this |sin| or |cos| an angle counts as upright (0, 90, 180 ... degrees).
constexpr double UprightTolerance = 0.0001;

std::u16string toU16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

// Stores value into field unless equal; reports whether it was stored.
template <typename T, typename U> bool storeChanged(T& field, U value)
{
    if (field == static_cast<T>(value))
        return false;
    field = static_cast<T>(value);
    return true;
}

} // namespace

TOrvikLiquidIndicator::TOrvikLiquidIndicator(QWidget* parent) : QWidget(parent)
{
    // Opaque in tmNone: paintEvent covers the whole control from the canvas.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    InstallIndicatorAccessibility();
    resize(m_settings.IndicatorWidth, m_settings.IndicatorHeight);
    UpdateWindowShape();
    rebuild();
}

TOrvikLiquidIndicator::~TOrvikLiquidIndicator() = default;

void TOrvikLiquidIndicator::Loaded()
{
    m_imloaded = true;
    bringUpToDate();
}

void TOrvikLiquidIndicator::finishLoading(QWidget* form)
{
    if (!form)
        return;
    QList<TOrvikLiquidIndicator*> controls = form->findChildren<TOrvikLiquidIndicator*>();
    if (auto* self = qobject_cast<TOrvikLiquidIndicator*>(form))
        controls.prepend(self);
    for (TOrvikLiquidIndicator* control : controls) {
        if (!control->Imloaded())
            control->Loaded();
    }
}

void TOrvikLiquidIndicator::setDesignMode(bool designing)
{
    if (designing == m_designMode)
        return;
    m_designMode = designing;
    if (designing)
        bringUpToDate();
}

void TOrvikLiquidIndicator::bringUpToDate()
{
    BuildMaterialShades(m_materials, m_settings.MaterialShadowMode, backdrop());
    UpdateWindowShape();
    rebuild();
}

template <typename T, typename U> void TOrvikLiquidIndicator::storeAndRebuild(T& field, U value)
{
    if (storeChanged(field, value))
        rebuild();
}

QString TOrvikLiquidIndicator::Indicatorstring() const
{
    return QString::fromUtf16(m_settings.IndicatorString.data(),
                              static_cast<qsizetype>(m_settings.IndicatorString.size()));
}

void TOrvikLiquidIndicator::setColorScheme(TOVColorScheme value)
{
    m_settings.ColorScheme = value;
    if (!isReady())
        return;
    if (const auto colors = ColorSchemeColors(value)) {
        m_settings.BackColor = colors->BackColor;
        m_settings.BevelColor = colors->BevelColor;
        m_settings.NumberBackColor = colors->NumberBackColor;
        m_settings.NumberForeColor = colors->NumberForeColor;
        m_settings.NumberForeColor1 = colors->NumberForeColor1;
    }
    postRebuild();
}

void TOrvikLiquidIndicator::setSignNumber(int value)
{
    if (value < 1 || !storeChanged(m_settings.SignNumber, value) || !isReady())
        return;
    UpdateWindowShape();
    rebuild();
}

void TOrvikLiquidIndicator::setIndicatorWidth(int value)
{
    if (value < 1 || !storeChanged(m_settings.IndicatorWidth, value) || !isReady())
        return;
    resizeSequence();
}

void TOrvikLiquidIndicator::setIndicatorHeight(int value)
{
    if (value < 1 || !storeChanged(m_settings.IndicatorHeight, value) || !isReady())
        return;
    resizeSequence();
}

void TOrvikLiquidIndicator::setIndicatorAngle(int value)
{
    if (!storeChanged(m_settings.IndicatorAngle, value) || !isReady())
        return;
    angleSequence();
}

void TOrvikLiquidIndicator::setIndicatorGap(int value)
{
    storeAndRebuild(m_settings.IndicatorGap, value);
}

void TOrvikLiquidIndicator::setIndicatorstring(const QString& value)
{
    storeAndRebuild(m_settings.IndicatorString, toU16(value));
    AnnounceIndicatorText(this);
}

void TOrvikLiquidIndicator::setIndicatorKind(TOVIndicatorKind value)
{
    storeAndRebuild(m_settings.IndicatorKind, value);
}

void TOrvikLiquidIndicator::setInnerBevel(TOVBevelKind value)
{
    storeAndRebuild(m_settings.InnerBevel, value);
}

void TOrvikLiquidIndicator::setOuterBevel(TOVBevelKind value)
{
    storeAndRebuild(m_settings.OuterBevel, value);
}

void TOrvikLiquidIndicator::setInnerBevelWidth(int value)
{
    if (value >= 1)
        storeAndRebuild(m_settings.InnerBevelWidth, value);
}

void TOrvikLiquidIndicator::setOuterBevelWidth(int value)
{
    if (value >= 1)
        storeAndRebuild(m_settings.OuterBevelWidth, value);
}

void TOrvikLiquidIndicator::setBevelColor(uint value)
{
    storeAndRebuild(m_settings.BevelColor, value);
}

void TOrvikLiquidIndicator::setBackColor(uint value)
{
    storeAndRebuild(m_settings.BackColor, value);
}

void TOrvikLiquidIndicator::setNumberForeColor(uint value)
{
    storeAndRebuild(m_settings.NumberForeColor, value);
}

void TOrvikLiquidIndicator::setNumberForeColor1(uint value)
{
    storeAndRebuild(m_settings.NumberForeColor1, value);
}

void TOrvikLiquidIndicator::setNumberBackColor(uint value)
{
    storeAndRebuild(m_settings.NumberBackColor, value);
}

void TOrvikLiquidIndicator::setIndicatorStyle(TOVIndicatorStyle value)
{
    storeAndRebuild(m_settings.IndicatorStyle, value);
}

void TOrvikLiquidIndicator::setMouseAction(TOVMouseAction value)
{
    storeAndRebuild(m_settings.MouseAction, value);
}

void TOrvikLiquidIndicator::setTransparentMode(TOVTransparentMode value)
{
    if (!storeChanged(m_settings.TransparentMode, value))
        return;
    // In the see-through modes the parent's background must show through
    // wherever the clip region keeps the canvas out.
    setAttribute(Qt::WA_OpaquePaintEvent, value == tmNone);
    rebuild();
}

void TOrvikLiquidIndicator::setBackMaterial(const QImage& value)
{
    m_materials.back = value;
    BuildMaterialShades(m_materials, m_settings.MaterialShadowMode, backdrop());
    rebuild();
}

void TOrvikLiquidIndicator::setForeMaterial(const QImage& value)
{
    m_materials.fore = value;
    rebuild();
}

QPixmap TOrvikLiquidIndicator::BackMaterialPixmap() const
{
    return QPixmap::fromImage(m_materials.back);
}

QPixmap TOrvikLiquidIndicator::ForeMaterialPixmap() const
{
    return QPixmap::fromImage(m_materials.fore);
}

void TOrvikLiquidIndicator::setBackMaterialPixmap(const QPixmap& value)
{
    setBackMaterial(value.toImage());
}

void TOrvikLiquidIndicator::setForeMaterialPixmap(const QPixmap& value)
{
    setForeMaterial(value.toImage());
}

void TOrvikLiquidIndicator::setMaterialShadowMode(TOVMaterialShadowMode value)
{
    if (!storeChanged(m_settings.MaterialShadowMode, value))
        return;
    BuildMaterialShades(m_materials, m_settings.MaterialShadowMode, backdrop());
    rebuild();
}

void TOrvikLiquidIndicator::setMaterialMode(TOVMaterialMode value)
{
    storeAndRebuild(m_settings.MaterialMode, value);
}

void TOrvikLiquidIndicator::setForeMaterialMode(TOVMaterialMode value)
{
    storeAndRebuild(m_settings.ForeMaterialMode, value);
}

Color TOrvikLiquidIndicator::backdrop() const
{
    return ResolveColor(m_settings.BackColor, SystemColorsFromPalette(palette()));
}

void TOrvikLiquidIndicator::rebuild()
{
    // A see-through back material's shades follow BackColor, which a setter,
    // a scheme or the palette may have changed since they were taken.
    if (ShadesNeedRebuilding(m_materials, backdrop()))
        BuildMaterialShades(m_materials, m_settings.MaterialShadowMode, backdrop());
    // A countdown changes the display every second while its window sits
    // minimised; the area stays marked for repainting, which Qt keeps until
    // the window is shown again.
    QWidget* const top = window();
    if (!top->isMinimized()) {
        runRebuild();
    } else if (!m_rebuildHeld) {
        m_rebuildHeld = true;
        // Restored, the window repaints; the watch makes sure the drawing is
        // current by then, whatever the platform does about exposure.
        top->installEventFilter(this);
        m_heldWindow = top;
    }
    update();
}

bool TOrvikLiquidIndicator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_heldWindow && event->type() == QEvent::WindowStateChange &&
        !m_heldWindow->isMinimized()) {
        m_heldWindow->removeEventFilter(this);
        m_heldWindow = nullptr;
        if (m_rebuildHeld)
            runRebuild();
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void TOrvikLiquidIndicator::runRebuild() const
{
    m_rebuildHeld = false;
    // System colours follow the palette the control is drawn with, which is
    // the application palette unless a holder has set its own.
    // At a device pixel ratio other than 1 the display is drawn as a designer
    // would draw it that many times as large, never as a resampled picture.
    const double ratio = deviceRatio();
    RebuildIndicatorInto(m_drawing, ScaledSettings(m_settings, ratio),
                         ScaledMaterials(m_materials, m_settings.MaterialShadowMode, backdrop(), ratio),
                         m_moused, DeviceSize(size(), ratio), SystemColorsFromPalette(palette()));
    m_drawing.canvas.setDevicePixelRatio(ratio);
    m_drawnRatio = ratio;
    ++m_rebuildCount;
}

const IndicatorDrawing& TOrvikLiquidIndicator::drawing() const
{
    if (m_rebuildHeld || m_drawnRatio != deviceRatio())
        runRebuild();
    return m_drawing;
}

void TOrvikLiquidIndicator::postRebuild()
{
    // Never merged: each post leads to one rebuild.
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(CM_INDICATORREBUILD)));
}

void TOrvikLiquidIndicator::UpdateWindowShape()
{
    if (!parentWidget())
        return;
    // The outline is scan-converted at device pixels, like the picture it
    // frames, and handed to the window in logical pixels. Qt takes an empty
    // mask for no mask at all, which would show the whole control: a shape
    // with nothing in it (a capped picture has none) becomes one pixel outside
    // the control instead, so that nothing of the control shows.
    const double ratio = deviceRatio();
    const QRegion deviceShape =
        WindowShapeRegion(ScaledSettings(m_settings, ratio), DeviceSize(size(), ratio));
    const QRegion shape = LogicalRegion(deviceShape, ratio, size());
    setMask(shape.isEmpty() ? QRegion(-1, -1, 1, 1) : shape);
    m_windowShape = WindowOutline(m_settings, size());
    m_shapeRatio = ratio;
}

void TOrvikLiquidIndicator::moveToBoundingSize(ShapeRenewal shape)
{
    const QSize bounds = widgetBoundingSize(m_settings);
    // The area the control covered so far, in the parent's coordinates.
    QRegion oldArea = mask().isEmpty() ? QRegion(rect()) : mask();
    oldArea.translate(pos());
    setGeometry(x(), y(), bounds.width(), bounds.height());
    if (shape == ShapeRenewal::Renew)
        UpdateWindowShape();
    if (QWidget* holder = parentWidget())
        holder->update(oldArea);
}

void TOrvikLiquidIndicator::resizeSequence()
{
    moveToBoundingSize(ShapeRenewal::Renew);
    rebuild();
    if (QWidget* holder = parentWidget())
        holder->update();
}

void TOrvikLiquidIndicator::angleSequence()
{
    const QSize bounds = widgetBoundingSize(m_settings);
    setGeometry(x(), y(), bounds.width(), bounds.height());
    UpdateWindowShape();
    rebuild();
}

void TOrvikLiquidIndicator::followDeviceRatio()
{
    const double ratio = deviceRatio();
    if (m_windowShape && m_shapeRatio != ratio)
        UpdateWindowShape();
    if (m_drawnRatio != ratio)
        rebuild();
}

bool TOrvikLiquidIndicator::event(QEvent* event)
{
    if (event->type() == static_cast<QEvent::Type>(CM_INDICATORREBUILD)) {
        QWidget::event(event);
        rebuild();
        return true;
    }
    const bool handled = QWidget::event(event);
    // Shown for the first time, the control learns its screen; moved to
    // another screen, or its screen rescaled, the ratio may change.
    bool ratioMayChange = event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    ratioMayChange = ratioMayChange || event->type() == QEvent::DevicePixelRatioChange;
#endif
    if (ratioMayChange)
        followDeviceRatio();
    return handled;
}

void TOrvikLiquidIndicator::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // clBtnFace, clWindowText and the other system colours follow the theme.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        rebuild();
}

void TOrvikLiquidIndicator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const long double turn =
        static_cast<long double>(m_settings.IndicatorAngle) * std::numbers::pi_v<long double> / 1800.0L;
    const double c = static_cast<double>(std::cos(turn));
    const double s = static_cast<double>(std::sin(turn));
    if (std::fabs(s) < UprightTolerance) {
        // Upright: the indicator follows the control.
        m_settings.IndicatorHeight = height();
        m_settings.IndicatorWidth = width();
        UpdateWindowShape();
        postRebuild();
    } else if (std::fabs(c) < UprightTolerance) {
        // On its side: the indicator follows the control, sides swapped.
        m_settings.IndicatorHeight = width();
        m_settings.IndicatorWidth = height();
        UpdateWindowShape();
        rebuild();
    } else {
        // Any other angle: the control returns to the indicator's bounding size.
        moveToBoundingSize(ShapeRenewal::Keep);
        if (QWidget* holder = parentWidget())
            holder->update();
        postRebuild();
    }
}

void TOrvikLiquidIndicator::enterEvent(QEnterEvent* event)
{
    m_moused = true;
    postRebuild();
    QWidget::enterEvent(event);
    if (m_onMouseEnter)
        m_onMouseEnter(this);
}

void TOrvikLiquidIndicator::leaveEvent(QEvent* event)
{
    m_moused = false;
    postRebuild();
    QWidget::leaveEvent(event);
    if (m_onMouseLeave)
        m_onMouseLeave(this);
}

void TOrvikLiquidIndicator::paintEvent(QPaintEvent*)
{
    // A platform that paints minimised windows gets the last drawing; the
    // restore rebuilds and paints again.
    const IndicatorDrawing& current = window()->isMinimized() ? m_drawing : drawing();
    // A screen rescaled in place (its scale factor or resolution set anew)
    // sends Qt 6.4's widgets no event: the window is only painted again, at
    // the new ratio. The drawing above follows by itself; the shape, which
    // must not change while painting, follows just after.
    if (m_windowShape && m_shapeRatio != deviceRatio())
        QMetaObject::invokeMethod(
            this, [this] { followDeviceRatio(); }, Qt::QueuedConnection);
    QPainter painter(this);
    // The canvas and its clip region are in device pixels: undoing the
    // painter's scale copies them pixel for pixel.
    const qreal ratio = current.canvas.devicePixelRatio();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    if (current.clip)
        painter.setClipRegion(*current.clip);
    painter.drawImage(QRect(QPoint(), current.canvas.size()), current.canvas);
}
