// A RIFF WAVE file of plain 16-bit PCM read into its format and its samples, for
// the chime's playback. Other sample sizes, compressed codecs and the extensible
// header are refused.
#pragma once

#include <QByteArray>
#include <optional>

namespace sorvo::app {

struct PcmWave
{
    int sampleRate = 0; // frames per second
    int channels = 0;
    QByteArray samples; // 16-bit little-endian, interleaved
};

// The wave in file, or nothing when it is not 16-bit PCM or is cut short.
std::optional<PcmWave> readPcmWave(const QByteArray& file);

} // namespace sorvo::app
