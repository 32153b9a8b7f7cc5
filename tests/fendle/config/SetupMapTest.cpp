/*
 * Checks what the build, the device and the loaded game data make of the game's settings: asset
 * paths, level backgrounds, retry and loading knobs, and tuning tables. A test makes a Configured,
 * which sets up the environment and context and then registers a SetupMap, and reads the results
 * through setup() or from static members. Those statics are shared by the whole test program and
 * outlive the context. Tests that depend on a static's earlier value therefore set it themselves
 * first.
 */
#include <gmock/gmock.h>

#include "core/managers/PopUpManager.h"
#include "core/service/ServerQueue.h"
#include "engine/data/Json.h"
#include "fendle/ShellContext.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/LoadController.h"
#include "fendle/controller/SoundsMap.h"
#include "fendle/model/GameModel.h"

namespace fendle {
namespace {

using hosts::DeviceProfile;
using testing::ElementsAre;

/// The build's settings applied in a context that holds nothing else.
struct Configured : ShellContext {
    // The base class has registered the environment and made the context before the body runs, so
    // the SetupMap is registered into a context of the right build. The instance map is null, as
    // these tests reach nothing that it would have to supply.
    explicit Configured(bool mobile, DeviceProfile::Kind device = DeviceProfile::Kind::Android)
        : ShellContext(mobile, nullptr, device) {
        Context::registerSetupMap(std::make_shared<SetupMap>());
    }
    SetupMap& setup() { return Context::setupMap(); }
};

// Keeps the order of the entries, which the ElementsAre checks depend on.
std::vector<std::string> namesOf(const std::vector<core::AtlasEntry>& entries) {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const core::AtlasEntry& entry : entries) {
        names.push_back(entry.name);
    }
    return names;
}

TEST(SetupMap, PreparesAtlasEntriesWithTheBuildsRootFormatAndSuffix) {
    Configured web(false);
    const auto entries = web.setup().prepareAtlases({"game21"});
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].name, "game21");
    EXPECT_EQ(entries[0].texture, "/assets/graphics/web/game21.atf");
    EXPECT_EQ(entries[0].xml, "/assets/graphics/web/game21.xml");

    // The suffix becomes part of both the entry's name and its file name: game3 with _hd gives the
    // name game3_hd and the file game3_hd.png.
    const auto suffixed = web.setup().prepareAtlases({"game3"}, "png", "_hd");
    EXPECT_EQ(suffixed[0].name, "game3_hd");
    EXPECT_EQ(suffixed[0].texture, "/assets/graphics/web/game3_hd.png");
}

TEST(SetupMap, GivesEachBuildItsOwnGameAtlases) {
    // The context lives inside the lambda and is gone when it returns, so the web build is taken
    // down before the mobile one is set up. The names are copied out and outlast it.
    const auto gameAtlases = [](bool mobile) {
        Configured setup(mobile);
        return namesOf(setup.setup().gameAtlases());
    };
    const auto web = gameAtlases(false);
    const auto mobile = gameAtlases(true);
    // The counts differ by two, and game2 and game8 below are two names that the web list has and
    // the mobile list lacks.
    EXPECT_EQ(web.size(), 20U);
    EXPECT_EQ(mobile.size(), 18U);
    for (const char* name : {"game", "game1", "game7", "game9", "game20", "game21", "game23"}) {
        EXPECT_THAT(web, testing::Contains(name));
        EXPECT_THAT(mobile, testing::Contains(name));
    }
    for (const char* webOnly : {"game2", "game8"}) {
        EXPECT_THAT(web, testing::Contains(webOnly));
        EXPECT_THAT(mobile, testing::Not(testing::Contains(webOnly)));
    }
    Configured setup(true);
    EXPECT_EQ(setup.setup().gameAtlases()[0].texture, "/assets/graphics/mobile/game.atf");
}

TEST(SetupMap, KeepsMapsAsJpegAndEverythingElseInTheLoadingFormat) {
    // With the flag off, the data file is JSON and the common atlas a png. The map atlas below is
    // still a jpg, which shows that its format does not follow the flag.
    SetupMap::OPTIMIZE_LOADING_TIME = false;
    Configured web(false);
    EXPECT_EQ(SetupMap::dataFile(), "/assets/webData.json");
    EXPECT_EQ(web.setup().commonAtlases()[0].texture, "/assets/graphics/web/common.png");
    EXPECT_THAT(namesOf(web.setup().mapAtlases()), ElementsAre("map1", "map2", "map3"));
    EXPECT_EQ(web.setup().getMapAtlases(0)[2].texture, "/assets/graphics/web/map3.jpg");
    EXPECT_EQ(web.setup().getMapSections(0), 10);
    EXPECT_EQ(web.setup().getMapOrientation(0), "vertical_downwards");
    EXPECT_EQ(web.setup().noOfMaps(), 1);
    // Turning the flag on switches the data file to the binary form, and also leaves the static on
    // for the tests that run later in the same program.
    SetupMap::OPTIMIZE_LOADING_TIME = true;
    Configured mobile(true);
    EXPECT_EQ(SetupMap::dataFile(), "/assets/mobileData.bin");
}

TEST(SetupMap, NamesThePicturesAndClipsOfTheBuild) {
    Configured mobile(true);
    SetupMap& setup = mobile.setup();
    EXPECT_EQ(setup.getStartBackground(), "/assets/graphics/mobile/startBackground.jpg");
    EXPECT_EQ(setup.getGameBackground(7), "/assets/graphics/mobile/background-7.jpg");
    EXPECT_EQ(setup.gameBackgrounds().size(), 10U);
    EXPECT_THAT(setup.storyPages(),
                ElementsAre("storyScreen1", "storyScreen2", "storyScreen3", "storyScreen4"));
    EXPECT_EQ(setup.getStoryPage("storyScreen2"), "/assets/graphics/mobile/storyScreen2.jpg");
    const auto clips = setup.nativeAnimations();
    // The size is asserted because clips[2] is read next, which would be out of bounds in a
    // shorter list.
    ASSERT_EQ(clips.size(), 3U);
    EXPECT_EQ(clips[2].name, "GrandFinale");
    EXPECT_EQ(clips[2].path, "/assets/graphics/mobile/native/GrandFinale.json");
    EXPECT_EQ(setup.levelIntroAnimation().name, "LevelIntro");
    EXPECT_EQ(setup.tutorialAnimation().path, "/assets/graphics/mobile/native/HowToPlay.json");
}

TEST(SetupMap, PicksTheBackgroundOfALevelByItsLastLevels) {
    // Without a table of last levels, a level gets background 1.
    SetupMap::BACKGROUNDS = engine::Value();
    EXPECT_EQ(SetupMap::backgroundOfLevel(5), 1);
    // Each number is the last level of its background: level 10 still has background 1, level 11
    // starts background 2, and level 40 ends background 3. Level 41 lies past the table and goes
    // back to background 1.
    SetupMap::BACKGROUNDS = engine::Json::read("[10, 25, 40]").value();
    struct Case {
        int level;
        int background;
    };
    for (const Case& test : {Case{1, 1}, Case{10, 1}, Case{11, 2}, Case{40, 3}, Case{41, 1}}) {
        EXPECT_EQ(SetupMap::backgroundOfLevel(test.level), test.background) << test.level;
    }
}

TEST(SetupMap, CountsAScreenBelowFiveInchesAcrossAsSmall) {
    // 3 by 4 inches at 100 dots to the inch is 5 across; a little less is below.
    EXPECT_DOUBLE_EQ(SetupMap::screenDiagonal(300, 400, 100), 5);
    // Both sides are 0.2 percent shorter: 299.4 squared plus 399.2 squared is 249001, the square
    // of 499, and 499 dots at 100 to the inch make 4.99 inches.
    EXPECT_DOUBLE_EQ(SetupMap::screenDiagonal(299.4, 399.2, 100), 4.99);
    EXPECT_LT(SetupMap::screenDiagonal(299.4, 399.2, 100), SetupMap::SMALL_SCREEN_INCHES);
}

TEST(SetupMap, TellsTheSimulatorAndTheIphoneFromTheirSystems) {
    struct Case {
        DeviceProfile::Kind device;
        bool simulator;
        bool skipsMac;
    };
    // The order matters: the simulator turns one flag on and the iPhone the other, and the case
    // after each expects that flag to be off again. A flag that was set but not cleared by the
    // next start would fail here.
    for (const Case& test : {Case{DeviceProfile::Kind::Simulator, true, false},
                             Case{DeviceProfile::Kind::Ios, false, true},
                             Case{DeviceProfile::Kind::Android, false, false}}) {
        Configured mobile(true, test.device);
        EXPECT_EQ(SetupMap::MOBILE_SIMULATOR_TESTING, test.simulator);
        EXPECT_EQ(SetupMap::SKIP_MAC_SENDING, test.skipsMac);
    }
}

TEST(SetupMap, SetsTheKnobsThatDifferByBuild) {
    {
        Configured web(false);
        EXPECT_EQ(core::ServerQueue::MAX_RETRY_NO, 3);
        EXPECT_DOUBLE_EQ(core::PopUpManager::BACKGROUND_SCREEN_ALPHA, 0.55);
        EXPECT_DOUBLE_EQ(SoundsMap::MUSIC_VOLUME, 0.5);
        EXPECT_EQ(LoadController::LOADING_POLICY, LoadController::LAZY_LOADING);
    }
    Configured mobile(true);
    // The same static was 3 under the web build just above, so the mobile settings must write
    // their own value and not rely on a default.
    EXPECT_EQ(core::ServerQueue::MAX_RETRY_NO, 0);
    EXPECT_EQ(LoadController::LOADING_POLICY, LoadController::LOAD_AND_UNLOAD);
    EXPECT_THAT(SetupMap::SUPPORTED_LOCALES,
                ElementsAre("en", "es", "de", "fr", "nl", "it", "pt", "tr", "el", "sv", "nb"));
}

TEST(SetupMap, TakesTheSettingsThatAreGivenAndNoOthers) {
    // Both statics get a known value first. The access token is missing from the settings passed
    // in, so it must come out as it was, while the unknown key "other" is passed over without an
    // error.
    SetupMap::SECRET_KEY = "";
    DebugData::ACCESS_TOKEN = "kept";
    SetupMap::loadSettings({{"secretKey", "0123abcd"}, {"testUserId", "1001"}, {"other", "x"}});
    EXPECT_EQ(SetupMap::SECRET_KEY, "0123abcd");
    EXPECT_EQ(DebugData::USER_ID, "1001");
    EXPECT_EQ(DebugData::ACCESS_TOKEN, "kept");
}

TEST(SetupMap, KeepsTheTuningTablesOfTheGameData) {
    Configured web(false);
    // The catalogue is emptied so that the volume of 0.8 read below can come from nowhere but the
    // data loaded here.
    SoundsMap::SOUNDS_CATALOG = engine::Value();
    const auto data = engine::Json::read(
        R"({"BACKGROUNDS": [20, 40], "SOUNDS": {"buttonSound": {"volume": 0.8, "synch": true}},
            "SCORING": {"match": [10, 20]}})");
    web.setup().onGameDataLoaded(data.value());
    EXPECT_EQ(SetupMap::BACKGROUNDS.size(), 2U);
    EXPECT_DOUBLE_EQ(SoundsMap::SOUNDS_CATALOG["buttonSound"]["volume"].asNumber(), 0.8);
    // Indexes count from 0, so [1] is the second number of the match list, 20. The table must
    // reach both SetupMap and GameModel, as each has its own static.
    EXPECT_EQ(SetupMap::SCORING["match"][1].asInt(), 20);
    EXPECT_EQ(GameModel::SCORING["match"][1].asInt(), 20) << "the level's points come from it";
}

} // namespace
} // namespace fendle
