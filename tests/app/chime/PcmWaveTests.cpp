// Reading the chime's WAV: the format and samples of well-formed files, and
// refusal of everything the playback cannot play as 16-bit PCM.
#include "app/chime/PcmWave.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using sorvo::app::readPcmWave;

// qToLittleEndian stores the lowest byte first whatever the host's own order. It writes through a
// bare pointer, so the array must already hold both bytes.
QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The size field comes from the caller and not from the body, so that a case can declare more than
// is there: DataCutShort declares 10 for the 8 bytes of kSamples.
QByteArray chunk(const QByteArray& id, const QByteArray& body, quint32 declaredSize)
{
    QByteArray bytes = id + le32(declaredSize) + body;
    // The pad byte is not counted in the size field: "abc" is declared as 3 but takes 4 bytes, and
    // a reader that stepped on by 3 would look for the next chunk one byte early.
    if (body.size() % 2)
        bytes += '\0';
    return bytes;
}

QByteArray chunk(const QByteArray& id, const QByteArray& body)
{
    return chunk(id, body, quint32(body.size()));
}

// The cases fill this by position, as in {1, 2, 48000, 16, 4}, so the order of the members
// matters. It differs from the order in the file, where blockAlign comes before bits.
struct Format
{
    quint16 code = 1; // PCM
    quint16 channels = 1;
    quint32 rate = 44100;
    quint16 bits = 16;
    quint16 blockAlign = 2;
};

QByteArray formatChunk(const Format& format)
{
    // The fourth field is the byte rate, by default 44100 × 2 = 88200. The body comes to 16 bytes.
    return chunk("fmt ", le16(format.code) + le16(format.channels) + le32(format.rate) +
                             le32(format.rate * format.blockAlign) + le16(format.blockAlign) +
                             le16(format.bits));
}

QByteArray riff(const QByteArray& chunks, const QByteArray& type = "WAVE")
{
    // The size leaves out the 8 bytes of "RIFF" and of the field itself: for Mono it is 4 + 24 +
    // 16 = 44.
    return "RIFF" + le32(quint32(4 + chunks.size())) + type + chunks;
}

// Read as little-endian these are 1, 32767, -32768 and -2, so both ends of the range occur.
const QByteArray kSamples = QByteArray::fromHex("0100ff7f0080feff"); // four 16-bit samples

struct Readable
{
    const char* name;
    QByteArray file;
    int rate;
    int channels;
    QByteArray samples;
};

void PrintTo(const Readable& c, std::ostream* os)
{
    *os << c.name;
}

class PcmWaveReadable : public ::testing::TestWithParam<Readable>
{
};

TEST_P(PcmWaveReadable, GivesFormatAndSamples)
{
    const auto wave = readPcmWave(GetParam().file);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->sampleRate, GetParam().rate);
    EXPECT_EQ(wave->channels, GetParam().channels);
    EXPECT_EQ(wave->samples, GetParam().samples);
}

// In LongerFormatChunk, mid(8) strips the id and size, and two more bytes make the body 18 long.
// PartialLastFrame has 10 bytes in frames of 4, so 8 remain.
INSTANTIATE_TEST_SUITE_P(
    Files, PcmWaveReadable,
    ::testing::Values(
        Readable{"Mono", riff(formatChunk({}) + chunk("data", kSamples)), 44100, 1, kSamples},
        Readable{"Stereo", riff(formatChunk({1, 2, 48000, 16, 4}) + chunk("data", kSamples)), 48000, 2,
                 kSamples},
        // An odd-sized chunk is padded to an even length before the next one.
        Readable{"OddChunkBeforeData",
                 riff(formatChunk({}) + chunk("LIST", QByteArray("abc")) + chunk("data", kSamples)), 44100, 1,
                 kSamples},
        Readable{"LongerFormatChunk",
                 riff(chunk("fmt ", formatChunk({}).mid(8) + le16(0)) + chunk("data", kSamples)), 44100, 1,
                 kSamples},
        // A part of a frame at the end is left out.
        Readable{"PartialLastFrame",
                 riff(formatChunk({1, 2, 44100, 16, 4}) + chunk("data", kSamples + "\x01\x02")), 44100, 2,
                 kSamples}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refused
{
    const char* name;
    QByteArray file;
};

void PrintTo(const Refused& c, std::ostream* os)
{
    *os << c.name;
}

class PcmWaveRefused : public ::testing::TestWithParam<Refused>
{
};

TEST_P(PcmWaveRefused, GivesNothing)
{
    EXPECT_FALSE(readPcmWave(GetParam().file).has_value());
}

// ShortFormatChunk keeps 14 of the 16 bytes and so loses the bits field. WrongBlockAlign says 2
// where two 16-bit channels need 4. The size in HugeChunk, rounded up to even, would become 0 in
// 32-bit arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Files, PcmWaveRefused,
    ::testing::Values(
        Refused{"Empty", QByteArray()}, Refused{"NotRiff", "RIFX" + riff(formatChunk({})).mid(4)},
        Refused{"NotWave", riff(formatChunk({}) + chunk("data", kSamples), "AVI ")},
        Refused{"EightBit", riff(formatChunk({1, 1, 44100, 8, 1}) + chunk("data", kSamples))},
        Refused{"Float", riff(formatChunk({3, 1, 44100, 16, 2}) + chunk("data", kSamples))},
        Refused{"NoChannels", riff(formatChunk({1, 0, 44100, 16, 0}) + chunk("data", kSamples))},
        Refused{"NoRate", riff(formatChunk({1, 1, 0, 16, 2}) + chunk("data", kSamples))},
        Refused{"WrongBlockAlign", riff(formatChunk({1, 2, 44100, 16, 2}) + chunk("data", kSamples))},
        Refused{"ShortFormatChunk",
                riff(chunk("fmt ", formatChunk({}).mid(8, 14)) + chunk("data", kSamples))},
        Refused{"DataBeforeFormat", riff(chunk("data", kSamples) + formatChunk({}))},
        Refused{"NoData", riff(formatChunk({}))},
        Refused{"DataCutShort",
                riff(formatChunk({}) + chunk("data", kSamples, quint32(kSamples.size() + 2)))},
        Refused{"HugeChunk", riff(chunk("LIST", QByteArray(), 0xFFFFFFFFu) + formatChunk({}))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PcmWave, TheChimeIsMono44100WithAllItsSamples)
{
    QFile file(QStringLiteral(SORVO_SOURCE_DIR "/resources/sound/SOUND.wav"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto wave = readPcmWave(bytes);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->sampleRate, 44100);
    // This comparison needs the samples to start at byte 44 and run to the end of the file; saving
    // the sound again with a further chunk would break it.
    EXPECT_EQ(wave->channels, 1);
    // Everything after the 44-byte header of this file is samples.
    EXPECT_EQ(wave->samples, bytes.mid(44));
}

} // namespace
