// What a taskbar button shows (which bar, how full), and the state a taskbar list
// keeps from the calls it is given, from which that look follows.
#pragma once

#include "taskbar/TaskbarList.h"

namespace sorvo::taskbar {

struct ProgressLook
{
    TTaskBarProgressStyle style = tbpsNone;
    // How full the bar is, 0 to 1; meaningless for no bar and a moving one.
    double fraction = 0.0;

    bool operator==(const ProgressLook&) const = default;
};

// The last state and value given to a taskbar list: the state alone decides
// whether a bar shows, the value only how full it is.
class ProgressTracker
{
public:
    void setValue(int completed, int total);
    void setState(TTaskBarProgressStyle style);
    ProgressLook look() const;

private:
    TTaskBarProgressStyle m_style = tbpsNone;
    int m_completed = 0;
    int m_total = 0;
};

} // namespace sorvo::taskbar
