/*
 * Runs a SoundsManager against fake files and fake audio and checks loading, categories, playing,
 * muting, pausing and fading. The fixture loads a package and one streamed sound, and each test
 * then plays sounds by name and moves the clock on, since arrivals, ends of sounds and fade steps
 * happen as time passes. Results are read on two sides: what the manager reports for a name, and
 * what the fake audio holds for a voice. A name follows one voice at a time, so the two can differ
 * when plays overlap.
 */
#include <gmock/gmock.h>

#include "core/managers/AssetsFakes.h"
#include "core/managers/FakeAudio.h"
#include "core/managers/MissingNames.h"
#include "core/managers/SoundsManager.h"
#include "engine/base/Console.h"

namespace core {
namespace {

using testing::ElementsAre;

/// The package's effects and the streamed menu music, loaded: a synchronized click of 300 ms,
/// a panel sound of 1000 ms, and music of a minute in its own category.
struct SoundsManagerTest : testing::Test {
    SoundsManagerTest() {
        // The content of a fake sound file is its length in milliseconds. The catalogue also names
        // a sound that has no file, so that a failed load can be tested.
        files.assets = {{"./assets/sounds/buttonSound.mp3", "300"},
                        {"./assets/sounds/openPanel.mp3", "1000"},
                        {"./assets/sounds/music/menuMusic.mp3", "60000"},
                        {"./assets/sounds/damaged.mp3", "noise"}};
        const engine::Value catalogue = engine::Value::object(
            {{"buttonSound", engine::Value::object({{"volume", 0.8}, {"synch", true}})},
             {"openPanel", engine::Value::object({{"volume", 1}, {"synch", false}})},
             {"notShipped", engine::Value::object({{"volume", 1}})}});
        sounds.loadSoundsPackage("/assets/sounds/Sounds", {&scope, [this] { ++packages; }},
                                 catalogue);
        sounds.loadSound("menuMusic", std::string("/assets/sounds/music/menuMusic.mp3"));
        sounds.addCategory(std::string(SoundsManager::MUSIC_CATEGORY), {"menuMusic"});
        // The loads finish when the clock moves, so tests start with the sounds in place.
        run(1);
    }

    void run(std::int64_t milliseconds) { clock.advanceTo(clock.now() + milliseconds); }

    // Voice 0 means that nothing was started. It gives -1, which cannot be mistaken for a volume.
    double played(engine::VoiceId voice) const { return voice == 0 ? -1 : audio.volume(voice); }

    engine::Clock clock;
    engine::Scope scope;
    std::vector<std::string> console;
    engine::Console lines{[this](std::string_view line) { console.emplace_back(line); }};
    FakeFiles files;
    FakeHttp http;
    FakeImages images;
    FakeAudio audio;
    // Declared after the fakes it refers to, so it is destroyed before them.
    SoundsManager sounds{audio, {.files = &files, .http = &http, .images = &images}};
    int packages = 0;
};

TEST_F(SoundsManagerTest, TellsOfASoundPlayedThatNoPackageHeldButNotOfACategory) {
    std::vector<std::string> missing;
    MissingNames::listen([&missing](MissingNames::Kind kind, std::string_view name) {
        EXPECT_EQ(kind, MissingNames::Kind::Sound);
        missing.emplace_back(name);
    });
    EXPECT_NE(sounds.playSound("openPanel"), 0U);
    EXPECT_EQ(sounds.playSound("allMusic"), 0U);
    EXPECT_EQ(sounds.playSound("notShipped"), 0U);
    // The listener holds a reference to the local list, so it has to be removed before the test
    // ends.
    MissingNames::listen(nullptr);
    EXPECT_THAT(missing, ElementsAre("notShipped"));
}

TEST_F(SoundsManagerTest, LoadsThePackagesSoundsByTheCatalogueAndStreamsMusic) {
    EXPECT_EQ(packages, 1);
    ASSERT_NE(sounds.getSound("buttonSound"), nullptr);
    EXPECT_EQ(sounds.getSound("buttonSound")->volume, 0.8);
    EXPECT_TRUE(sounds.getSound("buttonSound")->synchronized);
    EXPECT_FALSE(sounds.getSound("openPanel")->synchronized);
    EXPECT_EQ(sounds.getSound("notShipped"), nullptr);
    EXPECT_EQ(sounds.getSound("menuMusic")->path, "./assets/sounds/music/menuMusic.mp3");
    EXPECT_THAT(*sounds.category("allSounds"), ElementsAre("buttonSound", "openPanel"));
    EXPECT_THAT(*sounds.category("allMusic"), ElementsAre("menuMusic"));

    // Sounds and categories share one set of names: a name taken by either is refused for both.
    EXPECT_FALSE(sounds.loadSound("openPanel", SoundDefinition{1}));
    EXPECT_FALSE(sounds.loadSound("allMusic", SoundDefinition{1}));
    EXPECT_FALSE(sounds.addCategory("openPanel", {"buttonSound"}));
}

TEST_F(SoundsManagerTest, StartsAStreamThatWasPlayedBeforeItArrivedAndTellsOfBrokenOnes) {
    SoundsManager::SOUNDS_REV = 4;
    files.assets["./assets/sounds/music/gameMusic.mp3?rev=4"] = "5000";
    sounds.loadSound("gameMusic", std::string("/assets/sounds/music/gameMusic.mp3"));
    sounds.loadSound("lost", std::string("/assets/sounds/lost.mp3"));
    sounds.loadSound("noise", std::string("/assets/sounds/damaged.mp3"));
    // The revision becomes part of the path while loadSound() runs, as in "gameMusic.mp3?rev=4".
    // It is therefore set back after the loads and before the clock moves, and other tests keep
    // plain paths.
    SoundsManager::SOUNDS_REV = 0;
    // There is no voice to return yet, but the request and its volume of 0.5 are kept until the
    // stream arrives.
    EXPECT_EQ(sounds.playSound("gameMusic", 0.5), 0);
    run(1);
    EXPECT_TRUE(sounds.isPlaying("gameMusic"));
    EXPECT_EQ(sounds.getVolume("gameMusic"), 0.5);
    EXPECT_THAT(console, ElementsAre("Sound IO Error", "Sound IO Error"));
    EXPECT_EQ(sounds.playSound("noise"), 0);
}

TEST_F(SoundsManagerTest, ASynchronizedSoundPlaysOnceAndOthersOverlap) {
    const engine::VoiceId click = sounds.playSound("buttonSound");
    EXPECT_NE(click, 0);
    EXPECT_EQ(sounds.playSound("buttonSound"), click);
    EXPECT_EQ(audio.plays.size(), 1U);
    // Its own volume serves when the play gives none.
    EXPECT_EQ(played(click), 0.8);

    const engine::VoiceId first = sounds.playSound("openPanel", 0.3);
    const engine::VoiceId second = sounds.playSound("openPanel");
    EXPECT_NE(first, second);
    EXPECT_EQ(played(first), 0.3);
    EXPECT_EQ(played(second), 1);
    // The name follows the latest voice, so this stops the second one, and the first plays on
    // untracked.
    sounds.stopSound("openPanel");
    EXPECT_TRUE(audio.isPlaying(first));
    EXPECT_FALSE(audio.isPlaying(second));
    // The end of the untracked voice stops nothing it does not own.
    EXPECT_NE(sounds.playSound("openPanel"), 0);
    run(1000);
    EXPECT_FALSE(sounds.isPlaying("openPanel"));
}

TEST_F(SoundsManagerTest, StoppingOneVoiceOfOverlappingPlaysLeavesTheOthers) {
    // Played with these zeros, the sound loops without end, so a voice that has stopped was
    // stopped by the test and did not run out.
    const engine::VoiceId first = sounds.playSound("openPanel", 0, 0, 0);
    const engine::VoiceId second = sounds.playSound("openPanel", 0, 0, 0);
    const engine::VoiceId third = sounds.playSound("openPanel", 0, 0, 0);
    // An older voice, and then the one the sound follows.
    for (const engine::VoiceId stopped : {first, third}) {
        sounds.stopVoice(stopped);
        EXPECT_FALSE(audio.isPlaying(stopped));
    }
    EXPECT_TRUE(audio.isPlaying(second));
    // The second voice still plays, but the sound does not fall back to following it.
    EXPECT_EQ(sounds.getChannel("openPanel"), 0) << "the followed voice is gone";
    sounds.stopVoice(second);
    EXPECT_FALSE(audio.isPlaying(second));
    sounds.stopVoice(0);
}

TEST_F(SoundsManagerTest, EndlessLoopsRunUntilStoppedAndEveryStopCountsAPlay) {
    sounds.playSound("openPanel", 0, 0, 0);
    EXPECT_EQ(sounds.getSound("openPanel")->loops, SoundsManager::ENDLESS_LOOPS);
    run(600000);
    EXPECT_TRUE(sounds.isPlaying("openPanel"));
    // The sound lasts 1000 ms, so 600 plays have passed, yet the count is still full: it is
    // lowered when the voice stops, not at each pass.
    sounds.stopSound("openPanel");
    EXPECT_FALSE(sounds.isPlaying("openPanel"));
    EXPECT_EQ(sounds.getSound("openPanel")->loops, SoundsManager::ENDLESS_LOOPS - 1);

    sounds.playSound("buttonSound");
    run(300);
    EXPECT_FALSE(sounds.isPlaying("buttonSound"));
    EXPECT_EQ(sounds.getSound("buttonSound")->loops, 0);
}

TEST_F(SoundsManagerTest, ARangePlaysItsStretchAsOftenAsAskedAndThenStops) {
    // The stretch from 200 to 700 lasts 500 ms, so 550 ms for each pass leaves some room. Each
    // pass is a new play from 200 with one loop, as the audio's own looping is not used for it.
    sounds.playSoundRange("openPanel", 0, 200, 700, 3);
    run(3 * 550);
    ASSERT_EQ(audio.plays.size(), 3U);
    for (const FakeAudio::Play& play : audio.plays) {
        EXPECT_EQ(play.options.start, 200);
        EXPECT_EQ(play.options.loops, 1);
    }
    EXPECT_FALSE(sounds.isPlaying("openPanel"));
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(SoundsManagerTest, AStopWinsOverAPlayThatWaitsForItsStream) {
    files.assets["./assets/sounds/music/gameMusic.mp3"] = "5000";
    sounds.loadSound("gameMusic", std::string("/assets/sounds/music/gameMusic.mp3"));
    sounds.playSound("gameMusic");
    // The stop must also drop the waiting request, or the music would start when its stream
    // arrives.
    sounds.stopSound("gameMusic");
    run(1);
    EXPECT_FALSE(sounds.isPlaying("gameMusic"));
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(SoundsManagerTest, AMutedRangeStaysSilentWhenItStartsAgain) {
    sounds.playSoundRange("openPanel", 0, 200, 700, 3);
    sounds.muteSound(true, "openPanel");
    // The first stretch ends after 500 ms and a new voice begins. That voice has to take over the
    // mute, which was set on the one before it.
    run(550);
    ASSERT_EQ(audio.plays.size(), 2U);
    EXPECT_TRUE(sounds.isPlaying("openPanel"));
    EXPECT_EQ(sounds.getVolume("openPanel"), 0);
}

TEST_F(SoundsManagerTest, PauseKeepsThePlaceThatResumeGoesOnFrom) {
    EXPECT_EQ(sounds.pauseSound("openPanel"), -1);
    sounds.playSound("openPanel");
    run(400);
    EXPECT_EQ(sounds.pauseSound("openPanel"), 400);
    EXPECT_FALSE(sounds.isPlaying("openPanel"));
    sounds.resumeSound("openPanel");
    EXPECT_EQ(sounds.getPosition("openPanel"), 400);
    sounds.stopSound("openPanel");
    EXPECT_EQ(sounds.getSound("openPanel")->position, 0);
}

TEST_F(SoundsManagerTest, MutingACategorySilencesItsSoundsAndUnmutingGivesTheirOwnVolume) {
    sounds.playSound("menuMusic", 0.4);
    sounds.playSound("openPanel");
    sounds.muteSound(true, "allSounds");
    EXPECT_TRUE(sounds.isMute("allSounds"));
    // A muted sound gets no voice when it is played, while one that was already playing goes on at
    // volume 0.
    EXPECT_EQ(sounds.playSound("buttonSound"), 0);
    EXPECT_EQ(sounds.getVolume("openPanel"), 0);
    EXPECT_TRUE(sounds.isPlaying("openPanel"));
    EXPECT_EQ(sounds.getVolume("menuMusic"), 0.4);

    sounds.toggleSound("allMusic");
    EXPECT_EQ(sounds.getVolume("menuMusic"), 0);
    sounds.toggleSound("allMusic");
    // Music started at 0.4 comes back at its own volume.
    EXPECT_EQ(sounds.getVolume("menuMusic"), 1);

    EXPECT_FALSE(sounds.isMute("noSuchCategory"));
    sounds.addCategory("empty", {});
    // A category counts as muted when none of its sounds is audible, which holds for an empty one
    // too. An unknown name is not muted.
    EXPECT_TRUE(sounds.isMute("empty"));
}

TEST_F(SoundsManagerTest, MutingEverythingLeavesEachSoundsOwnFlag) {
    sounds.setVolume(0.7);
    sounds.muteSound(true, "openPanel");
    sounds.muteSound(true);
    EXPECT_TRUE(sounds.isMute());
    EXPECT_EQ(audio.masterVolume(), 0);
    // Muting everything sets the master volume to 0 and remembers 0.7, so the sounds' own flags
    // are untouched.
    sounds.toggleSound();
    EXPECT_FALSE(sounds.isMute());
    EXPECT_EQ(audio.masterVolume(), 0.7);
    EXPECT_TRUE(sounds.isMute("openPanel"));
    EXPECT_FALSE(sounds.isMute("buttonSound"));
}

TEST_F(SoundsManagerTest, AFadeToSilenceStepsDownEveryTickAndThenStops) {
    const engine::VoiceId voice = sounds.playSound("menuMusic");
    sounds.fadeSound("menuMusic");
    std::vector<double> volumes;
    // A tick is 50 ms and lowers the volume by 0.05: 0.95 after the first, 1 - 10 * 0.05 = 0.5
    // after the tenth and 0 after the twentieth. The voice is stopped one tick later, so it still
    // plays when the loop ends.
    for (int tick = 0; tick < 20; ++tick) {
        run(50);
        volumes.push_back(audio.volume(voice));
    }
    EXPECT_NEAR(volumes[0], 0.95, 1e-9);
    EXPECT_NEAR(volumes[9], 0.5, 1e-9);
    EXPECT_EQ(volumes[19], 0);
    EXPECT_TRUE(sounds.isPlaying("menuMusic"));
    run(50);
    EXPECT_FALSE(sounds.isPlaying("menuMusic"));
    // The fade left the sound's own volume at its target, so a plain play is silent.
    sounds.playSound("menuMusic");
    EXPECT_EQ(sounds.getVolume("menuMusic"), 0);
}

TEST_F(SoundsManagerTest, AFadeStopsAtATargetAboveSilenceAndNeverRaises) {
    const engine::VoiceId voice = sounds.playSound("openPanel", 0.5, 0, 0);
    // From 0.5 to 0.2 in 300 ms is six steps of 0.05. Running for 600 ms shows that the fade halts
    // at its target. The second fade aims above the current volume and so changes nothing.
    sounds.fadeSound("openPanel", 0.2, 300);
    run(600);
    EXPECT_DOUBLE_EQ(audio.volume(voice), 0.2);
    EXPECT_TRUE(sounds.isPlaying("openPanel"));
    sounds.fadeSound("openPanel", 0.9, 300);
    run(600);
    EXPECT_DOUBLE_EQ(audio.volume(voice), 0.2);
}

TEST_F(SoundsManagerTest, UnloadingForgetsTheSoundAndItsPlaceInACategory) {
    sounds.playSound("openPanel");
    // Unloading also stops the playing voice. The second call finds no such sound and returns
    // false.
    EXPECT_TRUE(sounds.unloadSound("openPanel"));
    EXPECT_FALSE(sounds.unloadSound("openPanel"));
    EXPECT_EQ(audio.voiceCount(), 0);
    EXPECT_THAT(*sounds.category("allSounds"), ElementsAre("buttonSound"));
    sounds.destroy();
    EXPECT_EQ(sounds.getSound("buttonSound"), nullptr);
    EXPECT_EQ(sounds.playSound("buttonSound"), 0);
}

} // namespace
} // namespace core
