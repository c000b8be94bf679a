// CLOCK_BOOTTIME where the system has it (Linux), a steady clock elsewhere.
#include "app/core/TickSource.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace sorvo::app {

// Keeps the low 32 bits of the count, so 4,294,967,301 ms reads as 5; an unsigned difference of
// two ticks stays right across that wrap.
std::uint32_t BootTimeTickSource::tickCount()
{
#if defined(CLOCK_BOOTTIME)
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        const auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                  static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000u;
        return static_cast<std::uint32_t>(milliseconds);
    }
#endif
    // Also reached when clock_gettime fails at run time, not just where CLOCK_BOOTTIME is
    // undefined.
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

void BootTimeTickSource::sleep(std::uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace sorvo::app
