/*
 * Measures a countdown by adding up tick differences and derives the display text, preset steps
 * and taskbar values from plain seconds. start() sets the reference tick, and each read() adds the
 * time since the previous one. read() never changes the state: a caller that sees finished moves
 * on with claimAlarm(). The free functions keep no state.
 */
#include "app/core/Countdown.h"

#include <algorithm>
#include <limits>

namespace sorvo::app {

namespace {

constexpr std::uint32_t kStepSeconds = 15;
// IncPreset leaves values above this alone; 3584 still steps to 3585 (59:45).
constexpr std::uint32_t kHighestSteppablePreset = 3584;
// DecPreset leaves values below this alone; 16 still steps to 15.
constexpr std::uint32_t kLowestSteppablePreset = 16;
constexpr std::uint32_t kRedSeconds = 5;
constexpr std::uint32_t kYellowSeconds = 10;
constexpr std::uint64_t kMillisecondsPerSecond = 1000;

QString twoDigits(std::uint32_t value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString SecondsToText(std::uint32_t seconds, QChar separator)
{
    return twoDigits(seconds / 60) + separator + twoDigits(seconds % 60);
}

std::uint32_t IncPreset(std::uint32_t presetSeconds)
{
    if (presetSeconds > kHighestSteppablePreset)
        return presetSeconds;
    // 187 gives 187 + 15 - 7 = 195, and 180 gives 195 too.
    return presetSeconds + kStepSeconds - presetSeconds % kStepSeconds;
}

std::uint32_t DecPreset(std::uint32_t presetSeconds)
{
    if (presetSeconds < kLowestSteppablePreset)
        return presetSeconds;
    const std::uint32_t rest = presetSeconds % kStepSeconds;
    // A multiple of 15 has no rest and needs a full step: 180 gives 165, while 187 loses its rest
    // of 7 and gives 180.
    return presetSeconds - (rest == 0 ? kStepSeconds : rest);
}

TTaskBarProgressStyle barStyleAt(std::uint32_t presetSeconds, std::uint32_t elapsedSeconds)
{
    // Unsigned on purpose: see the header.
    const std::uint32_t redFrom = presetSeconds - kRedSeconds;
    const std::uint32_t yellowFrom = presetSeconds - kYellowSeconds;
    // Red is tested first because late seconds pass both thresholds: with a preset of 180, second
    // 176 is beyond 175 and 170.
    if (elapsedSeconds >= redFrom)
        return tbpsError;
    if (elapsedSeconds >= yellowFrom)
        return tbpsPaused;
    return tbpsNormal;
}

BarValues barAt(std::uint32_t presetSeconds, std::uint32_t elapsedSeconds)
{
    constexpr std::uint64_t widest = std::numeric_limits<int>::max();
    // Widened before adding, as the largest 32-bit preset plus 1 would wrap to 0.
    std::uint64_t total = std::uint64_t{presetSeconds} + 1;
    std::uint64_t done = std::min<std::uint64_t>(std::uint64_t{elapsedSeconds} + 1, total);
    if (total > widest) {
        // done is at most 2^32 and widest is below 2^31, so the product fits 64 bits. Multiplying
        // before dividing keeps the proportion.
        done = done * widest / total;
        total = widest;
    }
    return {static_cast<int>(total), static_cast<int>(done)};
}

void Countdown::start(std::uint32_t presetSeconds)
{
    // Alarm is final for the object: neither start() nor stop() leaves it.
    if (m_state != CountdownState::Idle)
        return;
    m_presetSeconds = presetSeconds;
    m_lastTick = m_ticks.tickCount();
    m_elapsedMilliseconds = 0;
    m_state = CountdownState::Counting;
}

void Countdown::stop()
{
    if (m_state == CountdownState::Counting)
        m_state = CountdownState::Idle;
}

CountdownReading Countdown::read()
{
    // The counter is read once, so the sum and the next reference use the same instant and no time
    // between two reads is lost.
    const std::uint32_t now = m_ticks.tickCount();
    // Unsigned difference: correct across the counter's wrap.
    m_elapsedMilliseconds += static_cast<std::uint32_t>(now - m_lastTick);
    m_lastTick = now;

    CountdownReading reading;
    // The constant makes the product 64-bit. A preset of 0 is finished at the first reading.
    reading.finished = m_elapsedMilliseconds >= m_presetSeconds * kMillisecondsPerSecond;
    if (!reading.finished) {
        // Less than the preset, so it fits 32 bits.
        reading.elapsedSeconds = static_cast<std::uint32_t>(m_elapsedMilliseconds / kMillisecondsPerSecond);
        reading.remainingSeconds = m_presetSeconds - reading.elapsedSeconds;
        // The next whole second lies 1 to 1000 ms ahead, never beyond the end,
        // which is itself a whole second.
        const std::uint64_t nextSecond = (std::uint64_t{reading.elapsedSeconds} + 1) * kMillisecondsPerSecond;
        // With a preset of 180 and 1500 ms elapsed, the reading is 1 s elapsed, 179 s remaining
        // and 500 ms to wait.
        reading.millisecondsToNextSecond = static_cast<std::uint32_t>(nextSecond - m_elapsedMilliseconds);
    } else {
        // The remaining time and the delay keep their initial 0.
        reading.elapsedSeconds = m_presetSeconds;
    }
    return reading;
}

bool Countdown::claimAlarm()
{
    // The elapsed time is not checked here; that is up to the caller.
    if (m_state != CountdownState::Counting)
        return false;
    m_state = CountdownState::Alarm;
    return true;
}

} // namespace sorvo::app
