// Bringing a window to the front over whatever application has the focus:
// restore it from minimised, raise it and ask the window manager to make it
// the active window. A refusal by the desktop is not reported.
#pragma once

class QWidget;

void ForceForegroundWindow(QWidget* window);
