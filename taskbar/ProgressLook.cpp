#include "taskbar/ProgressLook.h"

#include <algorithm>

namespace sorvo::taskbar {

void ProgressTracker::setValue(int completed, int total)
{
    m_completed = completed;
    m_total = total;
}

void ProgressTracker::setState(TTaskBarProgressStyle style)
{
    m_style = style;
}

ProgressLook ProgressTracker::look() const
{
    // No total (or a negative one) shows an empty bar rather than dividing by it.
    double fraction = 0.0;
    if (m_total > 0)
        fraction = std::clamp(static_cast<double>(m_completed) / static_cast<double>(m_total), 0.0, 1.0);
    return {m_style, fraction};
}

} // namespace sorvo::taskbar
