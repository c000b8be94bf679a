// Window placement through the X11 window manager (EWMH), on the connection
// Qt's xcb platform holds. Each call does nothing on another platform, or
// where no window manager answers.
#pragma once

class QWidget;

// Asks the window manager to make the window the active one, as a pager would.
void requestActivationX11(QWidget* window);

// Puts the window on the workspace the user is on now (its _NET_WM_DESKTOP
// property and a request to the window manager); a window on every workspace
// stays there.
void moveToCurrentDesktopX11(QWidget* window);
