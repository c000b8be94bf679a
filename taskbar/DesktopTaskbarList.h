// The taskbar list of the Linux desktop: the calls drive both the launcher
// progress on the session bus (docks and task managers) and the window's own icon
// with a coloured bar drawn in (any X11 taskbar). The calls only record the state;
// the backends are sent the state it settles to, at most once per pass of the event
// loop, so that a burst of calls (the wrapper's creation steps, a value and a style
// at one tick) reaches the desktop as one change.
#pragma once

#include "taskbar/LauncherEntry.h"
#include "taskbar/ProgressLook.h"
#include "taskbar/TaskbarList.h"
#include "taskbar/WindowIconProgress.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace sorvo::taskbar {

// Bound to one top-level window: the calls always apply to this window.
class DesktopTaskbarList final : public TaskbarList
{
public:
    // launcher: the entry the progress is sent through (one without a bus
    // sends nothing, and only the window icon shows the progress).
    DesktopTaskbarList(QWidget* window, std::shared_ptr<LauncherEntry> launcher);
    // A state not yet sent is sent now, so that the last "no bar" reaches the desktop.
    ~DesktopTaskbarList() override;

    DesktopTaskbarList(const DesktopTaskbarList&) = delete;
    DesktopTaskbarList& operator=(const DesktopTaskbarList&) = delete;

    // There is something to show progress on while the window exists.
    bool available() const override { return m_window != nullptr; }
    void setProgressValue(int completed, int total) override;
    void setProgressState(TTaskBarProgressStyle style) override;

private:
    // Queues one flush for the next pass of the event loop unless one is queued.
    void scheduleFlush();
    void flush();

    QPointer<QWidget> m_window;
    // The receiver of the queued flush: a flush still queued goes with it.
    QObject m_flushContext;
    bool m_flushPending = false;
    ProgressTracker m_progress;
    std::shared_ptr<LauncherEntry> m_launcher;
    WindowIconProgress m_icon;
};

// The list for the given window, through the program's launcher entry.
std::shared_ptr<TaskbarList> createDesktopTaskbarList(QWidget* window);

} // namespace sorvo::taskbar
