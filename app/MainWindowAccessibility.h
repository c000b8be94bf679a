// What a screen reader gets in the main window: names for the glyph-only step
// buttons and for the web link, what the display's time means, and the title as
// the window's name also while it is minimised. The Tab chain stays the four
// buttons; the web address is reachable by keyboard in the About dialog (F1).
#pragma once

class QWidget;

namespace Ui {
class TFSorvo;
}

// Call once the window's texts are set (the link's name carries its address).
void describeMainWindow(QWidget* window, Ui::TFSorvo& ui);
