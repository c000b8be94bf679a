// Ends the event loop cleanly on the signals that ask a program to end (SIGTERM at
// logout or when the user's service manager stops the session, SIGHUP when the
// terminal goes, SIGINT from Ctrl+C), so that everything that runs after the loop
// (the main window's destructor saving the preset) still runs. The handler only
// writes the signal's number into a pipe; the event loop reads it and quits.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <array>
#include <memory>

namespace sorvo::app {

// One per process, created after the application object. While it lives the
// signals are caught; its destructor restores the default actions.
class QuitOnSignals : public QObject
{
    Q_OBJECT

public:
    QuitOnSignals();
    ~QuitOnSignals() override;

    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

private:
    void readSignals();

    std::array<int, 2> m_pipe{-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace sorvo::app
