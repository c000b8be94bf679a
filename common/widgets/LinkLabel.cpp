// A click is a left press and release both on the label, as on a button.
#include "common/widgets/LinkLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Between the text and the edge: the frame's line and one pixel clear of it.
constexpr int kFocusFrameMargin = 2;

} // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    // The label draws its text in its foreground role's colour.
    setForegroundRole(QPalette::Link);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A dotted frame in the link's colour; the label takes focus only from the
    // keyboard, so a mouse user never sees it.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LinkLabel::placeText(QPoint textOrigin)
{
    // Some letters reach past their advance (or start before it): the margin
    // is counted from the ink, not from the advance.
    const QFontMetrics metrics(font());
    const QRect ink = metrics.boundingRect(text());
    const int left = kFocusFrameMargin + std::max(0, -ink.left());
    const int right = kFocusFrameMargin + std::max(0, ink.right() + 1 - metrics.horizontalAdvance(text()));
    setContentsMargins(left, kFocusFrameMargin, right, kFocusFrameMargin);
    move(textOrigin - QPoint(left, kFocusFrameMargin));
    adjustSize();
}
