// Makes a link label usable without a mouse: reachable with Tab, opened with
// Space or Enter, and named for assistive technology. Its look stays as it is.
#pragma once

#include <QString>
#include <functional>

class QLabel;

// Gives label Tab focus and accessibleName, and calls open when Space or Enter
// is pressed on it without Ctrl, Alt or Meta. The key filter lives as long as
// the label.
void makeKeyboardLink(QLabel* label, const QString& accessibleName, std::function<void()> open);
