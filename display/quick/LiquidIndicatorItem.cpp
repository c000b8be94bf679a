// The Qt Quick item: its properties over the shared rules, its picture from
// the engine and the one texture node that shows it.
#include "display/quick/LiquidIndicatorItem.h"

#include "display/engine/Angle.h"
#include "display/engine/Color.h"
#include "display/engine/ColorSchemes.h"
#include "display/engine/DeviceScaling.h"
#include "display/engine/IndicatorRules.h"
#include "display/engine/SystemColors.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QPalette>
#include <QQmlContext>
#include <QQmlInfo>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtMath>

namespace orvik {

namespace {

// Each picture the engine draws for an item, with its size and ratio: off
// unless enabled (QT_LOGGING_RULES="orvik.liquidindicator.picture.debug=true"),
// to see when an item draws.
Q_LOGGING_CATEGORY(lcPicture, "orvik.liquidindicator.picture", QtWarningMsg)

// The system colours as the widget resolves them without a palette of its
// own: from the application's palette.
SystemColors currentSystemColors()
{
    // Read anew at each call, so a colour getter or a picture uses the palette of that moment and
    // not one kept from creation.
    return systemColorsFromPalette(QGuiApplication::palette());
}

} // namespace

LiquidIndicatorItem::LiquidIndicatorItem(QQuickItem* parent) : QQuickItem(parent)
{
    // Without this flag Qt Quick never calls updatePaintNode, and update() has no effect.
    setFlag(ItemHasContents, true);
    setAcceptHoverEvents(true);
    // Gives the item an implicit size from the default settings, before any property is set.
    followSizeRules();
}

LiquidIndicatorItem::~LiquidIndicatorItem() = default;

void LiquidIndicatorItem::classBegin()
{
    QQuickItem::classBegin();
    m_loading = true;
    // The QML engine calls this before it assigns the file's properties, so the copy holds the
    // settings as they were before the file touched them. componentComplete needs it to tell which
    // colours the file set.
    m_createdFrom = m_settings;
}

void LiquidIndicatorItem::componentComplete()
{
    QQuickItem::componentComplete();
    m_loading = false;
    // QML sets a file's properties in an order of its own: a scheme chosen
    // in the file takes each colour the file does not set, as if it had been
    // chosen first.
    if (m_createdFrom && std::exchange(m_schemeChosenWhileLoading, false)) {
        // Taken before the scheme is applied, so that only the colours it really moves are
        // announced.
        const IndicatorSettings before = m_settings;
        applyRecordedScheme(m_settings, *m_createdFrom);
        announceColors(before);
        redraw();
    }
    // What assistive technology reads: static text whose name is what the
    // cells show, as the widget tells it. Qt Quick exposes an item through
    // its Accessible attached properties, which a file that imports QtQuick
    // (where they live) can reach by name.
    if (QQmlContext* context = qmlContext(this)) {
        QQmlProperty role(this, QStringLiteral("Accessible.role"), context);
        // The property is valid only if the file's context can resolve the name; otherwise the
        // write is skipped.
        if (role.isValid())
            role.write(QAccessible::StaticText);
        // Kept so that setText can pass on later texts without a new lookup. Until this point it
        // is invalid and setText skips it, which is why the current text is written here.
        m_accessibleName = QQmlProperty(this, QStringLiteral("Accessible.name"), context);
        if (m_accessibleName.isValid())
            m_accessibleName.write(m_settings.IndicatorString);
    }
}

// The common path of the plain setters. An equal value ends here without a picture or a signal,
// which also stops bindings that feed each other. The field is stored before the signal goes out,
// so a handler already reads the new value.
template <typename T, typename U>
void LiquidIndicatorItem::store(T& field, U value, void (LiquidIndicatorItem::*changed)())
{
    if (!storeChanged(field, value))
        return;
    redraw();
    emit(this->*changed)();
}

// Only marks the picture stale and asks for a frame; the drawing happens in updatePaintNode.
// Several properties changed before that frame therefore cost one picture.
void LiquidIndicatorItem::redraw()
{
    m_pictureStale = true;
    update();
}

// Works from m_angle and the two indicator sizes, so a setter has to store its value before
// calling this. It sets the implicit size only: a width or height given to the item explicitly
// still holds.
void LiquidIndicatorItem::followSizeRules()
{
    const QSize bounds =
        controlBoundingSize(m_settings.IndicatorWidth, m_settings.IndicatorHeight, angleTenths(m_angle));
    setImplicitSize(bounds.width(), bounds.height());
}

void LiquidIndicatorItem::setText(const QString& text)
{
    // Written out instead of going through store, so that the accessible name is already up to
    // date when textChanged is emitted.
    if (!storeChanged(m_settings.IndicatorString, text))
        return;
    redraw();
    if (m_accessibleName.isValid())
        m_accessibleName.write(text);
    emit textChanged();
}

void LiquidIndicatorItem::setCells(int cells)
{
    // A count below the least is dropped silently: the old value stays and no signal is sent.
    if (cells >= kLeastCount)
        store(m_settings.SignNumber, cells, &LiquidIndicatorItem::cellsChanged);
}

void LiquidIndicatorItem::setIndicatorWidth(int width)
{
    if (!storeCount(m_settings.IndicatorWidth, width))
        return;
    // Comes before the signal, so that a handler reads an implicit size that matches the new
    // width.
    followSizeRules();
    redraw();
    emit indicatorWidthChanged();
}

void LiquidIndicatorItem::setIndicatorHeight(int height)
{
    if (!storeCount(m_settings.IndicatorHeight, height))
        return;
    followSizeRules();
    redraw();
    emit indicatorHeightChanged();
}

void LiquidIndicatorItem::setKind(Kind kind)
{
    store(m_settings.IndicatorKind, kind, &LiquidIndicatorItem::kindChanged);
}

void LiquidIndicatorItem::setAngle(qreal degrees)
{
    // NaN differs from itself, so without the second test a binding that keeps giving NaN would
    // signal a change each time.
    if (m_angle == degrees || (qIsNaN(m_angle) && qIsNaN(degrees)))
        return;
    m_angle = degrees;
    // The angle is kept twice: in degrees as given, for the property, and in tenths, for the
    // drawing. Going from 45.01 to 45.02 changes the property and emits angleChanged, but the
    // tenths stay the same and nothing is redrawn.
    if (storeChanged(m_settings.IndicatorAngle, angleTenths(degrees))) {
        followSizeRules();
        redraw();
    }
    emit angleChanged();
}

void LiquidIndicatorItem::setGap(int gap)
{
    store(m_settings.IndicatorGap, gap, &LiquidIndicatorItem::gapChanged);
}

void LiquidIndicatorItem::setInnerBevel(Bevel bevel)
{
    store(m_settings.InnerBevel, bevel, &LiquidIndicatorItem::innerBevelChanged);
}

void LiquidIndicatorItem::setOuterBevel(Bevel bevel)
{
    store(m_settings.OuterBevel, bevel, &LiquidIndicatorItem::outerBevelChanged);
}

void LiquidIndicatorItem::setInnerBevelWidth(int width)
{
    if (width >= kLeastCount)
        store(m_settings.InnerBevelWidth, width, &LiquidIndicatorItem::innerBevelWidthChanged);
}

void LiquidIndicatorItem::setOuterBevelWidth(int width)
{
    if (width >= kLeastCount)
        store(m_settings.OuterBevelWidth, width, &LiquidIndicatorItem::outerBevelWidthChanged);
}

void LiquidIndicatorItem::setColorScheme(ColorScheme scheme)
{
    // The copy lets the scheme and each colour be compared afterwards, so choosing the current
    // scheme again does not emit colorSchemeChanged.
    const IndicatorSettings before = m_settings;
    if (m_loading) {
        // Applied when creation ends, to the colours not set in the meantime.
        m_settings.ColorScheme = static_cast<TOVColorScheme>(scheme);
        m_schemeChosenWhileLoading = true;
    } else {
        chooseColorScheme(m_settings, static_cast<TOVColorScheme>(scheme));
        redraw();
    }
    if (before.ColorScheme != m_settings.ColorScheme)
        emit colorSchemeChanged();
    // While loading, only the scheme has been stored here, so the colour signals wait for
    // componentComplete.
    announceColors(before);
}

// Compares the stored values, not the colours they resolve to: going from a system colour to the
// very RGB it stands for still counts as a change.
void LiquidIndicatorItem::announceColors(const IndicatorSettings& before)
{
    if (m_settings.BackColor != before.BackColor)
        emit backgroundColorChanged();
    if (m_settings.BevelColor != before.BevelColor)
        emit frameColorChanged();
    if (m_settings.NumberForeColor != before.NumberForeColor)
        emit segmentColorChanged();
    if (m_settings.NumberForeColor1 != before.NumberForeColor1)
        emit hoverSegmentColorChanged();
    if (m_settings.NumberBackColor != before.NumberBackColor)
        emit unlitSegmentColorChanged();
}

QColor LiquidIndicatorItem::backgroundColor() const
{
    // The field may hold a system colour, so it is resolved at each read, as in the other colour
    // getters; the result can change with the palette although the property was not set.
    return toQColor(resolveColor(m_settings.BackColor, currentSystemColors()));
}

QColor LiquidIndicatorItem::frameColor() const
{
    return toQColor(resolveColor(m_settings.BevelColor, currentSystemColors()));
}

QColor LiquidIndicatorItem::segmentColor() const
{
    return toQColor(resolveColor(m_settings.NumberForeColor, currentSystemColors()));
}

QColor LiquidIndicatorItem::hoverSegmentColor() const
{
    return toQColor(resolveColor(m_settings.NumberForeColor1, currentSystemColors()));
}

QColor LiquidIndicatorItem::unlitSegmentColor() const
{
    return toQColor(resolveColor(m_settings.NumberBackColor, currentSystemColors()));
}

// A refused colour leaves the field as it was and sends no signal, only a warning that names the
// property in setter. An accepted one is stored as plain RGB, so from then on it no longer follows
// the palette.
void LiquidIndicatorItem::setColor(Color& field, const QColor& color, const char* setter,
                                   void (LiquidIndicatorItem::*changed)())
{
    if (!isDrawableColor(color)) {
        qmlWarning(this) << "LiquidIndicator." << setter << ": "
                         << (color.isValid() ? "a see-through" : "an invalid")
                         << " colour refused; the display draws opaque colours only";
        return;
    }
    store(field, fromQRgb(color.rgb()), changed);
}

void LiquidIndicatorItem::setBackgroundColor(const QColor& color)
{
    setColor(m_settings.BackColor, color, "backgroundColor", &LiquidIndicatorItem::backgroundColorChanged);
}

void LiquidIndicatorItem::setFrameColor(const QColor& color)
{
    setColor(m_settings.BevelColor, color, "frameColor", &LiquidIndicatorItem::frameColorChanged);
}

void LiquidIndicatorItem::setSegmentColor(const QColor& color)
{
    setColor(m_settings.NumberForeColor, color, "segmentColor", &LiquidIndicatorItem::segmentColorChanged);
}

void LiquidIndicatorItem::setHoverSegmentColor(const QColor& color)
{
    setColor(m_settings.NumberForeColor1, color, "hoverSegmentColor",
             &LiquidIndicatorItem::hoverSegmentColorChanged);
}

void LiquidIndicatorItem::setUnlitSegmentColor(const QColor& color)
{
    setColor(m_settings.NumberBackColor, color, "unlitSegmentColor",
             &LiquidIndicatorItem::unlitSegmentColorChanged);
}

void LiquidIndicatorItem::setStyle(Style style)
{
    store(m_settings.IndicatorStyle, style, &LiquidIndicatorItem::styleChanged);
}

void LiquidIndicatorItem::setTransparentMode(TransparentMode mode)
{
    store(m_settings.TransparentMode, mode, &LiquidIndicatorItem::transparentModeChanged);
}

void LiquidIndicatorItem::setMouseAction(MouseAction action)
{
    store(m_settings.MouseAction, action, &LiquidIndicatorItem::mouseActionChanged);
}

// Gives a null image, meaning no material, for an empty address, an unsupported scheme or a failed
// read; the last two also warn. The file is read at once, on the calling thread.
QImage LiquidIndicatorItem::readMaterial(const QUrl& url) const
{
    if (url.isEmpty())
        return {};
    const QQmlContext* context = qmlContext(this);
    // A relative address is resolved against the QML file that creates the item; without a context
    // it is used as it stands.
    const QUrl resolved = context ? context->resolvedUrl(url) : url;
    QString path;
    if (resolved.isLocalFile())
        path = resolved.toLocalFile();
    else if (resolved.scheme() == u"qrc")
        path = u':' + resolved.path();
    if (path.isEmpty()) {
        qmlWarning(this) << "LiquidIndicator: a material is read from a file or a Qt resource, not from "
                         << resolved.toString();
        return {};
    }
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        qmlWarning(this) << "LiquidIndicator: cannot read the material " << path << ": "
                         << reader.errorString();
    return image;
}

void LiquidIndicatorItem::setBackMaterial(const QUrl& url)
{
    // The address alone is compared, so setting the same one again does not reread a file that has
    // changed.
    if (url == m_backMaterialUrl)
        return;
    m_backMaterialUrl = url;
    m_materials.back = readMaterial(url);
    // Drops the key of the derived materials, so that the next picture derives them from the new
    // image. The address is kept even if the read failed.
    m_drawnMaterialKey.reset();
    redraw();
    emit backMaterialChanged();
}

void LiquidIndicatorItem::setForeMaterial(const QUrl& url)
{
    if (url == m_foreMaterialUrl)
        return;
    m_foreMaterialUrl = url;
    m_materials.fore = readMaterial(url);
    m_drawnMaterialKey.reset();
    redraw();
    emit foreMaterialChanged();
}

void LiquidIndicatorItem::setMaterialShadowMode(MaterialShadowMode mode)
{
    // Does not go through store, because the derived materials have to be dropped as well before
    // the redraw.
    if (!storeChanged(m_settings.MaterialShadowMode, mode))
        return;
    m_drawnMaterialKey.reset();
    redraw();
    emit materialShadowModeChanged();
}

void LiquidIndicatorItem::setBackMaterialMode(MaterialMode mode)
{
    store(m_settings.MaterialMode, mode, &LiquidIndicatorItem::backMaterialModeChanged);
}

void LiquidIndicatorItem::setForeMaterialMode(MaterialMode mode)
{
    store(m_settings.ForeMaterialMode, mode, &LiquidIndicatorItem::foreMaterialModeChanged);
}

void LiquidIndicatorItem::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    // The hovered look changes only what mouseAction names.
    if (m_settings.MouseAction != maNone)
        redraw();
    emit hoveredChanged();
}

void LiquidIndicatorItem::hoverEnterEvent(QHoverEvent* event)
{
    setHovered(true);
    // Left unaccepted, so that the hover is not used up here and items beneath can react to it
    // too.
    event->ignore();
}

void LiquidIndicatorItem::hoverLeaveEvent(QHoverEvent* event)
{
    setHovered(false);
    event->ignore();
}

QSize LiquidIndicatorItem::logicalSize() const
{
    // Rounds to whole logical pixels: a width of 100.4 counts as 100. geometryChange and
    // updatePaintNode both compare this size, so smaller changes draw nothing.
    return QSize(qRound(width()), qRound(height()));
}

void LiquidIndicatorItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move needs no frame from here. The stale flag is not needed either, since
    // updatePaintNode compares the sizes itself.
    if (logicalSize() != m_drawnSize)
        update();
}

void LiquidIndicatorItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // A new window, or the window's screen rescaled, may change the ratio;
    // the frame draws the picture anew only if it did.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        update();
}

QImage LiquidIndicatorItem::picture(QSize logicalSize, double ratio) const
{
    // Upright, the display follows the item's size (sides swapped at 90 and
    // 270 degrees); turned, it keeps its own and is centred in the item.
    IndicatorSettings drawn = m_settings;
    if (const std::optional<QSize> upright = uprightIndicatorSize(logicalSize, drawn.IndicatorAngle)) {
        // Written to the copy only, so the width and height properties keep what was set.
        drawn.IndicatorWidth = upright->width();
        drawn.IndicatorHeight = upright->height();
    }
    const SystemColors colors = currentSystemColors();
    const Color backdrop = resolveColor(drawn.BackColor, colors);
    const DrawnMaterialKey key = drawnMaterialKey(m_materials, drawn, logicalSize, ratio);
    // Deriving the materials is repeated only when their inputs change. An empty
    // m_drawnMaterialKey equals no key, so a setter's reset forces it; the second test catches a
    // backdrop whose colour has moved, for example with the palette.
    if (key != m_drawnMaterialKey || shadesNeedRebuilding(m_drawnMaterials, backdrop)) {
        m_drawnMaterials = drawnMaterials(m_materials, drawn, backdrop, logicalSize, ratio);
        m_drawnMaterialKey = key;
    }
    const IndicatorSettings scaled = scaledSettings(drawn, ratio);
    const QSize device = deviceSize(logicalSize, ratio);
    // Switches between the two drawings, 0 to 1 and back. The canvas returned last shares its
    // pixels with the image handed to the texture, so drawing into the other one avoids writing to
    // pixels that may still be in use.
    m_lastDrawing ^= 1;
    IndicatorDrawing& drawing = m_drawings[m_lastDrawing];
    rebuildIndicatorInto(drawing, scaled, m_drawnMaterials, m_hovered, device, colors);
    // Where the widget shows its holder, the item is see-through: outside the
    // turned display (the widget's window shape) and, in the see-through
    // modes, outside the parts drawn (its clip region).
    QRegion shown(QRect(QPoint(), device));
    if (postureAt(drawn.IndicatorAngle) == Posture::Turned)
        shown = windowShapeRegion(scaled, device);
    if (drawing.clip)
        shown &= *drawing.clip;
    // Nothing is cut away, so the canvas goes out as it is, without a second image.
    if (shown == QRegion(QRect(QPoint(), device)))
        return drawing.canvas;
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and those outside the clip are not painted below.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setClipRegion(shown);
    painter.drawImage(0, 0, drawing.canvas);
    return image;
}

QSGNode* LiquidIndicatorItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    // The scene graph hands back the node returned last time, so it is either null or the image
    // node made here. The GUI thread is blocked during this call, so the item's members can be
    // used without a lock.
    auto* node = static_cast<QSGImageNode*>(old);
    const QSize size = logicalSize();
    const double ratio = window()->effectiveDevicePixelRatio();
    if (size.isEmpty() || !canvasFits(deviceSize(size, ratio))) {
        // Whoever returns null has to delete the old node. The cleared size differs from any real
        // one, so the next usable geometry asks for a frame.
        delete node;
        m_drawnSize = QSize();
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        // The node then deletes its texture when a new one replaces it; otherwise each picture
        // would leave one behind.
        node->setOwnsTexture(true);
        // The picture is drawn at device resolution, so smoothing could only blur it.
        node->setFiltering(QSGTexture::Nearest);
        // A fresh node has no texture yet, so a picture is needed even if size and ratio are those
        // of the last one.
        m_pictureStale = true;
    }
    if (m_pictureStale || size != m_drawnSize || ratio != m_drawnRatio) {
        qCDebug(lcPicture) << "picture of" << size << "at ratio" << ratio;
        const QImage image = picture(size, ratio);
        node->setTexture(window()->createTextureFromImage(image));
        m_pictureStale = false;
        m_drawnSize = size;
        m_drawnRatio = ratio;
    }
    // The rectangle is in logical pixels while the texture is in device pixels: at ratio 2, an
    // item of 120 by 40 shows a picture of 240 by 80.
    node->setRect(QRectF(QPointF(), size));
    return node;
}

} // namespace orvik
