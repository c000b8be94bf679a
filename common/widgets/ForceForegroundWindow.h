// Bringing a window to the front over whatever application has the focus:
// move it to the workspace the user is on, restore it from minimised, raise it
// and ask the window manager to make it the active window. A refusal by the
// desktop is not reported.
#pragma once

class QWidget;

void ForceForegroundWindow(QWidget* window);

// Puts the window on the workspace the user is on now, so that it comes up
// where the user looks instead of where it was last shown (on X11 with an EWMH
// window manager; elsewhere nothing happens). A window on every workspace stays
// there. Works before the window is mapped and while it is mapped or minimised.
void moveToCurrentDesktop(QWidget* window);
