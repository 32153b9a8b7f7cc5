#include <filesystem>
#include <memory>

#include <gmock/gmock.h>
// Private to this file, so that other tests may write pictures their own way.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "core/managers/AssetsManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/ChainFixture.h"
#include "fendle/view/panels/HowToPlayAnim.h"

namespace fendle {
namespace {

std::filesystem::path pictureFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "pictures";
}

void keep(const engine::Bitmap& picture, const std::string& name) {
    std::filesystem::create_directories(pictureFolder());
    stbi_write_png((pictureFolder() / name).c_str(), picture.width, picture.height, 4,
                   picture.pixels.data(), picture.width * 4);
}

bool backdropShows() {
    const engine::DisplayObject* backdrop = Context::popUpManager().backgroundScreen();
    return backdrop != nullptr && backdrop->parent() != nullptr;
}

struct Layout {
    const char* name;
    bool mobile;
    engine::Point size;
};

/// The lesson of the chain in each layout, halfway through, and its closing by its OK button: a
/// person compares these pictures with the look of the game.
TEST(HowToPlayPicture, ShowsTheLessonFromItsStartUntilItsButtonIsPressed) {
    for (const Layout& layout :
         {Layout{"web", false, {760, 650}}, Layout{"landscape", true, {1024, 768}},
          Layout{"portrait", true, {768, 1024}}}) {
        SCOPED_TRACE(layout.name);
        ChainFixture chain;
        const server::testing::Player player = chain.server.client().signIn("Ada");
        chain.start(
            {.mobile = layout.mobile,
             .page = layout.mobile ? std::map<std::string, std::string>{} : chain.webPage(player),
             .drawn = true});
        chain.host().resize(layout.size);
        ASSERT_TRUE(chain.runUntil(
            [] {
                return Context::hasInstance() &&
                       !Context::screensManager().currentScreenName().empty();
            },
            40));
        const core::VectorClipEntry entry = Context::setupMap().tutorialAnimation();
        Context::assetsManager().loadVectorClip(entry.name, entry.path);
        ASSERT_TRUE(chain.runUntil([] { return HowToPlayAnim::isAvailable(); }, 20));

        int closed = 0;
        auto lesson = std::make_unique<HowToPlayAnim>([&closed] { ++closed; });
        ASSERT_TRUE(lesson->isShowing());
        EXPECT_TRUE(backdropShows());
        EXPECT_FALSE(lesson->clip()->text(HowToPlayAnim::MESSAGE_SLOT).empty());
        chain.host().run(1.2);
        keep(chain.host().picture(), "howToPlay." + std::string(layout.name) + ".png");
        const int reached = lesson->clip()->currentFrame();
        EXPECT_GT(reached, 20);

        const engine::Point ok = lesson->clip()->localToGlobal({380, 392});
        chain.host().tap(ok);
        chain.host().run(0.2);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(lesson->isShowing());
        EXPECT_FALSE(backdropShows());

        // A second showing starts the lesson over.
        lesson = std::make_unique<HowToPlayAnim>();
        EXPECT_EQ(lesson->clip()->currentFrame(), 0);
        EXPECT_TRUE(lesson->clip()->isPlaying());
        lesson = nullptr;
        EXPECT_FALSE(backdropShows());
        EXPECT_EQ(closed, 1);
    }
}

} // namespace
} // namespace fendle
