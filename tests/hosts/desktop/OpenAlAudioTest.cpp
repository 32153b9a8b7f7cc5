/*
 * Takes one sound through the OpenAL host on the null driver, from decoding to release, with a
 * clock that the test moves by hand.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "engine/base/Actor.h"
#include "hosts/RecordingApp.h"
#include "hosts/desktop/OpenAlAudio.h"

namespace hosts {
namespace {

TEST(OpenAlAudio, PlaysThroughADeviceThatNobodyHears) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    engine::Clock clock;
    engine::Scope scope;
    OpenAlAudio audio;
    ASSERT_TRUE(audio.hasDevice());

    std::optional<engine::Result<engine::SoundId>> sound;
    audio.decode(silentWav(8000, 4000),
                 {&scope, [&](const engine::Result<engine::SoundId>& result) { sound = result; }});
    audio.decode(engine::bytesOf("not a sound"),
                 {&scope, [&](const engine::Result<engine::SoundId>& result) {
                      EXPECT_EQ(result.failure().kind, engine::Failure::Kind::Damaged);
                  }});
    // Both decoding answers are looked for only after the clock has moved on.
    clock.advanceTo(1);
    ASSERT_TRUE(sound && *sound);

    // 4000 samples at 8000 a second last half a second, so with `loops` at 0 the voice has to go
    // on past its end.
    const auto voice = audio.play(sound->value(), {.volume = 0.5, .loops = 0, .start = 100});
    ASSERT_NE(voice, 0);
    audio.setMuted(engine::SoundCategory::Sounds, true);
    audio.setVolume(voice, 0.25);
    clock.advanceTo(5000);
    EXPECT_TRUE(audio.isPlaying(voice)) << "a voice without end stopped";
    // Muting the category leaves the voice's own volume as it was set.
    EXPECT_EQ(audio.volume(voice), 0.25);
    // Releasing a sound ends its voices, and playing it afterwards gives 0, which stands for no
    // voice.
    audio.release(sound->value());
    EXPECT_FALSE(audio.isPlaying(voice));
    EXPECT_EQ(audio.play(sound->value(), {}), 0);
}

} // namespace
} // namespace hosts
