/*
 * Turns changes of value, style, visibility and marquee into calls on the taskbar list. Style
 * changes go through setStyle and values through setProgress; both check active() before sending.
 */
#include "taskbar/Win7TaskBarProgressUnit.h"

TWin7TaskProgressBar::TWin7TaskProgressBar(quintptr handle, std::shared_ptr<sorvo::taskbar::TaskbarList> list)
{
    if (handle == 0 || list == nullptr || !list->available())
        return;
    // Handle and list must both be set before setStyle below, or active() would be false and
    // nothing would be sent.
    glHandle = handle;
    glTaskBarInterface = std::move(list);
    glTaskBarInterface->setProgressState(tbpsNone);
    glMin = 0;
    glMax = 100;
    glValue = 10;
    glStyle = tbpsNormal;
    setStyle(tbpsNormal);
    // glVisible is still false: this takes the bar away again.
    setVisible(glVisible);
}

TWin7TaskProgressBar::~TWin7TaskProgressBar()
{
    if (glTaskBarInterface != nullptr)
        glTaskBarInterface->setProgressState(tbpsNone);
}

void TWin7TaskProgressBar::setMax(int value)
{
    glMax = value;
    setProgress(glValue);
}

void TWin7TaskProgressBar::setProgress(int value)
{
    if (!active())
        return;
    glValue = value;
    if (!glMarquee)
        glTaskBarInterface->setProgressValue(value, glMax);
}

void TWin7TaskProgressBar::setStyle(TTaskBarProgressStyle value)
{
    Q_ASSERT(value >= tbpsNone && value <= tbpsPaused);
    if (active())
        glTaskBarInterface->setProgressState(value);
    glStyle = value;
}

void TWin7TaskProgressBar::setVisible(bool value)
{
    if (value) {
        // Showing means tbpsNormal: a paused or error style is replaced, and hiding leaves
        // tbpsNone behind.
        if (glStyle != tbpsNormal)
            setStyle(tbpsNormal);
    } else {
        setStyle(tbpsNone);
    }
    glVisible = value;
}

void TWin7TaskProgressBar::setMarquee(bool value)
{
    if (value) {
        setStyle(tbpsIndeterminate);
        glMarquee = true;
        return;
    }
    setStyle(tbpsNone);
    // Cleared before setProgress below, which would otherwise still hold the value back.
    glMarquee = false;
    if (glVisible) {
        // The value held back while the marquee ran reaches the taskbar now.
        setProgress(glValue);
        setStyle(tbpsNormal);
    }
}
