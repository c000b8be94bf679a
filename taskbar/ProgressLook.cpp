#include "taskbar/ProgressLook.h"

#include "taskbar/TaskbarList.h"

#include <algorithm>
#include <utility>

namespace sorvo::taskbar {

void ProgressTracker::setValue(quint64 completed, quint64 total)
{
    m_completed = static_cast<qint64>(completed);
    m_total = static_cast<qint64>(total);
}

void ProgressTracker::setState(int flag)
{
    static constexpr std::pair<int, BarKind> kinds[] = {
        {IndeterminateFlag, BarKind::Indeterminate},
        {NormalFlag, BarKind::Normal},
        {ErrorFlag, BarKind::Error},
        {PausedFlag, BarKind::Paused},
    };
    m_kind = BarKind::None;
    for (const auto& [known, kind] : kinds) {
        if (flag == known)
            m_kind = kind;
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
