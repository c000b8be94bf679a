#include "taskbar/DesktopTaskbarList.h"

#include <QWidget>

namespace sorvo::taskbar {

DesktopTaskbarList::DesktopTaskbarList(QWidget* window, std::optional<QDBusConnection> bus)
    : m_window(window), m_launcher(std::move(bus)), m_icon(window)
{
}

void DesktopTaskbarList::setProgressValue(quintptr, quint64 completed, quint64 total)
{
    m_progress.setValue(completed, total);
    show();
}

void DesktopTaskbarList::setProgressState(quintptr, int flag)
{
    m_progress.setState(flag);
    show();
}

void DesktopTaskbarList::show()
{
    const ProgressLook look = m_progress.look();
    m_launcher.show(look);
    m_icon.show(look);
}

std::shared_ptr<TaskbarList> createDesktopTaskbarList(QWidget* window)
{
    return std::make_shared<DesktopTaskbarList>(window, runningSessionBus());
}

} // namespace sorvo::taskbar
