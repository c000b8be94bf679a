// TOrvikLiquidIndicator: when the engine rebuilds, how the control's size
// follows the indicator, the window shape, hover and painting. The state and
// the machinery live in TOrvikLiquidIndicatorPrivate; the control's own
// functions are its properties and Qt's event handlers.
#include "display/OrvikLiquidIndicator.h"
#include "display/OrvikLiquidIndicator_p.h"

#include "display/IndicatorAccessible.h"
#include "display/engine/Angle.h"
#include "display/engine/CellLayout.h"
#include "display/engine/Color.h"
#include "display/engine/ColorSchemes.h"
#include "display/engine/DeviceScaling.h"
#include "display/engine/IndicatorRules.h"
#include "display/engine/PointTransforms.h"
#include "display/engine/SystemColors.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

using namespace orvik;

namespace {

// The bounding size of the turned indicator, held at the largest side a widget
// takes (kMaxControlSide is Qt's QWIDGETSIZE_MAX).
QSize widgetBoundingSize(const IndicatorSettings& settings)
{
    static_assert(kMaxControlSide == QWIDGETSIZE_MAX);
    return controlBoundingSize(settings.IndicatorWidth, settings.IndicatorHeight, settings.IndicatorAngle);
}

// Whether a colour can be drawn as given: the display draws opaque colours
// only, so an invalid or see-through one is refused, with a warning, rather
// than drawn as something else.
bool drawableColor(const QColor& color, const char* setter)
{
    if (isDrawableColor(color))
        return true;
    qWarning("TOrvikLiquidIndicator::%s: %s colour refused; the display draws opaque colours only", setter,
             color.isValid() ? "a see-through" : "an invalid");
    return false;
}

bool fitsCells(TOVIndicatorKind kind, const QString& text, int cells)
{
    return cellsNeeded(kind, std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                 static_cast<std::size_t>(text.size()))) <=
           static_cast<std::size_t>(cells);
}

// 2.500 as 2.5 and 3.000 as 3; a text without a point stays as it is.
QString withoutTrailingZeros(QString text)
{
    if (!text.contains(u'.'))
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// A number as the cells show it: the most digits after the point that fit,
// trailing zeros dropped, at least one significant digit of a number other
// than 0. Only the matrix kind draws an e, so only it falls back to an
// exponent (1e10, 1.5e-7). None when nothing fits.
std::optional<QString> numberText(double number, TOVIndicatorKind kind, int cells)
{
    if (!std::isfinite(number))
        return std::nullopt;
    for (int decimals = cells; decimals >= 0; --decimals) {
        QString text = withoutTrailingZeros(QString::number(number, 'f', decimals));
        if (text == u"-0")
            text = QStringLiteral("0");
        const bool significant = number == 0 || std::any_of(text.cbegin(), text.cend(),
                                                            [](QChar c) { return c >= u'1' && c <= u'9'; });
        if (significant && fitsCells(kind, text, cells))
            return text;
    }
    if (kind != ik5x7matrix)
        return std::nullopt;
    for (int digits = cells; digits >= 1; --digits) {
        QString text = QString::number(number, 'e', digits - 1);
        // 1.50e+07 reads 1.5e7: no trailing zeros, no plus, no leading zeros.
        const qsizetype e = text.indexOf(u'e');
        const QString mantissa = withoutTrailingZeros(text.left(e));
        QString exponent = text.mid(e + 1);
        const bool negative = exponent.startsWith(u'-');
        exponent.remove(0, 1);
        while (exponent.size() > 1 && exponent.startsWith(u'0'))
            exponent.remove(0, 1);
        text = mantissa + u'e' + (negative ? QStringLiteral("-") : QString()) + exponent;
        if (fitsCells(kind, text, cells))
            return text;
    }
    return std::nullopt;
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
    // That size is the control's own, not a holder's: a control that nobody
    // sizes and no layout holds takes its size hint when shown, as Qt's own
    // widgets do, so a display turned while loading is shown whole.
    setAttribute(Qt::WA_Resized, false);
    d->followSizeRules();
    d->UpdateWindowShape();
    d->rebuild();
}

TOrvikLiquidIndicator::~TOrvikLiquidIndicator() = default;

void TOrvikLiquidIndicator::Loaded()
{
    Q_D(TOrvikLiquidIndicator);
    if (d->m_imloaded)
        return;
    d->m_imloaded = true;
    d->applyRecordedScheme();
    // A size that a program, a form or a layout gave the control stays; a
    // control nobody sized takes the size its properties ask for, turned or
    // not, as the size and angle setters would have given it once ready.
    if (!testAttribute(Qt::WA_Resized) && !testAttribute(Qt::WA_LaidOut)) {
        resize(sizeHint());
        setAttribute(Qt::WA_Resized, false);
    }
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

void TOrvikLiquidIndicatorPrivate::endLoading()
{
    Q_Q(TOrvikLiquidIndicator);
    if (!q->isReady())
        q->Loaded();
}

void TOrvikLiquidIndicatorPrivate::applyRecordedScheme()
{
    if (!m_schemeRecordedOver)
        return;
    const IndicatorSettings before = m_settings;
    orvik::applyRecordedScheme(m_settings, *std::exchange(m_schemeRecordedOver, std::nullopt));
    announceColors(before);
}

void TOrvikLiquidIndicatorPrivate::bringUpToDate()
{
    buildShades();
    UpdateWindowShape();
    rebuild();
}

template <typename T, typename U> bool TOrvikLiquidIndicatorPrivate::storeAndRebuild(T& field, U value)
{
    if (!storeChanged(field, value))
        return false;
    rebuild();
    return true;
}

void TOrvikLiquidIndicatorPrivate::storeColor(Color& field, Color value)
{
    const IndicatorSettings before = m_settings;
    if (storeAndRebuild(field, value))
        announceColors(before);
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
    return d_func()->reportedWidth();
}

int TOrvikLiquidIndicator::IndicatorHeight() const
{
    return d_func()->reportedHeight();
}

int TOrvikLiquidIndicatorPrivate::reportedWidth() const
{
    Q_Q(const TOrvikLiquidIndicator);
    return m_designMode && q->testAttribute(Qt::WA_LaidOut) ? m_askedWidth : m_settings.IndicatorWidth;
}

int TOrvikLiquidIndicatorPrivate::reportedHeight() const
{
    Q_Q(const TOrvikLiquidIndicator);
    return m_designMode && q->testAttribute(Qt::WA_LaidOut) ? m_askedHeight : m_settings.IndicatorHeight;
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
    return d_func()->m_settings.IndicatorString;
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
    const IndicatorSettings before = d->m_settings;
    d->m_settings.ColorScheme = value;
    if (before.ColorScheme != value)
        emit colorSchemeChanged(value);
    if (!isReady()) {
        // Applied when loading ends, to the colours not set in between.
        d->m_schemeRecordedOver = before;
        return;
    }
    if (const auto colors = colorSchemeColors(value))
        applySchemeColors(d->m_settings, *colors);
    d->postRebuild();
    d->announceColors(before);
}

void TOrvikLiquidIndicator::setSignNumber(int value)
{
    Q_D(TOrvikLiquidIndicator);
    if (!storeCount(d->m_settings.SignNumber, value))
        return;
    emit signNumberChanged(value);
    if (!isReady())
        return;
    d->UpdateWindowShape();
    d->rebuild();
}

void TOrvikLiquidIndicator::setIndicatorWidth(int value)
{
    Q_D(TOrvikLiquidIndicator);
    if (value < kLeastCount)
        return;
    if (storeChanged(d->m_askedWidth, value))
        updateGeometry();
    if (!storeChanged(d->m_settings.IndicatorWidth, value))
        return;
    emit indicatorWidthChanged(value);
    if (isReady())
        d->resizeSequence();
}

void TOrvikLiquidIndicator::setIndicatorHeight(int value)
{
    Q_D(TOrvikLiquidIndicator);
    if (value < kLeastCount)
        return;
    if (storeChanged(d->m_askedHeight, value))
        updateGeometry();
    if (!storeChanged(d->m_settings.IndicatorHeight, value))
        return;
    emit indicatorHeightChanged(value);
    if (isReady())
        d->resizeSequence();
}

void TOrvikLiquidIndicator::setIndicatorAngle(int value)
{
    Q_D(TOrvikLiquidIndicator);
    if (!storeChanged(d->m_settings.IndicatorAngle, value))
        return;
    d->followSizeRules();
    emit indicatorAngleChanged(value);
    if (isReady())
        d->angleSequence();
}

void TOrvikLiquidIndicator::setIndicatorGap(int value)
{
    Q_D(TOrvikLiquidIndicator);
    if (d->storeAndRebuild(d->m_settings.IndicatorGap, value))
        emit indicatorGapChanged(value);
}

void TOrvikLiquidIndicator::setIndicatorstring(const QString& value)
{
    Q_D(TOrvikLiquidIndicator);
    const bool changed = d->storeAndRebuild(d->m_settings.IndicatorString, value);
    announceIndicatorText(this);
    if (changed)
        emit indicatorstringChanged(value);
}

void TOrvikLiquidIndicator::setIndicatorKind(TOVIndicatorKind value)
{
    Q_D(TOrvikLiquidIndicator);
    if (d->storeAndRebuild(d->m_settings.IndicatorKind, value))
        emit indicatorKindChanged(value);
}

void TOrvikLiquidIndicator::setInnerBevel(TOVBevelKind value)
{
    Q_D(TOrvikLiquidIndicator);
    if (d->storeAndRebuild(d->m_settings.InnerBevel, value))
        emit innerBevelChanged(value);
}

void TOrvikLiquidIndicator::setOuterBevel(TOVBevelKind value)
{
    Q_D(TOrvikLiquidIndicator);
    if (d->storeAndRebuild(d->m_settings.OuterBevel, value))
        emit outerBevelChanged(value);
}

void TOrvikLiquidIndicator::setInnerBevelWidth(int value)
{
    Q_D(TOrvikLiquidIndicator);
    if (value >= kLeastCount && d->storeAndRebuild(d->m_settings.InnerBevelWidth, value))
        emit innerBevelWidthChanged(value);
}

void TOrvikLiquidIndicator::setOuterBevelWidth(int value)
{
    Q_D(TOrvikLiquidIndicator);
    if (value >= kLeastCount && d->storeAndRebuild(d->m_settings.OuterBevelWidth, value))
        emit outerBevelWidthChanged(value);
}

void TOrvikLiquidIndicator::setBevelColor(uint value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeColor(d->m_settings.BevelColor, value);
}

void TOrvikLiquidIndicator::setBackColor(uint value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeColor(d->m_settings.BackColor, value);
}

void TOrvikLiquidIndicator::setNumberForeColor(uint value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeColor(d->m_settings.NumberForeColor, value);
}

void TOrvikLiquidIndicator::setNumberForeColor1(uint value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeColor(d->m_settings.NumberForeColor1, value);
}

void TOrvikLiquidIndicator::setNumberBackColor(uint value)
{
    Q_D(TOrvikLiquidIndicator);
    d->storeColor(d->m_settings.NumberBackColor, value);
}

void TOrvikLiquidIndicator::setIndicatorStyle(TOVIndicatorStyle value)
{
    Q_D(TOrvikLiquidIndicator);
    if (d->storeAndRebuild(d->m_settings.IndicatorStyle, value))
        emit indicatorStyleChanged(value);
}

void TOrvikLiquidIndicator::setMouseAction(TOVMouseAction value)
{
    Q_D(TOrvikLiquidIndicator);
    if (d->storeAndRebuild(d->m_settings.MouseAction, value))
        emit mouseActionChanged(value);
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
    emit transparentModeChanged(value);
}

void TOrvikLiquidIndicator::setBackMaterial(const QImage& value)
{
    Q_D(TOrvikLiquidIndicator);
    const bool changed = d->m_materials.back != value;
    d->m_materials.back = value;
    d->buildShades();
    d->rebuild();
    if (changed)
        emit backMaterialChanged();
}

void TOrvikLiquidIndicator::setForeMaterial(const QImage& value)
{
    Q_D(TOrvikLiquidIndicator);
    const bool changed = d->m_materials.fore != value;
    d->m_materials.fore = value;
    d->rebuild();
    if (changed)
        emit foreMaterialChanged();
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
    emit materialShadowModeChanged(value);
}

void TOrvikLiquidIndicator::setMaterialMode(TOVMaterialMode value)
{
    Q_D(TOrvikLiquidIndicator);
    if (d->storeAndRebuild(d->m_settings.MaterialMode, value))
        emit materialModeChanged(value);
}

void TOrvikLiquidIndicator::setForeMaterialMode(TOVMaterialMode value)
{
    Q_D(TOrvikLiquidIndicator);
    if (d->storeAndRebuild(d->m_settings.ForeMaterialMode, value))
        emit foreMaterialModeChanged(value);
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
    m_drawnMaterialKey.reset();
}

void TOrvikLiquidIndicatorPrivate::rebuild()
{
    Q_Q(TOrvikLiquidIndicator);
    // A see-through back material's shades follow BackColor, which a setter,
    // a scheme or the palette may have changed since they were taken.
    if (shadesNeedRebuilding(m_drawnMaterials, backdrop()))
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
    // Never merged: each post leads to one rebuild. Until it is delivered, a
    // paint, grab() or render() rebuilds first.
    m_rebuildPosted = true;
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

void TOrvikLiquidIndicatorPrivate::moveToBoundingSize()
{
    Q_Q(TOrvikLiquidIndicator);
    const QSize bounds = widgetBoundingSize(m_settings);
    // The area the control covered so far, in the parent's coordinates.
    QRegion oldArea = q->mask().isEmpty() ? QRegion(q->rect()) : q->mask();
    oldArea.translate(q->pos());
    q->setGeometry(q->x(), q->y(), bounds.width(), bounds.height());
    UpdateWindowShape();
    if (QWidget* holder = q->parentWidget())
        holder->update(oldArea);
}

void TOrvikLiquidIndicatorPrivate::resizeSequence()
{
    Q_Q(TOrvikLiquidIndicator);
    moveToBoundingSize();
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
    // A control polished (shown, grabbed, rendered, adjusted or at the first
    // turn of the event loop) before anyone ended its loading ends it now,
    // as a form reader does once it has read the form.
    if (event->type() == QEvent::Polish)
        d->endLoading();
    const bool handled = QWidget::event(event);
    // Put into a holder (by setParent() or a layout's addWidget()), the
    // control's window shape is made for it; taken out, it has none.
    if (event->type() == QEvent::ParentChange) {
        if (parentWidget()) {
            d->UpdateWindowShape();
        } else {
            clearMask();
            d->m_windowShape.reset();
        }
    }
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
    // Upright the indicator follows the control; on its side, with its sides
    // swapped; an empty control still holds a display of at least 1 x 1 pixel.
    if (const std::optional<QSize> upright = uprightIndicatorSize(size(), settings.IndicatorAngle)) {
        const int oldReportedWidth = IndicatorWidth();
        const int oldReportedHeight = IndicatorHeight();
        const bool level = postureAt(settings.IndicatorAngle) == Posture::Level;
        settings.IndicatorWidth = upright->width();
        settings.IndicatorHeight = upright->height();
        // A holder that sizes the control itself asks for this size; a
        // layout's sizing leaves the size hint where the properties put it.
        if (!testAttribute(Qt::WA_LaidOut)) {
            d->m_askedWidth = settings.IndicatorWidth;
            d->m_askedHeight = settings.IndicatorHeight;
        }
        d->UpdateWindowShape();
        if (level)
            d->postRebuild();
        else
            d->rebuild();
        if (IndicatorWidth() != oldReportedWidth)
            emit indicatorWidthChanged(IndicatorWidth());
        if (IndicatorHeight() != oldReportedHeight)
            emit indicatorHeightChanged(IndicatorHeight());
    } else {
        // Any other angle: the control returns to the indicator's bounding
        // size, with its shape made for that size (a layout or a holder may
        // have sized it before the shape was last made).
        d->moveToBoundingSize();
        if (QWidget* holder = parentWidget())
            holder->update();
        d->postRebuild();
    }
}

void TOrvikLiquidIndicatorPrivate::followSizeRules()
{
    Q_Q(TOrvikLiquidIndicator);
    // Upright, the hint is preferred: a layout may grow the display or shrink
    // it down to minimumSizeHint().
    const QSizePolicy::Policy policy =
        postureAt(m_settings.IndicatorAngle) == Posture::Turned ? QSizePolicy::Fixed : QSizePolicy::Preferred;
    q->setSizePolicy(policy, policy);
    q->updateGeometry();
}

void TOrvikLiquidIndicatorPrivate::announceColors(const IndicatorSettings& before)
{
    Q_Q(TOrvikLiquidIndicator);
    if (m_settings.BackColor != before.BackColor) {
        emit q->backColorChanged(m_settings.BackColor);
        emit q->backgroundColorChanged(q->backgroundColor());
    }
    if (m_settings.BevelColor != before.BevelColor) {
        emit q->bevelColorChanged(m_settings.BevelColor);
        emit q->frameColorChanged(q->frameColor());
    }
    if (m_settings.NumberBackColor != before.NumberBackColor) {
        emit q->numberBackColorChanged(m_settings.NumberBackColor);
        emit q->unlitSegmentColorChanged(q->unlitSegmentColor());
    }
    if (m_settings.NumberForeColor != before.NumberForeColor) {
        emit q->numberForeColorChanged(m_settings.NumberForeColor);
        emit q->segmentColorChanged(q->segmentColor());
    }
    if (m_settings.NumberForeColor1 != before.NumberForeColor1) {
        emit q->numberForeColor1Changed(m_settings.NumberForeColor1);
        emit q->hoverSegmentColorChanged(q->hoverSegmentColor());
    }
}

QSize TOrvikLiquidIndicator::sizeHint() const
{
    Q_D(const TOrvikLiquidIndicator);
    // Turned, the control always holds the bounding size of the indicator it
    // has; upright, the indicator asked for.
    if (postureAt(d->m_settings.IndicatorAngle) == Posture::Turned)
        return widgetBoundingSize(d->m_settings);
    return boundingSize(d->m_askedWidth, d->m_askedHeight, d->m_settings.IndicatorAngle)
        .boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

QSize TOrvikLiquidIndicator::minimumSizeHint() const
{
    return minimumControlSize(d_func()->m_settings, sizeHint());
}

void TOrvikLiquidIndicator::display(const QString& text)
{
    setIndicatorstring(text);
}

void TOrvikLiquidIndicator::display(int number)
{
    const QString text = QString::number(number);
    if (fitsCells(IndicatorKind(), text, SignNumber()))
        setIndicatorstring(text);
    else
        emit overflow();
}

void TOrvikLiquidIndicator::display(double number)
{
    if (const std::optional<QString> text = numberText(number, IndicatorKind(), SignNumber()))
        setIndicatorstring(*text);
    else
        emit overflow();
}

QColor TOrvikLiquidIndicator::frameColor() const
{
    return fromColorRef(BevelColor(), palette());
}

QColor TOrvikLiquidIndicator::backgroundColor() const
{
    return fromColorRef(BackColor(), palette());
}

QColor TOrvikLiquidIndicator::segmentColor() const
{
    return fromColorRef(NumberForeColor(), palette());
}

QColor TOrvikLiquidIndicator::hoverSegmentColor() const
{
    return fromColorRef(NumberForeColor1(), palette());
}

QColor TOrvikLiquidIndicator::unlitSegmentColor() const
{
    return fromColorRef(NumberBackColor(), palette());
}

void TOrvikLiquidIndicator::setFrameColor(const QColor& color)
{
    if (drawableColor(color, "setFrameColor"))
        setBevelColor(toColorRef(color));
}

void TOrvikLiquidIndicator::setBackgroundColor(const QColor& color)
{
    if (drawableColor(color, "setBackgroundColor"))
        setBackColor(toColorRef(color));
}

void TOrvikLiquidIndicator::setSegmentColor(const QColor& color)
{
    if (drawableColor(color, "setSegmentColor"))
        setNumberForeColor(toColorRef(color));
}

void TOrvikLiquidIndicator::setHoverSegmentColor(const QColor& color)
{
    if (drawableColor(color, "setHoverSegmentColor"))
        setNumberForeColor1(toColorRef(color));
}

void TOrvikLiquidIndicator::setUnlitSegmentColor(const QColor& color)
{
    if (drawableColor(color, "setUnlitSegmentColor"))
        setNumberBackColor(toColorRef(color));
}

void TOrvikLiquidIndicator::enterEvent(QEnterEvent* event)
{
    Q_D(TOrvikLiquidIndicator);
    d->m_moused = true;
    d->postRebuild();
    QWidget::enterEvent(event);
    if (d->m_onMouseEnter)
        d->m_onMouseEnter(this);
    emit mouseEntered();
}

void TOrvikLiquidIndicator::leaveEvent(QEvent* event)
{
    Q_D(TOrvikLiquidIndicator);
    d->m_moused = false;
    d->postRebuild();
    QWidget::leaveEvent(event);
    if (d->m_onMouseLeave)
        d->m_onMouseLeave(this);
    emit mouseExited();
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
