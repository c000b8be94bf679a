// The taskbar list of the Linux desktop: every call drives both the launcher
// progress on the session bus (docks and task managers) and the window's own icon
// with a coloured bar drawn in (any X11 taskbar).
#pragma once

#include "taskbar/TaskbarList.h"

#include <memory>

class QWidget;

namespace sorvo::taskbar {

// A list for the given top-level window; the window handle passed to its
// operations is not interpreted, the calls always apply to this window.
std::shared_ptr<TaskbarList> createDesktopTaskbarList(QWidget* window);

} // namespace sorvo::taskbar
