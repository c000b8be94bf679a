// The preset store: the one setting that survives between runs, kept through
// QSettings (the registry on Windows, Kelvane/Sorvo.conf in the XDG config
// directory on Linux). Only that one per-user place is read: neither the
// organisation-wide file nor the system-wide ones. Stored values that are not a
// count the display can show are ignored.
#pragma once

#include <cstdint>
#include <optional>

namespace sorvo::app {

// The stored setting: the countdown length in seconds as the user last left it.
struct PresetSetting
{
    using Type = std::uint32_t;
    static constexpr const char* kOrganisation = "Kelvane";
    static constexpr const char* kApplication = "Sorvo";
    static constexpr const char* kKey = "Preset";
    static constexpr Type kDefaultValue = 180;
    // 99:59, the longest preset the display shows whole: its five cells hold
    // two digits of minutes, the separator and two digits of seconds.
    static constexpr Type kLargestValue = 99 * 60 + 59;
};

// The stored preset, or none when nothing usable is stored: a missing or
// unreadable store, a value that is not an unsigned decimal, or one above
// PresetSetting::kLargestValue.
std::optional<PresetSetting::Type> loadPreset();

// Writes the preset, replacing whatever the store held. The store is replaced
// atomically: on failure (false) the previous file stays whole.
bool savePreset(PresetSetting::Type presetSeconds);

} // namespace sorvo::app
