// What a Wayland compositor offers the program's windows, asked on the
// connection Qt's Wayland platform holds: whether it draws the windows' title
// bars itself, and its window menu for a window that draws its own title bar.
// On any other platform every answer is no.
#pragma once

class QPoint;
class QWindow;

// Whether the program runs on Qt's Wayland platform.
bool isWaylandPlatform();

// Whether the compositor offers to draw title bars and borders round the
// windows (xdg-decoration, as sway and KWin do): Qt then asks it to for every
// window that is not frameless and draws none itself. GNOME Shell and weston
// leave them to the program. Asked of the compositor once; the answer is kept.
bool compositorDrawsTitleBars();

// Asks the compositor to open its window menu (always on top, workspaces,
// move, close ...) for the window at position, in the window's coordinates, in
// answer to the pointer button press being handled now. False where there is
// no such menu to ask for.
bool showCompositorWindowMenu(QWindow* window, QPoint position);
