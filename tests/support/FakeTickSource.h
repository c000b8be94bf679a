// A tick source for tests: time moves only when the test says so, and a sleep
// moves it by the slept amount instead of blocking.
#pragma once

#include "app/core/TickSource.h"

class FakeTickSource final : public sorvo::app::TickSource
{
public:
    explicit FakeTickSource(std::uint32_t now = 0) : m_now(now) {}

    std::uint32_t tickCount() override { return m_now; }
    void sleep(std::uint32_t milliseconds) override { advance(milliseconds); }

    void advance(std::uint32_t milliseconds) { m_now += milliseconds; } // wraps like the real counter
    void set(std::uint32_t now) { m_now = now; }

private:
    std::uint32_t m_now;
};
