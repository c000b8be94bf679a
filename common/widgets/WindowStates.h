// The states of a top-level window (minimised, maximised, full screen) as
// the window manager or compositor sees them, on X11 and Wayland alike.
#pragma once

#include <Qt>
#include <functional>

class QWidget;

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
