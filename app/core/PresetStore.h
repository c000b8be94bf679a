// The preset store: the one setting that survives between runs, kept through
// QSettings (the registry on Windows, Kelvane/Sorvo.conf in the XDG config
// directory on Linux). Stored values that are not a 32-bit unsigned count are ignored.
#pragma once

#include <cstdint>
#include <optional>

namespace sorvo::app {

// The stored setting: the countdown length in seconds as the user last left it.
struct PresetSetting
{
    using Type = std::uint32_t;
    static constexpr const char* organisation = "Kelvane";
    static constexpr const char* application = "Sorvo";
    static constexpr const char* key = "Preset";
    static constexpr Type defaultValue = 180;
};

// The stored preset, or none when nothing usable is stored: a missing or
// unreadable store, or a value that is not an unsigned decimal of 32 bits.
std::optional<PresetSetting::Type> LoadPreset();

// Writes the preset, replacing whatever the store held. The store is replaced
// atomically: on failure (false) the previous file stays whole.
bool SavePreset(PresetSetting::Type presetSeconds);

} // namespace sorvo::app
