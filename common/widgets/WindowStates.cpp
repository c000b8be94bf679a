// Following and keeping a window's states on every platform: the states that
// the window manager, the compositor or Qt's own title bar set on the platform
// window, a fixed-size window kept unmaximised, and a minimise that waits for
// the compositor's first expose.
#include "common/widgets/WindowStates.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// The states that would change a window's size.
constexpr Qt::WindowStates kSized = Qt::WindowMaximized | Qt::WindowFullScreen;

// Follows the states of a widget's platform window, which exists only once
// the widget has been created (at the latest when it is first shown).
class WindowStatesWatcher : public QObject
{
public:
    WindowStatesWatcher(QWidget* window, std::function<void(Qt::WindowStates)> onChange)
        : QObject(window), m_widget(window), m_onChange(std::move(onChange))
    {
        window->installEventFilter(this);
        follow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange))
            follow();
        return QObject::eventFilter(watched, event);
    }

private:
    void follow()
    {
        QWindow* window = m_widget->windowHandle();
        if (window == nullptr || window == m_followed)
            return;
        if (m_followed)
            disconnect(m_followed, nullptr, this, nullptr);
        m_followed = window;
        connect(window, &QWindow::windowStateChanged, this,
                [this](Qt::WindowState) { m_onChange(m_followed->windowStates()); });
    }

    QWidget* m_widget;
    QPointer<QWindow> m_followed;
    std::function<void(Qt::WindowStates)> m_onChange;
};

// Waits for the first expose of a widget's platform window, then minimises the
// widget once that expose has been handled (so that its first frame is on
// screen), and goes.
class ExposeMinimiser : public QObject
{
public:
    ExposeMinimiser(QWidget* widget, std::function<bool()> stillWanted)
        : QObject(widget->windowHandle()), m_widget(widget), m_stillWanted(std::move(stillWanted))
    {
        setObjectName(QStringLiteral("ExposeMinimiser"));
        parent()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || !static_cast<QWindow*>(watched)->isExposed())
            return false;
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_widget != nullptr && m_stillWanted())
                    m_widget->showMinimized();
                deleteLater();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    std::function<bool()> m_stillWanted;
};

} // namespace

void minimiseWhenExposed(QWidget* window, std::function<bool()> stillWanted)
{
    QWindow* handle = window->windowHandle();
    if (handle == nullptr || !window->isVisible() || handle->isExposed()) {
        window->showMinimized();
        return;
    }
    if (handle->findChild<ExposeMinimiser*>(QStringLiteral("ExposeMinimiser"), Qt::FindDirectChildrenOnly) ==
        nullptr)
        new ExposeMinimiser(window, std::move(stillWanted));
}

void onWindowStatesChanged(QWidget* window, std::function<void(Qt::WindowStates)> onChange)
{
    new WindowStatesWatcher(window, std::move(onChange));
}

void keepUnmaximised(QWidget* window)
{
    onWindowStatesChanged(window, [window](Qt::WindowStates states) {
        if (!(states & kSized))
            return;
        // Queued: the request that set the state is still being handled.
        QMetaObject::invokeMethod(
            window,
            [window] {
                QWindow* handle = window->windowHandle();
                if (handle != nullptr && (handle->windowStates() & kSized))
                    handle->setWindowStates(handle->windowStates() & ~kSized);
            },
            Qt::QueuedConnection);
    });
}
