// Bringing a window to the front over whatever application has the focus:
// move it to the workspace the user is on, restore it from minimised, raise it
// and ask the window manager to make it the active window. A refusal by the
// desktop is not reported.
#pragma once

#include <Qt>
#include <functional>

class QWidget;

void ForceForegroundWindow(QWidget* window);

// Puts the window on the workspace the user is on now, so that it comes up
// where the user looks instead of where it was last shown (on X11 with an EWMH
// window manager; elsewhere nothing happens). A window on every workspace stays
// there. Works before the window is mapped and while it is mapped or minimised.
void moveToCurrentDesktop(QWidget* window);

// Calls onChange with the window's new states whenever they change, whoever
// changed them: the program, the window manager or compositor, or a title bar
// that Qt draws itself on Wayland. Such a change is made on the platform
// window without telling the widget, so the widget's own state events do not
// see it. Call before or after the window is first shown.
void onWindowStatesChanged(QWidget* window, std::function<void(Qt::WindowStates)> onChange);

// A fixed-size window is never left maximised or full screen: such a request
// (from the window manager or compositor, by a key or menu of its own) is
// undone, so that the window keeps its size and place.
void keepUnmaximised(QWidget* window);

// Minimises the window now if it is on screen, else once the platform has
// exposed it: a Wayland compositor ignores a minimise that comes before it has
// configured the surface. A later minimise is made only while stillWanted()
// holds; asking again while one is waiting changes nothing.
void minimiseWhenExposed(QWidget* window, std::function<bool()> stillWanted);
