// What a taskbar button shows (which bar, how full), and the state a taskbar list
// keeps from the calls it is given, from which that look follows.
#pragma once

#include <QtGlobal>

namespace sorvo::taskbar {

enum class BarKind
{
    None,
    Indeterminate,
    Normal,
    Paused,
    Error
};

struct ProgressLook
{
    BarKind kind = BarKind::None;
    // How full the bar is, 0 to 1; meaningless for None and Indeterminate.
    double fraction = 0.0;

    bool operator==(const ProgressLook&) const = default;
};

// The last state and value given to a taskbar list: the state alone decides
// whether a bar shows, the value only how full it is.
class ProgressTracker
{
public:
    void setValue(quint64 completed, quint64 total);
    // An unknown flag counts as no progress.
    void setState(int flag);
    ProgressLook look() const;

private:
    BarKind m_kind = BarKind::None;
    // The values as the wrapper had them: signed, widened to 64 bits.
    qint64 m_completed = 0;
    qint64 m_total = 0;
};

} // namespace sorvo::taskbar
