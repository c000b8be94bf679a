// Ends the program on the signals that ask a program to end (SIGTERM at logout or
// when the user's service manager stops the session, SIGHUP when the terminal
// goes, SIGINT from Ctrl+C), in every phase of the run:
// - while the event loop runs (exec() here), the loop ends with 128 + the
//   signal's number, so that everything after it (the main window's destructor
//   saving the preset) still runs; the handler only writes the signal's number
//   into a pipe that the loop reads;
// - before the loop (creating the windows, reading the store) the process ends
//   at once with that status, as nothing the user changed is lost there;
// - after the loop (tearing down, saving the preset) and while a Hold lives (a
//   save of the preset during the loop, before a logout), the first signal is
//   held until that work is over, and the process then ends with its status.
// A second signal ends the process at once in every phase, whatever its main
// thread is doing: also when it is blocked for ever in a call to a hung X
// server, where the loop never reads the first. Only a save being written (a
// Write) puts it off, until right after that save. The status always names the
// first signal. Nothing is lost that way: the preset is saved when a countdown
// starts.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <array>
#include <memory>
#include <optional>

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

    // Runs the application's event loop and returns its status. From then on
    // until this object goes, a signal is held (see above).
    int exec();

    // Holds a signal that comes outside the event loop while work that must not
    // be cut short runs. Without a QuitOnSignals it does nothing.
    class Hold
    {
    public:
        Hold();
        // Ends the process with 128 + the held signal's number when the last
        // hold goes and a signal was held.
        ~Hold();

        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };

    // A save being written: a Hold that also puts off the end that a second
    // signal asks for until the save is over, so that no file is left half
    // replaced. Without a QuitOnSignals it does nothing.
    class Write
    {
    public:
        Write();
        // Ends the process with 128 + the first signal's number when the last
        // write goes and a second signal came meanwhile.
        ~Write();

        Write(const Write&) = delete;
        Write& operator=(const Write&) = delete;

    private:
        Hold m_hold;
    };

private:
    void readSignals();

    std::array<int, 2> m_pipe{-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    // Holds a signal from the end of the loop on.
    std::optional<Hold> m_afterLoop;
};

} // namespace sorvo::app
