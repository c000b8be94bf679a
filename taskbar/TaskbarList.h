// The taskbar list: the two operations a platform offers for showing progress on
// a window's taskbar button, and the flags of its progress states. The wrapper
// TWin7TaskProgressBar talks only to this interface; each platform supplies one.
#pragma once

#include <QtGlobal>

namespace sorvo::taskbar {

// The progress states as the taskbar list knows them (bit flags, one at a time).
enum ProgressFlag : int
{
    NoProgressFlag = 0,
    IndeterminateFlag = 1,
    NormalFlag = 2,
    ErrorFlag = 4,
    PausedFlag = 8,
};

class TaskbarList
{
public:
    virtual ~TaskbarList() = default;

    // Whether there is a taskbar to show progress on at all; a wrapper over a
    // list that is not available stays inactive and sends nothing.
    virtual bool available() const = 0;

    // Completed and total are the wrapper's signed 32-bit values widened to 64 bits
    // with their sign, as the Windows call takes them; a backend reads them back
    // as signed.
    virtual void setProgressValue(quintptr window, quint64 completed, quint64 total) = 0;
    virtual void setProgressState(quintptr window, int flag) = 0;
};

} // namespace sorvo::taskbar
