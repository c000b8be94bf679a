// The preset store: the one setting that survives between runs, kept in the
// INI file Kelvane/Sorvo.conf in the user's XDG config folder ("[General]",
// "Preset=270"). Only that one file is ever opened: no organisation-wide or
// system-wide file. It is read only when it is a regular file of at most
// PresetSetting::kLargestStoreBytes; anything else at that place (a FIFO, a
// device, a folder, a huge or sparse file) counts as an unreadable store and is
// never replaced. Stored values that are not a count the display can show are
// ignored.
#pragma once

#include "sorvo/Identity.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

namespace sorvo::app {

// The stored setting: the countdown length in seconds as the user last left it.
struct PresetSetting
{
    using Type = std::uint32_t;
    static constexpr const char* kOrganisation = sorvo::identity::kMakerName;
    static constexpr const char* kApplication = sorvo::identity::kStoreApplication;
    static constexpr const char* kKey = "Preset";
    static constexpr Type kDefaultValue = 180;
    // 99:59, the longest preset the display shows whole: its five cells hold
    // two digits of minutes, the separator and two digits of seconds.
    static constexpr Type kLargestValue = 99 * 60 + 59;
    // A store written by this program holds about twenty bytes; a larger file is
    // not one, and reading it whole could take long or fail.
    static constexpr qint64 kLargestStoreBytes = 64 * 1024;
};

// The file of the store: Kelvane/Sorvo.conf in $XDG_CONFIG_HOME, or in
// $HOME/.config when that is unset, empty or relative (the XDG base directory
// rule ignores relative values). None when neither gives an absolute folder:
// the preset then lives for the run only.
std::optional<QString> presetStoreFile();

// The preset that the contents of a store hold: the key Preset in the section
// General (or before any section), the last one when there are several. A
// value in double quotes counts without them; a comment after ';' is dropped.
std::optional<PresetSetting::Type> parsePresetStore(QByteArrayView contents);

// The stored preset, or none when nothing usable is stored: a missing or
// unreadable store, a value that is not an unsigned decimal, or one above
// PresetSetting::kLargestValue.
std::optional<PresetSetting::Type> loadPreset();

// Writes the preset, replacing whatever the store held. The store is replaced
// atomically: on failure (false) the previous file stays whole. A link to a
// regular file is followed and the file it names replaced; a store that is not
// a regular file of a sane size, or a link to anything else, is left alone and
// the save fails. It takes no lock and waits for nothing but the file system;
// a signal asking the program to end, even a second one, waits until the save
// is over.
bool savePreset(PresetSetting::Type presetSeconds);

} // namespace sorvo::app
