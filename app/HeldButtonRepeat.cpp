#include "app/HeldButtonRepeat.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QWidget>
#include <utility>

namespace {

constexpr int kTimerBtnIntervalMs = 200;

} // namespace

HeldButtonRepeat::HeldButtonRepeat(QWidget* window, QList<QPushButton*> buttons, Step step)
    : QObject(window), m_window(window), m_buttons(std::move(buttons)), m_step(std::move(step))
{
    TimerBtn.setObjectName(QStringLiteral("TimerBtn"));
    TimerBtn.setInterval(kTimerBtnIntervalMs);
    connect(&TimerBtn, &QTimer::timeout, this, [this] { TimerBtnTimer(); });
    m_window->installEventFilter(this);
    for (QPushButton* button : std::as_const(m_buttons))
        button->installEventFilter(this);
}

void HeldButtonRepeat::TimerBtnTimer()
{
    // A popup or another widget that took the mouse gets the release now.
    const QWidget* grabber = QWidget::mouseGrabber();
    if (QApplication::activePopupWidget() != nullptr || (grabber != nullptr && grabber != PressedButton)) {
        cancel();
        return;
    }
    if (!RepeatButton) {
        RepeatButton = PressedButton; // the first tick only arms the repetition
        return;
    }
    m_step(RepeatButton);
}

void HeldButtonRepeat::cancel()
{
    if (PressedButton != nullptr)
        PressedButton->setDown(false);
    release();
}

void HeldButtonRepeat::press(QPushButton* button)
{
    PressedButton = button;
    TimerBtn.start();
}

void HeldButtonRepeat::release()
{
    TimerBtn.stop();
    RepeatButton = nullptr;
    PressedButton = nullptr;
}

bool HeldButtonRepeat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        // A held button's release goes where this window no longer gets it:
        // to a modal window that blocks this one (About, the notice), or to
        // the window that took the activation.
        if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowDeactivate)
            cancel();
        return false;
    }
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr || !m_buttons.contains(button))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        press(button);
        break;
    case QEvent::EnabledChange:
        // A disabled button takes no mouse release.
        if (button == PressedButton && !button->isEnabled())
            cancel();
        break;
    case QEvent::MouseButtonRelease:
        release();
        break;
    default:
        break;
    }
    return false;
}
