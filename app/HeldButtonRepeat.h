// HeldButtonRepeat: the repeat of a held step button. While a watched button
// is held down its timer TimerBtn ticks every 200 ms; the first tick only arms
// the repeat, each later one steps. The click at the release is the button's
// own and not counted here.
#pragma once

#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

class QPushButton;
class QWidget;

class HeldButtonRepeat : public QObject
{
    Q_OBJECT

public:
    // Steps once for the given button on each repeat tick.
    using Step = std::function<void(QPushButton*)>;

    // Watches the buttons and their window (a repeat must not outlive the
    // window's activation); the object belongs to the window.
    HeldButtonRepeat(QWidget* window, QList<QPushButton*> buttons, Step step);

    // Ends the repeat and lets the held button go up without a click: the
    // button can no longer receive its release.
    void cancel();

    void TimerBtnTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(QPushButton* button);
    void release();

    QWidget* m_window;
    QList<QPushButton*> m_buttons;
    Step m_step;
    QTimer TimerBtn{this};
    QPushButton* PressedButton = nullptr;
    QPushButton* RepeatButton = nullptr;
};
