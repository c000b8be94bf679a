// Shows a progress look in a window's own icon, which X11 taskbars show on the
// window's button. Sets a new icon only when the pixels it would show change.
#pragma once

#include "taskbar/ProgressIcon.h"
#include "taskbar/ProgressLook.h"

#include <QPointer>
#include <QWidget>

namespace sorvo::taskbar {

class WindowIconProgress
{
public:
    explicit WindowIconProgress(QWidget* window) : m_window(window) {}

    void show(const ProgressLook& look);

private:
    // What the icon shows, to the pixel: the style and the fill's step, which
    // every size shares.
    struct Shown
    {
        TTaskBarProgressStyle style = tbpsNone;
        int fillStep = 0;
        bool operator==(const Shown&) const = default;
    };
    static Shown shownFor(const ProgressLook& look);

    QPointer<QWidget> m_window;
    // The window starts with its plain icon.
    Shown m_shown;
};

} // namespace sorvo::taskbar
