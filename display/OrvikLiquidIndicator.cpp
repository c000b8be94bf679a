// TOrvikLiquidIndicator: when the engine rebuilds, how the control's size
// follows the indicator, the window shape, hover and painting. The state and
// the machinery live in TOrvikLiquidIndicatorPrivate; the control's own
// functions are its properties and Qt's event handlers.
#include "display/OrvikLiquidIndicator.h"
#include "display/OrvikLiquidIndicator_p.h"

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

using namespace orvik;

namespace {

// The bounding size of the turned indicator, held at the largest side a widget
// takes (Qt holds it there anyway), so that the geometry's right and bottom
// edges stay within the int range.
QSize widgetBoundingSize(const IndicatorSettings& settings)
{
    return boundingSize(settings.IndicatorWidth, settings.IndicatorHeight, settings.IndicatorAngle)
        .boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// Below this |sin| or |cos| an angle counts as upright (0, 90, 180 ... degrees).
constexpr double kUprightTolerance = 0.0001;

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

TOrvikLiquidIndicatorPrivate::TOrvikLiquidIndicatorPrivate(TOrvikLiquidIndicator* control) : q_ptr(control) {}

TOrvikLiquidIndicator::TOrvikLiquidIndicator(QWidget* parent)
    : QWidget(parent), m_d(std::make_unique<TOrvikLiquidIndicatorPrivate>(this))
{
    Q_D(TOrvikLiquidIndicator);
    // Opaque in tmNone: paintEvent covers the whole control from the canvas.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    installIndicatorAccessibility();
    resize(d->m_settings.IndicatorWidth, d->m_settings.IndicatorHeight);
    d->UpdateWindowShape();
    d->rebuild();
}

TOrvikLiquidIndicator::~TOrvikLiquidIndicator() = default;

void TOrvikLiquidIndicator::Loaded()
{
    Q_D(TOrvikLiquidIndicator);
    d->m_imloaded = true;
    d->bringUpToDate();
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
    Q_D(TOrvikLiquidIndicator);
    if (designing == d->m_designMode)
        return;
    d->m_designMode = designing;
    if (designing)
        d->bringUpToDate();
}

bool TOrvikLiquidIndicator::designMode() const
{
    return d_func()->m_designMode;
}

bool TOrvikLiquidIndicator::isReady() const
{
    Q_D(const TOrvikLiquidIndicator);
    return d->m_imloaded || d->m_designMode;
}

void TOrvikLiquidIndicatorPrivate::bringUpToDate()
{
    buildShades();
    UpdateWindowShape();
    rebuild();
}

template <typename T, typename U> void TOrvikLiquidIndicatorPrivate::storeAndRebuild(T& field, U value)
{
    if (storeChanged(field, value))
        rebuild();
}

TOVColorScheme TOrvikLiquidIndicator::ColorScheme() const
{
    return d_func()->m_settings.ColorScheme;
}

int TOrvikLiquidIndicator::SignNumber() const
{
    return d_func()->m_settings.SignNumber;
}

int TOrvikLiquidIndicator::IndicatorWidth() const
{
    return d_func()->m_settings.IndicatorWidth;
}

int TOrvikLiquidIndicator::IndicatorHeight() const
{
    return d_func()->m_settings.IndicatorHeight;
}

int TOrvikLiquidIndicator::IndicatorAngle() const
{
    return d_func()->m_settings.IndicatorAngle;
}

int TOrvikLiquidIndicator::IndicatorGap() const
{
    return d_func()->m_settings.IndicatorGap;
}

QString TOrvikLiquidIndicator::Indicatorstring() const
{
    const std::u16string& text = d_func()->m_settings.IndicatorString;
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

TOVIndicatorKind TOrvikLiquidIndicator::IndicatorKind() const
{
    return d_func()->m_settings.IndicatorKind;
}

TOVBevelKind TOrvikLiquidIndicator::InnerBevel() const
{
    return d_func()->m_settings.InnerBevel;
}

TOVBevelKind TOrvikLiquidIndicator::OuterBevel() const
{
    return d_func()->m_settings.OuterBevel;
}

int TOrvikLiquidIndicator::InnerBevelWidth() const
{
    return d_func()->m_settings.InnerBevelWidth;
}

int TOrvikLiquidIndicator::OuterBevelWidth() const
{
    return d_func()->m_settings.OuterBevelWidth;
}

uint TOrvikLiquidIndicator::BevelColor() const
{
    return d_func()->m_settings.BevelColor;
}

uint TOrvikLiquidIndicator::BackColor() const
{
    return d_func()->m_settings.BackColor;
}

uint TOrvikLiquidIndicator::NumberForeColor() const
{
    return d_func()->m_settings.NumberForeColor;
}

uint TOrvikLiquidIndicator::NumberForeColor1() const
{
    return d_func()->m_settings.NumberForeColor1;
}

uint TOrvikLiquidIndicator::NumberBackColor() const
{
    return d_func()->m_settings.NumberBackColor;
}

TOVIndicatorStyle TOrvikLiquidIndicator::IndicatorStyle() const
{
    return d_func()->m_settings.IndicatorStyle;
}

TOVMouseAction TOrvikLiquidIndicator::MouseAction() const
{
    return d_func()->m_settings.MouseAction;
}

TOVTransparentMode TOrvikLiquidIndicator::TransparentMode() const
{
    return d_func()->m_settings.TransparentMode;
}

QImage TOrvikLiquidIndicator::BackMaterial() const
{
    return d_func()->m_materials.back;
}

QImage TOrvikLiquidIndicator::ForeMaterial() const
{
    return d_func()->m_materials.fore;
}

TOVMaterialShadowMode TOrvikLiquidIndicator::MaterialShadowMode() const
{
    return d_func()->m_settings.MaterialShadowMode;
}

TOVMaterialMode TOrvikLiquidIndicator::MaterialMode() const
{
    return d_func()->m_settings.MaterialMode;
}

TOVMaterialMode TOrvikLiquidIndicator::ForeMaterialMode() const
{
    return d_func()->m_settings.ForeMaterialMode;
}

void TOrvikLiquidIndicator::setColorScheme(TOVColorScheme value)
{
    Q_D(TOrvikLiquidIndicator);
    d->m_settings.ColorScheme = value;
    if (!isReady())
        return;
    if (const auto colors = colorSchemeColors(value)) {
        d->m_settings.BackColor = colors->BackColor;
        d->m_settings.BevelColor = colors->BevelColor;
        d->m_settings.NumberBackColor = colors->NumberBackColor;
        d->m_settings.NumberForeColor = colors->NumberForeColor;
        d->m_settings.NumberForeColor1 = colors->NumberForeColor1;
    }
    d->postRebuild();
}

void TOrvikLiquidIndicator::setSignNumber(int value)
{
    Q_D(TOrvikLiquidIndicator);
    if (value < 1 || !storeChanged(d->m_settings.SignNumber, value) || !isReady())
        return;
    d->UpdateWindowShape();
    d->rebuild();
}

void TOrvikLiquidIndicator::setIndicatorWidth(int value)
{
    Q_D(TOrvikLiquidIndicator);
    if (value < 1 || !storeChanged(d->m_settings.IndicatorWidth, value) || !isReady())
        return;
    d->resizeSequence();
}

void TOrvikLiquidIndicator::setIndicatorHeight(int value)
{
    Q_D(TOrvikLiquidIndicator);
    if (value < 1 || !storeChanged(d->m_settings.IndicatorHeight, value) || !isReady())
        return;
    d->resizeSequence();
}

void TOrvikLiquidIndicator::setIndicatorAngle(int value)
{
    Q_D(TOrvikLiquidIndicator);
    if (!storeChanged(d->m_settings.IndicatorAngle, value) || !isReady())
        return;
    d->angleSequence();
}

void TOrvikLiquidIndicator::setIndicatorGap(int value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeAndRebuild(d->m_settings.IndicatorGap, value);
}

void TOrvikLiquidIndicator::setIndicatorstring(const QString& value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeAndRebuild(d->m_settings.IndicatorString, toU16(value));
    announceIndicatorText(this);
}

void TOrvikLiquidIndicator::setIndicatorKind(TOVIndicatorKind value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeAndRebuild(d->m_settings.IndicatorKind, value);
}

void TOrvikLiquidIndicator::setInnerBevel(TOVBevelKind value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeAndRebuild(d->m_settings.InnerBevel, value);
}

void TOrvikLiquidIndicator::setOuterBevel(TOVBevelKind value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeAndRebuild(d->m_settings.OuterBevel, value);
}

void TOrvikLiquidIndicator::setInnerBevelWidth(int value)
{
    Q_D(TOrvikLiquidIndicator);
    if (value >= 1)
        d->storeAndRebuild(d->m_settings.InnerBevelWidth, value);
}

void TOrvikLiquidIndicator::setOuterBevelWidth(int value)
{
    Q_D(TOrvikLiquidIndicator);
    if (value >= 1)
        d->storeAndRebuild(d->m_settings.OuterBevelWidth, value);
}

void TOrvikLiquidIndicator::setBevelColor(uint value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeAndRebuild(d->m_settings.BevelColor, value);
}

void TOrvikLiquidIndicator::setBackColor(uint value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeAndRebuild(d->m_settings.BackColor, value);
}

void TOrvikLiquidIndicator::setNumberForeColor(uint value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeAndRebuild(d->m_settings.NumberForeColor, value);
}

void TOrvikLiquidIndicator::setNumberForeColor1(uint value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeAndRebuild(d->m_settings.NumberForeColor1, value);
}

void TOrvikLiquidIndicator::setNumberBackColor(uint value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeAndRebuild(d->m_settings.NumberBackColor, value);
}

void TOrvikLiquidIndicator::setIndicatorStyle(TOVIndicatorStyle value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeAndRebuild(d->m_settings.IndicatorStyle, value);
}

void TOrvikLiquidIndicator::setMouseAction(TOVMouseAction value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeAndRebuild(d->m_settings.MouseAction, value);
}

void TOrvikLiquidIndicator::setTransparentMode(TOVTransparentMode value)
{
    Q_D(TOrvikLiquidIndicator);
    if (!storeChanged(d->m_settings.TransparentMode, value))
        return;
    // In the see-through modes the parent's background must show through
    // wherever the clip region keeps the canvas out.
    setAttribute(Qt::WA_OpaquePaintEvent, value == tmNone);
    d->rebuild();
}

void TOrvikLiquidIndicator::setBackMaterial(const QImage& value)
{
    Q_D(TOrvikLiquidIndicator);
    d->m_materials.back = value;
    d->buildShades();
    d->rebuild();
}

void TOrvikLiquidIndicator::setForeMaterial(const QImage& value)
{
    Q_D(TOrvikLiquidIndicator);
    d->m_materials.fore = value;
    d->rebuild();
}

QPixmap TOrvikLiquidIndicator::BackMaterialPixmap() const
{
    return QPixmap::fromImage(d_func()->m_materials.back);
}

QPixmap TOrvikLiquidIndicator::ForeMaterialPixmap() const
{
    return QPixmap::fromImage(d_func()->m_materials.fore);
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
    Q_D(TOrvikLiquidIndicator);
    if (!storeChanged(d->m_settings.MaterialShadowMode, value))
        return;
    d->buildShades();
    d->rebuild();
}

void TOrvikLiquidIndicator::setMaterialMode(TOVMaterialMode value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeAndRebuild(d->m_settings.MaterialMode, value);
}

void TOrvikLiquidIndicator::setForeMaterialMode(TOVMaterialMode value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeAndRebuild(d->m_settings.ForeMaterialMode, value);
}

const TOrvikLiquidIndicator::TMouseInOutEvent& TOrvikLiquidIndicator::onMouseEnter() const
{
    return d_func()->m_onMouseEnter;
}

void TOrvikLiquidIndicator::setOnMouseEnter(TMouseInOutEvent handler)
{
    d_func()->m_onMouseEnter = std::move(handler);
}

const TOrvikLiquidIndicator::TMouseInOutEvent& TOrvikLiquidIndicator::onMouseExit() const
{
    return d_func()->m_onMouseLeave;
}

void TOrvikLiquidIndicator::setOnMouseExit(TMouseInOutEvent handler)
{
    d_func()->m_onMouseLeave = std::move(handler);
}

bool TOrvikLiquidIndicator::Moused() const
{
    return d_func()->m_moused;
}

bool TOrvikLiquidIndicator::Imloaded() const
{
    return d_func()->m_imloaded;
}

Color TOrvikLiquidIndicatorPrivate::backdrop() const
{
    Q_Q(const TOrvikLiquidIndicator);
    return resolveColor(m_settings.BackColor, systemColorsFromPalette(q->palette()));
}

void TOrvikLiquidIndicatorPrivate::buildShades()
{
    BuildMaterialShades(m_materials, m_settings.MaterialShadowMode, backdrop());
}

void TOrvikLiquidIndicatorPrivate::rebuild()
{
    Q_Q(TOrvikLiquidIndicator);
    // A see-through back material's shades follow BackColor, which a setter,
    // a scheme or the palette may have changed since they were taken.
    if (shadesNeedRebuilding(m_materials, backdrop()))
        buildShades();
    // A countdown changes the display every second while its window sits
    // minimised; the area stays marked for repainting, which Qt keeps until
    // the window is shown again.
    QWidget* const top = q->window();
    if (!top->isMinimized()) {
        runRebuild();
    } else if (!m_rebuildHeld) {
        m_rebuildHeld = true;
        // Restored, the window repaints; the watch makes sure the drawing is
        // current by then, whatever the platform does about exposure.
        top->installEventFilter(&m_restoreWatch);
        m_heldWindow = top;
    }
    q->update();
}

bool IndicatorRestoreWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_control.m_heldWindow && event->type() == QEvent::WindowStateChange &&
        !m_control.m_heldWindow->isMinimized())
        m_control.restored();
    return false;
}

void TOrvikLiquidIndicatorPrivate::restored()
{
    Q_Q(TOrvikLiquidIndicator);
    m_heldWindow->removeEventFilter(&m_restoreWatch);
    m_heldWindow = nullptr;
    if (m_rebuildHeld)
        runRebuild();
    q->update();
}

void TOrvikLiquidIndicatorPrivate::postRebuild()
{
    Q_Q(TOrvikLiquidIndicator);
    // Never merged: each post leads to one rebuild.
    QCoreApplication::postEvent(q, new QEvent(CM_INDICATORREBUILD));
}

void TOrvikLiquidIndicatorPrivate::UpdateWindowShape()
{
    Q_Q(TOrvikLiquidIndicator);
    if (!q->parentWidget())
        return;
    // The outline is scan-converted at device pixels, like the picture it
    // frames, and handed to the window in logical pixels. Qt takes an empty
    // mask for no mask at all, which would show the whole control: a shape
    // with nothing in it (a capped picture has none) becomes one pixel outside
    // the control instead, so that nothing of the control shows.
    const double ratio = deviceRatio();
    const QRegion deviceShape =
        windowShapeRegion(scaledSettings(m_settings, ratio), deviceSize(q->size(), ratio));
    const QRegion shape = logicalRegion(deviceShape, ratio, q->size());
    q->setMask(shape.isEmpty() ? QRegion(-1, -1, 1, 1) : shape);
    m_windowShape = windowOutline(m_settings, q->size());
    m_shapeRatio = ratio;
}

void TOrvikLiquidIndicatorPrivate::moveToBoundingSize(ShapeRenewal shape)
{
    Q_Q(TOrvikLiquidIndicator);
    const QSize bounds = widgetBoundingSize(m_settings);
    // The area the control covered so far, in the parent's coordinates.
    QRegion oldArea = q->mask().isEmpty() ? QRegion(q->rect()) : q->mask();
    oldArea.translate(q->pos());
    q->setGeometry(q->x(), q->y(), bounds.width(), bounds.height());
    if (shape == ShapeRenewal::Renew)
        UpdateWindowShape();
    if (QWidget* holder = q->parentWidget())
        holder->update(oldArea);
}

void TOrvikLiquidIndicatorPrivate::resizeSequence()
{
    Q_Q(TOrvikLiquidIndicator);
    moveToBoundingSize(ShapeRenewal::Renew);
    rebuild();
    if (QWidget* holder = q->parentWidget())
        holder->update();
}

void TOrvikLiquidIndicatorPrivate::angleSequence()
{
    Q_Q(TOrvikLiquidIndicator);
    const QSize bounds = widgetBoundingSize(m_settings);
    q->setGeometry(q->x(), q->y(), bounds.width(), bounds.height());
    UpdateWindowShape();
    rebuild();
}

void TOrvikLiquidIndicatorPrivate::followDeviceRatio()
{
    const double ratio = deviceRatio();
    if (m_windowShape && m_shapeRatio != ratio)
        UpdateWindowShape();
    if (m_drawnRatio != ratio)
        rebuild();
}

bool TOrvikLiquidIndicator::event(QEvent* event)
{
    Q_D(TOrvikLiquidIndicator);
    if (event->type() == TOrvikLiquidIndicatorPrivate::CM_INDICATORREBUILD) {
        QWidget::event(event);
        d->rebuild();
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
        d->followDeviceRatio();
    return handled;
}

void TOrvikLiquidIndicator::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // clBtnFace, clWindowText and the other system colours follow the theme.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        d_func()->rebuild();
}

void TOrvikLiquidIndicator::resizeEvent(QResizeEvent* event)
{
    Q_D(TOrvikLiquidIndicator);
    QWidget::resizeEvent(event);
    IndicatorSettings& settings = d->m_settings;
    const long double turn =
        static_cast<long double>(settings.IndicatorAngle) * std::numbers::pi_v<long double> / 1800.0L;
    const double c = static_cast<double>(std::cos(turn));
    const double s = static_cast<double>(std::sin(turn));
    if (std::fabs(s) < kUprightTolerance) {
        // Upright: the indicator follows the control.
        settings.IndicatorHeight = height();
        settings.IndicatorWidth = width();
        d->UpdateWindowShape();
        d->postRebuild();
    } else if (std::fabs(c) < kUprightTolerance) {
        // On its side: the indicator follows the control, sides swapped.
        settings.IndicatorHeight = width();
        settings.IndicatorWidth = height();
        d->UpdateWindowShape();
        d->rebuild();
    } else {
        // Any other angle: the control returns to the indicator's bounding size.
        d->moveToBoundingSize(TOrvikLiquidIndicatorPrivate::ShapeRenewal::Keep);
        if (QWidget* holder = parentWidget())
            holder->update();
        d->postRebuild();
    }
}

void TOrvikLiquidIndicator::enterEvent(QEnterEvent* event)
{
    Q_D(TOrvikLiquidIndicator);
    d->m_moused = true;
    d->postRebuild();
    QWidget::enterEvent(event);
    if (d->m_onMouseEnter)
        d->m_onMouseEnter(this);
}

void TOrvikLiquidIndicator::leaveEvent(QEvent* event)
{
    Q_D(TOrvikLiquidIndicator);
    d->m_moused = false;
    d->postRebuild();
    QWidget::leaveEvent(event);
    if (d->m_onMouseLeave)
        d->m_onMouseLeave(this);
}

void TOrvikLiquidIndicator::paintEvent(QPaintEvent*)
{
    Q_D(const TOrvikLiquidIndicator);
    // A platform that paints minimised windows gets the last drawing; the
    // restore rebuilds and paints again.
    const IndicatorDrawing& current = window()->isMinimized() ? d->m_drawing : d->drawing();
    // A screen rescaled in place (its scale factor or resolution set anew)
    // sends Qt 6.4's widgets no event: the window is only painted again, at
    // the new ratio. The drawing above follows by itself; the shape, which
    // must not change while painting, follows just after.
    if (d->m_windowShape && d->m_shapeRatio != d->deviceRatio())
        QMetaObject::invokeMethod(
            this, [this] { d_func()->followDeviceRatio(); }, Qt::QueuedConnection);
    QPainter painter(this);
    // The canvas and its clip region are in device pixels: undoing the
    // painter's scale copies them pixel for pixel.
    const qreal ratio = current.canvas.devicePixelRatio();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    if (current.clip)
        painter.setClipRegion(*current.clip);
    painter.drawImage(QRect(QPoint(), current.canvas.size()), current.canvas);
}
