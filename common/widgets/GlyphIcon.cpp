#include "common/widgets/GlyphIcon.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <vector>

namespace {

// How the glyph files write their ink colour.
constexpr char kBlackInk[] = "\"#000\"";

} // namespace

QIcon glyphIcon(const QString& resource, QSize glyphSize, qreal devicePixelRatio, const QColor& ink,
                QSize canvasSize)
{
    if (canvasSize.isEmpty())
        canvasSize = glyphSize;
    QFile file(resource);
    QByteArray svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    svg.replace(kBlackInk, '"' + ink.name(QColor::HexRgb).toLatin1() + '"');
    QSvgRenderer renderer(svg);
    QIcon icon;
    if (!renderer.isValid())
        return icon;
    std::vector<qreal> ratios{1.0, 2.0};
    if (devicePixelRatio != 1.0 && devicePixelRatio != 2.0)
        ratios.push_back(devicePixelRatio);
    for (const qreal ratio : ratios) {
        QPixmap canvas(canvasSize * ratio);
        canvas.setDevicePixelRatio(ratio);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(glyphSize)));
        painter.end();
        icon.addPixmap(canvas);
    }
    return icon;
}

CaptionedGlyph glyphBeforeCaption(const QString& resource, QSize glyphSize, qreal devicePixelRatio,
                                  const QColor& ink, int spacing)
{
    const QSize canvas(glyphSize.width() + spacing - kStyleIconSpacing, glyphSize.height());
    return {glyphIcon(resource, glyphSize, devicePixelRatio, ink, canvas), canvas};
}
