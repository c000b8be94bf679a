// The taskbar list of the Linux desktop: every call drives both the launcher
// progress on the session bus (docks and task managers) and the window's own icon
// with a coloured bar drawn in (any X11 taskbar).
#pragma once

#include "taskbar/LauncherEntry.h"
#include "taskbar/ProgressLook.h"
#include "taskbar/TaskbarList.h"
#include "taskbar/WindowIconProgress.h"

#include <QDBusConnection>
#include <QPointer>
#include <memory>
#include <optional>

class QWidget;

namespace sorvo::taskbar {

// Bound to one top-level window: the window handle passed to the operations is
// not interpreted, the calls always apply to this window.
class DesktopTaskbarList final : public TaskbarList
{
public:
    // Without a bus only the window icon shows the progress.
    DesktopTaskbarList(QWidget* window, std::optional<QDBusConnection> bus);

    // There is something to show progress on while the window exists.
    bool available() const override { return m_window != nullptr; }
    void setProgressValue(quintptr window, quint64 completed, quint64 total) override;
    void setProgressState(quintptr window, int flag) override;

private:
    void show();

    QPointer<QWidget> m_window;
    ProgressTracker m_progress;
    LauncherEntry m_launcher;
    WindowIconProgress m_icon;
};

// The list for the given window on the running session bus, if there is one.
std::shared_ptr<TaskbarList> createDesktopTaskbarList(QWidget* window);

} // namespace sorvo::taskbar
