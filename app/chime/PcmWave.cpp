/*
 * Walks the chunks of a RIFF file held in memory, checks the format chunk and returns the samples
 * of the first data chunk. Sizes found in the file are checked against the bytes really present
 * before anything is read through them, and every refusal gives an empty optional.
 */
#include "app/chime/PcmWave.h"

#include <QtEndian>

namespace sorvo::app {

namespace {

constexpr qsizetype kRiffHeaderBytes = 12; // "RIFF", size, "WAVE"
constexpr qsizetype kChunkHeaderBytes = 8; // id, size
constexpr qsizetype kFormatBytes = 16;     // the PCM part of a "fmt " chunk
constexpr quint16 kFormatPcm = 1;
constexpr int kBitsPerSample = 16;
constexpr int kMaxChannels = 32;

quint16 read16(const char* at)
{
    return qFromLittleEndian<quint16>(at);
}

quint32 read32(const char* at)
{
    return qFromLittleEndian<quint32>(at);
}

} // namespace

std::optional<PcmWave> readPcmWave(const QByteArray& file)
{
    if (file.size() < kRiffHeaderBytes || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    PcmWave wave;
    bool haveFormat = false;
    qsizetype at = kRiffHeaderBytes;
    while (at + kChunkHeaderBytes <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const quint32 size = read32(file.constData() + at + 4);
        const qsizetype body = at + kChunkHeaderBytes;
        // Compared with the bytes left rather than added to the position, so a huge size cannot
        // overflow the sum.
        if (qsizetype(size) > file.size() - body)
            return std::nullopt;
        const char* data = file.constData() + body;
        if (id == "fmt ") {
            if (size < kFormatBytes)
                return std::nullopt;
            const quint16 format = read16(data);
            wave.channels = read16(data + 2);
            // A rate above 2147483647 turns negative in the cast and is refused below.
            wave.sampleRate = int(read32(data + 4));
            const quint16 blockAlign = read16(data + 12);
            const quint16 bits = read16(data + 14);
            if (format != kFormatPcm || bits != kBitsPerSample || wave.channels < 1 ||
                wave.channels > kMaxChannels || wave.sampleRate <= 0 ||
                blockAlign != wave.channels * kBitsPerSample / 8)
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            // The frame size comes from the format, so a data chunk ahead of it cannot be used.
            if (!haveFormat)
                return std::nullopt;
            const qsizetype frameBytes = qsizetype(wave.channels) * kBitsPerSample / 8;
            // Rounded down to whole frames: 10 bytes of stereo, at 4 bytes a frame, give 8. An
            // empty chunk gives a wave without samples.
            wave.samples = file.mid(body, qsizetype(size) / frameBytes * frameBytes);
            return wave;
        }
        // A chunk of 5 bytes is followed by one pad byte, so the next starts 6 after body.
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    return std::nullopt;
}

} // namespace sorvo::app
