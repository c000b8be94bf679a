// The countdown as plain arithmetic over a tick source: the display text of a
// number of seconds, stepping the preset, elapsed and remaining time, the colour
// of the taskbar bar and the states of one countdown. No widgets here.
#pragma once

#include "app/core/TickSource.h"
#include "taskbar/TaskbarList.h"

#include <QChar>
#include <QString>
#include <cstdint>

namespace sorvo::app {

// Minutes and seconds, each at least two digits, joined by the separator:
// 180 -> "03:00", 6000 -> "100:00". The minutes have no upper limit.
QString SecondsToText(std::uint32_t seconds, QChar separator);

// One step of 15 s up: a multiple of 15 grows by 15, any other value rises to the
// next multiple. Values above 3584 stay as they are, so stepping ends at 3585.
std::uint32_t IncPreset(std::uint32_t presetSeconds);
// One step down to the previous multiple of 15. Values below 16 stay as they are,
// so stepping ends at 15.
std::uint32_t DecPreset(std::uint32_t presetSeconds);

// The taskbar bar's style while counting: red (tbpsError) from (preset - 5)
// elapsed seconds on, yellow (tbpsPaused) from (preset - 10) on, green
// (tbpsNormal) before. The thresholds are unsigned 32-bit differences: below a
// 5 s (10 s) preset they wrap to huge values and that colour never shows, so an
// 8 s countdown goes green to red and a 3 s one stays green.
TTaskBarProgressStyle barStyleAt(std::uint32_t presetSeconds, std::uint32_t elapsedSeconds);

// The taskbar bar: maximum preset + 1 and progress elapsed + 1, scaled down
// proportionally where preset + 1 does not fit the bar's signed 32-bit range.
struct BarValues
{
    int max = 0;
    int progress = 0;
};
BarValues barAt(std::uint32_t presetSeconds, std::uint32_t elapsedSeconds);

enum class CountdownState
{
    Idle,     // no countdown; the preset can be stepped
    Counting, // a countdown runs
    Alarm,    // the end was reached and the alarm claimed; the run ends after it
};

struct CountdownReading
{
    bool finished = false;
    std::uint32_t elapsedSeconds = 0;   // whole seconds since the start, truncated
    std::uint32_t remainingSeconds = 0; // preset - elapsed: rounded up, never 0 before the end
    // Milliseconds from this reading until elapsedSeconds next changes, which in
    // the last second is the end: 1 to 1000 while counting, 0 once finished.
    // Reading again after this delay (the start tick + (elapsed + 1) x 1000,
    // modulo 2^32) shows the next second; a reading that comes late shows the
    // right second all the same, and one that comes early gets the rest of the
    // same delay again.
    std::uint32_t millisecondsToNextSecond = 0;
};

// One countdown measured on the tick source. Elapsed time is summed from 32-bit
// tick differences into 64 bits, so neither the counter's wrap nor a preset above
// 4,294,967 s (whose milliseconds exceed 32 bits) moves the end. Reads must come
// less than 49.7 days apart, which the window guarantees by reading at every
// change of the shown second.
class Countdown
{
public:
    explicit Countdown(TickSource& ticks) : m_ticks(ticks) {}

    CountdownState state() const { return m_state; }

    // Idle -> Counting, measured from now; ignored in any other state.
    void start(std::uint32_t presetSeconds);
    // Counting -> Idle; ignored in any other state.
    void stop();
    // The time since start. Only meaningful while Counting.
    CountdownReading read();
    // Counting -> Alarm. True exactly once per countdown: the caller that gets
    // true runs the alarm; a nested or later caller gets false.
    bool claimAlarm();

private:
    TickSource& m_ticks;
    CountdownState m_state = CountdownState::Idle;
    std::uint32_t m_presetSeconds = 0;
    std::uint32_t m_lastTick = 0;
    std::uint64_t m_elapsedMilliseconds = 0;
};

} // namespace sorvo::app
