/*
 * Reduces a look to what the icon can show and redraws only when that differs from the last.
 */
#include "taskbar/WindowIconProgress.h"

namespace sorvo::taskbar {

WindowIconProgress::Shown WindowIconProgress::shownFor(const ProgressLook& look)
{
    Shown shown;
    shown.style = look.style;
    // The step stays 0 here, so a changing fraction causes no redraw.
    if (look.style == tbpsNone || look.style == tbpsIndeterminate)
        return shown;
    shown.fillStep = progressFillStep(look.fraction);
    return shown;
}

void WindowIconProgress::show(const ProgressLook& look)
{
    const Shown shown = shownFor(look);
    if (m_window == nullptr || shown == m_shown)
        return;
    m_shown = shown;
    // Starts from the plain icon, as the window's own may already carry a bar.
    m_window->setWindowIcon(drawProgressIcon(plainApplicationIcon(), look));
}

} // namespace sorvo::taskbar
