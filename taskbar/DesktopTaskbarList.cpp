#include "taskbar/DesktopTaskbarList.h"

#include <QWidget>

namespace sorvo::taskbar {

namespace {

class DesktopTaskbarList final : public TaskbarList
{
public:
    explicit DesktopTaskbarList(QWidget* window) : m_window(window) {}
    bool available() const override { return m_window != nullptr; }
    void setProgressValue(quintptr, quint64, quint64) override {}
    void setProgressState(quintptr, int) override {}

private:
    QWidget* m_window;
};

} // namespace

std::shared_ptr<TaskbarList> createDesktopTaskbarList(QWidget* window)
{
    return std::make_shared<DesktopTaskbarList>(window);
}

} // namespace sorvo::taskbar
