// A title bar that a window draws inside itself, for desktops that leave the
// title bar to the program: on Wayland without server-side decorations Qt 6.4
// draws one of its own, and that one offers minimise and maximise whatever the
// window's flags say. This bar shows the window's icon and title and only the
// buttons the window asks for, moves the window through the compositor when it
// is dragged, opens the compositor's window menu on a right click, and draws a
// thin border round the window.
#pragma once

#include <QFlags>
#include <QPoint>
#include <QWidget>

class QAbstractButton;

enum class TitleBarButton
{
    Minimise = 0x1,
    Close = 0x2,
};
Q_DECLARE_FLAGS(TitleBarButtons, TitleBarButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TitleBarButtons)

class TitleBar : public QWidget
{
    Q_OBJECT

public:
    // The border's width on the left, the right and the bottom of the window.
    static constexpr int kBorder = 1;

    // Makes the window frameless and puts this bar at its top: the window
    // grows by the bar and the border, and its child widgets move right and
    // down by them, so that what the window shows keeps its size and layout.
    // Call once the window has its size (fixed) and its children their places.
    TitleBar(QWidget* window, TitleBarButtons buttons);

    // Where the window's former contents start now.
    QPoint contentOffset() const { return {kBorder, height()}; }

    // The bar's button of that kind; null when the window has none.
    QAbstractButton* button(TitleBarButton which) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void placeButtons();
    void paintBorder();

    QAbstractButton* m_minimise = nullptr;
    QAbstractButton* m_close = nullptr;
    // Set while the window follows the pointer itself, where the platform
    // cannot move it (no compositor or window manager move).
    bool m_dragging = false;
    QPoint m_grabOffset;
};

// A TitleBar on the window where the platform's title bar would offer buttons
// the window did not ask for (Qt's own, on a Wayland compositor that leaves
// title bars to the programs); elsewhere the window keeps the platform's or
// the compositor's title bar and null is returned.
TitleBar* addTitleBarWhereNeeded(QWidget* window, TitleBarButtons buttons);
