#include "taskbar/ProgressLook.h"

#include "taskbar/TaskbarList.h"

#include <algorithm>

namespace sorvo::taskbar {

void ProgressTracker::setValue(quint64 completed, quint64 total)
{
    m_completed = static_cast<qint64>(completed);
    m_total = static_cast<qint64>(total);
    if (m_kind == BarKind::None || m_kind == BarKind::Indeterminate)
        m_kind = BarKind::Normal;
}

void ProgressTracker::setState(int flag)
{
    switch (flag) {
    case IndeterminateFlag:
        m_kind = BarKind::Indeterminate;
        break;
    case NormalFlag:
        m_kind = BarKind::Normal;
        break;
    case ErrorFlag:
        m_kind = BarKind::Error;
        break;
    case PausedFlag:
        m_kind = BarKind::Paused;
        break;
    default:
        m_kind = BarKind::None;
        break;
    }
}

ProgressLook ProgressTracker::look() const
{
    // No total (or a negative one) shows an empty bar rather than dividing by it.
    double fraction = 0.0;
    if (m_total > 0)
        fraction = std::clamp(static_cast<double>(m_completed) / static_cast<double>(m_total), 0.0, 1.0);
    return {m_kind, fraction};
}

} // namespace sorvo::taskbar
