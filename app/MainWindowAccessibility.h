// What a screen reader gets in the main window: a frame named by its title,
// also while it is minimised, without the divider line, which says nothing;
// names for the glyph-only step buttons and for the web link, and what the
// display's time means. The web link is reached with Tab and opened with Space
// or Enter, as the About dialog's are.
#pragma once

#include <functional>

class QWidget;

namespace Ui {
class TFSorvo;
}

// Call before the window is built: a screen reader may ask about the window as
// soon as it exists, and is then told what it is.
void presentMainWindowAsFrame();

// Call once the window's texts are set (the link's name carries its address)
// and its key preview is in place: Space and Enter on the link reach the link
// before the window's Enter, which starts the countdown.
void describeMainWindow(QWidget* window, Ui::TFSorvo& ui, std::function<void()> openWebLink);
