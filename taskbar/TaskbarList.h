// The taskbar list: the two operations a desktop offers for showing progress on
// the program's taskbar button or launcher, and the progress styles it knows.
// The wrapper TWin7TaskProgressBar talks only to this interface; each desktop
// supplies one.
#pragma once

#include <QtGlobal>

// What a taskbar button shows.
enum TTaskBarProgressStyle
{
    tbpsNone,          // no bar
    tbpsIndeterminate, // a moving bar without a value
    tbpsNormal,        // a green bar
    tbpsError,         // a red bar
    tbpsPaused         // a yellow bar
};

namespace sorvo::taskbar {

class TaskbarList
{
public:
    virtual ~TaskbarList() = default;

    // Whether there is a taskbar to show progress on at all; a wrapper over a
    // list that is not available stays inactive and sends nothing.
    virtual bool available() const = 0;

    // Completed of total; the style alone decides whether a bar shows.
    virtual void setProgressValue(int completed, int total) = 0;
    virtual void setProgressState(TTaskBarProgressStyle style) = 0;
};

} // namespace sorvo::taskbar
