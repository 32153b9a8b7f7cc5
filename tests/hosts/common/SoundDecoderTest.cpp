#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <sndfile.h>
#include <unistd.h>

#include "hosts/RecordingApp.h"
#include "hosts/common/SoundDecoder.h"

namespace hosts {
namespace {

constexpr int SAMPLE_RATE = 44100;

/// One second of a quiet tone, written as an MP3 file the way the music is kept.
engine::Bytes oneSecondOfMp3() {
    const std::string path = "/tmp/vovuzazuz-tone-" + std::to_string(::getpid()) + ".mp3";
    SF_INFO info{.samplerate = SAMPLE_RATE,
                 .channels = 2,
                 .format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III};
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        return {};
    }
    std::vector<short> samples(SAMPLE_RATE * 2);
    for (std::size_t at = 0; at < samples.size(); ++at) {
        samples[at] = static_cast<short>((at / 2) % 100 * 20);
    }
    sf_writef_short(file, samples.data(), SAMPLE_RATE);
    sf_close(file);
    std::ifstream read(path, std::ios::binary);
    engine::Bytes bytes((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

TEST(SoundDecoder, ReadsWavAndMp3ToSamples) {
    const auto wav = decodeSound(silentWav(8000, 2000));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav.value().channels, 1);
    EXPECT_EQ(wav.value().milliseconds(), 250);

    const engine::Bytes mp3 = oneSecondOfMp3();
    ASSERT_FALSE(mp3.empty()) << "this libsndfile writes no MP3";
    const auto decoded = decodeSound(mp3);
    ASSERT_TRUE(decoded) << decoded.failure().message;
    EXPECT_EQ(decoded.value().channels, 2);
    EXPECT_EQ(decoded.value().sampleRate, SAMPLE_RATE);
    // The encoder pads the start and the end by a frame or so.
    EXPECT_NEAR(decoded.value().milliseconds(), 1000, 60);

    EXPECT_EQ(decodeSound(engine::bytesOf("ID3 but nothing after")).failure().kind,
              engine::Failure::Kind::Damaged);
}

TEST(SoundDecoder, RefusesWhatNoSoundOfTheGameCouldBe) {
    // Sixteen minutes at a low rate: longer than any piece of music, small enough to build here.
    const auto tooLong = decodeSound(silentWav(1000, 16 * 60 * 1000));
    EXPECT_EQ(tooLong.failure().kind, engine::Failure::Kind::Damaged);

    // A header that claims a rate no device plays.
    engine::Bytes wildRate = silentWav(8000, 100);
    constexpr std::size_t RATE_AT = 24;
    wildRate[RATE_AT + 3] = 0x7f;
    EXPECT_FALSE(decodeSound(wildRate));
}

} // namespace
} // namespace hosts
