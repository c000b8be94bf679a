// On X11 the activation request goes to the window manager through EWMH
// (X11WindowManager.h); on Wayland Qt asks the compositor through
// xdg-activation where it offers it.
// Before that the window is moved to the current workspace: a window manager
// refuses to activate a window on another workspace (or switches away from the
// one the user is on), and a transient window maps on its parent's workspace.
#include "common/widgets/ForceForegroundWindow.h"

#include "common/widgets/X11WindowManager.h"

#include <QWidget>

void moveToCurrentDesktop(QWidget* window)
{
    if (window != nullptr)
        moveToCurrentDesktopX11(window);
}

void ForceForegroundWindow(QWidget* window)
{
    if (window == nullptr)
        return;
    moveToCurrentDesktop(window);
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (!window->isVisible() || window->isActiveWindow())
        return;

    window->raise();
    window->activateWindow();
    requestActivationX11(window);
}
