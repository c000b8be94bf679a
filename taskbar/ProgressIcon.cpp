/*
 * Composes a progress bar onto an icon, one picture for each size in kProgressIconSizes.
 * drawProgressIcon hands each size to drawAtSize, which fits the base icon into a transparent
 * square, then paints the frame, the trough and either stripes or a fill over it. The geometry
 * starts at progressBarFrame: the trough is cut from the frame, and the fill width is scaled to
 * the trough. No picture is kept between calls, so a bar is drawn afresh on the base icon given.
 */
#include "taskbar/ProgressIcon.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace sorvo::taskbar {

namespace {

const QColor kFrameColour(0x20, 0x20, 0x20);
const QColor kTroughColour(0x48, 0x48, 0x48);
// The second colour of the indeterminate bar's stripes.
const QColor kStripeColour(0xa8, 0xe6, 0xa8);
// The square drawn where the application has no icon.
const QColor kPlainSquareColour(0x4a, 0x78, 0xa8);
const QColor kPlainSquareEdge(0x2c, 0x48, 0x66);

// The largest size of the plain square; smaller sizes are scaled from it.
constexpr int kPlainSquareSize = 64;

QImage baseImage(const QIcon& base, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; with an empty icon this fill is all that lies behind
    // the bar.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap pixmap = base.pixmap(QSize(size, size), 1.0);
    if (!pixmap.isNull()) {
        // Icons lacking this size come back smaller: scale them into the square.
        const QSize fitted = pixmap.size().scaled(size, size, Qt::KeepAspectRatio);
        const QRect target(QPoint((size - fitted.width()) / 2, (size - fitted.height()) / 2), fitted);
        painter.drawPixmap(target, pixmap);
    }
    return image;
}

void drawStripes(QPainter& painter, const QRect& trough)
{
    painter.fillRect(trough, progressBarColour(tbpsIndeterminate));
    painter.save();
    painter.setClipRect(trough);
    const int stripe = std::max(2, trough.height());
    // Each stripe leans right by the trough's height. Starting that far to the left puts the first
    // stripe's top corner on the trough's left edge; the clip cuts off what sticks out at both
    // ends.
    for (int x = trough.left() - trough.height(); x <= trough.right(); x += 2 * stripe) {
        const QPoint slant[] = {{x, trough.bottom() + 1},
                                {x + stripe, trough.bottom() + 1},
                                {x + stripe + trough.height(), trough.top()},
                                {x + trough.height(), trough.top()}};
        painter.setPen(Qt::NoPen);
        painter.setBrush(kStripeColour);
        painter.drawPolygon(slant, 4);
    }
    painter.restore();
}

QImage drawAtSize(const QIcon& base, const ProgressLook& look, int size)
{
    QImage image = baseImage(base, size);
    QPainter painter(&image);
    painter.fillRect(progressBarFrame(size), kFrameColour);
    const QRect trough = progressBarTrough(size);
    painter.fillRect(trough, kTroughColour);
    if (look.style == tbpsIndeterminate) {
        drawStripes(painter, trough);
    } else {
        const int fill = progressFillWidth(size, look.fraction);
        // A small size can round an early step down to no pixels.
        if (fill > 0)
            painter.fillRect(QRect(trough.topLeft(), QSize(fill, trough.height())),
                             progressBarColour(look.style));
    }
    return image;
}

} // namespace

QRect progressBarFrame(int size)
{
    // Size 64 gives margin 4 and height 20, so the frame is 56 by 20 at (4, 40). Below 16 the
    // minimums hold: a height of 5 leaves the trough 3 rows.
    const int margin = std::max(1, size / 16);
    const int height = std::max(5, size * 5 / 16);
    return QRect(margin, size - margin - height, size - 2 * margin, height);
}

QRect progressBarTrough(int size)
{
    return progressBarFrame(size).adjusted(1, 1, -1, -1);
}

int progressFillStep(double fraction)
{
    // Floor, so that the last step before the end does not already look full.
    const int steps = progressFillSteps();
    // The inner clamp comes before the cast, as converting a double outside int's range is
    // undefined.
    return std::clamp(static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * steps)), 0, steps);
}

int progressFillWidth(int size, double fraction)
{
    // Multiplied before dividing, to keep the integer precision: with 54 steps, step 27 fills 27 *
    // 12 / 54 = 6 pixels of a 12-pixel trough.
    return progressFillStep(fraction) * progressBarTrough(size).width() / progressFillSteps();
}

QColor progressBarColour(TTaskBarProgressStyle style)
{
    switch (style) {
    case tbpsNormal:
    case tbpsIndeterminate:
        return QColor(0x2e, 0xb8, 0x2e);
    case tbpsPaused:
        return QColor(0xe8, 0xc8, 0x1a);
    case tbpsError:
        return QColor(0xd8, 0x24, 0x24);
    case tbpsNone:
        break;
    }
    return kTroughColour;
}

QIcon plainApplicationIcon()
{
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        return icon;
    QPixmap square(kPlainSquareSize, kPlainSquareSize);
    square.fill(kPlainSquareEdge);
    QPainter painter(&square);
    painter.fillRect(square.rect().adjusted(2, 2, -2, -2), kPlainSquareColour);
    // Ends painting before the pixmap is shared with the icon.
    painter.end();
    return QIcon(square);
}

QIcon drawProgressIcon(const QIcon& base, const ProgressLook& look)
{
    if (look.style == tbpsNone)
        return base;
    QIcon icon;
    for (const int size : kProgressIconSizes)
        icon.addPixmap(QPixmap::fromImage(drawAtSize(base, look, size)));
    return icon;
}

} // namespace sorvo::taskbar
