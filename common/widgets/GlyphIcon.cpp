#include "common/widgets/GlyphIcon.h"

#include "common/ColourContrast.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <vector>

namespace {

// The glyph file with each colour it names replaced by the one drawn on the
// button: black, the ink, by the button's text colour; each colour then
// raised to the contrast floor against the button. Styles draw a button's face
// a little off its palette colour (Fusion lightens a dark one by about a
// quarter): the floor holds against the colour and against a face a third
// lighter than a dark button or a tenth darker than a light one.
QByteArray inPaletteColours(const QString& svg, const QPalette& palette)
{
    // The colours of an enabled button, also for one disabled at the moment
    // (Stop while idle): QIcon derives the disabled look from the picture.
    const QColor button = palette.color(QPalette::Normal, QPalette::Button);
    const bool darkButton = !isLightGround(button);
    const QColor face = darkButton ? button.lighter(135) : button.darker(110);
    static const QRegularExpression named(QStringLiteral("\"(#[0-9A-Fa-f]{3}|#[0-9A-Fa-f]{6})\""));
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : named.globalMatch(svg)) {
        QColor colour(match.captured(1));
        if (colour == QColor(Qt::black))
            colour = palette.color(QPalette::Normal, QPalette::ButtonText);
        colour = withContrastFloor(withContrastFloor(colour, button, kGlyphContrast), face, kGlyphContrast);
        result += QStringView(svg).mid(done, match.capturedStart() - done);
        result += u'"' + colour.name(QColor::HexRgb) + u'"';
        done = match.capturedEnd();
    }
    result += QStringView(svg).mid(done);
    return result.toUtf8();
}

} // namespace

QIcon glyphIcon(const QString& resource, QSize glyphSize, qreal devicePixelRatio, const QPalette& palette,
                QSize canvasSize)
{
    if (canvasSize.isEmpty())
        canvasSize = glyphSize;
    QFile file(resource);
    const QByteArray svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QSvgRenderer renderer(inPaletteColours(QString::fromUtf8(svg), palette));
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
                                  const QPalette& palette, int spacing)
{
    const QSize canvas(glyphSize.width() + spacing - kStyleIconSpacing, glyphSize.height());
    return {glyphIcon(resource, glyphSize, devicePixelRatio, palette, canvas), canvas};
}
