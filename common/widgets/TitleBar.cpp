// The bar is a child widget at the top of the window, drawn in the window's
// button-face colour tinted towards its text colour, so that it suits light
// and dark palettes alike. Its buttons take no keyboard focus, as a title
// bar's buttons do not; the window's own keys (Alt+F4 from the compositor,
// Enter, Space) are unchanged.
#include "common/widgets/TitleBar.h"

#include "common/AccessibleTexts.h"
#include "common/ColourContrast.h"
#include "common/widgets/WaylandCompositor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

namespace {

constexpr int kMinimumHeight = 28;
// Room above and below the title's text.
constexpr int kTextPadding = 6;
// Between the buttons, and between the last one and the right border.
constexpr int kButtonSpacing = 4;
// Between a button's edge and the square its glyph fills.
constexpr int kGlyphInset = 7;
constexpr int kIconPixels = 16;
constexpr int kLeftMargin = 8;
constexpr int kIconGap = 6;

// How far a colour goes from the button face towards the text colour, in parts
// of 100, for each part of the bar.
constexpr int kActiveBarTint = 10;
constexpr int kBorderTint = 40;
constexpr int kInactiveTextTint = 55;
constexpr int kHoverTint = 15;
constexpr int kPressedTint = 28;
// The title reads on the bar at least as well as body text must (WCAG AA).
constexpr double kTextContrast = 4.5;

QColor tint(const QPalette& palette, int percent)
{
    const QColor face = palette.color(QPalette::Button);
    const QColor text = palette.color(QPalette::WindowText);
    const auto mix = [percent](int from, int to) { return from + (to - from) * percent / 100; };
    return QColor(mix(face.red(), text.red()), mix(face.green(), text.green()),
                  mix(face.blue(), text.blue()));
}

// A round button with a glyph drawn in lines: a cross for close, a bar for
// minimise.
class TitleBarButtonWidget : public QAbstractButton
{
public:
    TitleBarButtonWidget(TitleBarButton kind, QWidget* parent) : QAbstractButton(parent), m_kind(kind)
    {
        const QString name = accessibleText(kind == TitleBarButton::Close ? atClose : atMinimise);
        setObjectName(kind == TitleBarButton::Close ? QStringLiteral("TitleBarClose")
                                                    : QStringLiteral("TitleBarMinimise"));
        setAccessibleName(name);
        setToolTip(name);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPalette& colours = palette();
        if (isDown() || underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(tint(colours, isDown() ? kPressedTint : kHoverTint));
            painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        }
        const bool active = window()->isActiveWindow();
        QPen pen(active ? colours.color(QPalette::WindowText) : tint(colours, kInactiveTextTint), 1.5);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        const QRectF glyph = QRectF(rect()).adjusted(kGlyphInset, kGlyphInset, -kGlyphInset, -kGlyphInset);
        if (m_kind == TitleBarButton::Close) {
            painter.drawLine(glyph.topLeft(), glyph.bottomRight());
            painter.drawLine(glyph.topRight(), glyph.bottomLeft());
        } else {
            painter.drawLine(QPointF(glyph.left(), glyph.bottom()), glyph.bottomRight());
        }
    }

private:
    TitleBarButton m_kind;
};

} // namespace

TitleBar::TitleBar(QWidget* window, TitleBarButtons buttons) : QWidget(window)
{
    setObjectName(QStringLiteral("TitleBar"));
    // The desktop's font, bold, as title bars have it, not the window's own.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    setFont(titleFont);
    const int barHeight = std::max(kMinimumHeight, fontMetrics().height() + 2 * kTextPadding);

    if (buttons & TitleBarButton::Minimise) {
        m_minimise = new TitleBarButtonWidget(TitleBarButton::Minimise, this);
        connect(m_minimise, &QAbstractButton::clicked, window, &QWidget::showMinimized);
    }
    if (buttons & TitleBarButton::Close) {
        m_close = new TitleBarButtonWidget(TitleBarButton::Close, this);
        connect(m_close, &QAbstractButton::clicked, window, &QWidget::close);
    }

    const QSize content = window->size();
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != this && !child->isWindow())
            child->move(child->pos() + QPoint(kBorder, barHeight));
    }
    const QSize framed = content + QSize(2 * kBorder, barHeight + kBorder);
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(framed);
    else
        window->resize(framed);
    setGeometry(0, 0, framed.width(), barHeight);
    placeButtons();

    // Without the hints for the platform's title bar: with a button hint
    // beside CustomizeWindowHint, Qt would drop FramelessWindowHint again.
    constexpr Qt::WindowFlags kTitleBarHints = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                               Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                                               Qt::WindowContextHelpButtonHint;
    window->setWindowFlags((window->windowFlags() & ~kTitleBarHints) | Qt::FramelessWindowHint);
    window->installEventFilter(this);
    connect(window, &QWidget::windowTitleChanged, this, qOverload<>(&QWidget::update));
    connect(window, &QWidget::windowIconChanged, this, qOverload<>(&QWidget::update));
    raise();
}

QAbstractButton* TitleBar::button(TitleBarButton which) const
{
    return which == TitleBarButton::Close ? m_close : m_minimise;
}

void TitleBar::placeButtons()
{
    const int side = height() - 2 * kButtonSpacing;
    int right = width() - kBorder - kButtonSpacing;
    for (QAbstractButton* button : {m_close, m_minimise}) {
        if (button == nullptr)
            continue;
        button->setGeometry(right - side, kButtonSpacing, side, side);
        right -= side + kButtonSpacing;
    }
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        switch (event->type()) {
        case QEvent::Paint:
            // After the window's background and before what the window paints
            // itself: the border lies where no child reaches.
            paintBorder();
            break;
        case QEvent::Resize:
            resize(parentWidget()->width(), height());
            placeButtons();
            break;
        case QEvent::ActivationChange:
            // Told to the window alone: the bar follows it (and repaints its
            // buttons with it).
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TitleBar::paintBorder()
{
    QWidget* window = parentWidget();
    QPainter painter(window);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint(window->palette(), kBorderTint));
    const int width = window->width();
    const int height = window->height();
    painter.drawRect(0, 0, kBorder, height);
    painter.drawRect(width - kBorder, 0, kBorder, height);
    painter.drawRect(0, height - kBorder, width, kBorder);
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    const bool active = isActiveWindow();
    const QColor bar = active ? tint(colours, kActiveBarTint) : colours.color(QPalette::Button);
    painter.fillRect(rect(), bar);
    painter.fillRect(0, 0, width(), kBorder, tint(colours, kBorderTint));
    painter.fillRect(0, 0, kBorder, height(), tint(colours, kBorderTint));
    painter.fillRect(width() - kBorder, 0, kBorder, height(), tint(colours, kBorderTint));

    int left = kLeftMargin;
    const QIcon icon = window()->windowIcon();
    if (!icon.isNull()) {
        const QRect iconRect(left, (height() - kIconPixels) / 2, kIconPixels, kIconPixels);
        icon.paint(&painter, iconRect, Qt::AlignCenter, active ? QIcon::Normal : QIcon::Disabled);
        left = iconRect.right() + 1 + kIconGap;
    }
    int right = width() - kBorder - kButtonSpacing;
    for (const QAbstractButton* button : {m_minimise, m_close}) {
        if (button != nullptr)
            right = std::min(right, button->x() - kButtonSpacing);
    }
    const QRect textRect(left, 0, std::max(0, right - left), height());
    const QColor text = active ? colours.color(QPalette::WindowText) : tint(colours, kInactiveTextTint);
    painter.setPen(withContrastFloor(text, bar, kTextContrast));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, textRect.width()));
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    // The right button opens the compositor's window menu, as on the title
    // bars the compositor draws itself.
    if (event->button() == Qt::RightButton &&
        showCompositorWindowMenu(window()->windowHandle(), event->scenePosition().toPoint())) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // The compositor or window manager moves the window where it can: on
    // Wayland a program cannot place its window itself.
    QWindow* handle = window()->windowHandle();
    if (handle != nullptr && handle->startSystemMove())
        return;
    m_dragging = true;
    m_grabOffset = event->globalPosition().toPoint() - window()->pos();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        window()->move(event->globalPosition().toPoint() - m_grabOffset);
    else
        QWidget::mouseMoveEvent(event);
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

TitleBar* addTitleBarWhereNeeded(QWidget* window, TitleBarButtons buttons)
{
    // Qt's own title bar, which ignores the buttons a window asks for, is
    // drawn on Wayland only, and there only where the compositor leaves the
    // title bars to the programs; where it draws them itself, the window keeps
    // the compositor's, as every other program's window has it.
    const bool needed = isWaylandPlatform() && !compositorDrawsTitleBars();
    return needed ? new TitleBar(window, buttons) : nullptr;
}
