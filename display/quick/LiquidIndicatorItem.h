// LiquidIndicator: the segment display as a Qt Quick item, the type of the
// QML module Orvik.LiquidIndicator. Its properties are the widget's in QML's
// style; the engine draws its picture, which reaches the scene graph as one
// texture, drawn again only when a property, the item's size or its device
// pixel ratio changes.
#pragma once

#include "display/engine/DeviceScaling.h"
#include "display/engine/IndicatorTypes.h"
#include "display/engine/Materials.h"
#include "display/engine/RebuildIndicator.h"

#include <QColor>
#include <QQmlProperty>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace orvik {

class LiquidIndicatorItem : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LiquidIndicator)

    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int cells READ cells WRITE setCells NOTIFY cellsChanged)
    Q_PROPERTY(int indicatorWidth READ indicatorWidth WRITE setIndicatorWidth NOTIFY indicatorWidthChanged)
    Q_PROPERTY(
        int indicatorHeight READ indicatorHeight WRITE setIndicatorHeight NOTIFY indicatorHeightChanged)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(qreal angle READ angle WRITE setAngle NOTIFY angleChanged)
    Q_PROPERTY(int gap READ gap WRITE setGap NOTIFY gapChanged)
    Q_PROPERTY(Bevel innerBevel READ innerBevel WRITE setInnerBevel NOTIFY innerBevelChanged)
    Q_PROPERTY(Bevel outerBevel READ outerBevel WRITE setOuterBevel NOTIFY outerBevelChanged)
    Q_PROPERTY(
        int innerBevelWidth READ innerBevelWidth WRITE setInnerBevelWidth NOTIFY innerBevelWidthChanged)
    Q_PROPERTY(
        int outerBevelWidth READ outerBevelWidth WRITE setOuterBevelWidth NOTIFY outerBevelWidthChanged)
    Q_PROPERTY(ColorScheme colorScheme READ colorScheme WRITE setColorScheme NOTIFY colorSchemeChanged)
    Q_PROPERTY(
        QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(QColor frameColor READ frameColor WRITE setFrameColor NOTIFY frameColorChanged)
    Q_PROPERTY(QColor segmentColor READ segmentColor WRITE setSegmentColor NOTIFY segmentColorChanged)
    Q_PROPERTY(QColor hoverSegmentColor READ hoverSegmentColor WRITE setHoverSegmentColor NOTIFY
                   hoverSegmentColorChanged)
    Q_PROPERTY(QColor unlitSegmentColor READ unlitSegmentColor WRITE setUnlitSegmentColor NOTIFY
                   unlitSegmentColorChanged)
    Q_PROPERTY(Style style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(TransparentMode transparentMode READ transparentMode WRITE setTransparentMode NOTIFY
                   transparentModeChanged)
    Q_PROPERTY(MouseAction mouseAction READ mouseAction WRITE setMouseAction NOTIFY mouseActionChanged)
    Q_PROPERTY(QUrl backMaterial READ backMaterial WRITE setBackMaterial NOTIFY backMaterialChanged)
    Q_PROPERTY(QUrl foreMaterial READ foreMaterial WRITE setForeMaterial NOTIFY foreMaterialChanged)
    Q_PROPERTY(MaterialShadowMode materialShadowMode READ materialShadowMode WRITE setMaterialShadowMode
                   NOTIFY materialShadowModeChanged)
    Q_PROPERTY(MaterialMode backMaterialMode READ backMaterialMode WRITE setBackMaterialMode NOTIFY
                   backMaterialModeChanged)
    Q_PROPERTY(MaterialMode foreMaterialMode READ foreMaterialMode WRITE setForeMaterialMode NOTIFY
                   foreMaterialModeChanged)
    Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged)

public:
    // The widget's enumerations under names in QML's style, with the same
    // values in the same order. QML reads every value of every enumeration as
    // LiquidIndicator.Name, so no two share a name.
    enum Kind
    {
        SevenSegment = ik7segment,
        Matrix5x7 = ik5x7matrix,
        NineSegment = ik9segment
    };
    Q_ENUM(Kind)
    enum Bevel
    {
        Raised = bkUP,
        Sunken = bkDown,
        NoBevel = bkNone
    };
    Q_ENUM(Bevel)
    enum Style
    {
        Thin = isThin,
        Normal = isNormal,
        Thick = isThick
    };
    Q_ENUM(Style)
    enum MouseAction
    {
        NoHoverAction = maNone,
        HoverColor = maColor,
        HoverWidth = maWidth,
        HoverColorAndWidth = maBoth
    };
    Q_ENUM(MouseAction)
    enum TransparentMode
    {
        Opaque = tmNone,
        TransparentBackground = tmBackOnly,
        TransparentAllButSegments = tmAll
    };
    Q_ENUM(TransparentMode)
    enum ColorScheme
    {
        Silver = csSilver,
        InvertedSilver = csInvSilver,
        White = csWhite,
        Black = csBlack,
        Plasma = csPlasma,
        InvertedPlasma = csInvPlasma,
        Vorn = csVORN
    };
    Q_ENUM(ColorScheme)
    enum MaterialShadowMode
    {
        DarkShadow = msmDark,
        LightShadow = msmLight,
        NoShadow = msmNone
    };
    Q_ENUM(MaterialShadowMode)
    enum MaterialMode
    {
        Stretch = mmStretch,
        Tile = mmTile
    };
    Q_ENUM(MaterialMode)

    explicit LiquidIndicatorItem(QQuickItem* parent = nullptr);
    ~LiquidIndicatorItem() override;

    QString text() const { return m_settings.IndicatorString; }
    int cells() const { return m_settings.SignNumber; }
    // The display's size before turning, the base of the implicit size; at
    // 0, 90, 180 and 270 degrees the display follows the item's size instead.
    int indicatorWidth() const { return m_settings.IndicatorWidth; }
    int indicatorHeight() const { return m_settings.IndicatorHeight; }
    Kind kind() const { return static_cast<Kind>(m_settings.IndicatorKind); }
    // Degrees, positive counter-clockwise; drawn to the nearest tenth.
    qreal angle() const { return m_angle; }
    int gap() const { return m_settings.IndicatorGap; }
    Bevel innerBevel() const { return static_cast<Bevel>(m_settings.InnerBevel); }
    Bevel outerBevel() const { return static_cast<Bevel>(m_settings.OuterBevel); }
    int innerBevelWidth() const { return m_settings.InnerBevelWidth; }
    int outerBevelWidth() const { return m_settings.OuterBevelWidth; }
    ColorScheme colorScheme() const { return static_cast<ColorScheme>(m_settings.ColorScheme); }
    QColor backgroundColor() const;
    QColor frameColor() const;
    QColor segmentColor() const;
    QColor hoverSegmentColor() const;
    QColor unlitSegmentColor() const;
    Style style() const { return static_cast<Style>(m_settings.IndicatorStyle); }
    TransparentMode transparentMode() const
    {
        return static_cast<TransparentMode>(m_settings.TransparentMode);
    }
    MouseAction mouseAction() const { return static_cast<MouseAction>(m_settings.MouseAction); }
    QUrl backMaterial() const { return m_backMaterialUrl; }
    QUrl foreMaterial() const { return m_foreMaterialUrl; }
    MaterialShadowMode materialShadowMode() const
    {
        return static_cast<MaterialShadowMode>(m_settings.MaterialShadowMode);
    }
    MaterialMode backMaterialMode() const { return static_cast<MaterialMode>(m_settings.MaterialMode); }
    MaterialMode foreMaterialMode() const { return static_cast<MaterialMode>(m_settings.ForeMaterialMode); }
    bool hovered() const { return m_hovered; }

    void setText(const QString& text);
    void setCells(int cells);
    void setIndicatorWidth(int width);
    void setIndicatorHeight(int height);
    void setKind(Kind kind);
    void setAngle(qreal degrees);
    void setGap(int gap);
    void setInnerBevel(Bevel bevel);
    void setOuterBevel(Bevel bevel);
    void setInnerBevelWidth(int width);
    void setOuterBevelWidth(int width);
    // Replaces the five colours by the scheme's; always acts, also on the
    // scheme held. Set while the item is being created (in a QML file) it is
    // applied when creation ends, to the colours the file does not set,
    // whatever their order in the file.
    void setColorScheme(ColorScheme scheme);
    // The colours refuse an invalid or see-through colour with a warning.
    void setBackgroundColor(const QColor& color);
    void setFrameColor(const QColor& color);
    void setSegmentColor(const QColor& color);
    void setHoverSegmentColor(const QColor& color);
    void setUnlitSegmentColor(const QColor& color);
    void setStyle(Style style);
    void setTransparentMode(TransparentMode mode);
    void setMouseAction(MouseAction action);
    // A material is read from a local file or a Qt resource (qrc:), a
    // relative address from beside the QML file; an empty address removes it.
    void setBackMaterial(const QUrl& url);
    void setForeMaterial(const QUrl& url);
    void setMaterialShadowMode(MaterialShadowMode mode);
    void setBackMaterialMode(MaterialMode mode);
    void setForeMaterialMode(MaterialMode mode);

    // The settings the display is drawn with (the indicator size as asked),
    // and the picture for an item of logicalSize at ratio, in device pixels:
    // see-through (alpha 0) where the widget shows its holder.
    const IndicatorSettings& settings() const { return m_settings; }
    QImage picture(QSize logicalSize, double ratio) const;

Q_SIGNALS:
    void textChanged();
    void cellsChanged();
    void indicatorWidthChanged();
    void indicatorHeightChanged();
    void kindChanged();
    void angleChanged();
    void gapChanged();
    void innerBevelChanged();
    void outerBevelChanged();
    void innerBevelWidthChanged();
    void outerBevelWidthChanged();
    void colorSchemeChanged();
    void backgroundColorChanged();
    void frameColorChanged();
    void segmentColorChanged();
    void hoverSegmentColorChanged();
    void unlitSegmentColorChanged();
    void styleChanged();
    void transparentModeChanged();
    void mouseActionChanged();
    void backMaterialChanged();
    void foreMaterialChanged();
    void materialShadowModeChanged();
    void backMaterialModeChanged();
    void foreMaterialModeChanged();
    void hoveredChanged();

protected:
    void classBegin() override;
    void componentComplete() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    // The picture is out of date: drawn again at the next frame.
    void redraw();
    // Stores value unless equal, then redraws and emits changed.
    template <typename T, typename U> void store(T& field, U value, void (LiquidIndicatorItem::*changed)());
    void followSizeRules();
    void setColor(Color& field, const QColor& color, const char* setter,
                  void (LiquidIndicatorItem::*changed)());
    void announceColors(const IndicatorSettings& before);
    QImage readMaterial(const QUrl& url) const;
    void setHovered(bool hovered);
    QSize logicalSize() const;

    IndicatorSettings m_settings;
    qreal m_angle = 0;
    MaterialSet m_materials;
    QUrl m_backMaterialUrl;
    QUrl m_foreMaterialUrl;
    bool m_hovered = false;
    bool m_loading = false;
    // The settings when creation began, and whether a scheme was chosen
    // during it.
    std::optional<IndicatorSettings> m_createdFrom;
    bool m_schemeChosenWhileLoading = false;
    // What the texture shows was drawn for these; the picture is drawn
    // again when one differs, and never otherwise.
    bool m_pictureStale = true;
    QSize m_drawnSize;
    double m_drawnRatio = 0;
    // The engine's drawings and the materials as drawn, kept between frames.
    // The texture shown shares the last drawing's picture until the next one
    // replaces it: drawing into the other one by turns reuses its memory
    // instead of copying the shared picture first.
    mutable IndicatorDrawing m_drawings[2];
    mutable int m_lastDrawing = 0;
    mutable MaterialSet m_drawnMaterials;
    mutable std::optional<DrawnMaterialKey> m_drawnMaterialKey;
    QQmlProperty m_accessibleName;
};

} // namespace orvik
