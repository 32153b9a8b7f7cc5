/*
 * Registers rig sets and atlases with an animations manager and plays the rigs built from them on
 * a hand-driven clock. The fixture first loads one atlas through an assets manager backed by
 * fakes, because the animations manager takes its atlases from there. Tests then add the rig data,
 * add the atlas, create armatures and step the clock to compare playing times. Removal is checked
 * at each level: set, atlas and single rig.
 */
#include <gmock/gmock.h>

#include "core/managers/AnimationsManager.h"
#include "core/managers/AssetsFakes.h"
#include "engine/data/Json.h"
#include "engine/scene/DisplayObjectContainer.h"

namespace core {
namespace {

constexpr std::string_view GAME_ANIM = R"({
  "name": "gameAnim",
  "rigs": {
    "hammer": {
      "bones": [{"name": "head", "x": 10}],
      "slots": [{"name": "head", "bone": "head", "attachment": "head",
                 "attachments": {"head": {"texture": "anim/hammer"}}}],
      "animations": {"hit": {"frames": 30}}
    }
  }
})";

constexpr std::string_view ATLAS_XML = R"(<TextureAtlas imagePath="gameAnim.png">
  <SubTexture name="anim/hammer" x="0" y="0" width="8" height="6"/>
</TextureAtlas>)";

const AtlasEntry GAME_ATLAS{"gameAnim", "/g/gameAnim.png", "/g/gameAnim.xml"};

struct AnimationsManagerTest : testing::Test {
    // The files must be in place and the atlas queued before loadQueue starts. The five turns that
    // follow let the fakes' delayed answers arrive, so each test begins with the atlas loaded.
    AnimationsManagerTest() {
        files.assets = {{"./g/gameAnim.png", "16x16"},
                        {"./g/gameAnim.xml", std::string(ATLAS_XML)}};
        assets.enqueueAtlas(GAME_ATLAS);
        assets.loadQueue({&scope, [](double) {}});
        run(5);
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The clock counts milliseconds and a player's time is in seconds, so each pass is
            // worth 0.1: run(3) and then run(2) bring a playing rig to 0.5.
            clock.advanceTo(clock.now() + 100);
            clock.runFrame();
        }
    }

    static engine::Value gameAnim() { return engine::Json::read(GAME_ANIM).value(); }

    engine::Clock clock;
    engine::Scope scope;
    FakeFiles files;
    FakeHttp http;
    FakeImages images;
    // Built after the fakes whose addresses it takes and before the animations manager that refers
    // to it. Destruction runs in reverse, so keep this order of members.
    AssetsManager assets{{.files = &files, .http = &http, .images = &images}};
    AnimationsManager animations{assets};
};

TEST_F(AnimationsManagerTest, KnowsRigsOnlyOfTheRegisteredSets) {
    EXPECT_FALSE(animations.hasArmature("hammer"));
    EXPECT_FALSE(animations.hadSkeletonData(gameAnim()));
    ASSERT_TRUE(animations.addSkeletonData(gameAnim()));
    EXPECT_TRUE(animations.hadSkeletonData(gameAnim()));
    EXPECT_TRUE(animations.hasArmature("hammer"));
    EXPECT_FALSE(animations.hasArmature("anvil"));
    EXPECT_FALSE(animations.hadSkeletonData(engine::Value::object({{"name", ""}})));
    EXPECT_THAT(animations.skeletonDataNames(), testing::ElementsAre("gameAnim"));

    animations.removeSkeletonData(gameAnim());
    EXPECT_FALSE(animations.hasArmature("hammer"));
    EXPECT_TRUE(animations.skeletonDataNames().empty());

    // The number 3 stands where a list of bones belongs. The set is refused as a whole, so its
    // name isn't known afterwards either.
    const auto broken = engine::Json::read(R"({"name": "bad", "rigs": {"a": {"bones": 3}}})");
    EXPECT_FALSE(animations.addSkeletonData(broken.value()));
    EXPECT_FALSE(animations.hadSkeletonData(broken.value()));
}

TEST_F(AnimationsManagerTest, RegistersOnlyLoadedAtlases) {
    EXPECT_TRUE(animations.hasTextureAtlases(std::vector<std::string>{}));
    // No atlas called mapAnim was loaded, so it is passed over without keeping its loaded
    // neighbour from being registered.
    animations.addTextureAtlases({GAME_ATLAS, AtlasEntry{"mapAnim", "", ""}});
    EXPECT_TRUE(animations.hasTextureAtlases({GAME_ATLAS}));
    EXPECT_FALSE(animations.hasTextureAtlases(std::vector<std::string>{"gameAnim", "mapAnim"}));
    animations.removeTextureAtlases({GAME_ATLAS});
    EXPECT_FALSE(animations.hasTextureAtlases({GAME_ATLAS}));
    // Unregistering here leaves the loaded atlas with the assets manager.
    EXPECT_TRUE(assets.hasAtlases({GAME_ATLAS}));
}

TEST_F(AnimationsManagerTest, BuildsRigsThatRunOnTheSharedClockUntilDisposedOf) {
    animations.addSkeletonData(gameAnim());
    animations.addTextureAtlases({GAME_ATLAS});
    EXPECT_EQ(animations.createArmature("anvil", "gameAnim"), nullptr);

    auto shown = engine::make<engine::Sprite>();
    auto hammer = animations.createArmature("hammer", "gameAnim");
    auto offStage = animations.createArmature("hammer", "gameAnim");
    ASSERT_NE(hammer, nullptr);
    shown->addChild(hammer);
    shown->addChild(offStage);
    // The head's 8 by 6 picture is centred on its bone.
    EXPECT_EQ(hammer->bounds(), (engine::Rectangle{6, -3, 8, 6}));
    hammer->play("hit");
    offStage->play("hit");
    run(3);
    // Leaving the display tree doesn't pause a rig: three turns on it and two off it still add up
    // to 0.5.
    offStage->removeFromParent();
    run(2);
    EXPECT_DOUBLE_EQ(offStage->player().time(), 0.5);

    // Disposal is what stops the time. This rig stays at 0.5 while the other goes on to 0.7, and
    // it also leaves its parent, which is then empty.
    animations.disposeArmature(hammer);
    run(2);
    EXPECT_DOUBLE_EQ(hammer->player().time(), 0.5);
    EXPECT_DOUBLE_EQ(offStage->player().time(), 0.7);
    EXPECT_EQ(shown->numChildren(), 0);
}

TEST_F(AnimationsManagerTest, ARigKeepsItsSetAndAtlasWhenTheyAreUnregistered) {
    animations.addSkeletonData(gameAnim());
    animations.addTextureAtlases({GAME_ATLAS});
    auto hammer = animations.createArmature("hammer", "gameAnim");
    // All three sources are withdrawn before the first play, so the rig has to live on what it
    // took when it was created.
    animations.removeSkeletonData(gameAnim());
    animations.removeTextureAtlases({GAME_ATLAS});
    assets.removeAtlases({GAME_ATLAS});
    hammer->play("hit");
    run(2);
    EXPECT_DOUBLE_EQ(hammer->player().time(), 0.2);
    EXPECT_EQ(hammer->bounds().width, 8);
}

} // namespace
} // namespace core
