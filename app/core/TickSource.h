// The millisecond clock that the countdown reads: a 32-bit tick count that wraps
// about every 49.7 days, and a blocking sleep. Tests put a fake clock in its place.
#pragma once

#include <cstdint>

namespace sorvo::app {

class TickSource
{
public:
    virtual ~TickSource() = default;
    // Milliseconds since an arbitrary origin, modulo 2^32.
    virtual std::uint32_t tickCount() = 0;
    // Blocks the calling thread for about the given milliseconds.
    virtual void sleep(std::uint32_t milliseconds) = 0;
};

// The system's clock since boot, counting time spent in suspend too: tea keeps
// steeping while the laptop sleeps, so a countdown ends on time after a resume.
class BootTimeTickSource final : public TickSource
{
public:
    std::uint32_t tickCount() override;
    void sleep(std::uint32_t milliseconds) override;
};

} // namespace sorvo::app
