/*
 * Checks the curtain of clouds that closes over the stage, runs a piece of work behind it and
 * opens again. The Curtain fixture builds a headless host, a stage and a Context with just the
 * managers the indicator needs, and loadArt supplies the pictures and rigs without which nothing
 * is shown. Tests call show and hide and then run the host for a stated time, since the clouds
 * move only as its clock advances. The picture tests draw with a real graphics device and compare
 * pixels; the others use a null device.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "core/managers/AnimationsManager.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LayersManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/data/Json.h"
#include "engine/motion/Tweener.h"
#include "engine/render/GlDevice.h"
#include "engine/render/NullDevice.h"
#include "engine/scene/SceneApp.h"
#include "fendle/Context.h"
#include "fendle/view/components/LoadingIndicator.h"
#include "hosts/common/Framebuffer.h"
#include "hosts/headless/HeadlessHost.h"

namespace fendle {
namespace {

std::string fileText(const std::string& path) {
    // Binary mode keeps the bytes of a PNG unchanged. A file that cannot be opened gives an empty
    // string, with no error here.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The curtain on a stage of the build, with the art of the content build when asked for.
struct Curtain {
    Curtain(engine::Point size, bool mobile, bool drawn = false)
        : host({.device = hosts::DeviceProfile::Kind::Ios, .size = size}) {
        if (drawn) {
            host.picture(); // Makes the offscreen context, which the renderer needs from the start.
        }
        // The environment and the stage size are static and shared by the whole process, so they
        // are set before the Context and the indicator are made, and the latest Curtain decides
        // them.
        Context::registerEnvironment(mobile ? Context::MOBILE_ENVIRONMENT : "");
        core::AlignUtil::STAGE_WIDTH = static_cast<int>(size.x);
        core::AlignUtil::STAGE_HEIGHT = static_cast<int>(size.y);
        // The first arm is converted to the base pointer explicitly, because the two device
        // pointers have no common type of their own.
        app = std::make_unique<engine::SceneApp>(
            drawn ? std::unique_ptr<engine::GraphicsDevice>(std::make_unique<engine::GlDevice>())
                  : std::make_unique<engine::NullDevice>(),
            size.x, size.y);
        host.attach(*app);
        app->stage().setColor(0x4b3482);
        app->stage().addChild(root.get());
        // The assets manager is added first because the animations manager is built from it.
        context = std::make_unique<Context>(*root, [this](Context::Container& container) {
            auto& assets =
                container.add<core::AssetsManager>(std::make_shared<core::AssetsManager>());
            container.add<core::LayersManager>(std::make_shared<core::LayersManager>(root.get()));
            container.add<core::AnimationsManager>(
                std::make_shared<core::AnimationsManager>(assets));
        });
        curtain = engine::make<LoadingIndicator>();
    }
    // The indicator is disposed while the Context still stands, and the environment is reset last
    // so that a mobile case does not carry over into the next test.
    ~Curtain() {
        curtain->dispose();
        context.reset();
        Context::registerEnvironment("");
    }

    /// The common atlas and the curtain's rigs, as the start-up loads them.
    void loadArt() {
        const std::string graphics = std::string(TEST_ASSETS_FOLDER) + "/graphics/mobile/";
        // The files are read from disk but served from memory, under the same paths that the queue
        // asks for below.
        host.memoryFiles().addAsset("/assets/graphics/common.png",
                                    engine::bytesOf(fileText(graphics + "common.png")));
        host.memoryFiles().addAsset("/assets/graphics/common.xml",
                                    engine::bytesOf(fileText(graphics + "common.xml")));
        Context::assetsManager().enqueueAtlas(
            {"common", "/assets/graphics/common.png", "/assets/graphics/common.xml"});
        Context::assetsManager().loadQueue({engine::Owner::forever(), [](double) {}});
        // Loading goes on while the host runs. The queue's callback does nothing, so the atlas
        // check at the end is what shows that it finished.
        host.run(0.2);
        const auto rigs = engine::Json::read(
            fileText(std::string(TEST_CONTENT_FOLDER) + "/animations/curtain.json"));
        // A failed ASSERT here marks the test as failed but returns only from loadArt.
        ASSERT_TRUE(rigs);
        ASSERT_TRUE(Context::animationsManager().addSkeletonData(*rigs));
        Context::animationsManager().addTextureAtlases(std::vector<std::string>{"common"});
        ASSERT_TRUE(Context::assetsManager().hasAtlases(std::vector<std::string>{"common"}));
    }

    bool isOnTop() const {
        return curtain->parent() ==
               Context::layersManager().getLayer(core::LayersManager::TOP_LAYER);
    }

    /// A callback that counts its calls.
    engine::Callback<> counting(int& calls) {
        return {engine::Owner::forever(), [&calls] { ++calls; }};
    }

    // Members are destroyed in reverse order, so the app goes before the host it was attached to.
    hosts::HeadlessHost host;
    engine::Tweener tweener;
    std::unique_ptr<engine::SceneApp> app;
    engine::Ref<engine::Sprite> root = engine::make<engine::Sprite>();
    std::unique_ptr<Context> context;
    engine::Ref<LoadingIndicator> curtain;
};

TEST(LoadingIndicator, WithoutItsArtRunsTheWorkAtOnceAndShowsNothing) {
    Curtain web({760, 650}, false);
    int calls = 0;
    // No time runs between this call and the check, so the work must be called from within show
    // itself.
    web.curtain->show(web.counting(calls));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(web.curtain->isShown());
    EXPECT_FALSE(web.isOnTop());
    web.curtain->hide();
    EXPECT_FALSE(web.curtain->isHiding());
}

TEST(LoadingIndicator, ClosesRunsTheWorkTurnsTheLoaderAndOpensAgain) {
    Curtain web({760, 650}, false);
    web.loadArt();
    int calls = 0;
    web.curtain->show(web.counting(calls));
    EXPECT_TRUE(web.curtain->isShown());
    EXPECT_TRUE(web.isOnTop());
    // The curtain takes its place on the top layer at once, but the work waits until the clouds
    // have met.
    EXPECT_EQ(calls, 0);
    // The right clouds are mirrored about the stage's right edge at 760, so they reach leftwards
    // from there.
    EXPECT_EQ(web.curtain->rightClouds()->scaleX(), -1);
    EXPECT_EQ(web.curtain->rightClouds()->x(), 760);
    web.host.run(0.8);
    EXPECT_EQ(calls, 1);
    web.host.run(0.1);
    ASSERT_NE(web.curtain->indicator(), nullptr);
    EXPECT_TRUE(web.curtain->indicator()->isPlaying());
    // The loader stands at the middle of the 760 by 650 stage.
    EXPECT_EQ(web.curtain->indicator()->x(), 380);
    EXPECT_EQ(web.curtain->indicator()->y(), 325);

    web.curtain->hide();
    EXPECT_TRUE(web.curtain->isHiding());
    // The loader goes as soon as opening starts, while the clouds are still moving.
    EXPECT_EQ(web.curtain->indicator(), nullptr);
    web.host.run(0.8);
    EXPECT_FALSE(web.curtain->isShown());
    EXPECT_FALSE(web.curtain->isHiding());
    EXPECT_FALSE(web.isOnTop());
    EXPECT_EQ(web.curtain->leftClouds(), nullptr);
    EXPECT_EQ(calls, 1);
}

TEST(LoadingIndicator, RunsTheWorkOfASecondRequestAtOnceAndKeepsTheFirstPending) {
    Curtain web({760, 650}, false);
    web.loadArt();
    int first = 0;
    int second = 0;
    web.curtain->show(web.counting(first));
    // The second request neither waits for the clouds nor replaces the first one's work, which
    // still runs when they close.
    web.curtain->show(web.counting(second));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    web.host.run(0.8);
    EXPECT_EQ(first, 1);
}

TEST(LoadingIndicator, DropsTheWorkWhenOpenedBeforeItHasClosed) {
    Curtain web({760, 650}, false);
    web.loadArt();
    int calls = 0;
    web.curtain->show(web.counting(calls));
    // At 0.3 seconds the clouds are still closing. The 1.5 seconds after hide outlast a full
    // closing, so work that was merely delayed would be counted too.
    web.host.run(0.3);
    web.curtain->hide();
    web.host.run(1.5);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(web.curtain->isShown());
}

TEST(LoadingIndicator, WhileOpeningRunsWorkAtOnceAndStillTakesItselfAway) {
    Curtain web({760, 650}, false);
    web.loadArt();
    web.curtain->show();
    web.host.run(0.8);
    web.curtain->hide();
    int calls = 0;
    // The curtain is already opening here, so the work has no closed curtain to wait for, and the
    // later hide must still end with the curtain off its layer.
    web.curtain->show(web.counting(calls));
    EXPECT_EQ(calls, 1);
    web.curtain->hide();
    web.host.run(0.8);
    EXPECT_FALSE(web.curtain->isShown());
    EXPECT_FALSE(web.isOnTop());
}

TEST(LoadingIndicator, CentresTheCloudsOnATallMobileStage) {
    struct Case {
        engine::Point stage;
        double y;
    };
    // Both values fit half of the stage height less 1366: (768 - 1366) / 2 is -299, and a stage
    // 1366 high gives 0. The web stage below would give -358 by that sum but keeps 0.
    for (const Case& test : {Case{{1024, 768}, -299}, Case{{768, 1366}, 0}}) {
        Curtain mobile(test.stage, true);
        mobile.loadArt();
        mobile.curtain->show();
        EXPECT_EQ(mobile.curtain->leftClouds()->y(), test.y);
        EXPECT_EQ(mobile.curtain->rightClouds()->y(), test.y);
    }
    Curtain web({760, 650}, false);
    web.loadArt();
    web.curtain->show();
    EXPECT_EQ(web.curtain->leftClouds()->y(), 0);
}

/// Brightness from 0 to 765 of a pixel of the picture.
int brightness(const engine::Bitmap& picture, int x, int y) {
    // Adding the three channels makes the result independent of their order.
    const std::uint8_t* pixel = picture.at(x, y);
    return pixel[0] + pixel[1] + pixel[2];
}

/// Leaves the picture for a person to look at.
void save(const engine::Bitmap& picture, const char* name) {
    std::filesystem::create_directories(TEST_PICTURE_FOLDER);
    EXPECT_TRUE(hosts::savePng(picture, std::string(TEST_PICTURE_FOLDER) + "/" + name));
}

TEST(LoadingIndicatorPicture, CoversTheWholeStageOnceClosedAndNoneOnceOpen) {
    Curtain mobile({1365, 768}, true, true);
    mobile.loadArt();
    mobile.curtain->show();
    mobile.host.run(0.35);
    save(mobile.host.picture(), "curtain-closing.png");
    mobile.host.run(0.6);
    const engine::Bitmap closed = mobile.host.picture();
    save(closed, "curtain-closed.png");
    // The board's dark colour shows nowhere once the clouds have met, around the loader in the
    // middle; the clouds' outline is their darkest part.
    constexpr int BOARD = 0x4b + 0x34 + 0x82;
    constexpr int LOADER_REACH = 45;
    // With the picture 1365 by 768, the centre is 682, 384, so x from 638 to 726 and y from 340 to
    // 428 are left out of the check.
    const auto isLoader = [&closed](int x, int y) {
        return std::abs(x - closed.width / 2) < LOADER_REACH &&
               std::abs(y - closed.height / 2) < LOADER_REACH;
    };
    // Samples a grid of every fifteenth pixel. BOARD is 75 + 52 + 130 = 257, the stage colour set
    // by the fixture, so each sample must be brighter than 357.
    for (int x = 0; x < closed.width; x += 15) {
        for (int y = 0; y < closed.height; y += 15) {
            ASSERT_TRUE(isLoader(x, y) || brightness(closed, x, y) > BOARD + 100) << x << ", " << y;
        }
    }
    mobile.curtain->hide();
    mobile.host.run(1);
    const engine::Bitmap open = mobile.host.picture();
    // The match is exact, so even a faint remnant of clouds or loader at the centre would fail.
    EXPECT_EQ(brightness(open, open.width / 2, open.height / 2), BOARD);
}

TEST(LoadingIndicatorPicture, DrawsTheSameCloudsAfterTheGraphicsWereLostAndRestored) {
    Curtain web({760, 650}, false, true);
    web.loadArt();
    web.curtain->show();
    // The waits add up: the first comparison falls while the clouds are closing, the second at
    // 0.95 seconds, once they have closed.
    for (const double wait : {0.35, 0.6}) {
        web.host.run(wait);
        const engine::Bitmap kept = web.host.picture();
        // Each new size draws in a context of its own, made after the last one is gone.
        web.host.resize({760, 651});
        // The result is dropped, but the drawing is needed, as it is what makes the context for
        // the new size. The host does not run between the two compared pictures, so the animation
        // stands still and each byte must match.
        web.host.picture();
        web.host.resize({760, 650});
        const engine::Bitmap restored = web.host.picture();
        ASSERT_EQ(restored.width, kept.width);
        EXPECT_TRUE(restored.pixels == kept.pixels) << "after " << wait << " s";
    }
    save(web.host.picture(), "curtain-restored.png");
}

} // namespace
} // namespace fendle
