/*
 * Progress calls update one tracker and queue a flush, which takes a single look from it and hands
 * that to both launcher entry and window icon.
 */
#include "taskbar/DesktopTaskbarList.h"

#include <QWidget>

namespace sorvo::taskbar {

DesktopTaskbarList::DesktopTaskbarList(QWidget* window, std::shared_ptr<LauncherEntry> launcher)
    : m_window(window), m_launcher(std::move(launcher)), m_icon(window)
{
}

DesktopTaskbarList::~DesktopTaskbarList()
{
    // Runs in the destructor body, while the members flush() uses still exist.
    if (m_flushPending)
        flush();
}

void DesktopTaskbarList::setProgressValue(int completed, int total)
{
    m_progress.setValue(completed, total);
    scheduleFlush();
}

void DesktopTaskbarList::setProgressState(TTaskBarProgressStyle style)
{
    m_progress.setState(style);
    scheduleFlush();
}

void DesktopTaskbarList::scheduleFlush()
{
    if (m_flushPending)
        return;
    m_flushPending = true;
    // After setProgressValue(1, 4) and setProgressState() in one pass, the single flush reads a
    // look that reflects both.
    QMetaObject::invokeMethod(
        &m_flushContext, [this] { flush(); }, Qt::QueuedConnection);
}

void DesktopTaskbarList::flush()
{
    // Cleared first, so a setter called during either show() queues another flush.
    m_flushPending = false;
    const ProgressLook look = m_progress.look();
    m_launcher->show(look);
    m_icon.show(look);
}

std::shared_ptr<TaskbarList> createDesktopTaskbarList(QWidget* window)
{
    return std::make_shared<DesktopTaskbarList>(window, applicationLauncherEntry());
}

} // namespace sorvo::taskbar
