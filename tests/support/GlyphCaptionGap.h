// The gap between a push button's glyph and its caption as the button paints
// it: the button is grabbed and its columns read from left to right. The
// first run of painted columns is the glyph, the next painted column starts
// the caption. What lies between is empty, but part of it belongs to the
// glyph's own transparent edge and to the caption's first letter (its left
// bearing); both are found by painting the glyph and the caption alone over
// the button's face and are taken off, which leaves the spacing between the
// glyph's box and the caption's text as drawn.
#pragma once

#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <optional>
#include <vector>

namespace glyph_caption_gap {

// Rows and columns this far inside the button are clear of its frame.
constexpr int kFrameMargin = 5;

// Columns of a picture in which any row in [top, bottom) differs from face.
inline std::vector<bool> paintedColumns(const QImage& image, int top, int bottom, QRgb face)
{
    std::vector<bool> painted(static_cast<std::size_t>(image.width()), false);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = top; y < bottom && !painted[static_cast<std::size_t>(x)]; ++y)
            painted[static_cast<std::size_t>(x)] = image.pixel(x, y) != face;
    }
    return painted;
}

// Empty columns to the right of the last painted one.
inline int rightMargin(const std::vector<bool>& painted)
{
    int margin = 0;
    for (auto it = painted.rbegin(); it != painted.rend() && !*it; ++it)
        ++margin;
    return margin;
}

// Empty columns to the left of the first painted one.
inline int leftMargin(const std::vector<bool>& painted)
{
    int margin = 0;
    for (auto it = painted.begin(); it != painted.end() && !*it; ++it)
        ++margin;
    return margin;
}

} // namespace glyph_caption_gap

// The spacing in pixels between the glyph (glyphSize, drawn at the left of
// the button's icon) and the caption, or none when the picture does not
// show a glyph followed by a caption.
inline std::optional<int> glyphCaptionGap(QPushButton& button, QSize glyphSize)
{
    using namespace glyph_caption_gap;
    const QImage shot = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int top = kFrameMargin;
    const int bottom = shot.height() - kFrameMargin;
    const QRgb face = shot.pixel(kFrameMargin, shot.height() / 2);

    // The face runs down the button as a gradient: each row is compared with
    // its own face colour at the left edge.
    std::vector<bool> painted(static_cast<std::size_t>(shot.width()), false);
    for (int x = kFrameMargin; x < shot.width() - kFrameMargin; ++x) {
        for (int y = top; y < bottom && !painted[static_cast<std::size_t>(x)]; ++y)
            painted[static_cast<std::size_t>(x)] = shot.pixel(x, y) != shot.pixel(kFrameMargin, y);
    }
    int x = kFrameMargin;
    while (x < shot.width() && !painted[static_cast<std::size_t>(x)])
        ++x;
    while (x < shot.width() && painted[static_cast<std::size_t>(x)])
        ++x;
    const int glyphEnd = x; // one past the glyph's last painted column
    while (x < shot.width() && !painted[static_cast<std::size_t>(x)])
        ++x;
    if (glyphEnd <= kFrameMargin || x >= shot.width() - kFrameMargin)
        return std::nullopt;
    const int captionStart = x;

    // The glyph alone in its box, over the face.
    QImage glyph(glyphSize, QImage::Format_RGB32);
    glyph.fill(face);
    {
        QPainter painter(&glyph);
        button.icon().paint(&painter, QRect(QPoint(0, 0), button.iconSize()), Qt::AlignLeft | Qt::AlignTop,
                            button.isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    const int glyphMargin = rightMargin(paintedColumns(glyph, 0, glyph.height(), face));

    // The caption alone from its text's left edge, over the face.
    const QFontMetrics metrics(button.font());
    QImage caption(metrics.horizontalAdvance(button.text()) + metrics.height(), metrics.height(),
                   QImage::Format_RGB32);
    caption.fill(face);
    {
        QPainter painter(&caption);
        painter.setFont(button.font());
        painter.setPen(button.palette().color(QPalette::ButtonText));
        painter.drawText(QPoint(0, metrics.ascent()), button.text());
    }
    const int bearing = leftMargin(paintedColumns(caption, 0, caption.height(), face));

    return captionStart - glyphEnd - glyphMargin - bearing;
}
